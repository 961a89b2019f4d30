// Preloaded into a program (LD_PRELOAD), makes it start late: before the
// program's own code runs, it sleeps DD_LATE_START_SECONDS (0.4 by
// default), as every process does on a loaded machine. The tests that act
// on processes they start must pass that way too. Only the C library is
// used, so that it loads into any program, the shell's included.
#include <stdlib.h>
#include <time.h>

namespace {

__attribute__((constructor)) void StartLate() {
  double seconds = 0.4;
  if (const char* text = getenv("DD_LATE_START_SECONDS")) {
    char* end = nullptr;
    const double value = strtod(text, &end);
    if (end != text && *end == '\0' && value >= 0 && value < 3600) seconds = value;
  }
  timespec left{static_cast<time_t>(seconds),
                static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
  while (nanosleep(&left, &left) != 0) {
  }
}

}  // namespace
