#pragma once
// The process-wide table of creatable classes. The host fills it with the
// classes of its object model; the component creates every host object
// through it (host::New). It lives in the platform's shared library so that
// host and component see one table.
#include <functional>
#include <string>
#include <string_view>

#include "host/object.h"

namespace platform {

using Factory = std::function<host::Ref<host::IObject>()>;

class ClassTable {
 public:
  static ClassTable& Instance();

  // Replaces any factory registered under the same name.
  void Register(std::string_view class_name, Factory factory);
  void Unregister(std::string_view class_name);
  bool Has(std::string_view class_name) const;
  host::Ref<host::IObject> Create(std::string_view class_name) const;

 private:
  ClassTable() = default;
  struct Impl;
  Impl& impl() const;
};

}  // namespace platform
