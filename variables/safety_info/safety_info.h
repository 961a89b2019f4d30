#pragma once
// The record groups of the safety-lock, identification and host-state variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::safety_info {

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

}  // namespace variables::safety_info
