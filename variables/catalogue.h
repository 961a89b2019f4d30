#pragma once
// The variable records of each subsystem that has landed. The package binds
// each record to its name for the two variable dispatchers.
#include <vector>

#include "variables/variable_def.h"

namespace variables {

// Subsystem 2: the HART standard variables and the DD's helper variables.
const std::vector<VariableDef>& StandardVariables();
// Subsystem 3: pressure, flow and totalizer variables.
const std::vector<VariableDef>& PressureFlowVariables();

}  // namespace variables
