#pragma once
// What an in-process server hands out: class factories, and the count of
// live objects and locks that tells whether it may be unloaded.
#include "host/object.h"

namespace platform {

class IClassFactory : public virtual host::IObject {
 public:
  virtual host::Ref<host::IObject> CreateInstance() = 0;
  virtual void LockServer(bool lock) = 0;
};

}  // namespace platform
