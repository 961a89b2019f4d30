#pragma once
// Every host interface derives from IObject, the stand-in for the standard
// dispatch interface. Objects are created only through activation
// (host::New), so the host side can answer and record every creation.
#include <memory>
#include <string>
#include <string_view>

#include "host/error.h"

namespace host {

class IObject {
 public:
  virtual ~IObject() = default;
};

template <class T>
using Ref = std::shared_ptr<T>;

// Creates an instance of a registered class by its name; fails with a host
// error when no class of that name is registered. Answered by the
// process-wide class table (platform library).
Ref<IObject> CreateObject(std::string_view class_name);

template <class I>
Ref<I> New() {
  Ref<IObject> obj = CreateObject(I::kClassName);
  auto typed = std::dynamic_pointer_cast<I>(obj);
  if (!typed) {
    throw Error(kNoInterface, std::string(I::kClassName), "class does not implement the interface");
  }
  return typed;
}

// A host answer that the component goes on to use must not be Nothing.
template <class T>
const Ref<T>& Require(const Ref<T>& obj, const char* what) {
  if (!obj) throw Error(kPointer, what, "object reference is Nothing");
  return obj;
}
// A temporary is handed back by value, so that a reference bound to the
// result does not outlive it.
template <class T>
Ref<T> Require(Ref<T>&& obj, const char* what) {
  if (!obj) throw Error(kPointer, what, "object reference is Nothing");
  return std::move(obj);
}

}  // namespace host
