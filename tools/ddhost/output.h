#pragma once
// Standard output as every command of ddhost writes it (through std::cout).
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <streambuf>

namespace ddhost {

// An output buffer that keeps the first write's failure, so that one check
// at the end covers every command.
class Output final : public std::streambuf {
 public:
  // How the bytes leave: write(2)'s contract.
  using WriteFn = ssize_t (*)(int fd, const void* bytes, std::size_t count);

  explicit Output(int fd = STDOUT_FILENO, WriteFn write = ::write);
  // Writes what is left; returns the errno of the first write that failed,
  // or 0.
  int Finish();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes what is buffered; after a failure, output is dropped.
  bool Drain();

  int fd_;
  WriteFn write_;
  char buffer_[1 << 16];
  int error_ = 0;
};

}  // namespace ddhost
