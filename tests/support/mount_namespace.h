#pragma once
// A scenario run in a child process of its own mount namespace: what it
// mounts (a hidden /proc, a read-only filesystem, overlays) never reaches
// the test's process, and a set-up step this machine cannot take skips the
// test with the reason rather than failing it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/descriptor.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// Why a scenario could not be set up on this machine: it is skipped.
struct Unprepared {
  std::string why;
};

// What a scenario run in a child process finds, reported back to the test.
class Scenario {
 public:
  explicit Scenario(const std::filesystem::path& root) : root_(root) {}
  const std::filesystem::path& root() const { return root_; }
  const std::string& failures() const { return failures_; }

  void Expect(bool holds, const std::string& failure) {
    if (!holds) failures_ += failure + "\n";
  }
  // A set-up step that failed skips the scenario with the reason.
  static void Require(bool done, const std::string& step) {
    if (!done) throw Unprepared{step + ": " + std::strerror(errno)};
  }
  // A shell line as a set-up step; every path in it is quoted.
  static void Run(const std::string& command) {
    const auto run = Shell(command).Wait();
    if (run.status != 0) throw Unprepared{command + ": " + run.err};
  }
  // The folder bound over itself, read-only: a read-only filesystem
  // whatever the folder lies on.
  static void BindReadOnly(const std::filesystem::path& folder) {
    Require(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) == 0,
            "bind " + folder.string() + " read-only");
  }
  static void Mount(const char* type, const std::filesystem::path& at, const std::string& options = "") {
    Require(::mount("none", at.c_str(), type, 0, options.empty() ? nullptr : options.c_str()) == 0,
            std::string("mount ") + type + " on " + at.string());
  }

 private:
  std::filesystem::path root_;
  std::string failures_;
};

// Writes the text to a file the system shows (a namespace's map, its
// setgroups), in one write, as the kernel takes it. False, with errno set,
// where it cannot.
inline bool PutSystemFile(const std::string& file, const std::string& text) {
  const platform::Descriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
  return fd.get() >= 0 &&
         ::write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// In a user namespace this process just entered, maps the ids it had
// outside (`uid`, `gid`) to root and no other: what belongs to any other
// user is one it cannot name. False, with errno set, where it cannot.
inline bool MapToRoot(uid_t uid, gid_t gid) {
  return PutSystemFile("/proc/self/setgroups", "deny") &&
         PutSystemFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         PutSystemFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// This process in a mount namespace of its own, / private to it, so that
// nothing it mounts is seen outside; a user that is not root gets a user
// namespace in which it is.
inline void EnterMountNamespace() {
  if (geteuid() == 0) {
    Scenario::Require(::unshare(CLONE_NEWNS) == 0, "unshare a mount namespace");
  } else {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    Scenario::Require(::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0,
                      "unshare a user and a mount namespace");
    Scenario::Require(MapToRoot(uid, gid), "map this user to root in its namespace");
  }
  Scenario::Require(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0,
                    "make / private");
}

// Runs `body` in a child process of its own mount namespace, with its
// folder set to a fresh folder, and reports here what it found: the mounts
// (a hidden /proc above all) never reach this process and its threads, and
// a user namespace is made only by a process of one thread.
inline void InMountNamespace(const std::function<void(Scenario&)>& body) {
  TempDir dir;
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    Scenario scenario(dir.path());
    // A step that cannot be set up after a failure was found still fails.
    std::string report;
    try {
      EnterMountNamespace();
      std::filesystem::current_path(dir.path());
      body(scenario);
      report = "F" + scenario.failures();
    } catch (const Unprepared& unprepared) {
      report = scenario.failures().empty() ? "S" + unprepared.why : "F" + scenario.failures();
    } catch (const std::exception& e) {
      report = "F" + scenario.failures() + "an exception: " + e.what();
    } catch (...) {
      report = "F" + scenario.failures() + "an unknown exception";
    }
    const bool sent =
        ::write(ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(ends[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) report.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && !report.empty())
      << "the scenario's process ended with status " << status << ": " << report;
  if (report[0] == 'S') GTEST_SKIP() << "cannot set up here: " << report.substr(1);
  EXPECT_EQ(report.substr(1), "");
}

}  // namespace testing_support
