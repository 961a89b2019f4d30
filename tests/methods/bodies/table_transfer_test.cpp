// The table editor's read and write of the linearisation table, their abort
// methods and the edit counter.
#include <gmock/gmock.h>

#include "arrays/parameter_index.h"
#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds integer setters, the list of setup reads, the expected point exchanges and an int-valued
// Value, all shared by the read, write and edit tests below.
class TableTransfer : public testing_support::MethodFixture {
 protected:
  void Set(std::initializer_list<std::pair<const char*, int>> values) {
    // Each pair is written as a 32-bit integer, so a case can list any number of variables in one
    // brace list.
    for (const auto& [name, value] : values) sim.SetValue(name, std::int32_t{value});
  }
  // The parameters read before the points.
  std::vector<std::string> SetupReads() const {
    std::vector<std::string> out;
    for (const auto& e : Exchanges()) {
      // rfind with position 0 is a prefix test. The first exchange starting "174/10:" is table
      // point 1, and everything before it is setup. If no point is exchanged, every exchange is
      // returned.
      if (e.rfind("174/10:", 0) == 0) break;
      out.push_back(e);
    }
    return out;
  }
  // Value narrows the number to int, so the tests below compare against integer literals.
  int Value(const char* name) const { return *sim.GetValue(name).AsNumber(); }
};

// Point k becomes "command/10:" followed by 10019 + k. Points(175, 1, 2) gives "175/10:10020" and
// "175/10:10021", and from greater than to gives an empty list.
std::vector<std::string> Points(int command, int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) {
    out.push_back(std::to_string(command) + "/10:" + std::to_string(10019 + k));
  }
  return out;
}

// a is taken by value and returned, so Join leaves both arguments untouched and calls can be
// nested.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Reading ---------------------------------------------------------------------------

TEST_F(TableTransfer, ReadRefreshesTheSetupTheTableIsShownIn) {
  struct Case {
    std::initializer_list<std::pair<const char*, int>> values;
    std::vector<std::string> reads;
  };
  // Units are user units (0) unless set: their scale and text follow.
  const Case cases[] = {
      // Pressure and flow: only the pressure unit.
      {{{"OperatingMode", 0}, {"Pressure1Unit", 5}}, {"174:81"}},
      {{{"OperatingMode", 2}}, {"174:81", "174:83", "174:82"}},
      // Linear level, height in %, dry: the height axis.
      {{{"OperatingMode", 1},
        {"MeasurandLinear", 3},
        {"LevelAdjustMode", 1},
        {"HeightUnit", 1},
        {"Pressure1Unit", 1}},
       {"174:184", "174:204", "174:81"}},
      // The same, wet: no axis unit.
      {{{"OperatingMode", 1}, {"MeasurandLinear", 3}, {"Pressure1Unit", 1}}, {"174:184", "174:81"}},
      {{{"OperatingMode", 1}, {"MeasurandLinear", 2}, {"MassUnit", 3}, {"Pressure1Unit", 1}},
       {"174:184", "174:211", "174:81"}},
      // Pressure linearised, volume.
      {{{"OperatingMode", 1}, {"LevelType", 1}, {"Pressure1Unit", 1}},
       {"174:168", "174:230", "174:184", "174:118", "174:179", "174:180", "174:81"}},
      // Height linearised, "% Height and Mass", wet: mass only.
      {{{"OperatingMode", 1}, {"LevelType", 2}, {"MeasurandCombined", 4}, {"Pressure1Unit", 1}},
       {"174:168", "174:231", "174:184", "174:211", "174:104", "174:166", "174:81"}},
      // "% Height and Volume", dry: volume and height.
      {{{"OperatingMode", 1},
        {"LevelType", 2},
        {"MeasurandCombined", 3},
        {"LevelAdjustMode", 1},
        {"VolumeUnit", 2},
        {"HeightUnit", 2}},
       {"174:168", "174:231", "174:184", "174:118", "174:204", "174:81", "174:83", "174:82"}},
      // "Height and %": the second height row.
      {{{"OperatingMode", 1},
        {"LevelType", 2},
        {"MeasurandCombined", 2},
        {"HeightUnit", 2},
        {"Pressure1Unit", 1}},
       {"174:168", "174:231", "174:184", "174:204", "174:81"}},
  };
  // ResetValues runs first so that no variable set by an earlier case decides a later case's rows.
  // Every case must then read exactly 32 points after its setup reads. It must report status 0, 7,
  // 8 and leave progress at 0.
  for (const auto& c : cases) {
    ResetValues();
    Set(c.values);
    Run("ReadTableFromDevice_00");
    EXPECT_EQ(SetupReads(), c.reads) << ::testing::PrintToString(c.reads);
    // Each parameter number the run used must map to a variable name that is not empty.
    for (int n : ParameterNumbers()) EXPECT_FALSE(arrays::ParameterVariable(n).empty()) << n;
    EXPECT_EQ(Exchanges().size(), c.reads.size() + 32);
    EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 7, 8}));
    EXPECT_EQ(Value("ProgressCallback_00"), 0);
  }
}

TEST_F(TableTransfer, ARowTestsWhatEarlierRowsHaveJustRead) {
  // The host believes "linear"; the device's level type read by row 4 is
  // height linearised with "Height and Volume", so volume and height follow.
  Set({{"OperatingMode", 1}, {"VolumeUnit", 1}, {"HeightUnit", 1}, {"Pressure1Unit", 1}});
  // The change after the first send_command gives the host LevelType 2 and MeasurandCombined 0.
  // Later rows therefore see the device's answer, not the values set before the run, while 174:168
  // and 174:231 are still skipped.
  Run("ReadTableFromDevice_00",
      R"({"changes": [{"after": {"call": "send_command", "n": 1},
                       "set": {"LevelType": 2, "MeasurandCombined": 0}}]})");
  EXPECT_EQ(SetupReads(), (std::vector<std::string>{"174:184", "174:118", "174:204", "174:81"}));
}

// With a download active, nothing is exchanged and no abort method is registered. The status still
// runs through 0, 7, 8, and progress drops from 9 to 0.
TEST_F(TableTransfer, ReadDuringADownloadLeavesTheDeviceAlone) {
  Set({{"isDownloadActive", 1}, {"ProgressCallback_00", 9}});
  Run("ReadTableFromDevice_00");
  EXPECT_THAT(Exchanges(), IsEmpty());
  EXPECT_THAT(Calls({"add_abort_method"}), IsEmpty());
  EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 7, 8}));
  EXPECT_EQ(Value("ProgressCallback_00"), 0);
}

TEST_F(TableTransfer, AReadThatLosesTheDeviceIsMarkedInvalid) {
  Set({{"Pressure1Unit", 1}});
  // Refused reads go on; a missing reply at point 5 ends the read.
  Run("ReadTableFromDevice_00",
      R"({"replies": [[5,0,0], [0,0,0], [7,0,0], [0,0,0], [0,0,0], {"commFailure": true}]})");
  EXPECT_EQ(Exchanges(), Join({"174:81"}, Points(174, 1, 5)));
  EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 7, 21}));
  EXPECT_EQ(Value("StatusCallback_00"), 21);
  EXPECT_EQ(Value("ProgressCallback_00"), 0);
}

// Writing ---------------------------------------------------------------------------

const std::vector<std::string> kLockReads = {"174/1:159", "174/2:255"};
// Between two reads of 138 sits a write of it, so the write is checked by reading the value back.
const std::vector<std::string> kToManual = {"174:156", "174:138", "175:138", "174:138"};

TEST_F(TableTransfer, WriteRefusedByTheLock) {
  struct Case {
    int switch_status, sil_lock, reason;
  };
  // SwitchStatus is set after the first transaction and SilLockStatus_DIAGNOSTIC after the second.
  // The cases expect reason 1 whenever the switch status is nonzero, even with the lock set, and
  // reason 2 for the lock alone. The write stops after the two lock reads with status 0, 9, 6 and
  // no abort method.
  for (const auto& c : {Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 1}, Case{255, 0, 1}}) {
    ResetValues();
    Run("WriteTableToDevice_00",
        R"({"changes": [{"after": {"call": "send_command_trans", "n": 1}, "set": {"SwitchStatus": )" +
            std::to_string(c.switch_status) +
            R"(}}, {"after": {"call": "send_command_trans", "n": 2}, "set": {"SilLockStatus_DIAGNOSTIC": )" +
            std::to_string(c.sil_lock) + "}}]}");
    EXPECT_EQ(Exchanges(), kLockReads);
    EXPECT_EQ(Value("__QRV__abort_process"), c.reason);
    EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 9, 6}));
    EXPECT_THAT(Calls({"add_abort_method"}), IsEmpty());
  }
}

TEST_F(TableTransfer, WriteCompletedPutsTheDeviceBackInItsTableMode) {
  Set({{"LinearisationTableMode", 1}});
  Run("WriteTableToDevice_00");
  // A completed write runs the lock reads, the switch to manual, the 175:168 write and all 32
  // points. It ends with 175:223 and a 175:138 that restores mode 1.
  EXPECT_EQ(Exchanges(),
            Join(Join(Join(kLockReads, kToManual), Join({"175:168"}, Points(175, 1, 32))),
                 {"175:223", "175:138"}));
  EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 9, 19, 20, 10}));
  std::vector<double> progress{0};
  for (int k = 1; k <= 32; ++k) progress.push_back(k);
  progress.push_back(0);
  // Progress starts at 0, counts each written point and is reset to 0 at the end.
  EXPECT_EQ(Assigned("ProgressCallback_00"), progress);
  EXPECT_EQ(Value("LinearisationTableMode"), 1);
  EXPECT_EQ(Value("LinMode"), 1);
  EXPECT_EQ(Value("ValidateLinearisationTable"), 1);
  EXPECT_EQ(Calls({"SetAllResponseCodesAction"}),
            std::vector<std::string>{"SetAllResponseCodesAction(1)"});
}

TEST_F(TableTransfer, WriteWhoseTableModeDoesNotSwitchWritesNoPoint) {
  Set({{"LinearisationTableMode", 1}});
  // The read-back (the third exchange after the lock reads) reports semiautomatic.
  Run("WriteTableToDevice_00",
      R"({"changes": [{"after": {"call": "send_command", "n": 4},
                       "set": {"LinearisationTableMode": 1}}]})");
  EXPECT_EQ(Exchanges(), Join(Join(kLockReads, kToManual), {"175:138"}));
  EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 9, 6}));
  EXPECT_EQ(Value("StatusCallback_00"), 6);
  EXPECT_EQ(Value("LinearisationTableMode"), 1);
}

TEST_F(TableTransfer, WriteRefusedAtPoint17IsMarkedInvalid) {
  // 2 lock reads, 4 mode exchanges, the description, then points 1 to 16.
  Set({{"LinearisationTableMode", 1}});
  // The expected list includes point 17's exchange, so the write stops on that reply and sends
  // nothing after it. Status 21 and the single registered abort method show that the refusal ran
  // the abort path.
  Run("WriteTableToDevice_00", "{" + Replies(7 + 16, {16}) + "}");
  EXPECT_EQ(Exchanges(), Join(Join(Join(kLockReads, kToManual), {"175:168"}), Points(175, 1, 17)));
  EXPECT_EQ(Value("StatusCallback_00"), 21);
  EXPECT_EQ(Value("ProgressCallback_00"), 0);
  EXPECT_THAT(Calls({"add_abort_method"}),
              ElementsAre(R"(add_abort_method("abort_WriteTableToDevice_00"))"));
}

TEST_F(TableTransfer, AWriteAbortedBeforeItsAbortMethodLeavesEntryWrite) {
  // The third reply refuses 174:156 before any abort method is registered. Status therefore stays
  // at 9 instead of becoming 21, while progress is still 0.
  Run("WriteTableToDevice_00", R"({"replies": [[0,0,0], [0,0,0], [3,0,0]]})");
  EXPECT_EQ(Exchanges(), (std::vector<std::string>{"174/1:159", "174/2:255", "174:156"}));
  EXPECT_EQ(Value("StatusCallback_00"), 9);
  EXPECT_EQ(Value("ProgressCallback_00"), 0);
}

TEST_F(TableTransfer, ATableWrittenIsReadBackAsWritten) {
  // The editor's values go to the device; the device answers the read with
  // them again, point by point.
  Set({{"Pressure1Unit", 1}});
  for (int k = 0; k < 32; ++k) {
    sim.SetValue("LEInputLevelManual_1_" + std::to_string(k), 0.5 * k);
    sim.SetValue("LE_InputVolume_1_" + std::to_string(k), 10.0 * k);
  }
  Run("WriteTableToDevice_00");
  // The read half is only meaningful if the write completed, so a failed write stops the test
  // here.
  ASSERT_EQ(Value("StatusCallback_00"), 10);
  std::string changes;
  for (int k = 0; k < 32; ++k) {
    // After the k+1-th point transaction, the script sets both values of point k. The read
    // therefore receives exactly what was written, point by point.
    changes += std::string(k ? ", " : "") + R"({"after": {"call": "send_command_trans", "n": )" +
               std::to_string(k + 1) + R"(}, "set": {"LEInputLevelManual_1_)" + std::to_string(k) +
               "\": " + std::to_string(0.5 * k) + R"(, "LE_InputVolume_1_)" + std::to_string(k) +
               "\": " + std::to_string(10.0 * k) + "}}";
  }
  // ResetValues clears the written values, so only the read can bring them back.
  ResetValues();
  Set({{"Pressure1Unit", 1}});
  Run("ReadTableFromDevice_00", R"({"changes": [)" + changes + "]}");
  EXPECT_EQ(Exchanges(), Join({"174:81"}, Points(174, 1, 32)));
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(sim.GetValue("LEInputLevelManual_1_" + std::to_string(k)).AsNumber(), 0.5 * k);
    EXPECT_EQ(sim.GetValue("LE_InputVolume_1_" + std::to_string(k)).AsNumber(), 10.0 * k);
  }
  EXPECT_EQ(Value("StatusCallback_00"), 8);
}

TEST_F(TableTransfer, AbortMethodsMarkTheTransferInvalid) {
  for (const char* method : {"abort_ReadTableFromDevice_00", "abort_WriteTableToDevice_00"}) {
    Set({{"StatusCallback_00", 9}, {"ProgressCallback_00", 12}});
    // The third argument runs the method in abort context. Each abort method must make exactly
    // these calls: the context lookup, status 21, progress 0 and save_values.
    Run(method, "{}", true);
    EXPECT_THAT(Calls(),
                ElementsAre(HasSubstr("GetMethodContext"), R"(lassign("StatusCallback_00", 21))",
                            R"(lassign("ProgressCallback_00", 0))", "save_values()"));
  }
}

// Edits -----------------------------------------------------------------------------

TEST_F(TableTransfer, EveryEditChangesTheCountAndNoneLooksUnedited) {
  struct Case {
    const char* method;
    int pre_edit, before, after;
  };
  // In these cases, every edit leaves a count of at least 1. 32767 and -1 both go to 1, and
  // method_table_modified_lin counts only when LinearizationTablePreEdit is 1.
  const Case cases[] = {
      {"method_table_modified", 0, 0, 1},
      {"method_table_modified", 0, 41, 42},
      {"method_table_modified", 0, 32766, 32767},
      // The largest 16-bit count starts again at 1, never at 0.
      {"method_table_modified", 0, 32767, 1},
      {"method_table_modified", 0, -1, 1},
      {"method_table_modified_lin", 1, 32767, 1},
      {"method_table_modified_lin", 1, 7, 8},
      // Only "New Table" counts.
      {"method_table_modified_lin", 0, 7, 7},
      {"method_table_modified_lin", 2, 7, 7},
  };
  for (const auto& c : cases) {
    Set({{"LinearizationTablePreEdit", c.pre_edit}, {"parLocalTableModified", c.before}});
    Run(c.method);
    EXPECT_EQ(Value("parLocalTableModified"), c.after) << c.method << " " << c.before;
  }
}

}  // namespace
