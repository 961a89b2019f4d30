// The parameter read and write methods and the group reads.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

#include "arrays/parameter_index.h"
#include "methods/protocol.h"
#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Uses the method fixture unchanged.
class ParameterMethods : public testing_support::MethodFixture {};

TEST_F(ParameterMethods, TheGuardHoldsBackReadsDuringADownload) {
  const std::vector<std::string> masks = {
      "SetAllResponseCodesAction(0)", "SetDeviceStatusAction(255, 0)",
      "SetXmtrAllResponseCodesAction(0)", "SetXmtrDeviceStatusAction(255, 0)"};
  // With the download flag set, read_SimulationMode applies the four masks and sends and assigns
  // nothing. read_DatHandling still sends 238.
  sim.SetValue("isDownloadActive", std::int32_t{1});
  Run("read_SimulationMode");
  auto calls = Calls();
  // The first recorded call is skipped; the next four must be the masks, in order.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 5), masks);
  EXPECT_THAT(Calls({"send_command", "iassign"}), IsEmpty());
  // An unguarded member sends whatever the flag holds.
  Run("read_DatHandling");
  EXPECT_EQ(Numbers(174), std::vector<int>{238});

  sim.SetValue("isDownloadActive", std::int32_t{0});
  Run("read_SimulationMode");
  // Once the flag is cleared, the index 150 is assigned before the read is sent.
  EXPECT_THAT(Calls({"iassign", "send_command"}),
              ElementsAre(R"(iassign("variable_array_index", 150))", "send_command(174)"));
}

TEST_F(ParameterMethods, TheCommandAloneDecidesTheDirection) {
  // Each method name maps to the command and parameter number it sends. Every write_ method uses
  // 175 and every read_ method 174.
  const std::pair<const char*, std::pair<int, int>> cases[] = {
      {"read_FlowUnit", {174, 10002}},
      {"write_FlowUnit", {175, 10002}},
      {"write_AutomaticMainlineFormat", {175, 217}},
      {"write_ResetInputValue", {175, 157}},
      {"read_SwitchStatus2", {174, 1041}},
  };
  for (const auto& [method, expected] : cases) {
    Run(method);
    EXPECT_EQ(Numbers(expected.first), std::vector<int>{expected.second}) << method;
  }
}

TEST_F(ParameterMethods, ConfirmationItemsFollowTheOperatingMode) {
  const std::vector<int> common = {242, 260, 243, 245, 244, 250, 251};
  for (int mode : {0, 1, 2}) {
    sim.SetValue("OperatingMode", std::int32_t{mode});
    Run("read_ConfirmParameter");
    auto expected = common;
    // Only mode 2 adds the five items 246 to 249 and 252, and 253 always comes last. The mode is
    // read once per run, through int_value.
    if (mode == 2) expected.insert(expected.end(), {246, 247, 248, 249, 252});
    expected.push_back(253);
    EXPECT_EQ(Numbers(174), expected) << "OperatingMode " << mode;
    EXPECT_EQ(Calls({"int_value"}).size(), 1u);
  }
}

TEST_F(ParameterMethods, LevelParametersFollowTheConfigurationReadOnce) {
  struct Case {
    int lt, lam, sim_mode, ltm;
    std::vector<int> numbers;
  };
  // LevelType 0 gives the first block's five numbers, and LevelType 3 sends nothing. The mid-run
  // change to LevelType 1 never alters the blocks, so the configuration is read only once, at the
  // start.
  const Case cases[] = {
      {0, 0, 3, 0, {114, 115, 1053, 1055, 178}},
      {2, 1, 4, 1, {120, 136, 158, 1060, 1061, 177, 135, 137}},
      {1, 0, 0, 0, {1060, 1061, 177, 135}},
      {3, 0, 3, 1, {}},
  };
  for (const auto& c : cases) {
    sim.SetValue("LevelType", std::int32_t{c.lt});
    sim.SetValue("LevelAdjustMode", std::int32_t{c.lam});
    sim.SetValue("SimulationMode", std::int32_t{c.sim_mode});
    sim.SetValue("LinearisationTableMode", std::int32_t{c.ltm});
    // A read that changes LevelType does not change the blocks that run.
    Run("update_LevelParameter",
        R"({"changes": [{"after": {"call": "send_command"}, "set": {"LevelType": 1}}]})");
    EXPECT_EQ(Numbers(174), c.numbers) << "LT " << c.lt;
  }
}

TEST_F(ParameterMethods, AnAbortEndsAGroupRead) {
  Run("read_LinearisationTableValues",
      R"({"abortMethods": ["return_to_normal"], "abortAfter": {"call": "send_command", "n": 2}})");
  // The abort after the second send_command stops the group at 90 and 158. GetMethodContext is
  // traced twice, once for the body and once for its abort method.
  EXPECT_EQ(Numbers(174), (std::vector<int>{90, 158}));
  EXPECT_EQ(TraceWith("GetMethodContext(").size(), 2u);  // the body and its abort method once
}

// The numbers are the device's: each single-parameter method must reach the
// variable its name names through the device's parameter table, and every
// number a group read sends must be in that table.
TEST_F(ParameterMethods, EveryNumberSelectsTheVariableTheMethodNames) {
  const auto lower = [](std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps std::tolower defined for every byte.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  sim.SetValue("isDownloadActive", std::int32_t{0});
  sim.SetValue("LevelType", std::int32_t{2});
  sim.SetValue("SimulationMode", std::int32_t{3});
  sim.SetValue("LinearisationTableMode", std::int32_t{1});
  // Runs every parameter body with a linearised level in simulation mode 3 and the flag clear.
  // Each body must send at least one number, and every number must be in the table.
  for (const auto& body : methods::ParameterBodies()) {
    const std::string name(body.name);
    Run(name);
    auto numbers = Numbers(174);
    const auto written = Numbers(175);
    numbers.insert(numbers.end(), written.begin(), written.end());
    ASSERT_FALSE(numbers.empty()) << name;
    for (int n : numbers) EXPECT_FALSE(arrays::ParameterVariable(n).empty()) << name << " " << n;
    const auto underscore = name.find('_');
    if (numbers.size() == 1 && (name.starts_with("read_") || name.starts_with("write_"))) {
      // One method spells its variable's "Line" with a small l.
      EXPECT_EQ(lower(arrays::ParameterVariable(numbers[0])), lower(name.substr(underscore + 1)))
          << name;
    }
  }
}

}  // namespace
