// Loop test, fixed current mode and the configuration-changed flag.
#include <gmock/gmock.h>

#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class CommonPracticeMethods : public testing_support::MethodFixture {
 protected:
  // The prompts shown, in order, with the abort-list changes between them.
  std::vector<std::string> Dialogs() const {
    std::vector<std::string> out;
    for (const auto& c :
         Calls({"acknowledge", "select_from_list", "delayfor", "display_response_status", "send",
                "add_abort_method", "remove_abort_method"})) {
      // The first argument only: the prompt, the command or the method.
      auto end = c.find(", ");
      out.push_back(end == std::string::npos ? c : c.substr(0, end) + ")");
    }
    return out;
  }
};

TEST_F(CommonPracticeMethods, EndAtTheFirstSelectionOnlyShowsTheNote) {
  Run("loop_test", R"({"answers": [3]})");
  EXPECT_THAT(Dialogs(),
              ElementsAre(R"(acknowledge("WARN-Loop should be removed from automatic control"))",
                          R"(add_abort_method("return_to_normal"))",
                          R"(select_from_list("Choose analog output level"))",
                          R"(acknowledge("NOTE-Loop may be returned to automatic control"))"));
  EXPECT_THAT(Calls({"send"}), IsEmpty());
}

TEST_F(CommonPracticeMethods, AFixedOutputIsReturnedToNormalOnEnd) {
  Run("loop_test", R"({"answers": [0, 3]})");
  EXPECT_THAT(
      Calls({"send", "add_abort_method", "remove_abort_method", "assign_float"}),
      ElementsAre(R"(add_abort_method("return_to_normal"))", R"(assign_float("!Nothing!", 4.0))",
                  R"(send(40, {"size":3,"text":""}))", R"(remove_abort_method("return_to_normal"))",
                  R"(add_abort_method("leave_fixed_current_mode"))",
                  // leave_fixed_current_mode, run as the abort method
                  R"(assign_float("!Nothing!", 0.0))", R"(send(40, {"size":3,"text":""}))"));
  EXPECT_THAT(TraceWith("acknowledge(\"Fld dev output is fixed at %0 mA\", [0])"),
              ::testing::SizeIs(1));
}

TEST_F(CommonPracticeMethods, ResponsesToCommand40) {
  struct Case {
    const char* script;
    std::vector<std::string> shown;
    int sends;
  };
  const Case cases[] = {
      // Too high or too low: shown, the selection comes again, no switch.
      {R"({"answers": [1, 3], "replies": [[3, 0, 0]]})", {"display_response_status(40, 3)"}, 1},
      {R"({"answers": [1, 3], "replies": [[4, 0, 0]]})", {"display_response_status(40, 4)"}, 1},
      // Write protected: shown with the failure notice, then the run aborts.
      {R"({"answers": [1, 1], "replies": [[7, 0, 0]]})",
       {"display_response_status(40, 7)", R"(delayfor(2, "Aborting method due to last error", 0))"},
       1},
  };
  for (const auto& c : cases) {
    Run("loop_test", c.script);
    EXPECT_EQ(Calls({"display_response_status", "delayfor"}), c.shown) << c.script;
    EXPECT_EQ(static_cast<int>(Calls({"send"}).size()), c.sends) << c.script;
    EXPECT_THAT(Calls({"add_abort_method"}),
                ElementsAre(R"(add_abort_method("return_to_normal"))"));
  }
}

TEST_F(CommonPracticeMethods, LeavingFixedCurrentModeRepeatsUntilAcceptedOrAborted) {
  std::string replies;
  for (int i = 0; i < 30; ++i) replies += std::string(i ? "," : "") + "[16, 0, 0]";

  // As an abort method its checks never fire: after 10 refusals it gives up
  // and says the output is still fixed, never that the loop may go back.
  Run("leave_fixed_current_mode", R"({"replies": [)" + replies + "]}", /*in_abort=*/true);
  EXPECT_EQ(Calls({"send"}).size(), 10u);
  EXPECT_EQ(Calls({"display_response_status"}).size(), 10u);
  EXPECT_THAT(Calls({"acknowledge"}),
              ElementsAre(HasSubstr("NOTE-Fld dev output still fixed: return it to normal")));

  // A direct run is not bounded: 30 refusals, then the device accepts.
  Run("leave_fixed_current_mode", R"({"replies": [)" + replies + "]}");
  EXPECT_EQ(Calls({"send"}).size(), 31u);
  EXPECT_EQ(Calls({"display_response_status"}).size(), 30u);
  EXPECT_THAT(Calls({"acknowledge"}), ElementsAre(HasSubstr("NOTE-Loop may be returned")));

  // ... and the user ends it by aborting.
  Run("leave_fixed_current_mode",
      R"({"replies": [)" + replies + R"(], "abortAfter": {"call": "delayfor", "n": 4}})");
  EXPECT_EQ(Calls({"send"}).size(), 3u);
  EXPECT_THAT(Calls({"acknowledge"}), IsEmpty());

  // A refusal, then acceptance.
  Run("leave_fixed_current_mode", R"({"replies": [[16, 0, 0], [0, 0, 0]]})");
  EXPECT_EQ(Calls({"send"}).size(), 2u);
  EXPECT_EQ(Calls({"display_response_status"}),
            (std::vector<std::string>{"display_response_status(40, 16)"}));
}

TEST_F(CommonPracticeMethods, ConfigurationChangedFlag) {
  Run("__QRV__ResetCCFMethod");
  EXPECT_THAT(Calls({"send", "display_response_status"}),
              ElementsAre(R"(send(38, {"size":3,"text":""}))"));
  Run("__QRV__ResetCCFMethod", R"({"replies": [[6, 0, 0]]})");
  EXPECT_THAT(Calls({"display_response_status"}), ElementsAre("display_response_status(38, 6)"));
  Run("reset_config_change_flag", R"({"replies": [[6, 0, 0]]})");
  EXPECT_THAT(Calls(), ElementsAre(HasSubstr("GetMethodContext"), "send_command(38)", "Aborted()"));
}

// With the arrays and collections the component fills, the analog value is
// the variable the primary variable's code selects, looked up afresh.
TEST_F(CommonPracticeMethods, TheAnalogValueFollowsThePrimaryVariablesCode) {
  const std::pair<int, const char*> cases[] = {{0, "CurrentValue"}, {6, "MeasuredValuePercent"}};
  for (const auto& [code, analog] : cases) {
    sim.SetValue("primary_variable_code", std::int32_t{code});
    sim.SetTracing(false);
    sim.FillArraysAndCollections(model);
    sim.SetTracing(true);
    Run("loop_test", R"({"answers": [0, 3]})");
    const std::string fixed = std::string(R"(assign_float(")") + analog + R"(", )";
    EXPECT_THAT(Calls({"assign_float"}), ElementsAre(fixed + "4.0)", fixed + "0.0)")) << code;
    EXPECT_THAT(sim.messages(), IsEmpty());
  }
}

}  // namespace
