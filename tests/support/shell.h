#pragma once
// Commands started through the shell as from a user's shell, whatever this
// test's own parent left set, with what they wrote kept in files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One word as the shell reads it back, whatever it holds.
inline std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file in the temporary folder, removed with the object.
struct TempFile {
  explicit TempFile(const std::string& name, const std::string& content = "")
      : path(fs::temp_directory_path() /
             ("ddhost-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "-" + name)) {
    std::ofstream(path, std::ios::binary) << content;
  }
  ~TempFile() { fs::remove_all(path); }
  std::string Quoted() const { return ShellQuoted(path.string()); }
  fs::path path;
  static inline int made = 0;
};

// This run's environment as "NAME=value" entries, less what sets the share
// of the tests this process runs (a child runs the tests it names) and the
// variables named in `replaced`.
inline std::vector<std::string> InheritedEnvironment(
    const std::vector<std::string>& replaced = {}) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool kept = text.rfind("GTEST_", 0) != 0;
    for (const auto& name : replaced) kept = kept && text.rfind(name + "=", 0) != 0;
    if (kept) environment.push_back(text);
  }
  return environment;
}

// A program started in the background, its input empty and its output in
// files. `prepare` sets what else it starts with.
class Child {
 public:
  using Prepare = std::function<void(posix_spawn_file_actions_t&, posix_spawnattr_t&)>;

  Child(const std::vector<std::string>& words, char* const* environment, const Prepare& prepare) {
    std::vector<char*> argv;
    for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out_.path.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&files, 2, err_.path.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawnattr_t start;
    posix_spawnattr_init(&start);
    prepare(files, start);
    if (posix_spawn(&pid_, argv[0], &files, &start, argv.data(), environment) != 0) {
      ADD_FAILURE() << "cannot start " << words.back();
      pid_ = -1;
    }
    posix_spawnattr_destroy(&start);
    posix_spawn_file_actions_destroy(&files);
  }
  // With its environment as "NAME=value" entries.
  Child(const std::vector<std::string>& words, const std::vector<std::string>& environment,
        const Prepare& prepare)
      : Child(words, Pointers(environment).data(), prepare) {}
  ~Child() {
    if (pid_ > 0) Wait();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }

  // Its exit status (-1 where a signal ended it) and what it wrote.
  Outcome Wait() {
    Outcome run;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) {
      run.status = WEXITSTATUS(status);
    }
    pid_ = -1;
    run.out = ReadFile(out_.path);
    run.err = ReadFile(err_.path);
    return run;
  }

 private:
  // The entries as exec takes them, null-terminated.
  static std::vector<char*> Pointers(const std::vector<std::string>& entries) {
    std::vector<char*> pointers;
    for (const auto& entry : entries) pointers.push_back(const_cast<char*>(entry.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }

  TempFile out_{"child.out"};
  TempFile err_{"child.err"};
  pid_t pid_ = -1;
};

// A shell command line, started as from a user's shell, whatever this
// test's own parent left set: every signal at its default action and none
// blocked (a parent may ignore SIGPIPE), its input empty.
class Shell : public Child {
 public:
  explicit Shell(const std::string& command)
      : Child({"/bin/sh", "-c", command}, environ, [](auto&, posix_spawnattr_t& start) {
          sigset_t signals;
          sigfillset(&signals);
          posix_spawnattr_setsigdefault(&start, &signals);
          sigemptyset(&signals);
          posix_spawnattr_setsigmask(&start, &signals);
          posix_spawnattr_setflags(&start, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        }) {}
};

}  // namespace testing_support
