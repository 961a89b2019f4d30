#include "platform/mapped_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <linux/magic.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/descriptor.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A mapping as the kernel shows it.
struct Mapping {
  bool found = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
};

// The mappings that hold each address, read in one pass so that all are
// seen as they stood together; none where the kernel's own
// /proc/self/maps cannot be read (a file bound over it would name any file
// as the package's code). Read through a descriptor closed on exec: a
// program that another thread starts meanwhile gets no view of this
// process's memory.
std::optional<std::vector<Mapping>> MappingsOf(const std::vector<const void*>& addresses) {
  const auto maps = ReadSystemFile("self/maps");
  if (!maps) return std::nullopt;
  const std::string& text = *maps;
  std::vector<Mapping> mappings(addresses.size());
  // "start-end perms offset major:minor inode   name"
  for (std::size_t from = 0; from < text.size();) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    const std::string line = text.substr(from, to - from);
    from = to + 1;
    std::uintptr_t start = 0, end = 0;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    int name_at = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %*s %*s %x:%x %llu %n", &start, &end,
                    &major, &minor, &inode, &name_at) < 5) {
      continue;
    }
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      const auto at = reinterpret_cast<std::uintptr_t>(addresses[i]);
      if (mappings[i].found || !addresses[i] || at < start || at >= end) continue;
      mappings[i] = {true, makedev(major, minor), static_cast<ino_t>(inode),
                     line.substr(static_cast<std::size_t>(name_at))};
    }
  }
  return mappings;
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

bool IsElf(int fd) {
  char magic[4];
  return ::pread(fd, magic, sizeof magic, 0) == static_cast<ssize_t>(sizeof magic) &&
         std::memcmp(magic,
                     "\x7f"
                     "ELF",
                     sizeof magic) == 0;
}

// The file at `text` as stat shows it, where the kernel shows that file
// mapped as the code at `address` is: a page of it is mapped and both
// mappings are compared as /proc/self/maps shows them (on an overlay, stat
// of a path may give another device, and with xino another inode, than the
// mapping shows for the same file). Without /proc nothing shows the
// mapping: any file that could be loaded code.
std::optional<struct stat> ShownAsMapped(const void* address, const std::string& text) {
  const fs::path path = text;
  if (path.empty() || !path.is_absolute() || ThroughProc(path)) return std::nullopt;
  // Only a regular file is opened: neither a pipe waited on nor a device.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const void* page = nullptr;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() >= 0) {
    // Loaded code comes from an ELF file: a script started by "#!", whose
    // path the kernel gives where the program's should be, is not the
    // program.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !IsElf(fd.get())) {
      return std::nullopt;
    }
    void* mapped = ::mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (mapped != MAP_FAILED) page = mapped;
  } else if (errno != EACCES) {
    // A file that may be run but not read is compared by what stat says.
    return std::nullopt;
  }
  const auto shown = MappingsOf({address, page});
  if (page) ::munmap(const_cast<void*>(page), 1);
  if (!shown) return status;
  const Mapping& code = (*shown)[0];
  const Mapping& file = (*shown)[1];
  if (!code.found) return std::nullopt;
  const bool same = file.found ? file.device == code.device && file.inode == code.inode
                               : status.st_dev == code.device && status.st_ino == code.inode;
  if (!same) return std::nullopt;
  return status;
}

// The kernel's own name of the mapping at `address`: it follows a rename
// and resolves links. Empty without /proc.
std::string KernelsName(const void* address) {
  const auto shown = MappingsOf({address});
  return shown && shown->front().found ? shown->front().name : std::string();
}

}  // namespace

MappedFile::MappedFile(const void* address) : address_(address) {
  Dl_info info{};
  link_map* object = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 ||
      !object) {
    return;
  }
  // The program has no name of the loader's (dladdr would give its argv[0],
  // which may be a bare name searched for on PATH): the path it was
  // started by.
  const char* loaded = object->l_name && *object->l_name
                           ? object->l_name
                           : reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (loaded && *loaded) loader_path_ = AsTheKernelReadsIt(loaded).string();
  // The file itself, by numbers no other file has while this one is mapped:
  // the memory map's may be another file's (every btrfs subvolume shows one
  // device there and a snapshot keeps the inode numbers; an overlay without
  // xino shows its own device with each layer's inode numbers, which repeat
  // across the layers), stat's differ per subvolume and per layer. Taken
  // from a path the kernel shows mapped now: the loader's, else the
  // kernel's name.
  std::string named = loader_path_;
  auto status = ShownAsMapped(address_, named);
  if (!status) {
    named = KernelsName(address_);
    status = ShownAsMapped(address_, named);
  }
  if (status) {
    identified_ = true;
    device_ = status->st_dev;
    inode_ = status->st_ino;
    // The path that showed it is what Path() answers now: not looked up
    // again while the library loads.
    at_load_ = std::move(named);
  }
}

bool MappedFile::Reaches(const std::string& path) const {
  const auto status = ShownAsMapped(address_, path);
  return status && IsTheFileNamedAtLoad(*status);
}

bool MappedFile::IsTheFileNamedAtLoad(const struct stat& status) const {
  return identified_ && status.st_dev == device_ && status.st_ino == inode_;
}

std::string MappedFile::Path() const {
  if (Reaches(loader_path_)) return loader_path_;
  // The kernel names the file itself, links resolved, and after a rename
  // (a file that has no name, in memory or deleted, reaches nothing).
  const std::string name = KernelsName(address_);
  if (Reaches(name)) return name;
  return {};
}

}  // namespace platform
