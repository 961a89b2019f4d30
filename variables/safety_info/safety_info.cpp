/*
 * Gathers the five record groups declared in the header into the single list AllVariables returns.
 */
#include "variables/safety_info/safety_info.h"

#include "variables/join.h"

namespace variables::safety_info {

std::vector<VariableDef> AllVariables() {
  return Join(IdentificationVariables, SilLockVariables, SilConfirmationVariables,
              ProcessConnectionVariables, HostStateVariables);
}

}  // namespace variables::safety_info
