// Densities and tank geometry: density limits per density unit, validity
// per level type, calibration and measurand, units of the geometry values
// and the post-edit lists that keep the two adjustment densities together.
#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

// The three densities whose limits depend on DensityUnit. kAll adds the read-only density and the
// geometry values for the validity and handling checks.
const Strings kDensities = {"VirtualLevelAdjustDensity", "LevelAdjustDensity",
                            "LevelMeasurementDensity"};
const Strings kAll = {
    "ReadOnlyLevelAdjustDensity", "VirtualLevelAdjustDensity", "LevelAdjustDensity",
    "LevelMeasurementDensity",    "LevelTankHeight",           "LevelTankVolume",
    "LevelCrossSectionalArea",    "Level100PercentValue",      "LevelOffset"};

class DensityGeometryTest : public LevelFixture {};

// Unit 0 or 2 gives ±15 and unit 1 gives ±15000, as Integer variants; units 3 and 4 give Double
// limits. Unit 5 and the string "3" both fall back to ±15000, so a string is not read as the code
// it spells.
TEST_F(DensityGeometryTest, DensityLimitsFollowTheDensityUnit) {
  struct Case {
    host::Variant unit;
    Json min, max;
  };
  const std::vector<Case> cases = {
      {host::Variant::Integer(0), Limit("Integer", -15), Limit("Integer", 15)},
      {host::Variant::Integer(1), Limit("Integer", -15000), Limit("Integer", 15000)},
      {host::Variant::Integer(2), Limit("Integer", -15), Limit("Integer", 15)},
      {host::Variant::Integer(3), Limit("Double", -0.542), Limit("Double", 0.542)},
      {host::Variant::Integer(4), Limit("Double", -936.419), Limit("Double", 936.419)},
      // A unit the device does not know, or no number at all: the widest.
      {host::Variant::Integer(5), Limit("Integer", -15000), Limit("Integer", 15000)},
      {host::Variant("3"), Limit("Integer", -15000), Limit("Integer", 15000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("DensityUnit " + c.unit.ToString());
    Set("DensityUnit", c.unit);
    for (const auto& name : kDensities) {
      SCOPED_TRACE(name);
      const Json type = Attrs(name)["type"];
      EXPECT_EQ(type["minValue"]["0"], c.min);
      EXPECT_EQ(type["maxValue"]["0"], c.max);
      EXPECT_EQ(type["displayFormat"], ".3f");
      EXPECT_EQ(type["editFormat"], ".3f");
      // No density here carries a constant unit, for any density unit.
      EXPECT_FALSE(Attrs(name).contains("constantUnit"));
    }
    // The adjusted density that is only shown keeps the float limits.
    const Json shown = Attrs("ReadOnlyLevelAdjustDensity")["type"];
    // The read-only density keeps ±3.39e38 whatever the unit.
    EXPECT_EQ(shown["minValue"]["0"], Limit("Double", -3.39e38));
    EXPECT_EQ(shown["maxValue"]["0"], Limit("Double", 3.39e38));
  }
  // The unit is read afresh for each limit, minimum first.
  Set("OperatingMode", 0);
  const Strings reads = Reads(TraceOf("LevelMeasurementDensity"));
  EXPECT_EQ(Strings(reads.end() - 2, reads.end()), (Strings{"DensityUnit", "DensityUnit"}));
  // DensityUnit still holds the string "3" from the last case, so the single minimum written is
  // the widest, -15000.
  EXPECT_EQ(Sets("MinValue(0)"), Strings{"-15000 (Integer)"});
}

// Operating mode 0 or level type 1 leaves all of kAll invalid. Adjust mode 0 shows the read-only
// density in place of LevelAdjustDensity. Measurand 1 brings in the tank geometry, while measurand
// 3 brings in the 100 % value instead.
TEST_F(DensityGeometryTest, ValidityPerLevelTypeCalibrationAndMeasurand) {
  struct Case {
    Values values;
    Strings valid;
  };
  const std::vector<Case> cases = {
      {{{"OperatingMode", 0}, {"LevelType", 0}, {"LevelAdjustMode", 1}, {"MeasurandLinear", 1}},
       {}},
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"LevelAdjustMode", 1}}, {}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"LevelAdjustMode", 0}, {"MeasurandLinear", 0}},
       {"ReadOnlyLevelAdjustDensity", "VirtualLevelAdjustDensity", "LevelMeasurementDensity"}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"LevelAdjustMode", 1}, {"MeasurandLinear", 1}},
       {"VirtualLevelAdjustDensity", "LevelAdjustDensity", "LevelMeasurementDensity",
        "LevelTankHeight", "LevelTankVolume", "LevelCrossSectionalArea", "LevelOffset"}},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"LevelAdjustMode", 1}, {"MeasurandLinear", 3}},
       {"VirtualLevelAdjustDensity", "LevelAdjustDensity", "LevelMeasurementDensity",
        "Level100PercentValue", "LevelOffset"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"LevelAdjustMode", 0}, {"MeasurandCombined", 3}},
       {"VirtualLevelAdjustDensity", "LevelMeasurementDensity"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"LevelAdjustMode", 1}, {"MeasurandCombined", 3}},
       {"VirtualLevelAdjustDensity", "LevelAdjustDensity", "LevelMeasurementDensity",
        "Level100PercentValue", "LevelOffset"}},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"LevelAdjustMode", 0}, {"MeasurandCombined", 2}},
       {"ReadOnlyLevelAdjustDensity", "VirtualLevelAdjustDensity", "LevelMeasurementDensity"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SetEach(c.values));
    EXPECT_EQ(ValidAmong(kAll), c.valid);
  }
  // Terms in their written order, stopping at the first that fails.
  SetAll({{"OperatingMode", 1}, {"LevelType", 0}, {"LevelAdjustMode", 0}});
  // LevelAdjustMode 0 fails the third term, so the measurand is never read.
  EXPECT_EQ(ValidityReads("LevelTankVolume"),
            (Strings{"OperatingMode", "LevelType", "LevelAdjustMode"}));
}

TEST_F(DensityGeometryTest, GeometryUnitsInEveryOperatingMode) {
  // Operating mode 0 makes the whole group invalid; the units are still set, which is what "every
  // operating mode" means here.
  Set("OperatingMode", 0);
  struct Case {
    const char* selector;
    int code;
    const char* name;
    std::string unit;
  };
  const Case cases[] = {
      {"HeightUnit", 4, "LevelTankHeight", "|en|m"},
      {"HeightUnit", 0, "Level100PercentValue", kUserUnit},
      {"HeightUnit", 7, "LevelOffset", ""},
      {"VolumeUnit", 11, "LevelTankVolume", "|en|bbl"},
      {"AreaUnit", 0, "LevelCrossSectionalArea", "|en|mm²"},
      {"AreaUnit", 6, "LevelCrossSectionalArea", ""},
  };
  for (const auto& c : cases) {
    Set(c.selector, c.code);
    // Each selector code is traced to its unit text. Codes with no unit (HeightUnit 7, AreaUnit 6)
    // give an empty string, and HeightUnit 0 gives the user unit for the 100 % value.
    EXPECT_EQ(Attrs(c.name)["constantUnit"], c.unit)
        << c.name << ", " << c.selector << " " << c.code;
  }
  // The 100 % point and the zero position set their unit after the type.
  for (const char* name : {"Level100PercentValue", "LevelOffset"}) {
    const Strings trace = TraceOf(name);
    EXPECT_GT(LineOf(trace, ".ConstantUnit = "), LineOf(trace, ".MaxValue(0)")) << name;
  }
  const Strings trace = TraceOf("LevelTankHeight");
  // LevelTankHeight sets its unit before it creates its type descriptor, the opposite order to the
  // two values above.
  EXPECT_LT(LineOf(trace, ".ConstantUnit = "), LineOf(trace, "new TypeDescriptor"));
}

// Volume and area have fixed Double limits. LevelTankHeight shares the ".7f" edit format, and the
// virtual adjust density carries classes 1 and 9 where the other two carry only 2.
TEST_F(DensityGeometryTest, GeometryFormatsAndLimits) {
  const Json volume = Attrs("LevelTankVolume")["type"];
  EXPECT_EQ(volume["displayFormat"], ".4f");
  EXPECT_EQ(volume["editFormat"], ".7f");
  EXPECT_EQ(volume["minValue"]["0"], Limit("Double", 1e-6));
  EXPECT_EQ(volume["maxValue"]["0"], Limit("Double", 3.39e38));
  const Json area = Attrs("LevelCrossSectionalArea")["type"];
  EXPECT_EQ(area["minValue"]["0"], Limit("Double", 0.0001));
  EXPECT_EQ(area["maxValue"]["0"], Limit("Double", 100000000));
  EXPECT_EQ(Attrs("LevelTankHeight")["type"]["editFormat"], ".7f");
  EXPECT_EQ(Attrs("LevelCrossSectionalArea")["classes"], Json::array({2}));
  EXPECT_EQ(Attrs("LevelAdjustDensity")["classes"], Json::array({2}));
  EXPECT_EQ(Attrs("VirtualLevelAdjustDensity")["classes"], Json::array({1, 9}));
}

TEST_F(DensityGeometryTest, HandlingAndPostEditLists) {
  // The lists are checked while the densities are invalid, to show they do not depend on validity.
  Set("OperatingMode", 0);  // the lists are set whether valid or not
  EXPECT_EQ(Attrs("VirtualLevelAdjustDensity")["actions"],
            (Json{{"postEdit", {"postedit_VirtualLevelAdjustDensity"}}}));
  EXPECT_EQ(Attrs("LevelAdjustDensity")["actions"],
            (Json{{"postEdit", {"postedit_LevelAdjustDensity"}}}));
  // With the service code unlocked, every value but the read-only density is writable, and only
  // the two adjustment densities carry an actions list.
  Unlock(variables::Codes().service);
  for (const auto& name : kAll) {
    EXPECT_EQ(Attrs(name)["handling"], Handling(name != "ReadOnlyLevelAdjustDensity")) << name;
    if (name != "VirtualLevelAdjustDensity" && name != "LevelAdjustDensity") {
      EXPECT_FALSE(Attrs(name).contains("actions")) << name;
    }
  }
  // With code 1 unlocked, nothing in kAll is writable.
  Unlock(1);
  for (const auto& name : kAll) EXPECT_EQ(Attrs(name)["handling"], Handling(false)) << name;
}

}  // namespace
}  // namespace level_test
