#pragma once
// The record groups of the level and linearisation variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::level {

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

}  // namespace variables::level
