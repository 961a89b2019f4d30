// The tank content and the linearisation's input ranges: validity in the
// linearised level types, the tank content unit rule, the level range's
// unit, and the tank description's action lists.
#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

// These five values share one validity rule and one unit rule. LevelTankDescription joins them
// only for validity, since it carries no constant unit.
const Strings kContentValues = {"TankContentLowerRangeValue", "TankContentUpperRangeValue",
                                "TankContentMin", "TankContentMax",
                                "MeasuredTankContentAfterSimulation"};
// Of the range pairs, the pressure pair is valid only with LevelType 1 and the level pair only
// with LevelType 2, and both need OperatingMode 1.
const Strings kRanges = {"LinearPressureMin", "LinearPressureMax", "LinearLevelMin",
                         "LinearLevelMax"};

class TankContentTest : public LevelFixture {};

TEST_F(TankContentTest, ValidOnlyInTheLinearisedLevelTypes) {
  Strings content = kContentValues;
  content.push_back("LevelTankDescription");
  struct Case {
    int mode, level_type;
    Strings valid;
  };
  const std::vector<Case> cases = {
      {0, 1, {}},
      {2, 2, {}},
      {1, 0, {}},
      {1, 1, {"LinearPressureMin", "LinearPressureMax"}},
      {1, 2, {"LinearLevelMin", "LinearLevelMax"}},
      {1, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "OperatingMode " << c.mode << ", LevelType " << c.level_type);
    SetAll({{"OperatingMode", c.mode}, {"LevelType", c.level_type}});
    // The content values are valid all together or not at all. The case {1, 3} fails on the level
    // type and {2, 2} on the mode, so both leave the list empty.
    const bool linearised = c.mode == 1 && (c.level_type == 1 || c.level_type == 2);
    EXPECT_EQ(ValidAmong(content), linearised ? content : Strings{});
    EXPECT_EQ(ValidAmong(kRanges), c.valid);
  }
  // With OperatingMode 2 only OperatingMode is read. With mode 1, and LevelType still 3 from the
  // last case, LevelType is read twice, once per compared type.
  Set("OperatingMode", 2);
  EXPECT_EQ(ValidityReads("TankContentMin"), Strings{"OperatingMode"});
  Set("OperatingMode", 1);
  EXPECT_EQ(ValidityReads("TankContentMin"), (Strings{"OperatingMode", "LevelType", "LevelType"}));
}

// LevelType 2 picks the unit through MeasurandCombined and LevelType 1 through
// MeasurandLinearized, each naming the unit variable that supplies the text. LevelType 0, or a
// measurand or unit value not covered, gives an empty unit, while VolumeUnit 0 gives kUserUnit.
TEST_F(TankContentTest, ContentUnitFollowsTheLinearisedMeasurand) {
  struct Case {
    Values values;
    std::string unit;
  };
  const std::vector<Case> cases = {
      {{{"LevelType", 2}, {"MeasurandCombined", 4}, {"MassUnit", 2}}, "|en|kg"},
      {{{"LevelType", 2}, {"MeasurandCombined", 3}, {"VolumeUnit", 5}}, "|en|m³"},
      {{{"LevelType", 2}, {"MeasurandCombined", 5}, {"PercentUnit", 0}}, "|en|%"},
      {{{"LevelType", 2}, {"MeasurandCombined", 6}}, ""},
      {{{"LevelType", 1}, {"MeasurandLinearized", 2}, {"PercentUnit", 1}}, ""},
      {{{"LevelType", 1}, {"MeasurandLinearized", 0}, {"VolumeUnit", 0}}, kUserUnit},
      {{{"LevelType", 1}, {"MeasurandLinearized", 0}, {"VolumeUnit", 12}}, ""},
      {{{"LevelType", 1}, {"MeasurandLinearized", 1}, {"MassUnit", 6}}, "|en|ton"},
      {{{"LevelType", 0}, {"MeasurandLinearized", 1}, {"MassUnit", 6}}, ""},
  };
  for (const auto& c : cases) {
    // SetEach sets the case's values, and its result labels any failure.
    SCOPED_TRACE(SetEach(c.values));
    // Chosen whether the values are valid or not (OperatingMode stays 0).
    for (const auto& name : kContentValues) EXPECT_EQ(Attrs(name)["constantUnit"], c.unit) << name;
  }
  // The description is a text and has no constant unit in any case.
  EXPECT_FALSE(Attrs("LevelTankDescription").contains("constantUnit"));
}

// The level range's unit follows MeasurandCombined only with LevelType 2. There, 1 reads
// HeightUnit and 4 reads PercentUnit, and PercentUnit 1 gives an empty unit; LevelType 1 gives an
// empty unit even with HeightUnit set.
TEST_F(TankContentTest, LevelRangeUnitFollowsTheCombinedMeasurand) {
  struct Case {
    Values values;
    std::string unit;
  };
  const std::vector<Case> cases = {
      {{{"LevelType", 2}, {"MeasurandCombined", 1}, {"HeightUnit", 4}}, "|en|m"},
      {{{"LevelType", 2}, {"MeasurandCombined", 4}, {"PercentUnit", 0}}, "|en|%"},
      {{{"LevelType", 2}, {"MeasurandCombined", 4}, {"PercentUnit", 1}}, ""},
      {{{"LevelType", 2}, {"MeasurandCombined", 6}}, ""},
      {{{"LevelType", 1}, {"MeasurandCombined", 1}, {"HeightUnit", 4}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SetEach(c.values));
    for (const char* name : {"LinearLevelMin", "LinearLevelMax"}) {
      EXPECT_EQ(Attrs(name)["constantUnit"], c.unit) << name;
    }
    // The pressures take the pressure unit through the unit relation.
    for (const char* name : {"LinearPressureMin", "LinearPressureMax"}) {
      EXPECT_FALSE(Attrs(name).contains("constantUnit")) << name;
    }
  }
}

TEST_F(TankContentTest, FormatsAndHandling) {
  // DisplayMainlineFormat changes only the simulated measurement's display format (6 gives 7.6f, 9
  // gives 6.3f); its edit format stays %G.
  for (auto [format, expected] : {std::pair{6, "7.6f"}, std::pair{9, "6.3f"}}) {
    Set("DisplayMainlineFormat", format);
    const Json measured = Attrs("MeasuredTankContentAfterSimulation")["type"];
    EXPECT_EQ(measured["displayFormat"], expected);
    EXPECT_EQ(measured["editFormat"], "%G");
  }
  Strings values = kContentValues;
  values.insert(values.end(), kRanges.begin(), kRanges.end());
  for (const auto& name : values) {
    // Skipped because its formats were checked above and differ from the rest.
    if (name == "MeasuredTankContentAfterSimulation") continue;
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".4f") << name;
    EXPECT_EQ(type["editFormat"], ".4f") << name;
    // Every other value shows and edits with .4f and has the maximum 3.39e38.
    EXPECT_EQ(type["maxValue"]["0"], Limit("Double", 3.39e38)) << name;
  }
  EXPECT_EQ(Attrs("LevelTankDescription")["type"], (Json{{"code", 8}, {"size", 32}}));
  // With the user code everything is writable except the simulated measurement, which stays
  // read-only.
  Unlock(variables::Codes().user);
  values.push_back("LevelTankDescription");
  for (const auto& name : values) {
    EXPECT_EQ(Attrs(name)["handling"], Handling(name != "MeasuredTankContentAfterSimulation"))
        << name;
  }
  // The description stays writable with the second code, but a code the device does not know makes
  // it read-only.
  Unlock(variables::Codes().second);
  EXPECT_EQ(Attrs("LevelTankDescription")["handling"], Handling(true));
  Unlock(25917);  // not an access code of this device
  EXPECT_EQ(Attrs("LevelTankDescription")["handling"], Handling(false));
}

TEST_F(TankContentTest, TankDescriptionFollowsItsEditorCopy) {
  const Json expected = {
      {"postEdit", {"m_CopyDeviceToLocal_LevelTankDescription", "method_table_modified"}},
      {"postRead", {"m_CopyDeviceToLocal_LevelTankDescription"}}};
  EXPECT_EQ(Attrs("LevelTankDescription")["actions"], expected);
  // The post-read list is set first; the post-edit list is built from its
  // last method to its first. A second request gives new lists, not longer ones.
  const Strings trace = TraceOf("LevelTankDescription");
  const int post_read = LineOf(trace, ".PostReadActions = ");
  const int modified = LineOf(trace, "Init(\"method_table_modified\", 4)");
  EXPECT_LT(post_read, modified);
  EXPECT_LT(modified, LineOf(trace, ".PostEditActions = "));
  // A second request yields the same two lists, so they are rebuilt rather than appended to.
  EXPECT_EQ(Attrs("LevelTankDescription")["actions"], expected);
}

}  // namespace
}  // namespace level_test
