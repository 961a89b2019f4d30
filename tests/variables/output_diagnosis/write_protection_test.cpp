// Which variables of the subsystem a host may write under each access code
// and each state of the SIL lock, the switch copy, the SIL sequence and the
// simulation; every subsystem variable has exactly one record.
#include <string>

#include "tests/support/record_coverage.h"
#include "tests/variables/output_diagnosis/fixture.h"
#include "variables/access_codes.h"
#include "variables/catalogue.h"

namespace output_diagnosis_test {
namespace {

using variables::Codes;

TEST(OutputDiagnosisRecords, EveryVariableOfTheSubsystemHasOneRecord) {
  testing_support::ExpectRecordsCover(7, variables::OutputDiagnosisVariables(), 78);
}

class WriteProtectionTest : public OutputDiagnosisTest {};

TEST_F(WriteProtectionTest, WritableVariablesPerCodeAndState) {
  struct Case {
    const char* what;
    std::int32_t code;
    int sil_locked, switch_set, mode, sil_lock, sil_start, simulation;
    bool standard, second_or_service, trim, code_only;
  };
  const std::int32_t user = Codes().user, second = Codes().second, service = Codes().service;
  const std::int32_t start = Codes().sil_start;
  const Case cases[] = {
      {"no code", 0, 0, 0, 0, 1, 0, 0, false, false, false, false},
      {"user code", user, 0, 0, 0, 1, 0, 5, true, false, false, true},
      {"second code", second, 0, 0, 0, 1, 0, 0, true, true, false, true},
      {"second code, current simulated", second, 0, 0, 0, 1, 0, 5, true, true, true, true},
      {"service code, current simulated", service, 0, 0, 0, 1, 0, 5, true, true, true, true},
      {"service code, pressure simulated", service, 0, 0, 0, 1, 0, 1, true, true, false, true},
      // A value that another document gives for the second code opens nothing.
      {"57093", 57093, 0, 0, 0, 1, 0, 5, false, false, false, false},
      {"SIL locked", service, 1, 0, 0, 1, 0, 5, false, false, false, true},
      {"switch set", service, 0, 1, 0, 1, 0, 5, false, false, false, true},
      {"SIL sequence, pressure", service, 0, 0, 0, 0, start, 5, false, false, false, true},
      {"SIL sequence, flow", service, 0, 0, 2, 0, start, 5, false, false, false, true},
      {"SIL sequence terms, level", service, 0, 0, 1, 0, start, 5, true, true, true, true},
      {"SIL unlock requested", service, 0, 0, 0, 1, start, 5, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Set("SWLock", c.code);
    Set("SilLockStatus", c.sil_locked);
    Set("SwitchStatus_DIAG", c.switch_set);
    Set("OperatingMode", c.mode);
    Set("SilLock", c.sil_lock);
    Set("SilPasswordStart", c.sil_start);
    Set("SimulationMode", c.simulation);
    for (const auto& def : variables::OutputDiagnosisVariables()) {
      const std::string name(def.name);
      SCOPED_TRACE(name);
      // Each record's id is checked against the device's list elsewhere;
      // here what each id lets a host do.
      bool expected = false;
      switch (def.handling) {
        case variables::Handling::H1: expected = false; break;
        case variables::Handling::H2: expected = true; break;
        case variables::Handling::W1: expected = c.standard; break;
        case variables::Handling::W2: expected = c.second_or_service; break;
        case variables::Handling::W3: expected = c.trim; break;
        case variables::Handling::W5: expected = c.code_only; break;
        default: ADD_FAILURE() << "no such id in this subsystem"; break;
      }
      const Json attrs = Attrs(name);
      EXPECT_EQ(attrs["handling"], (Json{{"read", true}, {"write", expected}}));
    }
  }
}

TEST_F(WriteProtectionTest, RulesReadTheirOperandsInOrder) {
  Set("SWLock", Codes().service);
  Set("SimulationMode", 5);
  Set("SilLock", 1);
  const Strings sequence = {"OperatingMode", "OperatingMode", "SilLock", "SilPasswordStart"};
  Strings trim = {"SWLock", "SWLock", "SimulationMode", "SilLockStatus", "SwitchStatus_DIAG"};
  trim.insert(trim.end(), sequence.begin(), sequence.end());
  EXPECT_EQ(Reads(TraceOf("LowCalWrittenCurrent")), trim);
  // The code-only rule reads the access code alone, three times.
  EXPECT_EQ(Reads(TraceOf("DisplayLanguage")), (Strings{"SWLock", "SWLock", "SWLock"}));
  // The trim rule stops after its first stage when the current is not simulated.
  Set("SimulationMode", 1);
  EXPECT_EQ(Reads(TraceOf("HighCalWrittenCurrent")),
            (Strings{"SWLock", "SWLock", "SimulationMode", "SilLockStatus"}));
  // Constant attributes read nothing.
  for (const char* name : {"SWLock", "SwitchStatus", "OperatingHours", "local_parResetInputValue",
                           "ActualHighestAlarm"}) {
    EXPECT_TRUE(Reads(TraceOf(name)).empty()) << name;
  }
}

}  // namespace
}  // namespace output_diagnosis_test
