/*
 * Builds the level subsystem's record list by calling each group function once and appending its
 * records in the order listed.
 */
#include "variables/level/level.h"

#include "variables/join.h"

namespace variables::level {

std::vector<VariableDef> AllVariables() {
  return Join(LevelSelectionVariables, LevelValueVariables, LinearisationRangeVariables,
              DensityGeometryVariables, LevelUnitVariables, TankContentVariables,
              TableEditingVariables, TableEntryVariables, TableEditorVariables);
}

}  // namespace variables::level
