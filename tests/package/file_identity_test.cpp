// The file a loaded library records and names is the file it was loaded
// from, told apart from others that the kernel's memory map shows by the
// same numbers (the layers of an overlay, the subvolumes of btrfs), with
// /proc and without it; and neither naming it, registering it nor loading
// it hands a descriptor to a program that another thread starts meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "package/classes.h"
#include "package/resources.h"
#include "package/server.h"
#include "platform/printable.h"
#include "platform/registry.h"
#include "tests/support/loaded_server.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace package {
namespace {

namespace fs = std::filesystem;
using testing_support::Create;
using testing_support::InMountNamespace;
using testing_support::Library;
using testing_support::Scenario;
using testing_support::Server;
using testing_support::ShellQuoted;
using testing_support::Unprepared;

// Read in one piece: a character at a time, the sanitized build's library
// takes seconds each time a scenario reads it.
std::string LibraryBytes() {
  std::ifstream in(DD_PACKAGE_LIBRARY, std::ios::binary);
  std::string bytes(fs::file_size(DD_PACKAGE_LIBRARY), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// A set-up step: a file cut short (a filesystem too small) would be loaded
// only to fault on its missing pages.
void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  Scenario::Require(!out.fail(), "write " + file.string());
}

ino_t InodeNumber(const fs::path& file) {
  struct stat status {};
  Scenario::Require(::stat(file.c_str(), &status) == 0, "stat " + file.string());
  return status.st_ino;
}

// A new file in `folder` with the inode number `number`: a fresh tmpfs
// numbers its files in turn, so files are made until one gets it.
fs::path FileNumbered(const fs::path& folder, ino_t number) {
  for (int i = 0; i < 10000; ++i) {
    const fs::path file = folder / ("filler-" + std::to_string(i));
    Put(file, "");
    const ino_t got = InodeNumber(file);
    if (got == number) return file;
    if (got > number) break;
  }
  throw Unprepared{"no file made in " + folder.string() + " got the inode number " +
                   std::to_string(number)};
}

// The library's entry points, loaded in the scenario's process, where a
// load that fails ends the scenario as failed.
Server EntryPoints(const Library& library) {
  if (!library.loaded()) throw std::runtime_error("cannot load the library");
  return library.server();
}

// The folder ServerPath reports, or the reason it gives none.
std::string ServerPath(const Server& server) {
  const auto info = Create<host::IKernelInformation>(server, kKernelInformationClassId);
  if (!info) return "(no object)";
  try {
    return info->ServerPath();
  } catch (const host::Error& e) {
    return "(refused) " + e.description();
  }
}

std::string Recorded() {
  return platform::Registry::Read("CLSID\\" +
                                  std::string(EmbeddedTypeLibrary().classes[0].class_id) +
                                  "\\InprocServer32")
      .value_or("(nothing)");
}

// The registration records `file`, and ServerPath reports its folder; the
// entries are taken back after.
void ExpectRecorded(Scenario& scenario, const Server& server, const fs::path& file) {
  platform::Registry::SetLocation(scenario.root() / "registry.txt");
  // Registered before the reason is read: the order in which a call's
  // arguments are made is the compiler's.
  const bool registered = server.register_server() == host::kOk;
  scenario.Expect(registered, "registration refused: " + platform::Registry::LastFailure());
  scenario.Expect(Recorded() == file.string(), "recorded " + Recorded() + ", not " + file.string());
  scenario.Expect(ServerPath(server) == file.parent_path().string(),
                  "ServerPath: " + ServerPath(server));
  scenario.Expect(server.unregister_server() == host::kOk, "unregistration refused");
}

// The registration is refused, as of the file loaded from `loaded` that
// is there no longer, and the registry stays as it was; ServerPath is
// refused alike.
void ExpectRefused(Scenario& scenario, const Server& server, const fs::path& loaded) {
  platform::Registry::SetLocation(scenario.root() / "registry.txt");
  platform::Registry::Write("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32",
                            "/other/server.so");
  const auto before = platform::Registry::Load();
  const std::string gone = "the server's file " + platform::QuotedPath(loaded.string()) +
                           " is no longer the file that was loaded";
  scenario.Expect(server.register_server() != host::kOk, "registration accepted");
  scenario.Expect(platform::Registry::LastFailure() == gone,
                  "the registration's failure: " + platform::Registry::LastFailure());
  scenario.Expect(platform::Registry::Load() == before, "the registry changed: " + Recorded());
  scenario.Expect(ServerPath(server) == "(refused) " + gone, "ServerPath: " + ServerPath(server));
}

// An overlay of two tmpfs layers without unique inode numbers (xino): the
// memory map shows the overlay's device and each layer's own inode numbers,
// which repeat across the layers. A file of the upper layer with the
// number of the loaded file of the lower layer is never recorded; the
// loaded file renamed is (the rename copies it up, and the overlay shows
// the copy by the original's device and inode).
TEST(FileIdentityTest, OnAnOverlayAFileWithTheLoadedFilesInodeNumberIsNotIt) {
  struct Case {
    const char* what;
    // Run after the load, with the path loaded and the loaded file's
    // number; answers the path that must be recorded (empty: none).
    std::function<fs::path(const fs::path&, ino_t)> change;
  };
  const std::string bytes = LibraryBytes();
  // Puts a file with the number and the library's bytes at `file`.
  const auto replace = [&](const fs::path& file, ino_t number) {
    const fs::path made = FileNumbered(file.parent_path(), number);
    Put(made, bytes);
    fs::rename(made, file);
  };
  const Case kCases[] = {
      {"a replacement renamed over the file",
       [&](const fs::path& file, ino_t number) {
         replace(file, number);
         return fs::path();
       }},
      {"a copy put at the old place after a rename",
       [&](const fs::path& file, ino_t number) {
         const fs::path moved = file.parent_path() / "moved.so";
         fs::rename(file, moved);
         replace(file, number);
         return moved;
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    InMountNamespace([&](Scenario& scenario) {
      for (const char* folder : {"low", "up", "at"}) fs::create_directory(folder);
      Scenario::Mount("tmpfs", "low");
      Scenario::Mount("tmpfs", "up");
      fs::create_directories("up/u");
      fs::create_directories("up/w");
      // The library's number above the ones the upper layer's own folders
      // take, so that a file made there can get it.
      for (int i = 0; i < 50; ++i) Put("low/spacer-" + std::to_string(i), "");
      Put("low/package.so", bytes);
      // Relative to this folder: no character of the path needs escaping.
      Scenario::Mount("overlay", "at", "lowerdir=low,upperdir=up/u,workdir=up/w,xino=off");
      const fs::path file = scenario.root() / "at" / "package.so";
      const ino_t number = InodeNumber(file);
      const Library library(file);
      const Server server = EntryPoints(library);
      ExpectRecorded(scenario, server, file);
      const fs::path expected = c.change(file, number);
      scenario.Expect(InodeNumber(file) == number, "the new file's number is not the loaded one's");
      if (expected.empty()) {
        ExpectRefused(scenario, server, file);
      } else {
        ExpectRecorded(scenario, server, expected);
      }
    });
  }
}

// btrfs shows every subvolume by one device in the memory map, and a
// snapshot keeps every inode number: a snapshot-based update (the library
// rewritten in a snapshot that is renamed into the subvolume's place) puts
// another file at the path by the same numbers. The file loaded is followed
// to the subvolume's new name, and once that is deleted nothing is named.
TEST(FileIdentityTest, ASnapshotSwappedInOnBtrfsIsNotTheFileLoaded) {
  if (geteuid() != 0) GTEST_SKIP() << "a btrfs image is mounted through a loop device: root only";
  InMountNamespace([](Scenario& scenario) {
    Scenario::Run("command -v mkfs.btrfs && command -v btrfs");
    const fs::path root = scenario.root();
    const std::string image = ShellQuoted((root / "image").string());
    const std::string mounted = ShellQuoted((root / "fs").string());
    // Room for the library twice (the snapshot's copy is rewritten) and
    // btrfs's own; the image is sparse.
    const std::size_t megabytes = LibraryBytes().size() * 3 / (std::size_t{1} << 20) + 256;
    Scenario::Run("truncate -s " + std::to_string(megabytes) + "M " + image + " && mkfs.btrfs -q " +
                  image);
    Scenario::Run("mkdir " + mounted + " && mount -o loop " + image + " " + mounted);
    Scenario::Run("btrfs -q subvolume create " + ShellQuoted((root / "fs" / "current").string()));
    const fs::path file = root / "fs" / "current" / "package.so";
    Put(file, LibraryBytes());
    const Library library(file);
    const Server server = EntryPoints(library);
    ExpectRecorded(scenario, server, file);

    Scenario::Run("btrfs -q subvolume snapshot " + ShellQuoted((root / "fs" / "current").string()) +
                  " " + ShellQuoted((root / "fs" / "next").string()));
    // Rewritten in place: the snapshot's file keeps its number.
    Put(root / "fs" / "next" / "package.so", LibraryBytes());
    fs::rename(root / "fs" / "current", root / "fs" / "previous");
    fs::rename(root / "fs" / "next", root / "fs" / "current");
    scenario.Expect(InodeNumber(file) == InodeNumber(root / "fs" / "previous" / "package.so"),
                    "the snapshot's file has another number");
    ExpectRecorded(scenario, server, root / "fs" / "previous" / "package.so");
    Scenario::Run("btrfs -q subvolume delete " + ShellQuoted((root / "fs" / "previous").string()));
    ExpectRefused(scenario, server, file);
  });
}

// Without /proc nothing shows the mapping: stat alone tells the files
// apart, by device as well as inode number. Another filesystem mounted over
// the library's folder holds a file with its number at its name.
TEST(FileIdentityTest, WithoutProcAFileOfTheSameNumberOnAnotherFilesystemIsNotIt) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime reads its options and threads from /proc";
#endif
  InMountNamespace([](Scenario& scenario) {
    fs::create_directory("lib");
    Scenario::Mount("tmpfs", "lib");
    const fs::path file = scenario.root() / "lib" / "package.so";
    const std::string bytes = LibraryBytes();
    Put(file, bytes);
    const ino_t number = InodeNumber(file);
    Scenario::Mount("tmpfs", "/proc");
    Scenario::Require(!fs::exists("/proc/self/maps"), "hide /proc");
    const Library library(file);
    const Server server = EntryPoints(library);
    ExpectRecorded(scenario, server, file);

    Scenario::Mount("tmpfs", "lib");
    const fs::path made = FileNumbered("lib", number);
    Put(made, bytes);
    fs::rename(made, file);
    ExpectRefused(scenario, server, file);
  });
}

// The descriptors a program started as "ls -l /proc/self/fd/" lists,
// each as its number and what it leads to, less the program's own: its
// input and output and the folder it lists. Empty with a reason where it
// listed nothing of its own, which would make any check of it vacuous.
struct Listed {
  std::vector<std::pair<std::string, std::string>> foreign;
  std::string failure;
};

Listed ForeignDescriptors(testing_support::Child& child) {
  const std::string own = "/proc/" + std::to_string(child.pid()) + "/fd";
  const auto run = child.Wait();
  Listed listed;
  bool listed_itself = false;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    // "lr-x------ 1 root root 64 Jan  1 00:00 3 -> /proc/1234/fd"
    const auto arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;
    const auto number_at = line.rfind(' ', arrow - 1) + 1;
    const std::string number = line.substr(number_at, arrow - number_at);
    const std::string target = line.substr(arrow + 4);
    if (target == own) {
      listed_itself = true;
    } else if (number != "0" && number != "1" && number != "2") {
      listed.foreign.emplace_back(number, target);
    }
  }
  if (!listed_itself) listed.failure = "no listing of its own descriptors:\n" + run.out + run.err;
  return listed;
}

// A host whose threads register the server, name its file and load and
// unload the library while another thread starts programs: every
// descriptor these open (the registry's folder, lock file, file and copy,
// the library's file, the memory map) is closed on exec, so no program
// started meanwhile holds one. What this test process inherited open from
// its own parent, which a program it starts inherits as well, is not the
// host's: it is taken from a program started before the threads begin.
TEST(FileIdentityTest, AProgramStartedMeanwhileInheritsNoDescriptorOfTheHosts) {
  const testing_support::TempDir dir;
  for (const char* copy : {"held.so", "cycled.so"}) {
    fs::copy_file(DD_PACKAGE_LIBRARY, dir.path() / copy);
  }
  const Library held(dir.path() / "held.so");
  ASSERT_TRUE(held.loaded());
  const Server server = held.server();
  const auto info = Create<host::IKernelInformation>(server, kKernelInformationClassId);
  ASSERT_TRUE(info);
  platform::Registry::SetLocation(dir.path() / "registry.txt");

  const auto list = [] {
    return std::make_unique<testing_support::Child>(
        std::vector<std::string>{"/bin/ls", "-l", "/proc/self/fd/"}, environ,
        [](auto&, auto&) {});
  };
  std::set<std::string> inherited;
  {
    const auto before = list();
    const Listed listed = ForeignDescriptors(*before);
    ASSERT_EQ(listed.failure, "");
    for (const auto& open : listed.foreign) inherited.insert(open.second);
  }

  std::atomic<bool> done{false};
  std::mutex failure_lock;
  std::string failure;  // the first thing a thread's work got wrong
  const auto fail = [&](const std::string& what) {
    const std::lock_guard<std::mutex> hold(failure_lock);
    if (failure.empty()) failure = what;
  };
  // Each thread's rounds: the programs are started until every thread has
  // done its work at least once meanwhile.
  std::atomic<int> rounds[3] = {0, 0, 0};
  const std::function<void()> work[3] = {
      [&] {
        if (server.register_server() != host::kOk) {
          fail("registration refused: " + platform::Registry::LastFailure());
        } else if (Recorded() != (dir.path() / "held.so").string()) {
          fail("recorded " + Recorded());
        }
        if (server.unregister_server() != host::kOk) {
          fail("unregistration refused: " + platform::Registry::LastFailure());
        }
      },
      [&] {
        try {
          const std::string folder = info->ServerPath();
          if (folder != dir.path().string()) fail("ServerPath: " + folder);
        } catch (const host::Error& e) {
          fail("ServerPath refused: " + e.description());
        }
      },
      [&] {
        const Library cycled(dir.path() / "cycled.so");
        if (!cycled.loaded()) fail("the copy was not loaded");
      },
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&, i] {
      while (!done) {
        work[i]();
        ++rounds[i];
      }
    });
  }

  // Several at a time, so that more of the threads' moments are caught.
  constexpr int kAtOnce = 4;
  constexpr int kPrograms = 400;
  std::string leaked;
  int started = 0;
  const auto every_thread_worked = [&] {
    for (const auto& count : rounds) {
      if (count == 0) return false;
    }
    return true;
  };
  while (leaked.empty() && (started < kPrograms || !every_thread_worked())) {
    std::vector<std::unique_ptr<testing_support::Child>> children;
    for (int i = 0; i < kAtOnce; ++i) children.push_back(list());
    started += kAtOnce;
    for (auto& child : children) {
      const Listed listed = ForeignDescriptors(*child);
      if (leaked.empty()) leaked = listed.failure;
      for (const auto& [number, target] : listed.foreign) {
        if (leaked.empty() && !inherited.count(target)) {
          leaked = "descriptor " + number + " -> " + target;
        }
      }
    }
  }
  done = true;
  for (auto& thread : threads) thread.join();
  platform::Registry::SetLocation({});
  EXPECT_EQ(leaked, "") << "after " << started << " programs";
  EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace package
