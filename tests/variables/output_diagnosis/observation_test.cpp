// User limits, counters and peak hold: the temperature unit at its
// boundaries, the pressure values without a unit of their own, classes and
// formats.
#include <algorithm>

#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

class ObservationTest : public OutputDiagnosisTest {};

// These six temperature variables share one unit rule.
const Strings kTemperatures = {"Temperature1UserLowLimit", "Temperature1UserHighLimit",
                               "Temperature1MaxResetable", "Temperature1MinResetable",
                               "Temperature3Max",          "Temperature3Min"};

TEST_F(ObservationTest, TemperaturesFollowTheTemperatureUnit) {
  // Only Bytes 0 to 3 map to a unit. Byte 4, a negative Long, a Double and a text all leave the
  // unit empty, so the rule checks both the value's kind and its range.
  const std::pair<host::Variant, std::string> cases[] = {
      {host::Variant::Byte(0), "|en|°C"}, {host::Variant::Byte(1), "|en|°F"},
      {host::Variant::Byte(2), "|en|K"},  {host::Variant::Byte(3), "|en|R"},
      {host::Variant::Byte(4), ""},       {host::Variant::Long(-1), ""},
      {host::Variant::Double(1.5), ""},   {host::Variant("0"), ""}};
  for (const auto& [unit, text] : cases) {
    SCOPED_TRACE(unit.ToString());
    sim.SetValue("TemperatureUnit", unit);
    for (const auto& name : kTemperatures) {
      SCOPED_TRACE(name);
      const auto reads = Reads(TraceOf(name));
      // The unit is always cleared first. A known unit adds a second, quoted set, so a miss shows
      // only the clearing.
      const Strings sets = text.empty() ? Strings{"\"\""} : Strings{"\"\"", "\"" + text + "\""};
      EXPECT_EQ(Sets("ConstantUnit"), sets);
      // TemperatureUnit is read exactly once per evaluation, including when no unit results.
      EXPECT_EQ(std::count(reads.begin(), reads.end(), "TemperatureUnit"), 1);
      // The type is still present when the unit stays empty.
      EXPECT_TRUE(Attrs(name).contains("type"));
    }
  }
}

TEST_F(ObservationTest, PressureValuesTakeNoUnitOfTheirOwn) {
  for (const char* name : {"Pressure1UserLowLimit", "Pressure1UserHighLimit",
                           "Pressure1MaxResetable", "Pressure1MinResetable"}) {
    SCOPED_TRACE(name);
    // The pressure values set no constantUnit and span the full float range with .7f formats.
    const Json attrs = Attrs(name);
    EXPECT_FALSE(attrs.contains("constantUnit"));
    EXPECT_EQ(attrs["type"]["displayFormat"], ".7f");
    EXPECT_EQ(attrs["type"]["editFormat"], ".7f");
    EXPECT_EQ(attrs["type"]["minValue"]["0"], Double(-3.39e38));
    EXPECT_EQ(attrs["type"]["maxValue"]["0"], Double(3.39e38));
  }
}

TEST_F(ObservationTest, ClassesAndFormatsByKind) {
  struct Case {
    const char* name;
    Json classes;
    const char* display;
    const char* edit;
  };
  // Classes differ even within a kind; the low pressure limit has class 0 and the high one class
  // 1. The counters put a leading blank in the display format only.
  const Case cases[] = {
      {"Pressure1UserLowLimit", {0}, ".7f", ".7f"},
      {"Pressure1UserHighLimit", {1}, ".7f", ".7f"},
      {"Temperature1UserLowLimit", {1}, ".1f", ".1f"},
      {"Pressure1MaxResetable", {1, 9}, ".7f", ".7f"},
      {"Temperature3Min", {0, 9}, ".1f", "6.1f"},
      {"ResetableUnderPressure1Counter", {1}, " 4d", "4d"},
      {"UnderTemperature3Counter", {1}, " 4d", "4d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json attrs = Attrs(c.name);
    EXPECT_EQ(attrs["classes"], c.classes);
    EXPECT_EQ(attrs["type"]["displayFormat"], c.display);
    EXPECT_EQ(attrs["type"]["editFormat"], c.edit);
  }
  // The temperature limit has no minimum, unlike the pressure limits.
  EXPECT_FALSE(Attrs("Temperature1UserLowLimit")["type"].contains("minValue"));
  // The over-pressure counter has size 2.
  EXPECT_EQ(Attrs("ResetableOverPressure1Counter")["type"]["size"], 2);
  const Json reset = Attrs("ResetTransmitterObservation")["type"];
  EXPECT_EQ(reset["enumBound"], 9);
  // DescriptionOf finds the entry by its value rather than its position. A missing value yields
  // null, which fails the comparison.
  EXPECT_EQ(DescriptionOf(reset["entries"], 9),
            "|en|Reset All|de|Alle|fr|Remise à zéro total|it|Reset totale");
}

}  // namespace
}  // namespace output_diagnosis_test
