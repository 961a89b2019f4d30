// The bus settings and the data memory: the transfer's validity, the host
// copy's free handling and the order of the action lists.
#include "tests/variables/output_diagnosis/fixture.h"
#include "variables/access_codes.h"

namespace output_diagnosis_test {
namespace {

class BusMemoryTest : public OutputDiagnosisTest {};

TEST_F(BusMemoryTest, TransfersNeedTheDataMemory) {
  // Only a Byte of exactly 1 counts as available. Byte 0, Byte 2 and an empty Variant all leave
  // both variables invalid, so the rule compares against 1 rather than accepting any nonzero or
  // present value.
  const std::pair<host::Variant, bool> cases[] = {{host::Variant::Byte(1), true},
                                                  {host::Variant::Byte(0), false},
                                                  {host::Variant::Byte(2), false},
                                                  {host::Variant(), false}};
  for (const auto& [available, valid] : cases) {
    SCOPED_TRACE(available.ToString());
    sim.SetValue("VaultrecAvailable", available);
    // The device variable and its host copy are held to the same expectations, and each reads
    // VaultrecAvailable alone for its validity.
    for (const char* name : {"DatHandling", "DatHandling_LOCAL"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(ValidityReads(name), (Strings{"VaultrecAvailable"}));
      // Validity is set twice in each evaluation, first to True and then to the computed result,
      // so in the false cases False is the last value set.
      EXPECT_EQ(Sets("Validity"), (Strings{"True", valid ? "True" : "False"}));
      const Json attrs = Attrs(name);
      EXPECT_EQ(attrs["validity"], valid);
      // The entry count stays at three whether or not the variable is valid.
      EXPECT_EQ(attrs["type"]["entries"].size(), 3u);
    }
  }
}

TEST_F(BusMemoryTest, HostCopyIsAlwaysWritableAndReadsOnlyTheMemory) {
  // Both lock states are set so that the host copy's handling is checked with them in place.
  Set("SwitchStatus_DIAG", 1);
  Set("SilLockStatus", 1);
  // Evaluating the host copy reads nothing but VaultrecAvailable, so its handling cannot depend on
  // the lock states set above.
  EXPECT_EQ(Reads(TraceOf("DatHandling_LOCAL")), (Strings{"VaultrecAvailable"}));
  EXPECT_EQ(Attrs("DatHandling_LOCAL")["handling"], (Json{{"read", true}, {"write", true}}));
  EXPECT_EQ(Attrs("DatHandling_LOCAL")["classes"], (Json{12}));
  // Under the user code, the device's DatHandling and VaultrecAvailable both become read-only
  // while the host copy stays writable.
  Set("SWLock", variables::Codes().user);
  EXPECT_FALSE(Writable("DatHandling"));
  EXPECT_FALSE(Writable("VaultrecAvailable"));
}

TEST_F(BusMemoryTest, PreEditListsComeFirst) {
  TraceOf("VaultrecAvailable");
  Strings lists;
  // Scans the whole trace left by evaluating VaultrecAvailable and records a member name for each
  // line that assigns that action list, keeping trace order.
  for (const auto& line : sim.trace()) {
    for (const char* member : {"PreEditActions", "PostReadActions", "PostWriteActions"}) {
      if (line.find(std::string(".") + member + " = ") != std::string::npos)
        lists.push_back(member);
    }
  }
  // The pre-edit list must be assigned before the post-read list, and no post-write list is
  // assigned for this variable.
  EXPECT_EQ(lists, (Strings{"PreEditActions", "PostReadActions"}));
  EXPECT_EQ(Attrs("VaultrecAvailable")["actions"],
            (Json{{"preEdit", {"read_VaultrecAvailable"}},
                  {"postRead", {"post_read_VaultrecAvailable"}}}));
  EXPECT_EQ(Attrs("DatHandling")["actions"],
            (Json{{"preEdit", {"read_DatHandling"}}, {"postWrite", {"post_write_DatHandling"}}}));
  // The host copy carries no actions member at all, not even an empty one.
  EXPECT_FALSE(Attrs("DatHandling_LOCAL").contains("actions"));
}

TEST_F(BusMemoryTest, BusNumbersAndTheLongTag) {
  struct Case {
    const char* name;
    int min, max;
  };
  // Both bus numbers share type code 3, size 1 and the 2d formats, and differ only in their
  // Integer range.
  for (const Case& c : {Case{"PollingAddress", 0, 15}, Case{"NrOfPreambles", 2, 20}}) {
    SCOPED_TRACE(c.name);
    const Json type = Attrs(c.name)["type"];
    EXPECT_EQ(type["code"], 3);
    EXPECT_EQ(type["size"], 1);
    EXPECT_EQ(type["displayFormat"], "2d");
    EXPECT_EQ(type["editFormat"], "2d");
    EXPECT_EQ(type["minValue"]["0"], Integer(c.min));
    EXPECT_EQ(type["maxValue"]["0"], Integer(c.max));
  }
  // LongTag is checked through its trace: type code 7 and size 32 are each set once, and no
  // display format is ever set.
  TraceOf("LongTag");
  EXPECT_EQ(Sets("TypeCode"), (Strings{"7"}));
  EXPECT_EQ(Sets("Size"), (Strings{"32"}));
  EXPECT_TRUE(Sets("DisplayFormat").empty());
}

}  // namespace
}  // namespace output_diagnosis_test
