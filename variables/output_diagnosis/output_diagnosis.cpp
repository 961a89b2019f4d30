#include "variables/output_diagnosis/output_diagnosis.h"

namespace variables::output_diagnosis {

// Not built yet: requests for these variables return the host's object as it came.
std::vector<VariableDef> AllVariables() { return {}; }

}  // namespace variables::output_diagnosis
