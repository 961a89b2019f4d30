// Diagnostics (simulation, messages, user limits) and service (two pages of
// service parameters, sensor trim).
#include "menus/conditions.h"

namespace menus {

namespace {

// The service access code is entered or a printout is being made.
bool ServiceOrPrint(const Reader& r) { return variables::ServiceOrPrint(r); }

// The three submenus are added in every view. Each submenu puts its own entries under the
// all-parameters test, so in the commissioning view they add no entries.
MenuDef Diagnostics() {
  return {"varDiagnostics_Menu",
          "|en|DIAGNOSTICS|de|DIAGNOSE|fr|DIAGNOSTIQUE|it|DIAGNOSI",
          {Menu("Sub_pardSimulation"), Menu("Sub_pardAlarm"), Menu("Sub_pardUserLimits")}};
}

MenuDef Simulation() {
  // The same list that menu_Simulation names without any test. Here all of it needs the
  // all-parameters view.
  return {"Sub_pardSimulation",
          "|en|SIMULATION|de|SIMULATION|fr|SIMULATION|it|SIMULAZIONE",
          {When(AllParameters, SimulationEntries())}};
}

MenuDef Alarm() {
  // All nine alarm entries sit under one test, which Compute reads once before the first of them.
  return {"Sub_pardAlarm",
          "|en|MESSAGES|de|MELDUNGEN|fr|ALARMES|it|MESSAGGI",
          {When(AllParameters,
                {Var("ActualHighestAlarm"), Var("LastAlarmInfo"), Var("AcknowledgeAlarmMode"),
                 Var("AcknowledgeAlarm"), Var("ResetAlarmHistory"), Var("ReactionOnAlarmNr"),
                 Var("ChooseErrorOrWarning"), Var("AlarmSetupTime"), Var("AlarmHoldTime")})}};
}

MenuDef UserLimits() {
  return {
      "Sub_pardUserLimits",
      "|en|USER LIMITS|de|BENUTZER GRENZEN|fr|LIMITES UTILISAT.|it|LIMITI UTENTE",
      {When(AllParameters, {Var("Pressure1UserLowLimit"), Var("Pressure1UserHighLimit"),
                            Var("Temperature1UserLowLimit"), Var("Temperature1UserHighLimit")})}};
}

MenuDef Service() {
  // System 1 and sensor trim appear only while ServiceOrPrint holds. System 2 is added whatever
  // the service state, and its own entries still need the all-parameters view.
  return {"varService_Menu",
          "|en|SERVICE|de|SERVICE|fr|SERVICE|it|SERVICE",
          {When(ServiceOrPrint, {Menu("Sub_pardSystem1")}), Menu("Sub_pardSystem2"),
           When(ServiceOrPrint, {Menu("Sub_pardSensorTrim")})}};
}

MenuDef System1() {
  // The offline twin makes every one of these seven entries read-only.
  return {"Sub_pardSystem1",
          "|en|SYSTEM 1|de|SYSTEM 1|fr|SYSTEM 1|it|SYSTEM 1",
          {When(AllParameters,
                {Var("MaxTurnDown"), Var("CreepFlowSuppressionHysteresis"),
                 Var("PeakHoldIncrementFaktor"), Var("Temperature1PeakHoldIncrementOffset"),
                 Var("VaultRecSavingCycleTime"), Var("AccelerationOfGravity"),
                 Var("NumberOfSensorChanges")})}};
}

MenuDef System2() {
  return {"Sub_pardSystem2",
          "|en|SYSTEM 2|de|SYSTEM 2|fr|SYSTEM 2|it|SYSTEM 2",
          {When(AllParameters, {Var("LowCalWrittenCurrent"), Var("HighCalWrittenCurrent"),
                                Var("LowCalOffsetCurrent"), Var("HighCalOffsetCurrent")})}};
}

MenuDef SensorTrim() {
  // The two methods sit outside the test, so they are added in either view. The offline twin drops
  // both, leaving only the two measured values under the test.
  return {
      "Sub_pardSensorTrim",
      "|en|SENSOR TRIM|de|SENSOR TRIMM|fr|ETALONNAGE CELLULE|it|REGOLAZIONE DEL SENSORE",
      {When(AllParameters, {Var("Pressure1LowerCalMeasured"), Var("Pressure1UpperCalMeasured")}),
       Method("method_Pressure1LowerCalWritten"), Method("method_Pressure1UpperCalWritten")}};
}

}  // namespace

std::vector<Step> SimulationEntries(std::uint8_t qualifiers) {
  // Every entry takes the same qualifier bits. For example, passing kShownValue sets display value
  // and read-only on all seven, while the default kNoQualifier sets none.
  return {Var("SimulationMode", qualifiers),
          Var("Pressure1SimulationValue", qualifiers),
          Var("FlowSimulationValue", qualifiers),
          Var("LevelSimulationValue", qualifiers),
          Var("TankContentSimulationValue", qualifiers),
          Var("CurrentSimulationValue", qualifiers),
          Var("AlarmSimulationValue", qualifiers)};
}

std::vector<MenuDef> DiagnosticsServiceMenus() {
  // The online records come first, then their twins in the same order. The twins of Diagnostics
  // and Service name the _OFFLINE submenus. Simulation and both system pages become wholly
  // read-only, and in Alarm only ResetAlarmHistory does.
  return {
      Diagnostics(),
      Simulation(),
      Alarm(),
      UserLimits(),
      Service(),
      System1(),
      System2(),
      SensorTrim(),
      OfflineTwin(Diagnostics()),
      OfflineTwin(Simulation(), {.all_read_only = true}),
      OfflineTwin(Alarm(), {.read_only = {"ResetAlarmHistory"}}),
      OfflineTwin(UserLimits()),
      OfflineTwin(Service()),
      OfflineTwin(System1(), {.all_read_only = true}),
      OfflineTwin(System2(), {.all_read_only = true}),
      OfflineTwin(SensorTrim()),
  };
}

}  // namespace menus
