// The confirmation items: validity by group through the sequence states,
// a write rule that ignores the sequence, and the current-output display.
#include <string>
#include <vector>

#include "tests/variables/safety_info/sil_fixture.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

const Strings kGroupA = {"SilDigitsTestAck",        "SilCurrentOutput",
                         "SilAcknowledgeAlarmMode", "SilPressure1InstallOffset",
                         "SilOperatingMode",        "SilCurrentOutputResumed"};
const Strings kGroupB = {"SilLowerRangeValue", "SilUpperRangeValue", "SilPressure1Damping"};
const Strings kGroupC = {"SilFlowMax", "SilFlowMaxPressure", "SilCreepFlowSuppressionEnable",
                         "SilCreepFlowSuppressOffThreshold", "SilFlowmode"};

class SilConfirmationTest : public testing_support::SilFixture {
 protected:
  // Every test starts from Idle: pressure mode, lock requested, device unlocked, and no password
  // start entered.
  void SetUp() override { Idle(); }
};

TEST_F(SilConfirmationTest, ValidityFollowsTheGroupsLockAndMode) {
  struct Case {
    double mode, lock, lock_status, start;
    bool a, b, c;
  };
  const double s = variables::Codes().sil_start;
  // All three groups need OperatingMode 0 or 2 and SilPasswordStart equal to sil_start. Group A
  // then needs SilLock 0, groups B and C need SilLockStatus 0, and C also needs OperatingMode 2.
  // For example, the second row (mode 2, SilLock 1, SilLockStatus 0) makes A invalid but B and C
  // valid.
  const Case cases[] = {
      // Group A follows the request, B and C the reported state.
      {0, 0, 1, s, true, false, false},  {2, 1, 0, s, false, true, true},
      {0, 0, 0, s, true, true, false},   {2, 0, 0, s, true, true, true},
      {1, 0, 0, s, false, false, false}, {0, 0, 0, s + 1, false, false, false},
      {2, 0, 0, 0, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "OperatingMode " << c.mode << ", SilLock " << c.lock << ", SilLockStatus "
                 << c.lock_status << ", SilPasswordStart " << c.start);
    Set("OperatingMode", c.mode);
    Set("SilLock", c.lock);
    Set("SilLockStatus", c.lock_status);
    Set("SilPasswordStart", c.start);
    // Each group is checked through both the validity query and the attributes, which must agree.
    for (const auto& [names, valid] :
         {std::pair{&kGroupA, c.a}, std::pair{&kGroupB, c.b}, std::pair{&kGroupC, c.c}}) {
      for (const auto& name : *names) {
        EXPECT_EQ(Validity(name), valid) << name;
        EXPECT_EQ(Attrs(name)["validity"], valid) << name;
      }
    }
  }
}

TEST_F(SilConfirmationTest, EachTestRunsOnlyWhenTheOneBeforeHeld) {
  const double s = variables::Codes().sil_start;
  Set("OperatingMode", 1);
  // In level mode each check stops once OperatingMode rules it out: groups A and B read
  // OperatingMode twice, group C once.
  EXPECT_EQ(ValidityReads("SilDigitsTestAck"), (Strings{"OperatingMode", "OperatingMode"}));
  EXPECT_EQ(ValidityReads("SilLowerRangeValue"), (Strings{"OperatingMode", "OperatingMode"}));
  EXPECT_EQ(ValidityReads("SilFlowMax"), (Strings{"OperatingMode"}));
  EXPECT_EQ(Sets("Validity"), (Strings{"True", "False"}));
  Set("OperatingMode", 2);
  Set("SilLock", 0);
  Set("SilPasswordStart", s);
  // Once the sequence is allowed, group A goes on to SilLock and groups B and C to SilLockStatus,
  // each then reading SilPasswordStart, in the same order as the rule traced above.
  EXPECT_EQ(ValidityReads("SilCurrentOutput"),
            (Strings{"OperatingMode", "OperatingMode", "SilLock", "SilPasswordStart"}));
  EXPECT_EQ(ValidityReads("SilPressure1Damping"),
            (Strings{"OperatingMode", "OperatingMode", "SilLockStatus", "SilPasswordStart"}));
  EXPECT_EQ(ValidityReads("SilFlowmode"),
            (Strings{"OperatingMode", "SilLockStatus", "SilPasswordStart"}));
  EXPECT_EQ(Sets("Validity"), (Strings{"True", "True"}));
}

TEST_F(SilConfirmationTest, ItemsAreWritableWithACodeWhateverTheSequence) {
  struct Case {
    const char* what;
    double code, switch_copy;
    const char* item_handling;
  };
  // Handling depends only on the code and the switch copy. Any code gives RW unless the switch
  // copy is 1, and no code gives R. SilCurrentOutputResumed stays R in every case.
  const Case cases[] = {
      {"user code", static_cast<double>(variables::Codes().user), 0, "RW"},
      {"service code", static_cast<double>(variables::Codes().service), 0, "RW"},
      {"switch copy on", static_cast<double>(variables::Codes().user), 1, "R"},
      {"no code", 0, 0, "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Set("SWLock", c.code);
    Set("SwitchStatus_DIAG", c.switch_copy);
    // The sequence has not started: every item is invalid.
    for (const auto* names : {&kGroupA, &kGroupB, &kGroupC}) {
      for (const auto& name : *names) {
        const std::string expected = name == "SilCurrentOutputResumed"
                                         ? "invalid R"
                                         : std::string("invalid ") + c.item_handling;
        EXPECT_EQ(Seen(name), expected) << name;
      }
    }
  }
  // The code first, then the switch copy, only when a code is present.
  Set("SWLock", 0);
  // SilFlowMax reads OperatingMode once for its validity, then SWLock three times, and nothing
  // more.
  EXPECT_EQ(Reads(TraceOf("SilFlowMax")), (Strings{"OperatingMode", "SWLock", "SWLock", "SWLock"}));
}

TEST_F(SilConfirmationTest, TypesAndTheOutputDisplay) {
  const Json item = Attrs("SilCreepFlowSuppressOffThreshold");
  // Each item is a two-entry enum with bound 1: value 0 stands for invalid and value 1 for valid,
  // each with a text in four languages.
  EXPECT_EQ(item["label"], "|en|CONFIRM|de|BESTÄTIGEN|fr|VALIDATION|it|CONFERMARE");
  EXPECT_EQ(item["type"]["enumBound"], 1);
  ASSERT_EQ(item["type"]["entries"].size(), 2u);
  EXPECT_EQ(item["type"]["entries"][0]["description"],
            "|en|Invalid|de|Ungültig|fr|Invalide|it|Invalid");
  EXPECT_EQ(item["type"]["entries"][1]["description"], "|en|Valid|de|Gültig|fr|Valide|it|Valid");
  const Json display = Attrs("SilCurrentOutputResumed");
  // The output display has a single entry whose value 0 is also its bound, and that entry carries
  // no help text.
  EXPECT_EQ(display["type"]["enumBound"], 0);
  ASSERT_EQ(display["type"]["entries"].size(), 1u);
  EXPECT_EQ(display["type"]["entries"][0]["value"], 0);
  EXPECT_EQ(display["type"]["entries"][0]["description"], "|en|LinMaxNorm22/3.8/0s");
  EXPECT_EQ(display["type"]["entries"][0]["help"], "");
}

}  // namespace
