#pragma once
// A small registry of class registrations: one text file of "key=value"
// lines. The host names the file (SetLocation) or the environment variable
// DDPACKAGE_REGISTRY does; without either, registration fails.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

class Registry {
 public:
  static constexpr const char* kEnvironmentVariable = "DDPACKAGE_REGISTRY";

  // An empty path clears the host's choice.
  static void SetLocation(const std::filesystem::path& file);
  // The file in force; fails with a host error when none is set or the
  // path is unfit (not absolute, a folder, or a parent folder missing).
  static std::filesystem::path Location();

  // Reads the whole file (an absent file is an empty registry).
  static std::map<std::string, std::string> Load();
  static void Save(const std::map<std::string, std::string>& entries);

  static void Write(const std::string& key, const std::string& value);
  // Removes the key and every key below it ("key\...").
  static void RemoveTree(const std::string& key);
  static std::optional<std::string> Read(const std::string& key);
};

}  // namespace platform
