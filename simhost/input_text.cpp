#include "simhost/input_text.h"

namespace simhost {

std::string Echo(std::string_view input) {
  if (input.size() <= kMaxEchoBytes) return std::string(input);
  std::size_t cut = kMaxEchoBytes;
  // Back to the start of a sequence (continuation bytes are 10xxxxxx; a
  // sequence has at most three).
  for (int i = 0; i < 3 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80; ++i) --cut;
  return std::string(input.substr(0, cut)) + "[... " + Counted(input.size() - cut, "more byte") +
         "]";
}

std::string Counted(std::size_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

std::string EchoQuoted(std::string_view input) { return "\"" + Echo(input) + "\""; }

}  // namespace simhost
