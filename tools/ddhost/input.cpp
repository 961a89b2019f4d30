#include "tools/ddhost/input.h"

#include <filesystem>
#include <fstream>

#include "simhost/input_text.h"
#include "tools/ddhost/usage_error.h"

namespace ddhost {

std::string ReadInputFile(const std::string& file, const std::string& what) {
  const std::string named = what + " " + simhost::EchoQuoted(file);
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::directory) {
    throw UsageError{named + " is a folder, not a file"};
  }
  // A device or a pipe may never end; only a regular file has a size.
  if (!ec && status.type() != std::filesystem::file_type::regular) {
    throw UsageError{named + " is not a regular file"};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError{"cannot read " + named};
  // Read at most one byte past the cap: the file may have grown since.
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= kMaxInputBytes && in.read(buffer, sizeof buffer).gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw UsageError{"cannot read " + named};
  if (text.size() > kMaxInputBytes) {
    throw UsageError{named + " is larger than " + std::to_string(kMaxInputBytes >> 20) +
                     " MiB, more than any " + what + " needs"};
  }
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
