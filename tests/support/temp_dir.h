#pragma once
// A fresh folder under the system's temporary folder (or another given),
// removed with all it holds when the test ends.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Whether a user who neither owns nor shares a group with them may pass
// through every folder on the way to `folder`, the folder included.
inline bool EveryUserPassesTo(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical(folder, error);
  if (error) return false;
  for (;; path = path.parent_path()) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !(status.st_mode & S_IXOTH)) return false;
    if (path == path.root_path()) return true;
  }
}

// A folder every user can reach, for a test whose files another user must
// open: the temporary folder where it is one (a runner may set TMPDIR inside
// a folder only it may enter), otherwise the first system folder that is.
// /tmp is the system's temporary folder that every user may use; /var/tmp
// is its like; /dev/shm, in memory and small on some machines, comes last.
inline std::filesystem::path FolderEveryUserReaches() {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  if (EveryUserPassesTo(temporary)) return temporary;
  for (const char* folder : {"/tmp", "/var/tmp", "/dev/shm"}) {
    if (EveryUserPassesTo(folder)) return folder;
  }
  ADD_FAILURE() << "no folder here that every user can reach";
  return temporary;
}

class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
    std::string pattern = (under / "ddpackage-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = std::filesystem::canonical(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
