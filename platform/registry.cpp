#include "platform/registry.h"

#include <cstdlib>
#include <fstream>

#include "host/error.h"

namespace platform {
namespace {

constexpr host::HResult kRegistryError = static_cast<host::HResult>(0x80040150u);

std::filesystem::path& Chosen() {
  static std::filesystem::path path;
  return path;
}

host::Error Unfit(const std::string& why) { return host::Error(kRegistryError, "Registry", why); }

bool Fit(const std::string& text) {
  // One entry per line: neither part may break a line or hide the separator.
  return text.find_first_of("\r\n") == std::string::npos && text.find('\0') == std::string::npos;
}

}  // namespace

void Registry::SetLocation(const std::filesystem::path& file) { Chosen() = file; }

std::filesystem::path Registry::Location() {
  std::filesystem::path file = Chosen();
  if (file.empty()) {
    const char* env = std::getenv(kEnvironmentVariable);
    if (!env || !*env) throw Unfit("no registry file is set");
    file = env;
  }
  if (!file.is_absolute()) throw Unfit("the registry file must be an absolute path");
  file = file.lexically_normal();
  if (!file.has_filename()) throw Unfit("the registry file names a folder");
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw Unfit("the registry file names a folder");
  if (!std::filesystem::is_directory(file.parent_path(), ec)) {
    throw Unfit("the registry file's folder does not exist");
  }
  return file;
}

std::map<std::string, std::string> Registry::Load() {
  std::map<std::string, std::string> entries;
  std::ifstream in(Location());
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq != std::string::npos) entries[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return entries;
}

void Registry::Save(const std::map<std::string, std::string>& entries) {
  for (const auto& [k, v] : entries) {
    if (!Fit(k) || k.find('=') != std::string::npos || !Fit(v)) {
      throw Unfit("a registry entry may not hold line breaks");
    }
  }
  auto file = Location();
  auto temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& [k, v] : entries) out << k << '=' << v << '\n';
    if (!out) throw Unfit("the registry file cannot be written");
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) throw Unfit("the registry file cannot be written");
}

void Registry::Write(const std::string& key, const std::string& value) {
  auto entries = Load();
  entries[key] = value;
  Save(entries);
}

void Registry::RemoveTree(const std::string& key) {
  auto entries = Load();
  std::erase_if(entries, [&](const auto& e) {
    return e.first == key || e.first.rfind(key + "\\", 0) == 0;
  });
  Save(entries);
}

std::optional<std::string> Registry::Read(const std::string& key) {
  auto entries = Load();
  if (auto it = entries.find(key); it != entries.end()) return it->second;
  return std::nullopt;
}

}  // namespace platform
