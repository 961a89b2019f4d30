/*
 * Checks how variables::ApplyHandling sets the read and write flags of one registered variable for
 * each Handling id, with the outcome driven by current values in the fixture's simulated host.
 * Open puts the host into a state where each W rule grants writing. Each check then changes single
 * values and calls Apply, which clears the trace, applies the id and reports the flags as a short
 * string. Several tests also compare the trace's value reads, pinning which values a rule reads
 * and in what order.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"
#include "variables/engine.h"

namespace {

using variables::Handling;

// Each test starts from Open, and the loops call it again on every pass, so values set for one
// check do not carry into the next Apply.
class WriteProtection : public testing_support::HostFixture {
 protected:
  // A device state in which every W rule lets the user write: pressure mode,
  // nothing locked, the switch off, SIL mode allowed, every confirmation given.
  void Open(double code = 647) {
    // The code goes in as a double while the flags below go in as 32-bit integers, so the rules
    // meet numbers of both widths.
    sim.SetValue("SWLock", host::Variant(code));
    for (const char* zero : {"SilLockStatus", "SwitchStatus_DIAG", "SwitchStatus", "OperatingMode",
                             "SilPasswordStart", "is_SilPasswordStart"}) {
      sim.SetValue(zero, host::Variant(std::int32_t{0}));
    }
    sim.SetValue("SilLock", host::Variant(std::int32_t{1}));
    sim.SetValue("SilModeAllowed", host::Variant(std::int32_t{1}));
    // The case "no current simulation" sets 4 here and closes W3, so 5 is the value Open needs for
    // W3 to stay writable.
    sim.SetValue("SimulationMode", host::Variant(std::int32_t{5}));
    for (const char* ack :
         {"SilDigitsTestAck", "SilCurrentOutput", "SilAcknowledgeAlarmMode",
          "SilPressure1InstallOffset", "SilOperatingMode", "SilLowerRangeValue",
          "SilUpperRangeValue", "SilPressure1Damping", "SilFlowMax", "SilFlowMaxPressure",
          "SilCreepFlowSuppressionEnable", "SilCreepFlowSuppressOffThreshold", "SilFlowmode"}) {
      sim.SetValue(ack, host::Variant(std::int32_t{1}));
    }
  }
  // Set always stores a double, even for names Open stores as 32-bit integers; the edge cases rely
  // on the rules reading either width as the same number.
  void Set(const char* name, double v) { sim.SetValue(name, host::Variant(v)); }

  // Applies the id to a registered variable object; returns "RW", "R", "W" or "".
  std::string Apply(Handling id) {
    // Each call gets back the same object for "tag", so flags from one call remain until a later
    // call changes them; ClearTrace leaves only this call's reads and writes in the trace.
    auto obj = Variable("tag");
    sim.ClearTrace();
    variables::VarContext ctx(sim.kernel(), sim.model(), obj);
    variables::ApplyHandling(id, ctx);
    std::string out;
    // A flag that was never set counts as not granted, and R comes before W, so both flags give
    // "RW".
    if (obj->handling(host::HANDLING_READ).value_or(false)) out += "R";
    if (obj->handling(host::HANDLING_WRITE).value_or(false)) out += "W";
    return out;
  }
};

TEST_F(WriteProtection, FixedIdsSetTheirFlagsWithoutReading) {
  Open();
  EXPECT_EQ(Apply(Handling::H1), "R");
  EXPECT_EQ(Apply(Handling::H2), "RW");
  EXPECT_EQ(Apply(Handling::H3), "W");
  // H1 to H3 set fixed flags without consulting any current value, so the trace holds no reads.
  EXPECT_TRUE(Reads(sim.trace()).empty());
  // H0 touches nothing: the flags of the previous call stay.
  EXPECT_EQ(Apply(Handling::H0), "W");
  // The whole trace is empty, not just its reads: H0 neither reads a value nor writes a flag.
  EXPECT_TRUE(sim.trace().empty());
}

TEST_F(WriteProtection, EveryRuleWritableInAnOpenDevice) {
  // The ids are walked by integer from W1 to W11_LOCAL, so this test counts on those ids being
  // contiguous in Handling.
  for (int id = static_cast<int>(Handling::W1); id <= static_cast<int>(Handling::W11_LOCAL); ++id) {
    // Open runs on every pass because the W13 branch changes SilLock and SilPasswordStart.
    Open(40563);
    if (static_cast<Handling>(id) == Handling::W13) {
      // W13 is the one rule that wants the SIL sequence started.
      Set("SilLock", 0);
      Set("SilPasswordStart", 8827);
    }
    EXPECT_EQ(Apply(static_cast<Handling>(id)), "RW") << "W id " << id - 3;
  }
}

// One edge case: values set over the open state, ids that must then stay writable ("RW") and ids
// that must become read only ("R").
struct Case {
  const char* what;
  std::map<std::string, double> values;
  std::vector<Handling> writable;
  std::vector<Handling> read_only;
};

TEST_F(WriteProtection, EdgeCases) {
  using H = Handling;
  const std::vector<Case> cases = {
      {"service code in level mode ignores the SIL sequence",
       {{"SWLock", 40563}, {"OperatingMode", 1}, {"SilLock", 0}, {"SilPasswordStart", 8827}},
       {H::W1, H::W2, H::W4},
       {H::W13}},
      {"inside the SIL sequence in pressure mode",
       {{"SilLock", 0}, {"SilPasswordStart", 8827}},
       {H::W8},
       {H::W1, H::W2, H::W3, H::W4}},
      {"inside the SIL sequence in flow mode",
       {{"OperatingMode", 2}, {"SilLock", 0}, {"SilPasswordStart", 8827}},
       {H::W8, H::W13},
       {H::W1, H::W11}},
      {"second code", {{"SWLock", 52904}}, {H::W1, H::W5, H::W8, H::W2}, {H::W6, H::W7}},
      {"user code", {{"SWLock", 647}}, {H::W1, H::W6, H::W7}, {H::W2, H::W3, H::W4}},
      {"switch copy on",
       {{"SWLock", 647}, {"SwitchStatus_DIAG", 1}},
       {H::W5, H::W7, H::W9},
       {H::W1, H::W2, H::W6, H::W8, H::W10, H::W11, H::W12, H::W13}},
      {"switch on", {{"SwitchStatus", 1}}, {H::W1}, {H::W4, H::W9, H::W10}},
      {"SIL locked",
       {{"SilLockStatus", 1}},
       {H::W5, H::W8, H::W9, H::W10, H::W11, H::W12},
       {H::W1, H::W6, H::W7, H::W13}},
      {"level mode closes W13", {{"OperatingMode", 1}}, {H::W1}, {H::W13}},
      {"W13 needs every flow confirmation",
       {{"OperatingMode", 2}, {"SilFlowmode", 0}},
       {},
       {H::W13}},
      {"W13 ignores flow confirmations in pressure mode", {{"SilFlowmode", 0}}, {H::W13}, {}},
      {"code not accepted", {{"SWLock", 1}}, {H::W10}, {H::W1, H::W5, H::W8, H::W12}},
      {"host copy holds the start code",
       {{"is_SilPasswordStart", 8827}},
       {},
       {H::W11, H::W11_LOCAL}},
      {"no current simulation", {{"SimulationMode", 4}, {"SWLock", 52904}}, {H::W2}, {H::W3}},
      {"SIL mode not allowed",
       {{"SilModeAllowed", 0}},
       {H::W8},
       {H::W9, H::W10, H::W11, H::W12, H::W13}},
  };
  for (const auto& c : cases) {
    // Example, case "user code" with W6: Open, then SilPasswordStart 8827, SilLock 0,
    // OperatingMode 0, then SWLock 647. W6 is not W13 and the case sets neither key, so SilLock
    // goes back to 1 and SilPasswordStart to 0, and W6 must give "RW".
    for (auto id : c.writable) {
      Open();
      Set("SilPasswordStart", 8827);  // W13 wants the sequence started...
      Set("SilLock", 0);              // ...and locking requested
      Set("OperatingMode", 0);
      // Case values override the defaults above; the restore below looks at the case's keys, not
      // at the host, to decide what to put back.
      for (const auto& [k, v] : c.values) Set(k.c_str(), v);
      if (id != H::W13) {
        // ...which Q forbids for the others unless the case sets it.
        if (!c.values.count("SilLock")) Set("SilLock", 1);
        if (!c.values.count("SilPasswordStart")) Set("SilPasswordStart", 0);
      }
      EXPECT_EQ(Apply(id), "RW") << c.what << ", W" << static_cast<int>(id) - 3;
    }
    // The read-only pass builds the same state; OperatingMode is already 0 from Open.
    for (auto id : c.read_only) {
      Open();
      Set("SilPasswordStart", 8827);
      Set("SilLock", 0);
      for (const auto& [k, v] : c.values) Set(k.c_str(), v);
      if (id != H::W13) {
        if (!c.values.count("SilLock")) Set("SilLock", 1);
        if (!c.values.count("SilPasswordStart")) Set("SilPasswordStart", 0);
      }
      EXPECT_EQ(Apply(id), "R") << c.what << ", W" << static_cast<int>(id) - 3;
    }
  }
}

TEST_F(WriteProtection, ReadsOfEachId) {
  using R = std::vector<std::string>;
  // q is the tail that several rules share: the mode read twice, then SilLock and
  // SilPasswordStart.
  const R q = {"OperatingMode", "OperatingMode", "SilLock", "SilPasswordStart"};
  auto cat = [](R a, const R& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const R c3 = {"SWLock", "SWLock", "SWLock"};
  const std::vector<std::pair<Handling, R>> expected = {
      {Handling::W1, cat(cat(c3, {"SilLockStatus", "SwitchStatus_DIAG"}), q)},
      {Handling::W3,
       cat({"SWLock", "SWLock", "SimulationMode", "SilLockStatus", "SwitchStatus_DIAG"}, q)},
      {Handling::W6, {"SWLock", "SilLockStatus", "SWLock", "SilLockStatus", "SwitchStatus_DIAG"}},
      {Handling::W9, cat({"SwitchStatus", "SilModeAllowed"}, c3)},
      {Handling::W11_LOCAL,
       cat(cat({"is_SilPasswordStart", "SilModeAllowed"}, c3), cat({"SwitchStatus_DIAG"}, q))},
  };
  // Open(40563) lets each listed rule pass its tests and read to the end; comparing whole vectors
  // pins both which values are read and their order.
  for (const auto& [id, reads] : expected) {
    Open(40563);
    Apply(id);
    EXPECT_EQ(Reads(sim.trace()), reads) << "W" << static_cast<int>(id) - 3;
  }
  // A failing first test stops the reads; W6 reads the switch copy only
  // after its code test held.
  Open();
  Set("SWLock", 52904);
  EXPECT_EQ(Apply(Handling::W6), "R");
  // With 52904 the code test fails, so W6 stops after its second SilLockStatus read, one read
  // short of its full list above.
  EXPECT_EQ(Reads(sim.trace()), (R{"SWLock", "SilLockStatus", "SWLock", "SilLockStatus"}));
  // K reads the mode once, then the confirmations of that mode.
  Open();
  Set("OperatingMode", 2);
  Set("SilLock", 0);
  Set("SilPasswordStart", 8827);
  Apply(Handling::W13);
  auto reads = Reads(sim.trace());
  // 1 + 3 + 1 + 1 + 1 + 1 + 13 + 1 = 22 reads: the mode at index 7, the 13 confirmations at 8 to
  // 20 and the switch copy last at 21.
  ASSERT_EQ(reads.size(), 1u + 3 + 1 + 1 + 1 + 1 + 13 + 1);
  EXPECT_EQ(reads[7], "OperatingMode");
  EXPECT_EQ(reads[8], "SilDigitsTestAck");
  EXPECT_EQ(reads[15], "SilFlowMax");
  EXPECT_EQ(reads[20], "SilPressure1Damping");
  EXPECT_EQ(reads[21], "SwitchStatus_DIAG");
}

TEST_F(WriteProtection, ValuesThatAreNotNumbersFailTheirTest) {
  // A text "647" in SWLock and an empty Variant in SilLockStatus each leave W1 read only, though
  // the rest of the state is open.
  Open();
  sim.SetValue("SWLock", host::Variant("647"));
  EXPECT_EQ(Apply(Handling::W1), "R");
  Open();
  sim.SetValue("SilLockStatus", host::Variant());
  EXPECT_EQ(Apply(Handling::W1), "R");
}

// P asks that the host's copy differ from the start code: a text or nothing
// differs from it, so the SIL start code stays writable; the start code
// itself, as a number of any width, closes it.
TEST_F(WriteProtection, StartCodeCopyThatIsNotANumberDiffersFromTheCode) {
  const std::vector<std::pair<host::Variant, std::string>> cases = {
      {host::Variant(), "RW"},
      {host::Variant("8827"), "RW"},
      {host::Variant("text"), "RW"},
      {host::Variant(std::int32_t{8826}), "RW"},
      {host::Variant(std::int32_t{8827}), "R"},
      {host::Variant(8827.0), "R"},
  };
  // Each value is tried on both W11 and W11_LOCAL, and a failure message names the value through
  // ToString.
  for (const auto& [value, handling] : cases) {
    for (auto id : {Handling::W11, Handling::W11_LOCAL}) {
      Open();
      sim.SetValue("is_SilPasswordStart", value);
      EXPECT_EQ(Apply(id), handling) << value.ToString();
    }
  }
}

TEST_F(WriteProtection, EachCallStandsAlone) {
  Open();
  // The first call grants RW, and after SWLock becomes 1 the second must drop W, so no result
  // carries over from the call before.
  EXPECT_EQ(Apply(Handling::W1), "RW");
  Set("SWLock", 1);
  EXPECT_EQ(Apply(Handling::W1), "R");
  // The flags are cleared WRITE first, then set READ after the tests.
  EXPECT_EQ(sim.trace()[0], "DDVariable#31.Handling(0) = False");
  EXPECT_EQ(sim.trace()[1], "DDVariable#31.Handling(1) = False");
  EXPECT_EQ(sim.trace().back(), "DDVariable#31.Handling(1) = True");
}

TEST_F(WriteProtection, CodesAreSettings) {
  // The access codes are settings that outlive the test, so they are saved and restored at the
  // end; EXPECT rather than ASSERT keeps a failed check from skipping the restore.
  auto saved = variables::Codes();
  variables::AccessCodes codes = saved;
  codes.user = 1234;
  variables::SetCodes(codes);
  // With the user code set to 1234, 1234 opens W1 and 647 no longer does.
  Open(1234);
  EXPECT_EQ(Apply(Handling::W1), "RW");
  Open(647);
  EXPECT_EQ(Apply(Handling::W1), "R");
  variables::SetCodes(saved);
}

}  // namespace
