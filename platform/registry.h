#pragma once
// A small registry of class registrations: one text file of "key=value"
// lines. The host names the file (SetLocation) or the environment variable
// DDPACKAGE_REGISTRY does; without either, registration fails.
//
// The file is shared with whoever else registers there, so it is changed
// the way a careful tool changes a shared file: under an advisory lock on
// "<file>.lock", by writing a new copy under a fresh name in the same folder
// and renaming it over the old one, keeping the old file's owner, its
// permissions (set-id bits included), its access control list and every
// other extended attribute this process can read (the system hides some
// from a process without the right to see them), and every line this
// registry does not change exactly as it stood. The folder is opened once:
// every step is taken in it, so a write that began in a folder that is
// renamed or swapped meanwhile ends there or changes nothing. The file
// replaced is the file as read under the lock: just before the rename it is
// looked at again, and where a program that does not take the lock (an
// editor saving by rename, "sed -i") replaced or changed it meanwhile, it is
// read again and the edit applied to what it holds now. Only a change in
// the instant between that look and the rename is not seen.
//
// An edit that changes nothing (a host registering again at every start)
// runs its checks, writes nothing and creates nothing: it reads the file
// without the lock, as every write is one rename and a read sees a whole
// file, and never opens, makes or waits for the lock file. So it passes on
// a read-only filesystem, in a folder its caller may not write and while
// anyone holds the lock (any user who may open the lock file can), and what
// it checks (the server's file is still the one loaded) is refused there as
// anywhere. Only a write takes the lock.
//
// A file whose owner, group, mode or extended attribute a copy written by
// this process cannot keep (another user's file, a set-group-ID bit the
// kernel drops, a security label it may not set) is refused, and stays as
// it was. What a copy keeps is read back from it. Only a copy tells: where
// the file carries attributes, or an owner or group other than this
// process's own, a trial copy is given them before the lock file is made.
// It has no name, so nothing of it can be left; where the filesystem makes
// no file without one, its name goes as soon as it is made, and only a kill
// in that instant leaves it, empty. So a user whose registry takes a setgid
// folder's group, which the user is not in, still writes it, as the copy
// takes that group too. In a user namespace that leaves ids unmapped, or
// where the kernel's own /proc is not there to show the maps, an owner or
// group that reads as the overflow id may be any, so it is refused (an
// owner not where the kernel shows the file is the writer's own, and this
// thread could not hold CAP_FOWNER over it), and so is a file capability,
// which a copy written there would bind to the namespace's root. A refusal
// names what a copy cannot keep. The registry reads this process's
// capabilities and ids and never changes them: they are the host's.
// The path is read as the kernel reads it: "link/../registry.txt" is the
// file beside the folder the link leads to, as every other program finds
// it.
//
// The file holds "key=value" lines, blank lines and comments (lines whose
// first non-blank character is '#' or ';'). Whatever else stands at the path
// is refused before anything is created, even the lock file: a link, a
// FIFO, a socket or a device; a file with a NUL byte, a line of another
// kind, or more than a registry ever holds (4 MiB); and, for a write, a
// file with several hard links (the rename would split them), one that is
// read-only or that this process may not write, or whose owner, group,
// mode or attributes a copy written by this process could not keep, and a
// folder it may not write.
// A write that would leave the file over 4 MiB is refused the same way:
// nothing is written that would not read back, so whatever was written can
// always be removed again (removing never grows the file).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Registry {
 public:
  static constexpr const char* kEnvironmentVariable = "DDPACKAGE_REGISTRY";

  // Changes applied together, in order, in one locked rewrite of the file.
  class Edit {
   public:
    // The first line of the key takes the value in place; later lines of
    // the same key go. A new key is added at the end.
    Edit& Set(std::string key, std::string value);
    // Removes the key and every key below it ("key\...").
    Edit& RemoveTree(std::string key);
    // Run before anything is made, and, where the edit must write, again
    // under the lock just before the file is replaced (or found there to
    // need no change after all): what the edit records must still hold
    // then. An edit that changes nothing runs it once, without the lock.
    // It throws to refuse the edit.
    Edit& Require(std::function<void()> check);

   private:
    friend class Registry;
    struct Change {
      bool remove = false;
      std::string key;
      std::string value;
    };
    std::vector<Change> changes_;
    std::vector<std::function<void()>> checks_;
  };

  // An empty path clears the host's choice.
  static void SetLocation(const std::filesystem::path& file);
  // The file in force; fails with a host error when none is set or the
  // path is unfit (not absolute, a folder, or a parent folder missing).
  static std::filesystem::path Location();

  // The entries of the file (an absent file is an empty registry); where a
  // key stands twice, its first line holds. A file that is not a registry
  // is refused.
  static std::map<std::string, std::string> Load();
  static std::optional<std::string> Read(const std::string& key);

  // Fails with a host error that says why; the file is then as it was.
  static void Apply(const Edit& edit);
  static void Write(const std::string& key, const std::string& value);
  static void RemoveTree(const std::string& key);

  // Why the last registration call on this thread failed, empty after one
  // that succeeded. The server's return code stays the platform's; this is
  // the reason a host can show beside it.
  static std::string LastFailure();
  static void SetLastFailure(std::string why);
};

}  // namespace platform
