/*
 * Formats a source position and a text into one log line.
 */
#include "commands/source_position.h"

namespace commands {
namespace {

std::string RightAligned(int number, std::size_t width) {
  std::string digits = std::to_string(number);
  // Longer numbers are not cut: width 4 turns 42 into two spaces then 42, and keeps 12345 whole.
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string PositionMessage(const SourcePosition& at, std::string_view text) {
  std::string message(at.file);
  message += ':';
  message += RightAligned(at.line, 4);
  message += ',';
  message += RightAligned(at.column, 3);
  message += ": ";
  message += text;
  return message;
}

}  // namespace commands
