// The SIL confirmation menus: the device's safety settings, read-only, then
// their confirmation variables, while the device is inside the SIL sequence.
#include "menus/conditions.h"
#include "variables/access_codes.h"

namespace menus {

namespace {

// Shared by the online and offline menus, so both carry the same four-language title.
constexpr std::string_view kLabel =
    "|en|SAFETY CONFIRM.|de|SICH.BESTÄTIGUNG|fr|CONFIRM.SURETE|it|CONFERMA SICUR.";

// Pressure or flow mode, the SIL start code entered, SIL unlocked and SIL
// mode allowed: one expression of ten reads.
bool InsideSilSequence(const Reader& r) {
  // The start code is fetched from variables::Codes() on each evaluation, and SilPasswordStart
  // must equal it.
  const auto start = variables::Codes().sil_start;
  // The two groups differ only in OperatingMode, 0 or 2, so mode 1 never counts as inside. For
  // example, mode 2 with the matching start code, SilLock 0, SilLockStatus 0 and SilModeAllowed 1
  // gives true, while SilLock 1 alone makes both groups false.
  return Reader::Any(
      {Reader::All({r.Eq("OperatingMode", 0), r.Eq("SilPasswordStart", start), r.Eq("SilLock", 0),
                    r.Eq("SilLockStatus", 0), r.Eq("SilModeAllowed", 1)}),
       Reader::All({r.Eq("OperatingMode", 2), r.Eq("SilPasswordStart", start), r.Eq("SilLock", 0),
                    r.Eq("SilLockStatus", 0), r.Eq("SilModeAllowed", 1)})});
}
// OperatingMode 0 selects the pressure-range entries given as When's second argument. The third
// argument holds the flow-side entries.
bool PressureOperation(const Reader& r) { return r.Eq("OperatingMode", 0); }
// True for any Pressure1Unit above 0. At 0 or below, neither local entry it gates is listed.
bool PressureUnitNotUser(const Reader& r) { return r.Gt("Pressure1Unit", 0); }
bool CreepFlowSuppressionOn(const Reader& r) { return r.Eq("CreepFlowSuppressionEnable", 1); }

// Every entry of the first InsideSilSequence block goes through this, so those settings appear
// with kReadOnly.
Step Shown(std::string_view name) { return Var(name, kReadOnly); }

}  // namespace

// The read-only block and the Sil confirmation block use the same PressureOperation and
// FlowOperation grouping, so shown values and their Sil variables follow the same order. The
// exception is the Sil threshold, which also needs CreepFlowSuppressionOn. SilLockStatus and
// SilPasswordEndLocal stand outside InsideSilSequence.
std::vector<MenuDef> SilMenus() {
  MenuDef online{
      "varSilMode_Menu1",
      kLabel,
      {Var("SilLockStatus"),
       When(InsideSilSequence,
            {Shown("SilDigitsTestString"), Shown("SilCurrentOutputResumed"),
             Shown("AcknowledgeAlarmMode"), Shown("Pressure1InstallOffset"), Shown("OperatingMode"),
             When(PressureOperation,
                  {Shown("PressureLowerRangeValue"), Shown("PressureUpperRangeValue")},
                  {Shown("FlowLowerRangeValue"), Shown("FlowUpperRangeValue"),
                   When(FlowOperation,
                        {Shown("FlowMax"), Shown("FlowMaxPressure"),
                         Shown("CreepFlowSuppressionEnable"),
                         Shown("CreepFlowSuppressionOffThreshold"), Shown("FlowMode")})}),
             Shown("ActivePressure1Damping")}),
       When(PressureUnitNotUser, {Var("SilPasswordStartLocal")}),
       When(PressureUnitNotUser, {Var("SilLock_LOCAL")}),
       When(InsideSilSequence,
            {Var("SilDigitsTestAck"), Var("SilCurrentOutput"), Var("SilAcknowledgeAlarmMode"),
             Var("SilPressure1InstallOffset"), Var("SilOperatingMode"),
             When(PressureOperation, {Var("SilLowerRangeValue"), Var("SilUpperRangeValue")},
                  {Var("SilLowerRangeValue"), Var("SilUpperRangeValue"),
                   When(FlowOperation,
                        {Var("SilFlowMax"), Var("SilFlowMaxPressure"),
                         Var("SilCreepFlowSuppressionEnable"),
                         When(FlowOperation, {When(CreepFlowSuppressionOn,
                                                   {Var("SilCreepFlowSuppressOffThreshold")})}),
                         Var("SilFlowmode")})}),
             Var("SilPressure1Damping")}),
       Var("SilPasswordEndLocal")}};
  // Not a plain twin: it shows only the diagnostic lock state and the lock.
  MenuDef offline{
      "varSilMode_Menu_OFFLINE",
      kLabel,
      {When(AllParameters, {Var("SilLockStatus_DIAGNOSTIC"), Var("SilLock", kReadOnly)})}};
  // Online first, offline second.
  return {online, offline};
}

}  // namespace menus
