// ddhost and the library it loads name the files they were mapped from on
// every filesystem (overlays over one filesystem or several, bind mounts),
// and a script that names ddhost in its "#!" line is never ddhost's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/shell.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string ServerPathLine(const fs::path& folder) {
  return "ServerPath: " + nlohmann::json(folder.string()).dump() + "\n";
}

// A shell of its own mount namespace (and, for a user that is not root, a
// user namespace in which it is), or an empty string where this machine
// gives none.
std::string MountNamespaceShell() {
  const std::string shell = geteuid() == 0 ? "unshare -m sh -c " : "unshare -rm sh -c ";
  return Shell(shell + "'mount -t tmpfs none /mnt'").Wait().status == 0 ? shell : "";
}

// ddhost and its library installed on each kind of mount, started from
// there: it finds its library beside itself, and the library names its own
// folder. On an overlay whose lower layer lies on another filesystem, stat()
// of a path reports another device than the mapping shows for that file.
TEST(OwnFileTest, DdhostAndItsLibraryAreNamedOnEveryKindOfMount) {
  const std::string shell = MountNamespaceShell();
  if (shell.empty()) GTEST_SKIP() << "no mount namespace here to mount an overlay in";
  TempFile root("mounts");
  fs::remove(root.path);
  fs::create_directories(root.path);
  const std::string r = ShellQuoted(root.path.string());
  // Puts the tool and its library in the folder $1.
  const std::string install = "install_to() { mkdir -p \"$1/bin\" \"$1/lib\" && cp " +
                              ShellQuoted(DD_HOST_TOOL) + " \"$1/bin/\" && cp " +
                              ShellQuoted(DD_PACKAGE_LIBRARY) + " \"$1/lib/\"; }; ";
  struct Case {
    const char* what;
    std::string mount;  // leaves the installed tree at $r/at
  };
  const std::string overlay =
      "mount -t overlay none -o lowerdir=$r/low/tree,upperdir=$r/up/u,"
      "workdir=$r/up/w";
  const Case kCases[] = {
      {"an overlay on one filesystem",
       "mkdir -p $r/low $r/at && mount -t tmpfs none $r/low && install_to $r/low/tree && "
       "mkdir $r/low/u $r/low/w && mount -t overlay none "
       "-o lowerdir=$r/low/tree,upperdir=$r/low/u,workdir=$r/low/w $r/at"},
      {"an overlay whose lower layer is another filesystem",
       "mkdir -p $r/low $r/up $r/at && mount -t tmpfs none $r/low && mount -t tmpfs none $r/up && "
       "install_to $r/low/tree && mkdir $r/up/u $r/up/w && " +
           overlay + ",xino=off $r/at"},
      {"the same with unique inode numbers (xino)",
       "mkdir -p $r/low $r/up $r/at && mount -t tmpfs none $r/low && mount -t tmpfs none $r/up && "
       "install_to $r/low/tree && mkdir $r/up/u $r/up/w && " +
           overlay + ",xino=on $r/at"},
      {"a read-only overlay of two lower layers",
       "mkdir -p $r/low $r/top $r/at && mount -t tmpfs none $r/low && mount -t tmpfs none $r/top "
       "&& "
       "install_to $r/low/tree && mount -t overlay none -o lowerdir=$r/top:$r/low/tree $r/at"},
      {"a bind mount", "mkdir -p $r/at && install_to $r/tree && mount --bind $r/tree $r/at"},
  };
  std::string unmounted;  // the cases this machine cannot mount, and why
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root.path);
    fs::create_directories(root.path);
    const std::string script = "set -e; r=" + r + "; " + install + c.mount +
                               "; echo mounted; exec \"$r/at/bin/ddhost\" info";
    const Outcome run = Shell(shell + ShellQuoted(script)).Wait();
    if (run.out.rfind("mounted\n", 0) != 0) {
      unmounted += std::string(c.what) + ": " + run.err;
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(ServerPathLine(root.path / "at" / "lib")), std::string::npos)
        << run.out << run.err;
  }
  if (!unmounted.empty()) GTEST_SKIP() << "cannot mount here: " << unmounted;
}

// A script whose "#!" line names ddhost runs ddhost with the script's path
// where the program's would be: the library beside the script is never
// loaded. With /proc, ddhost finds its own file; without it, nothing shows
// which file the program is, and it asks for --library.
TEST(OwnFileTest, AScriptStartedThroughDdhostIsNotDdhostsFile) {
  TempFile root("script");
  fs::remove(root.path);
  fs::create_directories(root.path / "bin");
  fs::create_directories(root.path / "lib");
  std::ofstream(root.path / "lib" / fs::path(DD_PACKAGE_LIBRARY).filename()) << "not a library";
  const fs::path script = root.path / "bin" / "tool-script";
  std::ofstream(script) << "#!" << DD_HOST_TOOL << " show\n";
  fs::permissions(script, fs::perms(0755));
  // What ddhost does asked to show an item named as the script.
  const Outcome direct =
      Shell(ShellQuoted(DD_HOST_TOOL) + " show " + ShellQuoted(script.string())).Wait();
  const Outcome started = Shell(ShellQuoted(script.string())).Wait();
  EXPECT_EQ(started.status, direct.status) << started.err;
  EXPECT_EQ(started.out, direct.out);
  EXPECT_EQ(started.err, direct.err);
  EXPECT_EQ(started.err.find("cannot load package"), std::string::npos) << started.err;

#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime reads its options and threads from /proc";
#endif
  if (Shell("unshare -rm sh -c 'mount -t tmpfs none /proc'").Wait().status != 0) {
    GTEST_SKIP() << "no mount namespace here to hide /proc in";
  }
  const Outcome hidden =
      Shell("unshare -rm sh -c " +
            ShellQuoted("mount -t tmpfs none /proc && test ! -e /proc/self/exe && exec " +
                        ShellQuoted(script.string())))
          .Wait();
  EXPECT_EQ(hidden.status, 2);
  EXPECT_EQ(hidden.out, "");
  EXPECT_EQ(hidden.err,
            "ddhost: cannot find ddhost's own folder to load its library from: give --library\n");
}

}  // namespace
