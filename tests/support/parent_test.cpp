// The tests pass whatever their parent process left set. The tests that
// depend most on what a process inherits run again here, in a child started
// as a careless parent would start it: signals ignored and blocked (an
// ignored SIGCHLD takes a child's status before waitpid can), umask 0777,
// another current folder, a temporary folder whose name holds a blank,
// quotes and a '$', the binary started by its bare name through PATH or
// through the dynamic loader, as root that may not pass by permission bits.
// The tests that act on the processes they start run again with every
// process starting late. The tests that set up mounts through shell lines
// run again under a plain and an odd temporary folder, and must set up
// under both.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/dynamic_loader.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::InheritedEnvironment;
using testing_support::Outcome;
using testing_support::TempDir;

constexpr int kSignals[] = {SIGCHLD, SIGPIPE, SIGINT, SIGTERM, SIGHUP};

// Tests that read what the process inherited: its signals (through the
// children they wait for), its umask, its folder, how it was started, the
// name of its temporary folder.
constexpr const char* kFilter =
    "RegistryTest.RegisterWritesAndUnregisterRemovesTheEntries:"
    "RegistryTest.AFailureLeavesItsReasonForTheHost:"
    "RegistryTest.ALibraryLoadedByARelativePathRegistersTheFileLoaded:"
    "RegistryTest.LinkedServerReportsThisFilesFolder:"
    "RegistryFileTest.EveryBadTargetIsRefusedBeforeAnythingIsCreated:"
    "RegistryFileTest.FilesItCreatesStayItsOwnersToChangeWhateverTheUmask:"
    "OutputTest.*:"
    "DdhostTest.ItemsListsEveryRegisteredItemWithItsKind:"
    "DdhostTest.OutputThatCannotBeWrittenIsAFailure:"
    "DdhostTest.TheLibraryMayBeNamedBeforeOrAfterTheCommand:"
    "DdhostTest.TheDefaultLibraryIsBesideTheToolOrNone:"
    "DdhostTest.OnlyTheLoadersTokensLeaveALibraryPathUnlookedAt:"
    "DdhostTest.TheLibraryNamesTheFileItWasLoadedFrom:"
    "DdhostTest.AnInputFileSwappedAfterItsLookIsCheckedAgainOnceOpen";

// A child started with kSignals ignored and blocked and umask 0777, in
// `folder`, with `environment`.
std::unique_ptr<Child> StartCarelessly(const std::vector<std::string>& words,
                                       const std::vector<std::string>& environment,
                                       const fs::path& folder) {
  // What is ignored here at the start is ignored there: only for as long
  // as the start takes, once the child's output files are made.
  struct sigaction ignore {
  }, before[std::size(kSignals)];
  ignore.sa_handler = SIG_IGN;
  mode_t mask = 0;
  auto child = std::make_unique<Child>(
      words, environment, [&](posix_spawn_file_actions_t& files, posix_spawnattr_t& start) {
        posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : kSignals) sigaddset(&blocked, signal);
        posix_spawnattr_setsigmask(&start, &blocked);
        posix_spawnattr_setflags(&start, POSIX_SPAWN_SETSIGMASK);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
          sigaction(kSignals[i], &ignore, &before[i]);
        }
        mask = umask(0777);
      });
  umask(mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &before[i], nullptr);
  return child;
}

TEST(TestProcessTest, TheTestsPassWhateverTheirParentLeftSet) {
  // Under a folder every user reaches: some tests write in the temporary
  // folder as another user.
  TempDir dir(testing_support::FolderEveryUserReaches());
  const fs::path temporary = dir.path() / "tmp 'a' \"b\" $x";
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(temporary);
  fs::create_directories(elsewhere);
  // As open to everyone as the system's own temporary folder: some tests
  // write there as another user.
  fs::permissions(dir.path(), fs::perms(0755));
  fs::permissions(temporary, fs::perms(01777));
  const fs::path binary = DD_TEST_BINARY;
  std::vector<std::string> environment = testing_support::InheritedEnvironment({"TMPDIR"});
  environment.push_back("TMPDIR=" + temporary.string());
  const std::string loader = testing_support::DynamicLoader();
  ASSERT_FALSE(loader.empty());
  const std::string filter = std::string("--gtest_filter=") + kFilter;
  const char* path = getenv("PATH");
  std::vector<std::pair<const char*, std::unique_ptr<Child>>> children;
  children.emplace_back(
      "by its bare name through PATH",
      StartCarelessly(std::vector<std::string>{"/usr/bin/env",
                                               "PATH=" + binary.parent_path().string() + ":" +
                                                   (path ? path : "/usr/bin:/bin"),
                                               binary.filename().string(), filter},
                      environment, elsewhere));
  children.emplace_back(
      "through the dynamic loader",
      StartCarelessly(
          std::vector<std::string>{loader, binary.lexically_relative(elsewhere).string(), filter},
          environment, elsewhere));
  // Root passes by every permission bit, which hides a file a test made
  // that its own user may not open (the umask withheld the owner's bits):
  // run once more as root without that power, as every other user runs.
  if (geteuid() == 0) {
    children.emplace_back(
        "as root that may not pass by permission bits",
        StartCarelessly(std::vector<std::string>{"/usr/bin/env", "setpriv",
                                                 "--bounding-set=-dac_override,-dac_read_search",
                                                 "--inh-caps=-dac_override,-dac_read_search",
                                                 binary.string(), filter},
                        environment, elsewhere));
  }
  for (auto& [how, child] : children) {
    SCOPED_TRACE(how);
    const Outcome run = child->Wait();
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ]"), std::string::npos) << run.out;
  }
}

// Tests that act on processes they start (stop them, answer them through a
// pipe) once those reach a state: each waits for that state, never for a
// time it guesses.
constexpr const char* kActOnProcesses = "DdhostTest.ALibraryLoadsOrTheLoadEndsOnOneLine";

// On a loaded machine every process starts late: those tests pass anyway.
// They run again in a child that, with every process it starts, begins
// 0.4 s late (a library preloaded into each sleeps before its program runs).
TEST(TestProcessTest, TheTestsThatActOnProcessesPassWhenEveryProcessStartsLate) {
  std::vector<std::string> environment =
      testing_support::InheritedEnvironment({"LD_PRELOAD", "ASAN_OPTIONS"});
  const char* preloaded = getenv("LD_PRELOAD");
  environment.push_back(std::string("LD_PRELOAD=") + DD_LATE_START_LIBRARY +
                        (preloaded && *preloaded ? std::string(":") + preloaded : ""));
  // The sanitizers' runtime refuses to start after a library preloaded
  // before it; this one replaces nothing it watches.
  const char* options = getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") +
                        (options && *options ? std::string(options) + ":" : "") +
                        "verify_asan_link_order=0");
  Child late({DD_TEST_BINARY, std::string("--gtest_filter=") + kActOnProcesses}, environment,
             [](auto&, auto&) {});
  const Outcome run = late.Wait();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ]"), std::string::npos) << run.out;
}

// Tests whose shell lines hold paths under the temporary folder and which
// skip where a set-up step fails (a mount this machine does not allow): a
// path a line took unquoted breaks such a step only where the folder's
// name holds a blank, a quote or a '$', and the test then skips rather
// than fails.
constexpr const char* kSetUpThroughTheShell[] = {
    "OwnFileTest.DdhostAndItsLibraryAreNamedOnEveryKindOfMount",
    "FileIdentityTest.ASnapshotSwappedInOnBtrfsIsNotTheFileLoaded",
    "RegistryFileTest.OnAGrpidMountAGroupTheNamespaceDoesNotMapIsRefused",
};

// Those tests run again in a child under a plain temporary folder and
// under one whose name holds a blank, quotes and a '$': they pass under
// both, and each that ran under the plain one, rather than skipped, runs
// under the other too.
TEST(TestProcessTest, TheShellsSetUpStepsWorkWhateverTheTemporaryFolderIsCalled) {
  // Plain even where this run's own temporary folder is not.
  const std::string temporary = fs::temp_directory_path().string();
  TempDir dir(temporary.find_first_of(" '\"$\\") == std::string::npos ? temporary : "/tmp");
  // Some of them write as another user, who must reach their folders.
  fs::permissions(dir.path(), fs::perms(0755));
  std::string filter = "--gtest_filter=";
  for (const char* test : kSetUpThroughTheShell) {
    filter += (filter.back() == '=' ? "" : ":") + std::string(test);
  }
  const auto run_under = [&](const std::string& name) {
    const fs::path folder = dir.path() / name;
    fs::create_directories(folder);
    std::vector<std::string> environment = InheritedEnvironment({"TMPDIR"});
    environment.push_back("TMPDIR=" + folder.string());
    return Child({DD_TEST_BINARY, filter}, environment, [](auto&, auto&) {}).Wait();
  };
  const Outcome plain = run_under("plain");
  const Outcome odd = run_under("odd 'a' \"b\" $x");
  EXPECT_EQ(plain.status, 0) << plain.out << plain.err;
  EXPECT_EQ(odd.status, 0) << odd.out << odd.err;
  bool compared = false;
  for (const std::string test : kSetUpThroughTheShell) {
    SCOPED_TRACE(test);
    // A name left here after its test was renamed would compare as
    // skipped under both.
    EXPECT_NE(plain.out.find("[ RUN      ] " + test + "\n"), std::string::npos)
        << "no such test:\n"
        << plain.out;
    const std::string ran = "[       OK ] " + test + " (";
    const bool ran_plain = plain.out.find(ran) != std::string::npos;
    EXPECT_EQ(odd.out.find(ran) != std::string::npos, ran_plain) << odd.out << plain.out;
    compared = compared || ran_plain;
  }
  if (!compared) GTEST_SKIP() << "none of them set up here:\n" << plain.out;
}

}  // namespace
