#pragma once
// The package's entry points as a host reaches them: the ones linked into
// the test, or those of a copy of its shared library loaded at run time.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "package/server.h"

namespace testing_support {

// The four entry points of one server.
struct Server {
  const char* name;
  DllGetClassObjectFn get_class_object;
  DllCanUnloadNowFn can_unload_now;
  DllRegisterServerFn register_server;
  DllUnregisterServerFn unregister_server;
};

// A loaded copy of the package's shared library.
class Library {
 public:
  explicit Library(const std::filesystem::path& file, int scope = RTLD_LOCAL) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | scope);
    if (!handle_) ADD_FAILURE() << dlerror();
  }
  ~Library() {
    // Unloaded only once the server agrees, as a host does, and never while
    // an exception is on its way out of the test: it may be the package's,
    // and the test framework still has to read it.
    if (handle_ && std::uncaught_exceptions() == 0 && server().can_unload_now() == host::kOk) {
      dlclose(handle_);
    }
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  bool loaded() const { return handle_ != nullptr; }
  void* Symbol(const char* name) const { return dlsym(handle_, name); }
  Server server() const {
    return {"loaded", reinterpret_cast<DllGetClassObjectFn>(Symbol("DllGetClassObject")),
            reinterpret_cast<DllCanUnloadNowFn>(Symbol("DllCanUnloadNow")),
            reinterpret_cast<DllRegisterServerFn>(Symbol("DllRegisterServer")),
            reinterpret_cast<DllUnregisterServerFn>(Symbol("DllUnregisterServer"))};
  }

 private:
  void* handle_ = nullptr;
};

// An object of the class, made through the server's class factory.
template <class I>
host::Ref<I> Create(const Server& server, std::string_view class_id) {
  host::Ref<platform::IClassFactory> factory;
  EXPECT_EQ(server.get_class_object(std::string(class_id).c_str(), &factory), host::kOk);
  if (!factory) return nullptr;
  return std::dynamic_pointer_cast<I>(factory->CreateInstance());
}

}  // namespace testing_support
