#pragma once
// The record groups of the placeholder variables of parameter access by index.
#include <vector>

#include "variables/variable_def.h"

namespace variables::placeholders {

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

}  // namespace variables::placeholders
