// Process information (process values, peak hold) and operation.
#include "menus/conditions.h"

namespace menus {

namespace {

// Holds while DatHandling_LOCAL is above zero. A value of zero or below counts as no transfer
// running.
bool DataMemoryTransferRunning(const Reader& r) { return r.Gt("DatHandling_LOCAL", 0); }

MenuDef ProcessInfo() {
  return {"varProcessInfo_Menu",
          "|en|PROCESS INFO|de|PROZESSINFO|fr|INFO PROCESS|it|INFORM. PROC.",
          {Menu("Sub_pardProcessValues"), Menu("Sub_pardPeakHold")}};
}

MenuDef ProcessValues() {
  // All thirteen process values sit under one test. Without the all-parameters view the menu is
  // empty.
  return {"Sub_pardProcessValues",
          "|en|PROCESS VALUES|de|PROZESSWERTE|fr|VALEURS PROCESS|it|VAL. PROCESSO",
          {When(AllParameters,
                {Var("MeasuredValue"), Var("Pressure1AfterDamping"),
                 Var("Pressure1AfterCalibration"), Var("Pressure1AfterSensor"),
                 Var("MeasuredTemperature1"), Var("Tendency"), Var("MeasuredLevelAfterSimulation"),
                 Var("MeasuredTankContentAfterSimulation"), Var("FlowAfterSuppression"),
                 Var("Totalizer1StringValue"), Var("Totalizer1StringOverflow"),
                 Var("Totalizer2StringValue"), Var("Totalizer2StringOverflow")})}};
}

MenuDef PeakHold() {
  // The offline twin makes only the observation reset read-only. The counters and peak values
  // already have no editing in the menu.
  return {
      "Sub_pardPeakHold",
      "|en|PEAK HOLD INDIC.|de|SCHLEPPZEIGER|fr|INDICATEUR DE SUIVI|it|INDICATORE PICCO",
      {When(AllParameters,
            {Var("ResetableOverPressure1Counter"), Var("ResetableUnderPressure1Counter"),
             Var("Pressure1MaxResetable"), Var("Pressure1MinResetable"),
             Var("ResetableOverTemperature1Counter"), Var("ResetableUnderTemperature1Counter"),
             Var("Temperature1MaxResetable"), Var("Temperature1MinResetable"),
             Var("OverTemperature3Counter"), Var("UnderTemperature3Counter"),
             Var("Temperature3Max"), Var("Temperature3Min"), Var("ResetTransmitterObservation")})}};
}

MenuDef Operation() {
  // The commissioning view shows only the reset value and SWLock. In the all-parameters view the
  // nested test picks a read-only or an editable DatHandling.
  return {"varOperation_Menu",
          "|en|OPERATION|de|BETRIEB|fr|SERVICE|it|OPERAZIONE",
          {Var("ResetInputValue"), When(AllParameters, {Var("OperatingHours")}), Var("SWLock"),
           When(AllParameters, {Var("VaultrecAvailable"),
                                // Not editable while a transfer to or from the data memory runs.
                                When(DataMemoryTransferRunning, {Var("DatHandling", kReadOnly)},
                                     {Var("DatHandling")})})}};
}

}  // namespace

std::vector<MenuDef> ProcessOperationMenus() {
  // The ProcessValues twin drops MeasuredValue. The Operation twin drops the reset value, and the
  // whole inner test adds only DatHandling, so it becomes one plain editable DatHandling entry.
  return {
      ProcessInfo(),
      ProcessValues(),
      PeakHold(),
      Operation(),
      OfflineTwin(ProcessInfo()),
      OfflineTwin(ProcessValues(), {.left_out = {"MeasuredValue"}}),
      OfflineTwin(PeakHold(), {.read_only = {"ResetTransmitterObservation"}}),
      OfflineTwin(Operation(), {.left_out = {"ResetInputValue"},
                                .replaced = {{"DatHandling", Var("DatHandling")}}}),
  };
}

}  // namespace menus
