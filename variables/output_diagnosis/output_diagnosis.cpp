/*
 * Joins the subsystem's nine group lists into one; Join receives them in catalogue order, which is
 * not the header's declaration order.
 */
#include "variables/output_diagnosis/output_diagnosis.h"

#include "variables/join.h"

namespace variables::output_diagnosis {

std::vector<VariableDef> AllVariables() {
  return Join(AccessVariables, CurrentOutputVariables, ObservationVariables, AlarmVariables,
              DisplayVariables, SimulationVariables, BusMemoryVariables, ServiceVariables,
              MeasuredValueVariables);
}

}  // namespace variables::output_diagnosis
