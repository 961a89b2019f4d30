#pragma once
// Methods and the method context.
#include "host/items.h"

namespace host {

class IDDMethod : public IItemView {
 public:
  static constexpr const char* kClassName = "DDMethod";
  virtual bool Validity() = 0;
  virtual void SetValidity(bool valid) = 0;
};

class IMethodContext : public virtual IObject {};

}  // namespace host
