#pragma once
// The placeholder variables of parameter access by index: one table, one
// record each made from it.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "variables/variable_def.h"

namespace variables::placeholders {

enum class Layout : std::uint8_t { kByte, kText };

// Three placeholders stand for no parameter of the index table.
inline constexpr int kNoParameter = -1;

struct Placeholder {
  std::string_view name;
  int parameter;  // its number in the parameter index table, or kNoParameter
  Layout layout;
};

std::span<const Placeholder> Placeholders();

// Every record of the subsystem, in catalogue order.
std::vector<VariableDef> AllVariables();

}  // namespace variables::placeholders
