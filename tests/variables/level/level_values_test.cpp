// The level values: validity per level type and calibration mode, the level
// unit rule in its linear and full forms, the device's copy of the full
// point, the calibration pressures and the measured level's format.
#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

// The order here is the order ValidAmong reports and the order every expected list follows.
const Strings kLevelValues = {"LevelLowerRangeValue",
                              "LevelUpperRangeValue",
                              "LowLevel",
                              "HighLevel",
                              "HighLevel_DIAGNOSTIC",
                              "LowLevelPressure",
                              "HighLevelPressure",
                              "MeasuredLevelAfterSimulation"};

class LevelValuesTest : public LevelFixture {};

TEST_F(LevelValuesTest, ValidityPerLevelTypeAndCalibration) {
  struct Case {
    int mode, level_type, adjust;
    Strings valid;
  };
  // Outside level mode, and for level type 1, only the device's copy is valid. For level type 0
  // the range values need no particular calibration mode, while the calibration points and
  // pressures need mode 0.
  const std::vector<Case> cases = {
      {0, 0, 0, {"HighLevel_DIAGNOSTIC"}},
      {2, 2, 0, {"HighLevel_DIAGNOSTIC"}},
      {1, 0, 0, kLevelValues},
      {1,
       0,
       1,
       {"LevelLowerRangeValue", "LevelUpperRangeValue", "HighLevel_DIAGNOSTIC",
        "MeasuredLevelAfterSimulation"}},
      {1, 1, 0, {"HighLevel_DIAGNOSTIC"}},
      {1,
       2,
       0,
       {"LowLevel", "HighLevel", "HighLevel_DIAGNOSTIC", "LowLevelPressure", "HighLevelPressure",
        "MeasuredLevelAfterSimulation"}},
      {1, 2, 1, {"HighLevel_DIAGNOSTIC", "MeasuredLevelAfterSimulation"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.mode << ", LevelType "
                                      << c.level_type << ", LevelAdjustMode " << c.adjust);
    // All three values are set in every case, so no case inherits one from the case before.
    SetAll({{"OperatingMode", c.mode}, {"LevelType", c.level_type}, {"LevelAdjustMode", c.adjust}});
    EXPECT_EQ(ValidAmong(kLevelValues), c.valid);
  }
  // The device's copy reads nothing for its validity.
  EXPECT_TRUE(ValidityReads("HighLevel_DIAGNOSTIC").empty());
  // It still sets its validity to True, once.
  EXPECT_EQ(Sets("Validity"), Strings{"True"});
  // LevelAdjustMode keeps 1 from the last case. With type 2, both LevelType alternatives are read
  // before the calibration mode.
  SetAll({{"OperatingMode", 1}, {"LevelType", 2}});
  EXPECT_EQ(ValidityReads("LowLevel"),
            (Strings{"OperatingMode", "LevelType", "LevelType", "LevelAdjustMode"}));
}

TEST_F(LevelValuesTest, LevelUnitRuleInItsLinearAndFullForms) {
  struct Case {
    Values values;
    std::string linear;  // the range values
    std::string full;    // the calibration points and the measured level
  };
  // The range values follow only the linear measurand, so they get no unit for type 2. Values
  // beyond a table give "", as HeightUnit 7 past its bound of 6 and PercentUnit 1 past its bound
  // of 0 do.
  const std::vector<Case> cases = {
      {{{"LevelType", 0}, {"MeasurandLinear", 2}, {"MassUnit", 0}}, kUserUnit, kUserUnit},
      {{{"LevelType", 0}, {"MeasurandLinear", 1}, {"VolumeUnit", 11}}, "|en|bbl", "|en|bbl"},
      {{{"LevelType", 0}, {"MeasurandLinear", 0}, {"HeightUnit", 7}}, "", ""},
      {{{"LevelType", 0}, {"MeasurandLinear", 3}, {"PercentUnit", 0}}, "|en|%", "|en|%"},
      {{{"LevelType", 0}, {"MeasurandLinear", 3}, {"PercentUnit", 1}}, "", ""},
      {{{"LevelType", 0}, {"MeasurandLinear", 4}}, "", ""},
      {{{"LevelType", 2}, {"MeasurandCombined", 3}, {"PercentUnit", 0}}, "", "|en|%"},
      {{{"LevelType", 2}, {"MeasurandCombined", 1}, {"HeightUnit", 4}}, "", "|en|m"},
      {{{"LevelType", 2}, {"MeasurandCombined", 1}, {"HeightUnit", 7}}, "", ""},
      {{{"LevelType", 2}, {"MeasurandCombined", 6}}, "", ""},
      {{{"LevelType", 1}, {"MeasurandLinearized", 0}}, "", ""},
  };
  for (const auto& c : cases) {
    // Every case starts from measurands 0 and selectors 1, so that a unit comes only from the
    // values the case sets.
    SetAll({{"MeasurandLinear", 0},
            {"MeasurandCombined", 0},
            {"HeightUnit", 1},
            {"VolumeUnit", 1},
            {"MassUnit", 1},
            {"PercentUnit", 0}});
    SCOPED_TRACE(SetEach(c.values));
    // The unit is chosen in every operating mode, valid or not.
    for (const char* name : {"LevelLowerRangeValue", "LevelUpperRangeValue"}) {
      EXPECT_EQ(Attrs(name)["constantUnit"], c.linear) << name;
    }
    for (const char* name :
         {"LowLevel", "HighLevel", "HighLevel_DIAGNOSTIC", "MeasuredLevelAfterSimulation"}) {
      EXPECT_EQ(Attrs(name)["constantUnit"], c.full) << name;
    }
  }
  // A level type that is not a number selects nothing.
  Set("LevelType", host::Variant("0"));
  EXPECT_EQ(Attrs("LowLevel")["constantUnit"], "");
}

TEST_F(LevelValuesTest, TraceOfARangeValueWithTheMassUserUnit) {
  // OperatingMode 1 with type 0 makes the range value valid, and measurand 2 with MassUnit 0
  // selects the mass user unit.
  SetAll({{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 2}, {"MassUnit", 0}});
  const Strings trace = TraceOf("LevelLowerRangeValue");
  // Validity, the write rule (the access code fails its first group), then
  // the unit rule.
  EXPECT_EQ(Reads(trace), (Strings{"OperatingMode", "LevelType", "SWLock", "SWLock", "SWLock",
                                   "SilLockStatus", "LevelType", "MeasurandLinear", "MassUnit"}));
  // The unit is first cleared to "" and then set to the user unit's text.
  EXPECT_EQ(Sets("ConstantUnit"), (Strings{"\"\"", "\"" + std::string(kUserUnit) + "\""}));
  // The unit is set before the type descriptor is created.
  EXPECT_LT(LineOf(trace, ".ConstantUnit = \"|en|User unit"), LineOf(trace, "new TypeDescriptor"));
}

TEST_F(LevelValuesTest, CalibrationPressuresAreReadOnlyAndCarryNoUnit) {
  // Even with the user code, the pressures stay read-only and have no constantUnit key at all.
  Unlock(variables::Codes().user);
  for (const char* name : {"LowLevelPressure", "HighLevelPressure"}) {
    const Json attrs = Attrs(name);
    EXPECT_EQ(attrs["handling"], Handling(false)) << name;
    EXPECT_FALSE(attrs.contains("constantUnit")) << name;
  }
  for (const char* name :
       {"LowLevel", "HighLevel", "HighLevel_DIAGNOSTIC", "LevelLowerRangeValue"}) {
    EXPECT_EQ(Attrs(name)["handling"], Handling(true)) << name;
  }
  // The measured level stays read-only under the user code and carries classes 1 and 9.
  EXPECT_EQ(Attrs("MeasuredLevelAfterSimulation")["handling"], Handling(false));
  EXPECT_EQ(Attrs("MeasuredLevelAfterSimulation")["classes"], Json::array({1, 9}));
}

TEST_F(LevelValuesTest, FormatsAndLimits) {
  const Json full = Attrs("HighLevel")["type"];
  EXPECT_EQ(full["displayFormat"], ".4f");
  EXPECT_EQ(full["editFormat"], ".4f");
  EXPECT_EQ(full["minValue"]["0"], Limit("Double", -3.39e38));
  EXPECT_EQ(full["maxValue"]["0"], Limit("Double", 3.39e38));
  // The device's copy keeps the defaults and has no limits.
  const Json copy = Attrs("HighLevel_DIAGNOSTIC")["type"];
  EXPECT_EQ(copy["displayFormat"], "%G");
  EXPECT_EQ(copy["editFormat"], "%G");
  EXPECT_FALSE(copy.contains("minValue"));
  EXPECT_FALSE(copy.contains("maxValue"));
  // The measured level's display format follows DisplayMainlineFormat: 3 gives "7.3f" and 7 gives
  // "6.3f". Its edit format stays "%G" and its limits stay the full ±3.39e38.
  for (auto [format, expected] : {std::pair{3, "7.3f"}, std::pair{7, "6.3f"}}) {
    Set("DisplayMainlineFormat", format);
    const Json measured = Attrs("MeasuredLevelAfterSimulation")["type"];
    EXPECT_EQ(measured["displayFormat"], expected);
    EXPECT_EQ(measured["editFormat"], "%G");
    EXPECT_EQ(measured["minValue"]["0"], Limit("Double", -3.39e38));
  }
}

}  // namespace
}  // namespace level_test
