#pragma once
// Waiting for another thread or process to reach a state, not for a time:
// what it has open shows in /proc.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

// How many of the process's descriptors have `file` open (0 once the
// process is gone).
inline int TimesOpen(const std::filesystem::path& file, pid_t pid = ::getpid()) {
  int count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code unread;
    count += std::filesystem::read_symlink(entry->path(), unread) == file;
  }
  return count;
}

// Whether `reached` came true within `bound`; looked at every millisecond.
inline bool WaitUntil(const std::function<bool()>& reached,
                      std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  const auto give_up = std::chrono::steady_clock::now() + bound;
  while (!reached()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
