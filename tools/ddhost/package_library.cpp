#include "tools/ddhost/package_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "package/resources.h"
#include "package/server.h"
#include "platform/mapped_file.h"
#include "simhost/input_text.h"
#include "tools/ddhost/usage_error.h"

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

std::filesystem::path OwnFile() {
  // The file this code was mapped from: not /proc/self/exe, which names the
  // loader where ddhost was started through it, nor argv[0]. Resolved, so
  // that a link to ddhost finds the library beside the file itself.
  const auto own = platform::MappedFile(reinterpret_cast<const void*>(&OwnFile)).Path();
  std::error_code error;
  const auto file = std::filesystem::canonical(own, error);
  return error ? std::filesystem::path() : file;
}

std::string DefaultLibraryBeside(const std::filesystem::path& own_file) {
  if (own_file.empty()) {
    throw UsageError{"cannot find ddhost's own folder to load its library from: give --library"};
  }
  return (own_file.parent_path().parent_path() / "lib" / DDHOST_DEFAULT_LIBRARY).string();
}

std::string DefaultLibrary() { return DefaultLibraryBeside(OwnFile()); }

void* LoadLibrary(const std::string& file) {
  // The load runs on a thread of its own, so that one that never ends is
  // noticed; the thread is left to the process's end.
  struct Load {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    void* handle = nullptr;
    std::string error;
  };
  const auto load = std::make_shared<Load>();
  std::thread([load, file] {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror is the loading thread's own.
    const char* error = handle ? nullptr : ::dlerror();
    const std::lock_guard lock(load->mutex);
    load->handle = handle;
    if (error) load->error = error;
    load->done = true;
    load->ended.notify_all();
  }).detach();
  // Only the time the process ran counts: it is waited for in short steps,
  // each counted as at most its length, so that a time the process was
  // stopped (Ctrl-Z, a debugger's breakpoint in the package's start-up)
  // counts as one step.
  std::unique_lock lock(load->mutex);
  std::chrono::steady_clock::duration counted{};
  for (auto last = std::chrono::steady_clock::now();
       !load->ended.wait_for(lock, kLoadWaitStep, [&] { return load->done; });) {
    const auto now = std::chrono::steady_clock::now();
    counted += std::min<std::chrono::steady_clock::duration>(now - last, kLoadWaitStep);
    last = now;
    if (counted < kLoadTimeLimit) continue;
    throw LoadDidNotEnd("library " + simhost::EchoQuoted(file) + ": loading did not end within " +
                        std::to_string(kLoadTimeLimit.count()) +
                        " s (a pipe or a device where the loader looks for it?)");
  }
  if (!load->handle) throw std::runtime_error("cannot load package: " + load->error);
  return load->handle;
}

Package::Package(const std::string& file) {
  handle_ = LoadLibrary(file);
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
