#include "variables/placeholders/placeholders.h"

namespace variables::placeholders {

// Not built yet: requests for these variables return the host's object as it came.
std::vector<VariableDef> AllVariables() { return {}; }

}  // namespace variables::placeholders
