// The flow variables: validity per mode with the exact reads, the flow unit's
// label and entries per flow type, units, formats, handling and actions.
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"
#include "variables/engine.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

// The twelve flow variables. In the validity test each is valid only in OperatingMode 2, and some
// need a further condition.
const Strings kFlowVariables = {"FlowMode",
                                "FlowMax",
                                "CreepFlowSuppressionEnable",
                                "CreepFlowSuppressionOffThreshold",
                                "FlowAfterSuppression",
                                "FlowUnitText",
                                "FlowUnitScale",
                                "FlowLowerRangeValue",
                                "FlowUpperRangeValue",
                                "FlowMaxPressure",
                                "FlowType",
                                "FlowUnit"};

// The entry text of the user unit, with four languages, used in the FlowUnit enumeration.
constexpr const char* kUserUnitEntry =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|LIMITI UTENTE";
// The six-language text given as the constant unit when the flow unit is the user unit (code 0).
constexpr const char* kUserUnit =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|Limiti Utente|es|Unidad "
    "usuario|nl|Eenheid";

class FlowTest : public testing_support::HostFixture {
 protected:
  // Writes the value as a Byte, so only values from 0 to 255 keep their meaning.
  void Set(const std::string& name, std::int32_t value) {
    sim.SetValue(name, host::Variant::Byte(static_cast<std::uint8_t>(value)));
  }
  // What the write rule reads under the current values.
  Strings W1Reads() {
    // The context is built before the trace is cleared, so only the rule's own reads are returned.
    variables::VarContext ctx(sim.kernel(), sim.model(), Variable("FlowMode"));
    sim.ClearTrace();
    // The W1 reads depend on the current access code. Running the rule alone yields the exact list
    // that the FlowUnit request is expected to contain.
    variables::ApplyHandling(variables::Handling::W1, ctx);
    return Reads(sim.trace());
  }
};

TEST_F(FlowTest, ValidityPerModeWithExactReads) {
  struct Case {
    int mode, flow_mode, creep, unit;
  };
  // Four mode-2 cases vary the inner conditions. Modes 0, 1 and 3 have every inner condition set,
  // to show the mode alone decides.
  const Case cases[] = {
      {2, 0, 0, 0}, {2, 1, 1, 3}, {2, 0, 1, 1}, {2, 1, 0, 0},
      {0, 1, 1, 0}, {1, 1, 1, 0}, {3, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.mode << ", FlowMode " << c.flow_mode
                                      << ", creep " << c.creep << ", FlowUnit " << c.unit);
    Set("OperatingMode", c.mode);
    Set("FlowMode", c.flow_mode);
    Set("CreepFlowSuppressionEnable", c.creep);
    Set("FlowUnit", c.unit);
    const bool flow = c.mode == 2;
    for (const auto& name : kFlowVariables) {
      SCOPED_TRACE(name);
      bool valid = flow;
      Strings reads = {"OperatingMode"};
      // For example, mode 0 with creep 1 reads only OperatingMode, because the creep test is
      // nested inside the mode test.
      if (name == "CreepFlowSuppressionOffThreshold") {
        valid = flow && c.creep == 1;
        if (flow) reads.push_back("CreepFlowSuppressionEnable");  // nested
      } else if (name == "FlowUnitText" || name == "FlowUnitScale") {
        // FlowUnit is read even outside flow mode, because both tests form one expression and both
        // operands are read.
        valid = flow && c.unit == 0;
        reads.push_back("FlowUnit");  // one test, both operands read
      } else if (name == "FlowLowerRangeValue" || name == "FlowUpperRangeValue") {
        valid = flow && c.flow_mode == 1;
        reads.push_back("FlowMode");
      }
      EXPECT_EQ(ValidityReads(name), reads);
      // Validity is first set to True and then to the result, so an invalid answer shows as True
      // then False.
      EXPECT_EQ(Sets("Validity"), (Strings{"True", valid ? "True" : "False"}));
      // The attribute procedure opens with the same validity and goes on
      // whatever it is.
      const Json attrs = Attrs(name);
      EXPECT_EQ(attrs["validity"], valid);
      EXPECT_TRUE(attrs.contains("type"));
      Strings attr_reads = Reads(TraceOf(name));
      // Only the first reads of the attribute procedure are compared; they must be the validity
      // reads above.
      attr_reads.resize(reads.size());
      EXPECT_EQ(attr_reads, reads);
    }
  }
}

TEST_F(FlowTest, FlowUnitLabelAndEntriesFollowTheFlowType) {
  struct Case {
    host::Variant type;
    // For example, FlowType 2 is compared three times before it matches. Byte 5 and the text "1"
    // match nothing and cost four comparisons, so the comparison depends on the variant's type as
    // well as its value.
    int label_reads;  // FlowType compared until the first match
    std::string label;
    std::vector<const char*> units;  // entries 1 and up
  };
  // Byte 1, the volume flow, has its own test below; the two unmatched types expect an empty label
  // and no entries.
  const std::vector<Case> cases = {
      {host::Variant::Byte(0),
       1,
       "|en|MASS FLOW UNIT|de|EINH. MASSEFLUSS|fr|UNITÉ DÉB.MASSE|it|MASS FLOW UNIT",
       {"|en|g/s", "|en|kg/s", "|en|kg/min", "|en|kg/h", "|en|t/s", "|en|t/min", "|en|t/h",
        "|en|t/d", "|en|oz/s", "|en|oz/min", "|en|Ib/s", "|en|Ib/min", "|en|Ib/h", "|en|ton/s",
        "|en|ton/min", "|en|ton/h", "|en|ton/d"}},
      {host::Variant::Byte(2),
       3,
       "|en|NORM FLOW UNIT|de|NORM.DURCHFL.EIN|fr|UNITÉ DÉB.NORM.|it|NORM FLOW UNIT",
       {"|en|Nm³/s", "|en|Nm³/min", "|en|Nm³/h", "|en|Nm³/d"}},
      {host::Variant::Byte(3),
       4,
       "|en|STD. FLOW UNIT|de|STD.DURCHFL.EINH|fr|UNITÉ DÉB. STD.|it|UNITA' PORT.STD.",
       {"|en|Sm³/s", "|en|Sm³/min", "|en|Sm³/h", "|en|Sm³/d", "|en|SCFS", "|en|SCFM", "|en|SCFH",
        "|en|SCFD"}},
      {host::Variant::Byte(5), 4, "", {}},
      {host::Variant("1"), 4, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("FlowType " + c.type.ToString());
    sim.SetValue("FlowType", c.type);
    sim.SetValue("OperatingMode", host::Variant::Byte(0));  // entries do not depend on the mode
    // Taken before TraceOf, because W1Reads clears the trace too.
    const Strings handling_reads = W1Reads();
    // Run for its trace; the attributes come from the host object itself.
    TraceOf("FlowUnit");
    const Json attrs = sim.Dump(sim.Find("FlowUnit", host::KIND_VARIABLE));
    // The label is set empty first and then to the result. For an unmatched type, both writes are
    // the quoted empty text.
    EXPECT_EQ(Sets("Label"), (Strings{"\"\"", "\"" + c.label + "\""}));
    EXPECT_EQ(attrs["label"], c.label);
    // The bound stays 35 whatever the type, even when far fewer entries are set.
    EXPECT_EQ(attrs["type"]["enumBound"], 35);
    // The entries this request set (the host keeps those of earlier ones).
    // As the trace quotes them (building the quoted text from a temporary
    // string trips a false -Wrestrict of GCC 12 at -O3).
    Strings descriptions = {simhost::Quote(std::string(kUserUnitEntry))};
    for (const char* unit : c.units) descriptions.push_back(simhost::Quote(unit));
    // An unmatched type sets no entry at all, not even the user unit.
    if (c.units.empty()) descriptions.clear();
    EXPECT_EQ(Sets("Description"), descriptions);
    Strings values;
    // The values are the codes 0 to count minus 1, as text; each entry also gets an empty help
    // text.
    for (std::size_t code = 0; code < descriptions.size(); ++code) {
      values.push_back(std::to_string(code));
    }
    EXPECT_EQ(Sets("Value"), values);
    EXPECT_EQ(Sets("Help"), Strings(descriptions.size(), "\"\""));
    // Validity, the label's comparisons, the write rule, then FlowType once
    // for the entries.
    Strings reads = {"OperatingMode"};
    // label_reads copies of FlowType, one for each comparison the label made.
    reads.insert(reads.end(), c.label_reads, "FlowType");
    reads.insert(reads.end(), handling_reads.begin(), handling_reads.end());
    reads.push_back("FlowType");
    EXPECT_EQ(Reads(sim.trace()), reads);
  }
}

TEST_F(FlowTest, VolumeFlowOffersAllThirtySixCodes) {
  // FlowType 1 selects the volume flow.
  sim.SetValue("FlowType", host::Variant::Byte(1));
  const Json attrs = Attrs("FlowUnit");
  EXPECT_EQ(attrs["label"], "|en|UNIT FLOW|de|EINH. DURCHFLUSS|fr|UNITÉ DÉBIT|it|UNITÀ PORTATA");
  const Json& entries = attrs["type"]["entries"];
  // Code 0 is the user unit and codes 1 to 35 are volume units, so the bound of 35 is filled only
  // here.
  ASSERT_EQ(entries.size(), 36u);
  EXPECT_EQ(entries[0]["description"], kUserUnitEntry);
  EXPECT_EQ(entries[1]["description"], "|en|dm³/s");
  EXPECT_EQ(entries[35]["description"], "|en|bbl/d");
}

TEST_F(FlowTest, FlowValuesTakeTheUnitOfTheFlowTypeOnlyInFlowMode) {
  struct Case {
    int mode, type, unit;
    std::string expected;
  };
  // The unit is the FlowUnit-th entry of the type's list. Type 0, unit 4 gives kg/h. Type 3, unit
  // 5 gives SCFS. Type 2, unit 7 is past the four norm units and gives "". Unit 0 gives the
  // six-language user unit. Outside mode 2 the unit is always "".
  const Case cases[] = {
      {2, 1, 0, kUserUnit},  {2, 0, 4, "|en|kg/h"}, {2, 2, 7, ""},
      {2, 3, 5, "|en|SCFS"}, {0, 1, 4, ""},         {1, 0, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.mode << ", FlowType " << c.type
                                      << ", FlowUnit " << c.unit);
    Set("OperatingMode", c.mode);
    Set("FlowType", c.type);
    Set("FlowUnit", c.unit);
    for (const char* name :
         {"FlowMax", "FlowAfterSuppression", "FlowLowerRangeValue", "FlowUpperRangeValue"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Attrs(name)["constantUnit"], c.expected);
      TraceOf(name);
      const Strings expected_sets =
          c.expected.empty() ? Strings{"\"\""} : Strings{"\"\"", "\"" + c.expected + "\""};
      EXPECT_EQ(Sets("ConstantUnit"), expected_sets);
    }
    // A fixed unit whatever the mode; the pressure of maximum flow takes its
    // unit from the pressure unit relation instead.
    EXPECT_EQ(Attrs("CreepFlowSuppressionOffThreshold")["constantUnit"], "%");
    for (const char* name : {"FlowMaxPressure", "FlowMode", "FlowType", "FlowUnit", "FlowUnitText",
                             "FlowUnitScale", "CreepFlowSuppressionEnable"}) {
      EXPECT_FALSE(Attrs(name).contains("constantUnit")) << name;
    }
  }
}

TEST_F(FlowTest, FormatsAndLimits) {
  // Format 3 is the baseline; the loop below changes it and puts it back.
  Set("DisplayMainlineFormat", 3);
  const Json creep = Attrs("CreepFlowSuppressionOffThreshold")["type"];
  EXPECT_EQ(creep["code"], 0);
  EXPECT_EQ(creep["displayFormat"], ".2f");
  EXPECT_EQ(creep["editFormat"], "6.2f");
  EXPECT_EQ(creep["minValue"]["0"], (Json{{"type", "Integer"}, {"value", 0}}));
  EXPECT_EQ(creep["maxValue"]["0"], (Json{{"type", "Integer"}, {"value", 100}}));
  // The creep threshold's type sets no size.
  EXPECT_FALSE(creep.contains("size"));

  const Json scale = Attrs("FlowUnitScale")["type"];
  EXPECT_EQ(scale["displayFormat"], ".6f");
  EXPECT_EQ(scale["editFormat"], ".6f");
  EXPECT_EQ(scale["minValue"]["0"], (Json{{"type", "Double"}, {"value", 1e-6}}));
  EXPECT_EQ(scale["maxValue"]["0"], (Json{{"type", "Double"}, {"value", 1000000.0}}));

  // These three share four decimals and Double limits of ±3.39e38.
  for (const char* name : {"FlowMax", "FlowLowerRangeValue", "FlowUpperRangeValue"}) {
    SCOPED_TRACE(name);
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".4f");
    EXPECT_EQ(type["editFormat"], ".4f");
    EXPECT_EQ(type["minValue"]["0"], (Json{{"type", "Double"}, {"value", -3.39e38}}));
    EXPECT_EQ(type["maxValue"]["0"], (Json{{"type", "Double"}, {"value", 3.39e38}}));
  }
  for (const char* name : {"FlowAfterSuppression", "FlowMaxPressure"}) {
    SCOPED_TRACE(name);
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], "7.3f");
    EXPECT_EQ(type["editFormat"], "%G");
    EXPECT_EQ(type["scalingFactor"]["value"], 1);
    EXPECT_EQ(type["arithmeticOption"], 0);
    EXPECT_EQ(type["maxValue"]["0"]["value"], 3.39e38);
    // The format follows the display setting of each request.
    Set("DisplayMainlineFormat", 9);
    EXPECT_EQ(Attrs(name)["type"]["displayFormat"], "6.3f");
    // Restored so the next name starts from the same setting.
    Set("DisplayMainlineFormat", 3);
  }
  const Json text = Attrs("FlowUnitText")["type"];
  // The same code and size as the pressure unit text.
  EXPECT_EQ(text["code"], 8);
  EXPECT_EQ(text["size"], 8);
}

TEST_F(FlowTest, OnlyTheSuppressedFlowIsNeverWritable) {
  // The service code in flow mode opens every flow variable except the suppressed flow.
  sim.SetValue("SWLock", host::Variant::Long(variables::Codes().service));
  Set("OperatingMode", 2);
  for (const auto& name : kFlowVariables) {
    SCOPED_TRACE(name);
    const bool writable = name != "FlowAfterSuppression";
    EXPECT_EQ(Attrs(name)["handling"], (Json{{"read", true}, {"write", writable}}));
  }
  // With code 0, even FlowMax is read-only.
  sim.SetValue("SWLock", host::Variant::Long(0));
  EXPECT_EQ(Attrs("FlowMax")["handling"], (Json{{"read", true}, {"write", false}}));
}

TEST_F(FlowTest, ActionListsInTheOrderTheHostRunsThem) {
  const Json type = Attrs("FlowType");
  // Listed in the order the host runs them.
  EXPECT_EQ(type["actions"],
            (Json{{"postWrite", {"read_FlowUnit", "read_Totalizer1Unit", "read_Totalizer2Unit"}}}));
  EXPECT_EQ(Attrs("FlowUnit")["actions"], (Json{{"postWrite", {"read_DisplayMainlineFormat"}}}));
  for (const auto& name : kFlowVariables) {
    if (name == "FlowType" || name == "FlowUnit") continue;
    EXPECT_FALSE(Attrs(name).contains("actions")) << name;
  }
  // Each reference goes before the earlier ones, so the last runs first.
  TraceOf("FlowType");
  Strings inits;
  for (const auto& line : sim.trace()) {
    // Collects the Init calls of the read_ actions in trace order.
    auto at = line.find(".Init(\"read_");
    // Skips the 7 characters of .Init(" and keeps the action name with the rest of the call.
    if (at != std::string::npos) inits.push_back(line.substr(at + 7));
  }
  // The trace shows the reverse of the run order: Totalizer2 is added first and FlowUnit last.
  EXPECT_EQ(inits, (Strings{"read_Totalizer2Unit\", 4)", "read_Totalizer1Unit\", 4)",
                            "read_FlowUnit\", 4)"}));
}

TEST_F(FlowTest, ClassesAndEnumerations) {
  const Json suppressed = Attrs("FlowAfterSuppression");
  // The suppressed flow has its own classes; all eleven other flow variables report class 2.
  EXPECT_EQ(suppressed["classes"], Json::array({1, 9}));
  for (const auto& name : kFlowVariables) {
    if (name == "FlowAfterSuppression") continue;
    EXPECT_EQ(Attrs(name)["classes"], Json::array({2})) << name;
  }
  const Json mode = Attrs("FlowMode")["type"];
  // Two entries, so the bound is 1; FlowType has four entries and a bound of 3.
  EXPECT_EQ(mode["enumBound"], 1);
  ASSERT_EQ(mode["entries"].size(), 2u);
  EXPECT_EQ(mode["entries"][1]["description"],
            "|en|Square root|de|Radizierend|fr|Racine carrée|it|Estraz. di radice");
  const Json type = Attrs("FlowType")["type"];
  EXPECT_EQ(type["enumBound"], 3);
  ASSERT_EQ(type["entries"].size(), 4u);
  EXPECT_EQ(type["entries"][3]["description"],
            "|en|Gas std.cond.|de|Gas Std.Bedingungen|fr|Gaz cond. std.|it|Gas std.cond.");
  EXPECT_EQ(Attrs("CreepFlowSuppressionEnable")["type"]["entries"][1]["description"],
            "|en|On|de|An|fr|Marche|it|On");
}

}  // namespace
