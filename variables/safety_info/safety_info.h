#pragma once
// The record groups of the safety-lock, identification and host-state variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::safety_info {

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

std::vector<VariableDef> IdentificationVariables();     // identification, sensor, temperatures
std::vector<VariableDef> SilLockVariables();            // the lock, its codes, SilModeAllowed
std::vector<VariableDef> SilConfirmationVariables();    // the thirteen items and the output display
std::vector<VariableDef> ProcessConnectionVariables();  // fasteners, threads, remote seals
std::vector<VariableDef> HostStateVariables();          // host and toolkit state

}  // namespace variables::safety_info
