// The access code, switches, reset code and operating hours: the access
// code's own block order, fresh action lists and formats with blanks.
#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

class AccessTest : public OutputDiagnosisTest {};

// The members set, in order, without their objects.
Strings Members(const Strings& trace) {
  // Keeps only lines that start with DDVariable#; rfind with position 0 acts as a prefix test.
  Strings members;
  for (const auto& line : trace) {
    if (line.rfind("DDVariable#", 0) != 0) continue;
    const auto dot = line.find('.');
    // The member runs from after the first dot to the next blank or parenthesis, so
    // "DDVariable#3.MaxValue(0) = 5" yields MaxValue.
    const auto end = line.find_first_of(" (", dot);
    std::string member = line.substr(dot + 1, end - dot - 1);
    // Only consecutive repeats collapse: several Handling(i) sets in a row count once, while a
    // member set again later appears twice.
    if (members.empty() || members.back() != member) members.push_back(member);
  }
  return members;
}

// Both copies of the access code set class, label, type and handling in that order, with no
// limits. The reset code instead sets its label first and its handling before its type.
TEST_F(AccessTest, AccessCodeSetsClassBeforeLabelAndHandlingLast) {
  for (const char* name : {"SWLock", "SWLock_BACKUP"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Members(TraceOf(name)), (Strings{"Class", "Label", "TypeInfo", "Handling"}));
    const Json attrs = Attrs(name);
    EXPECT_EQ(attrs["classes"], (Json{8}));
    EXPECT_EQ(attrs["type"]["size"], 2);
    EXPECT_EQ(attrs["type"]["displayFormat"], "5d");
    EXPECT_EQ(attrs["type"]["editFormat"], "5d");
    EXPECT_FALSE(attrs["type"].contains("maxValue"));
  }
  EXPECT_EQ(Members(TraceOf("ResetInputValue")),
            (Strings{"Label", "Class", "Handling", "TypeInfo"}));
}

TEST_F(AccessTest, SwitchesAndTheirActions) {
  const Json entries = {
      {{"value", 0}, {"description", "|en|Off|de|Aus|fr|Arrêt|it|Off"}, {"help", ""}, {"key", 0}},
      {{"value", 1}, {"description", "|en|On|de|An|fr|Marche|it|On"}, {"help", ""}, {"key", 1}}};
  for (const char* name : {"SwitchStatus", "SwitchStatus_DIAG", "SwitchStatus2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Attrs(name)["type"]["entries"], entries);
  }
  EXPECT_EQ(Attrs("SwitchStatus")["actions"], (Json{{"postRead", {"sync_SwitchStatus_DIAG"}}}));
  EXPECT_EQ(Attrs("SwitchStatus_DIAG")["classes"], (Json{0}));
  EXPECT_FALSE(Attrs("SwitchStatus_DIAG").contains("actions"));
  EXPECT_EQ(Attrs("local_parResetInputValue")["actions"],
            (Json{{"postEdit", {"automatic_ResetInputValue"}}}));
  EXPECT_EQ(Attrs("local_parResetInputValue")["classes"], (Json{12}));
  // Every evaluation builds its list anew.
  TraceOf("SwitchStatus");
  // The recorded PostReadActions set of a second evaluation must differ from the first, even
  // though the list's content stays the same.
  const Strings first = Sets("PostReadActions");
  ASSERT_EQ(first.size(), 1u);
  TraceOf("SwitchStatus");
  EXPECT_NE(Sets("PostReadActions"), first);
}

TEST_F(AccessTest, OperatingHoursShownWithABlankEditedWithout) {
  const Json type = Attrs("OperatingHours")["type"];
  EXPECT_EQ(type["size"], 4);
  // The display format starts with a blank, and the edit format drops it.
  EXPECT_EQ(type["displayFormat"], " 5d");
  EXPECT_EQ(type["editFormat"], "5d");
}

TEST_F(AccessTest, ValidityIsLeftAsTheHostHadIt) {
  for (const char* name : {"SWLock", "SwitchStatus", "ResetInputValue", "OperatingHours"}) {
    // Validity is set false first; the service reads nothing and the value stays false.
    Variable(name)->SetValidity(false);
    EXPECT_TRUE(ValidityReads(name).empty()) << name;
    EXPECT_FALSE(Validity(name)) << name;
  }
}

}  // namespace
}  // namespace output_diagnosis_test
