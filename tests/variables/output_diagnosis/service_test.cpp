// The service parameters: validity under the service term and the mode, with
// the exact reads, the same from both services; units and formats.
#include "tests/variables/output_diagnosis/fixture.h"
#include "variables/access_codes.h"

namespace output_diagnosis_test {
namespace {

using variables::Codes;

// The seven service parameters share one validity rule. Only two of them add a mode term.
const Strings kService = {"MaxTurnDown",
                          "CreepFlowSuppressionHysteresis",
                          "PeakHoldIncrementFaktor",
                          "Temperature1PeakHoldIncrementOffset",
                          "VaultRecSavingCycleTime",
                          "AccelerationOfGravity",
                          "NumberOfSensorChanges"};

class ServiceTest : public OutputDiagnosisTest {};

TEST_F(ServiceTest, ValidUnderTheServiceTermAndInTheirMode) {
  struct Case {
    std::int32_t code, print, mode;
    bool service;
  };
  // The service term holds under the service code, or whenever PrintActivate is 1 or 2, whatever
  // the code. The user and second codes with PrintActivate 0, and code 0 with -1, leave it false.
  const Case cases[] = {
      {Codes().user, 0, 2, false},
      {Codes().second, 0, 1, false},
      {Codes().service, 0, 0, true},
      {Codes().service, 0, 1, true},
      {Codes().service, 0, 2, true},
      {0, 1, 2, true},
      {0, 1, 1, true},
      {0, -1, 2, false},
      {Codes().user, 2, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "SWLock " << c.code << ", PrintActivate " << c.print
                                      << ", OperatingMode " << c.mode);
    Set("SWLock", c.code);
    Set("PrintActivate", c.print);
    Set("OperatingMode", c.mode);
    for (const auto& name : kService) {
      SCOPED_TRACE(name);
      bool valid = c.service;
      // Both service operands are read every time, even under the service code, where the code
      // alone would decide.
      Strings reads = {"SWLock", "PrintActivate"};
      // CreepFlowSuppressionHysteresis needs mode 2 and AccelerationOfGravity needs mode 1.
      // OperatingMode is read only when the service term held, so the mode term is
      // short-circuited.
      const bool by_mode =
          name == "CreepFlowSuppressionHysteresis" || name == "AccelerationOfGravity";
      if (by_mode) {
        valid = c.service && c.mode == (name == "AccelerationOfGravity" ? 1 : 2);
        if (c.service) reads.push_back("OperatingMode");
      }
      EXPECT_EQ(ValidityReads(name), reads);
      // Validity is set first to True and then to the result.
      EXPECT_EQ(Sets("Validity"), (Strings{"True", valid ? "True" : "False"}));
      EXPECT_EQ(Attrs(name)["validity"], valid);
    }
  }
}

TEST_F(ServiceTest, UnitsFormatsAndLimits) {
  struct Case {
    const char* name;
    Json unit;
    const char* display;
    const char* edit;
    Json min, max;
  };
  // Limits keep their variant kind, so AccelerationOfGravity's range mixes Double(9.5) with
  // Integer(10). Null marks a missing unit or limit, as for NumberOfSensorChanges.
  const Case cases[] = {
      {"MaxTurnDown", nullptr, "4.0f", "5.1f", Integer(1), Integer(600)},
      {"CreepFlowSuppressionHysteresis", "%", "5.2f", "6.2f", Integer(0), Integer(100)},
      {"PeakHoldIncrementFaktor", "FS", "5.2f", "6.2f", Integer(0), Integer(1)},
      {"Temperature1PeakHoldIncrementOffset", "K", "4.1f", ".1f", Double(-3.39e38),
       Double(3.39e38)},
      {"VaultRecSavingCycleTime", "*20s", "4d", "%G", Integer(1), Integer(255)},
      {"AccelerationOfGravity", "m/s²", ".7f", ".7f", Double(9.5), Integer(10)},
      {"NumberOfSensorChanges", nullptr, "5d", "5d", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json attrs = Attrs(c.name);
    // An absent member is mapped to null so that it compares equal to an expected null.
    EXPECT_EQ(attrs.contains("constantUnit") ? attrs["constantUnit"] : Json(nullptr), c.unit);
    const Json& type = attrs["type"];
    EXPECT_EQ(type["displayFormat"], c.display);
    EXPECT_EQ(type["editFormat"], c.edit);
    EXPECT_EQ(type.contains("minValue") ? type["minValue"]["0"] : Json(nullptr), c.min);
    EXPECT_EQ(type.contains("maxValue") ? type["maxValue"]["0"] : Json(nullptr), c.max);
    // Every service parameter has class 2 alone.
    EXPECT_EQ(attrs["classes"], (Json{2}));
  }
}

}  // namespace
}  // namespace output_diagnosis_test
