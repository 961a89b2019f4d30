// The registry file as a shared file: what stands at its path, who else
// writes it, and the lines it holds that are not ours.
#include "platform/registry.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/error.h"
#include "platform/descriptor.h"
#include "platform/printable.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/process_state.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr uid_t kNobody = 65534;
// The most a registry may hold, as the refusals name it.
constexpr std::size_t kLargestRegistry = std::size_t{4} << 20;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The reason the write fails with, or "" when it succeeds.
std::string FailureOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const host::Error& e) {
    return e.description().empty() ? "(no reason)" : e.description();
  }
  return "";
}

// What a check throws to refuse an edit, with its reason.
host::Error Refusal(const std::string& why) {
  return host::Error(static_cast<host::HResult>(0x80004005), "Test", why);
}

// A registry of exactly `size` bytes full of others' entries (lines of 64
// bytes, a comment first to make up the rest), as a file near its limit.
std::string FullRegistry(std::size_t size) {
  constexpr std::size_t kLine = 64;
  const std::size_t head = kLine + size % kLine;
  std::string bytes = "#" + std::string(head - 2, ' ') + "\n";
  bytes.reserve(size);
  const std::string line = "other=" + std::string(kLine - 7, 'v') + "\n";
  while (bytes.size() < size) bytes += line;
  return bytes;
}

// Runs the body in a child process (as an unprivileged user when this test
// runs as root) and answers its exit status; the body's answer is its
// status.
int InChild(const std::function<bool()>& body, bool unprivileged = false) {
  pid_t pid = fork();
  if (pid == 0) {
    if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(3);
    }
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Registry::SetLocation(file); }
  void TearDown() override {
    Registry::SetLocation({});
    ::umask(umask_);
  }

  // The names in the folder, so that a temporary file left behind shows.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The files the cases make have the modes they expect (others may read
  // them), the folder above all, whatever umask this test's parent left:
  // set before the folder is made.
  mode_t umask_ = ::umask(022);
  // Some cases write as an unprivileged user, who must reach the folder.
  testing_support::TempDir dir{testing_support::FolderEveryUserReaches()};
  const fs::path file = dir.path() / "registry.txt";
};

// Whatever stands at a name a temporary copy might take is neither written
// through nor left in a mess.
TEST_F(RegistryFileTest, ALinkWhereTheCopyIsWrittenIsNeverFollowed) {
  const fs::path victim = dir.path() / "victim";
  Put(victim, "precious\n");
  for (const char* name : {"registry.txt.tmp", ".registry.txt.tmp", "registry.txt~"}) {
    fs::create_symlink(victim, dir.path() / name);
  }
  const auto before = Names();
  Registry::Write("a", "1");
  Registry::Write("a", "2");
  EXPECT_EQ(Bytes(victim), "precious\n");
  EXPECT_EQ(Bytes(file), "a=2\n");
  for (const char* name : {"registry.txt.tmp", ".registry.txt.tmp", "registry.txt~"}) {
    EXPECT_TRUE(fs::is_symlink(dir.path() / name)) << name;
  }
  auto after = before;
  after.insert({"registry.txt", "registry.txt.lock"});
  EXPECT_EQ(Names(), after);
}

// What stands in a folder, closely enough that any change shows: each
// name's type and mode, owner, links, size, time and bytes (a digest of them
// for a file near a registry's limit, so that a failure prints a line, not
// megabytes).
std::map<std::string, std::string> State(const fs::path& folder) {
  std::map<std::string, std::string> state;
  auto describe = [](const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::string("(gone)");
    std::ostringstream out;
    out << std::oct << status.st_mode << std::dec << ' ' << status.st_uid << ' ' << status.st_nlink
        << ' ' << status.st_size << ' ' << status.st_mtim.tv_sec << '.' << status.st_mtim.tv_nsec;
    const auto size = static_cast<std::size_t>(status.st_size);
    if (S_ISREG(status.st_mode) && size < 4096) {
      out << ' ' << Bytes(path);
    } else if (S_ISREG(status.st_mode) && size <= 2 * kLargestRegistry) {
      out << " #" << std::hash<std::string>{}(Bytes(path));
    }
    return out.str();
  };
  state["."] = describe(folder);
  for (const auto& entry : fs::directory_iterator(folder)) {
    state[entry.path().filename().string()] = describe(entry.path());
  }
  return state;
}

// Where a case writes: a folder of the owner, group and mode given, in this
// test's folder opened to every user, holding a registry of others'
// entries ("theirs=1\n") of the owner, group and mode given.
struct Layout {
  uid_t folder_owner;
  gid_t folder_group;
  mode_t folder_mode;
  uid_t owner;
  gid_t group;
  mode_t mode;
};

void Lay(const fs::path& file, const Layout& layout) {
  const fs::path folder = file.parent_path();
  ASSERT_EQ(chmod(folder.parent_path().c_str(), 0755), 0);
  fs::create_directory(folder);
  ASSERT_EQ(chown(folder.c_str(), layout.folder_owner, layout.folder_group), 0);
  ASSERT_EQ(chmod(folder.c_str(), layout.folder_mode), 0);
  Put(file, "theirs=1\n");
  ASSERT_EQ(chown(file.c_str(), layout.owner, layout.group), 0);
  ASSERT_EQ(chmod(file.c_str(), layout.mode), 0);
}

// What ReasonAs answers where the child could not become what it should.
constexpr const char* kCannotBecome = "(the child could not be set up)";

// A seccomp filter for this machine's architecture, built rule by rule:
// each rule answers one call; every other call is allowed.
class CallFilter {
 public:
  // The call answers `action`.
  CallFilter& Answer(long call, std::uint32_t action) {
    Load(offsetof(seccomp_data, nr));
    Jump(BPF_JEQ, static_cast<std::uint32_t>(call), 0, 1);
    Return(action);
    return *this;
  }
  // The call answers `action` where its argument `at` is not null: the
  // same call with null there only reads (a signal's action, the mask).
  CallFilter& AnswerUnlessNull(long call, int at, std::uint32_t action) {
    Load(offsetof(seccomp_data, nr));
    Jump(BPF_JEQ, static_cast<std::uint32_t>(call), 0, 5);
    // The low half, then the high half, on these little-endian machines.
    Load(offsetof(seccomp_data, args) + sizeof(std::uint64_t) * at);
    Jump(BPF_JEQ, 0, 0, 2);
    Load(offsetof(seccomp_data, args) + sizeof(std::uint64_t) * at + 4);
    Jump(BPF_JEQ, 0, 1, 0);
    Return(action);
    return *this;
  }
  // The call answers `action` where its argument `at` has any of the bits
  // (of its low half).
  CallFilter& AnswerWhenSet(long call, int at, std::uint32_t bits, std::uint32_t action) {
    Load(offsetof(seccomp_data, nr));
    Jump(BPF_JEQ, static_cast<std::uint32_t>(call), 0, 3);
    Load(offsetof(seccomp_data, args) + sizeof(std::uint64_t) * at);
    Jump(BPF_JSET, bits, 0, 1);
    Return(action);
    return *this;
  }
  // Loads it into this process for good; false where it cannot.
  bool Install() {
#if defined(__x86_64__)
    constexpr std::uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    program.insert(program.end(), rules_.begin(), rules_.end());
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
  }

 private:
  void Load(std::size_t offset) {
    rules_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offset)));
  }
  void Jump(std::uint16_t test, std::uint32_t value, std::uint8_t if_true, std::uint8_t if_false) {
    rules_.push_back(BPF_JUMP(BPF_JMP | test | BPF_K, value, if_true, if_false));
  }
  void Return(std::uint32_t action) { rules_.push_back(BPF_STMT(BPF_RET | BPF_K, action)); }

  std::vector<sock_filter> rules_;
};

// From here on, this process's kernel says it did what it did not: the
// calls named answer success and do nothing. Where asked, it makes no file
// without a name either, as a filesystem that cannot make one.
bool Misled(std::initializer_list<long> ignored, bool no_unnamed_files = false) {
  CallFilter filter;
  for (const long call : ignored) filter.Answer(call, SECCOMP_RET_ERRNO | 0);
  if (no_unnamed_files) {
    filter.AnswerWhenSet(SYS_openat, 2, O_TMPFILE & ~O_DIRECTORY, SECCOMP_RET_ERRNO | EOPNOTSUPP);
  }
  return filter.Install();
}

// From here on, a call that changes this process's or a thread's state
// (its capabilities, ids, umask, current or root folder, signal actions or
// mask, namespaces) ends this process: the registry runs in a host's
// process and may change none of them.
bool ChangingTheHostsStateEndsIt() {
  constexpr std::uint32_t kEnd = SECCOMP_RET_KILL_PROCESS;
  CallFilter filter;
  for (const long call : {SYS_capset, SYS_setuid, SYS_setgid, SYS_setreuid, SYS_setregid,
                          SYS_setresuid, SYS_setresgid, SYS_setfsuid, SYS_setfsgid, SYS_setgroups,
                          SYS_umask, SYS_chdir, SYS_fchdir, SYS_chroot, SYS_unshare, SYS_setns}) {
    filter.Answer(call, kEnd);
  }
  filter.AnswerUnlessNull(SYS_rt_sigaction, 1, kEnd);
  filter.AnswerUnlessNull(SYS_rt_sigprocmask, 1, kEnd);
  filter.AnswerUnlessNull(SYS_sigaltstack, 0, kEnd);
  return filter.Install();
}

// The reason the call fails with, "" when it succeeds, in a child that
// first becomes what `become` makes it (another user, a process with fewer
// rights); `become` answers whether it could. The call runs as in a host:
// one that changes the process's or a thread's state ends the child.
std::string ReasonAs(const std::function<bool()>& become, const std::function<void()>& call) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "(no pipe)";
  pid_t pid = fork();
  if (pid == 0) {
    close(pipe_ends[0]);
    if (!become() || !ChangingTheHostsStateEndsIt()) _exit(3);
    const std::string why = FailureOf(call);
    const bool written =
        write(pipe_ends[1], why.data(), why.size()) == static_cast<ssize_t>(why.size());
    _exit(written ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string why;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return "(the child failed)";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) {
    return "(the call changed its process's or a thread's state)";
  }
  if (!WIFEXITED(status)) return "(the child failed)";
  if (WEXITSTATUS(status) == 3) return kCannotBecome;
  return WEXITSTATUS(status) == 0 ? why : "(the child failed)";
}

// Whether a case's child could not become what it should (`why` is what
// ReasonAs answered): the case is then skipped, and says so.
bool CannotBeSetUp(const std::string& why, const std::string& what) {
  if (why != kCannotBecome) return false;
  std::cout << "[ SKIPPED  ] " << what << ": cannot be set up here\n";
  return true;
}

// This process as nobody, as a user without any right over others' files.
bool BecomeNobody() { return setgid(kNobody) == 0 && setuid(kNobody) == 0; }

// The reason the call fails with, "" when it succeeds; run by an
// unprivileged user in a child when asked and this test runs as root.
std::string ReasonOf(const std::function<void()>& call, bool unprivileged) {
  if (!unprivileged || geteuid() != 0) return FailureOf(call);
  return ReasonAs(BecomeNobody, call);
}

// Whatever stands at the path that is not a registry this process may
// rewrite is refused with its reason before anything is created (the lock
// file least of all), and everything stays as it was.
TEST_F(RegistryFileTest, EveryBadTargetIsRefusedBeforeAnythingIsCreated) {
  const fs::path elsewhere = dir.path() / "elsewhere.txt";
  Put(elsewhere, "x=1\n");
  // Unprivileged writers must reach each case's folder.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const bool root = geteuid() == 0;
  auto mode = [](const fs::path& path, mode_t bits) { ASSERT_EQ(chmod(path.c_str(), bits), 0); };
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* reason;
    // Not even read: Load refuses it as well.
    bool unreadable = true;
    // Written by an unprivileged user (when this test runs as root).
    bool unprivileged = false;
    // The file must belong to another user, which only root can arrange.
    bool needs_root = false;
    // A path outside the case's folder.
    const char* location = nullptr;
    // What the write sets "own\a" to.
    std::string value = "1";
    // Found out by a trial copy, made and removed: only the folder's times
    // show it.
    bool trial_copy = false;
  };
  // "own\a=1\n" on a file of this size would pass the limit by one byte.
  const std::size_t one_entry_short = kLargestRegistry - 7;
  const std::vector<Case> cases = {
      {"link to a registry", [&](const fs::path& f) { fs::create_symlink(elsewhere, f); },
       "is a symbolic link"},
      {"dangling link", [&](const fs::path& f) { fs::create_symlink(dir.path() / "nowhere", f); },
       "is a symbolic link"},
      {"link to a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
       "is a symbolic link"},
      {"device", nullptr, "\"/dev/null\" is not a regular file", true, false, false, "/dev/null"},
      {"FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       "is not a regular file"},
      {"socket",
       [](const fs::path& f) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(f.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, f.c_str());
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         close(fd);
       },
       "is not a regular file"},
      {"unreadable file",
       [&](const fs::path& f) {
         Put(f, "x=1\n");
         mode(f, 0);
       },
       "cannot be read: Permission denied", true, true},
      {"NUL byte", [](const fs::path& f) { Put(f, std::string("x=1\ny=\0\n", 8)); },
       "is not a registry: line 2 holds a NUL byte"},
      {"list of services",
       [](const fs::path& f) { Put(f, "tcpmux\t\t1/tcp\t\t# multiplexer\necho\t\t7/tcp\n"); },
       "is not a registry: line 1 is neither \"key=value\", blank nor a comment"},
      {"a foreign line among entries",
       [](const fs::path& f) { Put(f, "# shared\r\n\r\nx=1\r\n[section]\r\n"); },
       "is not a registry: line 4 is neither"},
      {"larger than any registry",
       [](const fs::path& f) {
         Put(f, "x=1\n");
         fs::resize_file(f, 50u << 20);
       },
       "is not a registry: it is larger than 4 MiB"},
      {"hard-linked file",
       [&](const fs::path& f) {
         Put(f, "x=1\n");
         fs::create_hard_link(f, f.parent_path() / "other-name.txt");
       },
       "has 2 hard links, which replacing it would split", false},
      {"read-only file",
       [&](const fs::path& f) {
         Put(f, "x=1\n");
         mode(f, 0444);
       },
       "is read-only (mode 0444)", false},
      {"read-only folder",
       [&](const fs::path& f) {
         Put(f, "x=1\n");
         mode(f.parent_path(), 0555);
       },
       "folder", false, true},
      {"read-only folder without a registry yet",
       [&](const fs::path& f) { mode(f.parent_path(), 0555); }, "folder", false, true},
      {"another user's file",
       [&](const fs::path& f) {
         Put(f, "x=1\n");
         mode(f, 0644);
       },
       "may not be written: Permission denied", false, true, true},
      {"another user's file that anyone may write",
       [&](const fs::path& f) {
         Put(f, "x=1\n");
         mode(f, 0666);
       },
       "belongs to user 0, which a copy written by this user cannot keep", false, true, true,
       nullptr, "1", true},
      // A file the package would refuse from then on, to every unregister.
      {"a write that would pass the size limit",
       [&](const fs::path& f) { Put(f, FullRegistry(one_entry_short)); },
       "would grow to 4194305 bytes, larger than 4 MiB", false},
      // The line break the last line gets is counted as well (the added
      // line ends without one, as the file did).
      {"a write that would pass the size limit with a last line's break",
       [&](const fs::path& f) {
         auto bytes = FullRegistry(one_entry_short + 1);
         bytes.pop_back();
         Put(f, bytes);
       },
       "would grow to 4194305 bytes, larger than 4 MiB", false},
      {"a first write past the size limit", nullptr,
       "would grow to 4194305 bytes, larger than 4 MiB", false, false, false, nullptr,
       std::string(kLargestRegistry - 6, 'v')},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir.path() / ("case" + std::to_string(++number));
    fs::create_directory(folder);
    mode(folder, 0777);
    const fs::path target = c.location ? fs::path(c.location) : folder / "registry.txt";
    fs::path lock_file = target;
    lock_file += ".lock";
    if (c.needs_root && !root) {
      std::cout << "[ SKIPPED  ] " << c.name << ": needs root to own a file for another user\n";
      continue;
    }
    if (c.make) c.make(target);
    const auto before = State(folder);
    const auto type = fs::symlink_status(target).type();
    Registry::SetLocation(target);
    const std::string why =
        ReasonOf([&] { Registry::Apply(Registry::Edit().Set("own\\a", c.value).RemoveTree("x")); },
                 c.unprivileged);
    EXPECT_THAT(why, HasSubstr(c.reason));
    // One line, naming the file (or, for the folder, the folder).
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    std::string named = platform::QuotedPath(c.location ? c.location : folder.string());
    named.pop_back();
    EXPECT_THAT(why, HasSubstr(named));
    if (c.unreadable) {
      EXPECT_THAT(ReasonOf([] { Registry::Load(); }, c.unprivileged), HasSubstr(c.reason));
    } else {
      EXPECT_EQ(ReasonOf([] { Registry::Load(); }, c.unprivileged), "");
    }
    auto after = State(folder);
    if (c.trial_copy) after["."] = before.at(".");
    EXPECT_EQ(after, before);
    EXPECT_EQ(fs::symlink_status(target).type(), type);
    const bool locked = fs::exists(fs::symlink_status(lock_file));
    if (locked && c.location) fs::remove(lock_file);  // Never left in /dev.
    EXPECT_FALSE(locked) << lock_file;
    EXPECT_EQ(Bytes(elsewhere), "x=1\n");
    mode(folder, 0777);
  }
}

// A registry that is there but cannot be read is never taken for an empty
// one: that would drop every other entry.
TEST_F(RegistryFileTest, AnUnreadableRegistryFailsAndStaysAsItWas) {
  Put(file, "other=1\n");
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  // The unprivileged writer may use the folder, not the file.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const int status = InChild(
      [&] {
        const std::string why = FailureOf([] { Registry::Write("a", "1"); });
        return why.find("cannot be read: Permission denied") != std::string::npos;
      },
      /*unprivileged=*/true);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(Bytes(file), "other=1\n");
}

// The rewritten file keeps the old one's permissions (and owner, where this
// process may give it); a new file gets the creator's usual ones.
TEST_F(RegistryFileTest, PermissionsAndOwnerAreKept) {
  const mode_t saved_mask = umask(022);
  Registry::Write("a", "1");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));

  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
  }
  Registry::Write("b", "2");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
  }
  EXPECT_EQ(Bytes(file), "a=1\nb=2\n");
  umask(saved_mask);
}

// Whatever the creator's umask withholds, a file the registry creates (the
// registry and its lock file) is its owner's to read and write, so what a
// registration wrote can be changed and taken back; everyone else's bits
// keep the umask.
TEST_F(RegistryFileTest, FilesItCreatesStayItsOwnersToChangeWhateverTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{0222}, mode_t{0277}, mode_t{0777}}) {
    char name[16];
    std::snprintf(name, sizeof name, "umask%04o", static_cast<unsigned>(mask));
    SCOPED_TRACE(name);
    const fs::path folder = dir.path() / name;
    ::umask(022);
    fs::create_directory(folder);
    const fs::path target = folder / "registry.txt";
    fs::path lock_file = target;
    lock_file += ".lock";
    Registry::SetLocation(target);
    ::umask(mask);
    EXPECT_EQ(
        FailureOf([] { Registry::Apply(Registry::Edit().Set("other", "1").Set("own\\a", "1")); }),
        "");
    for (const auto& path : {target, lock_file}) {
      struct stat status {};
      ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
      EXPECT_EQ(status.st_mode & 07777, (0666 & ~mask) | 0600u) << path;
    }
    EXPECT_EQ(FailureOf([] { Registry::Write("own\\b", "2"); }), "");
    EXPECT_EQ(Registry::Read("own\\b"), "2");
    EXPECT_EQ(FailureOf([] { Registry::RemoveTree("own"); }), "");
    EXPECT_EQ(Registry::Load(), (std::map<std::string, std::string>{{"other", "1"}}));
    EXPECT_EQ(Bytes(target), "other=1\n");
  }
}

// Lines the registry does not change (comments, blank lines, others'
// entries) stay byte for byte however they end, and a comment is never an
// entry, even one that reads like ours; its own lines follow the file's
// endings. A file that ends without a line break still does after each
// change, so taking its entries out again gives it back as it was.
TEST_F(RegistryFileTest, LinesItDoesNotOwnStayAsTheyStand) {
  struct Case {
    const char* name;
    std::string before;
    std::map<std::string, std::string> entries;  // what `before` reads as
    std::string registered;
    std::string removed;
  };
  const std::string foreign_crlf =
      "# shared by every server\r\n\r\n; own\\b=commented out\r\n \t\r\n"
      "  # own\\a=indented comment\r\nCLSID\\{other}\\InprocServer32=/other/server.so\r\n  spaced "
      "= value \r\n";
  const std::string other = "CLSID\\{other}\\InprocServer32";
  const std::vector<Case> cases = {
      {"CRLF",
       "own\\a=old\r\n" + foreign_crlf,
       {{"own\\a", "old"}, {other, "/other/server.so"}, {"  spaced ", " value "}},
       "own\\a=1\r\n" + foreign_crlf + "own\\b=2\r\n",
       foreign_crlf},
      {"LF, a key twice, no final line break",
       "own\\a=old\nCLSID\\{other}\\InprocServer32=/other/server.so\nown\\a=shadowed\nlast=",
       {{"own\\a", "old"}, {other, "/other/server.so"}, {"last", ""}},
       "own\\a=1\nCLSID\\{other}\\InprocServer32=/other/server.so\nlast=\nown\\b=2",
       "CLSID\\{other}\\InprocServer32=/other/server.so\nlast="},
      {"LF, others' lines only, no final line break",
       "a=1\nb=2",
       {{"a", "1"}, {"b", "2"}},
       "a=1\nb=2\nown\\a=1\nown\\b=2",
       "a=1\nb=2"},
      {"CRLF, others' lines only, no final line break",
       "a=1\r\nb=2",
       {{"a", "1"}, {"b", "2"}},
       "a=1\r\nb=2\r\nown\\a=1\r\nown\\b=2",
       "a=1\r\nb=2"},
      // The blank line would vanish without its break.
      {"LF, ours last after a blank line, no final line break",
       "a=1\n\nown\\a=old",
       {{"a", "1"}, {"own\\a", "old"}},
       "a=1\n\nown\\a=1\nown\\b=2",
       "a=1\n\n"},
      // A bare CR at the end ends a line as a CRLF's CR does: the value
      // reads the same once a line follows it and the CR becomes a CRLF's.
      {"a last line ending in a bare CR",
       "a=1\r",
       {{"a", "1"}},
       "a=1\r\nown\\a=1\r\nown\\b=2\r",
       "a=1\r"},
      {"a bare CR alone", "\r", {}, "\r\nown\\a=1\r\nown\\b=2\r", "\r"},
      {"LF, then a bare CR", "a=1\n\r", {{"a", "1"}}, "a=1\n\r\nown\\a=1\nown\\b=2\r", "a=1\n\r"},
      {"a value ending in CR, then a bare CR",
       "a=1\r\r",
       {{"a", "1\r"}},
       "a=1\r\r\nown\\a=1\r\nown\\b=2\r",
       "a=1\r\r"},
      // Last again without its break, the line's CR would become its ending.
      {"a value ending in CR before ours, no final line break",
       "a=1\r\r\nown\\a=old",
       {{"a", "1\r"}, {"own\\a", "old"}},
       "a=1\r\r\nown\\a=1\r\nown\\b=2",
       "a=1\r\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(file, c.before);
    EXPECT_EQ(Registry::Load(), c.entries);
    EXPECT_EQ(Registry::Read("own\\b"), std::nullopt);
    Registry::Apply(Registry::Edit().Set("own\\a", "1").Set("own\\b", "2"));
    EXPECT_EQ(Bytes(file), c.registered);
    // Others' values read as they stood.
    auto entries = Registry::Load();
    for (const auto& [key, value] : c.entries) {
      if (key.rfind("own\\", 0) != 0) {
        EXPECT_EQ(entries[key], value) << key;
      }
    }
    Registry::RemoveTree("own");
    EXPECT_EQ(Bytes(file), c.removed);
  }
  // A key written as a comment would not read back.
  for (const char* key : {"#own", " ;own"}) {
    EXPECT_THAT(FailureOf([&] { Registry::Write(key, "1"); }),
                HasSubstr("may not begin as a comment does"));
  }
  EXPECT_EQ(Bytes(file), cases.back().removed);
}

// Nothing to change writes nothing: an absent registry is not created.
TEST_F(RegistryFileTest, RemovingFromAnAbsentRegistryCreatesNoFile) {
  Registry::RemoveTree("own");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Registry::Load(), (std::map<std::string, std::string>{}));
}

// A write may fill the file up to its limit (never past it: the table
// above), and what was written comes out again from a full file, also by an
// edit that sets something on its way to removing it.
TEST_F(RegistryFileTest, AFullRegistryTakesWhatFitsAndGivesItBack) {
  // A server's share: ten lines of 97 bytes below one key.
  const auto registration = [] {
    Registry::Edit edit;
    for (int i = 0; i < 10; ++i) edit.Set("own\\" + std::to_string(i), std::string(90, 'p'));
    return edit;
  };
  constexpr std::size_t kRegistration = 970;
  for (const std::size_t room : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE("room left " + std::to_string(room));
    const std::string others = FullRegistry(kLargestRegistry - kRegistration - room);
    Put(file, others);
    EXPECT_EQ(FailureOf([&] { Registry::Apply(registration()); }), "");
    EXPECT_EQ(fs::file_size(file), kLargestRegistry - room);
    EXPECT_EQ(Registry::Load().size(), 11u);
    // The same again changes nothing, so nothing is refused.
    EXPECT_EQ(FailureOf([&] { Registry::Apply(registration()); }), "");
    if (room == 0) {
      EXPECT_THAT(FailureOf([] { Registry::Write("own\\0", std::string(91, 'p')); }),
                  HasSubstr("would grow to 4194305 bytes, larger than 4 MiB"));
      EXPECT_EQ(Registry::Read("own\\0"), std::string(90, 'p'));
    }
    // Taken back by an edit that first sets more than the room there is.
    Registry::Edit unregistration;
    unregistration.Set("own\\extra", std::string(2000, 'x')).RemoveTree("own");
    EXPECT_EQ(FailureOf([&] { Registry::Apply(unregistration); }), "");
    EXPECT_EQ(Bytes(file), others);
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
}

// Writers in several processes at once, each adding its own entries beside
// a line of someone else's: every entry arrives, nothing is left behind.
TEST_F(RegistryFileTest, ConcurrentWritersLoseNothing) {
  Put(file, "# foreign line\n");
  constexpr int kWriters = 6;
  constexpr int kEntries = 20;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    if (pid == 0) {
      try {
        for (int e = 0; e < kEntries; ++e) {
          Registry::Write("w" + std::to_string(w) + "\\" + std::to_string(e), "1");
        }
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto entries = Registry::Load();
  EXPECT_EQ(entries.size(), static_cast<std::size_t>(kWriters * kEntries));
  for (int w = 0; w < kWriters; ++w) {
    for (int e = 0; e < kEntries; ++e) {
      EXPECT_EQ(entries.count("w" + std::to_string(w) + "\\" + std::to_string(e)), 1u);
    }
  }
  EXPECT_EQ(Bytes(file).rfind("# foreign line\n", 0), 0u);
  EXPECT_EQ(Names(), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
}

// The path is read as the kernel reads it, as every other program opens it:
// "link/../registry.txt" is the file beside the folder the link leads to,
// not one beside the link.
TEST_F(RegistryFileTest, APathIsReadAsTheKernelReadsIt) {
  fs::create_directories(dir.path() / "real" / "sub");
  fs::create_symlink(dir.path() / "real" / "sub", dir.path() / "link");
  Registry::SetLocation(dir.path() / "link" / ".." / "registry.txt");
  EXPECT_EQ(FailureOf([] { Registry::Write("a", "1"); }), "");
  EXPECT_EQ(Bytes(dir.path() / "real" / "registry.txt"), "a=1\n");
  EXPECT_TRUE(fs::exists(dir.path() / "real" / "registry.txt.lock"));
  EXPECT_EQ(Names(), (std::set<std::string>{"link", "real"}));
  EXPECT_EQ(Registry::Read("a"), "1");
  EXPECT_EQ(FailureOf([] { Registry::RemoveTree("a"); }), "");
  EXPECT_EQ(Bytes(dir.path() / "real" / "registry.txt"), "");
}

// A reason says what the system said: a folder that cannot be reached is
// not one that does not exist.
TEST_F(RegistryFileTest, AFolderThatCannotBeReachedSaysWhy) {
  const fs::path closed = dir.path() / "closed";
  fs::create_directories(closed / "inner");
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
  const fs::path unreachable = closed / "inner" / "registry.txt";
  Registry::SetLocation(unreachable);
  if (geteuid() == 0) {
    EXPECT_EQ(ReasonOf([] { Registry::Write("a", "1"); }, /*unprivileged=*/true),
              "the registry file's folder " + QuotedPath((closed / "inner").string()) +
                  " cannot be reached: Permission denied");
  }
  Registry::SetLocation(dir.path() / "missing" / "registry.txt");
  EXPECT_EQ(FailureOf([] { Registry::Write("a", "1"); }),
            "the registry file's folder does not exist");
  Put(dir.path() / "plain", "");
  Registry::SetLocation(dir.path() / "plain" / "registry.txt");
  EXPECT_EQ(FailureOf([] { Registry::Write("a", "1"); }),
            "the registry file's folder " + QuotedPath((dir.path() / "plain").string()) +
                " is not a folder");
}

// An access control list as the kernel keeps it: a version, then each
// entry's tag, permissions and id, in order of tag and id.
std::string Acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  const auto put = [&](auto value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(std::uint32_t{2});
  for (const auto& [tag, permissions, id] : entries) {
    put(static_cast<std::uint16_t>(tag));
    put(static_cast<std::uint16_t>(permissions));
    put(id);
  }
  return bytes;
}
constexpr std::uint32_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20, kNoId = 0xffffffff;

// Every extended attribute of the file, by name.
std::map<std::string, std::string> Attributes(const fs::path& file) {
  std::map<std::string, std::string> attributes;
  char names[4096];
  const ssize_t size = listxattr(file.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < size;) {
    const std::string name = names + at;
    at += static_cast<ssize_t>(name.size()) + 1;
    char value[4096];
    const ssize_t length = getxattr(file.c_str(), name.c_str(), value, sizeof value);
    attributes[name] = length < 0 ? "(unreadable)" : std::string(value, length);
  }
  return attributes;
}

// Gives the file a file capability (none of them set), as only root may:
// one for every namespace (version 2), or, where a user is given, one bound
// to the namespace whose root that user is (version 3). False, with errno
// set, where the filesystem keeps none.
bool GiveFileCapability(const fs::path& file, std::optional<uid_t> root = std::nullopt) {
  const std::uint32_t capability[6] = {
      root ? 0x03000000u : 0x02000000u, 0, 0, 0, 0, root.value_or(0)};
  const std::size_t size = root ? sizeof capability : sizeof capability - sizeof capability[5];
  return setxattr(file.c_str(), "security.capability", capability, size, 0) == 0;
}

// A rewrite keeps who may read and write the file: its access control list
// (which lets one other user in and keeps the owning group out) and every
// other extended attribute. A file that carries one only because its folder
// gives every new file one is changed and taken back like any other.
TEST_F(RegistryFileTest, AccessControlAndExtendedAttributesAreKept) {
  Put(file, "other=1\n");
  const std::string acl = Acl({{kUserObj, 6, kNoId},
                               {kUser, 6, kNobody},
                               {kGroupObj, 0, kNoId},
                               {kMask, 6, kNoId},
                               {kOther, 0, kNoId}});
  if (setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      setxattr(file.c_str(), "user.origin", "installer", 9, 0) != 0) {
    GTEST_SKIP() << "this filesystem keeps no access control list or user attribute here: "
                 << std::strerror(errno);
  }
  const auto attributes = Attributes(file);
  ASSERT_EQ(attributes.size(), 2u);
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  EXPECT_EQ(FailureOf([] { Registry::Write("own\\a", "1"); }), "");
  EXPECT_EQ(Bytes(file), "other=1\nown\\a=1\n");
  EXPECT_EQ(Attributes(file), attributes);
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_NE(after.st_ino, before.st_ino);  // a copy, renamed over the file

  // A folder whose default list every new file takes.
  const fs::path folder = dir.path() / "shared";
  fs::create_directory(folder);
  const std::string inherited = Acl({{kUserObj, 7, kNoId},
                                     {kUser, 6, kNobody},
                                     {kGroupObj, 0, kNoId},
                                     {kMask, 6, kNoId},
                                     {kOther, 0, kNoId}});
  ASSERT_EQ(
      setxattr(folder.c_str(), "system.posix_acl_default", inherited.data(), inherited.size(), 0),
      0);
  const fs::path shared = folder / "registry.txt";
  Registry::SetLocation(shared);
  EXPECT_EQ(FailureOf([] { Registry::Write("own\\a", "1"); }), "");
  const auto given = Attributes(shared);
  ASSERT_EQ(given.count("system.posix_acl_access"), 1u);
  EXPECT_EQ(FailureOf([] { Registry::Write("own\\b", "2"); }), "");
  EXPECT_EQ(FailureOf([] { Registry::RemoveTree("own"); }), "");
  EXPECT_EQ(Bytes(shared), "");
  EXPECT_EQ(Attributes(shared), given);

  // A file there without a list keeps having none.
  ASSERT_EQ(removexattr(shared.c_str(), "system.posix_acl_access"), 0);
  EXPECT_EQ(FailureOf([] { Registry::Write("own\\c", "3"); }), "");
  EXPECT_EQ(Attributes(shared).count("system.posix_acl_access"), 0u);
}

// An attribute that a copy written by this user cannot keep (a file
// capability, which takes a privilege to set) refuses the write with its
// reason before anything is created, as a hard link does.
TEST_F(RegistryFileTest, AnAttributeACopyCannotKeepIsRefusedAndNothingChanges) {
  if (geteuid() != 0)
    GTEST_SKIP() << "only root can give the file an attribute its user cannot set";
  Put(file, "other=1\n");
  // The owner first: a change of owner takes a file's capabilities away.
  ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
  if (!GiveFileCapability(file)) {
    GTEST_SKIP() << "this filesystem keeps no file capability here: " << std::strerror(errno);
  }
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const auto before = State(dir.path());
  EXPECT_EQ(ReasonOf([] { Registry::Write("own\\a", "1"); }, /*unprivileged=*/true),
            "the registry file " + QuotedPath(file.string()) +
                " carries the extended attribute \"security.capability\", which a copy written by "
                "this process cannot keep: Operation not permitted");
  auto after = State(dir.path());
  // Only the folder's times show the trial copy, made and removed.
  after["."] = before.at(".");
  EXPECT_EQ(after, before);
}

// The lock is released on its own, not left to the closing of its file: a
// child that a host forks (without exec) while a registration holds it
// shares that open file, and would keep every later writer out until it
// ends.
TEST_F(RegistryFileTest, AChildForkedDuringAWriteDoesNotKeepTheLock) {
  fs::path lock_file = file;
  lock_file += ".lock";
  // Another writer holds the lock, so that the write waits with its own
  // lock file open.
  const Descriptor holder(open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  ASSERT_EQ(flock(holder.get(), LOCK_EX), 0);
  std::thread writer([] { EXPECT_EQ(FailureOf([] { Registry::Write("a", "1"); }), ""); });
  ASSERT_TRUE(testing_support::WaitForState([&] {
    return testing_support::TimesOpen(lock_file) == 2;
  })) << "the write never opened the lock file";
  // The child shares the write's open lock file; it ends when told.
  int told[2];
  ASSERT_EQ(pipe2(told, O_CLOEXEC), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(told[1]);
    char byte;
    while (read(told[0], &byte, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  close(told[0]);
  ASSERT_EQ(flock(holder.get(), LOCK_UN), 0);
  writer.join();
  EXPECT_EQ(Bytes(file), "a=1\n");
  const Descriptor next(open(lock_file.c_str(), O_RDWR | O_CLOEXEC));
  EXPECT_EQ(flock(next.get(), LOCK_EX | LOCK_NB), 0) << "the forked child keeps the lock";
  close(told[1]);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
}

// A write takes every step in the folder it began in: a deployment that
// swaps the registry's folder for another ("mv app app.old; mv app.new
// app") while a host registers neither spoils the new folder's file or
// takes its lock file nor leaves a lock file or a copy in either. The swap
// falls before the lock file is opened (at the first check), while the
// write waits for the lock, or once its copy is written (at the check just
// before the rename), where the write is also refused then: its copy goes
// from the folder it is in.
TEST_F(RegistryFileTest, AWriteEndsInTheFolderItBeganIn) {
  const fs::path app = dir.path() / "app", old_app = dir.path() / "app.old",
                 new_app = dir.path() / "app.new";
  const auto swap = [&] {
    fs::rename(app, old_app);
    fs::rename(new_app, app);
  };
  const auto names = [](const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.insert(entry.path().filename().string());
    }
    return found;
  };
  enum class When { kBeforeTheLock, kAtTheLock, kOnceTheCopyExists, kOnceTheCopyExistsRefused };
  struct Case {
    const char* what;
    When when;
  };
  const Case cases[] = {
      {"swapped before the lock file is opened", When::kBeforeTheLock},
      {"swapped while the write waits for the lock", When::kAtTheLock},
      {"swapped once the copy exists", When::kOnceTheCopyExists},
      {"swapped once the copy exists, and the write refused", When::kOnceTheCopyExistsRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(old_app);
    fs::remove_all(app);
    fs::create_directories(app);
    fs::create_directories(new_app);
    Put(app / "registry.txt", "theirs=old\n");
    Put(new_app / "registry.txt", "theirs=new\n");
    Put(new_app / "registry.txt.lock", "");
    Registry::SetLocation(app / "registry.txt");
    const bool refused = c.when == When::kOnceTheCopyExistsRefused;
    // The check runs before the lock, then just before the rename.
    const int swap_at = c.when == When::kBeforeTheLock ? 1 : 2;
    int checked = 0;
    const auto write = [&] {
      Registry::Apply(Registry::Edit().Set("own", "1").Require([&] {
        if (++checked != swap_at || c.when == When::kAtTheLock) return;
        swap();
        if (refused) throw Refusal("refused");
      }));
    };
    std::string why;
    if (c.when == When::kAtTheLock) {
      const fs::path lock_file = app / "registry.txt.lock";
      const Descriptor holder(open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
      ASSERT_EQ(flock(holder.get(), LOCK_EX), 0);
      std::atomic<bool> done = false;
      std::thread writer([&] {
        why = FailureOf(write);
        done = true;
      });
      const bool waiting = testing_support::WaitForState(
          [&] { return done || testing_support::TimesOpen(lock_file) == 2; });
      swap();
      flock(holder.get(), LOCK_UN);
      writer.join();
      ASSERT_TRUE(waiting);
    } else {
      why = FailureOf(write);
      ASSERT_GE(checked, swap_at);
    }
    EXPECT_EQ(why, refused ? "refused" : "");
    EXPECT_EQ(Bytes(old_app / "registry.txt"), refused ? "theirs=old\n" : "theirs=old\nown=1\n");
    EXPECT_EQ(Bytes(app / "registry.txt"), "theirs=new\n");
    EXPECT_EQ(names(old_app), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
    EXPECT_EQ(names(app), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
  }
}

// Whatever the file's name, its copy has one the folder takes: a name as
// long as leaves room for its lock file's is written and taken back; a
// longer one is refused before anything is made.
TEST_F(RegistryFileTest, ARegistryWithALongNameIsWrittenOrRefusedWhole) {
  const long longest = pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 40);
  const std::size_t most = static_cast<std::size_t>(longest);
  // The lock file's name adds ".lock".
  for (const std::size_t size : {most - 25, most - 10, most - 5}) {
    SCOPED_TRACE(size);
    const fs::path target = dir.path() / std::string(size, 'r');
    Registry::SetLocation(target);
    EXPECT_EQ(FailureOf([] { Registry::Write("own\\a", "1"); }), "");
    EXPECT_EQ(FailureOf([] { Registry::Write("own\\b", "2"); }), "");
    EXPECT_EQ(Bytes(target), "own\\a=1\nown\\b=2\n");
    EXPECT_EQ(FailureOf([] { Registry::RemoveTree("own"); }), "");
    EXPECT_EQ(Bytes(target), "");
    fs::path lock_file = target;
    lock_file += ".lock";
    EXPECT_EQ(Names(), (std::set<std::string>{target.filename(), lock_file.filename()}));
    fs::remove(target);
    fs::remove(lock_file);
  }
  // Too long to take ".lock": a write is refused, while an edit that
  // changes nothing needs no lock file and passes.
  for (const std::size_t size : {most - 4, most}) {
    SCOPED_TRACE(size);
    const fs::path target = dir.path() / std::string(size, 'r');
    Registry::SetLocation(target);
    EXPECT_THAT(FailureOf([] { Registry::Write("own\\a", "1"); }),
                HasSubstr("cannot be opened: File name too long"));
    EXPECT_EQ(Names(), std::set<std::string>{});
    Put(target, "own\\a=1\n");
    EXPECT_EQ(FailureOf([] { Registry::Write("own\\a", "1"); }), "");
    EXPECT_EQ(FailureOf([] { Registry::RemoveTree("absent"); }), "");
    EXPECT_EQ(Names(), std::set<std::string>{target.filename()});
    fs::remove(target);
  }

  // A name of characters of several bytes is cut at a character's start,
  // wherever the cut falls: a filesystem that takes UTF-8 names only would
  // refuse a copy's name cut inside one.
  const std::string euro = "\xe2\x82\xac";
  for (const std::size_t size : {most - 5, most - 6, most - 7}) {
    SCOPED_TRACE(size);
    std::string name(size % euro.size(), 'r');
    while (name.size() < size) name += euro;
    const fs::path named = dir.path() / name;
    Put(named, "theirs=1\n");
    Registry::SetLocation(named);
    std::set<std::string> names;
    int checked = 0;
    EXPECT_EQ(FailureOf([&] {
                Registry::Apply(Registry::Edit().Set("own", "1").Require([&] {
                  if (++checked == 2) names = Names();
                }));
              }),
              "");
    EXPECT_EQ(names.size(), 3u) << "no copy beside the file and its lock file";
    for (const auto& each : names) EXPECT_EQ(ValidUtf8(each), each) << QuotedPath(each);
    EXPECT_EQ(Bytes(named), "theirs=1\nown=1\n");
    fs::remove(named);
    fs::remove(named.string() + ".lock");
  }
}

// A rewrite keeps the set-id bits and a file capability: the bytes are
// written before they are set, as a write takes a file capability away,
// and the set-id bits from a writer who may not keep them (the file's
// owner, not root).
TEST_F(RegistryFileTest, SetIdBitsAndAFileCapabilityAreKept) {
  Put(file, "other=1\n");
  struct stat status {};
  // As the file's owner: nobody, where this test runs as root.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(file.c_str(), 06755), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  EXPECT_EQ(InChild([] { return FailureOf([] { Registry::Write("own\\a", "1"); }).empty(); },
                    /*unprivileged=*/true),
            0);
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 06755u);
  EXPECT_EQ(Bytes(file), "other=1\nown\\a=1\n");

  if (geteuid() != 0) GTEST_SKIP() << "only root can give the file a capability";
  if (!GiveFileCapability(file)) {
    GTEST_SKIP() << "this filesystem keeps no file capability here: " << std::strerror(errno);
  }
  const auto attributes = Attributes(file);
  EXPECT_EQ(FailureOf([] { Registry::Write("own\\b", "2"); }), "");
  EXPECT_EQ(Attributes(file), attributes);
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 06755u);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(Bytes(file), "other=1\nown\\a=1\nown\\b=2\n");
}

// Programs that do not take the registry's lock (an editor that saves by
// rename, "sed -i", a tool's atomic write, a plain append) may change the
// file after a write read it under the lock. The file replaced is the file
// as read: the write reads it again and applies its edit to what it holds
// now, so nothing they wrote is lost. Each change falls once the write's
// copy is made, just before the rename.
TEST_F(RegistryFileTest, AFileChangedByOthersWhileItIsWrittenKeepsWhatTheyWrote) {
  const auto in_shell = [&](const std::string& command) {
    const auto run = testing_support::Shell(command).Wait();
    ASSERT_EQ(run.status, 0) << command << ": " << run.err;
  };
  const fs::path theirs = dir.path() / "theirs.txt";
  struct Case {
    const char* what;
    const char* before;  // nullptr: no file yet
    std::function<void()> change;
    const char* after;
    mode_t mode = 0644;
    uid_t owner = geteuid();
    gid_t group = getegid();
    const char* attribute = nullptr;  // the user attribute the file ends with
  };
  const Case cases[] = {
      {"a line added by sed -i", "theirs=1\n",
       [&] { in_shell("sed -i '$a added=1' " + testing_support::ShellQuoted(file.string())); },
       "theirs=1\nadded=1\nown=1\n"},
      {"a new file renamed into place", "theirs=1\n",
       [&] {
         Put(theirs, "new=1\n");
         fs::rename(theirs, file);
       },
       "new=1\nown=1\n"},
      {"a line appended in place", "theirs=1\n",
       [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "added=1\n"; },
       "theirs=1\nadded=1\nown=1\n"},
      {"rewritten in place, its size kept", "theirs=1\n", [&] { Put(file, "theirs=2\n"); },
       "theirs=2\nown=1\n"},
      {"given other permissions", "theirs=1\n", [&] { fs::permissions(file, fs::perms(0600)); },
       "theirs=1\nown=1\n", 0600},
      {"removed", "theirs=1\n", [&] { fs::remove(file); }, "own=1\n"},
      {"made where there was none", nullptr, [&] { Put(file, "new=1\n"); }, "new=1\nown=1\n"},
      // None of these changes a byte or a time but the file's ctime, which
      // may fall in the tick the file was written in.
      {"given another owner", "theirs=1\n",
       [&] { ASSERT_EQ(chown(file.c_str(), kNobody, static_cast<gid_t>(-1)), 0); },
       "theirs=1\nown=1\n", 0644, kNobody},
      {"given another group", "theirs=1\n",
       [&] { ASSERT_EQ(chown(file.c_str(), static_cast<uid_t>(-1), kNobody), 0); },
       "theirs=1\nown=1\n", 0644, geteuid(), kNobody},
      {"given an attribute", "theirs=1\n",
       [&] { ASSERT_EQ(setxattr(file.c_str(), "user.origin", "installer", 9, 0), 0); },
       "theirs=1\nown=1\n", 0644, geteuid(), getegid(), "installer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    if (c.before) Put(file, c.before);
    if ((c.owner != geteuid() || c.group != getegid()) && geteuid() != 0) {
      std::cout << "[ SKIPPED  ] " << c.what << ": only root can give the file to others\n";
      continue;
    }
    if (c.attribute && setxattr(file.c_str(), "user.probe", "1", 1, 0) != 0) {
      std::cout << "[ SKIPPED  ] " << c.what << ": no user attribute here\n";
      continue;
    }
    if (c.attribute) {
      ASSERT_EQ(removexattr(file.c_str(), "user.probe"), 0);
    }
    int checked = 0;
    // The first check runs before the lock is taken, the second just
    // before the rename.
    EXPECT_EQ(FailureOf([&] {
                Registry::Apply(Registry::Edit().Set("own", "1").Require([&] {
                  if (++checked == 2) c.change();
                }));
              }),
              "");
    EXPECT_EQ(checked, 3) << "the edit was not applied again";
    EXPECT_EQ(Bytes(file), c.after);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(c.mode));
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.group);
    const auto attributes = Attributes(file);
    const auto origin = attributes.find("user.origin");
    EXPECT_EQ(origin == attributes.end() ? "(none)" : origin->second,
              c.attribute ? c.attribute : "(none)");
    EXPECT_EQ(Names(), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
  }

  // A file that others change at every turn is given up on, as they left
  // it, and no copy stays.
  Put(file, "theirs=1\n");
  int checked = 0;
  std::string expected = "theirs=1\n";
  for (int change = 2; change <= 11; ++change) expected += "added=" + std::to_string(change) + "\n";
  EXPECT_EQ(FailureOf([&] {
              Registry::Apply(Registry::Edit().Set("own", "1").Require([&] {
                if (++checked >= 2) {
                  std::ofstream(file, std::ios::app) << "added=" << checked << "\n";
                }
              }));
            }),
            "the registry file " + QuotedPath(file.string()) +
                " was changed by others 10 times while it was being written");
  EXPECT_EQ(Bytes(file), expected);
  EXPECT_EQ(Names(), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
}

// In a setgid folder (as on a mount that gives new files their folder's
// group) a new file takes the folder's group, the copy a write renames
// over the file too. The file keeps the group it had: else the folder's
// members could write root's registry, and a user's own registry would
// belong to a group that refuses the user's next write.
TEST_F(RegistryFileTest, InASetgidFolderTheFileKeepsItsGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder and a file other groups";
  constexpr gid_t kFolderGroup = 4321;
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t file_mode;
    mode_t folder_mode;
    bool unprivileged;
  };
  const Case cases[] = {
      {"root's file, written by root", 0, 0, 0660, 02775, false},
      {"nobody's file, written by nobody", kNobody, kNobody, 0640, 02777, true},
  };
  // The unprivileged writer must reach the folders.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir.path() / (c.unprivileged ? "nobody" : "root");
    const fs::path target = folder / "registry.txt";
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), 0, kFolderGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    Put(target, "theirs=1\n");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    ASSERT_EQ(status.st_gid, kFolderGroup) << "this filesystem gives new files no folder's group";
    ASSERT_EQ(chown(target.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(target.c_str(), c.file_mode), 0);
    Registry::SetLocation(target);
    EXPECT_EQ(ReasonOf([] { Registry::Write("own\\a", "1"); }, c.unprivileged), "");
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.group);
    EXPECT_EQ(status.st_mode & 07777, c.file_mode);
    EXPECT_EQ(Bytes(target), "theirs=1\nown\\a=1\n");
    EXPECT_EQ(ReasonOf([] { Registry::RemoveTree("own"); }, c.unprivileged), "");
    EXPECT_EQ(Bytes(target), "theirs=1\n");
  }

  // A user's own registry there takes the folder's group, which the user
  // is not in; every copy the user writes takes it as well, so the user
  // writes the file again and takes the entries back.
  const fs::path shared = dir.path() / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(chown(shared.c_str(), 0, kFolderGroup), 0);
  ASSERT_EQ(chmod(shared.c_str(), 02777), 0);
  const fs::path own = shared / "registry.txt";
  Registry::SetLocation(own);
  EXPECT_EQ(ReasonOf([] { Registry::Write("own\\a", "1"); }, true), "");
  EXPECT_EQ(ReasonOf([] { Registry::Write("own\\b", "2"); }, true), "");
  EXPECT_EQ(Bytes(own), "own\\a=1\nown\\b=2\n");
  EXPECT_EQ(ReasonOf([] { Registry::RemoveTree("own"); }, true), "");
  EXPECT_EQ(Bytes(own), "");
  struct stat status {};
  ASSERT_EQ(stat(own.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kFolderGroup);
}

// Takes the capabilities from this process (bits of Capability), as a
// container may run root without them: without CAP_CHOWN it may no longer
// give a file to another user or group.
bool DropCapabilities(std::uint64_t taken) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int word = 0; word < _LINUX_CAPABILITY_U32S_3; ++word) {
    const auto bits = static_cast<std::uint32_t>(taken >> (32 * word));
    data[word].effective &= ~bits;
    data[word].permitted &= ~bits;
    data[word].inheritable &= ~bits;
  }
  return syscall(SYS_capset, &header, data) == 0;
}
constexpr std::uint64_t Capability(int capability) { return std::uint64_t{1} << capability; }
constexpr std::uint64_t kEveryCapability = ~std::uint64_t{0};

bool DropChown() { return DropCapabilities(Capability(CAP_CHOWN)); }
bool DropFowner() { return DropCapabilities(Capability(CAP_FOWNER)); }

// This process (root) as root of a user namespace that maps root alone: a
// file of any other user belongs to one it cannot name.
bool RootOfAUserNamespace() {
  return unshare(CLONE_NEWUSER) == 0 && testing_support::MapToRoot(0, 0);
}

// Where a copy cannot be given the file's owner or group, or, once it is
// given them, no longer takes the file's mode or loses the access control
// list its folder gave it (root without CAP_FOWNER, over a copy it gave
// away), the write is refused with what it cannot keep, before anything is
// made: whatever this process's ids seem to allow, a trial copy tells.
TEST_F(RegistryFileTest, WhatACopyCannotBeGivenIsRefusedBeforeAnythingIsMade) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to others";
  constexpr uid_t kUnmapped = 4321;
  const std::string kCannotKeep = ", which a copy written by this user cannot keep";
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    std::function<bool()> become;
    std::string reason;
    bool folder_gives_a_list = false;  // a default access control list
  };
  const Case cases[] = {
      {"root without CAP_CHOWN, another user's file", kNobody, kNobody, DropChown,
       "belongs to user " + std::to_string(kNobody) + kCannotKeep},
      {"root without CAP_CHOWN, its own file of another group", 0, kNobody, DropChown,
       "belongs to group " + std::to_string(kNobody) + kCannotKeep},
      // Its group is the writer's own: only the owner calls for a trial.
      {"root without CAP_CHOWN, another user's file of its own group", kNobody, 0, DropChown,
       "belongs to user " + std::to_string(kNobody) + kCannotKeep},
      {"root of a user namespace, a file of a user it does not map", kUnmapped, kUnmapped,
       RootOfAUserNamespace,
       "belongs to user 65534, the id this user namespace shows for every user it does not map, "
       "so no copy can be shown to keep it"},
      {"root without CAP_FOWNER, another user's file", kNobody, kNobody, DropFowner,
       "has mode 0666" + kCannotKeep},
      {"root without CAP_FOWNER, another user's file without a list in a folder that gives one",
       kNobody, kNobody, DropFowner, "has no access control list" + kCannotKeep, true},
  };
  // One that lets a user in, so that the kernel keeps it as a list.
  const std::string list = Acl({{kUserObj, 6, kNoId},
                                {kUser, 6, kUnmapped},
                                {kGroupObj, 6, kNoId},
                                {kMask, 6, kNoId},
                                {kOther, 6, kNoId}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir.path() / c.what;
    fs::create_directory(folder);
    if (c.folder_gives_a_list &&
        setxattr(folder.c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0) {
      std::cout << "[ SKIPPED  ] " << c.what << ": no access control list here\n";
      continue;
    }
    const fs::path target = folder / "registry.txt";
    Put(target, "theirs=1\n");
    if (c.folder_gives_a_list) {
      ASSERT_EQ(removexattr(target.c_str(), "system.posix_acl_access"), 0);
    }
    ASSERT_EQ(chown(target.c_str(), c.owner, c.group), 0);
    // Anyone may write it: only its owner stands in the way.
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    Registry::SetLocation(target);
    const auto before = State(folder);
    const std::string why = ReasonAs(c.become, [] { Registry::Write("own\\a", "1"); });
    if (CannotBeSetUp(why, c.what)) continue;
    EXPECT_EQ(why, "the registry file " + QuotedPath(target.string()) + " " + c.reason);
    auto after = State(folder);
    // Only the folder's times show the trial copy, made and removed.
    after["."] = before.at(".");
    EXPECT_EQ(after, before);
  }
}

// A writer in a user namespace of its own: the ids it takes outside (its
// supplementary groups among them), the maps a helper left outside writes
// for it ("inside outside count" lines; none for a bare "unshare -U"), the
// ids it then takes inside, where any, and whether it keeps the rights a
// new namespace gives its maker. A program such a writer starts as any
// user but the namespace's root keeps none, as after "unshare -U" or
// "unshare --map-user".
struct NamespaceWriter {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;
  std::string uid_map;
  std::string gid_map;
  std::optional<std::pair<uid_t, gid_t>> inside;
  bool keeps_rights;
};

// This process as that writer. Only a process with the right to in the
// namespace above may map more ids than its own: the helper that writes the
// maps is forked while this process is still root.
bool Become(const NamespaceWriter& writer) {
  const bool maps = !writer.uid_map.empty() || !writer.gid_map.empty();
  int unshared[2];
  if (pipe(unshared) != 0) return false;
  const pid_t self = getpid();
  const pid_t helper = maps ? fork() : 0;
  if (maps && helper == 0) {
    close(unshared[1]);
    char byte;
    const auto put = [&](const char* map, const std::string& lines) {
      return lines.empty() ||
             testing_support::PutSystemFile("/proc/" + std::to_string(self) + "/" + map, lines);
    };
    _exit(read(unshared[0], &byte, 1) == 1 && put("uid_map", writer.uid_map) &&
                  put("gid_map", writer.gid_map)
              ? 0
              : 1);
  }
  close(unshared[0]);
  const bool entered = helper >= 0 && setgroups(writer.groups.size(), writer.groups.data()) == 0 &&
                       setresgid(writer.gid, writer.gid, writer.gid) == 0 &&
                       setresuid(writer.uid, writer.uid, writer.uid) == 0 &&
                       unshare(CLONE_NEWUSER) == 0 && (!maps || write(unshared[1], "u", 1) == 1);
  close(unshared[1]);
  int status = 0;
  const bool mapped = !maps || (helper > 0 && waitpid(helper, &status, 0) == helper &&
                                WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (!entered || !mapped) return false;
  if (writer.inside) {
    const auto [uid, gid] = *writer.inside;
    if (setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) return false;
  }
  return writer.keeps_rights || DropCapabilities(kEveryCapability);
}

// The user the namespace cases write as where no rootless container runs.
constexpr uid_t kWriter = 2000;
// What a rootless container maps: its root to the user who starts it (1234
// of group 4321), its ids 1 to 65536 to 100000 and on, so that its nobody
// and nogroup (65534) are 165533 outside.
const std::string kContainerUsers = "0 1234 1\n1 100000 65536\n";
const std::string kContainerGroups = "0 4321 1\n1 100000 65536\n";
constexpr uid_t kContainerNobody = 165533;

// A rootless container's root.
bool RootOfARootlessContainer() {
  return Become({1234, 4321, {}, kContainerUsers, kContainerGroups, {{0, 0}}, true});
}

// A rootless container's nobody of nogroup.
bool NobodyOfARootlessContainer() {
  return Become({1234, 4321, {}, kContainerUsers, kContainerGroups, {{kNobody, kNobody}}, false});
}

// The writer in a namespace that maps only him, as its 65534 of group 65534.
bool NobodyOfANamespaceOfHisOwn() {
  const std::string map = "65534 " + std::to_string(kWriter) + " 1\n";
  return Become({kWriter, kWriter, {}, map, map, {{kNobody, kNobody}}, false});
}

// The writer as its 65534, his group mapped as itself, as a container user
// with a group of his own.
bool NobodyOfHisOwnGroup() {
  const std::string id = std::to_string(kWriter);
  return Become({kWriter,
                 kWriter,
                 {},
                 "65534 " + id + " 1\n",
                 id + " " + id + " 1\n",
                 {{kNobody, kWriter}},
                 false});
}

// The same writer holding the rights the new namespace gives its maker
// (CAP_FOWNER among them), as a process that has just entered it.
bool NobodyOfHisOwnGroupWithRights() {
  const std::string id = std::to_string(kWriter);
  return Become({kWriter, kWriter, {}, "65534 " + id + " 1\n", id + " " + id + " 1\n", {}, true});
}

// The writer, of group 2000 and in 4321 too, after a bare "unshare -U": it
// maps nothing, so that he and every file read as 65534.
bool TheWriterUnmapped() { return Become({kWriter, kWriter, {4321}, "", "", {}, false}); }

// The writer after "unshare -U" with his group mapped as itself, holding
// the rights the new namespace gives its maker: his id, unmapped, reads as
// 65534, which the namespace does not map, so that CAP_FOWNER gives him
// nothing over a file that reads so.
bool TheWriterUnmappedWithRights() {
  const std::string id = std::to_string(kWriter);
  return Become({kWriter, kWriter, {}, "", id + " " + id + " 1\n", {}, true});
}

// User 1234 of group 4322, in 4321 too, after "unshare --map-user=1234
// --map-group=65534": his own group reads as 65534.
bool HisGroupMappedToNogroup() {
  return Become({1234, 4322, {4321}, "1234 1234 1\n", "65534 4322 1\n", {{1234, kNobody}}, false});
}

// The writer as root of a namespace that maps him alone, as "unshare -r".
bool TheWriterAsRoot() {
  const std::string map = "0 " + std::to_string(kWriter) + " 1\n";
  return Become({kWriter, kWriter, {}, map, map, {{0, 0}}, true});
}

// Root, of group 4321, in a namespace that maps neither: it reads as 65534
// there, the writer's id is mapped at 65534, and it keeps every right the
// new namespace gives it (CAP_FOWNER among them) over files of ids mapped.
bool RootUnmappedWithRights() {
  return Become({0, 4321, {}, "65534 " + std::to_string(kWriter) + " 1\n", "0 4321 1\n", {}, true});
}

// What a write from inside a user namespace is refused with, where the
// file's owner ("user") or group reads as 65534 there.
std::string ReadsAsOverflow(const fs::path& file, const std::string& whose) {
  return "the registry file " + QuotedPath(file.string()) + " belongs to " + whose +
         " 65534, the id this user namespace shows for every " + whose +
         " it does not map, so no copy can be shown to keep it";
}

// What it is refused with where the file's owner reads as 65534, which the
// namespace maps, and the writer reads so too but may hold CAP_FOWNER.
std::string OwnerTheRightWouldShow(const fs::path& file) {
  return "the registry file " + QuotedPath(file.string()) +
         " belongs to user 65534, the id this user namespace shows for every user it does not "
         "map and gives a user of its own too, and this thread is permitted CAP_FOWNER, which "
         "would show it that user's file as its own, so no copy can be shown to keep it";
}

// The calling thread's effective and permitted capabilities.
std::vector<std::uint32_t> ThreadCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0) return {};
  std::vector<std::uint32_t> held;
  for (const auto& word : data) held.insert(held.end(), {word.effective, word.permitted});
  return held;
}

// An edit that changes nothing, which no refusal of a write may reach: one
// that is refused says so.
void Unchanged(const std::function<void()>& edit) {
  const std::string why = FailureOf(edit);
  if (!why.empty()) throw Refusal("an edit that changes nothing was refused: " + why);
}

// In a user namespace, every owner and group it does not map reads as the
// overflow id, whoever it is, so a copy's that reads the same shows nothing
// kept: a write is refused before anything is made, saying what it read,
// while an edit that changes nothing still passes. An owner is kept only
// where the kernel shows the file is the writer's own; a group that reads as
// 65534 never is, as it reads as the writer's own only where his own reads
// so too, and then every group the namespace does not map does. So a writer
// whose group reads as 65534 cannot change his own registry there (the
// trade); with a group of his own he writes, writes again and takes back
// his registration. The kernel's showing is exact only where the writer
// cannot hold CAP_FOWNER or the namespace does not map 65534: else his own
// file is refused too (the other trade). Whatever the case, the writer's
// capabilities are the same after it as before.
TEST_F(RegistryFileTest, InAUserNamespaceAnOwnerOrGroupItDoesNotMapIsNeverTakenAsKept) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can map others' ids and give files to them";
  struct Case {
    const char* what;
    std::function<bool()> become;
    Layout layout;
    // Whose id ("user" or "group") is named, or "CAP_FOWNER" where the right
    // stands in the way; nullptr: written.
    const char* refused;
  };
  const Case cases[] = {
      {"a rootless container's root, another user's file of its group",
       RootOfARootlessContainer,
       {0, 4321, 0775, 1000, 4321, 0664},
       "user"},
      // Mapped there: the refusal says only what it read.
      {"a rootless container's root, a file of its nobody",
       RootOfARootlessContainer,
       {0, 4321, 0775, kContainerNobody, 4321, 0664},
       "user"},
      {"a namespace's 65534, another user's file in a setgid folder",
       NobodyOfANamespaceOfHisOwn,
       {0, 4321, 02777, 1000, 4321, 0666},
       "user"},
      {"a namespace's 65534, another user's file in a plain folder",
       NobodyOfANamespaceOfHisOwn,
       {0, 0, 0777, 1000, 1000, 0666},
       "user"},
      // Only the owner stands in the way: its group is the writer's own.
      {"a 65534 of his own group, another user's file of that group",
       NobodyOfHisOwnGroup,
       {0, 0, 0777, 1000, kWriter, 0666},
       "user"},
      {"a bare unshare -U, another user's file",
       TheWriterUnmapped,
       {0, 0, 0777, 1000, 4321, 0666},
       "user"},
      {"an unmapped writer with CAP_FOWNER, a file of the user mapped at 65534",
       RootUnmappedWithRights,
       {0, 0, 0777, kWriter, 4321, 0666},
       "CAP_FOWNER"},
      // The other trade: his own file, as the right would show him any.
      {"a 65534 of his own group with CAP_FOWNER, his own file",
       NobodyOfHisOwnGroupWithRights,
       {0, 0, 0777, kWriter, kWriter, 0644},
       "CAP_FOWNER"},
      {"root of a namespace of root alone, its file of another group in a setgid folder",
       RootOfAUserNamespace,
       {0, 4322, 02777, 0, 4321, 0660},
       "group"},
      {"a namespace's 65534, its own file in a setgid folder",
       NobodyOfANamespaceOfHisOwn,
       {0, 4321, 02777, kWriter, 4321, 0644},
       "group"},
      {"a bare unshare -U, his own file of another of his groups",
       TheWriterUnmapped,
       {0, 0, 0777, kWriter, 4321, 0640},
       "group"},
      {"his group mapped to 65534, his own file of another of his groups",
       HisGroupMappedToNogroup,
       {0, 0, 0777, 1234, 4321, 0660},
       "group"},
      {"a rootless container's nobody, its own file of a group it does not map",
       NobodyOfARootlessContainer,
       {0, 0, 0777, kContainerNobody, 4322, 0660},
       "group"},
      // The trade: his own group reads as 65534, and so does his file's.
      {"a bare unshare -U, his own file of his own group",
       TheWriterUnmapped,
       {0, 0, 0777, kWriter, kWriter, 0644},
       "group"},
      {"a namespace's 65534, its own file in a plain folder",
       NobodyOfANamespaceOfHisOwn,
       {0, 0, 0777, kWriter, kWriter, 0644},
       "group"},
      {"a rootless container's root, its own file",
       RootOfARootlessContainer,
       {0, 4321, 0775, 1234, 4321, 0644},
       nullptr},
      {"a 65534 of his own group, his own file",
       NobodyOfHisOwnGroup,
       {0, 0, 0777, kWriter, kWriter, 0644},
       nullptr},
      {"a bare unshare -U with CAP_FOWNER, his own file of a group it maps",
       TheWriterUnmappedWithRights,
       {0, 0, 0777, kWriter, kWriter, 0644},
       nullptr},
      {"unshare -r, his own file", TheWriterAsRoot, {0, 0, 0777, kWriter, kWriter, 0644}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir.path() / c.what;
    const fs::path target = folder / "registry.txt";
    ASSERT_NO_FATAL_FAILURE(Lay(target, c.layout));
    Registry::SetLocation(target);
    const auto before = State(folder);
    const std::string why = ReasonAs(c.become, [&] {
      const auto held = ThreadCapabilities();
      const std::string refused = FailureOf([&] {
        Unchanged([] { Registry::Write("theirs", "1"); });
        Unchanged([] { Registry::RemoveTree("own"); });
        Registry::Write("own\\a", "1");
        Registry::Write("own\\b", "2");
        Unchanged([] { Registry::Write("own\\b", "2"); });
        if (Bytes(target) != "theirs=1\nown\\a=1\nown\\b=2\n") throw Refusal("not written");
        Registry::RemoveTree("own");
      });
      if (ThreadCapabilities() != held) throw Refusal("the thread's capabilities changed");
      if (!refused.empty()) throw Refusal(refused);
    });
    if (CannotBeSetUp(why, c.what)) continue;
    if (c.refused) {
      EXPECT_EQ(why, std::string(c.refused) == "CAP_FOWNER" ? OwnerTheRightWouldShow(target)
                                                            : ReadsAsOverflow(target, c.refused));
      EXPECT_EQ(State(folder), before);
      continue;
    }
    EXPECT_EQ(why, "");
    EXPECT_EQ(Bytes(target), "theirs=1\n");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.layout.owner);
    EXPECT_EQ(status.st_gid, c.layout.group);
    EXPECT_EQ(status.st_mode & 07777, c.layout.mode);
  }

  // The trade's other side: there he still creates a new registry, of his
  // own group, and registers again, but changes it no more.
  const fs::path folder = dir.path() / "new";
  const fs::path made = folder / "registry.txt";
  ASSERT_NO_FATAL_FAILURE(Lay(made, {0, 0, 0777, 0, 0, 0644}));
  fs::remove(made);
  Registry::SetLocation(made);
  const std::string why = ReasonAs(TheWriterUnmapped, [] {
    Registry::Write("own\\a", "1");
    Unchanged([] { Registry::Write("own\\a", "1"); });
    Registry::Write("own\\b", "2");
  });
  if (why == kCannotBecome) GTEST_SKIP() << "cannot enter a user namespace here";
  EXPECT_EQ(why, ReadsAsOverflow(made, "group"));
  EXPECT_EQ(Bytes(made), "own\\a=1\n");
  struct stat status {};
  ASSERT_EQ(stat(made.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kWriter);
  EXPECT_EQ(status.st_gid, kWriter);
}

// A file capability that a namespace's root sets is bound to that root, and
// the kernel shows it back inside as it was given: a file carrying one is
// not rewritten from a namespace that does not map every id, even where its
// root may set the attribute. One bound to another namespace's root the
// kernel does not show there at all. The refusal names it, before anything
// is made; an edit that changes nothing still passes.
TEST_F(RegistryFileTest, AFileCapabilityIsNotRewrittenFromAUserNamespace) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file a capability";
  const std::string rebound =
      "carries the extended attribute \"security.capability\", which a copy written in this user "
      "namespace would bind to its root, so that it no longer applies outside it";
  struct Case {
    const char* what;
    std::function<bool()> become;
    uid_t owner;
    gid_t group;
    std::optional<uid_t> bound_to;  // the root it is bound to, where any
    std::string reason;
  };
  const Case cases[] = {
      {"a rootless container's root, its own file",
       RootOfARootlessContainer,
       1234,
       4321,
       {},
       rebound},
      {"unshare -r, his own file", TheWriterAsRoot, kWriter, kWriter, {}, rebound},
      // Its root, 1234 outside, is a user this namespace does not map.
      {"unshare -r, his own file with a capability of a container's root", TheWriterAsRoot, kWriter,
       kWriter, 1234,
       "carries the extended attribute \"security.capability\" bound to another user namespace's "
       "root, which a copy written by this process cannot keep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir.path() / c.what;
    const fs::path target = folder / "registry.txt";
    ASSERT_NO_FATAL_FAILURE(Lay(target, {0, 0, 0777, c.owner, c.group, 0755}));
    // After the owner: a change of owner takes a file capability away.
    if (!GiveFileCapability(target, c.bound_to)) {
      GTEST_SKIP() << "this filesystem keeps no file capability here: " << std::strerror(errno);
    }
    Registry::SetLocation(target);
    const auto before = State(folder);
    const auto attributes = Attributes(target);
    const std::string why = ReasonAs(c.become, [] {
      Unchanged([] { Registry::Write("theirs", "1"); });
      Registry::Write("own\\a", "1");
    });
    if (CannotBeSetUp(why, c.what)) continue;
    EXPECT_EQ(why, "the registry file " + QuotedPath(target.string()) + " " + c.reason);
    EXPECT_EQ(State(folder), before);
    EXPECT_EQ(Attributes(target), attributes);
  }
}

// Where /proc is not mounted, nothing shows whether this is a user
// namespace, or which ids it maps, and neither does a /proc that is not the
// kernel's own: another filesystem over it, even one that shows every id
// mapped, or another process's maps bound over this one's. There even root
// in the first namespace is refused a file whose owner or group reads as
// 65534, or that carries a file capability, before anything is made, with a
// reason that says /proc is not there; an edit that changes nothing still
// passes. With the kernel's /proc back, the same writes pass.
TEST_F(RegistryFileTest, WithoutProcAnIdThatReadsAsTheOverflowIdIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hide /proc and give files to others";
  testing_support::InMountNamespace([](testing_support::Scenario& scenario) {
    using testing_support::Scenario;
    const std::string own = "/proc/" + std::to_string(getpid());
    const std::string every_id = "0 0 4294967295\n";
    struct Hiding {
      const char* what;
      std::function<void()> hide;
      std::function<bool()> show;
    };
    const Hiding hidings[] = {
        {"an empty filesystem over /proc",
         [] {
           Scenario::Mount("tmpfs", "/proc");
           Scenario::Require(!fs::exists("/proc/self"), "hide /proc");
         },
         [] { return umount("/proc") == 0; }},
        {"a filesystem over /proc that shows every id mapped",
         [&] {
           Scenario::Mount("tmpfs", "/proc");
           fs::create_directories("/proc/self");
           fs::create_directories("/proc/sys/kernel");
           Put("/proc/self/uid_map", every_id);
           Put("/proc/self/gid_map", every_id);
           Put("/proc/sys/kernel/overflowuid", "65534\n");
           Put("/proc/sys/kernel/overflowgid", "65534\n");
           Scenario::Require(Bytes("/proc/self/uid_map") == every_id, "fill the false /proc");
         },
         [] { return umount("/proc") == 0; }},
        {"another process's maps bound over this one's",
         [&] {
           for (const char* map : {"uid_map", "gid_map"}) {
             const std::string at = own + "/" + map;
             Scenario::Require(mount(("/proc/1/" + std::string(map)).c_str(), at.c_str(), nullptr,
                                     MS_BIND, nullptr) == 0,
                               "bind /proc/1/" + std::string(map) + " over " + at);
           }
         },
         [&] {
           return umount((own + "/uid_map").c_str()) == 0 &&
                  umount((own + "/gid_map").c_str()) == 0;
         }},
    };
    struct Case {
      const char* what;
      uid_t owner;
      gid_t group;
      bool capability;
      std::string reason;
    };
    const auto belongs = [](const std::string& whose) {
      return "belongs to " + whose + " 65534, the id a user namespace shows for every " + whose +
             " it does not map, and /proc is not there to show which this process's namespace "
             "maps, so no copy can be shown to keep it";
    };
    const Case cases[] = {
        {"nobody's file", kNobody, kNobody, false, belongs("user")},
        {"root's file of nogroup", 0, kNobody, false, belongs("group")},
        {"root's file with a file capability", 0, 0, true,
         "carries the extended attribute \"security.capability\", which a copy written in a user "
         "namespace binds to its root, and /proc is not there to show whether this process is "
         "in one"},
    };
    for (const auto& hiding : hidings) {
      for (const auto& c : cases) {
        const std::string what = std::string(hiding.what) + ", " + c.what;
        // Named without the slash of "/proc".
        std::string name = what;
        std::replace(name.begin(), name.end(), '/', ' ');
        const fs::path folder = scenario.root() / name;
        const fs::path target = folder / "registry.txt";
        fs::create_directory(folder);
        Put(target, "theirs=1\n");
        Scenario::Require(chown(target.c_str(), c.owner, c.group) == 0, "give the file away");
        if (c.capability) {
          Scenario::Require(GiveFileCapability(target), "give the file a capability");
        }
        Registry::SetLocation(target);
        const auto before = State(folder);
        const auto attributes = Attributes(target);
        hiding.hide();
        const std::string unchanged = FailureOf([] { Registry::Write("theirs", "1"); });
        const std::string why = FailureOf([] { Registry::Write("own\\a", "1"); });
        Scenario::Require(hiding.show(), "show the kernel's /proc again");
        const std::string expected =
            "the registry file " + QuotedPath(target.string()) + " " + c.reason;
        scenario.Expect(unchanged.empty(), what + ", no change: \"" + unchanged + "\"");
        scenario.Expect(why == expected, what + ": \"" + why + "\"");
        scenario.Expect(State(folder) == before && Attributes(target) == attributes,
                        what + ": the refusal changed the folder");
        const std::string shown = FailureOf([] { Registry::Write("own\\a", "1"); });
        scenario.Expect(shown.empty() && Bytes(target) == "theirs=1\nown\\a=1\n",
                        what + ", with /proc: \"" + shown + "\"");
      }
    }
  });
}

// On a filesystem mounted grpid a new file takes its folder's group, as in a
// setgid folder: from inside a user namespace, a user's own file there of a
// group the namespace does not map is refused as well.
TEST_F(RegistryFileTest, OnAGrpidMountAGroupTheNamespaceDoesNotMapIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "an ext4 image is mounted through a loop device: root only";
  testing_support::InMountNamespace([](testing_support::Scenario& scenario) {
    using testing_support::Scenario;
    using testing_support::ShellQuoted;
    Scenario::Run("command -v mkfs.ext4");
    const fs::path root = scenario.root();
    const std::string image = ShellQuoted((root / "image").string());
    const std::string mounted = ShellQuoted((root / "fs").string());
    Scenario::Run("truncate -s 16M " + image + " && mkfs.ext4 -q " + image);
    Scenario::Run("mkdir " + mounted + " && mount -o loop,grpid " + image + " " + mounted);
    const fs::path folder = root / "fs" / "shared";
    fs::create_directory(folder);
    // The writer must reach the folder, which gives new files its group.
    Scenario::Require(chmod(root.c_str(), 0755) == 0 && chown(folder.c_str(), 0, 4321) == 0 &&
                          chmod(folder.c_str(), 0777) == 0,
                      "open the folder to the writer");
    if (!testing_support::EveryUserPassesTo(folder)) {
      throw testing_support::Unprepared{"the temporary folder is not every user's to reach"};
    }
    const fs::path target = folder / "registry.txt";
    Put(target, "theirs=1\n");
    struct stat status {};
    Scenario::Require(stat(target.c_str(), &status) == 0 && status.st_gid == 4321,
                      "a new file takes the folder's group");
    Scenario::Require(chown(target.c_str(), kWriter, kWriter) == 0, "give the file to the writer");
    Registry::SetLocation(target);
    const auto before = State(folder);
    const std::string why =
        ReasonAs(NobodyOfANamespaceOfHisOwn, [] { Registry::Write("own\\a", "1"); });
    if (why == kCannotBecome) throw testing_support::Unprepared{"cannot enter a user namespace"};
    scenario.Expect(why == ReadsAsOverflow(target, "group"), "the write: \"" + why + "\"");
    scenario.Expect(State(folder) == before, "the refusal changed the folder");
  });
}

// What a copy keeps is read back from it, not taken from what the calls
// answered: where the kernel drops the set-group-ID bit and says it set the
// mode (a writer outside the file's group, without CAP_FSETID), or a call
// answers success and does nothing, the write is refused before the lock,
// naming what the copy cannot keep, and only the folder's times change.
TEST_F(RegistryFileTest, WhatACopyKeepsIsReadBackFromIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to others";
  struct Case {
    const char* what;
    std::function<bool()> become;
    Layout layout;
    const char* attribute;  // a user attribute the file carries
    std::string reason;
  };
  const std::string mode_2660 = "has mode 2660, which a copy written by this user cannot keep";
  const Case cases[] = {
      {"its owner outside its group, in a setgid folder",
       BecomeNobody,
       {0, 4321, 02777, kNobody, 4321, 02660},
       nullptr,
       mode_2660},
      {"root without CAP_FSETID, a file of another group",
       [] { return DropCapabilities(Capability(CAP_FSETID)); },
       {0, 0, 0777, 0, 4321, 02660},
       nullptr,
       mode_2660},
      {"an owner given and not kept",
       [] { return Misled({SYS_fchown}); },
       {0, 0, 0777, kNobody, kNobody, 0644},
       nullptr,
       "belongs to user " + std::to_string(kNobody) +
           ", which a copy written by this user cannot keep"},
      {"a mode set and not kept",
       [] { return Misled({SYS_fchmod}); },
       {0, 0, 0777, kNobody, kNobody, 0640},
       nullptr,
       "has mode 0640, which a copy written by this user cannot keep"},
      {"an attribute set and not kept",
       [] { return Misled({SYS_fsetxattr}); },
       {0, 0, 0777, kNobody, kNobody, 0644},
       "user.origin",
       "carries the extended attribute \"user.origin\", which a copy written by this process "
       "cannot keep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir.path() / c.what;
    const fs::path target = folder / "registry.txt";
    ASSERT_NO_FATAL_FAILURE(Lay(target, c.layout));
    if (c.attribute && setxattr(target.c_str(), c.attribute, "installer", 9, 0) != 0) {
      std::cout << "[ SKIPPED  ] " << c.what << ": no user attribute here\n";
      continue;
    }
    Registry::SetLocation(target);
    const auto before = State(folder);
    const std::string why = ReasonAs(c.become, [] { Registry::Write("own\\a", "1"); });
    if (CannotBeSetUp(why, c.what)) continue;
    EXPECT_EQ(why, "the registry file " + QuotedPath(target.string()) + " " + c.reason);
    auto after = State(folder);
    after["."] = before.at(".");
    EXPECT_EQ(after, before);
  }
}

// The names in the folder.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A trial copy has no name that could be left: not where it cannot be
// removed (root without CAP_FOWNER, once it gave the copy the owner of a
// sticky folder's file, may neither set its mode nor remove it), not where
// its process is killed. Where the filesystem makes a file without a name,
// no name is ever made; elsewhere the name goes as soon as it is made.
TEST_F(RegistryFileTest, ATrialCopyLeavesNothingBehind) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to others";
  struct Case {
    const char* what;
    mode_t folder_mode;
    const char* reason;  // nullptr: written
  };
  const Case cases[] = {
      {"another user's file in his sticky folder, by root without CAP_FOWNER", 01777,
       "has mode 0644, which a copy written by this user cannot keep"},
      {"another user's file, written", 0777, nullptr},
  };
  for (const bool unnamed : {true, false}) {
    for (const auto& c : cases) {
      const std::string what =
          std::string(c.what) + (unnamed ? "" : ", where no file is made without a name");
      SCOPED_TRACE(what);
      const fs::path folder = dir.path() / what;
      const fs::path target = folder / "registry.txt";
      ASSERT_NO_FATAL_FAILURE(
          Lay(target, {kNobody, kNobody, c.folder_mode, kNobody, kNobody, 0644}));
      Registry::SetLocation(target);
      // Every name made in the folder shows here.
      const Descriptor made(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
      ASSERT_GE(inotify_add_watch(made.get(), folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
      const Descriptor probe(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
      const std::string why = ReasonAs(
          [&] {
            return (c.reason == nullptr || DropCapabilities(Capability(CAP_FOWNER))) &&
                   (unnamed || Misled({}, /*no_unnamed_files=*/true));
          },
          [] { Registry::Write("own\\a", "1"); });
      if (CannotBeSetUp(why, what)) continue;
      if (c.reason) {
        EXPECT_THAT(why, HasSubstr(c.reason));
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry.txt"});
        EXPECT_EQ(Bytes(target), "theirs=1\n");
      } else {
        EXPECT_EQ(why, "");
        EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
        EXPECT_EQ(Bytes(target), "theirs=1\nown\\a=1\n");
      }
      char events[4096];
      if (unnamed && c.reason && probe.get() >= 0) {
        EXPECT_LT(read(made.get(), events, sizeof events), 0) << "a name was made";
      }
    }
  }
}

// The umask a writer runs under decides nothing of what its copy keeps: the
// copy is its owner's to write until its attributes are set (a user
// attribute takes write access), and takes the file's mode last.
TEST_F(RegistryFileTest, AUserAttributeIsKeptWhateverTheUmask) {
  for (const mode_t mask : {mode_t{0277}, mode_t{0777}}) {
    SCOPED_TRACE(mask);
    Put(file, "theirs=1\n");
    if (setxattr(file.c_str(), "user.origin", "installer", 9, 0) != 0) {
      GTEST_SKIP() << "this filesystem keeps no user attribute here: " << std::strerror(errno);
    }
    // As the file's owner: nobody, where this test runs as root.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const auto attributes = Attributes(file);
    // A child the write runs in takes the umask with it.
    const mode_t saved = ::umask(mask);
    const std::string why = ReasonOf([] { Registry::Write("own\\a", "1"); }, /*unprivileged=*/true);
    ::umask(saved);
    EXPECT_EQ(why, "");
    EXPECT_EQ(Bytes(file), "theirs=1\nown\\a=1\n");
    EXPECT_EQ(Attributes(file), attributes);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    fs::remove(file);
  }
}

// An edit's checks run before anything is made: one that refuses a write
// leaves nothing behind, not even the lock file, nor the trial copy made
// for a file whose attributes a copy must keep.
TEST_F(RegistryFileTest, ACheckThatRefusesAWriteLeavesNothingBehind) {
  enum class There { kNothing, kRegistry, kRegistryWithAnAttribute };
  const char* const named[] = {"no registry yet", "a registry", "a registry with an attribute"};
  for (const There there : {There::kNothing, There::kRegistry, There::kRegistryWithAnAttribute}) {
    SCOPED_TRACE(named[static_cast<int>(there)]);
    fs::remove(file);
    if (there != There::kNothing) Put(file, "theirs=1\n");
    if (there == There::kRegistryWithAnAttribute &&
        setxattr(file.c_str(), "user.origin", "installer", 9, 0) != 0) {
      GTEST_SKIP() << "this filesystem keeps no user attribute here: " << std::strerror(errno);
    }
    const auto before = State(dir.path());
    int checked = 0;
    EXPECT_EQ(FailureOf([&] {
                Registry::Apply(Registry::Edit().Set("own", "1").Require([&] {
                  ++checked;
                  throw Refusal("replaced");
                }));
              }),
              "replaced");
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(State(dir.path()), before);
  }
}

// A write refuses whatever stands at the lock file's name that is not a
// lock file, saying what it is, and the registry stays as it was.
TEST_F(RegistryFileTest, AWriteBesideSomethingThatIsNoLockFileIsRefusedWithWhatItIs) {
  fs::path lock_file = file;
  lock_file += ".lock";
  const std::string named = "the registry's lock file " + QuotedPath(lock_file.string());
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directory(lock_file); },
       named + " cannot be opened: Is a directory"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock_file.c_str(), 0644), 0); },
       named + " is not a regular file"},
      {"a link", [&] { fs::create_symlink(file, lock_file); }, named + " is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(file, "theirs=1\n");
    c.make();
    const auto before = State(dir.path());
    EXPECT_EQ(FailureOf([] { Registry::Write("own", "1"); }), c.reason);
    EXPECT_EQ(State(dir.path()), before);
    fs::remove(lock_file);
  }
}

// A registration that finds its entries there already (a host that
// registers at every start) runs its checks and touches nothing, not even
// the lock file: it passes where nothing may be written, whatever stands at
// the lock file's name (nothing, a lock file, one the caller may not open,
// something that is no lock file), and what it checks still refuses it
// there. So does an unregistration with nothing to take out.
TEST_F(RegistryFileTest, AnEditThatChangesNothingWritesAndCreatesNothing) {
  enum class Lock { kNone, kFile, kPrivate, kFolder, kFifo, kLink };
  struct Case {
    const char* what;
    Lock lock;
    bool unprivileged;  // a folder this user may not write
    bool read_only;     // a read-only filesystem
  };
  const Case cases[] = {
      {"a writable folder without a lock file", Lock::kNone, false, false},
      {"a writable folder with a lock file", Lock::kFile, false, false},
      {"a folder the caller may not write, without a lock file", Lock::kNone, true, false},
      {"a folder the caller may not write, with another's lock file", Lock::kFile, true, false},
      // Root's, made at install under umask 027.
      {"a folder the caller may not write, with another's private lock file", Lock::kPrivate, true,
       false},
      {"a folder at the lock file's name", Lock::kFolder, false, false},
      {"a FIFO at the lock file's name", Lock::kFifo, false, false},
      {"a link at the lock file's name", Lock::kLink, false, false},
      {"a read-only filesystem without a lock file", Lock::kNone, false, true},
      {"a read-only filesystem with a lock file", Lock::kFile, false, true},
      {"a read-only filesystem with a folder at the lock file's name", Lock::kFolder, false, true},
  };
  // What the three edits answer, "" where each answers as it should.
  const auto answers = [] {
    const std::string passed =
        FailureOf([] { Registry::Apply(Registry::Edit().Set("own\\a", "1").Require([] {})); });
    const std::string refused = FailureOf([] {
      Registry::Apply(
          Registry::Edit().Set("own\\a", "1").Require([] { throw Refusal("replaced"); }));
    });
    const std::string removed = FailureOf([] { Registry::RemoveTree("absent"); });
    if (passed.empty() && refused == "replaced" && removed.empty()) return std::string();
    return "registered: \"" + passed + "\", refused: \"" + refused + "\", unregistered: \"" +
           removed + "\"";
  };
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unprivileged && geteuid() != 0) continue;  // a folder this user owns it may write
    const fs::path folder = dir.path() / c.what;
    fs::create_directory(folder);
    const fs::path target = folder / "registry.txt";
    Put(target, "theirs=1\nown\\a=1\n");
    const fs::path lock_file = folder / "registry.txt.lock";
    if (c.lock == Lock::kFile || c.lock == Lock::kPrivate) Put(lock_file, "");
    if (c.lock == Lock::kPrivate) {
      ASSERT_EQ(chmod(lock_file.c_str(), 0640), 0);
    }
    if (c.lock == Lock::kFolder) fs::create_directory(lock_file);
    if (c.lock == Lock::kLink) fs::create_symlink(target, lock_file);
    if (c.lock == Lock::kFifo) {
      ASSERT_EQ(mkfifo(lock_file.c_str(), 0644), 0);
    }
    const auto before = State(folder);
    Registry::SetLocation(target);
    if (c.read_only) {
      testing_support::InMountNamespace([&](testing_support::Scenario& scenario) {
        testing_support::Scenario::BindReadOnly(folder);
        scenario.Expect(answers().empty(), answers());
      });
    } else {
      EXPECT_EQ(ReasonOf(
                    [&] {
                      if (const auto wrong = answers(); !wrong.empty()) {
                        throw Refusal(wrong);
                      }
                    },
                    c.unprivileged),
                "");
    }
    EXPECT_EQ(State(folder), before);
  }
}

// While another process holds the lock (any user who may open the lock
// file can), an edit that changes nothing (a registration found there
// already, refused or not by its check, an unregistration of nothing) ends
// at once, never opening the lock file, and touches nothing; a write still
// waits for the lock.
TEST_F(RegistryFileTest, AnEditThatChangesNothingNeverWaitsForTheLock) {
  Put(file, "theirs=1\nown\\a=1\n");
  fs::path lock_file = file;
  lock_file += ".lock";
  Put(lock_file, "");
  // The holder locks, says so, and lets go once told.
  int held[2], release[2];
  ASSERT_EQ(pipe2(held, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(release, O_CLOEXEC), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    close(held[0]);
    close(release[1]);
    const Descriptor fd(open(lock_file.c_str(), O_RDONLY | O_CLOEXEC));
    char byte = 'l';
    if (flock(fd.get(), LOCK_EX) != 0 || write(held[1], &byte, 1) != 1) _exit(1);
    while (read(release[0], &byte, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  ASSERT_GT(holder, 0);
  close(held[1]);
  close(release[0]);
  char byte;
  ASSERT_EQ(read(held[0], &byte, 1), 1) << "the holder could not lock";
  close(held[0]);
  const auto let_go = [&] {
    if (release[1] >= 0) close(release[1]);
    release[1] = -1;
  };
  // An edit in a thread, caught where it opens the lock file to wait.
  struct Edit {
    std::atomic<bool> done = false;
    std::string why;
    std::thread thread;
  };
  const auto start = [&](Edit& edit, std::function<void()> call) {
    edit.thread = std::thread([&edit, call] {
      edit.why = FailureOf(call);
      edit.done = true;
    });
    EXPECT_TRUE(testing_support::WaitForState(
        [&] { return edit.done || testing_support::TimesOpen(lock_file) > 0; }));
  };
  const auto before = State(dir.path());
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* why;
  };
  const Case cases[] = {
      {"a registration found there",
       [] { Registry::Apply(Registry::Edit().Set("own\\a", "1").Require([] {})); }, ""},
      {"a registration found there, refused by its check",
       [] {
         Registry::Apply(
             Registry::Edit().Set("own\\a", "1").Require([] { throw Refusal("replaced"); }));
       },
       "replaced"},
      {"an unregistration of nothing", [] { Registry::RemoveTree("absent"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Edit edit;
    start(edit, c.call);
    EXPECT_TRUE(edit.done) << "it waits for the lock";
    if (!edit.done) let_go();
    edit.thread.join();
    EXPECT_EQ(edit.why, c.why);
    EXPECT_EQ(State(dir.path()), before);
  }
  Edit write;
  start(write, [] { Registry::Write("own\\b", "2"); });
  EXPECT_FALSE(write.done) << "a write did not wait for the lock";
  let_go();
  write.thread.join();
  EXPECT_EQ(write.why, "");
  EXPECT_EQ(Bytes(file), "theirs=1\nown\\a=1\nown\\b=2\n");
  int status = 0;
  EXPECT_EQ(waitpid(holder, &status, 0), holder);
}

// Every reason a host reads is one line no terminal acts on, whatever it
// came from: another failure's text holds no path to be quoted.
TEST(RegistryFailureTest, EveryReasonIsKeptPrintable) {
  Registry::SetLastFailure("bad\x1b[2J\nnext line\xc2\x9b\xe2\x80\xae\xff");
  EXPECT_EQ(Registry::LastFailure(), "bad\\x1b[2J\\nnext line\\u009b\\u202e\xEF\xBF\xBD");
  Registry::SetLastFailure({});
  EXPECT_EQ(Registry::LastFailure(), "");
}

}  // namespace
}  // namespace platform
