// The output buffer every command of ddhost writes through.
#include "tools/ddhost/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <string>

namespace ddhost {
namespace {

std::string written;
int calls = 0;

// Every fake counts its call here. Past a bound, the call throws: a buffer
// that keeps writing, whatever each write answers (nothing, or an error it
// tries again), fails its test at once instead of spinning.
bool Counted() {
  if (++calls <= 100) return true;
  throw std::runtime_error("the buffer keeps writing after 100 writes");
}

// Takes at most 3 bytes a call: the buffer writes the rest again.
ssize_t TakeThree(int, const void* bytes, std::size_t count) {
  if (!Counted()) return -1;
  const std::size_t n = count < 3 ? count : 3;
  written.append(static_cast<const char*>(bytes), n);
  return static_cast<ssize_t>(n);
}

// A file that takes nothing, and would never take anything: the loop must
// stop at the first such write, not spin.
ssize_t TakeNothing(int, const void*, std::size_t) { return Counted() ? 0 : -1; }

ssize_t Full(int, const void*, std::size_t) {
  if (!Counted()) return -1;
  errno = ENOSPC;
  return -1;
}

// A write interrupted by a signal before it took anything: tried again.
ssize_t InterruptedOnce(int fd, const void* bytes, std::size_t count) {
  if (calls == 0) {
    Counted();
    errno = EINTR;
    return -1;
  }
  return TakeThree(fd, bytes, count);
}

ssize_t AlwaysFails(int, const void*, std::size_t) {
  Counted();
  errno = EBADF;
  return -1;
}

ssize_t TakeAll(int, const void* bytes, std::size_t count) {
  Counted();
  written.append(static_cast<const char*>(bytes), count);
  return static_cast<ssize_t>(count);
}

TEST(OutputTest, WritesEverythingOrKeepsTheFirstFailure) {
  struct Case {
    const char* name;
    Output::WriteFn write;
    int error;
    int most_calls;
  };
  const Case kCases[] = {
      {"short writes", TakeThree, 0, 5},
      {"an interrupted write", InterruptedOnce, 0, 6},
      {"a write that takes nothing", TakeNothing, EIO, 1},
      {"a full disk", Full, ENOSPC, 1},
      {"an error each time", AlwaysFails, EBADF, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    written.clear();
    calls = 0;
    Output output(1, c.write);
    std::ostream out(&output);
    out << "hello world" << std::flush << "!";
    // After a failure the rest is dropped, not written again.
    EXPECT_EQ(output.Finish(), c.error);
    EXPECT_LE(calls, c.most_calls);
    if (c.error == 0) {
      EXPECT_EQ(written, "hello world!");
    }
  }
}

// Only whole lines leave before the end, however long: a command that
// fails halfway leaves the lines it finished, and the end of a command
// that did its work writes everything.
TEST(OutputTest, OnlyWholeLinesLeaveBeforeTheEnd) {
  const std::string long_line(200000, 'x');
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed" : "done");
    written.clear();
    calls = 0;
    Output output(1, TakeAll);
    std::ostream out(&output);
    out << "first\n" << long_line << std::flush;
    EXPECT_EQ(written, "first\n");
    out << "\nServerPath: ";
    EXPECT_EQ(output.Finish(failed), 0);
    EXPECT_EQ(written, "first\n" + long_line + "\n" + (failed ? "" : "ServerPath: "));
  }
}

}  // namespace
}  // namespace ddhost
