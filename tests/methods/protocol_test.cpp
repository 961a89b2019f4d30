// The protocol every body shares: abort checks, the abort path, locals
// before dialogs, run-time references, failures and name dispatch.
#include <gmock/gmock.h>

#include "host/commands.h"
#include "package/catalogue.h"
#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::MethodFixture;

class MethodProtocol : public MethodFixture {
 protected:
  // The trace from the first line containing the text on.
  std::vector<std::string> TraceFrom(std::string_view text) const {
    const auto& trace = sim.trace();
    auto it = std::find_if(trace.begin(), trace.end(), [text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
    return {it, trace.end()};
  }
};

TEST_F(MethodProtocol, AbortPathRunsTheListWithTheCallersObjectThenLooksEachUp) {
  Run("read_SimulationMode",
      R"({"abortMethods": ["return_to_normal"], "abortAfter": {"call": "send_command"}})");
  EXPECT_THAT(
      TraceFrom("send_command"),
      ElementsAre(
          "MethodContext#1.send_command(174) -> 0; reply [0, 0, 0]", "  host: run aborted",
          "MethodContext#1.Aborted -> True", "MethodContext#1.AbortMethods -> [return_to_normal]",
          "ComponentModel.Items -> Items", "Items.Item(AbortRef(return_to_normal)) -> DDMethod#2",
          "DDMethod#2.AsMethod -> DDMethod#2",
          "AbortRef(return_to_normal).Name -> \"return_to_normal\"", "new CharArray#1",
          "CharArray#1.Size = 60",
          // The abort method runs on the caller's object.
          "ComponentModel.GetMethodContext(DDMethod#19, \"return_to_normal\") -> "
          "MethodContext#2",
          HasSubstr("MethodContext#2.GetLanguageText(\"NOTE-Loop may be returned"),
          HasSubstr("CharArray#1.Text = "), HasSubstr("MethodContext#2.SetLocals("),
          HasSubstr("CharArray#1.Text -> "), HasSubstr("MethodContext#2.acknowledge("),
          "MethodContext#2.Aborted -> False", "MethodContext#1.AbortMethods -> [return_to_normal]",
          "Kernel.GetMethod(AbortRef(return_to_normal)) -> DDMethod#2"));
}

TEST_F(MethodProtocol, AbortIsNoticedOnlyAfterAbortCapableBuiltins) {
  struct Case {
    const char* script;
    int download_active;
    bool sends;
    bool abort_path;
  };
  const Case cases[] = {
      // Noticed at once after the exchange.
      {R"({"abortAfter": {"call": "send_command"}})", 0, true, true},
      // Set during the assignment, noticed only at the exchange after it.
      {R"({"abortAfter": {"call": "iassign"}})", 0, true, true},
      // Nothing capable follows the read of the guard: the body ends normally.
      {R"({"abortAfter": {"call": "ivar_value"}})", 1, false, false},
  };
  for (const auto& c : cases) {
    sim.SetValue("isDownloadActive", std::int32_t{c.download_active});
    Run("read_SimulationMode",
        R"({"abortMethods": ["return_to_normal"],)" + std::string(c.script).substr(1));
    EXPECT_EQ(!Calls({"send_command"}).empty(), c.sends) << c.script;
    EXPECT_EQ(!TraceWith("AbortMethods").empty(), c.abort_path) << c.script;
    EXPECT_EQ(TraceWith("Aborted ->").size(), c.sends ? 1u + 1u : 0u) << c.script;
  }
}

TEST_F(MethodProtocol, AnAbortMethodRunsToItsEnd) {
  const char* script = R"({"abortAfter": {"call": "send_command", "n": 2}})";
  Run("read_LinearisationTableValues", script, /*in_abort=*/true);
  EXPECT_EQ(Numbers(174), (std::vector<int>{90, 158, 91, 119, 121}));
  EXPECT_THAT(TraceWith("AbortMethods"), IsEmpty());

  Run("read_LinearisationTableValues", script);
  EXPECT_EQ(Numbers(174), (std::vector<int>{90, 158}));
  EXPECT_EQ(TraceWith("AbortMethods").size(), 2u);
}

TEST_F(MethodProtocol, EmptyAbortListDispatchesNothing) {
  Run("read_SwitchStatus", R"({"abortAfter": {"call": "send_command"}})");
  EXPECT_EQ(TraceWith("AbortMethods -> []").size(), 2u);
  EXPECT_THAT(TraceWith("Items"), IsEmpty());
  EXPECT_THAT(TraceWith("GetMethod("), IsEmpty());
}

TEST_F(MethodProtocol, AnEntryNamingNoItemIsDispatchedWithoutEffect) {
  // A host may put any name into the list; ddhost's scripts give only
  // registered methods.
  names.method = [](const std::string&) { return true; };
  Run("read_SwitchStatus",
      R"({"abortMethods": ["no_such_method"], "abortAfter": {"call": "send_command"}})");
  EXPECT_THAT(TraceFrom("AbortMethods"),
              ElementsAre("MethodContext#1.AbortMethods -> [no_such_method]",
                          "ComponentModel.Items -> Items",
                          "Items.Item(AbortRef(no_such_method)) -> Nothing",
                          "AbortRef(no_such_method).Name -> \"no_such_method\"",
                          "MethodContext#1.AbortMethods -> [no_such_method]",
                          "Kernel.GetMethod(AbortRef(no_such_method)) -> Nothing"));
}

TEST_F(MethodProtocol, AFailingCallInAnAbortMethodEndsItsCallerWithoutTheSecondPass) {
  // End at the first selection: return_to_normal runs and its note fails.
  EXPECT_THROW(Run("loop_test", R"({"answers": [3], "fail": {"call": "acknowledge", "n": 2}})"),
               host::Error);
  EXPECT_EQ(TraceWith("AbortMethods").size(), 1u);
  EXPECT_THAT(TraceWith("GetMethod("), IsEmpty());
}

// Before each dialog the body hands over all its locals, in its own order;
// the abort method hands over its own on its own context.
TEST_F(MethodProtocol, EveryDialogSeesEveryLocal) {
  const std::string loop_test =
      R"(SetLocals\(status=.*, choice=.*, var_id=.*, use_abort_method=.*, )"
      R"(disp_string1=.*, disp_string2=.*, slen1=60, slen2=60\)$)";
  const std::string leave = R"(SetLocals\(status=.*, var_id=.*, disp_string1=.*, slen1=60\)$)";
  // Warning, 4 mA chosen, fixed-output note, End; then the abort method's
  // return notice and its closing note.
  Run("loop_test", R"({"answers": [0, 3]})");
  const auto body = TraceWith("MethodContext#1.SetLocals(");
  const auto abort_method = TraceWith("MethodContext#2.SetLocals(");
  EXPECT_EQ(body.size(), 4u);
  for (const auto& line : body) EXPECT_THAT(line, ContainsRegex(loop_test));
  EXPECT_EQ(abort_method.size(), 2u);
  for (const auto& line : abort_method) EXPECT_THAT(line, ContainsRegex(leave));
  EXPECT_EQ(Calls({"SetLocals"}).size(),
            Calls({"acknowledge", "select_from_list", "delayfor", "get_dev_var_value"}).size());
}

// The ignore masks each body sets, in its own order.
TEST_F(MethodProtocol, IgnoreMasksInEachBodysOrder) {
  const std::string rc = "SetAllResponseCodesAction(0)";
  const std::string device = "SetDeviceStatusAction(255, 0)";
  const std::string xmtr_rc = "SetXmtrAllResponseCodesAction(0)";
  const std::string xmtr_device = "SetXmtrDeviceStatusAction(255, 0)";
  struct Case {
    const char* method;
    const char* script;
    std::vector<std::string> masks;
  };
  const Case cases[] = {
      {"loop_test", R"({"answers": [3]})", {rc, device, xmtr_device, xmtr_rc}},
      {"leave_fixed_current_mode", "{}", {rc, xmtr_rc, device, xmtr_device}},
      {"__QRV__ResetCCFMethod", "{}", {rc, xmtr_rc, device, xmtr_device}},
      {"method_Pressure1UpperCalWritten", "{}", {rc}},
      {"method_Pressure1LowerCalWritten", "{}", {rc}},
      {"method_AcceptPressureLowerRangeValue", R"({"answers": [1]})", {rc}},
      {"method_AcceptPressureUpperRangeValue", R"({"answers": [1]})", {rc}},
      {"method_Pressure1AcceptZeroInstallOffset", R"({"answers": [1]})", {rc}},
  };
  for (const auto& c : cases) {
    Run(c.method, c.script);
    EXPECT_EQ(Calls({"SetAllResponseCodesAction", "SetDeviceStatusAction",
                     "SetXmtrAllResponseCodesAction", "SetXmtrDeviceStatusAction",
                     "SetCommStatusAction", "SetCommFailureAction"}),
              c.masks)
        << c.method;
  }
}

TEST_F(MethodProtocol, UnresolvableAnalogValue) {
  // No element 1: the name is "!Nothing!" and nothing is written.
  Run("leave_fixed_current_mode");
  EXPECT_THAT(Calls({"assign_float"}), ElementsAre(R"(assign_float("!Nothing!", 0.0))"));
  EXPECT_THAT(sim.messages(), IsEmpty());

  // Element 1 is a variable, not a collection: one message.
  auto array =
      std::dynamic_pointer_cast<host::IDDArray>(sim.Find("dynamic_variables", host::KIND_ARRAY));
  auto element = host::New<host::IArrayElement>();
  element->SetIndex(1);
  auto ref = host::New<host::IItemRef>();
  ref->Init("OperatingMode", host::KIND_VARIABLE);
  element->SetReference(ref);
  auto list = host::New<host::IElementList>();
  list->Add(element, 0, 0);
  array->SetElements(list);
  Run("leave_fixed_current_mode");
  EXPECT_THAT(Calls({"assign_float"}), ElementsAre(R"(assign_float("!Nothing!", 0.0))"));
  EXPECT_THAT(sim.messages(),
              ElementsAre("00\\\\03\\\\0702\\\\CMN7_2.DDL: 435, 63: reference must evaluate to "
                          "collections"));
}

TEST_F(MethodProtocol, EveryBodyEndsUnderTheDefaultScript) {
  // Bodies that loop on their dialogs end when the host cancels the run.
  for (const auto& item : package::Catalogue(host::KIND_METHOD)) {
    EXPECT_NO_THROW(Run(std::string(item.name))) << item.name;
    EXPECT_LT(sim.method_session().total_calls, 2100) << item.name;
    // A script's triggers may name exactly the builtins the host counts.
    for (const auto& call : sim.method_session().calls) {
      const std::string name = call["call"];
      const bool uncounted =
          name == "Aborted" || name == "AbortMethods" || name == "GetMethodContext";
      EXPECT_NE(simhost::IsCountedCall(name), uncounted) << name;
    }
  }
  // An abort run never checks: once cancelled, the host fails its calls.
  EXPECT_THROW(Run("method_Pressure1AcceptZeroInstallOffset", "{}", true), host::Error);
}

TEST_F(MethodProtocol, NamesMatchExactlyOrRunNothing) {
  for (const char* name : {"Loop_test", "loop_test ", ""}) {
    sim.StartMethodRun();
    sim.ClearTrace();
    std::string n = name;
    host::Ref<host::IDDItem> obj = sim.Find("loop_test", host::KIND_METHOD);
    bool in_abort = false;
    model.ExecuteMethodBody(sim.kernel(), sim.model(), n, obj, in_abort);
    EXPECT_THAT(sim.trace(), IsEmpty()) << '"' << name << '"';
  }
}

}  // namespace
