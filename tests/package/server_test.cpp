// The in-process server: class factories, unloading, self-registration, and
// the shared library as a host loads it (its exports and its own location).
#include "package/server.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "package/classes.h"
#include "package/resources.h"
#include "platform/descriptor.h"
#include "platform/printable.h"
#include "platform/registry.h"
#include "tests/support/in_folder.h"
#include "tests/support/loaded_server.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/process_state.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace package {
namespace {

namespace fs = std::filesystem;

using testing_support::Create;
using testing_support::Library;
using testing_support::Server;

// The entry points linked into this test.
Server Linked() {
  return {"linked", &DllGetClassObject, &DllCanUnloadNow, &DllRegisterServer, &DllUnregisterServer};
}

using testing_support::InFolder;
using testing_support::TempDir;

// Clears any registry choice before and after each test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* env = std::getenv(platform::Registry::kEnvironmentVariable)) saved_env_ = env;
    unsetenv(platform::Registry::kEnvironmentVariable);
    platform::Registry::SetLocation({});
  }
  void TearDown() override {
    platform::Registry::SetLocation({});
    if (saved_env_) setenv(platform::Registry::kEnvironmentVariable, saved_env_->c_str(), 1);
  }

  // Registers through the server and checks the entries of both classes.
  void ExpectRegistered(const Server& server, const fs::path& server_file) {
    ASSERT_EQ(server.register_server(), host::kOk) << platform::Registry::LastFailure();
    auto entries = platform::Registry::Load();
    const TypeLibrary& lib = EmbeddedTypeLibrary();
    for (const auto& cls : lib.classes) {
      SCOPED_TRACE(std::string(cls.name));
      const std::string key = "CLSID\\" + std::string(cls.class_id);
      const std::string prog_id = "QRVKTS_H7A2C0901." + std::string(cls.name);
      EXPECT_EQ(entries[key + "\\ProgID"], prog_id);
      EXPECT_EQ(entries[prog_id + "\\CLSID"], cls.class_id);
      EXPECT_EQ(entries[key + "\\InprocServer32"], server_file.string());
      EXPECT_EQ(entries[key + "\\InprocServer32\\ThreadingModel"], "Apartment");
      EXPECT_EQ(entries[key + "\\TypeLib"], lib.library_id);
    }
    bool type_library = false;
    for (const auto& [key, value] : entries) {
      type_library |= key.rfind("TypeLib\\" + std::string(lib.library_id), 0) == 0;
    }
    EXPECT_TRUE(type_library);
  }

  // Nothing of the package is left, and nothing else was removed.
  void ExpectUnregistered(const Server& server) {
    ASSERT_EQ(server.unregister_server(), host::kOk);
    const TypeLibrary& lib = EmbeddedTypeLibrary();
    auto entries = platform::Registry::Load();
    for (const auto& [key, value] : entries) {
      for (std::string_view id : {lib.library_id, lib.classes[0].class_id, lib.classes[1].class_id,
                                  std::string_view("QRVKTS_H7A2C0901.")}) {
        EXPECT_EQ(key.find(id), std::string::npos) << key;
      }
    }
    EXPECT_EQ(entries["CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32"],
              "/other/server.so");
  }

  TempDir dir;
  std::optional<std::string> saved_env_;
};

// The same checks hold for the server linked into this test and for the
// shared library a host loads.
class ServerTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      library_ = std::make_unique<Library>(DD_PACKAGE_LIBRARY);
      ASSERT_TRUE(library_->loaded());
      server_ = library_->server();
    } else {
      server_ = Linked();
    }
  }
  // Objects first, the library last.
  void TearDown() override { library_.reset(); }

  std::unique_ptr<Library> library_;
  Server server_{};
};

TEST_P(ServerTest, ClassFactoriesByClassId) {
  auto info = Create<host::IKernelInformation>(server_, kKernelInformationClassId);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->ServerName(), "QRVKTS_H7A2C0901.dll");
  auto model = Create<host::IDDDataModel>(server_, kDDDataModelClassId);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetCompilerAttrs()->Count(), 0);
  // Each factory makes its own class only.
  EXPECT_FALSE(Create<host::IDDDataModel>(server_, kKernelInformationClassId));
  EXPECT_FALSE(Create<host::IKernelInformation>(server_, kDDDataModelClassId));

  // Identifiers are matched exactly; a failed request hands out nothing.
  for (const char* id :
       {"{00000000-0000-0000-0000-000000000000}", "", "{a90ce2c3-66e3-4b90-a72c-e47a247140c8}",
        "A90CE2C3-66E3-4B90-A72C-E47A247140C8"}) {
    host::Ref<platform::IClassFactory> factory;
    ASSERT_EQ(server_.get_class_object(std::string(kDDDataModelClassId).c_str(), &factory),
              host::kOk);
    EXPECT_EQ(server_.get_class_object(id, &factory), host::kClassNotAvailable) << id;
    EXPECT_FALSE(factory) << id;
  }
  host::Ref<platform::IClassFactory> factory;
  EXPECT_EQ(server_.get_class_object(nullptr, &factory), host::kPointer);
  EXPECT_EQ(server_.get_class_object(std::string(kDDDataModelClassId).c_str(), nullptr),
            host::kPointer);
}

TEST_P(ServerTest, UnloadableOnlyWhileNothingLives) {
  ASSERT_EQ(server_.can_unload_now(), host::kOk);
  {
    auto info = Create<host::IKernelInformation>(server_, kKernelInformationClassId);
    auto model = Create<host::IDDDataModel>(server_, kDDDataModelClassId);
    EXPECT_EQ(server_.can_unload_now(), host::kFalse);
    info.reset();
    EXPECT_EQ(server_.can_unload_now(), host::kFalse);  // the data model lives on
  }
  EXPECT_EQ(server_.can_unload_now(), host::kOk);

  // A lock holds the server after its factory is gone, until unlocked.
  host::Ref<platform::IClassFactory> factory;
  ASSERT_EQ(server_.get_class_object(std::string(kKernelInformationClassId).c_str(), &factory),
            host::kOk);
  factory->LockServer(true);
  factory.reset();
  EXPECT_EQ(server_.can_unload_now(), host::kFalse);
  ASSERT_EQ(server_.get_class_object(std::string(kKernelInformationClassId).c_str(), &factory),
            host::kOk);
  factory->LockServer(false);
  factory.reset();
  EXPECT_EQ(server_.can_unload_now(), host::kOk);
}

INSTANTIATE_TEST_SUITE_P(LinkedAndLoaded, ServerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Loaded" : "Linked"; });

// The linked server lives in this test's own file, by whatever path it was
// started: it records the path that reaches that file.
fs::path ThisFile() {
  const auto file = platform::Registry::Read(
      "CLSID\\" + std::string(EmbeddedTypeLibrary().classes[0].class_id) + "\\InprocServer32");
  EXPECT_TRUE(file && fs::path(*file).is_absolute() && fs::equivalent(*file, DD_TEST_BINARY))
      << file.value_or("(nothing registered)");
  return file.value_or("");
}

TEST_F(RegistryTest, RegisterWritesAndUnregisterRemovesTheEntries) {
  platform::Registry::SetLocation(dir.path() / "registry.txt");
  platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                            "/other/server.so");
  ASSERT_EQ(DllRegisterServer(), host::kOk);
  ExpectRegistered(Linked(), ThisFile());
  // Registering again changes nothing.
  auto once = platform::Registry::Load();
  ASSERT_EQ(DllRegisterServer(), host::kOk);
  EXPECT_EQ(platform::Registry::Load(), once);
  ExpectUnregistered(Linked());
  // Unregistering what is not there is no failure.
  EXPECT_EQ(DllUnregisterServer(), host::kOk);
}

// A registry the package's entries would take past the size it reads
// refuses the registration as it stands; what the package wrote before can
// still be taken back.
TEST_F(RegistryTest, ARegistrationThatWouldOverfillTheFileIsRefusedAndCanBeUndone) {
  const fs::path file = dir.path() / "registry.txt";
  platform::Registry::SetLocation(file);
  const std::uintmax_t limit = std::uintmax_t{4} << 20;
  // Another tool's comment fills the file to 100 bytes under the limit.
  const auto fill = [&] {
    const auto filler = static_cast<std::size_t>(limit - 100 - fs::file_size(file));
    std::ofstream(file, std::ios::app) << "#" << std::string(filler - 2, 'x') << "\n";
    ASSERT_EQ(fs::file_size(file), limit - 100);
  };
  ASSERT_EQ(DllRegisterServer(), host::kOk);
  fill();
  EXPECT_EQ(DllRegisterServer(), host::kOk);  // nothing to add
  ASSERT_EQ(DllUnregisterServer(), host::kOk);

  fill();
  const auto before = platform::Registry::Load();
  EXPECT_NE(DllRegisterServer(), host::kOk);
  EXPECT_NE(platform::Registry::LastFailure().find("larger than 4 MiB"), std::string::npos)
      << platform::Registry::LastFailure();
  EXPECT_EQ(fs::file_size(file), limit - 100);
  EXPECT_EQ(platform::Registry::Load(), before);
  EXPECT_EQ(DllUnregisterServer(), host::kOk);
}

// One entry per line: a key or value that would break a line, or a key that
// would hide the separator, is refused and the file stays as it was.
TEST_F(RegistryTest, EntriesThatWouldBreakTheFileAreRefused) {
  platform::Registry::SetLocation(dir.path() / "registry.txt");
  platform::Registry::Write("a", "1");
  const auto before = platform::Registry::Load();
  EXPECT_THROW(platform::Registry::Write("b", "x\nInjected=1"), host::Error);
  EXPECT_THROW(platform::Registry::Write("c=d", "1"), host::Error);
  EXPECT_THROW(platform::Registry::Apply(platform::Registry::Edit().Set("e\r", "1")), host::Error);
  EXPECT_EQ(platform::Registry::Load(), before);
}

TEST_F(RegistryTest, TheEnvironmentNamesTheRegistryWhenTheHostDoesNot) {
  setenv(platform::Registry::kEnvironmentVariable, (dir.path() / "env.txt").c_str(), 1);
  ASSERT_EQ(DllRegisterServer(), host::kOk);
  EXPECT_TRUE(fs::exists(dir.path() / "env.txt"));
}

TEST_F(RegistryTest, RegistrationFailsWithoutAUsableRegistryFile) {
  EXPECT_NE(DllRegisterServer(), host::kOk);
  EXPECT_NE(DllUnregisterServer(), host::kOk);

  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  platform::Registry::SetLocation("relative-registry.txt");
  EXPECT_NE(DllRegisterServer(), host::kOk);
  EXPECT_NE(DllUnregisterServer(), host::kOk);
  EXPECT_FALSE(fs::exists(dir.path() / "relative-registry.txt"));

  platform::Registry::SetLocation(dir.path() / "missing-folder" / "registry.txt");
  EXPECT_NE(DllRegisterServer(), host::kOk);
  platform::Registry::SetLocation(dir.path());
  EXPECT_NE(DllRegisterServer(), host::kOk);
  fs::current_path(cwd);
}

// A failed registration leaves its reason for the host, whether the host
// linked the server or loaded its library; a success clears it.
TEST_F(RegistryTest, AFailureLeavesItsReasonForTheHost) {
  Library library(DD_PACKAGE_LIBRARY);
  ASSERT_TRUE(library.loaded());
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const Server& server : {Linked(), library.server()}) {
    SCOPED_TRACE(server.name);
    platform::Registry::SetLocation({});
    EXPECT_NE(server.register_server(), host::kOk);
    EXPECT_EQ(platform::Registry::LastFailure(), "no registry file is set");

    platform::Registry::SetLocation(fifo);
    EXPECT_NE(server.unregister_server(), host::kOk);
    EXPECT_EQ(
        platform::Registry::LastFailure(),
        "the registry file " + platform::QuotedPath(fifo.string()) + " is not a regular file");

    platform::Registry::SetLocation(dir.path() / "registry.txt");
    EXPECT_EQ(server.register_server(), host::kOk);
    EXPECT_EQ(platform::Registry::LastFailure(), "");
  }
  // The reason is one line that no terminal acts on, whatever the file's
  // name holds: a control, NEL, a C1 control, a line separator, a bidi
  // override.
  const fs::path odd = dir.path() / "r\x1b\xc2\x85\xc2\x9b\xe2\x80\xa8\xe2\x80\xae\".reg";
  ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
  platform::Registry::SetLocation(odd);
  EXPECT_NE(DllRegisterServer(), host::kOk);
  // The folder as any path is quoted, whatever the temporary folder is called.
  std::string folder = platform::QuotedPath(dir.path().string());
  folder.pop_back();
  EXPECT_EQ(platform::Registry::LastFailure(),
            "the registry file " + folder +
                "/r\\x1b\\u0085\\u009b\\u2028\\u202e\\\".reg\" is not a regular file");
}

// What a host sees of the shared library: exactly the four entry points.
TEST(SharedLibraryTest, ExportsExactlyTheFourEntryPoints) {
  FILE* pipe =
      popen(("nm -D --defined-only " + testing_support::ShellQuoted(DD_PACKAGE_LIBRARY) + " 2>&1")
                .c_str(),
            "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::istringstream line(buffer);
    std::string address, type, name;
    if (line >> address >> type >> name) symbols.insert(name);
  }
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(symbols, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject",
                                            "DllRegisterServer", "DllUnregisterServer"}));
}

// Run by the test below only, in a child of its own: an exception of the
// package's code escapes the test while the library that threw it is
// loaded, and fails it.
TEST(SharedLibraryTest, DISABLED_AnExceptionOfThePackageEscapesTheTest) {
  TempDir dir;
  const fs::path copy = dir.path() / "libddpackage.so";
  fs::copy_file(DD_PACKAGE_LIBRARY, copy);
  Library library(copy);
  ASSERT_TRUE(library.loaded());
  auto info = Create<host::IKernelInformation>(library.server(), kKernelInformationClassId);
  ASSERT_TRUE(info);
  // A server whose file is gone cannot name it.
  fs::remove(copy);
  info->ServerPath();
}

// A test that an exception of the package ends fails as any failing test
// does: the library is not unloaded before the framework has read the
// exception (which would end the whole run by a signal).
TEST(SharedLibraryTest, AnExceptionOfThePackageFailsItsTestCleanly) {
  const std::string test = "SharedLibraryTest.DISABLED_AnExceptionOfThePackageEscapesTheTest";
  testing_support::Child child(
      {DD_TEST_BINARY, "--gtest_also_run_disabled_tests", "--gtest_filter=" + test},
      testing_support::InheritedEnvironment(), [](auto&, auto&) {});
  const testing_support::Outcome run = child.Wait();
  // -1: ended by a signal.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("C++ exception with description"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[  FAILED  ] " + test), std::string::npos) << run.out;
}

// A copy of the library under another name in another folder: the name it
// reports stays, its path and its registration follow the file.
TEST_F(RegistryTest, RenamedCopyReportsItsOwnFolder) {
  const fs::path copy = dir.path() / "renamed-package.so";
  fs::copy_file(DD_PACKAGE_LIBRARY, copy);
  for (const fs::path& file : {fs::path(DD_PACKAGE_LIBRARY), copy}) {
    SCOPED_TRACE(file.string());
    Library library(file);
    ASSERT_TRUE(library.loaded());
    {
      auto info = Create<host::IKernelInformation>(library.server(), kKernelInformationClassId);
      ASSERT_TRUE(info);
      EXPECT_EQ(info->ServerName(), "QRVKTS_H7A2C0901.dll");
      EXPECT_EQ(fs::path(info->ServerPath()), fs::canonical(file).parent_path());
    }
    platform::Registry::SetLocation(dir.path() / "registry.txt");
    platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                              "/other/server.so");
    ExpectRegistered(library.server(), fs::absolute(file).lexically_normal());
    ExpectUnregistered(library.server());
    EXPECT_EQ(library.server().can_unload_now(), host::kOk);
  }
}

// A host may load the library by a path relative to its folder and change
// folder before it registers: the file recorded is still the one loaded.
// Where the path no longer names that file, nothing is recorded.
TEST_F(RegistryTest, ALibraryLoadedByARelativePathRegistersTheFileLoaded) {
  const fs::path file = dir.path() / "lib" / "relative-package.so";
  fs::create_directories(file.parent_path());
  fs::create_directories(dir.path() / "elsewhere");
  // A copy of its own, so that this load names it afresh.
  fs::copy_file(DD_PACKAGE_LIBRARY, file);
  std::optional<Library> library;
  {
    InFolder loading(dir.path());
    library.emplace("lib/relative-package.so");
  }
  ASSERT_TRUE(library->loaded());
  const Server server = library->server();
  InFolder later(dir.path() / "elsewhere");
  platform::Registry::SetLocation(dir.path() / "registry.txt");
  platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                            "/other/server.so");
  ExpectRegistered(server, file);
  {
    auto info = Create<host::IKernelInformation>(server, kKernelInformationClassId);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ServerPath(), file.parent_path().string());
  }
  ExpectUnregistered(server);

  // The file moved away: the kernel's name of the mapping follows it, and
  // a copy put in its place is never recorded. Once deleted, nothing names
  // it.
  const fs::path moved = dir.path() / "moved.so";
  fs::rename(file, moved);
  fs::copy_file(moved, file);
  ExpectRegistered(server, moved);
  ExpectUnregistered(server);
  fs::remove(moved);
  const auto before = platform::Registry::Load();
  EXPECT_NE(server.register_server(), host::kOk);
  const std::string gone = "the server's file " + platform::QuotedPath(file.string()) +
                           " is no longer the file that was loaded";
  EXPECT_EQ(platform::Registry::LastFailure(), gone);
  EXPECT_EQ(platform::Registry::Load(), before);
  auto info = Create<host::IKernelInformation>(server, kKernelInformationClassId);
  ASSERT_TRUE(info);
  try {
    info->ServerPath();
    ADD_FAILURE() << "a deleted file was named";
  } catch (const host::Error& e) {
    EXPECT_EQ(e.description(), gone);
  }
}

// The file is named when a registration asks: a folder renamed since the
// load is followed (the kernel's name of the mapping reaches the file), and
// a copy put at the old place is never recorded.
TEST_F(RegistryTest, AFolderRenamedAfterTheLoadIsFollowed) {
  const fs::path loaded = dir.path() / "before" / "package.so";
  const fs::path renamed = dir.path() / "after" / "package.so";
  fs::create_directories(loaded.parent_path());
  fs::copy_file(DD_PACKAGE_LIBRARY, loaded);
  Library library(loaded);
  ASSERT_TRUE(library.loaded());
  fs::rename(loaded.parent_path(), renamed.parent_path());
  fs::create_directories(loaded.parent_path());
  fs::copy_file(DD_PACKAGE_LIBRARY, loaded);
  platform::Registry::SetLocation(dir.path() / "registry.txt");
  platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                            "/other/server.so");
  {
    auto info = Create<host::IKernelInformation>(library.server(), kKernelInformationClassId);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ServerPath(), renamed.parent_path().string());
  }
  ExpectRegistered(library.server(), renamed);
  ExpectUnregistered(library.server());
}

// The file is checked once the registry is locked, just before it is
// written: a file replaced while another writer held the lock is not
// recorded. A registration that finds its entries there already never waits
// for the lock, and is checked all the same: once the file is replaced, it
// is refused while the lock is still held.
TEST_F(RegistryTest, AFileReplacedWhileTheRegistryIsLockedIsNotRecorded) {
  for (const bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "entries there already" : "entries to write");
    const fs::path folder = dir.path() / (registered ? "again" : "first");
    const fs::path file = folder / "lib" / "package.so";
    fs::create_directories(file.parent_path());
    fs::copy_file(DD_PACKAGE_LIBRARY, file);
    Library library(file);
    ASSERT_TRUE(library.loaded());
    const fs::path registry = folder / "registry.txt";
    platform::Registry::SetLocation(registry);
    platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                              "/other/server.so");
    if (registered) {
      ASSERT_EQ(library.server().register_server(), host::kOk);
    }
    const auto before = platform::Registry::Load();
    fs::path lock_file = registry;
    lock_file += ".lock";
    const platform::Descriptor holder(open(lock_file.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_EQ(flock(holder.get(), LOCK_EX), 0);
    host::HResult result = host::kOk;
    std::string why;
    std::atomic<bool> done = false;
    std::thread registering([&] {
      result = library.server().register_server();
      why = platform::Registry::LastFailure();
      done = true;
    });
    // The registration ends, or opens the lock file to wait for the lock.
    const bool waiting = testing_support::WaitForState(
        [&] { return done || testing_support::TimesOpen(lock_file) == 2; });
    const auto replace = [&] {
      const fs::path update = folder / "lib" / "update.so";
      fs::copy_file(DD_PACKAGE_LIBRARY, update);
      fs::rename(update, file);
    };
    if (registered) {
      // Ended without opening the lock file.
      EXPECT_TRUE(done) << "the registration waits for the lock";
      if (!done) flock(holder.get(), LOCK_UN);
      registering.join();
      EXPECT_EQ(result, host::kOk) << why;
      ASSERT_EQ(flock(holder.get(), LOCK_EX), 0);
      replace();
      result = library.server().register_server();
      why = platform::Registry::LastFailure();
    } else {
      // Once the registration waits for the lock, an installer puts a new
      // file in place.
      replace();
      flock(holder.get(), LOCK_UN);
      registering.join();
    }
    ASSERT_TRUE(waiting);
    EXPECT_NE(result, host::kOk);
    EXPECT_EQ(why, "the server's file " + platform::QuotedPath(file.string()) +
                       " is no longer the file that was loaded");
    EXPECT_EQ(platform::Registry::Load(), before);
  }
}

// A host that registers at every start, with its registry on a read-only
// filesystem (a container's), finds its entries there and passes, with the
// lock file there or not or none it can open, creating nothing; once its
// library is replaced, the registration is refused there as anywhere.
TEST_F(RegistryTest, ARegistrationThatChangesNothingPassesOnAReadOnlyFilesystem) {
  enum class LockFile { kThere, kNone, kFolder };
  for (const LockFile lock_file : {LockFile::kThere, LockFile::kNone, LockFile::kFolder}) {
    SCOPED_TRACE(lock_file == LockFile::kThere  ? "with the lock file"
                 : lock_file == LockFile::kNone ? "without a lock file"
                                                : "with a folder at the lock file's name");
    testing_support::InMountNamespace([&](testing_support::Scenario& scenario) {
      const fs::path file = scenario.root() / "lib" / "package.so";
      fs::create_directories(file.parent_path());
      fs::copy_file(DD_PACKAGE_LIBRARY, file);
      const Library library(file);
      if (!library.loaded()) throw std::runtime_error("cannot load the library");
      const fs::path folder = scenario.root() / "registry";
      fs::create_directories(folder);
      platform::Registry::SetLocation(folder / "registry.txt");
      // Each result taken before its message is made: the order in which a
      // call's arguments are made is the compiler's.
      const bool first = library.server().register_server() == host::kOk;
      scenario.Expect(first, "first registration: " + platform::Registry::LastFailure());
      if (lock_file != LockFile::kThere) fs::remove(folder / "registry.txt.lock");
      if (lock_file == LockFile::kFolder) fs::create_directory(folder / "registry.txt.lock");
      const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
          found.insert(entry.path().filename().string());
        }
        return found;
      };
      const auto before = names();
      const auto entries = platform::Registry::Load();
      testing_support::Scenario::BindReadOnly(folder);
      const bool again = library.server().register_server() == host::kOk;
      scenario.Expect(again, "registration refused: " + platform::Registry::LastFailure());
      scenario.Expect(names() == before, "the registration created a file");

      const fs::path update = scenario.root() / "lib" / "update.so";
      fs::copy_file(DD_PACKAGE_LIBRARY, update);
      fs::rename(update, file);
      const std::string gone = "the server's file " + platform::QuotedPath(file.string()) +
                               " is no longer the file that was loaded";
      const bool replaced = library.server().register_server() != host::kOk;
      scenario.Expect(replaced, "a replaced library registered");
      scenario.Expect(platform::Registry::LastFailure() == gone,
                      "the refusal: " + platform::Registry::LastFailure());
      scenario.Expect(names() == before && platform::Registry::Load() == entries,
                      "the refusal changed the folder");
    });
  }
}

// A copy of the package loaded some way: the file it registers and whose
// folder it reports is the file mapped, by a path any process can open later
// to reach it, or none, with nothing registered.
TEST_F(RegistryTest, TheFileRegisteredIsTheFileMapped) {
  const fs::path root = dir.path();
  fs::create_directories(root / "real" / "sub");
  fs::create_symlink(root / "real" / "sub", root / "link");
  fs::create_directories(root / "fds");
  // Each case loads a copy of its own: the loader loads a file once.
  const auto copy = [&](const fs::path& file) {
    fs::create_directories(file.parent_path());
    fs::copy_file(DD_PACKAGE_LIBRARY, file);
    return file;
  };
  // A descriptor of a copy, at a number no other case uses: the loader also
  // takes a name it has loaded for that library.
  std::vector<int> descriptors;
  const auto descriptor = [&](const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << file;
    descriptors.push_back(fd);
    return std::to_string(fd);
  };
  const auto in_memory = [&] {
    const int fd = memfd_create("package", MFD_CLOEXEC);
    std::ifstream in(DD_PACKAGE_LIBRARY, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    descriptors.push_back(fd);
    return "/proc/self/fd/" + std::to_string(fd);
  };
  // A link in the folder a ".." after the link "link" leads to, kept as the
  // host loaded through it.
  const auto linked = [&](const std::string& name) {
    const fs::path versions = copy(root / "real" / "versions" / name);
    fs::create_symlink(versions, root / "real" / name);
    return root / "real" / name;
  };
  // Another copy bound first in the global scope: its exported entry
  // points are the ones every later copy's own references reach.
  const fs::path global = copy(root / "global" / "libddpackage.so");
  Library first(global, RTLD_GLOBAL);
  ASSERT_TRUE(first.loaded());

  struct Case {
    const char* what;
    std::string load;
    fs::path expected;  // empty: no path reaches the file
  };
  const Case kCases[] = {
      {"a copy after one in the global scope", copy(root / "second" / "libddpackage.so"),
       root / "second" / "libddpackage.so"},
      {"\"..\" after a link", (root / "link" / ".." / "a.so").string(), linked("a.so")},
      {"\"..\" after a link, another copy where the text leads",
       (root / "link" / ".." / "b.so").string(), linked("b.so")},
      {"/proc/self/fd", "/proc/self/fd/" + descriptor(copy(root / "fds" / "c.so")),
       root / "fds" / "c.so"},
      {"/dev/fd", "/dev/fd/" + descriptor(copy(root / "fds" / "d.so")), root / "fds" / "d.so"},
      {"/proc/self/cwd", "/proc/self/cwd/e.so", copy(root / "real" / "sub" / "e.so")},
      {"a copy in memory", in_memory(), {}},
  };
  copy(root / "b.so");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::optional<Library> library;
    {
      InFolder loading(root / "real" / "sub");
      library.emplace(c.load);
    }
    ASSERT_TRUE(library->loaded());
    const Server server = library->server();
    platform::Registry::SetLocation(root / "registry.txt");
    platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                              "/other/server.so");
    auto info = Create<host::IKernelInformation>(server, kKernelInformationClassId);
    ASSERT_TRUE(info);
    if (c.expected.empty()) {
      EXPECT_THROW(info->ServerPath(), host::Error);
      const auto before = platform::Registry::Load();
      EXPECT_NE(server.register_server(), host::kOk);
      EXPECT_EQ(platform::Registry::LastFailure(), "the server's file cannot be named");
      EXPECT_EQ(platform::Registry::Load(), before);
    } else {
      EXPECT_EQ(info->ServerPath(), c.expected.parent_path().string());
      ExpectRegistered(server, c.expected);
      ExpectUnregistered(server);
    }
  }
  for (const int fd : descriptors) close(fd);
}

TEST_F(RegistryTest, LinkedServerReportsThisFilesFolder) {
  platform::Registry::SetLocation(dir.path() / "registry.txt");
  ASSERT_EQ(DllRegisterServer(), host::kOk);
  KernelInformation info;
  EXPECT_EQ(fs::path(info.ServerPath()), ThisFile().parent_path());
  EXPECT_NE(info.ServerPath().back(), '/');
}

}  // namespace
}  // namespace package
