// The registry file as a shared file: what stands at its path, who else
// writes it, and the lines it holds that are not ours.
#include "platform/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "host/error.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr uid_t kNobody = 65534;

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
  void TearDown() override { Registry::SetLocation({}); }

  // The names in the folder, so that a temporary file left behind shows.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  testing_support::TempDir dir;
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

// Only a regular file or nothing is a registry: anything else is refused
// at once, and stays what it was.
TEST_F(RegistryFileTest, AnythingButARegularFileIsRefusedAndLeftAlone) {
  const fs::path elsewhere = dir.path() / "elsewhere.txt";
  Put(elsewhere, "x=1\n");
  struct Case {
    const char* name;
    std::function<void()> make;
    fs::file_type type;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"link to a file", [&] { fs::create_symlink(elsewhere, file); }, fs::file_type::symlink,
       "is a symbolic link"},
      {"dangling link", [&] { fs::create_symlink(dir.path() / "nowhere", file); },
       fs::file_type::symlink, "is a symbolic link"},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, fs::file_type::fifo,
       "is not a regular file"},
      {"socket",
       [&] {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(file.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, file.c_str());
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         close(fd);
       },
       fs::file_type::socket, "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    c.make();
    EXPECT_THAT(FailureOf([] { Registry::Write("a", "1"); }), HasSubstr(c.reason));
    EXPECT_THAT(FailureOf([] { Registry::RemoveTree("x"); }), HasSubstr(c.reason));
    EXPECT_THAT(FailureOf([] { Registry::Load(); }), HasSubstr(c.reason));
    EXPECT_EQ(fs::symlink_status(file).type(), c.type);
    EXPECT_EQ(Bytes(elsewhere), "x=1\n");
    EXPECT_EQ(Names(),
              (std::set<std::string>{"elsewhere.txt", "registry.txt", "registry.txt.lock"}));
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

// Lines the registry does not change stay byte for byte, whatever they
// hold and however they end; its own lines follow the file's endings, and
// a last line without a break gets one only when a line follows it.
TEST_F(RegistryFileTest, LinesItDoesNotOwnStayAsTheyStand) {
  struct Case {
    const char* name;
    std::string before;
    std::string registered;
    std::string removed;
  };
  const std::string foreign_crlf =
      "# shared by every server\r\n\r\nno separator here\r\n"
      "CLSID\\{other}\\InprocServer32=/other/server.so\r\n  spaced = value \r\n";
  const std::vector<Case> cases = {
      {"CRLF", "own\\a=old\r\n" + foreign_crlf, "own\\a=1\r\n" + foreign_crlf + "own\\b=2\r\n",
       foreign_crlf},
      {"LF, a key twice, no final line break",
       "own\\a=old\nCLSID\\{other}\\InprocServer32=/other/server.so\nown\\a=shadowed\nlast",
       "own\\a=1\nCLSID\\{other}\\InprocServer32=/other/server.so\nlast\nown\\b=2\n",
       "CLSID\\{other}\\InprocServer32=/other/server.so\nlast\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(file, c.before);
    EXPECT_EQ(Registry::Read("own\\a"), "old");
    EXPECT_EQ(Registry::Read("CLSID\\{other}\\InprocServer32"), "/other/server.so");
    Registry::Apply(Registry::Edit().Set("own\\a", "1").Set("own\\b", "2"));
    EXPECT_EQ(Bytes(file), c.registered);
    Registry::RemoveTree("own");
    EXPECT_EQ(Bytes(file), c.removed);
  }
}

// Nothing to change writes nothing: an absent registry is not created.
TEST_F(RegistryFileTest, RemovingFromAnAbsentRegistryCreatesNoFile) {
  Registry::RemoveTree("own");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Registry::Load(), (std::map<std::string, std::string>{}));
}

// Writers in several processes at once, each adding its own entries beside
// a line of someone else's: every entry arrives, nothing is left behind.
TEST_F(RegistryFileTest, ConcurrentWritersLoseNothing) {
  Put(file, "foreign line\n");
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
  EXPECT_EQ(Bytes(file).rfind("foreign line\n", 0), 0u);
  EXPECT_EQ(Names(), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
}

}  // namespace
}  // namespace platform
