// Placeholder until this group's records land.
#include "variables/standard/standard.h"

namespace variables::standard {

std::vector<VariableDef> CommonPracticeVariables() { return {}; }

}  // namespace variables::standard
