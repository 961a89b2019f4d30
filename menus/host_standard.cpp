// The menus the host opens by name: print, header, diagnosis, trend,
// simulation, lock, reset, view selection and the connection menu.
#include "menus/menu_def.h"

namespace menus {

// Every record here is written inline and none gets an offline twin. The offline print menu names
// the _OFFLINE twins from other groups directly.
std::vector<MenuDef> HostStandardMenus() {
  // The diagnosis menu opens with the reset method and the device status, before the numbered
  // status entries.
  std::vector<Step> diagnosis = {Method("__QRV__ResetCCFMethod"), Var("device_status")};
  // n runs from 0 to 16 inclusive. That appends seventeen entries, xmtr_specific_status_0 to
  // xmtr_specific_status_16, so the menu ends with nineteen steps.
  for (int n = 0; n <= 16; ++n)
    diagnosis.push_back(Var("xmtr_specific_status_" + std::to_string(n)));
  // menu_Simulation reuses the simulation entries with no qualifiers and no all-parameters test.
  // The connection menu's two DTMData members are resolved when the menu is computed, and the
  // address is read-only.
  return {
      {"menu_Reset", "Reset", {Var("ResetInputValue"), Var("ResetAlarmHistory")}},
      {"menu_Lock",
       "|en|UN-/LOCKING|de|ENT/VERRIEGELUNG|fr|VER/DEVEROUIL.|it|BLOCCO/SBLOCCO",
       {Var("SWLock")}},
      {"menu_Simulation", "Simulation", SimulationEntries()},
      {"__QRV__connection_menu",
       "Communication|de|Kommunikation",
       {DtmDataMember("TAG"), DtmDataMember("ADDRESSNr", kReadOnly), Var("__QRV__DynAvailTime"),
        Var("__QRV__StaticAvailTime"), Var("__QRV__RefreshOnConnect")}},
      {"menu_Diagnosis", "Diagnosis", diagnosis},
      {"menu_Header",
       "Header",
       {Var("device_type"), Var("SoftwareRevision"), Var("tag"), Var("Pressure1AfterDamping"),
        Var("CurrentValue"), Var("ActualHighestAlarm"), Var("write_protect")}},
      // The two print menus set no label.
      {"menu_Print_Online",
       std::nullopt,
       {Menu("menu_topPrintMenu"), Menu("Operating_Menu"), Menu("Sub_pardHartData"),
        Menu("QuickSetup_Menu")}},
      {"menu_Print_Offline",
       std::nullopt,
       {Menu("menu_topPrintMenu"), Menu("Operating_Menu_OFFLINE"), Menu("Sub_pardHartData_OFFLINE"),
        Menu("QuickSetup_Menu_OFFLINE")}},
      {"menu_topPrintMenu",
       "Main data|de|Hauptdaten",
       {Var("tag"), Var("LongTag"), Var("descriptor"), Var("DeviceSerialNumber"),
        Var("DeviceOrderCode")}},
      {"menu_selectDTMvisibility",
       "Mode selection|de|Moduswahl",
       {Var("QRVsingleStorage___DTMvisibility")}},
      {"menuObserveTrend",
       "Observe",
       {Var("MeasuredValue"), Var("Pressure1AfterDamping"), Var("Pressure1AfterCalibration"),
        Var("Pressure1AfterSensor"), Var("MeasuredTemperature1"), Var("MeasuredTemperature3"),
        Var("FlowAfterSuppression"), Var("Totalizer1Float"), Var("Totalizer2Float"),
        Var("MeasuredLevelAfterSimulation"), Var("MeasuredTankContentAfterSimulation"),
        Var("CurrentValue")}},
  };
}

}  // namespace menus
