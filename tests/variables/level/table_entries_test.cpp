// The 64 table points: names and labels by index, fixed attributes, integer
// limits with the maximum first, and no handling at all.
#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

class TableEntriesTest : public LevelFixture {};

TEST_F(TableEntriesTest, EveryPointOfBothFamilies) {
  struct Family {
    const char* prefix;
    const char* word;
    const char* format;
    int bound;
  };
  const Family families[] = {{"LEInputLevelManual_1_", "X-Value", "8.3f", 100000},
                             {"LE_InputVolume_1_", "Y-Value", "%G", 999999}};
  // Whatever the device state: the points are always valid.
  SetAll({{"OperatingMode", 0}, {"LevelType", 0}, {"QRVsingleStorage___DTMvisibility", 0}});
  for (const auto& family : families) {
    for (int point = 0; point < 32; ++point) {
      const std::string name = family.prefix + std::to_string(point);
      SCOPED_TRACE(name);
      ASSERT_NE(Variable(name), nullptr);
      const Json attrs = Attrs(name);
      EXPECT_EQ(attrs["label"], std::string(family.word) + " " + std::to_string(point));
      EXPECT_EQ(attrs["validity"], true);
      EXPECT_EQ(attrs["classes"], Json::array({12}));
      const Json& type = attrs["type"];
      EXPECT_EQ(type["code"], 0);
      EXPECT_FALSE(type.contains("size"));
      EXPECT_EQ(type["displayFormat"], family.format);
      EXPECT_EQ(type["editFormat"], family.format);
      EXPECT_EQ(type["maxValue"]["0"], Limit("Long", family.bound));
      EXPECT_EQ(type["minValue"]["0"], Limit("Long", -family.bound));
      EXPECT_TRUE(Reads(sim.trace()).empty());
    }
  }
  // Nothing beyond point 31.
  EXPECT_EQ(sim.Find("LEInputLevelManual_1_32", host::KIND_VARIABLE), nullptr);
  EXPECT_EQ(sim.Find("LE_InputVolume_1_01", host::KIND_VARIABLE), nullptr);
}

TEST_F(TableEntriesTest, BlockOrderAndUntouchedHandling) {
  auto point = Variable("LE_InputVolume_1_0");
  point->SetHandling(host::HANDLING_WRITE, true);
  const Strings trace = TraceOf("LE_InputVolume_1_0");
  EXPECT_EQ(Attrs("LE_InputVolume_1_0")["handling"], (Json{{"write", true}}));
  EXPECT_EQ(LineOf(trace, ".Handling("), -1);
  // Validity, class, label, type; the maximum before the minimum.
  const int validity = LineOf(trace, ".Validity = True");
  const int cls = LineOf(trace, ".Class -> ");
  const int label = LineOf(trace, ".Label = \"Y-Value 0\"");
  const int max = LineOf(trace, ".MaxValue(0) = 999999 (Long)");
  const int min = LineOf(trace, ".MinValue(0) = -999999 (Long)");
  EXPECT_LT(validity, cls);
  EXPECT_LT(cls, label);
  EXPECT_LT(label, max);
  EXPECT_LT(max, min);
  // The validity service answers true and reads nothing.
  EXPECT_TRUE(ValidityReads("LEInputLevelManual_1_31").empty());
  EXPECT_EQ(Sets("Validity"), Strings{"True"});
  EXPECT_TRUE(Validity("LEInputLevelManual_1_31"));
}

}  // namespace
}  // namespace level_test
