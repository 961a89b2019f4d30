// Method attributes and validity as a host computes them.
#include <gmock/gmock.h>

#include "tests/methods/method_fixture.h"

namespace {

using simhost::Json;
using ::testing::IsEmpty;

// Fixture that looks each method up by name, has the model compute its attributes or validity
// through the simulated host, and hands back either the dumped host object or the computed flag.
class MethodAttributes : public testing_support::MethodFixture {
 protected:
  host::Ref<host::IDDMethod> Method(const std::string& name) {
    // The cast yields a null pointer when the object found under the method kind is not an
    // IDDMethod.
    return std::dynamic_pointer_cast<host::IDDMethod>(sim.Find(name, host::KIND_METHOD));
  }
  Json Attrs(const std::string& name) {
    // The model gets a local copy of the name, so whatever it does with its name argument leaves
    // the caller's string alone.
    std::string n = name;
    auto obj = Method(name);
    model.ComputeMethodAttrs(sim.kernel(), sim.model(), n, obj);
    // The object is looked up again and dumped after the computation, so the result is the state
    // the host now holds, not the value the call returned.
    return sim.Dump(sim.Find(name, host::KIND_METHOD));
  }
  bool Validity(const std::string& name) {
    std::string n = name;
    auto obj = Method(name);
    return model.ComputeMethodValidity(sim.kernel(), sim.model(), n, obj);
  }
};

// The shapes seen here: a multilingual label with no classes; a label with classes [1] or [2]; a
// label alone; and an empty object for post_write_SilLock.
TEST_F(MethodAttributes, TheFourShapes) {
  EXPECT_EQ(Attrs("loop_test")["label"], "Loop test|fr|Test boucle|de|Meßkreistest|kt|ru-putesuto");
  EXPECT_FALSE(Attrs("loop_test").contains("classes"));
  EXPECT_EQ(Attrs("write_ResetInputValue"),
            Json::parse(R"({"label": "write_ResetInputValue", "classes": [1]})"));
  EXPECT_EQ(Attrs("__QRV__init_unit_table"),
            Json::parse(R"({"label": "not important", "classes": [2]})"));
  EXPECT_EQ(Attrs("abort_WriteTableToDevice_00"),
            Json::parse(R"({"label": "WriteTableToDevice_00"})"));
  // Clearing the trace first means the empty-trace check covers only the one Attrs call for
  // post_write_SilLock, which makes no host calls at all.
  sim.ClearTrace();
  EXPECT_EQ(Attrs("post_write_SilLock"), Json::object());
  EXPECT_THAT(sim.trace(), IsEmpty());
}

TEST_F(MethodAttributes, TheClassIsClearedThenSet) {
  auto flags = Method("read_FlowUnit")->Class();
  // Every flag is set beforehand, so the trace can show that the computation clears each one
  // before setting its own.
  for (int i = 0; i < host::kMethodClassFlagCount; ++i) flags->SetFlag(i, true);
  sim.ClearTrace();
  EXPECT_EQ(Attrs("read_FlowUnit")["classes"], Json::array({1}));
  std::vector<std::string> sets;
  for (const auto& line : sim.trace()) {
    // Each line is cut from ".Flag(" on, so the comparison ignores which object name prefixed the
    // call.
    if (line.find(".Flag(") != std::string::npos) sets.push_back(line.substr(line.find(".Flag(")));
  }
  std::vector<std::string> expected;
  // Expected order: every flag from 0 up to the count is written False, then flag 1 is written
  // True, giving one more write than there are flags.
  for (int i = 0; i < host::kMethodClassFlagCount; ++i) {
    expected.push_back(".Flag(" + std::to_string(i) + ") = False");
  }
  expected.push_back(".Flag(1) = True");
  EXPECT_EQ(sets, expected);
}

// Each case sets the variables a rule uses and checks the result, that exactly those variables
// were read in that order, and that Attrs reports the same validity.
TEST_F(MethodAttributes, ValidityRulesReadTheirVariablesEveryTime) {
  struct Case {
    const char* method;
    std::vector<std::pair<const char*, std::int32_t>> values;
    bool valid;
    std::vector<std::string> reads;
  };
  const Case cases[] = {
      {"method_Pressure1LowerCalWritten",
       {{"SWLock", 40563}, {"PrintActivate", 0}},
       true,
       {"SWLock", "PrintActivate"}},
      {"method_Pressure1LowerCalWritten",
       {{"SWLock", 647}, {"PrintActivate", 1}},
       true,
       {"SWLock", "PrintActivate"}},
      {"method_Pressure1UpperCalWritten",
       {{"SWLock", 647}, {"PrintActivate", 0}},
       false,
       {"SWLock", "PrintActivate"}},
      {"method_AcceptPressureUpperRangeValue", {{"OperatingMode", 0}}, true, {"OperatingMode"}},
      {"method_AcceptPressureLowerRangeValue", {{"OperatingMode", 1}}, false, {"OperatingMode"}},
      {"__QRV__pre_upload",
       {{"QRVsingleStorage___DTMvisibility", 1}},
       true,
       {"QRVsingleStorage___DTMvisibility"}},
      {"__QRV__post_upload",
       {{"QRVsingleStorage___DTMvisibility", 2}},
       false,
       {"QRVsingleStorage___DTMvisibility"}},
  };
  for (const auto& c : cases) {
    // Variables are not reset between cases, so each case sets every variable its rule reads.
    for (const auto& [var, value] : c.values) sim.SetValue(var, value);
    sim.ClearTrace();
    EXPECT_EQ(Validity(c.method), c.valid) << c.method;
    EXPECT_EQ(Reads(sim.trace()), c.reads) << c.method;
    // Validity is written twice per computation: True first, then the rule's result.
    EXPECT_EQ(Sets("Validity"), (std::vector<std::string>{"True", c.valid ? "True" : "False"}));
    EXPECT_EQ(Attrs(c.method)["validity"], c.valid) << c.method;
  }
  // Even after its validity has been written, __QRV__pre_upload's dump carries no label.
  EXPECT_FALSE(Attrs("__QRV__pre_upload").contains("label"));
}

// Without a rule, the computation returns whatever validity the method object already holds and
// writes Validity not at all.
TEST_F(MethodAttributes, AMethodWithoutARuleAnswersItsOwnValidity) {
  for (bool held : {true, false}) {
    Method("loop_test")->SetValidity(held);
    sim.ClearTrace();
    EXPECT_EQ(Validity("loop_test"), held);
    EXPECT_THAT(Sets("Validity"), IsEmpty());
  }
}

}  // namespace
