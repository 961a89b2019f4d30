// The menu of the host's table editor for the linearisation table.
#include "menus/menu_def.h"

namespace menus {

std::vector<Step> LinearisationTableEntries() {
  std::vector<Step> steps = {Var("MassUnit"),
                             Var("VolumeUnit"),
                             Var("LevelTankDescription_LOCAL"),
                             Method("ReadTableFromDevice_00"),
                             Method("WriteTableToDevice_00"),
                             Var("StatusCallback_00"),
                             Var("ProgressCallback_00"),
                             Var("TankContentUnit")};
  // The 32 X values, then the 32 Y values, by point number.
  for (int k = 0; k < 32; ++k) steps.push_back(Var("LEInputLevelManual_1_" + std::to_string(k)));
  for (int k = 0; k < 32; ++k) steps.push_back(Var("LE_InputVolume_1_" + std::to_string(k)));
  return steps;
}

std::vector<MenuDef> LinearisationTableMenus() {
  // The label is the name of the collection that holds the menu.
  return {{"LinMenu_00_00", "LinMenu_00", LinearisationTableEntries()}};
}

}  // namespace menus
