#pragma once
// Device parameters by number: the table behind variable_array_val, shared
// by the arrays and by whatever reads or writes parameters by number.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace arrays {

struct Parameter {
  std::int16_t number;
  std::string_view variable;
};

// All 348 parameters, in the element order of variable_array_val.
std::span<const Parameter> ParameterIndexTable();

// The variable that holds the parameter of that number; empty when the
// table has no such number (the linearisation points 10020 to 10051 travel
// through their own arrays and are not in it).
std::string_view ParameterVariable(int number);

// The number under which the variable is a parameter, if it is one.
std::optional<std::int16_t> ParameterNumber(std::string_view variable);

}  // namespace arrays
