// Sensor trims, accept dialogs and the reset code.
#include <gmock/gmock.h>

#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The fixture adds nothing to MethodFixture; each test drives Run with scripted answers and
// replies and then inspects Numbers, Calls and the trace.
class CalibrationMethods : public testing_support::MethodFixture {};

TEST_F(CalibrationMethods, HighTrimWritesTheEnteredValue) {
  sim.SetValue("Pressure1UpperCalWritten", 2.5);
  // The single answer 3.25 is the entered value; the two replies are consumed in order, the second
  // carrying 7 in its first field.
  Run("method_Pressure1UpperCalWritten", R"({"answers": [3.25], "replies": [[0,0,0], [7,0,0]]})");
  EXPECT_EQ(Numbers(174), std::vector<int>{86});
  EXPECT_EQ(Numbers(175), std::vector<int>{74});
  EXPECT_EQ(sim.GetValue("Pressure1UpperCalWritten"), host::Variant(3.25));
  // The entry offered the host's trim value and showed pressure and unit.
  EXPECT_THAT(Calls({"get_local_var_value"}), ElementsAre(HasSubstr(R"(PRESSURE >%{0} %{1})")));
  // The trace shows get_local_var_value received the host's 2.5 as its default and returned 0.
  EXPECT_THAT(TraceWith("get_local_var_value("), ElementsAre(HasSubstr(", 2.5) -> 0")));
  // The 7 passed here matches the first field of the second scripted reply.
  EXPECT_THAT(Calls({"display_response_status"}), ElementsAre("display_response_status(175, 7)"));
}

TEST_F(CalibrationMethods, ACancelledTrimWritesNothing) {
  sim.SetValue("Pressure1LowerCalWritten", 1.5);
  // An answer whose result is 1 leaves its value 9 unused. The step recorded under 174 still
  // happens, but nothing appears under 175 and the variable keeps 1.5.
  Run("method_Pressure1LowerCalWritten", R"({"answers": [{"result": 1, "value": 9}]})");
  EXPECT_EQ(Numbers(174), std::vector<int>{86});
  EXPECT_THAT(Numbers(175), IsEmpty());
  EXPECT_EQ(sim.GetValue("Pressure1LowerCalWritten"), host::Variant(1.5));
  // The low trim's Italian prompt breaks before the value.
  EXPECT_THAT(Calls({"get_local_var_value"}), ElementsAre(HasSubstr(R"(PRESSIONE\r\n >%{0})")));
}

TEST_F(CalibrationMethods, AcceptDialogsWriteOnlyWhenConfirmedAndUnlocked) {
  struct Case {
    int sw_lock, sil_lock, switch_status;
    const char* answers;
    bool writes;
  };
  // Only SWLock 647 (here with SwitchStatus 1) and 40563 lead to a write; 52904 and 0 do not. A
  // SilLockStatus of 1 or the answer 1 also blocks it, so 2 is the answer that writes.
  const Case cases[] = {
      {647, 0, 1, "[2]", true}, {40563, 0, 0, "[2]", true}, {52904, 0, 0, "[2]", false},
      {0, 0, 0, "[2]", false},  {647, 1, 0, "[2]", false},  {647, 0, 0, "[1]", false},
  };
  for (const auto& c : cases) {
    sim.SetValue("SWLock", std::int32_t{c.sw_lock});
    sim.SetValue("SilLockStatus", std::int32_t{c.sil_lock});
    sim.SetValue("SwitchStatus", std::int32_t{c.switch_status});
    Run("method_Pressure1AcceptZeroInstallOffset",
        std::string(R"({"answers": )") + c.answers + "}");
    // A write shows up as 148 under 175 together with 76 under 174; no write leaves both lists
    // empty.
    EXPECT_EQ(Numbers(175), c.writes ? std::vector<int>{148} : std::vector<int>{}) << c.sw_lock;
    EXPECT_EQ(Numbers(174), c.writes ? std::vector<int>{76} : std::vector<int>{}) << c.sw_lock;
  }
}

TEST_F(CalibrationMethods, ReadNewValueRepeatsTheMeasurement) {
  sim.SetValue("SWLock", std::int32_t{647});
  // Each of the three 0 answers repeats the measurement and the list, so both Numbers(1) and
  // select_from_list occur four times before the final 2 stores integer 1.
  Run("method_Pressure1AcceptZeroInstallOffset", R"({"answers": [0, 0, 0, 2]})");
  EXPECT_EQ(Numbers(1).size(), 4u);
  EXPECT_EQ(Calls({"select_from_list"}).size(), 4u);
  EXPECT_EQ(sim.GetValue("Pressure1AcceptZeroInstallOffset"), host::Variant::Integer(1));

  Run("method_AcceptPressureLowerRangeValue", R"({"answers": [2]})");
  // The lower and upper accepts differ only in the value under 175 (1020 against 1021); both
  // record 1022 and 1023 under 174.
  EXPECT_EQ(Numbers(175), std::vector<int>{1020});
  EXPECT_EQ(Numbers(174), (std::vector<int>{1022, 1023}));
  Run("method_AcceptPressureUpperRangeValue", R"({"answers": [2]})");
  EXPECT_EQ(Numbers(175), std::vector<int>{1021});
  EXPECT_EQ(Numbers(174), (std::vector<int>{1022, 1023}));
}

// The code 1234 is not one the method acts on: nothing is sent, and the entry variable is cleared
// to 0 and saved.
TEST_F(CalibrationMethods, AnUnknownResetCodeIsDiscarded) {
  sim.SetValue("local_parResetInputValue", std::int32_t{1234});
  Run("automatic_ResetInputValue");
  EXPECT_THAT(Calls({"send", "send_command"}), IsEmpty());
  EXPECT_THAT(Calls({"iassign", "save_values"}),
              ElementsAre(R"(iassign("local_parResetInputValue", 0))", "save_values()"));
}

TEST_F(CalibrationMethods, ACompletedResetEndsThroughTheAbortPath) {
  // All five codes take the same path and produce identical numbers and reset values.
  for (int code : {8371, 716, 939, 3577, 7472}) {
    sim.SetValue("local_parResetInputValue", std::int32_t{code});
    // Cold start once, then a communication error once, then back.
    Run("automatic_ResetInputValue",
        R"({"replies": [[0,0,0], [0,0,32], [0,0,0], [0,8,0], [0,0,0]]})");
    EXPECT_EQ(Numbers(175), std::vector<int>{157}) << code;
    EXPECT_EQ(Numbers(174), (std::vector<int>{142, 81, 15, 255, 156}));
    // Four sends for the five scripted replies, including the cold-start and communication-error
    // answers.
    EXPECT_EQ(Calls({"send"}).size(), 4u);
    EXPECT_THAT(Calls({"SetCommFailureAction"}), ElementsAre("SetCommFailureAction(2)"));
    EXPECT_EQ(sim.GetValue("ResetInputValue"), host::Variant::Integer(0));
    EXPECT_EQ(sim.GetValue("local_parResetInputValue"), host::Variant::Integer(0));
    // The last read, then process_abort and the abort path.
    EXPECT_EQ(Calls({"send_command", "process_abort"}).back(), "process_abort()");
    // A completed reset still reaches the abort path, traced twice, after process_abort.
    EXPECT_EQ(TraceWith("AbortMethods").size(), 2u);
  }
}

TEST_F(CalibrationMethods, TheResetPollsUntilTheDeviceIsBackOrTheRunIsAborted) {
  std::string replies = "[0,0,0]";
  // The script holds one plain reply followed by 40 replies carrying 32 in the third field, the
  // cold-start answer of the earlier test.
  for (int i = 0; i < 40; ++i) replies += ", [0,0,32]";

  // No count: 40 cold-start answers, then the device is back.
  sim.SetValue("local_parResetInputValue", std::int32_t{7472});
  Run("automatic_ResetInputValue", R"({"replies": [)" + replies + "]}");
  // With no limit on cold-start answers, the polling ran to 42 sends before the reset finished
  // normally.
  EXPECT_EQ(Calls({"send"}).size(), 42u);
  EXPECT_EQ(Numbers(174), (std::vector<int>{142, 81, 15, 255, 156}));
  EXPECT_EQ(sim.GetValue("local_parResetInputValue"), host::Variant::Integer(0));

  // Aborted while the device is still starting: the abort path ends it,
  // nothing is cleared or re-read.
  sim.SetValue("local_parResetInputValue", std::int32_t{7472});
  Run("automatic_ResetInputValue",
      R"({"replies": [)" + replies + R"(], "abortAfter": {"call": "send", "n": 30}})");
  EXPECT_EQ(Calls({"send"}).size(), 30u);
  EXPECT_THAT(Numbers(174), IsEmpty());
  EXPECT_THAT(TraceWith("Reset OK"), IsEmpty());
  EXPECT_EQ(TraceWith("AbortMethods").size(), 2u);
  // The aborted run leaves the entry value 7472 in place, unlike the completed runs, which clear
  // it to 0.
  EXPECT_EQ(sim.GetValue("local_parResetInputValue"), host::Variant(std::int32_t{7472}));
}

}  // namespace
