#pragma once
// The file a piece of loaded code came from, by a path that names it for
// everyone: what an in-process server records as its own file and what a
// program finds files beside.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

class MappedFile {
 public:
  // The file mapped at `address`, which must be an address of the caller's
  // own object (an exported symbol's may be bound to another copy). Made
  // while loading: the loader's path (for a program, the one it was
  // started by) is made absolute against the current folder of that
  // moment, a ".." read as the kernel reads it (after a link, the link's
  // target's parent) and every link after it kept, so that a host that
  // loaded through a link finds the file there. The file is known from then
  // on as stat showed it through a path the kernel showed mapped at that
  // moment (the loader's, else the kernel's name of the mapping); where none
  // was, nothing ever reaches it.
  explicit MappedFile(const void* address);

  // The path that reaches the mapped file now: the loader's, where it
  // still does, else the kernel's own name of the mapping, which follows a
  // rename. Empty where none does: a file in memory only, deleted,
  // replaced, or reached only through this process's own entries in /proc.
  std::string Path() const;

  // Whether `path` reaches the mapped file now, for everyone: the kernel
  // shows the path's file mapped as the code is (a page of it is mapped and
  // both compared as /proc/self/maps shows them), and stat shows it as the
  // file known since the load. The memory map's numbers alone are not
  // unique (a btrfs snapshot, the layers of an overlay without xino);
  // stat's are, while the file stays mapped. Without /proc, stat alone.
  bool Reaches(const std::string& path) const;

  // What Path() answered at the load; empty where nothing named the file.
  const std::string& PathAtLoad() const { return at_load_; }

 private:
  // Whether `status` is the file known since the load, by device and inode.
  bool IsTheFileNamedAtLoad(const struct stat& status) const;

  const void* address_;
  std::string loader_path_;
  // The file as stat showed it at the load.
  bool identified_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string at_load_;
};

}  // namespace platform
