// The write-protection rule: a parameter is always readable and becomes
// writable only while every test of its handling id holds. The terms and
// the ids form one table; ApplyHandling is the one function that walks it.
#include <array>
#include <vector>

#include "variables/access_codes.h"
#include "variables/engine.h"

namespace variables {
namespace {

using Test = bool (*)(const VarContext&);

// Names of the two variables that several terms read; SWLock holds the unlock code that User,
// Second and Service compare against.
constexpr const char* kSWLock = "SWLock";
constexpr const char* kOperatingMode = "OperatingMode";

// Terms ------------------------------------------------------------------------

bool User(const VarContext& c) { return c.Eq(kSWLock, Codes().user); }
bool Second(const VarContext& c) { return c.Eq(kSWLock, Codes().second); }
bool Service(const VarContext& c) { return c.Eq(kSWLock, Codes().service); }
// True when SWLock matches any of the user, second or service codes; all three comparisons run
// before Any sees them, because a braced list is fully built first.
bool C3(const VarContext& c) { return VarContext::Any({User(c), Second(c), Service(c)}); }
// Same result as C3; only the order of the three SWLock reads differs, because a braced list is
// evaluated left to right.
bool C3SecondFirst(const VarContext& c) {
  return VarContext::Any({Second(c), User(c), Service(c)});
}
bool C2(const VarContext& c) { return VarContext::Any({User(c), Service(c)}); }
bool CS(const VarContext& c) { return VarContext::Any({Second(c), Service(c)}); }
bool U(const VarContext& c) { return c.Eq("SilLockStatus", 0); }
bool D(const VarContext& c) { return c.Eq("SwitchStatus_DIAG", 0); }
bool Switch(const VarContext& c) { return c.Eq("SwitchStatus", 0); }
bool M(const VarContext& c) { return c.Eq("SilModeAllowed", 1); }
// Holds while is_SilPasswordStart does not carry the SIL start code.
bool P(const VarContext& c) { return c.Ne("is_SilPasswordStart", Codes().sil_start); }
bool SilLockRequested(const VarContext& c) { return c.Eq("SilLock", 0); }
bool SilStarted(const VarContext& c) { return c.Eq("SilPasswordStart", Codes().sil_start); }
// Fails only when all three hold: mode is 0 or 2, SilLock is 0, and SilPasswordStart carries the
// start code. For example, mode 1 always passes.
bool Q(const VarContext& c) {
  return !VarContext::All({VarContext::Any({c.Eq(kOperatingMode, 0), c.Eq(kOperatingMode, 2)}),
                           SilLockRequested(c), SilStarted(c)});
}
// Every SIL confirmation of the mode that the device is in has been given.
bool K(const VarContext& c) {
  // The mode is read once and compared numerically, so both branches see the same value.
  host::Variant mode = c.Read(kOperatingMode);
  auto ok = [&c](const char* name) { return c.Eq(name, 1); };
  // Mode 0 needs eight confirmations, each equal to 1.
  if (host::NumEquals(mode, 0)) {
    return VarContext::All({ok("SilDigitsTestAck"), ok("SilCurrentOutput"),
                            ok("SilAcknowledgeAlarmMode"), ok("SilPressure1InstallOffset"),
                            ok("SilOperatingMode"), ok("SilLowerRangeValue"),
                            ok("SilUpperRangeValue"), ok("SilPressure1Damping")});
  }
  // Mode 2 needs the same confirmations plus five flow-related ones, thirteen in all.
  if (host::NumEquals(mode, 2)) {
    return VarContext::All(
        {ok("SilDigitsTestAck"), ok("SilCurrentOutput"), ok("SilAcknowledgeAlarmMode"),
         ok("SilPressure1InstallOffset"), ok("SilOperatingMode"), ok("SilLowerRangeValue"),
         ok("SilUpperRangeValue"), ok("SilFlowMax"), ok("SilFlowMaxPressure"),
         ok("SilCreepFlowSuppressionEnable"), ok("SilCreepFlowSuppressOffThreshold"),
         ok("SilFlowmode"), ok("SilPressure1Damping")});
  }
  // Any other mode, for instance 1, leaves K false.
  return false;
}

// Tests (one slash-separated step of an id each) ------------------------------------

bool C3AndU(const VarContext& c) { return VarContext::All({C3(c), U(c)}); }
bool CSAndU(const VarContext& c) { return VarContext::All({CS(c), U(c)}); }
// Simulation mode must be exactly 5 besides the CS and U conditions.
bool CSSimulationU(const VarContext& c) {
  return VarContext::All({CS(c), c.Eq("SimulationMode", 5), U(c)});
}
bool CSSwitchU(const VarContext& c) { return VarContext::All({CS(c), Switch(c), U(c)}); }
// Same result as C2AndU, written as two separate pairs.
bool UserOrServiceEachWithU(const VarContext& c) {
  return VarContext::Any({VarContext::All({User(c), U(c)}), VarContext::All({Service(c), U(c)})});
}
bool C2AndU(const VarContext& c) { return VarContext::All({C2(c), U(c)}); }
bool SwitchAndM(const VarContext& c) { return VarContext::All({Switch(c), M(c)}); }
bool C3AndM(const VarContext& c) { return VarContext::All({C3(c), M(c)}); }

// One row per handling id. The tests must all pass before WRITE is granted; an empty list grants
// it only with write_always.
struct HandlingRule {
  bool read;
  bool write_always;  // H2: no tests, READ and WRITE
  // READ is not set for this row, only WRITE.
  bool write_only;    // H3
  std::vector<Test> tests;
};

// Indexes by the enum's numeric value, so the rows must stay in the same order as Handling, with
// eighteen entries.
const HandlingRule& RuleOf(Handling id) {
  static const std::array<HandlingRule, 18> kRules = {{
      /* H0 */ {false, false, false, {}},
      /* H1 */ {true, false, false, {}},
      /* H2 */ {true, true, false, {}},
      /* H3 */ {false, false, true, {}},
      /* W1 */ {true, false, false, {C3AndU, D, Q}},
      /* W2 */ {true, false, false, {CSAndU, D, Q}},
      /* W3 */ {true, false, false, {CSSimulationU, D, Q}},
      /* W4 */ {true, false, false, {CSSwitchU, D, Q}},
      /* W5 */ {true, false, false, {C3SecondFirst}},
      /* W6 */ {true, false, false, {UserOrServiceEachWithU, D}},
      /* W7 */ {true, false, false, {C2AndU}},
      /* W8 */ {true, false, false, {C3, D}},
      /* W9 */ {true, false, false, {SwitchAndM, C3}},
      /* W10 */ {true, false, false, {SwitchAndM, D}},
      /* W11 */ {true, false, false, {P, C3, M, D, Q}},
      /* W12 */ {true, false, false, {C3AndM, D}},
      /* W13 */ {true, false, false, {M, C3, SilLockRequested, U, SilStarted, K, D}},
      /* W11_LOCAL */ {true, false, false, {P, M, C3, D, Q}},
  }};
  return kRules[static_cast<std::size_t>(id)];
}

}  // namespace

void ApplyHandling(Handling id, const VarContext& ctx) {
  // H0 returns before the flags are cleared, so whatever flags the object already has stay as they
  // are.
  if (id == Handling::H0) return;
  const HandlingRule& rule = RuleOf(id);
  const auto& obj = ctx.obj();
  // Clearing first means an id that grants less than before also removes the old flag.
  ClearHandlingFlags(ctx.kernel(), ctx.model(), obj);
  if (rule.write_only) {
    obj->SetHandling(host::HANDLING_WRITE, true);
    return;
  }
  // Tests are read first; READ is set once they have decided.
  bool writable = rule.write_always || !rule.tests.empty();
  for (Test test : rule.tests) {
    // The first failing test stops the loop, so the tests after it are never evaluated.
    if (!test(ctx)) {
      writable = false;
      break;
    }
  }
  // Every id that reaches this point gets READ, whether or not WRITE follows.
  obj->SetHandling(host::HANDLING_READ, true);
  if (writable) obj->SetHandling(host::HANDLING_WRITE, true);
}

}  // namespace variables
