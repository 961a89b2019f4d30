#pragma once
// The record groups of the level and linearisation variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::level {

std::vector<VariableDef> LevelSelectionVariables();      // level type and measurands
std::vector<VariableDef> LevelUnitVariables();           // unit selectors and user units
std::vector<VariableDef> LevelValueVariables();          // range, calibration, measured level
std::vector<VariableDef> DensityGeometryVariables();     // densities and tank geometry
std::vector<VariableDef> TankContentVariables();         // tank content range and value
std::vector<VariableDef> LinearisationRangeVariables();  // the table's input ranges
std::vector<VariableDef> TableEditingVariables();        // line-by-line table editing
std::vector<VariableDef> TableEntryVariables();          // the 64 table points
std::vector<VariableDef> TableEditorVariables();         // the host's table editor

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

}  // namespace variables::level
