#pragma once
// The record groups of the output, display, operation and diagnosis variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::output_diagnosis {

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

}  // namespace variables::output_diagnosis
