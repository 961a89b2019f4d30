// The totalizer variables: validity per mode and user unit with the exact
// reads, the unit entries per flow type, the units of the values, the block
// order, and the twins of totalizer 2.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

const Strings kTotalizerVariables = {
    "Totalizer1UnitScale",   "Totalizer2UnitScale",      "Totalizer1Mode",
    "Totalizer2Mode",        "Totalizer1Reset",          "Totalizer1StringValue",
    "Totalizer2StringValue", "Totalizer1StringOverflow", "Totalizer2StringOverflow",
    "Totalizer1UnitText",    "Totalizer2UnitText",       "Totalizer1Unit",
    "Totalizer2Unit",        "Totalizer1Float",          "Totalizer2Float"};

constexpr const char* kUserUnit =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|Limiti Utente|es|Unidad "
    "usuario|nl|Eenheid";
constexpr const char* kUserUnitEntry =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|LIMITI UTENTE";

class TotalizerTest : public testing_support::HostFixture {
 protected:
  void Set(const std::string& name, std::int32_t value) {
    sim.SetValue(name, host::Variant::Byte(static_cast<std::uint8_t>(value)));
  }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
};

// For each case the test sets the mode and both unit codes, then checks every totalizer variable.
// Validity is the test for mode 2, narrowed to unit code 0 for UnitScale and UnitText. The
// validity rule must make exactly the expected reads, and those reads must also open the full
// attribute trace.
TEST_F(TotalizerTest, ValidityPerModeAndUserUnitWithExactReads) {
  struct Case {
    int mode, unit1, unit2;
  };
  // The cases cover flow mode with one totalizer off the user unit, flow mode with both on it, and
  // three other modes. For example, {2, 0, 5} makes Totalizer1UnitScale valid but
  // Totalizer2UnitScale invalid.
  const Case cases[] = {{2, 0, 5}, {2, 3, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.mode << ", Totalizer1Unit "
                                      << c.unit1 << ", Totalizer2Unit " << c.unit2);
    Set("OperatingMode", c.mode);
    Set("Totalizer1Unit", c.unit1);
    Set("Totalizer2Unit", c.unit2);
    const bool flow = c.mode == 2;
    for (const auto& name : kTotalizerVariables) {
      SCOPED_TRACE(name);
      // Totalizer 2's variables are picked out by the character '2' in their names, so any name
      // added to kTotalizerVariables must keep that pattern.
      const bool second = name.find('2') != std::string::npos;
      const std::string unit_variable = second ? "Totalizer2Unit" : "Totalizer1Unit";
      const bool user_unit = (second ? c.unit2 : c.unit1) == 0;
      bool valid = flow;
      Strings reads = {"OperatingMode"};
      if (name.ends_with("UnitScale")) {
        valid = flow && user_unit;
        // UnitScale reads its unit variable only after the mode test passes, so in modes 0, 1 and
        // 3 its reads stop at OperatingMode.
        if (flow) reads.push_back(unit_variable);  // nested
      } else if (name.ends_with("UnitText")) {
        valid = flow && user_unit;
        reads.push_back(unit_variable);  // read on every call
      }
      EXPECT_EQ(ValidityReads(name), reads);
      // The trace must show Validity set to True first and then to the final answer, even when
      // that answer is also True.
      EXPECT_EQ(Sets("Validity"), (Strings{"True", valid ? "True" : "False"}));
      const Json attrs = Attrs(name);
      EXPECT_EQ(attrs["validity"], valid);
      EXPECT_TRUE(attrs.contains("type"));
      Strings attr_reads = Reads(TraceOf(name));
      // The attribute trace goes on past validity, so only its opening entries are compared. If
      // the trace is shorter, resize pads it with empty strings and the comparison fails.
      attr_reads.resize(reads.size());
      EXPECT_EQ(attr_reads, reads);
    }
  }
}

// In modes 2 and 0 alike, the entries of both unit variables depend only on FlowType. The test
// checks the enum type, the descriptions and codes written by this request, and that FlowType is
// read exactly once, as the last read.
TEST_F(TotalizerTest, UnitEntriesFollowTheFlowTypeInEveryMode) {
  struct Case {
    int type;
    Strings units;  // entries 1 and up
  };
  // Each list starts at code 1, because the user-unit entry is prepended for code 0. Flow type 4
  // has no table, so nothing at all is written, not even the user-unit entry.
  const std::vector<Case> cases = {
      {0, {"|en|g", "|en|kg", "|en|t", "|en|oz", "|en|lb", "|en|ton"}},
      {1,
       {"|en|l", "|en|hl", "|en|cm³", "|en|dm³", "|en|m³", "|en|m³E³", "|en|ft³", "|en|ft³E³",
        "|en|gal", "|en|Igal", "|en|Mgal", "|en|bbl"}},
      {2, {"|en|Ndm³", "|en|Nm³"}},
      {3, {"|en|Sdm³", "|en|Sm³", "|en|SCI", "|en|SCF"}},
      {4, {}},
  };
  for (int mode : {2, 0}) {
    Set("OperatingMode", mode);
    for (const auto& c : cases) {
      Set("FlowType", c.type);
      for (const char* name : {"Totalizer1Unit", "Totalizer2Unit"}) {
        SCOPED_TRACE(::testing::Message()
                     << name << ", OperatingMode " << mode << ", FlowType " << c.type);
        TraceOf(name);
        const Json type = sim.Dump(sim.Find(name, host::KIND_VARIABLE))["type"];
        EXPECT_EQ(type["code"], 4);
        EXPECT_EQ(type["size"], 1);
        // The bound stays 12 whatever the table. For flow type 2 only three entries are written
        // (codes 0 to 2), but the bound is still 12.
        EXPECT_EQ(type["enumBound"], 12);
        // The entries this request set (the host keeps those of earlier ones).
        Strings descriptions;
        // The user-unit entry is written only when the flow type has a table. For flow type 0 that
        // gives seven descriptions in all.
        if (!c.units.empty()) descriptions.push_back(Quoted(kUserUnitEntry));
        for (const auto& unit : c.units) descriptions.push_back(Quoted(unit));
        EXPECT_EQ(Sets("Description"), descriptions);
        Strings values;
        // Entry values are consecutive codes matching the descriptions: flow type 0 gives "0"
        // through "6", and flow type 4 gives none.
        for (std::size_t code = 0; code < descriptions.size(); ++code) {
          values.push_back(std::to_string(code));
        }
        EXPECT_EQ(Sets("Value"), values);
        // FlowType is read once for the entries, after the write rule.
        const Strings reads = Reads(sim.trace());
        ASSERT_FALSE(reads.empty());
        EXPECT_EQ(reads.front(), "OperatingMode");
        EXPECT_EQ(reads.back(), "FlowType");
        EXPECT_EQ(std::count(reads.begin(), reads.end(), "FlowType"), 1);
      }
    }
  }
}

// For each value variable of both totalizers, the test checks the constant unit chosen from mode,
// flow type and that totalizer's unit code, and the exact reads made. It then checks that the
// other variables have no constant unit at all.
TEST_F(TotalizerTest, ValuesTakeTheTotalizerUnitOnlyInFlowMode) {
  struct Case {
    int mode, type, unit1, unit2;
    std::string expected1, expected2;
    Strings unit_reads1;  // the reads of the unit rule of totalizer 1
  };
  // Codes 8 and 7 with flow type 0 lie past the end of the seven-row mass totalizer table, so no
  // unit is chosen. Flow type 4 stops the reads after FlowType. Modes 0 and 1 stop them after
  // OperatingMode.
  const Case cases[] = {
      {2, 0, 2, 2, "|en|kg", "|en|kg", {"OperatingMode", "FlowType", "Totalizer1Unit"}},
      {2, 1, 0, 5, kUserUnit, "|en|m³", {"OperatingMode", "FlowType", "Totalizer1Unit"}},
      {2, 1, 11, 12, "|en|Mgal", "|en|bbl", {"OperatingMode", "FlowType", "Totalizer1Unit"}},
      {2, 0, 8, 7, "", "", {"OperatingMode", "FlowType", "Totalizer1Unit"}},
      {2, 4, 0, 0, "", "", {"OperatingMode", "FlowType"}},
      {0, 1, 1, 1, "", "", {"OperatingMode"}},
      {1, 1, 1, 1, "", "", {"OperatingMode"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.mode << ", FlowType " << c.type
                                      << ", units " << c.unit1 << "/" << c.unit2);
    Set("OperatingMode", c.mode);
    Set("FlowType", c.type);
    Set("Totalizer1Unit", c.unit1);
    Set("Totalizer2Unit", c.unit2);
    for (const char* suffix : {"StringValue", "StringOverflow", "Float"}) {
      for (int n : {1, 2}) {
        const std::string name = "Totalizer" + std::to_string(n) + suffix;
        SCOPED_TRACE(name);
        const std::string& expected = n == 1 ? c.expected1 : c.expected2;
        EXPECT_EQ(Attrs(name)["constantUnit"], expected);
        const Strings reads = Reads(TraceOf(name));
        // ConstantUnit is always cleared first (the trace shows the quoted empty string). The
        // chosen unit is set afterwards, and only when one exists.
        const Strings expected_sets =
            expected.empty() ? Strings{"\"\""} : Strings{"\"\"", Quoted(expected)};
        EXPECT_EQ(Sets("ConstantUnit"), expected_sets);
        // The unit rule follows validity and the read-only handling, which
        // reads nothing; the main-line format reads the display setting last.
        Strings expected_reads = {"OperatingMode"};
        for (std::string r : c.unit_reads1) {
          // Totalizer 2's rule reads its own unit variable, in the same position as totalizer 1's.
          if (n == 2 && r == "Totalizer1Unit") r = "Totalizer2Unit";
          expected_reads.push_back(r);
        }
        if (std::string(suffix) == "Float") expected_reads.push_back("DisplayMainlineFormat");
        EXPECT_EQ(reads, expected_reads);
      }
    }
  }
  for (const auto& name : kTotalizerVariables) {
    // These are the non-value variables. They must lack the constantUnit key entirely, not merely
    // carry an empty one.
    if (name.find("String") != std::string::npos || name.ends_with("Float")) continue;
    EXPECT_FALSE(Attrs(name).contains("constantUnit")) << name;
  }
}

// For each variable, the test records the order in which its attribute blocks first appear on its
// own object, one letter per block.
TEST_F(TotalizerTest, BlockOrders) {
  // The host call that opens each block on the variable's own object.
  const std::pair<const char*, char> markers[] = {
      {".Validity = ", 'V'},     {".Label = ", 'L'},     {".Class -> ", 'C'},  {".Handling(", 'W'},
      {".ConstantUnit = ", 'U'}, {".TypeInfo -> ", 'T'}, {".TypeInfo = ", 'T'}};
  for (const auto& name : kTotalizerVariables) {
    SCOPED_TRACE(name);
    const Strings trace = TraceOf(name);
    ASSERT_FALSE(trace.empty());
    // Every procedure here opens with its validity on its own object.
    const std::string self = trace.front().substr(0, trace.front().find('.'));
    std::string blocks;
    for (const auto& line : trace) {
      if (line.rfind(self + ".", 0) != 0) continue;
      for (const auto& [marker, block] : markers) {
        // A letter is added only the first time its block appears, so a block touched again later
        // does not change the order. Both TypeInfo forms count as T.
        if (line.find(marker) != std::string::npos && blocks.find(block) == std::string::npos) {
          blocks += block;
        }
      }
    }
    // The default order is validity, label, class, handling, type. Value variables add the
    // constant unit before the type. Names ending in "Unit" swap label and class; UnitScale and
    // UnitText do not end in "Unit".
    std::string expected = "VLCWT";
    if (name.find("String") != std::string::npos || name.ends_with("Float")) expected = "VLCWUT";
    if (name.ends_with("Unit")) expected = "VCLWT";
    EXPECT_EQ(blocks, expected);
  }
}

TEST_F(TotalizerTest, TypesFormatsAndLimits) {
  // The Float display format follows DisplayMainlineFormat. The setting is reset to 6 at the end
  // of each pass, so the second variable starts from the same value the first did.
  Set("DisplayMainlineFormat", 6);
  for (const char* name : {"Totalizer1Float", "Totalizer2Float"}) {
    SCOPED_TRACE(name);
    Json type = Attrs(name)["type"];
    EXPECT_EQ(type["code"], 0);
    EXPECT_FALSE(type.contains("size"));
    EXPECT_EQ(type["displayFormat"], "7.6f");
    EXPECT_EQ(type["editFormat"], "%G");
    EXPECT_EQ(type["minValue"]["0"], (Json{{"type", "Double"}, {"value", -3.39e38}}));
    EXPECT_EQ(type["maxValue"]["0"], (Json{{"type", "Double"}, {"value", 3.39e38}}));
    Set("DisplayMainlineFormat", 7);
    EXPECT_EQ(Attrs(name)["type"]["displayFormat"], "6.3f");
    Set("DisplayMainlineFormat", 6);
  }
  for (const char* name : {"Totalizer1UnitScale", "Totalizer2UnitScale"}) {
    SCOPED_TRACE(name);
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".4f");
    EXPECT_EQ(type["editFormat"], ".4f");
    EXPECT_EQ(type["minValue"]["0"], (Json{{"type", "Double"}, {"value", 1e-6}}));
    EXPECT_EQ(type["maxValue"]["0"], (Json{{"type", "Double"}, {"value", 1e6}}));
  }
  // This is a sample of four of the eight string variables, all expected to have type code 8 and
  // size 8.
  for (const char* name : {"Totalizer1StringValue", "Totalizer2StringOverflow",
                           "Totalizer1UnitText", "Totalizer2UnitText"}) {
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["code"], 8) << name;
    EXPECT_EQ(type["size"], 8) << name;
  }
  const Json mode = Attrs("Totalizer2Mode")["type"];
  // The bound is one less than the entry count: three entries for a bound of 2 here, and two
  // entries for a bound of 1 for the reset.
  EXPECT_EQ(mode["enumBound"], 2);
  ASSERT_EQ(mode["entries"].size(), 3u);
  EXPECT_EQ(mode["entries"][2]["description"],
            "|en|Stop on neg. flow|de|Neutral|fr|Neutre|it|Neutrale");
  const Json reset = Attrs("Totalizer1Reset")["type"];
  EXPECT_EQ(reset["enumBound"], 1);
  ASSERT_EQ(reset["entries"].size(), 2u);
  EXPECT_EQ(reset["entries"][1]["description"],
            "|en|Reset|de|Rücksetzen|fr|Remise à zéro|it|Reset");
}

TEST_F(TotalizerTest, HandlingClassesAndNoActions) {
  // The access code is written as a Long rather than through Set, so it is not truncated to a
  // byte.
  sim.SetValue("SWLock", host::Variant::Long(variables::Codes().user));
  Set("OperatingMode", 2);
  // With mode 2 and the user access code, the value variables must be read-only with classes 1 and
  // 9, and all other variables writable with class 2.
  for (const auto& name : kTotalizerVariables) {
    SCOPED_TRACE(name);
    const bool value = name.find("String") != std::string::npos || name.ends_with("Float");
    const Json attrs = Attrs(name);
    EXPECT_EQ(attrs["handling"], (Json{{"read", true}, {"write", !value}}));
    EXPECT_EQ(attrs["classes"], value ? Json::array({1, 9}) : Json::array({2}));
    EXPECT_FALSE(attrs.contains("actions"));
    EXPECT_FALSE(attrs.contains("help"));
  }
}

// Totalizer 2 is its twin with another label and unit variable: swapping the
// unit codes swaps the answers.
TEST_F(TotalizerTest, TwinsDifferOnlyInLabelAndUnitVariable) {
  Set("OperatingMode", 2);
  Set("FlowType", 1);
  const std::pair<const char*, const char*> pairs[] = {
      {"Totalizer1UnitScale", "Totalizer2UnitScale"},
      {"Totalizer1Mode", "Totalizer2Mode"},
      {"Totalizer1StringValue", "Totalizer2StringValue"},
      {"Totalizer1StringOverflow", "Totalizer2StringOverflow"},
      {"Totalizer1UnitText", "Totalizer2UnitText"},
      {"Totalizer1Unit", "Totalizer2Unit"},
      {"Totalizer1Float", "Totalizer2Float"}};
  for (const auto& [one, two] : pairs) {
    SCOPED_TRACE(one);
    // Each side is read with its own unit variable at 0 and the other at 5. If a twin read the
    // wrong unit variable, its validity or unit would differ and the comparison would fail.
    Set("Totalizer1Unit", 0);
    Set("Totalizer2Unit", 5);
    Json a = Attrs(one);
    Set("Totalizer1Unit", 5);
    Set("Totalizer2Unit", 0);
    Json b = Attrs(two);
    EXPECT_NE(a["label"], b["label"]);
    // Once the labels are erased, everything else in the two attribute objects must match exactly.
    a.erase("label");
    b.erase("label");
    EXPECT_EQ(a, b);
  }
  // These are spot checks of the exact label texts on two of totalizer 2's variables.
  EXPECT_EQ(Attrs("Totalizer2Unit")["label"],
            "|en|TOTAL.2 ENG.UNIT|de|EINH.SUMMENZ. 2|fr|UNITÉ TOTALIS2|it|UNITA TOTALIZ.2");
  EXPECT_EQ(Attrs("Totalizer2UnitText")["label"],
            "|en|TOT. 2 UNIT TEXT|de|BEN.EINH.SUM. 2|fr|TOT2 UNIT.U.TEXT|it|TOT2 TESTO UNITA");
}

}  // namespace
