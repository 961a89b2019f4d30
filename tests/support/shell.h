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
#include <sstream>
#include <string>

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

// A shell command line, started in the background with its output in
// files. It starts as from a user's shell, whatever this test's own parent
// left set: every signal at its default action and none blocked (a parent
// may ignore SIGPIPE), its input empty.
class Shell {
 public:
  explicit Shell(const std::string& command) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out_.path.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&files, 2, err_.path.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawnattr_t start;
    posix_spawnattr_init(&start);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&start, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&start, &signals);
    posix_spawnattr_setflags(&start, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", &files, &start, const_cast<char**>(argv), environ) != 0) {
      ADD_FAILURE() << "cannot start " << command;
      pid_ = -1;
    }
    posix_spawnattr_destroy(&start);
    posix_spawn_file_actions_destroy(&files);
  }
  ~Shell() {
    if (pid_ > 0) Wait();
  }
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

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
  TempFile out_{"shell.out"};
  TempFile err_{"shell.err"};
  pid_t pid_ = -1;
};

}  // namespace testing_support
