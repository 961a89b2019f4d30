#include "platform/registry.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "host/error.h"
#include "platform/descriptor.h"
#include "platform/printable.h"

namespace platform {
namespace {

std::string Quoted(const std::filesystem::path& path) { return QuotedPath(path.string()); }

constexpr host::HResult kRegistryError = static_cast<host::HResult>(0x80040150u);
// Long enough for any other registration to finish, short enough that a
// stuck holder does not hang an installer.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockPoll = std::chrono::milliseconds(5);
// A registration takes a few hundred bytes, so thousands of servers fit in
// far less; a larger file is something else, and is not read to its end.
// Writes keep to it too: a file written past it could no longer be read, so
// nothing written there could be taken back.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

std::filesystem::path& Chosen() {
  static std::filesystem::path path;
  return path;
}

std::string& Failure() {
  thread_local std::string why;
  return why;
}

host::Error Unfit(const std::string& why) { return host::Error(kRegistryError, "Registry", why); }

host::Error SystemFailure(const std::string& what, int error) {
  return Unfit(what + ": " + std::generic_category().message(error));
}

// The registry file's folder, opened once: every step of a write (the
// lock file, the reads, the copy, the rename, the copy's removal) is taken
// in it, so that a folder renamed or swapped meanwhile cannot split them
// between two folders. A write that began in a folder ends there or
// changes nothing.
struct Place {
  std::filesystem::path file;  // as given, for the reasons
  std::string name;            // its name in the folder
  Descriptor folder;
};

bool Fit(const std::string& text) {
  // One entry per line: neither part may break a line or hide the separator.
  return text.find_first_of("\r\n") == std::string::npos && text.find('\0') == std::string::npos;
}

// One line as it stands in the file: its text and its ending. "\n" and
// "\r\n" end a line; a last line may be unfinished, ending in "" or in a
// bare "\r" (read as a line's ending is, so that its value is the same
// when a line is added after it and the CR becomes a CRLF's).
struct Line {
  std::string text;
  std::string end;
};

bool Unfinished(const std::string& end) { return end.empty() || end == "\r"; }

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

// A comment starts with '#' or ';', blanks before it allowed; it is never
// an entry, whatever it holds.
bool IsComment(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && (text[first] == '#' || text[first] == ';');
}

std::optional<std::string_view> KeyOf(const Line& line) {
  if (IsComment(line.text)) return std::nullopt;
  auto eq = line.text.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return std::string_view(line.text).substr(0, eq);
}

std::vector<Line> Split(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto nl = bytes.find('\n', start);
    if (nl == std::string::npos) nl = bytes.size();
    const bool cr = nl > start && bytes[nl - 1] == '\r';
    const std::size_t text_end = cr ? nl - 1 : nl;
    std::string end = nl == bytes.size() ? "" : "\n";
    if (cr) end.insert(0, "\r");
    lines.push_back({bytes.substr(start, text_end - start), std::move(end)});
    start = nl + 1;
  }
  return lines;
}

// A registry holds "key=value" lines, blank lines and comments, and no NUL
// byte; anything else is some other file that an append would spoil.
void CheckRegistry(const std::filesystem::path& file, const std::string& bytes) {
  const std::string not_one = "the registry file " + Quoted(file) + " is not a registry: ";
  if (auto nul = bytes.find('\0'); nul != std::string::npos) {
    const auto line =
        std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
    throw Unfit(not_one + "line " + std::to_string(line) + " holds a NUL byte");
  }
  std::size_t number = 0;
  for (const auto& line : Split(bytes)) {
    ++number;
    if (IsBlank(line.text) || IsComment(line.text) || KeyOf(line)) continue;
    throw Unfit(not_one + "line " + std::to_string(number) +
                " is neither \"key=value\", blank nor a comment");
  }
}

std::string LargerThanLimit() {
  return "larger than " + std::to_string(kLargestFile >> 20) + " MiB";
}

// What the file held when it was read.
struct Contents {
  bool exists = false;
  struct stat status {};
  std::string bytes;
  // Its extended attributes (the access control list among them), by name;
  // the error where they could not be read, and the attribute whose value
  // could not (none where the list could not).
  std::vector<std::pair<std::string, std::string>> attributes;
  int attributes_error = 0;
  std::string unreadable;
};

// Whether the file as read carries the extended attribute.
bool Carries(const Contents& contents, std::string_view name) {
  return std::any_of(contents.attributes.begin(), contents.attributes.end(),
                     [&](const auto& attribute) { return attribute.first == name; });
}

// Every extended attribute of the open file, or the error reading them and
// the attribute whose value could not be read. Attributes may come and go
// between the calls: a list that grew is read again.
int ReadAttributes(int fd, std::vector<std::pair<std::string, std::string>>& attributes,
                   std::string& unreadable) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    attributes.clear();
    unreadable.clear();
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? 0 : errno;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = ::flistxattr(fd, names.data(), names.size());
    if (listed < 0) {
      if (errno == ERANGE) continue;
      return errno;
    }
    names.resize(static_cast<std::size_t>(listed));
    bool changed = false;
    for (std::size_t at = 0; at < names.size() && !changed;) {
      const std::string name = names.c_str() + at;
      at += name.size() + 1;
      const ssize_t length = ::fgetxattr(fd, name.c_str(), nullptr, 0);
      std::string value(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
      const ssize_t got =
          length < 0 ? -1 : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
      if (got < 0) {
        // Gone since it was listed, or grown since it was measured.
        if (errno == ENODATA || errno == ERANGE) {
          changed = true;
          continue;
        }
        unreadable = name;
        return errno;
      }
      value.resize(static_cast<std::size_t>(got));
      attributes.emplace_back(name, std::move(value));
    }
    if (!changed) return 0;
  }
  return EAGAIN;
}

// What a read needs; a rewrite also needs the extended attributes the copy
// must keep.
enum class Reading { kEntries, kForRewrite };

Contents ReadFile(const Place& place, Reading reading = Reading::kEntries) {
  const std::filesystem::path& file = place.file;
  Contents contents;
  // Neither a link nor a FIFO is followed or waited on; what opens is
  // checked before a byte is read.
  Descriptor fd(::openat(place.folder.get(), place.name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return contents;
    if (errno == ELOOP) throw Unfit("the registry file " + Quoted(file) + " is a symbolic link");
    // What a socket or a device without a driver answers.
    if (errno == ENXIO) throw Unfit("the registry file " + Quoted(file) + " is not a regular file");
    throw SystemFailure("the registry file " + Quoted(file) + " cannot be read", errno);
  }
  if (::fstat(fd.get(), &contents.status) != 0) {
    throw SystemFailure("the registry file " + Quoted(file) + " cannot be read", errno);
  }
  if (!S_ISREG(contents.status.st_mode)) {
    throw Unfit("the registry file " + Quoted(file) + " is not a regular file");
  }
  contents.exists = true;
  if (reading == Reading::kForRewrite) {
    contents.attributes_error = ReadAttributes(fd.get(), contents.attributes, contents.unreadable);
  }
  const std::string too_large =
      "the registry file " + Quoted(file) + " is not a registry: it is " + LargerThanLimit();
  if (contents.status.st_size > static_cast<off_t>(kLargestFile)) throw Unfit(too_large);
  // Bounded again while reading: a file may grow, or not know its size.
  char buffer[8192];
  while (contents.bytes.size() <= kLargestFile) {
    const std::size_t want = std::min(sizeof buffer, kLargestFile + 1 - contents.bytes.size());
    ssize_t n = ::read(fd.get(), buffer, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SystemFailure("the registry file " + Quoted(file) + " cannot be read", errno);
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (contents.bytes.size() > kLargestFile) throw Unfit(too_large);
  CheckRegistry(file, contents.bytes);
  return contents;
}

// The file's mode, set-id bits included, as a refusal names it.
std::string ModeOf(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The refusal of a file that carries something (an owner, a group, a
// mode) a copy written by this process cannot be shown to keep.
host::Error CannotKeep(const std::filesystem::path& file, const std::string& what) {
  return Unfit("the registry file " + Quoted(file) + " " + what +
               ", which a copy written by this user cannot keep");
}

// The id the kernel shows for every user (or group) this process's user
// namespace does not map; 65534 where it cannot be read.
unsigned long OverflowId(const char* setting) {
  std::istringstream in(ReadSystemFile(setting).value_or(""));
  unsigned long id = 0;
  return in >> id ? id : 65534;
}

// A namespace's map as read: whether /proc showed it, whether it was read
// to its end, whether it maps every id, and its ranges (first id inside,
// count).
struct MapLines {
  bool known = false;
  bool read = false;
  bool every = false;
  std::vector<std::pair<unsigned long long, unsigned long long>> ranges;
};

// What this process's user namespace maps of its ids, as its map under
// /proc ("self/uid_map" or "self/gid_map") shows: the first namespace maps
// all of them. Unknown where /proc is not there to show it. Read once, when
// first asked about: most files' ids never call for it.
class IdMap {
 public:
  explicit IdMap(const char* map) : map_(map) {}
  bool Known() { return Shown().known; }
  bool MapsEveryId() { return Shown().every; }
  // Whether the namespace maps the id as it reads inside; so it may, where
  // its map cannot be read.
  bool MayMap(unsigned long id) {
    const auto& shown = Shown();
    return !shown.read ||
           std::any_of(shown.ranges.begin(), shown.ranges.end(), [&](const auto& range) {
             return id >= range.first && id - range.first < range.second;
           });
  }

 private:
  const MapLines& Shown() {
    if (lines_) return *lines_;
    MapLines& shown = lines_.emplace();
    const auto text = ReadSystemFile(map_);
    if (!text) return shown;
    shown.known = true;
    std::istringstream in(*text);
    unsigned long long inside = 0, outside = 0, count = 0, mapped = 0;
    while (in >> inside >> outside >> count) {
      shown.ranges.emplace_back(inside, count);
      mapped += count;
    }
    shown.read = in.eof();
    // Every id but the last, which names none.
    shown.every = shown.read && mapped >= 0xffffffffull;
    return shown;
  }

  const char* map_;
  std::optional<MapLines> lines_;
};

// The refusal of an owner (or group) that reads as the overflow id where
// the namespace may not map it, saying what was read; none where it reads
// as another id or every id is mapped. A copy's that reads the same proves
// nothing: it may be any.
std::optional<host::Error> Unshown(const Place& place, const std::string& whose, unsigned long id,
                                   const char* overflow_setting, IdMap& map) {
  if (id != OverflowId(overflow_setting) || map.MapsEveryId()) return std::nullopt;
  const std::string every = " shows for every " + whose + " it does not map";
  return Unfit("the registry file " + Quoted(place.file) + " belongs to " + whose + " " +
               std::to_string(id) + ", the id " +
               (map.Known()
                    ? "this user namespace" + every
                    : "a user namespace" + every +
                          ", and /proc is not there to show which this process's namespace maps") +
               ", so no copy can be shown to keep it");
}

// Whether this thread may hold CAP_FOWNER, now or later: its permitted set
// holds it. Only an exec widens that set (a change of ids that another
// thread of the host makes raises at most what it holds), so a right not
// permitted when this is asked cannot be in effect meanwhile. Where the set
// cannot be read, it may. Read, never set: the capabilities are the host's.
bool MayHoldFowner() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, held) != 0) return true;
  return (held[CAP_TO_INDEX(CAP_FOWNER)].permitted & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Whether the file at the name (the file as read) opens as only its owner
// may open it: without updating its access time, which changes nothing. A
// process with CAP_FOWNER may open so any file whose owner its namespace
// maps, too: the caller rules that out.
bool OpensAsOwner(const Place& place, const struct stat& status) {
  const Descriptor fd(
      ::openat(place.folder.get(), place.name.c_str(),
               O_RDONLY | O_NOATIME | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat opened {};
  return fd.get() >= 0 && ::fstat(fd.get(), &opened) == 0 && opened.st_dev == status.st_dev &&
         opened.st_ino == status.st_ino;
}

// In a user namespace that does not map every id, the kernel shows each
// one it does not map as the overflow id, so an owner or group shown so
// may be any: such a file is refused. Its owner is taken as kept where it
// reads as this process's own and the file opens as only its owner's does.
// That shows the owner only where this thread cannot hold CAP_FOWNER, or
// the namespace does not map the overflow id (a file shown as that id is
// then one of a user it does not map, over which the right gives nothing):
// else the file is refused too, saying why. Its group never is taken as
// kept: it reads as this process's own only where this process's own group
// reads as the overflow id too, and then so does every group the namespace
// does not map.
void CheckShownOwnerAndGroup(const Place& place, const struct stat& status, IdMap& users) {
  if (auto refusal = Unshown(place, "user", status.st_uid, "sys/kernel/overflowuid", users)) {
    if (status.st_uid != ::geteuid()) throw *refusal;
    if (MayHoldFowner() && users.MayMap(status.st_uid)) {
      // Without /proc the refusal says so already.
      if (!users.Known()) throw *refusal;
      throw Unfit("the registry file " + Quoted(place.file) + " belongs to user " +
                  std::to_string(status.st_uid) +
                  ", the id this user namespace shows for every user it does not map and gives "
                  "a user of its own too, and this thread is permitted CAP_FOWNER, which would "
                  "show it that user's file as its own, so no copy can be shown to keep it");
    }
    if (!OpensAsOwner(place, status)) throw *refusal;
  }
  IdMap groups("self/gid_map");
  if (auto refusal = Unshown(place, "group", status.st_gid, "sys/kernel/overflowgid", groups)) {
    throw *refusal;
  }
}

// A file capability set from a user namespace is bound to that namespace's
// root (the kernel stores it so, and shows it back inside as it was
// given), so that it no longer applies outside: a file carrying one is not
// rewritten from a namespace that leaves ids unmapped, nor where /proc is
// not there to show which namespace this is. The first one keeps it.
constexpr const char* kFileCapability = "security.capability";

void CheckFileCapability(const Place& place, const Contents& contents, IdMap& users) {
  if (!Carries(contents, kFileCapability)) return;
  if (users.MapsEveryId()) return;
  throw Unfit("the registry file " + Quoted(place.file) + " carries the extended attribute " +
              QuotedPath(kFileCapability) + ", which " +
              (users.Known()
                   ? "a copy written in this user namespace would bind to its root, so that it "
                     "no longer applies outside it"
                   : "a copy written in a user namespace binds to its root, and /proc is not "
                     "there to show whether this process is in one"));
}

// A copy cannot keep what it cannot read: a file whose extended attributes
// cannot all be read is refused, naming the one that cannot be. The kernel
// answers EOVERFLOW for a file capability bound to the root of another
// user namespace than this process's (or one it lies in).
void CheckAttributesRead(const Place& place, const Contents& contents) {
  if (contents.attributes_error == 0) return;
  const std::string named = "the registry file " + Quoted(place.file);
  if (contents.unreadable == kFileCapability && contents.attributes_error == EOVERFLOW) {
    throw Unfit(named + " carries the extended attribute " + QuotedPath(kFileCapability) +
                " bound to another user namespace's root, which a copy written by this "
                "process cannot keep");
  }
  throw SystemFailure(named + (contents.unreadable.empty()
                                   ? ": its extended attributes cannot be read"
                                   : ": its extended attribute " + QuotedPath(contents.unreadable) +
                                         " cannot be read"),
                      contents.attributes_error);
}

// Whether this process may replace the file as read. Every check is made
// before anything is created, and again under the lock. Whether its copy can
// keep the file's owner, group and attributes is not foretold from this
// process's ids (the folder may give the copy its own group, root may lack
// the right to give files away): a copy finds it out (Copy::Keep). Ids a
// user namespace cannot show, a file capability it would rebind and
// attributes that cannot be read are the exception, and are refused here.
void CheckWritable(const Place& place, const Contents& contents) {
  const std::filesystem::path& file = place.file;
  const auto folder = file.parent_path();
  // The lock file, the copy and the rename all need the folder.
  if (::faccessat(place.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
    throw SystemFailure("the registry's folder " + Quoted(folder) + " takes no new file", errno);
  }
  if (!contents.exists) return;
  const struct stat& status = contents.status;
  const std::string named = "the registry file " + Quoted(file);
  // The rename would give this name a new file and leave the other names
  // with the old one.
  if (status.st_nlink > 1) {
    throw Unfit(named + " has " + std::to_string(status.st_nlink) +
                " hard links, which replacing it would split");
  }
  // Root passes every access check, so the mode says it here: a file that
  // no one may write has been made read-only on purpose and stays so, even
  // for root. For anyone else the access check below covers it as well.
  if ((status.st_mode & 0222) == 0) {
    throw Unfit(named + " is read-only (mode " + ModeOf(status.st_mode) + ")");
  }
  if (::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS) != 0) {
    throw SystemFailure(named + " may not be written", errno);
  }
  // Read for both, where either asks.
  IdMap users("self/uid_map");
  CheckShownOwnerAndGroup(place, status, users);
  CheckFileCapability(place, contents, users);
  CheckAttributesRead(place, contents);
}

// Whether the file read as old may become these bytes: this process may
// write them, and the package will read them back. A file that was read is
// within the limit and removing entries never grows it, so the size refuses
// only what adds, whatever an edit removes on the way.
void CheckReplacement(const Place& place, const Contents& old, const std::string& bytes) {
  if (bytes.size() > kLargestFile) {
    throw Unfit("the registry file " + Quoted(place.file) + " would grow to " +
                std::to_string(bytes.size()) + " bytes, " + LargerThanLimit() +
                ", past which it is not read as a registry");
  }
  CheckWritable(place, old);
}

// The end a line takes where another follows it: a missing one is
// `ending`, and a bare CR is a CRLF cut short.
std::string Finished(const std::string& end, const std::string& ending) {
  if (end.empty()) return ending;
  return end == "\r" ? "\r\n" : end;
}

// New lines end as the file's first line does.
std::string EndingOf(const std::vector<Line>& lines) {
  for (const auto& line : lines) {
    if (!line.end.empty()) return Finished(line.end, "\n");
  }
  return "\n";
}

// A line that is no longer last is finished; the last keeps its end.
std::string Join(const std::vector<Line>& lines, const std::string& ending) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i].text;
    bytes += i + 1 == lines.size() ? lines[i].end : Finished(lines[i].end, ending);
  }
  return bytes;
}

bool Below(std::string_view key, const std::string& tree) {
  return key == tree || (key.size() > tree.size() && key.substr(0, tree.size()) == tree &&
                         key[tree.size()] == '\\');
}

// A file the registry creates must stay one it can open and change again,
// or what a registration wrote could not be taken back: whatever the
// creator's umask leaves everyone else, the owner keeps read and write. The
// mode is read from the descriptor, as umask() cannot be asked without
// changing it for every thread. False, with errno set, when it fails.
bool LetOwnerReadAndWrite(int fd) {
  constexpr mode_t kOwner = S_IRUSR | S_IWUSR;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  if ((status.st_mode & kOwner) == kOwner) return true;
  return ::fchmod(fd, (status.st_mode & 07777) | kOwner) == 0;
}

// Holds an exclusive advisory lock on "<file>.lock" while it lives. The lock
// file stays: removing it would let two writers lock two different files.
// The lock is released on its own, not by closing the descriptor: it
// belongs to the open file, which a child forked meanwhile (by another
// thread of the host, without exec) shares, and would hold until it ends.
// Only a write takes it: any user who may open the lock file can hold it.
class FileLock {
 public:
  explicit FileLock(const Place& place) : fd_(Open(place)) {
    const std::filesystem::path& file = place.file;
    const auto give_up = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        throw SystemFailure("the registry file " + Quoted(file) + " cannot be locked", errno);
      }
      if (std::chrono::steady_clock::now() >= give_up) {
        throw Unfit("the registry file " + Quoted(file) + " stays locked by another writer");
      }
      std::this_thread::sleep_for(kLockPoll);
    }
  }
  ~FileLock() { ::flock(fd_.get(), LOCK_UN); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  // The lock file, opened in the registry's folder and created where there
  // is none. Where it cannot be opened as a regular file, the reason is
  // thrown.
  static Descriptor Open(const Place& place) {
    const std::string name = place.name + ".lock";
    const auto open = [&](int how) {
      return ::openat(place.folder.get(), name.c_str(),
                      how | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    };
    // Created exclusively, so that only a lock file this call made gets its
    // owner's access; one that was there stays as it is.
    int fd = -1;
    bool created = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fd = open(O_RDWR);
      if (fd >= 0 || errno != ENOENT) break;
      fd = open(O_RDWR | O_CREAT | O_EXCL);
      created = fd >= 0;
      if (fd >= 0 || errno != EEXIST) break;
    }
    // A lock needs no write access: a lock file this process may not open
    // for writing, whatever the reason (another's, read-only to it, or on a
    // read-only filesystem), is opened to read. Where there is none to
    // open, the first refusal is the reason.
    int refused = 0;
    if (fd < 0) {
      refused = errno;
      fd = open(O_RDONLY);
      if (fd < 0) errno = refused;
    }
    auto lock_file = place.file;
    lock_file += ".lock";
    const auto unfit = [&](int error) {
      if (error == 0) {
        return Unfit("the registry's lock file " + Quoted(lock_file) + " is not a regular file");
      }
      if (error == ELOOP) {
        return Unfit("the registry's lock file " + Quoted(lock_file) + " is a symbolic link");
      }
      return SystemFailure("the registry's lock file " + Quoted(lock_file) + " cannot be opened",
                           error);
    };
    if (fd < 0) throw unfit(errno);
    Descriptor held(fd);
    struct stat status {};
    // What only opens to read (a folder) was refused for what it is.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) throw unfit(refused);
    if (created && !LetOwnerReadAndWrite(fd)) throw unfit(errno);
    return held;
  }

  Descriptor fd_;
};

// A fresh number for a temporary name: from the system's random source, or,
// where it has none, the clock.
std::uint64_t FreshNumber() {
  std::uint64_t number = 0;
  if (::getrandom(&number, sizeof number, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof number)) {
    return number;
  }
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The copy's name: hidden, the file's name as far as it fits, and a fresh
// part. A long file name is cut (at a character's start) so that every
// registry name the folder takes gets a copy the folder takes as well.
std::string TemporaryNameFor(const Place& place) {
  char fresh[40];
  std::snprintf(fresh, sizeof fresh, ".%d.%016llx", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(FreshNumber()));
  const long limit = ::fpathconf(place.folder.get(), _PC_NAME_MAX);
  const std::size_t longest = static_cast<std::size_t>(limit > 0 ? limit : NAME_MAX);
  std::size_t room = longest - 1 - std::strlen(fresh);
  if (place.name.size() > room) {
    // Not in the middle of a UTF-8 sequence.
    while (room > 0 && (static_cast<unsigned char>(place.name[room]) & 0xC0) == 0x80) --room;
  } else {
    room = place.name.size();
  }
  // Appended piece by piece: "." + string&& trips a false -Wrestrict of
  // GCC 12 at -O3.
  std::string name = ".";
  name.append(place.name, 0, room);
  name += fresh;
  return name;
}

// A temporary file's name in the registry's folder, removed there on every
// path out unless kept; empty once it has none.
struct TemporaryName {
  int folder = -1;
  std::string name;
  bool kept = false;
  ~TemporaryName() {
    if (!kept && !name.empty()) ::unlinkat(folder, name.c_str(), 0);
  }
};

// A new file under a fresh name next to the target, created exclusively so
// that nothing placed there beforehand (a link above all) is written through.
std::pair<std::string, int> CreateTemporary(const Place& place, mode_t mode) {
  const auto folder = place.file.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryNameFor(place);
    int fd = ::openat(place.folder.get(), name.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return {std::move(name), fd};
    if (errno != EEXIST) {
      throw SystemFailure("the registry's folder " + Quoted(folder) + " takes no new file", errno);
    }
  }
  throw Unfit("the registry's folder " + Quoted(folder) + " takes no new file");
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw errno;
    }
    done += static_cast<std::size_t>(n);
  }
}

bool HasAttribute(int fd, const std::string& name, const std::string& value) {
  std::string held(value.size() + 1, '\0');
  const ssize_t length = ::fgetxattr(fd, name.c_str(), held.data(), held.size());
  return length == static_cast<ssize_t>(value.size()) && held.compare(0, value.size(), value) == 0;
}

// The access control list a new file takes from its folder's default one.
constexpr const char* kAccessAcl = "system.posix_acl_access";

// The copy that replaces the file, under a fresh name next to it: it gets
// the old file's owner, extended attributes (its access control list among
// them) and permissions, or, for a new registry, the creator's defaults,
// its owner's read and write always among them. It is private until then.
// Whatever fails, nothing of it is left.
class Copy {
 public:
  Copy(const Place& place, const Contents& old)
      : Copy(place, old, CreateTemporary(place, old.exists ? 0600 : 0666)) {}

  // Finds out whether a copy can keep what the file carries, by giving it
  // to a copy that is never renamed over the file. Where the filesystem
  // can, that copy is made without a name, so that nothing of it can be
  // left, whatever refuses it or ends the process: it gets what a new file
  // there gets (the folder's group, its default access control list) and
  // goes when it is closed. Elsewhere its name goes as soon as it is made,
  // while it is still this process's to remove, even in a sticky folder:
  // only a kill in that instant leaves it, empty.
  static void Trial(const Place& place, const Contents& old) {
    const int unnamed = ::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) return Copy(place, old, {std::string(), unnamed}).Keep();
    Copy copy(place, old, CreateTemporary(place, 0600));
    if (::unlinkat(copy.name_.folder, copy.name_.name.c_str(), 0) != 0) throw copy.Failed(errno);
    copy.name_.name.clear();
    copy.Keep();
  }

  // The bytes first, then what the old file carried: a write takes a file
  // capability away, and, from a writer who may not keep them, the set-id
  // bits.
  void Write(const std::string& bytes) {
    try {
      WriteAll(fd_.get(), bytes);
    } catch (int error) {
      throw Failed(error);
    }
    Keep();
    if (::fsync(fd_.get()) != 0 || fd_.Close() != 0) throw Failed(errno);
  }

  // Gives the copy what the old file carried. A trial copy, written
  // nothing, shows whether it can. What the copy shows afterwards, not what
  // the calls answered, tells what it keeps: the kernel answers success
  // where it drops the set-group-ID bit from a writer outside the file's
  // group.
  void Keep() {
    const int fd = fd_.get();
    // Its owner's to read and write until it carries what it must keep,
    // whatever the umask gave it: setting a user attribute takes write
    // access. Its own mode comes last.
    if (!LetOwnerReadAndWrite(fd)) throw Failed(errno);
    if (!old_.exists) return;
    const std::string named = "the registry file " + Quoted(place_.file);
    // The owner and group the file had, whatever the copy was given: in a
    // setgid folder, or on a mount that gives new files the folder's
    // group, it takes the folder's group, not the writer's. Where the copy
    // cannot be given one (another user's, a group this user is not in,
    // root without the right to give files away), the refusal names it.
    const uid_t owner = old_.status.st_uid;
    const gid_t group = old_.status.st_gid;
    const auto give = [&](uid_t user, gid_t to_group) {
      if (::fchown(fd, user, to_group) != 0 && errno != EPERM && errno != EINVAL) {
        throw Failed(errno);
      }
    };
    const struct stat made = Shown();
    if (made.st_uid != owner) give(owner, static_cast<gid_t>(-1));
    if (made.st_gid != group) give(static_cast<uid_t>(-1), group);
    const struct stat given = Shown();
    if (given.st_uid != owner) {
      throw CannotKeep(place_.file, "belongs to user " + std::to_string(owner));
    }
    if (given.st_gid != group) {
      throw CannotKeep(place_.file, "belongs to group " + std::to_string(group));
    }
    // Only what the old file carried: not a list the folder's default one
    // gave the copy. Removed only where there is one: removing even none
    // takes the right over the file's owner a copy given away may lack.
    if (!Carries(old_, kAccessAcl) && ::fgetxattr(fd, kAccessAcl, nullptr, 0) >= 0 &&
        ::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
      if (errno == EPERM) throw CannotKeep(place_.file, "has no access control list");
      throw Failed(errno);
    }
    const auto attribute_lost = [&](const std::string& name) {
      return named + " carries the extended attribute " + QuotedPath(name) +
             ", which a copy written by this process cannot keep";
    };
    // After the owner: a change of owner takes a file capability away.
    for (const auto& [name, value] : old_.attributes) {
      // One the system gave the copy as it stands (a security label) need
      // not be set, which may take a right the caller lacks.
      if (HasAttribute(fd, name, value)) continue;
      if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
        throw SystemFailure(attribute_lost(name), errno);
      }
    }
    // Last: a change of owner takes the set-id bits away, and the mode's
    // group bits are the list's mask.
    const mode_t mode = old_.status.st_mode & 07777;
    const auto mode_lost = [&] { return CannotKeep(place_.file, "has mode " + ModeOf(mode)); };
    // Refused where the copy, given away, is no longer this process's.
    if (::fchmod(fd, mode) != 0) throw errno == EPERM ? mode_lost() : Failed(errno);
    if ((Shown().st_mode & 07777) != mode) throw mode_lost();
    for (const auto& [name, value] : old_.attributes) {
      if (!HasAttribute(fd, name, value)) throw Unfit(attribute_lost(name));
    }
  }

  // Replaces the file in one rename, in the folder the copy was made in.
  void RenameOver() {
    const int folder = name_.folder;
    if (::renameat(folder, name_.name.c_str(), folder, place_.name.c_str()) != 0) {
      throw Failed(errno);
    }
    name_.kept = true;
    // The rename itself outlives a crash only once the folder is on disk.
    Descriptor on_disk(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (on_disk.get() >= 0) (void)::fsync(on_disk.get());
  }

 private:
  // Once the members hold the temporary file, whatever fails removes it.
  Copy(const Place& place, const Contents& old, std::pair<std::string, int> temporary)
      : place_(place),
        old_(old),
        name_{place.folder.get(), std::move(temporary.first)},
        fd_(temporary.second) {}

  host::Error Failed(int error) const {
    return SystemFailure("the registry file " + Quoted(place_.file) + " cannot be written", error);
  }

  // The copy as the kernel shows it now.
  struct stat Shown() const {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) throw Failed(errno);
    return status;
  }

  const Place& place_;
  const Contents& old_;
  TemporaryName name_;
  Descriptor fd_;
};

// Whether the file at the name is still the file as it was read: the same
// file (by device and inode, a link not followed), neither changed in place
// nor given other metadata.
bool StillAsRead(const Contents& read, const Contents& now) {
  if (read.exists != now.exists) return false;
  if (!read.exists) return true;
  const struct stat& a = read.status;
  const struct stat& b = now.status;
  const auto same_time = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode &&
         a.st_uid == b.st_uid && a.st_gid == b.st_gid && a.st_nlink == b.st_nlink &&
         same_time(a.st_mtim, b.st_mtim) && same_time(a.st_ctim, b.st_ctim) &&
         read.bytes == now.bytes && read.attributes == now.attributes &&
         read.attributes_error == now.attributes_error && read.unreadable == now.unreadable;
}

// How often a file changed by others while it is rewritten is read again
// before the write gives up: each time someone else changed it, so more
// means another program rewrites it without pause.
constexpr int kRewrites = 10;

// Under the lock: reads the file and replaces it with the edited bytes,
// the checks run last, just before the rename. Programs that do not take
// the lock (an editor that saves by rename, "sed -i") may change the file
// meanwhile: it is looked at again just before the rename, and where it is
// no longer the file as read, it is read again and the edit applied to
// what it holds now, so that nothing they wrote is lost. On any failure
// the file stands as it was and no temporary file is left.
void Rewrite(const Place& place, const std::function<std::string(const std::string&)>& edited,
             const std::function<void()>& checks) {
  for (int attempt = 1;; ++attempt) {
    const Contents old = ReadFile(place, Reading::kForRewrite);
    const std::string bytes = edited(old.bytes);
    if (bytes == old.bytes) return checks();
    CheckReplacement(place, old, bytes);
    Copy copy(place, old);
    copy.Write(bytes);
    checks();
    if (StillAsRead(old, ReadFile(place, Reading::kForRewrite))) return copy.RenameOver();
    if (attempt == kRewrites) {
      throw Unfit("the registry file " + Quoted(place.file) + " was changed by others " +
                  std::to_string(kRewrites) + " times while it was being written");
    }
  }
}

}  // namespace

Registry::Edit& Registry::Edit::Set(std::string key, std::string value) {
  changes_.push_back({false, std::move(key), std::move(value)});
  return *this;
}

Registry::Edit& Registry::Edit::RemoveTree(std::string key) {
  changes_.push_back({true, std::move(key), {}});
  return *this;
}

Registry::Edit& Registry::Edit::Require(std::function<void()> check) {
  checks_.push_back(std::move(check));
  return *this;
}

void Registry::SetLocation(const std::filesystem::path& file) { Chosen() = file; }

namespace {

// The file in force and its folder, opened: the folder as it stands now is
// where every step of what follows is taken.
Place OpenPlace() {
  std::filesystem::path file = Chosen();
  if (file.empty()) {
    const char* env = std::getenv(Registry::kEnvironmentVariable);
    if (!env || !*env) throw Unfit("no registry file is set");
    file = env;
  }
  if (!file.is_absolute()) throw Unfit("the registry file must be an absolute path");
  // Not tidied as text: the kernel reads "link/../x" as x beside the folder
  // the link leads to, and so does every other program that opens it.
  const auto name = file.filename();
  if (name.empty() || name == "." || name == "..") throw Unfit("the registry file names a folder");
  const auto folder = file.parent_path();
  // Opened to be named, not read: a folder its user may write but not list
  // serves as well.
  Descriptor opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (opened.get() < 0) {
    const int error = errno;
    struct stat status {};
    if (error == ENOENT) throw Unfit("the registry file's folder does not exist");
    if (error == ENOTDIR && ::stat(folder.c_str(), &status) == 0) {
      throw Unfit("the registry file's folder " + Quoted(folder) + " is not a folder");
    }
    throw SystemFailure("the registry file's folder " + Quoted(folder) + " cannot be reached",
                        error);
  }
  struct stat status {};
  if (::fstatat(opened.get(), name.c_str(), &status, 0) == 0 && S_ISDIR(status.st_mode)) {
    throw Unfit("the registry file names a folder");
  }
  return Place{std::move(file), name.string(), std::move(opened)};
}

}  // namespace

std::filesystem::path Registry::Location() { return OpenPlace().file; }

std::map<std::string, std::string> Registry::Load() {
  std::map<std::string, std::string> entries;
  for (const auto& line : Split(ReadFile(OpenPlace()).bytes)) {
    if (auto key = KeyOf(line)) entries.emplace(*key, line.text.substr(key->size() + 1));
  }
  return entries;
}

std::optional<std::string> Registry::Read(const std::string& key) {
  auto entries = Load();
  if (auto it = entries.find(key); it != entries.end()) return it->second;
  return std::nullopt;
}

void Registry::Apply(const Edit& edit) {
  for (const auto& change : edit.changes_) {
    if (!Fit(change.key) || change.key.find('=') != std::string::npos || !Fit(change.value)) {
      throw Unfit("a registry entry may not hold line breaks");
    }
    if (IsComment(change.key)) throw Unfit("a registry key may not begin as a comment does");
  }
  const auto edited = [&](const std::string& before) {
    auto lines = Split(before);
    const std::string ending = EndingOf(lines);
    // How the file ended, where its last line was unfinished.
    const std::optional<std::string> tail = !lines.empty() && Unfinished(lines.back().end)
                                                ? std::optional(lines.back().end)
                                                : std::nullopt;
    for (const auto& change : edit.changes_) {
      if (change.remove) {
        std::erase_if(lines, [&](const Line& line) {
          auto key = KeyOf(line);
          return key && Below(*key, change.key);
        });
        continue;
      }
      const std::string text = change.key + "=" + change.value;
      bool found = false;
      std::erase_if(lines, [&](Line& line) {
        if (KeyOf(line) != std::string_view(change.key)) return false;
        if (found) return true;
        found = true;
        line.text = text;
        return false;
      });
      if (!found) lines.push_back({text, ending});
    }
    // A file whose last line was unfinished still ends so, whichever line
    // ends it now: added lines take the unfinished end over from the line
    // they follow, which is finished, so the file itself shows it, and when
    // they go, the line that is last again takes it back, so a registration
    // undone leaves the file as it was. The file cannot tell that finished
    // end from one written before; either way it ends as it ended. A line
    // that would read otherwise with that end keeps its own: an empty line
    // without a break is gone, and a text ending in CR would lose the CR
    // to its ending.
    if (tail && !lines.empty()) {
      Line& last = lines.back();
      const auto reread = Split(last.text + *tail);
      if (reread.size() == 1 && reread.front().text == last.text) last.end = *tail;
    }
    return Join(lines, ending);
  };
  const auto checks = [&] {
    for (const auto& check : edit.checks_) check();
  };
  const Place place = OpenPlace();
  // A first look without the lock: every write replaces the file whole by a
  // rename, so it sees one whole file. An edit that changes nothing (a host
  // registering at every start) runs its checks and ends here, never
  // opening, making or waiting for the lock file, so that it passes on a
  // read-only filesystem, in a folder it may not write and while anyone
  // holds the lock. A refusal found here leaves nothing behind.
  const Contents seen = ReadFile(place, Reading::kForRewrite);
  const std::string bytes = edited(seen.bytes);
  if (bytes == seen.bytes) return checks();
  CheckReplacement(place, seen, bytes);
  checks();
  // Whether a copy can keep what the file carries (an owner or group other
  // than this process's own, extended attributes) is known only by making
  // one: made before the lock file is.
  if (seen.exists && (seen.status.st_uid != ::geteuid() || seen.status.st_gid != ::getegid() ||
                      !seen.attributes.empty())) {
    Copy::Trial(place, seen);
  }
  FileLock lock(place);
  Rewrite(place, edited, checks);
}

void Registry::Write(const std::string& key, const std::string& value) {
  Apply(Edit().Set(key, value));
}

void Registry::RemoveTree(const std::string& key) { Apply(Edit().RemoveTree(key)); }

std::string Registry::LastFailure() { return Failure(); }

// Whatever the reason quotes (a path, an exception's text), a host shows it
// on one line.
void Registry::SetLastFailure(std::string why) { Failure() = Printable(why); }

}  // namespace platform
