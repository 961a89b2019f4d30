// The SIL lock and its codes: validity and handling at every step of the
// confirmation sequence, the edge cases of each rule, the exact reads, the
// code types and the entry fields' action lists.
#include <map>
#include <string>
#include <vector>

#include "tests/variables/safety_info/sil_fixture.h"
#include "variables/access_codes.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

class SilLockTest : public testing_support::SilFixture {
 protected:
  void SetUp() override { Idle(); }
  int Start() const { return variables::Codes().sil_start; }
};

// What the host sees at each step, for the lock and code variables, one
// confirmation item of each group and a device parameter of the common
// write rule.
struct Step {
  const char* what;
  std::map<std::string, double> change;
  std::map<std::string, std::string> seen;
};

TEST_F(SilLockTest, WalksThroughTheConfirmationSequenceInPressureMode) {
  const double start = Start();
  const std::vector<Step> steps = {
      {"idle: unlocked, no lock requested",
       {},
       {{"SilLock", "valid RW"},
        {"SilLock_LOCAL", "valid RW"},
        {"SilPasswordStart", "valid RW"},
        {"SilPasswordStartLocal", "invalid RW"},
        {"SilPasswordEnd", "invalid RW"},
        {"SilPasswordEndLocal", "invalid R"},
        {"SilDigitsTestAck", "invalid RW"},
        {"SilLowerRangeValue", "invalid RW"},
        {"TemperatureUnit", "valid RW"}}},
      // sync_SilLock copies the request and clears the start code.
      {"lock requested",
       {{"SilLock_LOCAL", 0}, {"SilLock", 0}},
       {{"SilPasswordStart", "valid RW"},
        {"SilPasswordStartLocal", "valid RW"},
        {"SilPasswordEndLocal", "invalid R"},
        {"SilDigitsTestAck", "invalid RW"},
        {"TemperatureUnit", "valid RW"}}},
      // write_SilPasswordStart writes the code and remembers it.
      {"start code entered",
       {{"SilPasswordStart", start}, {"is_SilPasswordStart", start}},
       {{"SilLock", "valid RW"},
        {"SilLock_LOCAL", "valid RW"},
        {"SilPasswordStart", "valid R"},
        {"SilPasswordStartLocal", "invalid R"},
        {"SilPasswordEnd", "invalid RW"},
        {"SilPasswordEndLocal", "invalid R"},
        {"SilDigitsTestAck", "valid RW"},
        {"SilLowerRangeValue", "valid RW"},
        {"SilFlowMax", "invalid RW"},
        {"TemperatureUnit", "valid R"}}},
      {"seven of eight confirmed",
       {{"SilDigitsTestAck", 1},
        {"SilCurrentOutput", 1},
        {"SilAcknowledgeAlarmMode", 1},
        {"SilPressure1InstallOffset", 1},
        {"SilOperatingMode", 1},
        {"SilLowerRangeValue", 1},
        {"SilUpperRangeValue", 1}},
       {{"SilPasswordEnd", "invalid RW"}, {"SilPasswordEndLocal", "invalid R"}}},
      {"pressure set complete",
       {{"SilPressure1Damping", 1}},
       {{"SilPasswordEnd", "valid RW"},
        {"SilPasswordEndLocal", "valid RW"},
        {"TemperatureUnit", "valid R"}}},
      // The device accepts the end code and reports the lock.
      {"locked",
       {{"SilLockStatus", 1}},
       {{"SilLock", "valid RW"},
        {"SilPasswordStart", "valid R"},
        {"SilPasswordStartLocal", "invalid R"},
        {"SilPasswordEnd", "invalid RW"},
        {"SilPasswordEndLocal", "invalid R"},
        {"SilDigitsTestAck", "valid RW"},
        {"SilLowerRangeValue", "invalid RW"},
        {"TemperatureUnit", "valid R"}}},
      {"unlock requested",
       {{"SilLock_LOCAL", 1}, {"SilLock", 1}, {"SilPasswordStart", 0}, {"is_SilPasswordStart", 0}},
       {{"SilPasswordStart", "valid RW"},
        {"SilPasswordStartLocal", "valid RW"},
        {"SilDigitsTestAck", "invalid RW"},
        {"TemperatureUnit", "valid R"}}},
      {"unlocked",
       {{"SilLockStatus", 0}},
       {{"SilPasswordStartLocal", "invalid RW"}, {"TemperatureUnit", "valid RW"}}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    Set(step.change);
    for (const auto& [name, expected] : step.seen) EXPECT_EQ(Seen(name), expected) << name;
  }
}

TEST_F(SilLockTest, FlowModeNeedsTheFullSetForTheEndCode) {
  Set("OperatingMode", 2);
  Set("SilLock", 0);
  Set("SilPasswordStart", Start());
  for (const char* item : {"SilDigitsTestAck", "SilCurrentOutput", "SilAcknowledgeAlarmMode",
                           "SilPressure1InstallOffset", "SilOperatingMode", "SilLowerRangeValue",
                           "SilUpperRangeValue", "SilPressure1Damping"}) {
    Set(item, 1);
  }
  // The device's own end-code parameter ignores the sequence in its write rule.
  EXPECT_EQ(Seen("SilPasswordEnd"), "invalid RW");
  EXPECT_EQ(Seen("SilPasswordEndLocal"), "invalid R");
  ConfirmAll(1);
  EXPECT_EQ(Seen("SilPasswordEnd"), "valid RW");
  EXPECT_EQ(Seen("SilPasswordEndLocal"), "valid RW");
  // Damping is read last of the thirteen.
  const Strings reads = ValidityReads("SilPasswordEnd");
  ASSERT_EQ(reads.size(), 17u);
  EXPECT_EQ(reads.front(), "OperatingMode");
  EXPECT_EQ(reads[11], "SilFlowMax");
  EXPECT_EQ(reads.back(), "SilPressure1Damping");
}

TEST_F(SilLockTest, GatesOfTheLockAndCodeVariables) {
  struct Case {
    const char* what;
    std::map<std::string, double> values;
    std::map<std::string, std::string> seen;
  };
  const double start = Start();
  const std::vector<Case> cases = {
      {"no access code: the request field needs none",
       {{"SWLock", 0}},
       {{"SilLock", "valid R"}, {"SilLock_LOCAL", "valid RW"}}},
      {"switch copy on: only SilLock stays writable",
       {{"SwitchStatus_DIAG", 1}, {"SilLock", 0}, {"SilLock_LOCAL", 0}},
       {{"SilLock", "valid RW"},
        {"SilLock_LOCAL", "valid R"},
        {"SilPasswordStart", "valid R"},
        {"SilPasswordStartLocal", "valid R"},
        {"SilPasswordEnd", "invalid R"},
        {"SilPasswordEndLocal", "invalid R"}}},
      {"SIL mode not allowed",
       {{"SilModeAllowed", 0}, {"SilLock_LOCAL", 0}},
       {{"SilLock", "valid R"},
        {"SilLock_LOCAL", "valid R"},
        {"SilPasswordStart", "valid R"},
        {"SilPasswordStartLocal", "invalid R"},
        {"SilPasswordEnd", "invalid R"}}},
      {"level mode, sequence values set",
       {{"OperatingMode", 1}, {"SilLock", 0}, {"SilPasswordStart", start}, {"SilLock_LOCAL", 0}},
       {{"SilLock", "invalid RW"},
        {"SilLock_LOCAL", "invalid RW"},
        {"SilPasswordStart", "invalid RW"},
        {"SilPasswordStartLocal", "invalid RW"},
        {"SilPasswordEnd", "invalid RW"},
        {"SilPasswordEndLocal", "valid R"}}},
      {"level mode, no sequence",
       {{"OperatingMode", 1}, {"SilLock", 0}},
       {{"SilPasswordEndLocal", "invalid R"}}},
      {"start code remembered",
       {{"is_SilPasswordStart", start}, {"SilLock_LOCAL", 0}},
       {{"SilPasswordStart", "valid R"}, {"SilPasswordStartLocal", "invalid R"}}},
      {"locked, lock still requested",
       {{"SilLockStatus", 1}, {"SilLock", 0}, {"SilPasswordStart", start}, {"SilLock_LOCAL", 0}},
       {{"SilPasswordEnd", "invalid RW"},
        {"SilPasswordEndLocal", "invalid R"},
        {"SilPasswordStartLocal", "invalid R"}}},
      {"locked, unlock requested",
       {{"SilLockStatus", 1}, {"SilLock_LOCAL", 1}},
       {{"SilPasswordStartLocal", "valid RW"}}},
      {"the second code opens the fields",
       {{"SWLock", variables::Codes().second}, {"SilLock_LOCAL", 0}},
       {{"SilLock", "valid RW"}, {"SilPasswordStartLocal", "valid RW"}}},
      {"a code that is not one of the three",
       {{"SWLock", 25917}, {"SilLock_LOCAL", 0}},
       {{"SilLock", "valid R"},
        {"SilPasswordStart", "valid R"},
        {"SilPasswordStartLocal", "invalid R"},
        {"SilPasswordEnd", "invalid R"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Idle();
    Set(c.values);
    for (const auto& [name, expected] : c.seen) EXPECT_EQ(Seen(name), expected) << name;
  }
}

// A value that is not a number equals no code: it opens no test of
// equality, and the one test of difference (the remembered start code) holds.
TEST_F(SilLockTest, ValuesThatAreNotNumbers) {
  Set("SilLock_LOCAL", 0);
  sim.SetValue("SWLock", host::Variant(std::to_string(variables::Codes().user)));
  EXPECT_EQ(Seen("SilLock"), "valid R");
  EXPECT_EQ(Seen("SilPasswordStartLocal"), "invalid R");
  Idle();
  sim.SetValue("OperatingMode", host::Variant("0"));
  EXPECT_EQ(Seen("SilLock"), "invalid RW");
  EXPECT_EQ(Seen("SilPasswordEnd"), "invalid RW");
  sim.SetValue("SilModeAllowed", host::Variant("1"));
  EXPECT_EQ(Seen("SilLock_LOCAL"), "invalid R");
  Idle();
  Set("SilLock_LOCAL", 0);
  sim.SetValue("is_SilPasswordStart", host::Variant(std::to_string(Start())));
  EXPECT_EQ(Seen("SilPasswordStartLocal"), "valid RW");
  EXPECT_EQ(Seen("SilPasswordStart"), "valid RW");
}

// Puts the codes back whatever the test's outcome.
struct CodesRestored {
  variables::AccessCodes saved = variables::Codes();
  ~CodesRestored() { variables::SetCodes(saved); }
};

TEST_F(SilLockTest, CodesAreTheSettingsInForce) {
  const CodesRestored restore;
  const variables::AccessCodes saved = restore.saved;
  variables::AccessCodes other = saved;
  other.user = 1234;
  other.sil_start = 4321;
  variables::SetCodes(other);
  Set("SWLock", 1234);
  Set("SilLock", 0);
  Set("SilPasswordStart", 4321);
  EXPECT_EQ(Seen("SilLock"), "valid RW");
  EXPECT_EQ(Seen("SilDigitsTestAck"), "valid RW");
  EXPECT_EQ(Seen("SilPasswordStart"), "valid R");  // the sequence is running
  Set("SilPasswordStart", saved.sil_start);
  EXPECT_EQ(Seen("SilDigitsTestAck"), "invalid RW");
  Set("SWLock", saved.user);
  EXPECT_EQ(Seen("SilLock"), "valid R");
}

TEST_F(SilLockTest, ReadsInTheOrderOfTheRules) {
  Set("SilLock", 0);
  Set("SilPasswordStart", Start());
  // Validity (mode twice), then W9: the switch and the mode permission
  // together, then the three codes.
  EXPECT_EQ(Reads(TraceOf("SilLock")), (Strings{"OperatingMode", "OperatingMode", "SwitchStatus",
                                                "SilModeAllowed", "SWLock", "SWLock", "SWLock"}));
  Set("SilLock_LOCAL", 0);
  Set("SilPasswordStart", 0);
  EXPECT_EQ(ValidityReads("SilPasswordStartLocal"),
            (Strings{"OperatingMode", "OperatingMode", "SilLockStatus", "SilLock_LOCAL",
                     "SilLockStatus", "SilLock_LOCAL", "is_SilPasswordStart", "SilModeAllowed",
                     "SWLock", "SWLock", "SWLock"}));
  // Its write rule asks for the mode permission before the code.
  Strings attr_reads = Reads(TraceOf("SilPasswordStartLocal"));
  attr_reads.erase(attr_reads.begin(), attr_reads.begin() + 11);
  EXPECT_EQ(attr_reads, (Strings{"is_SilPasswordStart", "SilModeAllowed", "SWLock", "SWLock",
                                 "SWLock", "SwitchStatus_DIAG", "OperatingMode", "OperatingMode",
                                 "SilLock", "SilPasswordStart"}));
  // The entry field for the end code stops at the first failing test, and
  // outside the SIL modes keeps the opening Validity.
  Set("OperatingMode", 1);
  Set("SilPasswordStart", Start());
  EXPECT_EQ(ValidityReads("SilPasswordEndLocal"),
            (Strings{"SilLock", "SilLockStatus", "SilPasswordStart", "OperatingMode"}));
  EXPECT_EQ(Sets("Validity"), (Strings{"True"}));
  Set("SilLockStatus", 1);
  EXPECT_EQ(ValidityReads("SilPasswordEndLocal"), (Strings{"SilLock", "SilLockStatus"}));
  EXPECT_EQ(Sets("Validity"), (Strings{"True", "False"}));
  // The device's end code asks for the mode once, first.
  EXPECT_EQ(ValidityReads("SilPasswordEnd"), (Strings{"OperatingMode"}));
}

TEST_F(SilLockTest, CodesShowFourDigitsAndEditAsEntered) {
  for (const char* name :
       {"SilPasswordStart", "SilPasswordStartLocal", "SilPasswordEnd", "SilPasswordEndLocal"}) {
    SCOPED_TRACE(name);
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["code"], 3);
    EXPECT_EQ(type["size"], 2);
    EXPECT_EQ(type["displayFormat"], "4d");
    EXPECT_EQ(type["editFormat"], "%G");
    EXPECT_EQ(type["minValue"]["0"], (Json{{"type", "Integer"}, {"value", 0}}));
    EXPECT_EQ(type["maxValue"]["0"], (Json{{"type", "Integer"}, {"value", 9999}}));
  }
  // The host's copy of the start code keeps the defaults, no limits and the
  // handling the host gave it.
  Variable("is_SilPasswordStart")->SetHandling(host::HANDLING_WRITE, true);
  const Json copy = Attrs("is_SilPasswordStart");
  EXPECT_EQ(copy["type"]["displayFormat"], "%G");
  EXPECT_FALSE(copy["type"].contains("minValue"));
  EXPECT_FALSE(copy["type"].contains("maxValue"));
  EXPECT_EQ(copy["handling"], (Json{{"write", true}}));
  EXPECT_FALSE(copy.contains("validity"));
}

TEST_F(SilLockTest, EntryFieldsWriteTheCodeBeforeReadingTheLockBack) {
  for (const auto& [field, write] :
       std::map<std::string, std::string>{{"SilPasswordStartLocal", "write_SilPasswordStart"},
                                          {"SilPasswordEndLocal", "write_SilPasswordEnd"}}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(Attrs(field)["actions"], (Json{{"postEdit", {write, "read_SilLockStatus"}}}));
    // Each reference goes in front, so the one that runs last is added first.
    Strings added;
    for (const auto& line : TraceOf(field)) {
      if (line.find(".Init(\"") != std::string::npos && line.find(", 4)") != std::string::npos) {
        added.push_back(line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1));
      }
    }
    EXPECT_EQ(added, (Strings{"read_SilLockStatus", write}));
  }
  EXPECT_EQ(Attrs("SilLock")["actions"], (Json{{"postRead", {"sync_SilLock_LOCAL"}}}));
  EXPECT_EQ(Attrs("SilLock_LOCAL")["actions"], (Json{{"postEdit", {"sync_SilLock"}}}));
}

}  // namespace
