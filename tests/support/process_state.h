#pragma once
// Another process's state as /proc shows it, for a test that acts on that
// process: it waits for the state it needs, never for a time the process
// might need to get there (a loaded machine, a slow start).
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Long enough for any start on a loaded machine; reached only when the
// state never comes, which fails the test.
constexpr std::chrono::seconds kStateBound{60};

// Whether `reached` came true within `bound`, looked at every millisecond.
inline bool WaitForState(const std::function<bool()>& reached,
                         std::chrono::milliseconds bound = kStateBound) {
  const auto give_up = std::chrono::steady_clock::now() + bound;
  while (!reached()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The fields of a /proc stat file after the command's name (which may hold
// blanks and parentheses): [0] is the state, [1] the parent's id. Empty
// once the process is gone.
inline std::vector<std::string> StatFields(const std::string& stat_file) {
  std::ifstream in(stat_file);
  const std::string line{std::istreambuf_iterator<char>(in), {}};
  const auto name_end = line.rfind(')');
  std::vector<std::string> fields;
  if (name_end == std::string::npos) return fields;
  std::istringstream rest(line.substr(name_end + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// The state letter of one of the process's threads (its main thread by
// default): 'R' running, 'S' asleep, 'T' stopped, 'Z' ended but not yet
// waited for; '\0' once it is gone.
inline char ThreadState(pid_t pid, pid_t thread = 0) {
  const auto fields = StatFields("/proc/" + std::to_string(pid) + "/task/" +
                                 std::to_string(thread ? thread : pid) + "/stat");
  return fields.empty() ? '\0' : fields[0][0];
}

// The process and every process started under it, as far as they still run:
// a shell may run a command in a child of its own or become it.
inline std::vector<pid_t> ProcessTree(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto fields = StatFields(entry->path() / "stat");
    if (fields.size() > 1) {
      children.emplace(static_cast<pid_t>(std::atol(fields[1].c_str())),
                       static_cast<pid_t>(std::atol(name.c_str())));
    }
  }
  std::vector<pid_t> tree = {root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    for (auto child = first; child != last; ++child) tree.push_back(child->second);
  }
  return tree;
}

// How many of the process's descriptors have `file` open (0 once the
// process is gone).
inline int TimesOpen(const std::filesystem::path& file, pid_t pid = ::getpid()) {
  struct stat wanted {};
  if (::stat(file.c_str(), &wanted) != 0) return 0;
  int count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error),
       end;
       !error && entry != end; entry.increment(error)) {
    // The link's target, compared as a file: its name may be spelled
    // another way (a link on the way to the temporary folder).
    struct stat open_file {};
    count += ::stat(entry->path().c_str(), &open_file) == 0 && open_file.st_dev == wanted.st_dev &&
             open_file.st_ino == wanted.st_ino;
  }
  return count;
}

// The process in `root`'s tree that has `file` open, 0 where none has.
inline pid_t ProcessWithOpen(pid_t root, const std::filesystem::path& file) {
  for (const pid_t pid : ProcessTree(root)) {
    if (TimesOpen(file, pid) > 0) return pid;
  }
  return 0;
}

}  // namespace testing_support
