#pragma once
// Commands, arrays and collections: what registration and the run-time
// lookups use of them. The members that fill them come with their subsystem.
#include <cstdint>
#include <string>

#include "host/items.h"

namespace host {

class IArrayElement : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ArrayElement";
  virtual std::int16_t Index() = 0;
  virtual void SetIndex(std::int16_t index) = 0;
  virtual void SetReference(const Ref<IItemRef>& ref) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

class IElementList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ElementList";
  virtual void Add(const Ref<IArrayElement>& element, std::int32_t before, std::int32_t after) = 0;
  virtual std::int32_t Count() = 0;
  // 1-based, in the list's order.
  virtual Ref<IArrayElement> Item(std::int32_t position) = 0;
};

class IDDArray : public IItemView {
 public:
  static constexpr const char* kClassName = "DDArray";
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ref<IElementList> Elements() = 0;
  virtual void SetElements(const Ref<IElementList>& list) = 0;
};

class IDDMemberCollection : public IItemView {
 public:
  static constexpr const char* kClassName = "DDMemberCollection";
};

class IDDHartCommand : public IItemView {
 public:
  static constexpr const char* kClassName = "DDHartCommand";
};

}  // namespace host
