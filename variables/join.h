#pragma once
// Joins the record groups of a subsystem into one list, in the order given.
#include <iterator>
#include <vector>

#include "variables/variable_def.h"

namespace variables {

template <class... Groups>
std::vector<VariableDef> Join(Groups... groups) {
  std::vector<VariableDef> all;
  (
      [&] {
        auto part = groups();
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
      }(),
      ...);
  return all;
}

}  // namespace variables
