#pragma once
// The package as a host sees it: its shared library, loaded through the
// exported entry points, and the two objects its class factories make.
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "host/component.h"

namespace ddhost {

// ddhost's own file, links resolved, however it was started (by a link,
// through PATH, through the dynamic loader); empty where it cannot be named.
std::filesystem::path OwnFile();

// The library next to ddhost in the build (../lib from its own folder). A
// UsageError that says to give --library where ddhost cannot tell its own
// folder: the current folder is never taken in its place.
std::string DefaultLibrary();
std::string DefaultLibraryBeside(const std::filesystem::path& own_file);

// Far longer than loading the package takes, even under sanitizers. A load
// that takes longer waits on a file that never opens: a pipe or a device
// where the loader looks.
// Only the time ddhost runs counts, measured in steps of kLoadWaitStep.
constexpr auto kLoadTimeLimit = std::chrono::seconds(5);
constexpr auto kLoadWaitStep = std::chrono::milliseconds(50);

// A load that did not end in time. The loader still holds its lock, which
// a normal exit takes to unload libraries: the process must end at once
// (std::_Exit) once this is said.
struct LoadDidNotEnd : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// dlopen's handle, or a failure with the loader's reason; a LoadDidNotEnd
// after kLoadTimeLimit.
void* LoadLibrary(const std::string& file);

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
