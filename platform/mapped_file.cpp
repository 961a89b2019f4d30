#include "platform/mapped_file.h"

#include <dlfcn.h>
#include <link.h>
#include <linux/magic.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The mapping that holds an address, as the kernel shows it.
struct Mapping {
  bool shown = false;  // false where /proc/self/maps cannot be read
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
};

Mapping MappingOf(const void* address) {
  std::ifstream maps("/proc/self/maps");
  if (!maps) return {};
  Mapping mapping;
  mapping.shown = true;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  // "start-end perms offset major:minor inode   name"
  for (std::string line; std::getline(maps, line);) {
    std::uintptr_t start = 0, end = 0;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    int name_at = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %*s %*s %x:%x %llu %n", &start, &end,
                    &major, &minor, &inode, &name_at) < 5 ||
        at < start || at >= end) {
      continue;
    }
    mapping.device = makedev(major, minor);
    mapping.inode = static_cast<ino_t>(inode);
    mapping.name = line.substr(static_cast<std::size_t>(name_at));
    break;
  }
  return mapping;
}

// The path the loader was given, absolute, with its ".." resolved as the
// kernel resolves it: everything up to the last ".." is the folder it
// reaches, links and all; what follows stays as named, links included.
fs::path AsTheKernelReadsIt(const char* name) {
  std::error_code error;
  const fs::path path = fs::absolute(name, error);
  if (error) return {};
  fs::path head, tail;
  for (const auto& part : path) {
    if (part == "..") {
      head /= tail / part;
      tail.clear();
    } else if (!part.empty() && part != ".") {
      tail /= part;
    }
  }
  if (head.empty()) return tail;
  head = fs::canonical(head, error);
  return error ? fs::path() : head / tail;
}

// Whether reaching the path goes through /proc: a folder there, or a link
// that leads there. What it names is this process's own (its descriptors,
// its folder), which no other process reaches by that path.
bool ThroughProc(const fs::path& path, int links = 0) {
  // As many links as the kernel follows before it gives up.
  if (links > 40) return true;
  fs::path at;
  for (const auto& part : path) {
    at /= part;
    struct statfs where {};
    if (::statfs(at.c_str(), &where) == 0 && where.f_type == PROC_SUPER_MAGIC) return true;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(at, error))) {
      const fs::path target = fs::read_symlink(at, error);
      if (error || ThroughProc(at.parent_path() / target, links + 1)) return true;
    }
  }
  return false;
}

// The file's identity where the path names the mapped file for everyone.
bool Names(const fs::path& path, const Mapping& mapping, MappedFile& file) {
  struct stat status {};
  if (path.empty() || !path.is_absolute() || ::stat(path.c_str(), &status) != 0 ||
      ThroughProc(path)) {
    return false;
  }
  if (mapping.shown && (status.st_dev != mapping.device || status.st_ino != mapping.inode)) {
    return false;
  }
  file = {path.string(), status.st_dev, status.st_ino};
  return true;
}

}  // namespace

bool MappedFile::StillThere() const {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && status.st_dev == device &&
         status.st_ino == inode;
}

MappedFile MappedFileOf(const void* address) {
  Dl_info info{};
  link_map* object = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 ||
      !object) {
    return {};
  }
  // The program has no name of the loader's (dladdr would give its argv[0],
  // which may be a bare name searched for on PATH): the path it was
  // started by.
  const char* loaded = object->l_name && *object->l_name
                           ? object->l_name
                           : reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  const Mapping mapping = MappingOf(address);
  MappedFile file;
  if (loaded && *loaded && Names(AsTheKernelReadsIt(loaded), mapping, file)) return file;
  // The kernel names the file itself, links resolved (and a file that has
  // none, in memory or deleted, so that it reaches nothing).
  if (mapping.shown && Names(mapping.name, mapping, file)) return file;
  return {};
}

}  // namespace platform
