#include "package/server.h"

#include <atomic>

#include "package/classes.h"
#include "package/resources.h"
#include "platform/mapped_file.h"
#include "platform/printable.h"
#include "platform/registry.h"

namespace package {
namespace {

std::atomic<long> g_live{0};

template <class T>
class ClassFactory final : public platform::IClassFactory, private LiveObject {
 public:
  host::Ref<host::IObject> CreateInstance() override { return std::make_shared<T>(); }
  void LockServer(bool lock) override {
    if (lock) {
      AddLiveObject();
    } else {
      ReleaseLiveObject();
    }
  }
};

std::string ProgId(std::string_view class_name) {
  return std::string(EmbeddedTypeLibrary().name) + "." + std::string(class_name);
}

std::string LibraryKey() {
  const auto& lib = EmbeddedTypeLibrary();
  return "TypeLib\\" + std::string(lib.library_id);
}

std::string LibraryVersion() {
  const auto& lib = EmbeddedTypeLibrary();
  return std::to_string(lib.major) + "." + std::to_string(lib.minor);
}

// Runs a registration call: the host gets the platform's return code, and
// the reason of a failure stays readable through Registry::LastFailure.
template <class Body>
host::HResult Registration(Body body) {
  try {
    body();
    platform::Registry::SetLastFailure({});
    return host::kOk;
  } catch (const host::Error& e) {
    platform::Registry::SetLastFailure(e.description());
    return e.code();
  } catch (const std::exception& e) {
    platform::Registry::SetLastFailure(e.what());
    return host::kFail;
  } catch (...) {
    platform::Registry::SetLastFailure("an unknown failure");
    return host::kFail;
  }
}

// Made while the library loads, from an address of its own: a relative
// path names the file only against the folder of that moment, and an
// exported symbol may be bound to another copy of the package.
void Here() {}
const platform::MappedFile g_loaded(reinterpret_cast<const void*>(&Here));

host::Error NoLongerLoaded(const char* source, const std::string& file) {
  return host::Error(
      host::kFail, source,
      "the server's file " + platform::QuotedPath(file) + " is no longer the file that was loaded");
}

}  // namespace

// Named when asked: a folder renamed since the load is followed, and a file
// deleted or replaced since names nothing.
std::string ServerFile(const char* source) {
  const std::string file = g_loaded.Path();
  if (!file.empty()) return file;
  if (g_loaded.PathAtLoad().empty()) {
    throw host::Error(host::kFail, source, "the server's file cannot be named");
  }
  throw NoLongerLoaded(source, g_loaded.PathAtLoad());
}

long LiveObjects() { return g_live.load(); }
void AddLiveObject() { ++g_live; }
void ReleaseLiveObject() { --g_live; }

}  // namespace package

using namespace package;

host::HResult DllGetClassObject(const char* class_id, host::Ref<platform::IClassFactory>* factory) {
  if (!factory) return host::kPointer;
  factory->reset();
  if (!class_id) return host::kPointer;
  std::string_view id(class_id);
  if (id == kKernelInformationClassId) {
    *factory = std::make_shared<ClassFactory<KernelInformation>>();
  } else if (id == kDDDataModelClassId) {
    *factory = std::make_shared<ClassFactory<DDDataModel>>();
  } else {
    return host::kClassNotAvailable;
  }
  return host::kOk;
}

host::HResult DllCanUnloadNow() { return LiveObjects() == 0 ? host::kOk : host::kFalse; }

host::HResult DllRegisterServer() {
  return Registration([] {
    const auto file = ServerFile("DllRegisterServer");
    platform::Registry::Edit edit;
    // What is recorded is what a host would load: the file may be replaced
    // while another writer holds the registry.
    edit.Require([file] {
      if (!g_loaded.Reaches(file)) throw NoLongerLoaded("DllRegisterServer", file);
    });
    for (const auto& cls : EmbeddedTypeLibrary().classes) {
      std::string key = "CLSID\\" + std::string(cls.class_id);
      edit.Set(key, std::string(cls.name));
      edit.Set(key + "\\InprocServer32", file);
      edit.Set(key + "\\InprocServer32\\ThreadingModel", "Apartment");
      edit.Set(key + "\\ProgID", ProgId(cls.name));
      edit.Set(key + "\\TypeLib", std::string(EmbeddedTypeLibrary().library_id));
      edit.Set(ProgId(cls.name) + "\\CLSID", std::string(cls.class_id));
    }
    std::string lib = LibraryKey() + "\\" + LibraryVersion();
    edit.Set(lib, std::string(EmbeddedTypeLibrary().name));
    edit.Set(lib + "\\0\\win32", file);
    platform::Registry::Apply(edit);
  });
}

host::HResult DllUnregisterServer() {
  return Registration([] {
    platform::Registry::Edit edit;
    for (const auto& cls : EmbeddedTypeLibrary().classes) {
      edit.RemoveTree("CLSID\\" + std::string(cls.class_id));
      edit.RemoveTree(ProgId(cls.name));
    }
    edit.RemoveTree(LibraryKey());
    platform::Registry::Apply(edit);
  });
}
