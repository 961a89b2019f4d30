// The SIL lock workflow: lock changes, the reset of the confirmation items
// and the two passwords.
#include <gmock/gmock.h>

#include "arrays/parameter_index.h"
#include "tests/methods/method_fixture.h"
#include "variables/access_codes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::int32_t StartCode() { return variables::Codes().sil_start; }

class SilLockMethods : public testing_support::MethodFixture {
 protected:
  // Sets the device lock status, the lock the user chose, and the host's start password.
  void SetLockState(int status, int local, std::int32_t start) {
    sim.SetValue("SilLockStatus", std::int32_t{status});
    sim.SetValue("SilLock_LOCAL", std::int32_t{local});
    sim.SetValue("SilPasswordStart", start);
  }
};

TEST_F(SilLockMethods, ALockChangeReachesTheDeviceOnlyWhenItMatters) {
  struct Case {
    const char* what;
    int status, local;
    std::int32_t start;         // the host's value before
    std::int32_t device_start;  // what the read of 240 brings back
    std::vector<std::string> exchanges;
  };
  const std::vector<std::string> lock_and_clear = {"174/1:240", "175/1:239", "175/1:240"};
  // The device start value reaches the host from the change after send_command_trans. The extra
  // 175/1:240 follows only when that value equals the start code. For example, a locked device
  // with host start 0 that answers the start code gets all three exchanges.
  const Case cases[] = {
      {"unlocked, unlock chosen, no sequence", 0, 1, 0, 0, {}},
      {"unlocked, unlock chosen, other start value", 0, 1, 1234, 1234, {}},
      {"unlock chosen inside the sequence", 0, 1, StartCode(), StartCode(), lock_and_clear},
      {"locked device, device start 0", 1, 1, 0, 0, {"174/1:240", "175/1:239"}},
      {"locked device, device answers a start", 1, 1, 0, StartCode(), lock_and_clear},
      {"lock chosen", 0, 0, 0, 0, {"174/1:240", "175/1:239"}},
      {"host holds a start the device cleared", 0, 1, StartCode(), 0, {"174/1:240", "175/1:239"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLockState(c.status, c.local, c.start);
    // SilLock 7 and the recorded start code act as markers, so a case without exchanges can show
    // that nothing was touched.
    sim.SetValue("SilLock", std::int32_t{7});
    sim.SetValue("is_SilPasswordStart", StartCode());
    Run("sync_SilLock", R"({"changes": [{"after": {"call": "send_command_trans"}, "set": )"
                        R"({"SilPasswordStart": )" +
                            std::to_string(c.device_start) + "}}]}");
    EXPECT_EQ(Exchanges(), c.exchanges);
    if (c.exchanges.empty()) {
      EXPECT_EQ(Value("SilLock"), 7);
      EXPECT_EQ(Value("is_SilPasswordStart"), StartCode());
      EXPECT_THAT(Calls({"save_values"}), IsEmpty());
    } else {
      // When anything is sent, SilLock takes the chosen lock, and the recorded start code, the
      // local entry and SilPasswordStart all end at 0.
      EXPECT_EQ(Value("SilLock"), c.local);
      EXPECT_EQ(Value("is_SilPasswordStart"), 0);
      EXPECT_EQ(Value("SilPasswordStartLocal"), 0);
      EXPECT_EQ(Value("SilPasswordStart"), 0);
    }
  }
}

TEST_F(SilLockMethods, AnAbortedLockChangeSendsNothingMore) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {1, {"174/1:240"}},
      {2, {"174/1:240", "175/1:239"}},
  };
  // An abort after the n-th send_command_trans stops the exchanges at n. Every case records
  // AbortMethods twice.
  for (const auto& [n, exchanges] : cases) {
    SetLockState(1, 0, StartCode());
    Run("sync_SilLock",
        R"({"abortAfter": {"call": "send_command_trans", "n": )" + std::to_string(n) + "}}");
    EXPECT_EQ(Exchanges(), exchanges) << n;
    EXPECT_THAT(Calls({"AbortMethods"}), ElementsAre("AbortMethods()", "AbortMethods()"));
  }
}

TEST_F(SilLockMethods, UnlockingResetsTheConfirmationItemsOfTheMode) {
  const std::vector<int> outside_flow = {242, 260, 243, 245, 244, 250, 251, 253};
  const std::vector<int> flow = {242, 260, 243, 245, 244, 250, 251, 246, 247, 248, 249, 252, 253};
  struct Case {
    int status, lock, mode;
    std::vector<int> written;
  };
  auto with_start = [](std::vector<int> items) {
    items.insert(items.begin(), 240);
    return items;
  };
  // Status 1 with lock 1 writes nothing. Status 0 with lock 1 writes only 240. Status 0 with lock
  // 0 writes 240 before the items. Status 1 with lock 0 writes the items alone. Mode 2 uses the
  // longer flow list.
  const Case cases[] = {
      {1, 1, 2, {}},
      {0, 1, 2, {240}},
      {0, 0, 2, with_start(flow)},
      {0, 0, 1, with_start(outside_flow)},
      {1, 0, 0, outside_flow},
      {1, 0, 1, outside_flow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << c.lock << c.mode);
    sim.SetValue("SilLockStatus", std::int32_t{c.status});
    sim.SetValue("SilLock", std::int32_t{c.lock});
    sim.SetValue("OperatingMode", std::int32_t{c.mode});
    sim.SetValue("SilPasswordStart", StartCode());
    Run("post_write_SilLock");
    EXPECT_EQ(Numbers(175), c.written);
    // Each write carries the number of the item just set to 0.
    std::string item;
    // Each assign_int must set its item to 0. The next iassign must carry that item's parameter
    // number, and the item is then cleared so it is checked once.
    for (const auto& call : sim.method_session().calls) {
      if (call["call"] == "assign_int") {
        item = call["args"][0];
        EXPECT_EQ(Value(item), 0) << item;
      }
      if (call["call"] == "iassign" && !item.empty()) {
        EXPECT_EQ(arrays::ParameterNumber(item), call["args"][1].get<int>()) << item;
        item.clear();
      }
    }
    // Only an unlocked device status clears SilPasswordStart.
    if (c.status == 0) {
      EXPECT_EQ(Value("SilPasswordStart"), 0);
    }
  }
}

TEST_F(SilLockMethods, AnAbortedResetStopsAtTheItem) {
  sim.SetValue("SilLockStatus", std::int32_t{1});
  sim.SetValue("OperatingMode", std::int32_t{2});
  // The abort after the third send_command stops the reset after the third item, 243.
  Run("post_write_SilLock", R"({"abortAfter": {"call": "send_command", "n": 3}})");
  EXPECT_EQ(Numbers(175), (std::vector<int>{242, 260, 243}));
}

// Response codes are ignored: whatever the device answers, the entry is
// cleared and the code recorded. An abort leaves both as they were.
TEST_F(SilLockMethods, TheStartCodeIsRecordedOnEveryAnswer) {
  struct Case {
    const char* what;
    const char* script;
    bool completed;
  };
  // Completed runs clear the local entry, record the start code and save once. The two incomplete
  // runs keep both and save nothing. In every case, 240 is sent and SilPasswordStart takes the
  // start code.
  const Case cases[] = {
      {"accepted", R"({"replies": [[0, 0, 0]]})", true},
      {"accepted with device status", R"({"replies": [[0, 0, 64]]})", true},
      {"write protected", R"({"replies": [[7, 0, 0]]})", true},
      {"access restricted", R"({"replies": [[16, 0, 0]]})", true},
      {"communication error", R"({"replies": [[0, 2, 0]]})", true},
      {"no reply", R"({"replies": [{"commFailure": true}]})", false},
      {"aborted", R"({"abortAfter": {"call": "send_command"}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim.SetValue("SilPasswordStartLocal", StartCode());
    sim.SetValue("is_SilPasswordStart", std::int32_t{0});
    sim.SetValue("SilPasswordStart", std::int32_t{0});
    Run("write_SilPasswordStart", c.script);
    EXPECT_EQ(Numbers(175), std::vector<int>{240});
    EXPECT_EQ(Value("SilPasswordStart"), StartCode());
    EXPECT_EQ(Value("SilPasswordStartLocal"), c.completed ? 0 : StartCode());
    EXPECT_EQ(Value("is_SilPasswordStart"), c.completed ? StartCode() : 0);
    EXPECT_EQ(Calls({"save_values"}).size(), c.completed ? 1u : 0u);
  }
}

TEST_F(SilLockMethods, AFailedExchangeEndsTheWriteWithTheHostsError) {
  sim.SetValue("SilPasswordStartLocal", StartCode());
  sim.SetValue("is_SilPasswordStart", std::int32_t{0});
  // A failed send_command surfaces as host::Error, leaving the local entry and the record as they
  // were.
  EXPECT_THROW(Run("write_SilPasswordStart", R"({"fail": {"call": "send_command"}})"), host::Error);
  EXPECT_EQ(Value("SilPasswordStartLocal"), StartCode());
  EXPECT_EQ(Value("is_SilPasswordStart"), 0);
}

TEST_F(SilLockMethods, PasswordWritesIgnoreResponseCodes) {
  const std::vector<std::string> masks = {
      "SetAllResponseCodesAction(0)", "SetDeviceStatusAction(255, 0)",
      "SetXmtrAllResponseCodesAction(0)", "SetXmtrDeviceStatusAction(255, 0)"};
  const auto mask_calls = [this] {
    return Calls({"SetAllResponseCodesAction", "SetDeviceStatusAction",
                  "SetXmtrAllResponseCodesAction", "SetXmtrDeviceStatusAction"});
  };
  sim.SetValue("SilPasswordEndLocal", std::int32_t{4711});
  // With the masks applied, even a write-protected reply, 7, moves 4711 into SilPasswordEnd and
  // clears the local entry.
  Run("write_SilPasswordEnd", R"({"replies": [[7, 0, 0]]})");
  EXPECT_EQ(mask_calls(), masks);
  EXPECT_EQ(Numbers(175), std::vector<int>{254});
  EXPECT_EQ(Value("SilPasswordEnd"), 4711);
  EXPECT_EQ(Value("SilPasswordEndLocal"), 0);

  sim.SetValue("SilPasswordEndLocal", std::int32_t{4711});
  // An abort keeps the local entry and saves nothing.
  Run("write_SilPasswordEnd", R"({"abortAfter": {"call": "send_command"}})");
  EXPECT_EQ(Value("SilPasswordEndLocal"), 4711);
  EXPECT_THAT(Calls({"save_values"}), IsEmpty());

  sim.SetValue("SilPasswordStartLocal", StartCode());
  Run("write_SilPasswordStart");
  EXPECT_EQ(mask_calls(), masks);
}

TEST_F(SilLockMethods, ReadingTheStartCodeForgetsTheRecordFirst) {
  sim.SetValue("is_SilPasswordStart", StartCode());
  Run("read_SilPasswordStart");
  // The record is cleared and saved before 240 is read.
  EXPECT_THAT(
      Calls({"assign_int", "save_values", "send_command"}),
      ElementsAre(R"(assign_int("is_SilPasswordStart", 0))", "save_values()", "send_command(174)"));
  EXPECT_EQ(Numbers(174), std::vector<int>{240});
  EXPECT_EQ(Value("is_SilPasswordStart"), 0);

  sim.SetValue("SilLock", std::int32_t{1});
  // sync_SilLock_LOCAL copies SilLock into SilLock_LOCAL without any exchange.
  Run("sync_SilLock_LOCAL");
  EXPECT_EQ(Value("SilLock_LOCAL"), 1);
  EXPECT_THAT(Exchanges(), IsEmpty());
}

}  // namespace
