#pragma once
// Menus: the host's menu object, its ordered entry list and one entry.
#include <cstdint>
#include <string>

#include "host/items.h"

namespace host {

enum MenuItemQualifier : std::int32_t {
  QUALIFIER_DISPLAY_VALUE = 0,
  QUALIFIER_READ_ONLY = 1,
};

// One entry: the item it shows (or an empty reference) and its
// presentation flags.
class IMenuItem : public virtual IObject {
 public:
  static constexpr const char* kClassName = "MenuItem";
  virtual void SetReference(const Ref<IItemRef>& ref) = 0;
  virtual void SetQualifier(std::int32_t index, bool value) = 0;
};

// The ordered entries of one menu. Add(item, 0, 0) appends.
class IMenuItemList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "MenuItemList";
  virtual void Add(const Ref<IMenuItem>& item, std::int32_t before, std::int32_t after) = 0;
};

class IDDMenu : public IItemView {
 public:
  static constexpr const char* kClassName = "DDMenu";
  virtual Ref<IMenuItemList> Items() = 0;
  virtual void SetItems(const Ref<IMenuItemList>& list) = 0;
  virtual void SetLabel(const std::string& text) = 0;
};

}  // namespace host
