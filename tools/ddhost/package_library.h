#pragma once
// The package as a host sees it: its shared library, loaded through the
// exported entry points, and the two objects its class factories make.
#include <string>

#include "host/component.h"

namespace ddhost {

// The library next to ddhost in the build (../lib).
std::string DefaultLibrary();

class Package {
 public:
  explicit Package(const std::string& file);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;
  host::IKernelInformation& info() { return *info_; }
  host::IDDDataModel& model() { return *model_; }

 private:
  void* handle_ = nullptr;
  host::Ref<host::IKernelInformation> info_;
  host::Ref<host::IDDDataModel> model_;
};

}  // namespace ddhost
