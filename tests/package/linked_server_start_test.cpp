// The server linked into a program names the program's file by the path it
// was started by, with or without /proc: not its argv[0], which may be a
// bare name found on PATH, and never a script that names the program in its
// "#!" line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "package/resources.h"
#include "package/server.h"
#include "platform/registry.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr const char* kRegistryVariable = "DD_LINKED_SERVER_REGISTRY";
constexpr const char* kTest = "LinkedServerStartTest.TheProgramIsNamedByThePathItWasStartedBy";

TEST(LinkedServerStartTest, TheProgramIsNamedByThePathItWasStartedBy) {
  if (const char* registry = std::getenv(kRegistryVariable)) {
    // Started by a case below: registers there, and leaves the reason of a
    // failure beside the registry.
    platform::Registry::SetLocation(registry);
    if (DllRegisterServer() != host::kOk) {
      std::ofstream(std::string(registry) + ".failure") << platform::Registry::LastFailure();
    }
    return;
  }
  TempDir dir;
  const fs::path binary = DD_TEST_BINARY;
  const fs::path script = dir.path() / "start-tests";
  std::ofstream(script) << "#!" << binary.string() << " --gtest_filter=" << kTest << "\n";
  fs::permissions(script, fs::perms(0755));
  bool proc_can_be_hidden =
      Shell("unshare -rm sh -c 'mount -t tmpfs none /proc'").Wait().status == 0;
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers' runtime reads its options and threads from /proc.
  proc_can_be_hidden = false;
#endif
  struct Case {
    const char* what;
    std::string start;
    bool without_proc;
    std::optional<std::string> failure;  // none: the program's file is recorded
  };
  const Case kCases[] = {
      {"by its bare name through PATH, without /proc",
       "PATH=" + ShellQuoted(binary.parent_path().string()) + ":\"$PATH\" " +
           ShellQuoted(binary.filename().string()) + " --gtest_filter=" + kTest,
       true, std::nullopt},
      {"as a script's interpreter", ShellQuoted(script.string()), false, std::nullopt},
      {"as a script's interpreter, without /proc", ShellQuoted(script.string()), true,
       "the server's file cannot be named"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.without_proc && !proc_can_be_hidden) continue;
    const fs::path registry = dir.path() / "registry.txt";
    fs::remove(registry);
    fs::remove(dir.path() / "registry.txt.failure");
    // Not the share of the tests this process runs: the child runs one.
    std::string command = "unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX; " +
                          std::string(kRegistryVariable) + "=" + ShellQuoted(registry.string()) +
                          " " + c.start;
    if (c.without_proc) {
      command = "unshare -rm sh -c " +
                ShellQuoted("mount -t tmpfs none /proc && test ! -e /proc/self/exe && " + command);
    }
    const Outcome run = Shell(command).Wait();
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    if (c.failure) {
      EXPECT_FALSE(fs::exists(registry));
      EXPECT_EQ(ReadFile(dir.path() / "registry.txt.failure"), *c.failure);
      continue;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "registry.txt.failure"))
        << ReadFile(dir.path() / "registry.txt.failure");
    platform::Registry::SetLocation(registry);
    const auto file = platform::Registry::Read(
        "CLSID\\" + std::string(package::EmbeddedTypeLibrary().classes[0].class_id) +
        "\\InprocServer32");
    platform::Registry::SetLocation({});
    ASSERT_TRUE(file);
    EXPECT_TRUE(fs::path(*file).is_absolute()) << *file;
    EXPECT_TRUE(fs::equivalent(*file, binary)) << *file;
  }
}

}  // namespace
