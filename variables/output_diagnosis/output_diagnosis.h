#pragma once
// The record groups of the output, display, operation and diagnosis variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::output_diagnosis {

// Every record of the subsystem, its groups joined in catalogue order.
std::vector<VariableDef> AllVariables();

std::vector<VariableDef> CurrentOutputVariables();  // output current, fail mode, current trim
std::vector<VariableDef> DisplayVariables();        // the local display's settings
std::vector<VariableDef> AccessVariables();         // access code, switches, reset code, hours
std::vector<VariableDef> AlarmVariables();          // alarm tables, acknowledgement, alarm times
std::vector<VariableDef> BusMemoryVariables();      // long tag, bus address, data memory
std::vector<VariableDef> ObservationVariables();    // user limits, peak hold, counters
std::vector<VariableDef> ServiceVariables();        // parameters valid under the service term
std::vector<VariableDef> SimulationVariables();     // simulation mode and simulated values
std::vector<VariableDef> MeasuredValueVariables();  // the measured value and its percentage

}  // namespace variables::output_diagnosis
