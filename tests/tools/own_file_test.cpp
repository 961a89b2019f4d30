// ddhost and the library it loads name the files they were mapped from on
// every filesystem (overlays over one filesystem or several, bind mounts),
// and a script that names ddhost in its "#!" line is never ddhost's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// A folder under the test's own, as one word of a shell line: "$r" is
// that folder.
std::string In(const std::string& folder) { return "\"$r/" + folder + "\""; }

// The steps that put ddhost and its library in `folder` under "$r".
std::vector<std::string> InstallTo(const std::string& folder) {
  return {"mkdir -p " + In(folder + "/bin") + " " + In(folder + "/lib"),
          "cp " + ShellQuoted(DD_HOST_TOOL) + " " + In(folder + "/bin/"),
          "cp " + ShellQuoted(DD_PACKAGE_LIBRARY) + " " + In(folder + "/lib/")};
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
  struct Case {
    const char* what;
    // Its steps, in groups, one shell command each: they leave the
    // installed tree at "$r/at".
    std::vector<std::vector<std::string>> steps;
  };
  const std::string tmpfs = "mount -t tmpfs none ";
  const std::string overlay = "mount -t overlay none -o lowerdir=" + In("low/tree") +
                              ",upperdir=" + In("up/u") + ",workdir=" + In("up/w") + ",xino=";
  const Case kCases[] = {
      {"an overlay on one filesystem",
       {{"mkdir -p " + In("low") + " " + In("at"), tmpfs + In("low")},
        InstallTo("low/tree"),
        {"mkdir " + In("low/u") + " " + In("low/w"),
         "mount -t overlay none -o lowerdir=" + In("low/tree") + ",upperdir=" + In("low/u") +
             ",workdir=" + In("low/w") + " " + In("at")}}},
      {"an overlay whose lower layer is another filesystem",
       {{"mkdir -p " + In("low") + " " + In("up") + " " + In("at"), tmpfs + In("low"),
         tmpfs + In("up")},
        InstallTo("low/tree"),
        {"mkdir " + In("up/u") + " " + In("up/w"), overlay + "off " + In("at")}}},
      {"the same with unique inode numbers (xino)",
       {{"mkdir -p " + In("low") + " " + In("up") + " " + In("at"), tmpfs + In("low"),
         tmpfs + In("up")},
        InstallTo("low/tree"),
        {"mkdir " + In("up/u") + " " + In("up/w"), overlay + "on " + In("at")}}},
      {"a read-only overlay of two lower layers",
       {{"mkdir -p " + In("low") + " " + In("top") + " " + In("at"), tmpfs + In("low"),
         tmpfs + In("top")},
        InstallTo("low/tree"),
        {"mount -t overlay none -o lowerdir=" + In("top") + ":" + In("low/tree") + " " +
         In("at")}}},
      {"a bind mount",
       {{"mkdir -p " + In("at")},
        InstallTo("tree"),
        {"mount --bind " + In("tree") + " " + In("at")}}},
  };
  std::string unmounted;  // the cases this machine cannot mount, and why
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root.path);
    fs::create_directories(root.path);
    // Each step on its own line ends the script where it fails, and names
    // itself: what would follow could only fail for that reason.
    const std::string failed = "set-up step failed: ";
    std::string script = "r=" + ShellQuoted(root.path.string()) + "\n";
    for (const auto& group : c.steps) {
      for (const auto& step : group) {
        script += step + " || { printf '%s\\n' " + ShellQuoted(failed + step) + "; exit 1; }\n";
      }
    }
    script += "echo mounted\nexec \"$r/at/bin/ddhost\" info\n";
    const Outcome run = Shell(shell + ShellQuoted(script)).Wait();
    if (run.out.rfind(failed, 0) == 0) {
      unmounted += "\n" + std::string(c.what) + ": " + run.out + run.err;
      continue;
    }
    // Anything else is the script's own fault, not the machine's.
    ASSERT_EQ(run.out.rfind("mounted\n", 0), 0u) << run.out << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(ServerPathLine(root.path / "at" / "lib")), std::string::npos)
        << run.out << run.err;
  }
  if (!unmounted.empty()) GTEST_SKIP() << "cannot mount here:" << unmounted;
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
