// What the menus list under the values that decide their conditions, and
// what each request reads, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/menus/menu_fixture.h"
#include "variables/access_codes.h"

namespace menus_test {
namespace {

// The view variable that gates most menus; the Counts fields below call its value 0 the
// commissioning view and its value 1 all parameters.
constexpr const char* kView = "QRVsingleStorage___DTMvisibility";

// Uses the MenuFixture helpers unchanged; each test sets values, computes a menu and compares what
// was listed or read.
class MenusTest : public MenuFixture {};

// Builds the SCOPED_TRACE label for a case: for example, varDisplay_Menu with the view at 2 gives
// "varDisplay_Menu QRVsingleStorage___DTMvisibility=2", with names in the map's sorted order.
std::string Describe(const std::string& menu, const Values& values) {
  std::string text = menu;
  for (const auto& [name, value] : values) text += " " + name + "=" + std::to_string(value);
  return text;
}

// One expected listing: the menu, the values set before computing it, and its entries in Listing's
// "name dv ro" form.
struct ListingCase {
  std::string menu;
  Values values;
  Strings entries;
};

TEST_F(MenusTest, EntriesBranchesAndQualifiersFollowTheValues) {
  // The SIL start code is taken from the access-code table rather than written out, so these cases
  // follow that table.
  const int sil = variables::Codes().sil_start;
  // Flow mode with SIL allowed and creep-flow suppression on; the menu then lists each flow
  // parameter read-only, followed by its Sil counterpart.
  const Values sil_flow = {{"OperatingMode", 2},
                           {"SilPasswordStart", sil},
                           {"SilModeAllowed", 1},
                           {"CreepFlowSuppressionEnable", 1},
                           {"Pressure1Unit", 1}};
  const Strings sil_flow_entries = {"SilLockStatus",
                                    "SilDigitsTestString ro",
                                    "SilCurrentOutputResumed ro",
                                    "AcknowledgeAlarmMode ro",
                                    "Pressure1InstallOffset ro",
                                    "OperatingMode ro",
                                    "FlowLowerRangeValue ro",
                                    "FlowUpperRangeValue ro",
                                    "FlowMax ro",
                                    "FlowMaxPressure ro",
                                    "CreepFlowSuppressionEnable ro",
                                    "CreepFlowSuppressionOffThreshold ro",
                                    "FlowMode ro",
                                    "ActivePressure1Damping ro",
                                    "SilPasswordStartLocal",
                                    "SilLock_LOCAL",
                                    "SilDigitsTestAck",
                                    "SilCurrentOutput",
                                    "SilAcknowledgeAlarmMode",
                                    "SilPressure1InstallOffset",
                                    "SilOperatingMode",
                                    "SilLowerRangeValue",
                                    "SilUpperRangeValue",
                                    "SilFlowMax",
                                    "SilFlowMaxPressure",
                                    "SilCreepFlowSuppressionEnable",
                                    "SilCreepFlowSuppressOffThreshold",
                                    "SilFlowmode",
                                    "SilPressure1Damping",
                                    "SilPasswordEndLocal"};
  // With suppression off, the listing is the same except that the off-threshold Sil entry drops
  // out; its read-only twin stays listed.
  Strings sil_flow_creep_off = sil_flow_entries;
  std::erase(sil_flow_creep_off, "SilCreepFlowSuppressOffThreshold");
  Values sil_flow_off = sil_flow;
  sil_flow_off["CreepFlowSuppressionEnable"] = 0;

  // Some cases check that only particular values change a listing: the view at 2 lists the same as
  // at 0, DatHandling_LOCAL at 2 marks DatHandling read-only while 0 leaves it plain, and the
  // offline SIL menu is empty with the view at 0.
  const std::vector<ListingCase> cases = {
      {"Operating_Menu",
       {{kView, 0}},
       {"varSettings_Menu", "varDisplay_Menu", "varOutput_Menu", "varTransmitterInfo_Menu",
        "varOperation_Menu"}},
      {"Operating_Menu",
       {{kView, 2}},
       {"varSettings_Menu", "varDisplay_Menu", "varOutput_Menu", "varTransmitterInfo_Menu",
        "varOperation_Menu"}},
      {"Operating_Menu_OFFLINE",
       {{kView, 1}},
       {"varSettings_Menu_OFFLINE", "varSilMode_Menu_OFFLINE", "varDisplay_Menu_OFFLINE",
        "varOutput_Menu_OFFLINE", "varTransmitterInfo_Menu_OFFLINE", "varProcessInfo_Menu_OFFLINE",
        "varOperation_Menu_OFFLINE", "varDiagnostics_Menu_OFFLINE", "varService_Menu_OFFLINE"}},
      {"QuickSetup_Menu_OFFLINE",
       {{"OperatingMode", 1}},
       {"OperatingMode", "Pressure1AcceptInstallOffset", "PressureLowerRangeValue",
        "PressureUpperRangeValue", "LowLevel", "HighLevel", "FlowMax", "FlowMaxPressure",
        "ActivePressure1Damping"}},
      {"varOperation_Menu", {{kView, 0}, {"DatHandling_LOCAL", 2}}, {"ResetInputValue", "SWLock"}},
      {"varOperation_Menu",
       {{kView, 1}, {"DatHandling_LOCAL", 0}},
       {"ResetInputValue", "OperatingHours", "SWLock", "VaultrecAvailable", "DatHandling"}},
      {"varOperation_Menu",
       {{kView, 1}, {"DatHandling_LOCAL", 2}},
       {"ResetInputValue", "OperatingHours", "SWLock", "VaultrecAvailable", "DatHandling ro"}},
      {"varOperation_Menu_OFFLINE",
       {{kView, 1}, {"DatHandling_LOCAL", 2}},
       {"OperatingHours", "SWLock", "VaultrecAvailable", "DatHandling"}},
      {"varSettings_Menu",
       {{"OperatingMode", 1}, {"LevelType", 0}},
       {"Sub_pardPositionAdjustment", "Sub_pardBasicSetup", "Sub_pardExtendedSetup"}},
      {"varSettings_Menu",
       {{"OperatingMode", 1}, {"LevelType", 2}, {kView, 1}},
       {"Sub_pardPositionAdjustment", "Sub_pardBasicSetup", "Sub_pardExtendedSetup",
        "Sub_pardLinearisation"}},
      {"varSettings_Menu",
       {{"OperatingMode", 2}, {"LevelType", 1}, {kView, 1}},
       {"Sub_pardPositionAdjustment", "Sub_pardBasicSetup", "Sub_pardExtendedSetup",
        "Sub_pardTotalizer"}},
      {"varSettings_Menu_OFFLINE",
       {{"OperatingMode", 1}, {"LevelType", 1}},
       {"Sub_pardPositionAdjustment_OFFLINE", "Sub_pardBasicSetup_OFFLINE",
        "Sub_pardExtendedSetup_OFFLINE", "Sub_pardLinearisation_OFFLINE"}},
      {"Sub_pardPositionAdjustment_OFFLINE",
       {},
       {"Pressure1AcceptInstallOffset", "Pressure1InstallOffset"}},
      {"Sub_pardLinearisation_OFFLINE",
       {},
       {"TankContentMin", "TankContentMax", "LinearizationTableSelection ro",
        "LinearisationTableMode ro", "LinearizationTablePreEdit ro", "LinearisationTableIndex ro",
        "LinearisationTableXValue ro", "ReadOnlyLinearisationTableXValue",
        "LinearisationTableYValue ro", "LinearisationTableXBuffer ro",
        "LinearisationTableYBuffer ro", "LevelTankDescription", "ValidateLinearisationTable ro"}},
      {"varSilMode_Menu1",
       {{"OperatingMode", 1}, {"Pressure1Unit", 0}},
       {"SilLockStatus", "SilPasswordEndLocal"}},
      {"varSilMode_Menu1",
       {{"OperatingMode", 0},
        {"SilPasswordStart", sil},
        {"SilModeAllowed", 1},
        {"SilLock", 1},
        {"Pressure1Unit", 3}},
       {"SilLockStatus", "SilPasswordStartLocal", "SilLock_LOCAL", "SilPasswordEndLocal"}},
      {"varSilMode_Menu1",
       {{"OperatingMode", 0},
        {"SilPasswordStart", sil},
        {"SilModeAllowed", 1},
        {"Pressure1Unit", 0}},
       {"SilLockStatus", "SilDigitsTestString ro", "SilCurrentOutputResumed ro",
        "AcknowledgeAlarmMode ro", "Pressure1InstallOffset ro", "OperatingMode ro",
        "PressureLowerRangeValue ro", "PressureUpperRangeValue ro", "ActivePressure1Damping ro",
        "SilDigitsTestAck", "SilCurrentOutput", "SilAcknowledgeAlarmMode",
        "SilPressure1InstallOffset", "SilOperatingMode", "SilLowerRangeValue", "SilUpperRangeValue",
        "SilPressure1Damping", "SilPasswordEndLocal"}},
      {"varSilMode_Menu1", sil_flow, sil_flow_entries},
      {"varSilMode_Menu1", sil_flow_off, sil_flow_creep_off},
      {"varSilMode_Menu_OFFLINE", {{kView, 0}}, {}},
      {"varSilMode_Menu_OFFLINE", {{kView, 1}}, {"SilLockStatus_DIAGNOSTIC", "SilLock ro"}},
      {"varService_Menu",
       {{"SWLock", variables::Codes().service}, {"PrintActivate", 0}},
       {"Sub_pardSystem1", "Sub_pardSystem2", "Sub_pardSensorTrim"}},
      {"varService_Menu",
       {{"SWLock", variables::Codes().user}, {"PrintActivate", 0}},
       {"Sub_pardSystem2"}},
      {"varService_Menu_OFFLINE",
       {{"SWLock", 0}, {"PrintActivate", 1}},
       {"Sub_pardSystem1_OFFLINE", "Sub_pardSystem2_OFFLINE", "Sub_pardSensorTrim_OFFLINE"}},
      {"varService_Menu", {{"SWLock", 0}, {"PrintActivate", -1}}, {"Sub_pardSystem2"}},
      {"Sub_pardSensorTrim",
       {{kView, 0}},
       {"method_Pressure1LowerCalWritten", "method_Pressure1UpperCalWritten"}},
      {"Sub_pardSensorTrim_OFFLINE", {{kView, 0}}, {}},
      {"Sub_pardSensorTrim_OFFLINE",
       {{kView, 1}},
       {"Pressure1LowerCalMeasured", "Pressure1UpperCalMeasured"}},
      {"Sub_pardAlarm_OFFLINE",
       {{kView, 1}},
       {"ActualHighestAlarm", "LastAlarmInfo", "AcknowledgeAlarmMode", "AcknowledgeAlarm",
        "ResetAlarmHistory ro", "ReactionOnAlarmNr", "ChooseErrorOrWarning", "AlarmSetupTime",
        "AlarmHoldTime"}},
      {"Sub_pardSystem2_OFFLINE",
       {{kView, 1}},
       {"LowCalWrittenCurrent ro", "HighCalWrittenCurrent ro", "LowCalOffsetCurrent ro",
        "HighCalOffsetCurrent ro"}},
      {"Sub_pardHartData", {{kView, 0}}, {"tag dv", "descriptor dv", "manufacturer_id"}},
      {"varDisplay_Menu", {{kView, 2}}, {"DisplayMainlineContent", "DisplayLanguage"}},
      {"menu_Print_Offline",
       {},
       {"menu_topPrintMenu", "Operating_Menu_OFFLINE", "Sub_pardHartData_OFFLINE",
        "QuickSetup_Menu_OFFLINE"}},
  };
  // Each case starts from the values the previous reset left, plus its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.menu, c.values));
    // Set only writes the listed variables; the others keep the values the reset gave them.
    Set(c.values);
    EXPECT_EQ(Entries(c.menu), c.entries);
    // Every variable any case sets is reset here, so no value leaks into the next case and changes
    // its branches.
    Set({{kView, 0},
         {"OperatingMode", 0},
         {"LevelType", 0},
         {"SilLock", 0},
         {"Pressure1Unit", 0},
         {"SilPasswordStart", 0},
         {"SilModeAllowed", 0},
         {"CreepFlowSuppressionEnable", 0},
         {"SWLock", 0},
         {"PrintActivate", 0},
         {"DatHandling_LOCAL", 0}});
  }
  // No message is logged across all these requests, meaning every entry reference resolved.
  EXPECT_TRUE(sim.messages().empty());
}

// read_only defaults to 0, so the basic-setup cases, which omit it, expect no read-only entries at
// all.
struct CountCase {
  std::string menu;
  Values values;
  std::size_t entries;
  std::size_t read_only = 0;
};

// Counts entries ending in " ro", including "name dv ro"; for example, "SWLock ro" counts, and the
// size check keeps the comparison within the string.
std::size_t ReadOnlyCount(const Strings& entries) {
  return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
    return e.size() > 3 && e.compare(e.size() - 3, 3, " ro") == 0;
  }));
}

// Basic setup lists one more entry only for level mode with adjust mode 0, or adjust mode 1 with
// level type 2; the upload menu's total and read-only count both move with mode, level setup and
// flow unit.
TEST_F(MenusTest, EntryCountsPerViewModeAndLevelSetup) {
  const std::vector<CountCase> cases = {
      {"Sub_pardBasicSetup", {{"OperatingMode", 0}}, 29},
      {"Sub_pardBasicSetup", {{"OperatingMode", 2}, {"LevelAdjustMode", 0}}, 29},
      {"Sub_pardBasicSetup", {{"OperatingMode", 1}, {"LevelAdjustMode", 0}}, 30},
      {"Sub_pardBasicSetup", {{"OperatingMode", 1}, {"LevelAdjustMode", 1}, {"LevelType", 2}}, 30},
      {"Sub_pardBasicSetup", {{"OperatingMode", 1}, {"LevelAdjustMode", 1}, {"LevelType", 1}}, 29},
      {"Sub_pardBasicSetup", {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 0}}, 44},
      {"Sub_pardBasicSetup_OFFLINE", {{"OperatingMode", 1}, {"LevelAdjustMode", 0}}, 27},
      {"Sub_pardBasicSetup_OFFLINE",
       {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 1}, {"LevelType", 2}},
       42},
      {"upload_variables", {{kView, 0}, {"OperatingMode", 0}}, 60, 11},
      {"upload_variables", {{kView, 1}, {"OperatingMode", 0}}, 275, 33},
      {"upload_variables",
       {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 0}, {"LevelType", 0}},
       282,
       34},
      {"upload_variables",
       {{kView, 1},
        {"OperatingMode", 1},
        {"LevelAdjustMode", 0},
        {"LevelType", 0},
        {"write_HighLevel", 1}},
       282,
       33},
      {"upload_variables",
       {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 0}, {"LevelType", 2}},
       280,
       34},
      {"upload_variables",
       {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 0}, {"LevelType", 1}},
       275,
       33},
      {"upload_variables",
       {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 1}, {"LevelType", 0}},
       278,
       33},
      {"upload_variables",
       {{kView, 1}, {"OperatingMode", 1}, {"LevelAdjustMode", 1}, {"LevelType", 2}},
       276,
       33},
      {"upload_variables", {{kView, 1}, {"OperatingMode", 2}, {"FlowUnit", 0}}, 280, 33},
      {"upload_variables", {{kView, 1}, {"OperatingMode", 2}, {"FlowUnit", 3}}, 278, 33},
      {"upload_variables",
       {{kView, 0}, {"OperatingMode", 1}, {"LevelAdjustMode", 0}, {"LevelType", 0}},
       67,
       12},
      {"upload_variables", {{kView, 0}, {"OperatingMode", 2}, {"FlowUnit", 0}}, 65, 11},
      {"upload_variables", {{kView, 0}, {"OperatingMode", 2}, {"FlowUnit", 1}}, 63, 11},
  };
  // Same pattern as the listing test: set the case's values, compare the totals, then reset every
  // variable these cases touch.
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.menu, c.values));
    Set(c.values);
    const auto entries = Entries(c.menu);
    EXPECT_EQ(entries.size(), c.entries);
    // write_HighLevel at 1 keeps 282 entries but drops one read-only mark, from 34 to 33.
    EXPECT_EQ(ReadOnlyCount(entries), c.read_only);
    Set({{kView, 0},
         {"OperatingMode", 0},
         {"LevelType", 0},
         {"LevelAdjustMode", 0},
         {"FlowUnit", 0},
         {"write_HighLevel", 0}});
  }
}

// Each menu has one count for the view at 0 and one for the view at 1, and its offline twin must
// give the same two counts.
TEST_F(MenusTest, ViewGatedMenusInBothViewsOnlineAndOffline) {
  struct Counts {
    const char* menu;
    std::size_t commissioning, all_parameters;
  };
  const Counts cases[] = {
      {"varDisplay_Menu", 2, 6},
      {"varOutput_Menu", 6, 8},
      {"varTransmitterInfo_Menu", 2, 4},
      {"Sub_pardTransmitterData", 6, 13},
      {"Sub_pardProcessConnection", 0, 17},
      {"Sub_pardSensorData", 3, 12},
      {"Sub_pardHartData", 3, 17},
      {"varDiagnostics_Menu", 3, 3},
      {"Sub_pardSimulation", 0, 7},
      {"Sub_pardAlarm", 0, 9},
      {"Sub_pardUserLimits", 0, 4},
      {"Sub_pardSystem1", 0, 7},
      {"Sub_pardSystem2", 0, 4},

      {"Sub_pardPeakHold", 0, 13},

      {"Sub_pardExtendedSetup", 7, 11},
      {"varProcessInfo_Menu", 2, 2},
  };
  for (const auto& c : cases) {
    // Appending the suffix checks the online and offline menu under the same counts.
    for (const std::string suffix : {"", "_OFFLINE"}) {
      const std::string menu = c.menu + suffix;
      SCOPED_TRACE(menu);
      // The view is set before each Entries call, since Set writes only the view and the menu's
      // other operands keep their current values.
      Set({{kView, 0}});
      EXPECT_EQ(Entries(menu).size(), c.commissioning);
      Set({{kView, 1}});
      EXPECT_EQ(Entries(menu).size(), c.all_parameters);
    }
  }
  // The menus whose offline twins leave entries out.
  const Counts differing[] = {
      {"Sub_pardSensorTrim", 2, 4},     {"Sub_pardSensorTrim_OFFLINE", 0, 2},
      {"Sub_pardProcessValues", 0, 13}, {"Sub_pardProcessValues_OFFLINE", 0, 12},
      {"Sub_pardTotalizer", 0, 9},      {"Sub_pardTotalizer_OFFLINE", 0, 8},
  };
  // These pairs are listed separately because the offline menu lists fewer entries, for example 12
  // process values instead of 13.
  for (const auto& c : differing) {
    SCOPED_TRACE(c.menu);
    Set({{kView, 0}});
    EXPECT_EQ(Entries(c.menu).size(), c.commissioning);
    Set({{kView, 1}});
    EXPECT_EQ(Entries(c.menu).size(), c.all_parameters);
  }
  // Runs with the view still at 1 from the loop above, where peak hold lists 13 entries and
  // simulation 7.
  Strings peak = Entries("Sub_pardPeakHold");
  // The offline peak-hold menu equals the online one except that its last entry is read-only.
  peak.back() += " ro";
  EXPECT_EQ(Entries("Sub_pardPeakHold_OFFLINE"), peak);
  Strings simulation = Entries("Sub_pardSimulation");
  // The offline simulation menu marks every entry read-only.
  for (auto& e : simulation) e += " ro";
  EXPECT_EQ(Entries("Sub_pardSimulation_OFFLINE"), simulation);
}

TEST_F(MenusTest, FixedMenusAnswerTheSameWhateverTheValues) {
  // The first pass keeps the current values and the second sets view and mode; each fixed menu
  // must list the same in both.
  for (const Values& values : {Values{}, Values{{kView, 1}, {"OperatingMode", 1}}}) {
    Set(values);
    const auto table = Entries("LinMenu_00_00");
    // 72 is 8 leading entries, then 32 manual input levels at indexes 8 to 39, then 32 input
    // volumes at indexes 40 to 71.
    ASSERT_EQ(table.size(), 72u);
    EXPECT_EQ(table[3], "ReadTableFromDevice_00");
    EXPECT_EQ(table[4], "WriteTableToDevice_00");
    EXPECT_EQ(table[8], "LEInputLevelManual_1_0");
    EXPECT_EQ(table[39], "LEInputLevelManual_1_31");
    EXPECT_EQ(table[40], "LE_InputVolume_1_0");
    EXPECT_EQ(table[71], "LE_InputVolume_1_31");
    // The label differs from the menu's own name, so it is checked directly on the computed
    // object.
    EXPECT_EQ(Compute("LinMenu_00_00").at("label"), "LinMenu_00");
    EXPECT_EQ(Entries("QuickSetup_Menu").size(), 10u);
    const auto diagnosis = Entries("menu_Diagnosis");
    ASSERT_EQ(diagnosis.size(), 19u);
    EXPECT_EQ(diagnosis.front(), "__QRV__ResetCCFMethod");
    EXPECT_EQ(diagnosis.back(), "xmtr_specific_status_16");
    EXPECT_EQ(Entries("menuObserveTrend").size(), 12u);
  }
}

// One expected read sequence: the variable names read while computing the menu, in order, with
// repeats.
struct ReadsCase {
  std::string menu;
  Values values;
  Strings reads;
};

// Every operand of a test is read even when an earlier one already decides it, while a nested test
// is read only where its outer test held.
TEST_F(MenusTest, ConditionsReadEveryOperandOfATestAndNestedTestsOnlyWhereTheOuterHeld) {
  const std::string v = kView;
  // The same five operands read twice in a row.
  const Strings sil_gate = {
      "OperatingMode", "SilPasswordStart", "SilLock", "SilLockStatus", "SilModeAllowed",
      "OperatingMode", "SilPasswordStart", "SilLock", "SilLockStatus", "SilModeAllowed"};
  // Concatenates the read blocks in order, so each expectation can be written as reusable pieces.
  auto join = [](std::initializer_list<Strings> parts) {
    Strings out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Values sil_flow = {{"OperatingMode", 2},
                           {"SilPasswordStart", variables::Codes().sil_start},
                           {"SilModeAllowed", 1},
                           {"CreepFlowSuppressionEnable", 1}};
  // With mode 0, varSettings reads OperatingMode and then the view without LevelType, because the
  // nested test is skipped; with mode 1 LevelType is read twice. varOperation reads
  // DatHandling_LOCAL only with the view at 1, and the fixed and print menus read nothing.
  const std::vector<ReadsCase> cases = {
      {"Operating_Menu", {{v, 0}}, {v, v, v}},
      {"varSettings_Menu", {{"OperatingMode", 0}}, {"OperatingMode", v}},
      {"varSettings_Menu",
       {{"OperatingMode", 1}, {v, 1}},
       {"OperatingMode", "LevelType", "LevelType", v, "OperatingMode"}},
      {"varSettings_Menu_OFFLINE",
       {{"OperatingMode", 0}},
       {"OperatingMode", "LevelType", "OperatingMode", "LevelType", v}},
      {"varOperation_Menu", {{v, 0}}, {v, v}},
      {"varOperation_Menu", {{v, 1}}, {v, v, "DatHandling_LOCAL"}},
      {"varOperation_Menu_OFFLINE", {{v, 1}}, {v, v}},
      {"varService_Menu",
       {{"SWLock", variables::Codes().service}},
       {"SWLock", "PrintActivate", "SWLock", "PrintActivate"}},
      {"Sub_pardBasicSetup",
       {{"OperatingMode", 0}},
       {v, v, v, "OperatingMode", v, "OperatingMode", "LevelType", "LevelAdjustMode",
        "OperatingMode", "LevelType", "LevelAdjustMode", v}},
      {"Sub_pardBasicSetup",
       {{"OperatingMode", 1}},
       {v, v, v, "OperatingMode", "LevelAdjustMode", v, "OperatingMode", "LevelType",
        "LevelAdjustMode", "OperatingMode", "LevelType", "LevelAdjustMode", v}},
      {"Sub_pardBasicSetup_OFFLINE",
       {{"OperatingMode", 1}},
       {v, v, v, v, "OperatingMode", "LevelType", "LevelAdjustMode", "OperatingMode", "LevelType",
        "LevelAdjustMode", v}},
      {"varSilMode_Menu1", {}, join({sil_gate, {"Pressure1Unit", "Pressure1Unit"}, sil_gate})},
      {"varSilMode_Menu1", sil_flow,
       join({sil_gate,
             {"OperatingMode", "OperatingMode", "Pressure1Unit", "Pressure1Unit"},
             sil_gate,
             {"OperatingMode", "OperatingMode", "OperatingMode", "CreepFlowSuppressionEnable"}})},
      {"Sub_pardTransmitterData", {}, {v, v}},
      {"LinMenu_00_00", {{v, 1}}, {}},
      {"menu_Print_Online", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.menu, c.values));
    Set(c.values);
    EXPECT_EQ(MenuReads(c.menu), c.reads);
    // Resets just the variables these cases set; the others keep their values between cases.
    Set({{v, 0},
         {"OperatingMode", 0},
         {"SilPasswordStart", 0},
         {"SilModeAllowed", 0},
         {"CreepFlowSuppressionEnable", 0},
         {"SWLock", 0}});
  }
}

// For each mode, with level adjust and level type at 0, the count of reads per variable is fixed,
// and only mode 1 reads write_HighLevel.
TEST_F(MenusTest, UploadReadsEachBlockAfreshAndWriteHighLevelOnlyWhereItsBlockHolds) {
  auto count = [](const Strings& reads, const std::string& name) {
    // std::count returns a signed difference count, compared below with plain int literals.
    return std::count(reads.begin(), reads.end(), name);
  };
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Set({{"OperatingMode", mode}, {"LevelAdjustMode", 0}, {"LevelType", 0}});
    const auto reads = MenuReads("upload_variables");
    EXPECT_EQ(count(reads, kView), 16);
    EXPECT_EQ(count(reads, "OperatingMode"), 9);
    EXPECT_EQ(count(reads, "LevelType"), 7);
    EXPECT_EQ(count(reads, "LevelAdjustMode"), 4);
    EXPECT_EQ(count(reads, "FlowUnit"), 1);
    EXPECT_EQ(count(reads, "write_HighLevel"), mode == 1 ? 1 : 0);
    // 16 + 9 + 7 + 4 + 1 makes 37, so no other variable is read; mode 1 adds the write_HighLevel
    // read for 38.
    EXPECT_EQ(reads.size(), mode == 1 ? 38u : 37u);
  }
}

}  // namespace
}  // namespace menus_test
