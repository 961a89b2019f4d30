#pragma once
// Changes the test process's current folder for as long as it lives, for a
// test that depends on it (a relative path, a folder the loader looks in).
#include <filesystem>

namespace testing_support {

class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace testing_support
