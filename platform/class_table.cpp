/*
 * Keeps one process-wide map from class name to factory. Register and Unregister change the map,
 * Has and Create look names up in it, and host::CreateObject forwards to Create. The map sits in a
 * static inside impl(), so it is built on first use.
 */
#include "platform/class_table.h"

#include <map>

namespace platform {

struct ClassTable::Impl {
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, Factory, std::less<>> factories;
};

ClassTable& ClassTable::Instance() {
  static ClassTable table;
  return table;
}

ClassTable::Impl& ClassTable::impl() const {
  static Impl impl;
  return impl;
}

void ClassTable::Register(std::string_view class_name, Factory factory) {
  impl().factories.insert_or_assign(std::string(class_name), std::move(factory));
}

void ClassTable::Unregister(std::string_view class_name) {
  auto& f = impl().factories;
  if (auto it = f.find(class_name); it != f.end()) f.erase(it);
}

bool ClassTable::Has(std::string_view class_name) const {
  return impl().factories.find(class_name) != impl().factories.end();
}

host::Ref<host::IObject> ClassTable::Create(std::string_view class_name) const {
  auto it = impl().factories.find(class_name);
  if (it == impl().factories.end()) {
    throw host::Error(host::kClassNotAvailable, std::string(class_name), "class not registered");
  }
  auto obj = it->second();
  // A factory that returns null is reported as a failure, so callers never get an empty Ref.
  if (!obj) throw host::Error(host::kFail, std::string(class_name), "class factory gave Nothing");
  return obj;
}

}  // namespace platform

namespace host {
Ref<IObject> CreateObject(std::string_view class_name) {
  return platform::ClassTable::Instance().Create(class_name);
}
}  // namespace host
