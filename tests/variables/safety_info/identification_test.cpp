// Identification, sensor and temperature variables: the temperature unit,
// the negative-side material's validity, the common write rule and W4's
// refusal of the user code, formats, and the serial-number twin.
#include <string>
#include <vector>

#include "tests/variables/safety_info/sil_fixture.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

// Each of these variables must take its constant unit from TemperatureUnit and read nothing else
// to do so.
const Strings kTemperatures = {"MeasuredTemperature1",       "MeasuredTemperature3",
                               "Temperature1SensorLowLimit", "Temperature1SensorHighLimit",
                               "Temperature3LowLimit",       "Temperature3HighLimit"};
// These variables are checked together against the common write rule; TemperatureUnit belongs to
// the group besides selecting the unit.
const Strings kW1 = {"TemperatureUnit",
                     "ProcessConnectionPressureHighLimit",
                     "ProcessConnectionModel",
                     "ProcessConnectionMaterialPositive",
                     "ProcessConnectionMaterialNegative",
                     "ProcessFlangeGasketMaterial"};

class IdentificationTest : public testing_support::SilFixture {
 protected:
  // Every test starts from the idle state in level mode (OperatingMode 1), with no case values
  // yet.
  void SetUp() override { LevelModeWith({}); }
};

TEST_F(IdentificationTest, TemperaturesTakeTheUnitOfTemperatureUnit) {
  // Integers 0 to 2 and the real 3.0 each map to a unit text. The values 4, 2.5 and the string "2"
  // all give an empty unit, so a whole real is accepted but a fraction, an out-of-range number or
  // a text is not.
  const std::vector<std::pair<host::Variant, std::string>> cases = {
      {host::Variant(std::int32_t{0}), "|en|°C"},
      {host::Variant(std::int32_t{1}), "|en|°F"},
      {host::Variant(std::int32_t{2}), "|en|K"},
      {host::Variant(3.0), "|en|R"},
      {host::Variant(std::int32_t{4}), ""},
      {host::Variant(2.5), ""},
      {host::Variant("2"), ""},
  };
  for (const auto& [unit, text] : cases) {
    SCOPED_TRACE("TemperatureUnit " + unit.ToString());
    sim.SetValue("TemperatureUnit", unit);
    for (const auto& name : kTemperatures) {
      EXPECT_EQ(Attrs(name)["constantUnit"], text) << name;
      // The unit is first cleared to "" and, when one applies, set again. For value 1, for
      // example, the sets are "" and then "|en|°F".
      const Strings expected = text.empty() ? Strings{"\"\""} : Strings{"\"\"", "\"" + text + "\""};
      TraceOf(name);
      EXPECT_EQ(Sets("ConstantUnit"), expected) << name;
      // The unit must depend on TemperatureUnit alone: that is the only read allowed in the trace.
      EXPECT_EQ(Reads(sim.trace()), Strings{"TemperatureUnit"}) << name;
    }
  }
  // The selector offers the same four texts.
  const Json entries = Attrs("TemperatureUnit")["type"]["entries"];
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0]["description"], "|en|°C");
  EXPECT_EQ(entries[3]["description"], "|en|R");
}

TEST_F(IdentificationTest, NegativeSideMaterialOnlyForADifferentialSensor) {
  // Sensor types 0 to 4 are tried. Only type 1 makes the negative-side material valid, while its
  // 16 entries and its read-write handling stay the same for every type.
  for (int type = 0; type <= 4; ++type) {
    SCOPED_TRACE(type);
    Set("SensorMeasurementType", type);
    EXPECT_EQ(Validity("ProcessConnectionMaterialNegative"), type == 1);
    const Json attrs = Attrs("ProcessConnectionMaterialNegative");
    EXPECT_EQ(attrs["validity"], type == 1);
    EXPECT_EQ(attrs["type"]["entries"].size(), 16u);
    EXPECT_EQ(attrs["handling"], (Json{{"read", true}, {"write", true}}));
  }
  // No other variable of the group has a validity of its own.
  Variable("ProcessConnectionMaterialPositive")->SetValidity(false);
  EXPECT_FALSE(Validity("ProcessConnectionMaterialPositive"));
}

TEST_F(IdentificationTest, CommonRuleAndTheDesignationsStricterOne) {
  struct Case {
    const char* what;
    std::map<std::string, double> values;
    const char* w1;
    const char* order_code;
  };
  const double s = variables::Codes().sil_start;
  // Each case restarts from LevelModeWith, so no values carry over between cases. With the user
  // code, the group may write but DeviceOrderCode may not; the second code allows both. The
  // running-sequence values make the group read-only only when OperatingMode is 0; the same values
  // in level mode leave it writable.
  const std::vector<Case> cases = {
      {"user code", {{"SWLock", variables::Codes().user}}, "RW", "R"},
      {"second code", {{"SWLock", variables::Codes().second}}, "RW", "RW"},
      {"service code, switch on",
       {{"SWLock", variables::Codes().service}, {"SwitchStatus", 1}},
       "RW",
       "R"},
      {"sequence running",
       {{"SWLock", variables::Codes().service},
        {"OperatingMode", 0},
        {"SilLock", 0},
        {"SilPasswordStart", s}},
       "R",
       "R"},
      {"same values in level mode",
       {{"SWLock", variables::Codes().service}, {"SilLock", 0}, {"SilPasswordStart", s}},
       "RW",
       "RW"},
      {"locked", {{"SWLock", variables::Codes().service}, {"SilLockStatus", 1}}, "R", "R"},
      {"switch copy on",
       {{"SWLock", variables::Codes().second}, {"SwitchStatus_DIAG", 1}},
       "R",
       "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelModeWith(c.values);
    for (const auto& name : kW1) EXPECT_EQ(Handling(name), c.w1) << name;
    EXPECT_EQ(Handling("DeviceOrderCode"), c.order_code);
  }
  // A locked device stops both rules after their first group.
  Set("SWLock", variables::Codes().second);
  Set("SilLockStatus", 1);
  EXPECT_EQ(Reads(TraceOf("DeviceOrderCode")),
            (Strings{"SWLock", "SWLock", "SwitchStatus", "SilLockStatus"}));
  EXPECT_EQ(Reads(TraceOf("ProcessConnectionModel")),
            (Strings{"SWLock", "SWLock", "SWLock", "SilLockStatus"}));
}

TEST_F(IdentificationTest, FormatsLimitsAndClassOrder) {
  struct Case {
    const char* name;
    const char* display;
    const char* edit;
  };
  // Display and edit formats may differ: DeviceRevision edits with %G, the sensor high limit edits
  // with width 6, and DeviceType's display format keeps a leading blank.
  const Case cases[] = {
      {"DeviceType", " 4d", "4d"},
      {"ConfigurationCounter", "4d", "4d"},
      {"SensorHardwareRevision", "4d", "4d"},
      {"DeviceRevision", "4d", "%G"},
      {"ProcessConnectionPressureHighLimit", ".7f", ".7f"},
      {"MeasuredTemperature3", ".1f", ".1f"},
      {"Temperature1SensorHighLimit", ".1f", "6.1f"},
  };
  for (const auto& c : cases) {
    const Json type = Attrs(c.name)["type"];
    EXPECT_EQ(type["displayFormat"], c.display) << c.name;
    EXPECT_EQ(type["editFormat"], c.edit) << c.name;
    // Only the pressure high limit carries a minValue. Its limits are checked below as ±3.39e38,
    // and it has no constant unit.
    EXPECT_EQ(type.contains("minValue"),
              c.name == std::string("ProcessConnectionPressureHighLimit"))
        << c.name;
  }
  const Json pmax = Attrs("ProcessConnectionPressureHighLimit");
  EXPECT_EQ(pmax["type"]["minValue"]["0"]["value"], -3.39e38);
  EXPECT_EQ(pmax["type"]["maxValue"]["0"]["value"], 3.39e38);
  EXPECT_FALSE(pmax.contains("constantUnit"));
  // Device-class variables set their class before their label.
  for (const char* name : {"SoftwareRevision", "DeviceOrderCode", "SensorHardwareRevision"}) {
    const auto trace = TraceOf(name);
    std::size_t label = 0, flag = 0;
    // Keeps the last matching index of each kind, so the check compares the final Flag(8) line
    // against the final Label line.
    for (std::size_t i = 0; i < trace.size(); ++i) {
      if (trace[i].find(".Label = ") != std::string::npos) label = i;
      if (trace[i].find(".Flag(8) = True") != std::string::npos) flag = i;
    }
    EXPECT_LT(flag, label) << name;
  }
}

TEST_F(IdentificationTest, SensorSerialNumberCopyAnswersAlike) {
  // The copy must report attributes identical to the original's in every field, not just in its
  // type.
  EXPECT_EQ(Attrs("dummy_parSensorSerialNumber"), Attrs("SensorSerialNumber"));
  EXPECT_EQ(Attrs("SensorSerialNumber")["type"], (Json{{"code", 8}, {"size", 16}}));
}

}  // namespace
