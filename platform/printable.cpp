#include "platform/printable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace platform {
namespace {

// What EscapeUnsafe writes as \uXXXX (see its comment); the C0 controls are
// the JSON form's and Printable's own to escape.
constexpr std::pair<char32_t, char32_t> kUnsafe[] = {
    {0x7F, 0x9F}, {0x061C, 0x061C}, {0x200E, 0x200F}, {0x2028, 0x202E}, {0x2066, 0x2069}};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = Byte(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    // How many continuation bytes the lead asks for, and the range of the
    // first: narrower where a wider one would be overlong, a surrogate or
    // beyond U+10FFFF.
    std::size_t need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= need && i + k < text.size(); ++k) {
      const unsigned char next = Byte(text[i + k]);
      if (next < low || next > high) break;
      low = 0x80;
      high = 0xBF;
    }
    if (k > need) {
      out.append(text.substr(i, k));
    } else {
      // The sequence so far is one U+FFFD; the byte that broke it starts
      // the next.
      out += kReplacement;
    }
    i += k;
  }
  return out;
}

std::string EscapeUnsafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = Byte(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (Byte(text[i + k]) & 0x3F);
    }
    const bool unsafe = std::any_of(std::begin(kUnsafe), std::end(kUnsafe), [code](auto range) {
      return code >= range.first && code <= range.second;
    });
    if (unsafe) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
      out += escaped;
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string Printable(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (char c : valid) {
    const unsigned char u = Byte(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", u);
      out += code;
    } else {
      out += c;
    }
  }
  return EscapeUnsafe(out);
}

std::string QuotedPath(std::string_view path) {
  std::string escaped;
  for (char c : path) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return "\"" + Printable(escaped) + "\"";
}

}  // namespace platform
