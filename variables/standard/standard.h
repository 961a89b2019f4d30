#pragma once
// The record groups of the standard HART variables.
#include <vector>

#include "variables/variable_def.h"

namespace variables::standard {

std::vector<VariableDef> StatusByteVariables();      // xmtr_specific_status_0 to _16
std::vector<VariableDef> UniversalVariables();       // response_code to final_assembly_number
std::vector<VariableDef> CommonPracticeVariables();  // response_preambles to output_transfer_function
std::vector<VariableDef> CommonTableVariables();     // unique_device_type_code to analog_output_numbers_code
std::vector<VariableDef> HelperVariables();          // format to format_table_index

}  // namespace variables::standard
