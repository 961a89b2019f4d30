#pragma once
#include <string>

namespace ddhost {

// Bad input on the command line or in a file it names: one line on stderr,
// exit status 2.
struct UsageError {
  std::string message;
};

}  // namespace ddhost
