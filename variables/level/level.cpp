#include "variables/level/level.h"

namespace variables::level {

// Not built yet: requests for these variables return the host's object as it came.
std::vector<VariableDef> AllVariables() { return {}; }

}  // namespace variables::level
