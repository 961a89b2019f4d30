#include "tools/ddhost/input.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/descriptor.h"
#include "simhost/input_text.h"
#include "tools/ddhost/usage_error.h"

namespace ddhost {
namespace {

// What every file ddhost takes must be: a device or a pipe may never end
// (or, opened to be read, never open).
void RequireRegular(mode_t mode, const std::string& named) {
  if (S_ISDIR(mode)) throw UsageError{named + " is a folder, not a file"};
  if (!S_ISREG(mode)) throw UsageError{named + " is not a regular file"};
}

// Every folder the loader searches for a bare name, in its order: the
// loader's own list, so that no file it would open is left unchecked.
std::vector<std::string> LibrarySearchFolders() {
  std::vector<std::string> folders;
  void* self = ::dlopen(nullptr, RTLD_LAZY);
  if (!self) return folders;
  Dl_serinfo size{};
  if (::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (::dlinfo(self, RTLD_DI_SERINFOSIZE, info) == 0 &&
        ::dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
      for (unsigned i = 0; i < info->dls_cnt; ++i) {
        folders.emplace_back(info->dls_serpath[i].dls_name);
      }
    }
  }
  ::dlclose(self);
  return folders;
}

}  // namespace

void RequireLibraryFile(const std::string& library) {
  if (library.empty()) throw UsageError{"--library: the value is empty"};
  const std::string named = "library " + simhost::EchoQuoted(library);
  // What cannot be looked at is the loader's to report, with why.
  const auto check = [](const std::string& file, const std::string& file_named) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) RequireRegular(status.st_mode, file_named);
  };
  // A path is the file the loader opens; a bare name, each file it may
  // open on the search path.
  if (library.find('/') != std::string::npos) return check(library, named);
  for (std::string folder : LibrarySearchFolders()) {
    if (folder.empty()) folder = ".";
    if (folder.back() != '/') folder += '/';
    const std::string file = folder + library;
    check(file, named + ": " + simhost::EchoQuoted(file) + " on the search path");
  }
}

std::string ReadInputFile(const std::string& file, const std::string& what) {
  const std::string named = what + " " + simhost::EchoQuoted(file);
  const auto unreadable = [&named] {
    return UsageError{"cannot read " + named + ": " + std::strerror(errno)};
  };
  // Looked at before it is opened: opening some devices acts.
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0) RequireRegular(status.st_mode, named);
  // Opened without blocking, then checked again: a pipe or a device put in
  // the file's place since opens at once, and is refused as what it is.
  const platform::Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // What a socket answers.
  if (fd.get() < 0 && errno == ENXIO) throw UsageError{named + " is not a regular file"};
  if (fd.get() < 0) throw unreadable();
  if (::fstat(fd.get(), &status) != 0) throw unreadable();
  RequireRegular(status.st_mode, named);
  // Read at most one byte past the cap: the file may have grown since.
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= kMaxInputBytes) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw unreadable();
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (text.size() > kMaxInputBytes) {
    throw UsageError{named + " is larger than " + std::to_string(kMaxInputBytes >> 20) +
                     " MiB, more than any " + what + " needs"};
  }
  if (text.empty()) throw UsageError{named + " is empty"};
  return text;
}

simhost::MethodScript ParseScript(std::string_view text, const std::string& file,
                                  const simhost::SimHost& sim) {
  try {
    return simhost::MethodScript::FromJson(text, sim.RegisteredNames());
  } catch (const simhost::InputError& e) {
    throw UsageError{"script " + simhost::EchoQuoted(file) + ": " + e.reason()};
  }
}

}  // namespace ddhost
