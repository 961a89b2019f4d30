// The download hooks: the lock check, the preparation with its range-write
// search, the close with the table write, and the abort method; and whole
// downloads walked through in order.
#include <gmock/gmock.h>

#include <cstdio>

#include "arrays/parameter_index.h"
#include "tests/methods/method_fixture.h"
#include "variables/access_codes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The view flag that the tests set to 1 for the normal path; the post test's own comment marks 0
// as the commissioning view, where the hooks only unlock and put the access code back.
constexpr const char* kView = "QRVsingleStorage___DTMvisibility";

// Adds typed setters and readers to the method fixture, and a decoder that turns the recorded
// calls of a preparation into its sequence of range writes.
class Download : public testing_support::MethodFixture {
 protected:
  // Stores each whole-valued double as std::int32_t and any other as a double, so 647 and 0 go in
  // as integers while 4.5 and 1e-20 stay floating point.
  void Set(std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [name, value] : values) {
      if (value == static_cast<int>(value)) {
        sim.SetValue(name, std::int32_t{static_cast<int>(value)});
      } else {
        sim.SetValue(name, value);
      }
    }
  }
  // Dereferences the variable's number, so it is only called on variables that Set or a run has
  // given a numeric value.
  double Value(const char* name) const { return *sim.GetValue(name).AsNumber(); }
  // The range writes of the search, in order: "U" or "L" and the value sent.
  std::vector<std::string> RangeWrites() const {
    std::vector<std::string> out;
    std::string pending;
    for (const auto& call : sim.method_session().calls) {
      if (call["call"] == "fassign") {
        const std::string name = call["args"][0];
        const double v = call["args"][1];
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        // Each fassign is remembered as U when the variable name contains Upper and as L
        // otherwise, followed by the value in %g form, so fassign("PressureUpperRangeValue",
        // 500.0) becomes U500 and 100.0 becomes U100.
        pending = (name.find("Upper") != std::string::npos ? "U" : "L") + std::string(text);
      }
      // A send is recorded with the last remembered write; sends before the first fassign are
      // skipped because nothing is pending yet.
      if (call["call"] == "send" && !pending.empty()) out.push_back(pending);
    }
    return out;
  }
};

// Takes a by value and appends b, so the constant lists passed as a stay unchanged.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Builds the 32 exchanges of a linearisation table, numbers 10020 through 10051 under the given
// command, so Points(175) starts with 175/10:10020; 10020 is also the Lin2index a preparation
// leaves behind.
std::vector<std::string> Points(int command) {
  std::vector<std::string> out;
  for (int n = 10020; n <= 10051; ++n)
    out.push_back(std::to_string(command) + "/10:" + std::to_string(n));
  return out;
}

// Init ------------------------------------------------------------------------------

TEST_F(Download, InitReportsTheLockAndMarksTheDownload) {
  struct Case {
    int switch_status, sil_lock, reason;
  };
  // SwitchStatus changes after the send_command and SilLockStatus_DIAGNOSTIC after the
  // send_command_trans. A switch status alone gives reason 1, and a SIL lock gives 2 even when a
  // switch status is also set. With neither, the reason is 0.
  for (const auto& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 3, 2}, Case{1, 1, 2}}) {
    ResetValues();
    Run("__QRV__init_download",
        R"({"changes": [{"after": {"call": "send_command"}, "set": {"SwitchStatus": )" +
            std::to_string(c.switch_status) +
            R"(}}, {"after": {"call": "send_command_trans"}, "set": {"SilLockStatus_DIAGNOSTIC": )" +
            std::to_string(c.sil_lock) + "}}]}");
    // Both exchanges happen in every case, and the download is marked active whatever reason is
    // reported.
    EXPECT_EQ(Exchanges(), (std::vector<std::string>{"174:159", "174/2:255"}));
    EXPECT_EQ(Value("__QRV__abort_process"), c.reason) << c.switch_status << c.sil_lock;
    EXPECT_EQ(Value("isDownloadActive"), 1);
  }
}

// Pre -------------------------------------------------------------------------------

TEST_F(Download, PreDecidesWhetherHighLevelIsWritten) {
  struct Case {
    double stored, device;
    int view, write;
  };
  // HighLevel is written only when the stored and the device values differ. 0 against 1e-20 counts
  // as equal, and 0 against 1e-10 does not. -3 against 3 differs even though the magnitudes match.
  // The view flag never changes the outcome here.
  const Case cases[] = {{2.5, 2.5, 1, 0}, {2.5, 2.75, 1, 1}, {2.5, 2.75, 0, 1},
                        {0, 1e-20, 0, 0}, {0, 1e-10, 1, 1},  {-3, 3, 0, 1}};
  for (const auto& c : cases) {
    ResetValues();
    Set({{"HighLevel", c.stored}, {kView, c.view}, {"OperatingMode", 9}});
    // Json(...).dump() keeps 1e-20 as a distinct number in the script, where std::to_string would
    // print 0.000000.
    Run("__QRV__pre_download", R"({"changes": [{"after": {"call": "send_command_trans"},
        "set": {"HighLevel_DIAGNOSTIC": )" +
                                   simhost::Json(c.device).dump() + "}}]}");
    EXPECT_EQ(Value("write_HighLevel"), c.write) << c.stored << " " << c.device;
    // Every preparation opens with 174/3:115, whatever follows.
    EXPECT_EQ(Exchanges().front(), "174/3:115");
  }
}

// kView is left as it stands. The checks expect only the three opening exchanges, with no status
// callbacks and no mask actions. The device code 647 is kept in SWLock_BACKUP, and SWLock becomes
// the service code.
TEST_F(Download, PreInTheCommissioningViewOnlyUnlocks) {
  Set({{"SWLock", 647}, {"OperatingMode", 0}});
  Run("__QRV__pre_download");
  EXPECT_EQ(Exchanges(), (std::vector<std::string>{"174/3:115", "174:156", "175:156"}));
  EXPECT_THAT(Assigned("StatusCallback_00"), IsEmpty());
  EXPECT_THAT(Calls({"SetCommStatusAction", "SetAllResponseCodesAction"}), IsEmpty());
  EXPECT_EQ(Value("SWLock_BACKUP"), 647);
  EXPECT_EQ(Value("SWLock"), variables::Codes().service);
}

TEST_F(Download, PreWritesTheRangePairOfTheMeasuringSetup) {
  struct Case {
    int mode, level_type, flow_mode, adjust;
    std::vector<std::string> writes;
    int reason;
  };
  // Each setup shares the opening exchanges and the unit write 175:81, then writes its upper and
  // lower range numbers. Mode 3 and flow mode 2 write no pair. Mode 1 with level type 0 or 2 and
  // LevelAdjustMode 0 still writes its pair, but leaves reason 8.
  const Case cases[] = {
      {0, 0, 0, 0, {"175:81", "175:1023", "175:1022"}, 0},
      {2, 0, 0, 0, {"175:81", "175:1023", "175:1022"}, 0},
      {2, 0, 1, 0, {"175:81", "175:1050", "175:1049"}, 0},
      {2, 0, 2, 0, {"175:81"}, 0},
      {1, 0, 0, 0, {"175:81", "175:1055", "175:1053"}, 8},
      {1, 0, 0, 1, {"175:81", "175:1055", "175:1053"}, 0},
      {1, 1, 0, 0, {"175:81", "175:1061", "175:1060"}, 0},
      {1, 2, 0, 0, {"175:81", "175:1061", "175:1060"}, 8},
      {1, 2, 0, 1, {"175:81", "175:1061", "175:1060"}, 0},
      {3, 0, 0, 0, {"175:81"}, 0},
  };
  for (const auto& c : cases) {
    ResetValues();
    Set({{kView, 1},
         {"OperatingMode", c.mode},
         {"LevelType", c.level_type},
         {"FlowMode", c.flow_mode},
         {"LevelAdjustMode", c.adjust}});
    Run("__QRV__pre_download");
    EXPECT_EQ(Exchanges(), Join({"174/3:115", "174:156", "175:156"}, c.writes))
        << c.mode << c.level_type << c.flow_mode;
    EXPECT_EQ(Value("__QRV__abort_process"), c.reason) << c.mode << c.level_type << c.adjust;
    // In every setup the status callback steps through 0, 15 and 16, and Lin2index ends at the
    // first table point, 10020.
    EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{0, 15, 16}));
    EXPECT_EQ(Value("Lin2index"), 10020);
  }
}

// The restoring writes put the stored pair in place whatever the device
// answers: the user's values are never replaced by scaled or device values.
TEST_F(Download, TheRangeSearchEndsWithTheStoredPair) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // response codes of the range writes, in order
    std::vector<std::string> writes;
    int reason;
  };
  // Trace of the nothing-accepted case. The stored upper 100 is refused. Then 500, five times it,
  // and 50, a tenth of it, are tried, and 100 is written back. The lower 10 goes the same way with
  // 50, 5 and 10. Since the stored pair is never accepted, the reason is 4.
  const Case cases[] = {
      {"accepted at once", {}, {"U100", "L10"}, 0},
      {"fivefold upper, then restored", {16, 0, 0, 0}, {"U100", "U500", "L10", "U100"}, 0},
      {"restore refused, pass 2 lower first",
       {16, 0, 0, 16, 0, 0},
       {"U100", "U500", "L10", "U100", "L10", "U100"},
       0},
      {"still scaled after pass 2",
       {16, 0, 0, 16, 0, 16, 0, 16},
       {"U100", "U500", "L10", "U100", "L10", "U100", "U500", "U100"},
       4},
      {"nothing accepted",
       {16, 16, 16, 16, 16, 16, 16, 16},
       {"U100", "U500", "U50", "U100", "L10", "L50", "L5", "L10"},
       4},
  };
  for (const auto& c : cases) {
    ResetValues();
    Set({{kView, 1}, {"PressureUpperRangeValue", 100}, {"PressureLowerRangeValue", 10}});
    // The codes apply from the fifth exchange, after 174/3:115, the access code read, the unlock
    // and the unit write 175:81.
    Run("__QRV__pre_download", "{" + Replies(4, c.codes) + "}");
    EXPECT_EQ(RangeWrites(), c.writes) << c.what;
    EXPECT_EQ(Value("__QRV__abort_process"), c.reason) << c.what;
    // Whatever values were tried, the host keeps the stored pair of 100 and 10.
    EXPECT_EQ(Value("PressureUpperRangeValue"), 100) << c.what;
    EXPECT_EQ(Value("PressureLowerRangeValue"), 10) << c.what;
    EXPECT_EQ(Value("StatusCallback_00"), 16) << c.what;
    // No read-back: the access code read is the only command 174.
    EXPECT_EQ(Numbers(174), std::vector<int>{156}) << c.what;
  }
}

// Each pass is three groups of four codes plus a two-write restore, so 2 × (3 × 4 + 2) = 28
// writes. The first four are U100 accepted, then L10, L50 and L5 refused. The search ends with
// reason 5.
TEST_F(Download, TheRangeSearchIsBoundedBy28WritesPerRow) {
  // Pass 1: every upper value taken, every lower refused; pass 2 the reverse.
  std::vector<int> codes;
  for (int i = 0; i < 3; ++i) codes.insert(codes.end(), {0, 16, 16, 16});
  codes.insert(codes.end(), {0, 16});  // restoring: upper taken, lower refused
  for (int i = 0; i < 3; ++i) codes.insert(codes.end(), {0, 16, 16, 16});
  codes.insert(codes.end(), {0, 16});  // restoring: lower taken, upper refused
  Set({{kView, 1},
       {"OperatingMode", 2},
       {"FlowMode", 1},
       {"FlowUpperRangeValue", 100},
       {"FlowLowerRangeValue", 10}});
  Run("__QRV__pre_download", "{" + Replies(4, codes) + "}");
  const auto writes = RangeWrites();
  EXPECT_EQ(writes.size(), 28u);
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 4),
            (std::vector<std::string>{"U100", "L10", "L50", "L5"}));
  EXPECT_EQ(std::vector<std::string>(writes.end() - 2, writes.end()),
            (std::vector<std::string>{"L10", "U100"}));
  EXPECT_EQ(Value("__QRV__abort_process"), 5);
  EXPECT_EQ(Value("FlowUpperRangeValue"), 100);
  EXPECT_EQ(Value("FlowLowerRangeValue"), 10);
}

TEST_F(Download, APreparationThatAbortsUndoesTheUnlock) {
  struct Case {
    const char* what;
    // Replies gets failing_exchange - 1 normal replies, so the communication failure lands on the
    // counted exchange.
    int failing_exchange;  // 1-based, counted over every exchange
    std::vector<std::string> exchanges;
  };
  // A failure after the access code read is followed by one more 175:156 that puts the code back.
  // A failure on the read itself leaves nothing to put back. In each case SWLock is 647 again, the
  // download is inactive and the status callback ends at 15.
  const Case cases[] = {
      {"reading the access code", 2, {"174/3:115", "174:156"}},
      {"unlocking", 3, {"174/3:115", "174:156", "175:156", "175:156"}},
      {"writing the unit", 4, {"174/3:115", "174:156", "175:156", "175:81", "175:156"}},
  };
  for (const auto& c : cases) {
    ResetValues();
    Set({{kView, 1}, {"SWLock", 647}, {"OperatingMode", 9}, {"isDownloadActive", 1}});
    Run("__QRV__pre_download",
        "{" + Replies(c.failing_exchange - 1, {}, R"({"commFailure": true})") + "}");
    EXPECT_EQ(Exchanges(), c.exchanges) << c.what;
    EXPECT_EQ(Value("SWLock"), 647) << c.what;
    EXPECT_EQ(Value("isDownloadActive"), 0) << c.what;
    EXPECT_EQ(Value("StatusCallback_00"), 15) << c.what;
  }
}

TEST_F(Download, AnAbortInTheRangeSearchPutsTheStoredPairBack) {
  Set({{kView, 1},
       {"SWLock", 647},
       {"PressureUpperRangeValue", 100},
       {"PressureLowerRangeValue", 10}});
  // The stored upper value refused, then no reply to the fivefold one.
  Run("__QRV__pre_download",
      R"({"replies": [[0,0,0], [0,0,0], [0,0,0], [0,0,0], [16,0,0], {"commFailure": true}]})");
  EXPECT_EQ(RangeWrites(), (std::vector<std::string>{"U100", "U500"}));
  EXPECT_EQ(Exchanges(), (std::vector<std::string>{"174/3:115", "174:156", "175:156", "175:81",
                                                   "175:1023", "175:1023", "175:156"}));
  // The stored pair goes back into the host without an exchange.
  EXPECT_THAT(Calls({"fassign"}), ElementsAre(R"(fassign("PressureUpperRangeValue", 100.0))",
                                              R"(fassign("PressureUpperRangeValue", 500.0))",
                                              R"(fassign("PressureUpperRangeValue", 100.0))",
                                              R"(fassign("PressureLowerRangeValue", 10.0))"));
  EXPECT_EQ(Value("PressureUpperRangeValue"), 100);
  EXPECT_EQ(Value("PressureLowerRangeValue"), 10);
  EXPECT_EQ(Value("SWLock"), 647);
  EXPECT_EQ(Value("isDownloadActive"), 0);
}

// The service code is swapped for 31337 around the run only, and restored before the checks so
// later tests see the usual codes. Neither 31337 nor the device's 647 may appear in any trace, and
// the SWLock assignment is logged as (hidden).
TEST_F(Download, TheServiceCodeIsASettingThatNoTraceShows) {
  const auto codes = variables::Codes();
  auto changed = codes;
  changed.service = 31337;
  variables::SetCodes(changed);
  Set({{kView, 1}, {"SWLock", 647}});
  Run("__QRV__pre_download");
  variables::SetCodes(codes);
  EXPECT_EQ(Value("SWLock"), 31337);
  EXPECT_THAT(TraceWith("31337"), IsEmpty());
  EXPECT_THAT(TraceWith("647"), IsEmpty());
  EXPECT_THAT(Calls({"lassign"}), testing::Contains(R"x(lassign("SWLock", "(hidden)"))x"));
}

// Every range write sends the number of the variable it has just assigned,
// and every other number is one of the device's parameters.
TEST_F(Download, EveryNumberSelectsTheVariableItMeans) {
  // Each pair sets OperatingMode, and one kind number for both LevelType and FlowMode, so a single
  // list covers the level and flow setups.
  const std::pair<int, int> setups[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};
  for (const auto& [mode, kind] : setups) {
    ResetValues();
    Set({{kView, 1}, {"OperatingMode", mode}, {"LevelType", kind}, {"FlowMode", kind}});
    // Four refused range writes make the search try several values, which gives more sends to
    // check.
    Run("__QRV__pre_download", "{" + Replies(4, {16, 16, 16, 16}) + "}");
    std::string assigned;
    int index = -1;
    // Walks the calls in order, keeping the last fassign target and the last variable_array_index.
    // At each send, that index must map back to the target through the device's parameter table.
    for (const auto& call : sim.method_session().calls) {
      const auto& args = call["args"];
      if (call["call"] == "fassign") assigned = args[0];
      if (call["call"] == "iassign" && args[0] == "variable_array_index") index = args[1];
      if (call["call"] == "send") {
        EXPECT_EQ(arrays::ParameterVariable(index), assigned) << mode << kind;
      }
    }
    // Every other parameter number the run used must also be in the table.
    for (int n : ParameterNumbers()) EXPECT_FALSE(arrays::ParameterVariable(n).empty()) << n;
  }
  // A linearised level, mode 1 with level type 1, makes the open and close hooks take their table
  // paths, so those numbers are checked too.
  Set({{"OperatingMode", 1}, {"LevelType", 1}});
  for (const char* method : {"__QRV__init_download", "__QRV__post_download"}) {
    Run(method);
    for (int n : ParameterNumbers()) EXPECT_FALSE(arrays::ParameterVariable(n).empty()) << n;
  }
  EXPECT_EQ(arrays::ParameterVariable(156), "SWLock");
  EXPECT_EQ(arrays::ParameterVariable(138), "LinearisationTableMode");
}

// Post ------------------------------------------------------------------------------

const std::vector<std::string> kToManual = {"175:233", "174:138", "175:138", "174:138"};

TEST_F(Download, PostWritesTheTableOnlyForALinearisedLevel) {
  struct Case {
    int view, mode, level_type;
    std::vector<std::string> exchanges;
    std::vector<double> statuses;
  };
  // The table path is kToManual, the 32 points, then 175:223, 175:138 and 175:156, with statuses
  // 17, 19, 20 and 18. Only mode 1 with level type 1 or 2 takes it. The other setups just restore
  // the access code, with statuses 17 and 18.
  const auto table = Join(Join(kToManual, Points(175)), {"175:223", "175:138", "175:156"});
  const Case cases[] = {
      {1, 1, 1, table, {17, 19, 20, 18}},
      {1, 1, 2, table, {17, 19, 20, 18}},
      {1, 1, 0, {"175:156"}, {17, 18}},
      {1, 0, 1, {"175:156"}, {17, 18}},
      {1, 2, 2, {"175:156"}, {17, 18}},
      // The commissioning view restores the access code and ends the download.
      {0, 1, 1, {"175:156"}, {}},
  };
  for (const auto& c : cases) {
    ResetValues();
    Set({{kView, c.view},
         {"OperatingMode", c.mode},
         {"LevelType", c.level_type},
         {"SWLock", 40563},
         {"SWLock_BACKUP", 647},
         {"isDownloadActive", 1}});
    Run("__QRV__post_download");
    EXPECT_EQ(Exchanges(), c.exchanges) << c.view << c.mode << c.level_type;
    EXPECT_EQ(Assigned("StatusCallback_00"), c.statuses) << c.view << c.mode << c.level_type;
    EXPECT_EQ(Value("isDownloadActive"), 0);
    // SWLock goes from 40563 back to the 647 held in SWLock_BACKUP in every case.
    EXPECT_EQ(Value("SWLock"), 647);
  }
}

TEST_F(Download, PostReportsATableModeThatDoesNotSwitch) {
  Set({{kView, 1},
       {"OperatingMode", 1},
       {"LevelType", 1},
       {"LinearisationTableMode", 1},
       {"SWLock_BACKUP", 647},
       {"isDownloadActive", 1}});
  // The change sets LinearisationTableMode to 1 after the fourth send_command, the read-back that
  // ends kToManual, so the mode reads as unchanged. No points are sent; the table mode and access
  // code are restored, and reason 7 is set.
  Run("__QRV__post_download",
      R"({"changes": [{"after": {"call": "send_command", "n": 4},
                       "set": {"LinearisationTableMode": 1}}]})");
  EXPECT_EQ(Exchanges(), Join(kToManual, {"175:138", "175:156"}));
  // The hook ends (18) and says why the download failed (7).
  EXPECT_EQ(Assigned("StatusCallback_00"), (std::vector<double>{17, 6, 18}));
  EXPECT_EQ(Value("__QRV__abort_process"), 7);
  EXPECT_EQ(Value("LinearisationTableMode"), 1);
  EXPECT_EQ(Value("isDownloadActive"), 0);
  EXPECT_EQ(Value("SWLock"), 647);
}

// Once registered, the abort method reports 7 on every abort, also when the
// table was written and only a later step failed.
TEST_F(Download, AnAbortedCloseReportsWhatFailed) {
  struct Case {
    const char* what;
    int mode;
    // 4 + 17 is the 17th table point after the four kToManual exchanges. 4 + 33 is the activation
    // 175:223 after all 32 points, 4 + 34 the table mode write and 4 + 35 the access code write.
    int refused_exchange;  // 1-based
    std::vector<double> statuses;
    int reason;
  };
  const Case cases[] = {
      // Refused at point 17: the table is not written.
      {"point 17", 1, 4 + 17, {17, 21}, 7},
      {"activation", 1, 4 + 33, {17, 19, 21}, 7},
      {"table mode restore", 1, 4 + 34, {17, 19, 20, 21}, 7},
      {"access code restore", 1, 4 + 35, {17, 19, 20, 21}, 7},
      // No table: nothing registered, the download still ends.
      {"access code, no table", 0, 1, {17}, 0},
  };
  for (const auto& c : cases) {
    ResetValues();
    Set({{kView, 1},
         {"OperatingMode", c.mode},
         {"LevelType", 2},
         {"LinearisationTableMode", 1},
         {"SWLock", 40563},
         {"SWLock_BACKUP", 647},
         {"isDownloadActive", 1}});
    Run("__QRV__post_download", "{" + Replies(c.refused_exchange - 1, {16}) + "}");
    // Status 21 closes each table case, and the plain case, whose first exchange is the access
    // code write, ends at 17 with reason 0.
    EXPECT_EQ(Assigned("StatusCallback_00"), c.statuses) << c.what;
    EXPECT_EQ(Value("__QRV__abort_process"), c.reason) << c.what;
    EXPECT_EQ(Value("isDownloadActive"), 0) << c.what;
    EXPECT_EQ(Value("ProgressCallback_00"), 0) << c.what;
    EXPECT_EQ(Value("SWLock"), 647) << c.what;
    // The access code restore is the last exchange in every case, including when it is the refused
    // one.
    EXPECT_EQ(Exchanges().back(), "175:156") << c.what;
  }
}

// Whole downloads -------------------------------------------------------------------

TEST_F(Download, AWholeDownloadLeavesTheDeviceAsItFoundIt) {
  struct Case {
    int mode, level_type, flow_mode, adjust;
    bool table;
    int reason;
  };
  // Each setup runs init, pre and post in that order against a device with access code 647 and
  // high level 4.5. Reason 8 from the preparation survives the close.
  const Case cases[] = {
      {0, 0, 0, 0, false, 0}, {2, 0, 0, 0, false, 0}, {2, 0, 1, 0, false, 0},
      {1, 0, 0, 1, false, 0}, {1, 0, 0, 0, false, 8}, {1, 1, 0, 0, true, 0},
      {1, 2, 0, 1, true, 0},  {1, 2, 0, 0, true, 8},
  };
  for (const auto& c : cases) {
    ResetValues();
    Set({{kView, 1},
         {"OperatingMode", c.mode},
         {"LevelType", c.level_type},
         {"FlowMode", c.flow_mode},
         {"LevelAdjustMode", c.adjust},
         {"LinearisationTableMode", 1},
         {"HighLevel", 4.5},
         {"SWLock", 0}});
    // The device: its access code 647, its high level 4.5.
    Run("__QRV__init_download");
    EXPECT_EQ(Value("isDownloadActive"), 1);
    // The device's high level matches the stored 4.5, so it is not written, and its access code
    // 647 is what the close restores.
    Run("__QRV__pre_download", R"({"changes": [
        {"after": {"call": "send_command_trans"}, "set": {"HighLevel_DIAGNOSTIC": 4.5}},
        {"after": {"call": "send_command"}, "set": {"SWLock": 647}}]})");
    EXPECT_EQ(Value("write_HighLevel"), 0);
    EXPECT_EQ(Value("SWLock"), variables::Codes().service);
    EXPECT_EQ(Value("StatusCallback_00"), 16);
    Run("__QRV__post_download");
    EXPECT_EQ(Value("SWLock"), 647);
    EXPECT_EQ(Value("isDownloadActive"), 0);
    EXPECT_EQ(Value("StatusCallback_00"), 18);
    EXPECT_EQ(Value("LinearisationTableMode"), 1);
    EXPECT_EQ(Value("__QRV__abort_process"), c.reason);
    // In the close, only the table path uses send_command_trans, once for each of the 32 points.
    EXPECT_EQ(Calls({"send_command_trans"}).size(), c.table ? 32u : 0u) << c.mode << c.level_type;
  }
}

}  // namespace
