#include "tools/ddhost/input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "simhost/input_text.h"
#include "tools/ddhost/usage_error.h"

namespace ddhost {
namespace {

void RequireRegularFile(const std::string& file, const std::string& named) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // A file that cannot be looked at is reported by what opens it, with why.
  if (ec) return;
  if (status.type() == std::filesystem::file_type::directory) {
    throw UsageError{named + " is a folder, not a file"};
  }
  // A device or a pipe may never end (or, for a pipe, never open).
  if (status.type() != std::filesystem::file_type::regular) {
    throw UsageError{named + " is not a regular file"};
  }
}

}  // namespace

void RequireRegularFileIfPath(const std::string& file, const std::string& what) {
  if (file.find('/') != std::string::npos)
    RequireRegularFile(file, what + " " + simhost::EchoQuoted(file));
}

std::string ReadInputFile(const std::string& file, const std::string& what) {
  const std::string named = what + " " + simhost::EchoQuoted(file);
  RequireRegularFile(file, named);
  const auto unreadable = [&named] {
    return UsageError{"cannot read " + named + ": " + std::strerror(errno)};
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw unreadable();
  // Read at most one byte past the cap: the file may have grown since.
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= kMaxInputBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const UsageError error = unreadable();
      ::close(fd);
      throw error;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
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
