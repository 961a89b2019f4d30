// The measured value: its unit by display content, operating mode and level
// measurand, with the reads the rule makes; its format; the percentage.
#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

// The expected unit when Pressure1Unit is 0 in pressure mode.
constexpr const char* kUserUnit =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|Limiti Utente|es|Unidad "
    "usuario|nl|Eenheid";

class MeasuredValueTest : public OutputDiagnosisTest {
 protected:
  // Sets each named variable as a Long, in list order; a later pair for the same name overwrites
  // an earlier one.
  void SetState(const std::vector<std::pair<const char*, int>>& values) {
    for (const auto& [name, value] : values) Set(name, value);
  }
};

TEST_F(MeasuredValueTest, UnitFollowsDisplayContentModeAndMeasurand) {
  struct Case {
    std::vector<std::pair<const char*, int>> state;
    std::string unit;
  };
  // Each case lists only the variables it needs. Everything else keeps the value set by earlier
  // cases, apart from the two display variables reset at the start of each case. Unmatched values
  // give the empty unit, for example FlowType 4 with FlowUnit 1, Pressure1Unit 21 or
  // MeasurandCombined 6.
  const std::vector<Case> cases = {
      {{{"DisplayMainlineContent", 1}, {"OperatingMode", 0}}, "|en|%"},
      {{{"DisplayMainlineContent", 1}, {"PercentUnit", 1}}, ""},
      {{{"OperatingMode", 2}, {"FlowType", 1}, {"FlowUnit", 6}}, "|en|m³/h"},
      {{{"OperatingMode", 2}, {"FlowType", 0}, {"FlowUnit", 11}}, "|en|Ib/s"},
      {{{"OperatingMode", 2}, {"FlowType", 4}, {"FlowUnit", 1}}, ""},
      {{{"OperatingMode", 0}, {"Pressure1Unit", 0}}, kUserUnit},
      {{{"OperatingMode", 0}, {"Pressure1Unit", 20}}, "|en|kgf/cm²"},
      {{{"OperatingMode", 0}, {"Pressure1Unit", 21}}, ""},
      {{{"OperatingMode", 1}, {"LevelType", 0}, {"MeasurandLinear", 0}, {"HeightUnit", 4}},
       "|en|m"},
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"MeasurandLinearized", 3}}, ""},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 0}, {"VolumeUnit", 5}},
       "|en|m³"},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 3}, {"VolumeUnit", 1}},
       "|en|l"},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 5}}, "|en|%"},
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 6}}, ""},
      {{{"OperatingMode", 3}}, ""},
  };
  for (const auto& c : cases) {
    // Resetting DisplayMainlineContent and PercentUnit to 0 means the percent path applies only
    // where a case sets the content to 1.
    SetState({{"DisplayMainlineContent", 0}, {"PercentUnit", 0}});
    SetState(c.state);
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(Attrs("MeasuredValue")["constantUnit"], c.unit);
  }
}

TEST_F(MeasuredValueTest, PercentDisplayDecidesBeforeTheModeIsRead) {
  // With percent content the rule decides from DisplayMainlineContent and PercentUnit alone.
  // OperatingMode 2 is never read, and the only other read is the format.
  SetState({{"DisplayMainlineContent", 1}, {"OperatingMode", 2}});
  EXPECT_EQ(Reads(TraceOf("MeasuredValue")),
            (Strings{"DisplayMainlineContent", "PercentUnit", "DisplayMainlineFormat"}));
  EXPECT_EQ(Sets("Validity"), (Strings{"True"}));
  // The unit is first cleared to an empty string and then set to percent.
  EXPECT_EQ(Sets("ConstantUnit"), (Strings{"\"\"", "\"|en|%\""}));
}

TEST_F(MeasuredValueTest, FormatFollowsTheMainLineAtItsBoundaries) {
  // Byte 0 gives 6.0f, and Bytes 5 and 6 give 7.5f and 7.6f. Byte 7, a negative Long and a text
  // all fall back to 6.3f.
  const std::pair<host::Variant, const char*> cases[] = {
      {host::Variant::Byte(0), "6.0f"},  {host::Variant::Byte(5), "7.5f"},
      {host::Variant::Byte(6), "7.6f"},  {host::Variant::Byte(7), "6.3f"},
      {host::Variant::Long(-1), "6.3f"}, {host::Variant("2"), "6.3f"}};
  for (const auto& [format, expected] : cases) {
    sim.SetValue("DisplayMainlineFormat", format);
    const Json type = Attrs("MeasuredValue")["type"];
    EXPECT_EQ(type["displayFormat"], expected) << format.ToString();
    // Whatever the format, the edit format stays %G and there is no minimum.
    EXPECT_EQ(type["editFormat"], "%G");
    EXPECT_FALSE(type.contains("minValue"));
  }
}

TEST_F(MeasuredValueTest, PercentageReadsNothingAndKeepsTheHostsValidity) {
  // The host's false validity survives evaluation, because the percentage reads nothing and leaves
  // validity alone.
  Variable("MeasuredValuePercent")->SetValidity(false);
  EXPECT_TRUE(Reads(TraceOf("MeasuredValuePercent")).empty());
  EXPECT_FALSE(Validity("MeasuredValuePercent"));
  const Json attrs = Attrs("MeasuredValuePercent");
  EXPECT_EQ(attrs["constantUnit"], "%");
  EXPECT_EQ(attrs["classes"], (Json{1, 9}));
  EXPECT_EQ(attrs["type"]["displayFormat"], ".2f");
  EXPECT_EQ(attrs["type"]["maxValue"]["0"], Double(3.39e38));
  // MeasuredValue recomputes its validity, so the false set here comes back true.
  Variable("MeasuredValue")->SetValidity(false);
  EXPECT_TRUE(Validity("MeasuredValue"));
}

}  // namespace
}  // namespace output_diagnosis_test
