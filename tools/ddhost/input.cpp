#include "tools/ddhost/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>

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

std::string Named(const std::string& file, const std::string& what) {
  return what + " " + simhost::EchoQuoted(file);
}

// Whether the loader expands something in the path: a '$' that begins
// one of its tokens, $NAME (the name not run on into a longer one) or
// ${NAME}. Any other '$' is a character of a folder's or file's name.
bool HasLoaderToken(std::string_view path) {
  for (auto at = path.find('$'); at != std::string_view::npos; at = path.find('$', at + 1)) {
    const std::string_view after = path.substr(at + 1);
    for (std::string_view token : {"ORIGIN", "LIB", "PLATFORM"}) {
      if (after.substr(0, token.size()) == token) {
        const char next = after.size() > token.size() ? after[token.size()] : '\0';
        if (!std::isalnum(static_cast<unsigned char>(next)) && next != '_') return true;
      }
      if (after.substr(0, token.size() + 2) == "{" + std::string(token) + "}") return true;
    }
  }
  return false;
}

}  // namespace

void RequireLibraryFile(const std::string& library) {
  // Only a path the loader takes as written is looked at here; a bare name
  // (searched for) or a path with a token the loader expands is the
  // loader's to find, and the limit on the load's time ends what never opens.
  if (library.find('/') == std::string::npos || HasLoaderToken(library)) return;
  LookAtInputFile(library, "library");
}

void LookAtInputFile(const std::string& file, const std::string& what) {
  // What cannot be looked at is reported by what opens it, with why.
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0) RequireRegular(status.st_mode, Named(file, what));
}

std::string ReadOpenedInputFile(const std::string& file, const std::string& what) {
  const std::string named = Named(file, what);
  const auto unreadable = [&named] {
    return UsageError{"cannot read " + named + ": " + std::strerror(errno)};
  };
  // Opened without blocking, then checked again: a pipe or a device put in
  // the file's place since opens at once, and is refused as what it is.
  const platform::Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // What a socket answers.
  if (fd.get() < 0 && errno == ENXIO) throw UsageError{named + " is not a regular file"};
  if (fd.get() < 0) throw unreadable();
  struct stat status {};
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

std::string ReadInputFile(const std::string& file, const std::string& what) {
  // Looked at before it is opened: opening some devices acts.
  LookAtInputFile(file, what);
  return ReadOpenedInputFile(file, what);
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
