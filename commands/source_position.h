#pragma once
// Where a reference stands in the DD sources, and the diagnostics that name
// that place in the host's message log.
#include <string>
#include <string_view>

namespace commands {

// The sources as the messages name them: the HART libraries with doubled
// backslashes, the device's own files with forward slashes.
inline constexpr std::string_view kUniversalLibrary = R"(00\\02\\0501\\UNIV5.DDL)";
inline constexpr std::string_view kCommonPracticeLibrary = R"(00\\03\\0701\\COMMON7.DDL)";
inline constexpr std::string_view kMethodLibrary = R"(00\\03\\0702\\CMN7_2.DDL)";
inline constexpr std::string_view kDeviceSource = "7A/2C/0901/KT2C0901.ddl";
inline constexpr std::string_view kDeviceInclude = "7A/2C/0901/KT2C0901.inc";

struct SourcePosition {
  std::string_view file;
  int line = 0;
  int column = 0;
};

// The texts of the diagnostics, exactly as the host shows them.
inline constexpr std::string_view kEvaluatesToNothing = "reference evaluates to Nothing";
inline constexpr std::string_view kMustBeVariable = "reference must evaluate to variable";
inline constexpr std::string_view kMustBeMenuEntry =
    "reference must evaluate to variables, menus, edit displays, or methods ";
inline constexpr std::string_view kMustBeCollection = "reference must evaluate to collections";
inline constexpr std::string_view kMustBeMethodVariable = "reference must evaluate to Variable";

// "FILE:LLLL,CCC: TEXT", the line right-aligned in 4 characters and the
// column in 3.
std::string PositionMessage(const SourcePosition& at, std::string_view text);

}  // namespace commands
