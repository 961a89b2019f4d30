#pragma once
// Standard output as every command of ddhost writes it (through std::cout).
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <streambuf>
#include <vector>

namespace ddhost {

// An output buffer that keeps the first write's failure, so that one check
// at the end covers every command, and that lets whole lines leave only
// until the end: a command that fails halfway leaves no half line.
class Output final : public std::streambuf {
 public:
  // How the bytes leave: write(2)'s contract.
  using WriteFn = ssize_t (*)(int fd, const void* bytes, std::size_t count);

  explicit Output(int fd = STDOUT_FILENO, WriteFn write = ::write);
  // Writes what is left (`whole_lines`: up to the last line break, dropping
  // an unfinished last line); returns the errno of the first write that
  // failed, or 0.
  int Finish(bool whole_lines = false);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the buffer up to `end` and keeps the rest; after a failure,
  // output is dropped.
  bool Drain(const char* end);
  // Just past the buffer's last line break (its start where it has none).
  const char* LinesEnd() const;

  int fd_;
  WriteFn write_;
  // Grows only to hold a line longer than it.
  std::vector<char> buffer_;
  int error_ = 0;
};

}  // namespace ddhost
