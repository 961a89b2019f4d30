// The top of the menu tree: root, group selection, offline root, hot key,
// device data, quick setup and the operating menu.
#include "menus/conditions.h"

namespace menus {

namespace {

MenuDef QuickSetup() {
  // The offline twin drops the zero-offset method and keeps the other nine variables as they are.
  return {"QuickSetup_Menu",
          "|en|QUICK SETUP|de|QUICK SETUP|fr|QUICK SETUP|it|QUICK SETUP",
          {Var("OperatingMode"), Method("method_Pressure1AcceptZeroInstallOffset"),
           Var("Pressure1AcceptInstallOffset"), Var("PressureLowerRangeValue"),
           Var("PressureUpperRangeValue"), Var("LowLevel"), Var("HighLevel"), Var("FlowMax"),
           Var("FlowMaxPressure"), Var("ActivePressure1Damping")}};
}

MenuDef Operating() {
  // Settings, display, output, transmitter info and operation are always added. The SIL, process
  // info and diagnostics/service entries need the all-parameters view, with each test read
  // separately.
  return {"Operating_Menu",
          "|en|OPERATING MENU|de|BEDIENMENÜ|fr|MENU DEVELOPPE|it|MENU OPERATIVO",
          {Menu("varSettings_Menu"), When(AllParameters, {Menu("varSilMode_Menu1")}),
           Menu("varDisplay_Menu"), Menu("varOutput_Menu"), Menu("varTransmitterInfo_Menu"),
           When(AllParameters, {Menu("varProcessInfo_Menu")}), Menu("varOperation_Menu"),
           When(AllParameters, {Menu("varDiagnostics_Menu"), Menu("varService_Menu")})}};
}

}  // namespace

std::vector<MenuDef> RootMenus() {
  // root_menu and GroupSelect_menu share this list, so both name the same online menus.
  const std::vector<Step> top = {Menu("QuickSetup_Menu"), Menu("Operating_Menu"),
                                 Menu("Sub_pardHartData")};
  // The offline twin of the operating menu names varSilMode_Menu_OFFLINE,
  // which is no plain twin of varSilMode_Menu1.
  MenuDef operating_offline = OfflineTwin(
      Operating(),
      {.replaced = {{"varSilMode_Menu1", When(AllParameters, {Menu("varSilMode_Menu_OFFLINE")})}}});
  // The online Operating record comes first. The SIL test inside the offline operating menu is
  // replaced whole and is not suffixed further. Its other submenus gain _OFFLINE, and the hot key
  // entry sets no qualifier, unlike the offline root's entries.
  return {
      Operating(),
      {"root_menu", "Online|fr|Exploitation|de|Online|kt|onnrainn", top},
      {"DeviceData_menu",
       "|en|DEVICE DATA       |de|GERAETE-DATEN     |fr|DEVICE DATA       |it|DEVICE DATA       ",
       {Var("tag", kDisplayValue), Var("descriptor", kDisplayValue), Var("message", kDisplayValue),
        Var("date", kDisplayValue)}},
      {"GroupSelect_menu", "|en|GROUP SELECT|de|GRUPPENWAHL|fr|FONCTIONS|it|SELEZ. GRUPPO", top},
      // It names the online menus, not their twins.
      {"offline_root_menu",
       "OFFLINE",
       {Var("SWLock"), Menu("Operating_Menu"), Menu("Sub_pardHartData"),
        ArrayMember(1, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.ddl:4594, 32", kShownValue),
        ArrayMember(1, "ANALOG_VALUE", "7A/2C/0901/KT2C0901.ddl:4595, 32", kShownValue),
        ArrayMember(2, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.ddl:4596, 48", kShownValue),
        ArrayMember(3, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.ddl:4597, 48", kShownValue),
        ArrayMember(4, "DIGITAL_VALUE", "7A/2C/0901/KT2C0901.ddl:4598, 33", kShownValue)}},
      {"hot_key",
       "Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-",
       {ArrayMember(1, "PERCENT_RANGE", "7A/2C/0901/KT2C0901.ddl:4612, 48")}},
      QuickSetup(),
      operating_offline,
      OfflineTwin(QuickSetup()),
  };
}

}  // namespace menus
