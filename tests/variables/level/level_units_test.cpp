// The level unit selectors and the user units: validity per measurand with
// the user unit's text and factor, the entries of each selector, the
// read-only percent unit and the post-write lists.
#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

// ValidAmong returns the valid names in this list's order, so each case's expected list must
// follow it. DensityUnit is left out because its validity is never set by the attribute procedure.
const Strings kWithValidity = {"HeightUnit",  "HeightUnitText", "HeightUnitScale",
                               "VolumeUnit",  "VolumeUnitText", "VolumeUnitScale",
                               "MassUnit",    "MassUnitText",   "MassUnitScale",
                               "PercentUnit", "AreaUnit"};

class LevelUnitsTest : public LevelFixture {
 protected:
  // Selector value 0 is the user unit, so starting every selector at 4 keeps each user unit's text
  // and factor invalid until a case sets its selector to 0.
  LevelUnitsTest() {
    // No user unit unless a case selects it.
    SetAll({{"HeightUnit", 4}, {"VolumeUnit", 4}, {"MassUnit", 4}});
  }
};

TEST_F(LevelUnitsTest, EachSelectorIsValidWhileItsQuantityIsMeasured) {
  struct Case {
    // Set in this order by SetEach, which also turns them into the trace text of the case.
    Values values;
    Strings valid;
  };
  const std::vector<Case> cases = {
      {{{"OperatingMode", 0}, {"LevelType", 0}, {"MeasurandLinear", 0}}, {}},
      {{{"OperatingMode", 2}, {"LevelType", 2}, {"MeasurandCombined", 0}}, {}},
      // A percent of height needs the height unit only for a dry calibration.
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 3}, {"LevelAdjustMode", 0}},
       {"PercentUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 3}, {"LevelAdjustMode", 1}},
       {"HeightUnit", "PercentUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 1}, {"LevelAdjustMode", 1}},
       {"VolumeUnit", "AreaUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 1}, {"LevelAdjustMode", 0}},
       {"VolumeUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 2}, {"LevelAdjustMode", 1}},
       {"MassUnit", "AreaUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"MeasurandLinearized", 0}}, {"VolumeUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"MeasurandLinearized", 1}}, {"MassUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"MeasurandLinearized", 2}}, {"PercentUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 3}, {"LevelAdjustMode", 0}},
       {"VolumeUnit", "PercentUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 3}, {"LevelAdjustMode", 1}},
       {"HeightUnit", "VolumeUnit", "PercentUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 1}},
       {"HeightUnit", "MassUnit"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 6}}, {}},
      // The user unit's text and factor follow their selector.
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 0}, {"HeightUnit", 0}},
       {"HeightUnit", "HeightUnitText", "HeightUnitScale"}},
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"MeasurandLinearized", 0}, {"VolumeUnit", 0}},
       {"VolumeUnit", "VolumeUnitText", "VolumeUnitScale"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 4}, {"MassUnit", 0}},
       {"MassUnit", "MassUnitText", "MassUnitScale", "PercentUnit"}},
      // A selector not in use leaves its user unit invalid.
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"MeasurandLinearized", 0}, {"HeightUnit", 0}},
       {"VolumeUnit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SetEach(c.values));
    EXPECT_EQ(ValidAmong(kWithValidity), c.valid);
    // Every unit selector a case changed goes back to 4 so that a user unit chosen by one case
    // does not leak into the next.
    for (const auto& [name, value] : c.values) {
      if (std::string(name).find("Unit") != std::string::npos) Set(name, 4);
    }
    // Only some cases set the calibration mode. Resetting it to 0 lets cases such as the LevelType
    // 2 ones, which leave it unset, start from the same mode.
    Set("LevelAdjustMode", 0);
  }
}

TEST_F(LevelUnitsTest, OutsideLevelModeNothingElseIsRead) {
  // With OperatingMode 2 every conjunction fails on its first term, so each validity read stops
  // after that one value.
  Set("OperatingMode", 2);
  for (const auto& name : kWithValidity) {
    EXPECT_EQ(ValidityReads(name), Strings{"OperatingMode"}) << name;
  }
  // The user unit's selector is compared last, and only while it is in use.
  SetAll({{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 2}});
  // Measurand 2 with level type 0 measures mass. The exact list pins the order of reads, including
  // the repeated LevelType reads, with MassUnit read last.
  EXPECT_EQ(ValidityReads("MassUnitText"), (Strings{"OperatingMode", "LevelType", "MeasurandLinear",
                                                    "LevelType", "LevelType", "MassUnit"}));
}

TEST_F(LevelUnitsTest, DensityUnitNeverTouchesItsValidity) {
  // Validity is set directly first, so the later query shows that the attribute procedure neither
  // sets it nor reads anything to find it.
  Variable("DensityUnit")->SetValidity(false);
  TraceOf("DensityUnit");
  EXPECT_TRUE(Sets("Validity").empty());
  // Clearing the trace limits the following Reads and Sets to the single Validity call.
  sim.ClearTrace();
  EXPECT_FALSE(Validity("DensityUnit"));
  EXPECT_TRUE(Reads(sim.trace()).empty());
  EXPECT_TRUE(Sets("Validity").empty());
}

TEST_F(LevelUnitsTest, SelectorsOfferTheirTablesWithTheUserUnitEntry) {
  struct Case {
    const char* name;
    int bound;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"HeightUnit", 6, kUserUnitEntry, "|en|inch"},
      {"VolumeUnit", 11, kUserUnitEntry, "|en|bbl"},
      {"MassUnit", 6, kUserUnitEntry, "|en|ton"},
      {"PercentUnit", 0, "|en|%", "|en|%"},
      {"AreaUnit", 5, "|en|mm²", "|en|in²"},
      {"DensityUnit", 4, "|en|g/cm³", "|en|US lb/ft³"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json type = Attrs(c.name)["type"];
    EXPECT_EQ(type["code"], 4);
    EXPECT_EQ(type["size"], 1);
    EXPECT_EQ(type["enumBound"], c.bound);
    // The count is checked before front() and back() are used. For example, VolumeUnit's bound 11
    // gives 12 entries: entry 0 is the user unit and entry 11 is "bbl".
    ASSERT_EQ(type["entries"].size(), static_cast<std::size_t>(c.bound + 1));
    EXPECT_EQ(type["entries"].front()["description"], c.first);
    EXPECT_EQ(type["entries"].back()["description"], c.last);
    EXPECT_EQ(type["entries"].back()["help"], "");
  }
}

TEST_F(LevelUnitsTest, PercentUnitIsNeverWritableAndSetsItsLabelAfterItsClass) {
  // Under the service code every selector except PercentUnit is writable. DensityUnit is checked
  // on its own because it is not in kWithValidity.
  Unlock(variables::Codes().service);
  for (const auto& name : kWithValidity) {
    EXPECT_EQ(Attrs(name)["handling"], Handling(name != "PercentUnit")) << name;
  }
  EXPECT_EQ(Attrs("DensityUnit")["handling"], Handling(true));
  EXPECT_EQ(Attrs("PercentUnit")["classes"], Json::array({8}));
  const Strings trace = TraceOf("PercentUnit");
  // The class is set before the label in the trace.
  EXPECT_LT(LineOf(trace, ".Class -> "), LineOf(trace, ".Label = "));
  // No write rule is evaluated for it: outside level mode its validity is
  // all it reads.
  EXPECT_EQ(Reads(trace), Strings{"OperatingMode"});
  // Code 1 is neither the user nor the service code, so every selector becomes read-only.
  Unlock(1);
  for (const auto& name : kWithValidity) {
    EXPECT_EQ(Attrs(name)["handling"], Handling(false)) << name;
  }
}

TEST_F(LevelUnitsTest, UserUnitTextsAndFactors) {
  for (const char* name : {"HeightUnitText", "VolumeUnitText", "MassUnitText"}) {
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type, (Json{{"code", 8}, {"size", 8}})) << name;
  }
  for (const char* name : {"HeightUnitScale", "VolumeUnitScale", "MassUnitScale"}) {
    SCOPED_TRACE(name);
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".6f");
    EXPECT_EQ(type["editFormat"], ".6f");
    // Limit index "0" holds the factor's range, 1e-6 to 1e6, shown with six decimals.
    EXPECT_EQ(type["minValue"]["0"], Limit("Double", 1e-6));
    EXPECT_EQ(type["maxValue"]["0"], Limit("Double", 1000000));
  }
}

TEST_F(LevelUnitsTest, MeasuredQuantitySelectorsReadTheirValuesBackAfterAWrite) {
  // Mode 0 makes the selectors invalid, which shows that their action lists do not depend on
  // validity.
  Set("OperatingMode", 0);
  for (const char* name : {"HeightUnit", "VolumeUnit", "MassUnit"}) {
    EXPECT_EQ(Attrs(name)["actions"],
              (Json{{"postWrite", {"read_DisplayMainlineFormat", "update_LevelParameter"}}}))
        << name;
  }
  // HeightUnitText stands for the user-unit texts, which have no lists.
  for (const char* name : {"PercentUnit", "AreaUnit", "DensityUnit", "HeightUnitText"}) {
    EXPECT_FALSE(Attrs(name).contains("actions")) << name;
  }
}

}  // namespace
}  // namespace level_test
