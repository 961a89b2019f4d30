#pragma once
// The file a piece of loaded code came from, by a path that names it for
// everyone: what an in-process server records as its own file and what a
// program finds files beside.
#include <sys/types.h>

#include <string>

namespace platform {

struct MappedFile {
  // Empty where no path reaches the file: one in memory only, deleted,
  // replaced since, or reached only through this process's own entries.
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;

  // Whether the path still reaches the file that was mapped.
  bool StillThere() const;
};

// The file mapped at `address`, which must be an address of the caller's
// own object (an exported symbol's may be bound to another copy). Its path
// is the one the loader was given (for a program, the one it was started
// by): made absolute against the current folder, a ".." read as the kernel
// reads it (after a link, the link's target's parent), and every link after
// it kept, so that a host that loaded through a link finds the file there.
// Where that path does not reach the mapped file, or reaches it only
// through /proc (a descriptor, this process's folder), the path is the
// kernel's own name of the mapping, if that still reaches it. The file's
// identity is the mapping's, where the system shows it (/proc); elsewhere
// it is what the loader's path reaches now, so call this while loading.
MappedFile MappedFileOf(const void* address);

}  // namespace platform
