// The pressure chain values and the sensor limits: read-only whatever the
// protection state, the chain following the main-line display format.
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

// The four sensor limits, whose formats ignore the display setting.
const Strings kSensorLimits = {"Pressure1SensorLowLimit", "Pressure1SensorHighLimit",
                               "SensorMinAbsoluteLimit", "SensorMaxAbsoluteLimit"};
// The four chain values, whose display format follows DisplayMainlineFormat.
const Strings kChainValues = {"Pressure1AfterDamping", "Pressure1AfterCalibration",
                              "Pressure1AfterSensor", "Pressure1FinalValue"};

class PressureChainTest : public testing_support::HostFixture {
 protected:
  // The limits followed by the chain values, eight names in all.
  static Strings All() {
    Strings all = kSensorLimits;
    all.insert(all.end(), kChainValues.begin(), kChainValues.end());
    return all;
  }
};

TEST_F(PressureChainTest, ReadOnlyWhateverTheProtectionState) {
  const auto& codes = variables::Codes();
  // Three access codes times two SIL lock states give six states, and the handling is the same in
  // each.
  for (std::int32_t code :
       {std::int32_t{0}, std::int32_t{codes.user}, std::int32_t{codes.service}}) {
    for (int locked : {0, 1}) {
      sim.SetValue("SWLock", host::Variant::Long(code));
      // The int is narrowed to a Byte, which is exact for 0 and 1.
      sim.SetValue("SilLockStatus", host::Variant::Byte(locked));
      for (const auto& name : All()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Attrs(name)["handling"], (Json{{"read", true}, {"write", false}}));
      }
    }
  }
}

TEST_F(PressureChainTest, FormatsFollowTheMainLineOnlyForTheChain) {
  struct Case {
    int format;
    const char* chain_format;
  };
  // Format 0 gives 6.0f, 9 gives 6.3f and 5 gives 7.5f; the edit format stays %G.
  for (const Case c : {Case{0, "6.0f"}, Case{9, "6.3f"}, Case{5, "7.5f"}}) {
    SCOPED_TRACE("DisplayMainlineFormat " + std::to_string(c.format));
    sim.SetValue("DisplayMainlineFormat", host::Variant::Byte(c.format));
    for (const auto& name : kChainValues) {
      SCOPED_TRACE(name);
      const Json type = Attrs(name)["type"];
      EXPECT_EQ(type["displayFormat"], c.chain_format);
      EXPECT_EQ(type["editFormat"], "%G");
      // Each chain request reads the display setting exactly once and nothing else.
      EXPECT_EQ(Reads(TraceOf(name)), Strings{"DisplayMainlineFormat"});
    }
    for (const auto& name : kSensorLimits) {
      SCOPED_TRACE(name);
      const Json type = Attrs(name)["type"];
      EXPECT_EQ(type["displayFormat"], ".7f");
      EXPECT_EQ(type["editFormat"], ".7f");
      // Fixed formats need no read at all.
      EXPECT_TRUE(Reads(TraceOf(name)).empty());
    }
  }
}

TEST_F(PressureChainTest, LimitsClassesAndNothingElse) {
  const Json lower = {{"type", "Double"}, {"value", -3.39e38}};
  const Json upper = {{"type", "Double"}, {"value", 3.39e38}};
  for (const auto& name : All()) {
    SCOPED_TRACE(name);
    const Json attrs = Attrs(name);
    // All eight share type code 0 and the ±3.39e38 Double limits.
    EXPECT_EQ(attrs["type"]["code"], 0);
    EXPECT_EQ(attrs["type"]["minValue"]["0"], lower);
    EXPECT_EQ(attrs["type"]["maxValue"]["0"], upper);
    EXPECT_FALSE(attrs.contains("validity"));
    EXPECT_FALSE(attrs.contains("constantUnit"));
    EXPECT_FALSE(attrs.contains("help"));
    EXPECT_FALSE(attrs.contains("actions"));
    // Even an explicit validity request reads nothing, since none of these names has a validity
    // condition.
    sim.ClearTrace();
    Validity(name);
    EXPECT_TRUE(Reads(sim.trace()).empty());
  }
  // The two absolute limits report different classes, and the chain values report classes 1 and 9.
  EXPECT_EQ(Attrs("SensorMaxAbsoluteLimit")["classes"], Json({2}));
  EXPECT_EQ(Attrs("SensorMinAbsoluteLimit")["classes"], Json({1}));
  for (const auto& name : kChainValues) EXPECT_EQ(Attrs(name)["classes"], Json({1, 9})) << name;
}

}  // namespace
