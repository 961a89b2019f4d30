// The shared unit rules and the main-line display format, applied directly
// to a registered variable object: the unit each combination of codes and
// modes chooses, the empty unit written before it, and the exact reads.
#include "variables/unit_rules.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_fixture.h"
#include "text/units.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;
using Values = std::vector<std::pair<std::string, host::Variant>>;

// This is the text of code 0 in every table that has a user unit, so it is the unit expected
// whenever a selected code is 0.
constexpr const char* kUser =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|Limiti "
    "Utente|es|Unidad usuario|nl|Eenheid";

// One parameter of the UnitRule test: the settings to install, the rule to call, the unit it
// should leave, and the exact reads it should make.
struct UnitCase {
  const char* rule_name;
  variables::Rule rule;
  Values values;
  std::string unit;  // "" when nothing is chosen
  Strings reads;
  // A level selection whose mode or measurand matches nothing writes the
  // empty unit a second time (a code without a row does not).
  bool cleared_again = false;
};

// gtest uses this to print a failing parameter: the rule name, then each setting with its value.
std::ostream& operator<<(std::ostream& os, const UnitCase& c) {
  os << c.rule_name;
  for (const auto& [name, value] : c.values) os << " " << name << "=" << value.ToString();
  return os;
}

host::Variant N(std::int32_t v) { return host::Variant::Long(v); }
// String variants test type checks. For example, OperatingMode "2" or FlowUnit "0" is not taken as
// a number, so no unit is chosen.
host::Variant S(const char* v) { return host::Variant(v); }

// The reads of the measured value's level selection: each alternative reads
// the mode, the level type and its measurand, for every line up to `lines`.
Strings LevelSelectionReads(int lines) {
  const std::vector<std::vector<const char*>> line_measurands = {
      {"MeasurandLinear", "MeasurandLinearized", "MeasurandCombined", "MeasurandCombined"},
      {"MeasurandLinear"},
      {"MeasurandLinear", "MeasurandLinearized", "MeasurandCombined", "MeasurandCombined"},
      {"MeasurandLinear", "MeasurandLinearized", "MeasurandCombined", "MeasurandCombined"},
  };
  Strings reads = {"DisplayMainlineContent", "OperatingMode", "OperatingMode"};
  // Each alternative adds three reads. Two lines give 3 + 12 + 3 = 18 reads, and four lines give 3
  // + 12 + 3 + 12 + 12 = 42.
  for (int line = 0; line < lines; ++line) {
    for (const char* measurand : line_measurands[line]) {
      reads.insert(reads.end(), {"OperatingMode", "LevelType", measurand});
    }
  }
  return reads;
}

// This takes the list by value and returns a copy with the unit setting's read appended.
Strings Plus(Strings reads, const char* last) {
  reads.push_back(last);
  return reads;
}

// The macro fills both the printed rule name and the rule function from one token, so the name in
// a failure report always matches the rule called.
#define RULE(r) #r, variables::r

// Each rule is exercised with chosen units, codes past a table's end, and settings of the wrong
// type. A double 2.0 counts as mode 2, while 1.5 or a string does not. For UHeight, code 0 gives
// the user unit with no mode read, and UVolume code 11 gives bbl while the totalizer table gives
// Mgal.
const UnitCase kCases[] = {
    // Flow values: only in flow mode; the flow type picks the table.
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(1)}, {"FlowUnit", N(0)}},
     kUser,
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(0)}, {"FlowUnit", N(11)}},
     "|en|Ib/s",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(1)}, {"FlowUnit", N(35)}},
     "|en|bbl/d",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(1)}, {"FlowUnit", N(36)}},
     "",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(2)}, {"FlowUnit", N(7)}},
     "",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(3)}, {"FlowUnit", N(8)}},
     "|en|SCFD",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", host::Variant(2.0)}, {"FlowType", N(2)}, {"FlowUnit", N(4)}},
     "|en|Nm³/d",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(1)}, {"FlowUnit", host::Variant(1.5)}},
     "",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", N(1)}, {"FlowUnit", S("0")}},
     "",
     {"OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UFlow), {{"OperatingMode", N(2)}, {"FlowType", N(4)}}, "", {"OperatingMode", "FlowType"}},
    {RULE(UFlow),
     {{"OperatingMode", N(2)}, {"FlowType", S("1")}},
     "",
     {"OperatingMode", "FlowType"}},
    {RULE(UFlow),
     {{"OperatingMode", N(0)}, {"FlowType", N(1)}, {"FlowUnit", N(3)}},
     "",
     {"OperatingMode"}},
    {RULE(UFlow), {{"OperatingMode", S("2")}, {"FlowType", N(1)}}, "", {"OperatingMode"}},
    // Totalizers: the totalizer tables, each by its own unit variable.
    {RULE(UTot1),
     {{"OperatingMode", N(2)}, {"FlowType", N(1)}, {"Totalizer1Unit", N(11)}},
     "|en|Mgal",
     {"OperatingMode", "FlowType", "Totalizer1Unit"}},
    {RULE(UTot1),
     {{"OperatingMode", N(2)}, {"FlowType", N(0)}, {"Totalizer1Unit", N(2)}},
     "|en|kg",
     {"OperatingMode", "FlowType", "Totalizer1Unit"}},
    {RULE(UTot1),
     {{"OperatingMode", N(2)}, {"FlowType", N(0)}, {"Totalizer1Unit", N(8)}},
     "",
     {"OperatingMode", "FlowType", "Totalizer1Unit"}},
    {RULE(UTot1),
     {{"OperatingMode", N(2)}, {"FlowType", N(2)}, {"Totalizer1Unit", N(0)}},
     kUser,
     {"OperatingMode", "FlowType", "Totalizer1Unit"}},
    {RULE(UTot1),
     {{"OperatingMode", N(1)}, {"FlowType", N(0)}, {"Totalizer1Unit", N(2)}},
     "",
     {"OperatingMode"}},
    {RULE(UTot2),
     {{"OperatingMode", N(2)},
      {"FlowType", N(1)},
      {"Totalizer1Unit", N(0)},
      {"Totalizer2Unit", N(5)}},
     "|en|m³",
     {"OperatingMode", "FlowType", "Totalizer2Unit"}},
    {RULE(UTot2),
     {{"OperatingMode", N(2)}, {"FlowType", N(3)}, {"Totalizer2Unit", N(4)}},
     "|en|SCF",
     {"OperatingMode", "FlowType", "Totalizer2Unit"}},
    {RULE(UTot2),
     {{"OperatingMode", N(2)}, {"FlowType", N(3)}, {"Totalizer2Unit", N(5)}},
     "",
     {"OperatingMode", "FlowType", "Totalizer2Unit"}},
    {RULE(UTot2),
     {{"OperatingMode", N(2)}, {"FlowType", N(7)}, {"Totalizer2Unit", N(0)}},
     "",
     {"OperatingMode", "FlowType"}},
    // Single-table rules: one read, no mode.
    {RULE(UTemp), {{"TemperatureUnit", N(0)}}, "|en|°C", {"TemperatureUnit"}},
    {RULE(UTemp), {{"TemperatureUnit", N(3)}}, "|en|R", {"TemperatureUnit"}},
    {RULE(UTemp), {{"TemperatureUnit", N(4)}}, "", {"TemperatureUnit"}},
    {RULE(UTemp), {{"TemperatureUnit", N(-1)}}, "", {"TemperatureUnit"}},
    {RULE(UTemp), {{"TemperatureUnit", S("K")}}, "", {"TemperatureUnit"}},
    {RULE(UHeight), {{"HeightUnit", N(0)}, {"OperatingMode", N(2)}}, kUser, {"HeightUnit"}},
    {RULE(UHeight), {{"HeightUnit", N(6)}}, "|en|inch", {"HeightUnit"}},
    {RULE(UHeight), {{"HeightUnit", N(7)}}, "", {"HeightUnit"}},
    {RULE(UVolume), {{"VolumeUnit", N(11)}}, "|en|bbl", {"VolumeUnit"}},
    {RULE(UVolume), {{"VolumeUnit", N(12)}}, "", {"VolumeUnit"}},
    {RULE(UVolume), {{"VolumeUnit", N(0)}}, kUser, {"VolumeUnit"}},
    {RULE(UArea), {{"AreaUnit", N(0)}}, "|en|mm²", {"AreaUnit"}},
    {RULE(UArea), {{"AreaUnit", N(5)}}, "|en|in²", {"AreaUnit"}},
    {RULE(UArea), {{"AreaUnit", N(6)}}, "", {"AreaUnit"}},
    {RULE(UArea), {{"AreaUnit", S("")}}, "", {"AreaUnit"}},
    // Linear level mode.
    {RULE(ULevel0),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(0)}, {"HeightUnit", N(4)}},
     "|en|m",
     {"LevelType", "MeasurandLinear", "HeightUnit"}},
    {RULE(ULevel0),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(1)}, {"VolumeUnit", N(0)}},
     kUser,
     {"LevelType", "MeasurandLinear", "VolumeUnit"}},
    {RULE(ULevel0),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(2)}, {"MassUnit", N(6)}},
     "|en|ton",
     {"LevelType", "MeasurandLinear", "MassUnit"}},
    {RULE(ULevel0),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(3)}, {"PercentUnit", N(0)}},
     "|en|%",
     {"LevelType", "MeasurandLinear", "PercentUnit"}},
    {RULE(ULevel0),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(3)}, {"PercentUnit", N(1)}},
     "",
     {"LevelType", "MeasurandLinear", "PercentUnit"}},
    {RULE(ULevel0),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(4)}},
     "",
     {"LevelType", "MeasurandLinear"},
     true},
    {RULE(ULevel0), {{"LevelType", N(2)}, {"MeasurandLinear", N(0)}}, "", {"LevelType"}, true},
    // Height-linearized mode.
    {RULE(ULinLevel),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(2)}, {"HeightUnit", N(1)}},
     "|en|mm",
     {"LevelType", "MeasurandCombined", "HeightUnit"}},
    {RULE(ULinLevel),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(5)}, {"PercentUnit", N(0)}},
     "|en|%",
     {"LevelType", "MeasurandCombined", "PercentUnit"}},
    {RULE(ULinLevel),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(6)}},
     "",
     {"LevelType", "MeasurandCombined"},
     true},
    {RULE(ULinLevel), {{"LevelType", N(0)}}, "", {"LevelType"}, true},
    // Either level mode; a second type test only when the first failed.
    {RULE(ULevel),
     {{"LevelType", N(0)}, {"MeasurandLinear", N(1)}, {"VolumeUnit", N(5)}},
     "|en|m³",
     {"LevelType", "MeasurandLinear", "VolumeUnit"}},
    {RULE(ULevel),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(0)}, {"HeightUnit", N(2)}},
     "|en|cm",
     {"LevelType", "LevelType", "MeasurandCombined", "HeightUnit"}},
    {RULE(ULevel),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(3)}, {"PercentUnit", N(0)}},
     "|en|%",
     {"LevelType", "LevelType", "MeasurandCombined", "PercentUnit"}},
    {RULE(ULevel), {{"LevelType", N(1)}}, "", {"LevelType", "LevelType"}, true},
    {RULE(ULevel), {{"LevelType", S("0")}}, "", {"LevelType", "LevelType"}, true},
    // Tank content of the linearized modes.
    {RULE(UTank),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(0)}, {"VolumeUnit", N(1)}},
     "|en|l",
     {"LevelType", "MeasurandLinearized", "VolumeUnit"}},
    {RULE(UTank),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(1)}, {"MassUnit", N(0)}},
     kUser,
     {"LevelType", "MeasurandLinearized", "MassUnit"}},
    {RULE(UTank),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(2)}, {"PercentUnit", N(0)}},
     "|en|%",
     {"LevelType", "MeasurandLinearized", "PercentUnit"}},
    {RULE(UTank),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(3)}},
     "",
     {"LevelType", "MeasurandLinearized"},
     true},
    {RULE(UTank),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(3)}, {"VolumeUnit", N(9)}},
     "|en|gal",
     {"LevelType", "LevelType", "MeasurandCombined", "VolumeUnit"}},
    {RULE(UTank),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(4)}, {"MassUnit", N(1)}},
     "|en|g",
     {"LevelType", "LevelType", "MeasurandCombined", "MassUnit"}},
    {RULE(UTank),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(2)}, {"PercentUnit", N(0)}},
     "|en|%",
     {"LevelType", "LevelType", "MeasurandCombined", "PercentUnit"}},
    {RULE(UTank),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(6)}},
     "",
     {"LevelType", "LevelType", "MeasurandCombined"},
     true},
    {RULE(UTank), {{"LevelType", N(0)}}, "", {"LevelType", "LevelType"}, true},
    // Table input of the linearized modes.
    {RULE(UTableX),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(2)}, {"Pressure1Unit", N(1)}},
     "|en|mbar",
     {"LevelType", "MeasurandLinearized", "Pressure1Unit"}},
    {RULE(UTableX),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(0)}, {"Pressure1Unit", N(0)}},
     kUser,
     {"LevelType", "MeasurandLinearized", "Pressure1Unit"}},
    {RULE(UTableX),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(1)}, {"Pressure1Unit", N(21)}},
     "",
     {"LevelType", "MeasurandLinearized", "Pressure1Unit"}},
    {RULE(UTableX),
     {{"LevelType", N(1)}, {"MeasurandLinearized", N(3)}},
     "",
     {"LevelType", "MeasurandLinearized"},
     true},
    {RULE(UTableX),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(1)}, {"HeightUnit", N(5)}},
     "|en|ft",
     {"LevelType", "LevelType", "MeasurandCombined", "HeightUnit"}},
    {RULE(UTableX),
     {{"LevelType", N(2)}, {"MeasurandCombined", N(4)}, {"PercentUnit", N(0)}},
     "|en|%",
     {"LevelType", "LevelType", "MeasurandCombined", "PercentUnit"}},
    {RULE(UTableX), {{"LevelType", N(3)}}, "", {"LevelType", "LevelType"}, true},
    // The measured value: display content first, then the operating mode.
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(1)}, {"PercentUnit", N(0)}, {"OperatingMode", N(2)}},
     "|en|%",
     {"DisplayMainlineContent", "PercentUnit"}},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(1)}, {"PercentUnit", N(1)}, {"OperatingMode", N(0)}},
     "",
     {"DisplayMainlineContent", "PercentUnit"}},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)},
      {"OperatingMode", N(2)},
      {"FlowType", N(1)},
      {"FlowUnit", N(6)}},
     "|en|m³/h",
     {"DisplayMainlineContent", "OperatingMode", "FlowType", "FlowUnit"}},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)}, {"OperatingMode", N(2)}, {"FlowType", N(9)}},
     "",
     {"DisplayMainlineContent", "OperatingMode", "FlowType"}},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(2)}, {"OperatingMode", N(0)}, {"Pressure1Unit", N(2)}},
     "|en|bar",
     {"DisplayMainlineContent", "OperatingMode", "OperatingMode", "Pressure1Unit"}},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)},
      {"OperatingMode", N(1)},
      {"LevelType", N(0)},
      {"MeasurandLinear", N(3)},
      {"PercentUnit", N(0)}},
     "|en|%",
     Plus(LevelSelectionReads(1), "PercentUnit")},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)},
      {"OperatingMode", N(1)},
      {"LevelType", N(0)},
      {"MeasurandLinear", N(0)},
      {"HeightUnit", N(1)}},
     "|en|mm",
     Plus(LevelSelectionReads(2), "HeightUnit")},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)},
      {"OperatingMode", N(1)},
      {"LevelType", N(1)},
      {"MeasurandLinearized", N(1)},
      {"MassUnit", N(2)}},
     "|en|kg",
     Plus(LevelSelectionReads(3), "MassUnit")},
    // A combined height measurand shows the volume, not a height: the most
    // reads a measured value makes.
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)},
      {"OperatingMode", N(1)},
      {"LevelType", N(2)},
      {"MeasurandCombined", N(0)},
      {"VolumeUnit", N(5)}},
     "|en|m³",
     Plus(LevelSelectionReads(4), "VolumeUnit")},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)}, {"OperatingMode", N(1)}, {"LevelType", N(3)}},
     "",
     LevelSelectionReads(4),
     true},
    // Every level term requires level mode, so another mode matches none.
    {RULE(UMeasured),
     {{"DisplayMainlineContent", N(0)},
      {"OperatingMode", N(3)},
      {"LevelType", N(0)},
      {"MeasurandLinear", N(0)}},
     "",
     LevelSelectionReads(4),
     true},
    {RULE(UMeasured),
     {{"DisplayMainlineContent", S("1")}, {"OperatingMode", S("0")}},
     "",
     LevelSelectionReads(4),
     true},
};

#undef RULE

// The fixture calls one rule directly against a context built on a fixed target variable, then
// inspects the trace and the target's dump.
class UnitRule : public testing_support::HostFixture,
                 public ::testing::WithParamInterface<UnitCase> {
 protected:
  // Any registered variable's object will do: the rules touch only its
  // constant unit.
  static constexpr const char* kTarget = "MeasuredValue";

  // The constant units set on the target in the last trace, in order.
  Strings UnitSets() const {
    // Every ConstantUnit assignment in the trace is collected, whichever object it is on.
    Strings sets;
    const std::string marker = ".ConstantUnit = \"";
    for (const auto& line : sim.trace()) {
      auto at = line.find(marker);
      if (at == std::string::npos) continue;
      // The text after the opening quote is kept, minus the last character of the line, the
      // closing quote. An assignment of "" yields an empty entry.
      sets.push_back(line.substr(at + marker.size(), line.size() - at - marker.size() - 1));
    }
    return sets;
  }
};

TEST_P(UnitRule, ChoosesTheUnitWithExactReads) {
  const UnitCase& c = GetParam();
  // The settings are installed before the context is built and the trace is cleared, so the
  // compared reads are only the rule's own.
  for (const auto& [name, value] : c.values) sim.SetValue(name, value);
  variables::VarContext ctx(sim.kernel(), sim.model(), Variable(kTarget));
  sim.ClearTrace();
  c.rule(ctx);
  EXPECT_EQ(Reads(sim.trace()), c.reads);
  // The empty unit always comes first; a chosen unit follows it once.
  Strings expected_sets = {""};
  // The extra empty write comes only from level selections that matched nothing, as marked by
  // cleared_again.
  if (c.cleared_again) expected_sets.push_back("");
  if (!c.unit.empty()) expected_sets.push_back(c.unit);
  EXPECT_EQ(UnitSets(), expected_sets);
  // The stored unit must match too: the chosen text, or "" when nothing was chosen.
  EXPECT_EQ(sim.Dump(sim.Find(kTarget, host::KIND_VARIABLE))["constantUnit"], c.unit);
}

// Every row of kCases runs as its own test instance, named by index and printed with operator<< on
// failure.
INSTANTIATE_TEST_SUITE_P(AllRules, UnitRule, ::testing::ValuesIn(kCases));

// Nothing is cached: across every combination of content, mode, level type
// and measurand a measured value reads at most 43 values for its unit.
class MeasuredValueUnit : public testing_support::HostFixture {};

// The test covers 2 contents × 4 modes × 4 level types × 7 measurands = 224 combinations, with all
// three measurand settings given the same code. The maximum of 43 comes, for example, from content
// 0, mode 1, level type 2 and combined measurand 0: 42 selection reads plus VolumeUnit.
TEST_F(MeasuredValueUnit, ReadsAtMostFortyThreeValues) {
  std::size_t most = 0;
  // One context serves every combination, so a longer trace after a shorter one is possible only
  // if each call reads its settings afresh.
  variables::VarContext ctx(sim.kernel(), sim.model(), Variable("MeasuredValue"));
  for (int content : {0, 1}) {
    for (int mode : {0, 1, 2, 3}) {
      for (int level_type : {0, 1, 2, 3}) {
        for (int measurand = 0; measurand <= 6; ++measurand) {
          sim.SetValue("DisplayMainlineContent", N(content));
          sim.SetValue("OperatingMode", N(mode));
          sim.SetValue("LevelType", N(level_type));
          for (const char* m : {"MeasurandLinear", "MeasurandLinearized", "MeasurandCombined"}) {
            sim.SetValue(m, N(measurand));
          }
          sim.ClearTrace();
          variables::UMeasured(ctx);
          most = std::max(most, Reads(sim.trace()).size());
        }
      }
    }
  }
  EXPECT_EQ(most, 43u);
}

// For each table, the test checks its size, whether code 0 is a user unit, the range limits of
// both lookups, and the form of its ordinary rows.
TEST(UnitTables, SizesAndTheTwoUserUnitTexts) {
  struct Size {
    const text::UnitTable& table;
    std::int32_t size;
    bool user_unit;
  };
  const Size sizes[] = {
      {text::kPressure, 21, true},  {text::kFlowMass, 18, true}, {text::kFlowVolume, 36, true},
      {text::kFlowNorm, 5, true},   {text::kFlowStd, 9, true},   {text::kTotMass, 7, true},
      {text::kTotVolume, 13, true}, {text::kTotNorm, 3, true},   {text::kTotStd, 5, true},
      {text::kHeight, 7, true},     {text::kVolume, 12, true},   {text::kMass, 7, true},
      {text::kPercent, 1, false},   {text::kArea, 6, false},     {text::kTemperature, 4, false},
      {text::kDensity, 5, false},
  };
  for (const auto& s : sizes) {
    // 1 % size labels the trace with row 1, or row 0 for the single-row percent table.
    SCOPED_TRACE(std::string(*s.table.UnitText(1 % s.size)));
    EXPECT_EQ(s.table.size(), s.size);
    EXPECT_EQ(s.table.user_unit(), s.user_unit);
    // A code equal to the size, or a negative code, gives an empty optional in both lookups.
    EXPECT_FALSE(s.table.EntryText(s.size).has_value());
    EXPECT_FALSE(s.table.UnitText(-1).has_value());
    if (s.user_unit) {
      // Tables with a user unit differ between roles only at code 0: the long unit text versus the
      // shorter entry text.
      EXPECT_EQ(*s.table.UnitText(0), kUser);
      EXPECT_EQ(*s.table.EntryText(0),
                "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|LIMITI UTENTE");
    } else {
      // Without a user unit, code 0 is an ordinary row, identical in both roles.
      EXPECT_EQ(s.table.UnitText(0), s.table.EntryText(0));
    }
    // Every other row is one symbol in one language segment, alike in both
    // roles.
    for (std::int32_t code = s.user_unit ? 1 : 0; code < s.size; ++code) {
      const std::string row(*s.table.UnitText(code));
      EXPECT_EQ(row.rfind("|en|", 0), 0u) << row;
      EXPECT_GT(row.size(), 4u) << row;
      EXPECT_EQ(row.find('|', 4), std::string::npos) << row;
      EXPECT_EQ(s.table.EntryText(code), s.table.UnitText(code));
    }
  }
  // Look-alike tables that differ: the mass tables agree, the volume tables
  // do not from code 11 on, and the flow pound units have a capital I.
  for (std::int32_t code = 1; code < 7; ++code) {
    EXPECT_EQ(text::kMass.UnitText(code), text::kTotMass.UnitText(code));
  }
  EXPECT_EQ(*text::kTotVolume.UnitText(11), "|en|Mgal");
  EXPECT_EQ(*text::kVolume.UnitText(11), "|en|bbl");
  EXPECT_EQ(*text::kFlowMass.UnitText(12), "|en|Ib/min");
  EXPECT_EQ(*text::kPressure.UnitText(17), "|en|lb/ft²");
  EXPECT_EQ(*text::kPercent.UnitText(0), "|en|%");
  EXPECT_EQ(text::kFixedPercent, "%");
}

// Types 0 to 3 map to the mass, volume, norm and standard tables by pointer identity. Any other
// type gives nullptr, which the flow and totalizer rules turn into no unit after the FlowType
// read.
TEST(UnitTables, FlowTypeSelectsTheTables) {
  const text::UnitTable* flow[] = {&text::kFlowMass, &text::kFlowVolume, &text::kFlowNorm,
                                   &text::kFlowStd};
  const text::UnitTable* tot[] = {&text::kTotMass, &text::kTotVolume, &text::kTotNorm,
                                  &text::kTotStd};
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(text::FlowTable(type), flow[type]);
    EXPECT_EQ(text::TotalizerTable(type), tot[type]);
  }
  for (int type : {-1, 4, 35}) {
    EXPECT_EQ(text::FlowTable(type), nullptr);
    EXPECT_EQ(text::TotalizerTable(type), nullptr);
  }
}

class MainlineFormat : public testing_support::HostFixture {};

// Settings 1 to 6 give width 7 with that many decimals, and 0 gives "6.0f". Anything else,
// including -1, 7, 2.5 or the string "2", falls back to "6.3f". A double 2.0 counts as 2.
TEST_F(MainlineFormat, DisplayFormatPerDecimalsSettingWithOneRead) {
  const std::vector<std::pair<host::Variant, std::string>> cases = {
      {N(0), "6.0f"},
      {N(1), "7.1f"},
      {N(2), "7.2f"},
      {N(3), "7.3f"},
      {N(4), "7.4f"},
      {N(5), "7.5f"},
      {N(6), "7.6f"},
      {N(7), "6.3f"},
      {N(-1), "6.3f"},
      {host::Variant(2.0), "7.2f"},
      {host::Variant(2.5), "6.3f"},
      {S("2"), "6.3f"},
  };
  auto obj = Variable("FlowAfterSuppression");
  for (const auto& [value, format] : cases) {
    SCOPED_TRACE(value.ToString());
    sim.SetValue("DisplayMainlineFormat", value);
    // A fresh context is built for each case and given this variable's own type descriptor before
    // FMainline runs; the result is then read from the variable's dumped type.
    variables::VarContext ctx(sim.kernel(), sim.model(), obj);
    ctx.set_descriptor(obj->TypeInfo());
    sim.ClearTrace();
    variables::FMainline(ctx);
    // The rule must read the decimals setting exactly once and nothing else.
    EXPECT_EQ(Reads(sim.trace()), Strings{"DisplayMainlineFormat"});
    const Json type = sim.Dump(sim.Find("FlowAfterSuppression", host::KIND_VARIABLE))["type"];
    EXPECT_EQ(type["displayFormat"], format);
    // Only the display format is the rule's.
    EXPECT_FALSE(type.contains("editFormat"));
  }
}

}  // namespace
