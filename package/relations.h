#pragma once
// The refresh and unit relations: fixed lists of variable names, handed to
// the host as fresh references on every evaluation.
#include <span>
#include <string_view>

#include "host/items.h"

namespace package {

struct RefreshRelationDef {
  std::string_view name;
  std::span<const std::string_view> update_items;
  std::span<const std::string_view> watch_items;
};

struct UnitRelationDef {
  std::string_view name;
  std::string_view unit_variable;
  std::span<const std::string_view> dependent_items;
};

// In DD order.
std::span<const RefreshRelationDef> RefreshRelations();
std::span<const UnitRelationDef> UnitRelations();

}  // namespace package
