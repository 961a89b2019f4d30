// Placeholder until this group's records land.
#include "variables/standard/standard.h"

namespace variables::standard {

std::vector<VariableDef> CommonTableVariables() { return {}; }

}  // namespace variables::standard
