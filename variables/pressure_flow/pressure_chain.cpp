// Placeholder until this group's records land.
#include "variables/pressure_flow/pressure_flow.h"

namespace variables::pressure_flow {

std::vector<VariableDef> PressureChainVariables() { return {}; }

}  // namespace variables::pressure_flow
