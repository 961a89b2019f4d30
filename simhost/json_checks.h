#pragma once
// Forced before every other header in the tests' build of the simulated
// host and of everything that uses it there (CMakeLists.txt), so that all
// of it sees one definition: a precondition the JSON library only asserts,
// such as a key looked up in a const object, throws instead. A check of a
// key that is missing then fails cleanly, in every build.
#include <stdexcept>
#include <string>

namespace json_checks {

[[noreturn]] inline void Failed(const char* condition) {
  throw std::logic_error(std::string("a JSON lookup failed: ") + condition);
}

}  // namespace json_checks

#define JSON_ASSERT(condition) ((condition) ? void() : ::json_checks::Failed(#condition))
