// The current output: formats, limits with their kinds, units around the
// type, and a new descriptor on every evaluation.
#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

class CurrentOutputTest : public OutputDiagnosisTest {};

TEST_F(CurrentOutputTest, FormatsAndLimitsWithTheirKinds) {
  struct Case {
    const char* name;
    const char* display;
    const char* edit;
    Json min, max;
  };
  // Limits keep their variant kind. Whole-number bounds are Integer and fractional ones Double, so
  // HighCalOffsetCurrent's -1 to 1 must match Integer(-1) and Integer(1), not Double values.
  const Case cases[] = {
      {"MaxAlarmCurrent", ".3f", "6.3f", Integer(21), Integer(23)},
      {"LowCalWrittenCurrent", ".3f", ".3f", Double(3.8), Double(4.2)},
      {"HighCalWrittenCurrent", ".3f", ".3f", Double(19.5), Double(20.5)},
      {"LowCalOffsetCurrent", ".3f", ".3f", Double(-0.2), Double(0.2)},
      {"HighCalOffsetCurrent", ".3f", ".3f", Integer(-1), Integer(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json attrs = Attrs(c.name);
    EXPECT_EQ(attrs["constantUnit"], "mA");
    const Json& type = attrs["type"];
    EXPECT_EQ(type["code"], 0);
    // Type code 0 carries no size member.
    EXPECT_FALSE(type.contains("size"));
    EXPECT_EQ(type["displayFormat"], c.display);
    EXPECT_EQ(type["editFormat"], c.edit);
    EXPECT_EQ(type["minValue"]["0"], c.min);
    EXPECT_EQ(type["maxValue"]["0"], c.max);
  }
  // CurrentValue shares the .3f and 6.3f formats of MaxAlarmCurrent but has no limits.
  const Json current = Attrs("CurrentValue")["type"];
  EXPECT_EQ(current["displayFormat"], ".3f");
  EXPECT_EQ(current["editFormat"], "6.3f");
  EXPECT_FALSE(current.contains("minValue"));
  EXPECT_FALSE(current.contains("maxValue"));
}

TEST_F(CurrentOutputTest, OutputCurrentSetsItsUnitAfterTheTypeTheOthersBefore) {
  // Returns whether the last ConstantUnit assignment in the trace comes after the last TypeCode
  // assignment. A member that is never assigned keeps index 0, so a trace with neither assignment
  // gives false.
  auto order = [this](const std::string& name) {
    const auto trace = TraceOf(name);
    std::size_t unit = 0, type = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
      if (trace[i].find(".ConstantUnit = ") != std::string::npos) unit = i;
      if (trace[i].find(".TypeCode = ") != std::string::npos) type = i;
    }
    return unit > type;
  };
  // Only CurrentValue sets its unit after its type; the other current values set it before.
  EXPECT_TRUE(order("CurrentValue"));
  EXPECT_FALSE(order("MaxAlarmCurrent"));
  EXPECT_FALSE(order("LowCalWrittenCurrent"));
}

TEST_F(CurrentOutputTest, EachEvaluationHandsOverAFreshDescriptor) {
  Attrs("MaxAlarmCurrent");
  // The TypeInfo held after the second evaluation must differ from the one after the first, so
  // reusing the first descriptor would fail.
  const auto first = Variable("MaxAlarmCurrent")->TypeInfo();
  Attrs("MaxAlarmCurrent");
  EXPECT_NE(Variable("MaxAlarmCurrent")->TypeInfo(), first);
}

TEST_F(CurrentOutputTest, EnglishOnlyEntriesStayEnglishOnly) {
  // Descriptions given only in English keep their single |en| section, and no other languages are
  // added.
  const Json fail = Attrs("AlarmBehaviourValue")["type"]["entries"];
  ASSERT_EQ(fail.size(), 3u);
  EXPECT_EQ(fail[0]["description"], "|en|Min. Alarm(-10%)");
  EXPECT_EQ(fail[1]["description"], "|en|Max. Alarm (110%)");
  EXPECT_EQ(Attrs("FourMaCurrentLimit")["type"]["entries"][0]["description"], "|en|3.8 mA");
  EXPECT_EQ(Attrs("Pressure1LimitExcessAlarmCurrent")["type"]["entries"][1]["description"],
            "|en|normal");
}

}  // namespace
}  // namespace output_diagnosis_test
