#include "variables/safety_info/safety_info.h"

namespace variables::safety_info {

// Not built yet: requests for these variables return the host's object as it came.
std::vector<VariableDef> AllVariables() { return {}; }

}  // namespace variables::safety_info
