#pragma once
// The record groups of the pressure, flow and totalizer variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::pressure_flow {

std::vector<VariableDef> FlowVariables();
std::vector<VariableDef> PressureRangeVariables();  // operating mode, unit, range, damping
std::vector<VariableDef> AdjustmentVariables();     // position and sensor adjustment
std::vector<VariableDef> PressureChainVariables();  // pressure chain and sensor limits
std::vector<VariableDef> TotalizerVariables();

// The two entries of a trigger that a method sets to start a device
// function: 0 Abort, 1 Confirm.
std::vector<EntryDef> AbortConfirmEntries();

}  // namespace variables::pressure_flow
