#pragma once
// Menus.
#include "host/items.h"

namespace host {

class IDDMenu : public IItemView {
 public:
  static constexpr const char* kClassName = "DDMenu";
};

}  // namespace host
