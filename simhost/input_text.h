#pragma once
// What every reader of a user's input shares: the JSON text read as a whole
// (a raw NUL byte does not end it early) and the cut form in which a
// message quotes a piece of the input.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace simhost {

// The most of one piece of input (a name, a key, a setting) that a message
// quotes: enough to recognise it, never the whole of a huge key.
inline constexpr std::size_t kMaxEchoBytes = 120;

// The input as a message quotes it: whole up to kMaxEchoBytes; beyond,
// its first bytes (never half a UTF-8 sequence) and how much was left out.
std::string Echo(std::string_view input);

// A count and what it counts, singular where it is one: "1 byte", "2 bytes".
std::string Counted(std::size_t n, std::string_view what);

// Echo(input) in double quotes.
std::string EchoQuoted(std::string_view input);

// A refused input, with its whole reason: what() stops at the first NUL
// byte, and a reason may quote one.
class InputError : public std::invalid_argument {
 public:
  explicit InputError(const std::string& reason) : std::invalid_argument(reason), reason_(reason) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Streams JSON text into `sax`. The parser would take a raw NUL byte (never
// valid JSON) for the end of the text and ignore the rest, so it is
// reported to `sax` as a parse error at its byte instead.
template <class BasicJson>
bool ParseJsonText(std::string_view text, nlohmann::json_sax<BasicJson>& sax) {
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return sax.parse_error(
        nul + 1, "<NUL>",
        nlohmann::detail::parse_error::create(101, nul + 1, "a raw NUL byte", nullptr));
  }
  return BasicJson::sax_parse(text, &sax);
}

}  // namespace simhost
