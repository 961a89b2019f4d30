// Host-side copies, the offline mapping of the dynamic-variable codes, the
// density copies, the reset countdown and the data-memory transfer.
#include <gmock/gmock.h>

#include <array>

#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::array<const char*, 4> kCodes = {"primary_variable_code", "secondary_variable_code",
                                               "tertiary_variable_code", "fourth_variable_code"};

class StateKeepingMethods : public testing_support::MethodFixture {
 protected:
  void SetCodes(const std::array<int, 4>& codes) {
    for (std::size_t i = 0; i < kCodes.size(); ++i) sim.SetValue(kCodes[i], std::int32_t{codes[i]});
  }
  std::array<int, 4> Codes() const {
    std::array<int, 4> codes{};
    for (std::size_t i = 0; i < kCodes.size(); ++i) codes[i] = static_cast<int>(Value(kCodes[i]));
    return codes;
  }
};

TEST_F(StateKeepingMethods, CopiesAndFlagsReachTheHost) {
  struct Case {
    const char* method;
    const char* source;  // set to 3 first; Nothing for a fixed value
    const char* target;
    int expected;
  };
  const Case cases[] = {
      {"post_write_DatHandling", "DatHandling", "DatHandling_LOCAL", 3},
      {"m_CopyDeviceToLocal_LevelTankDescription", "LevelTankDescription",
       "LevelTankDescription_LOCAL", 3},
      {"m_CopyLocalToDevice_LevelTankDescription", "LevelTankDescription_LOCAL",
       "LevelTankDescription", 3},
      {"post_read_device_type", nullptr, "isOnlineLocal", 1},
      {"set__QRV__DTM_is_online", nullptr, "__QRV__DTM_is_online", 1},
      {"GlobalBehavior_InvokeRefreshAfterReset", nullptr, "RESETING_LOCAL", 1},
  };
  for (const auto& c : cases) {
    sim.SetValue(c.target, std::int32_t{9});
    if (c.source) sim.SetValue(c.source, std::int32_t{3});
    Run(c.method);
    EXPECT_EQ(Value(c.target), c.expected) << c.method;
    EXPECT_EQ(Calls().back(), "save_values()") << c.method;
    EXPECT_THAT(Exchanges(), IsEmpty()) << c.method;
  }
}

// SwitchStatus is held at 1 in both passes. When the diagnostic copy already holds 1, no index
// assignment and no transaction are expected. When it holds 0, the method must select index 159
// and send transaction 5 with command 174.
TEST_F(StateKeepingMethods, TheSwitchCopyIsReadOnlyWhenItDiffers) {
  for (int diag : {0, 1}) {
    sim.SetValue("SwitchStatus", std::int32_t{1});
    sim.SetValue("SwitchStatus_DIAG", std::int32_t{diag});
    Run("sync_SwitchStatus_DIAG");
    // The raw string keeps the quotes around the variable name exactly as the recorded call prints
    // them.
    const std::vector<std::string> read_copy = {R"(lassign("variable_array_index_DIAG", 159))",
                                                "send_command_trans(174, 5)"};
    EXPECT_EQ(Calls({"lassign", "iassign", "send_command_trans"}),
              diag == 1 ? std::vector<std::string>{} : read_copy);
  }
}

// An online run leaves the four codes untouched and must not call save_values, while each offline
// run calls it exactly once. As traced through the table, offline with mode 1 and level type 2
// turns {0, 8, 9, 5} into {8, 8, 9, 1}.
TEST_F(StateKeepingMethods, OfflineTheCodesFollowTheOperatingMode) {
  struct Case {
    int online, mode, level_type;
    std::array<int, 4> before, after;
  };
  const Case cases[] = {
      {1, 2, 0, {0, 8, 9, 6}, {0, 8, 9, 6}},  // online: the device decides
      {0, 2, 0, {0, 8, 9, 6}, {5, 1, 1, 6}},
      {0, 1, 2, {0, 8, 9, 5}, {8, 8, 9, 1}},
      {0, 1, 1, {2, 8, 9, 7}, {9, 1, 9, 1}},
      {0, 1, 0, {4, 9, 8, 3}, {8, 1, 8, 3}},
      {0, 0, 2, {5, 8, 9, 4}, {0, 1, 1, 4}},
      {0, 1, 3, {3, 8, 9, 2}, {3, 1, 1, 2}},  // an unknown level type keeps the primary
      {0, 7, 0, {3, 5, 8, 9}, {3, 1, 1, 1}},  // so does an unknown mode
  };
  for (const auto& c : cases) {
    // The trace runs the three inputs together, so a failure of the third case is labelled "012".
    SCOPED_TRACE(testing::Message() << c.online << c.mode << c.level_type);
    sim.SetValue("isOnlineLocal", std::int32_t{c.online});
    sim.SetValue("OperatingMode", std::int32_t{c.mode});
    sim.SetValue("LevelType", std::int32_t{c.level_type});
    SetCodes(c.before);
    Run("post_edit_OperatingMode");
    EXPECT_EQ(Codes(), c.after);
    // The size of the save_values list, not its content, tells an online run from an offline one.
    EXPECT_EQ(Calls({"save_values"}).size(), c.online ? 0u : 1u);
  }
}

// In these cases, offline level type 1 sets primary and tertiary to 9 and level type 0 sets them
// to 8. Level type 2 leaves all four codes as they were, and so does being online. Secondary and
// fourth are never changed here, e.g. {9, 8, 9, 5} becomes {8, 8, 8, 5}.
TEST_F(StateKeepingMethods, OfflineTheCodesFollowTheLevelType) {
  struct Case {
    int online, level_type;
    std::array<int, 4> before, after;
  };
  const Case cases[] = {
      {0, 1, {8, 9, 8, 0}, {9, 9, 9, 0}},
      {0, 0, {9, 8, 9, 5}, {8, 8, 8, 5}},
      {0, 2, {8, 9, 8, 9}, {8, 9, 8, 9}},
      {1, 1, {8, 8, 8, 8}, {8, 8, 8, 8}},
  };
  for (const auto& c : cases) {
    sim.SetValue("isOnlineLocal", std::int32_t{c.online});
    sim.SetValue("LevelType", std::int32_t{c.level_type});
    SetCodes(c.before);
    Run("post_edit_LevelType");
    EXPECT_EQ(Codes(), c.after) << c.online << c.level_type;
  }
}

// Per the table, LevelAdjustDensity is copied only with mode 1 and either level type 0 with adjust
// mode 0 or level type 2 with adjust mode 1. The virtual density is copied only with mode 1, level
// type 2 and adjust mode 1.
TEST_F(StateKeepingMethods, DensitiesAreCopiedOnlyWhereBothMeanTheSame) {
  struct Case {
    const char* method;
    int mode, level_type, adjust_mode;
    bool copies;
  };
  const Case cases[] = {
      {"postedit_LevelAdjustDensity", 1, 0, 0, true},
      {"postedit_LevelAdjustDensity", 1, 2, 1, true},
      {"postedit_LevelAdjustDensity", 1, 1, 1, false},
      {"postedit_LevelAdjustDensity", 2, 0, 1, false},
      {"postedit_VirtualLevelAdjustDensity", 1, 2, 1, true},
      {"postedit_VirtualLevelAdjustDensity", 1, 0, 0, false},
      {"postedit_VirtualLevelAdjustDensity", 1, 1, 1, false},
      {"postedit_VirtualLevelAdjustDensity", 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << c.mode << c.level_type << c.adjust_mode);
    // The method name picks the direction: the Virtual method copies VirtualLevelAdjustDensity
    // into LevelAdjustDensity, and the other copies the reverse way.
    const bool from_virtual = std::string_view(c.method).find("Virtual") != std::string::npos;
    sim.SetValue("OperatingMode", std::int32_t{c.mode});
    sim.SetValue("LevelType", std::int32_t{c.level_type});
    sim.SetValue("LevelAdjustMode", std::int32_t{c.adjust_mode});
    // The source gets 1.25 and the target 0.5, so the target reads 1.25 only when the method
    // copied.
    sim.SetValue(from_virtual ? "VirtualLevelAdjustDensity" : "LevelAdjustDensity", 1.25);
    sim.SetValue(from_virtual ? "LevelAdjustDensity" : "VirtualLevelAdjustDensity", 0.5);
    sim.SetValue("isOnlineLocal", std::int32_t{1});  // not looked at
    Run(c.method);
    EXPECT_EQ(Value(from_virtual ? "LevelAdjustDensity" : "VirtualLevelAdjustDensity"),
              c.copies ? 1.25 : 0.5);
  }
}

// __QRV__INVOKEFUNCTIONID starts at 5, so -2 afterwards shows the method asked for the refresh.
// Reseting leaves counts of 0 or below alone and exchanges nothing. Otherwise it exchanges once
// and decrements, and asks for the refresh on the step from 1 to 0. Static_Refresh restarts counts
// of 0 or below at 25 and decrements counts above 1. It holds 1 while asking for the refresh.
TEST_F(StateKeepingMethods, TheResetCountdownAsksForOneRefresh) {
  struct Case {
    const char* method;
    int count;
    const char* script;
    int count_after;
    int invoke_after;  // 5: untouched
    std::vector<std::string> exchanges;
  };
  const Case cases[] = {
      {"GlobalBehavior_Reseting", 0, "{}", 0, 5, {}},
      {"GlobalBehavior_Reseting", -3, "{}", -3, 5, {}},
      {"GlobalBehavior_Reseting", 1, "{}", 0, -2, {"0:-"}},
      {"GlobalBehavior_Reseting", 3, "{}", 2, 5, {"0:-"}},
      // The device does not answer yet: the count waits for the next run.
      {"GlobalBehavior_Reseting", 1, R"({"replies": [{"commFailure": true}]})", 1, 5, {"0:-"}},
      {"GlobalBehavior_Reseting", 1, R"({"replies": [[0, 8, 0]]})", 1, 5, {"0:-"}},
      {"GlobalBehavior_Reseting", 1, R"({"replies": [[32, 0, 255]]})", 0, -2, {"0:-"}},
      {"GlobalBehavior_Static_Refresh", 0, "{}", 25, 5, {}},
      {"GlobalBehavior_Static_Refresh", -1, "{}", 25, 5, {}},
      {"GlobalBehavior_Static_Refresh", 25, "{}", 24, 5, {}},
      {"GlobalBehavior_Static_Refresh", 2, "{}", 1, 5, {}},
      {"GlobalBehavior_Static_Refresh", 1, "{}", 1, -2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.count << " " << c.script);
    sim.SetValue("RESETING_LOCAL", std::int32_t{c.count});
    sim.SetValue("__QRV__INVOKEFUNCTIONID", std::int32_t{5});
    Run(c.method, c.script);
    EXPECT_EQ(Value("RESETING_LOCAL"), c.count_after);
    EXPECT_EQ(Value("__QRV__INVOKEFUNCTIONID"), c.invoke_after);
    EXPECT_EQ(Exchanges(), c.exchanges);
  }
  // Both abort on any communication status and on a missing reply.
  Run("GlobalBehavior_Static_Refresh");
  // These four handler registrations must appear in exactly this order with these arguments.
  EXPECT_THAT(Calls({"SetCommStatusAction", "SetCommFailureAction", "SetAllResponseCodesAction",
                     "SetDeviceStatusAction"}),
              ElementsAre("SetCommStatusAction(127, 1)", "SetCommFailureAction(1)",
                          "SetAllResponseCodesAction(0)", "SetDeviceStatusAction(255, 0)"));
}

// Each case's script sets DatHandling to c.device after the first send_command, so the method
// decides on the device's answer. A local value of 0 or below skips the read. Local 2 with device
// 2 reads index 238 and changes nothing. Local 1 with device 0 clears the local value and asks for
// a refresh with -2.
TEST_F(StateKeepingMethods, ADataMemoryTransferEndsWhenTheDeviceSaysSo) {
  struct Case {
    int local;
    const char* device;  // DatHandling as the read brings it back
    std::vector<int> reads;
    int local_after;
    int invoke_after;
  };
  const Case cases[] = {
      {0, "2", {}, 0, 5},
      {-1, "0", {}, -1, 5},
      {2, "2", {238}, 2, 5},
      {1, "0", {238}, 0, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local << " " << c.device);
    sim.SetValue("DatHandling_LOCAL", std::int32_t{c.local});
    sim.SetValue("DatHandling", std::int32_t{1});
    sim.SetValue("__QRV__INVOKEFUNCTIONID", std::int32_t{5});
    // c.device is pasted in as a raw JSON token, so "2" arrives as a number rather than a string.
    Run("post_read_VaultrecAvailable",
        std::string(R"({"changes": [{"after": {"call": "send_command"}, "set": {"DatHandling": )") +
            c.device + "}}]}");
    EXPECT_EQ(Numbers(174), c.reads);
    EXPECT_EQ(Value("DatHandling_LOCAL"), c.local_after);
    EXPECT_EQ(Value("__QRV__INVOKEFUNCTIONID"), c.invoke_after);
  }
  // A read that is aborted changes nothing.
  sim.SetValue("DatHandling_LOCAL", std::int32_t{1});
  sim.SetValue("DatHandling", std::int32_t{0});
  // The script stops the run right after the first send_command, before any result is stored, so
  // neither the local value nor save_values is touched.
  Run("post_read_VaultrecAvailable", R"({"abortAfter": {"call": "send_command"}})");
  EXPECT_EQ(Value("DatHandling_LOCAL"), 1);
  EXPECT_THAT(Calls({"save_values"}), IsEmpty());
}

}  // namespace
