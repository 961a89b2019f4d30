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
// Subsystem 4: the placeholder variables of parameter access by index.
const std::vector<VariableDef>& PlaceholderVariables();
// Subsystem 7: output, display, operation and diagnosis variables.
const std::vector<VariableDef>& OutputDiagnosisVariables();
// Subsystem 8: level and linearisation variables.
const std::vector<VariableDef>& LevelVariables();
// Subsystem 9: safety-lock, identification and host-state variables.
const std::vector<VariableDef>& SafetyInfoVariables();

}  // namespace variables
