#pragma once
// Joins the record groups of a subsystem into one list, in the order given.
#include <iterator>
#include <vector>

namespace variables {

template <class First, class... Rest>
auto Join(First first, Rest... rest) {
  auto all = first();
  (
      [&] {
        auto part = rest();
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
      }(),
      ...);
  return all;
}

}  // namespace variables
