#pragma once
// A file descriptor that is closed when it goes, on every path out.
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace platform {

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, for a caller that must know the close succeeded.
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// The whole of a small file the kernel shows under /proc (`below` is its
// path there: "self/uid_map"), or none where the kernel's own cannot be
// read: /proc must be a procfs, and the path below it may cross no mount,
// nor may what opens lie on another filesystem. A filesystem mounted over
// /proc, or a file bound over one of its files (another process's map over
// this one's), says whatever its mounter wants, so it counts as /proc not
// being there; so does a kernel that cannot open a path without crossing a
// mount (openat2, Linux 5.6), as it cannot tell. Read through a descriptor
// closed on exec, so that a program another thread starts meanwhile
// inherits nothing of it.
inline std::optional<std::string> ReadSystemFile(const char* below) {
  const auto procfs = [](int fd) {
    struct statfs where {};
    return ::fstatfs(fd, &where) == 0 && where.f_type == PROC_SUPER_MAGIC;
  };
  const Descriptor proc(::open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (proc.get() < 0 || !procfs(proc.get())) return std::nullopt;
  open_how how{};
  how.flags = O_RDONLY | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
  const Descriptor fd(
      static_cast<int>(::syscall(SYS_openat2, proc.get(), below, &how, sizeof how)));
  if (fd.get() < 0 || !procfs(fd.get())) return std::nullopt;
  std::string text;
  char buffer[8192];
  for (ssize_t n; (n = ::read(fd.get(), buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  return text;
}

}  // namespace platform
