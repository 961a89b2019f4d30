#include "tools/ddhost/package_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "package/resources.h"
#include "package/server.h"

namespace ddhost {
namespace {

template <class I>
host::Ref<I> Create(DllGetClassObjectFn get, std::string_view class_id) {
  host::Ref<platform::IClassFactory> factory;
  if (get(std::string(class_id).c_str(), &factory) != host::kOk || !factory) {
    throw std::runtime_error("package has no class " + std::string(class_id));
  }
  auto obj = std::dynamic_pointer_cast<I>(factory->CreateInstance());
  if (!obj) {
    throw std::runtime_error("package class " + std::string(class_id) + " has the wrong interface");
  }
  return obj;
}

}  // namespace

std::string DefaultLibrary() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "lib" / DDHOST_DEFAULT_LIBRARY).string();
}

Package::Package(const std::string& file) {
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load package: ") + dlerror());
  auto get = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle_, "DllGetClassObject"));
  if (!get) throw std::runtime_error("package exports no DllGetClassObject");
  info_ = Create<host::IKernelInformation>(get, package::kKernelInformationClassId);
  model_ = Create<host::IDDDataModel>(get, package::kDDDataModelClassId);
}

Package::~Package() {
  info_.reset();
  model_.reset();
  // The library stays loaded: objects it made may live in the simulated
  // host until the process ends.
}

}  // namespace ddhost
