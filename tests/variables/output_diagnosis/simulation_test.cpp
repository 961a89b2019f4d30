// The simulation: the modes offered per operating mode and level type, the
// validity of each simulated value with its reads, and the units of the
// simulated process values.
#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

class SimulationTest : public OutputDiagnosisTest {};

TEST_F(SimulationTest, ModesOfferedPerOperatingModeAndLevelType) {
  struct Case {
    host::Variant mode, level_type;
    Strings values;
  };
  // Modes 0 and 3 offer 0, 1, 5 and 6, and mode 2 adds 2. Mode 1 adds 3 under level type 0; under
  // any other level type it adds 4 before 3, and the text "0" counts as another level type.
  const Case cases[] = {
      {host::Variant::Byte(0), host::Variant::Byte(1), {"0", "1", "5", "6"}},
      {host::Variant::Byte(2), host::Variant::Byte(1), {"0", "1", "2", "5", "6"}},
      {host::Variant::Byte(1), host::Variant::Byte(0), {"0", "1", "3", "5", "6"}},
      {host::Variant::Byte(1), host::Variant::Byte(1), {"0", "1", "4", "3", "5", "6"}},
      {host::Variant::Byte(1), host::Variant::Byte(2), {"0", "1", "4", "3", "5", "6"}},
      {host::Variant::Byte(3), host::Variant::Byte(2), {"0", "1", "5", "6"}},
      // A level type that is not a number differs from 0.
      {host::Variant::Byte(1), host::Variant("0"), {"0", "1", "4", "3", "5", "6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode.ToString() + "/" + c.level_type.ToString());
    sim.SetValue("OperatingMode", c.mode);
    sim.SetValue("LevelType", c.level_type);
    EXPECT_EQ(AddedValues("SimulationMode"), c.values);
    // The entry computation reads OperatingMode twice, and reads LevelType once more only in mode
    // 1.
    Strings entry_reads = {"OperatingMode", "OperatingMode"};
    if (c.mode == host::Variant::Byte(1)) entry_reads.push_back("LevelType");
    Strings reads = Reads(sim.trace());
    // Drops every read except the last entry_reads.size() ones, so reads made by other parts of
    // the computation are ignored. The trace must hold at least that many reads.
    reads.erase(reads.begin(), reads.end() - static_cast<long>(entry_reads.size()));
    EXPECT_EQ(reads, entry_reads);
  }
  // The bound of 15 is checked once, after the loop.
  EXPECT_EQ(Attrs("SimulationMode")["type"]["enumBound"], 15);
}

TEST_F(SimulationTest, EachValueValidOnlyWhileItsKindIsSimulated) {
  struct Case {
    int operating, level_type, simulation;
    const char* valid;  // the one valid value, or none
  };
  // Each row names the only value expected to be valid. Level needs mode 1, level type 0 or 2 and
  // simulation 3. Tank content needs mode 1, level type 1 or 2 and simulation 4. Flow needs mode 2
  // and simulation 2. Pressure, current and alarm need simulation 1, 5 and 6.
  const Case cases[] = {
      {0, 0, 1, "Pressure1SimulationValue"},
      {0, 0, 5, "CurrentSimulationValue"},
      {0, 0, 6, "AlarmSimulationValue"},
      {2, 0, 2, "FlowSimulationValue"},
      {0, 0, 2, nullptr},
      {1, 0, 3, "LevelSimulationValue"},
      {1, 2, 3, "LevelSimulationValue"},
      {1, 1, 3, nullptr},
      {1, 1, 4, "TankContentSimulationValue"},
      {1, 2, 4, "TankContentSimulationValue"},
      {1, 0, 4, nullptr},
      {2, 1, 4, nullptr},
      {0, 0, 0, nullptr},
  };
  const Strings values = {"AlarmSimulationValue",   "Pressure1SimulationValue",
                          "CurrentSimulationValue", "TankContentSimulationValue",
                          "LevelSimulationValue",   "FlowSimulationValue"};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "OperatingMode " << c.operating << ", LevelType "
                                      << c.level_type << ", SimulationMode " << c.simulation);
    Set("OperatingMode", c.operating);
    Set("LevelType", c.level_type);
    Set("SimulationMode", c.simulation);
    for (const auto& name : values) {
      SCOPED_TRACE(name);
      // Checking for null first makes rows without a valid value expect every value to be false.
      const bool valid = c.valid != nullptr && name == c.valid;
      // The fixture's Validity and the filled object's validity member must agree.
      EXPECT_EQ(Validity(name), valid);
      EXPECT_EQ(Attrs(name)["validity"], valid);
    }
  }
}

TEST_F(SimulationTest, NestedValidityReadsLaterTermsOnlyWhereEarlierHeld) {
  Set("OperatingMode", 0);
  // In mode 0 the mode term fails, so tank content and flow read nothing after OperatingMode.
  EXPECT_EQ(ValidityReads("TankContentSimulationValue"), (Strings{"OperatingMode"}));
  EXPECT_EQ(ValidityReads("FlowSimulationValue"), (Strings{"OperatingMode"}));
  Set("OperatingMode", 1);
  Set("LevelType", 1);
  // With mode 1 and level type 1, level reads LevelType twice, fails both times and never reaches
  // SimulationMode. Tank content reads LevelType twice and then goes on to SimulationMode.
  EXPECT_EQ(ValidityReads("LevelSimulationValue"),
            (Strings{"OperatingMode", "LevelType", "LevelType"}));
  EXPECT_EQ(ValidityReads("TankContentSimulationValue"),
            (Strings{"OperatingMode", "LevelType", "LevelType", "SimulationMode"}));
  // Current validity depends on SimulationMode alone, and SimulationMode's own validity reads
  // nothing.
  EXPECT_EQ(ValidityReads("CurrentSimulationValue"), (Strings{"SimulationMode"}));
  EXPECT_TRUE(ValidityReads("SimulationMode").empty());
}

TEST_F(SimulationTest, SimulatedValuesTakeTheUnitsOfTheirQuantity) {
  struct Case {
    int operating, level_type, linear, combined, height, mass, flow_type, flow_unit;
    Json level, tank, flow;
  };
  // With level type 2, measurand 4 puts the level in percent and measurand 1 gives the height
  // unit, and the tank content takes the mass unit in both. HeightUnit 7 gives no level unit. In
  // these rows the flow unit is empty outside mode 2.
  const Case cases[] = {
      // The level settings decide also outside level mode.
      {0, 0, 0, 0, 4, 0, 0, 0, "|en|m", "", ""},
      // A percent-of-height measurand: the level in percent, the content in mass.
      {1, 2, 0, 4, 4, 2, 0, 0, "|en|%", "|en|kg", ""},
      {1, 2, 0, 1, 4, 2, 0, 0, "|en|m", "|en|kg", ""},
      {2, 0, 0, 0, 1, 0, 3, 8, "|en|mm", "", "|en|SCFD"},
      {2, 0, 0, 0, 7, 0, 4, 1, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "OperatingMode " << c.operating << ", LevelType " << c.level_type);
    // Every row sets all eight variables, so no state carries over from the previous row.
    Set("OperatingMode", c.operating);
    Set("LevelType", c.level_type);
    Set("MeasurandLinear", c.linear);
    Set("MeasurandCombined", c.combined);
    Set("HeightUnit", c.height);
    Set("MassUnit", c.mass);
    Set("FlowType", c.flow_type);
    Set("FlowUnit", c.flow_unit);
    EXPECT_EQ(Attrs("LevelSimulationValue")["constantUnit"], c.level);
    EXPECT_EQ(Attrs("TankContentSimulationValue")["constantUnit"], c.tank);
    EXPECT_EQ(Attrs("FlowSimulationValue")["constantUnit"], c.flow);
  }
  // The pressure and alarm simulations carry no constantUnit member at all.
  EXPECT_FALSE(Attrs("Pressure1SimulationValue").contains("constantUnit"));
  EXPECT_FALSE(Attrs("AlarmSimulationValue").contains("constantUnit"));
  const Json current = Attrs("CurrentSimulationValue");
  EXPECT_EQ(current["constantUnit"], "mA");
  // The current simulation's limits mix Double(3.6) with Integer(23).
  EXPECT_EQ(current["type"]["minValue"]["0"], Double(3.6));
  EXPECT_EQ(current["type"]["maxValue"]["0"], Integer(23));
  const Json alarm = Attrs("AlarmSimulationValue")["type"];
  EXPECT_EQ(alarm["displayFormat"], "5d");
  EXPECT_EQ(alarm["maxValue"]["0"], Integer(9999));
}

TEST_F(SimulationTest, SimulatedProcessValuesFollowTheMainLineFormat) {
  // DisplayMainlineFormat 0 and 6 give 6.0f and 7.6f, and 7 falls back to 6.3f, the same mapping
  // as for MeasuredValue.
  for (const auto& [format, expected] :
       std::vector<std::pair<int, std::string>>{{0, "6.0f"}, {6, "7.6f"}, {7, "6.3f"}}) {
    Set("DisplayMainlineFormat", format);
    for (const char* name : {"Pressure1SimulationValue", "TankContentSimulationValue",
                             "LevelSimulationValue", "FlowSimulationValue"}) {
      const Json type = Attrs(name)["type"];
      EXPECT_EQ(type["displayFormat"], expected) << name;
      EXPECT_EQ(type["editFormat"], "%G") << name;
      // Every simulated process value keeps %G for editing and the lowest float bound as its
      // minimum.
      EXPECT_EQ(type["minValue"]["0"], Double(-3.39e38)) << name;
    }
  }
}

}  // namespace
}  // namespace output_diagnosis_test
