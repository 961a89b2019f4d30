/*
 * Turns a number written as text into the host's variant, and says why one is refused. ReadNumber
 * first strips one sign. It then tries nan and inf, then a run of decimal or 0x-hex digits handed
 * to IntegerValue, then a decimal fraction read by from_chars. Anything else is kText. After a
 * kOutOfRange, NumberOutOfRange reads the text again to tell which side it fell off.
 */
#include "simhost/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace simhost {
namespace {

// Integers up to this magnitude are exact in a double.
constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;

// Only `a` is lowered, so `b` must be written in lower case. The four-iterator equal also requires
// equal lengths, so "NaN" matches "nan" but "nanx" does not.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == y;
  });
}

}  // namespace

std::optional<host::Variant> IntegerValue(bool negative, std::uint64_t magnitude) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  if (!negative && magnitude <= kMax) return host::Variant(static_cast<std::int32_t>(magnitude));
  // A negative magnitude may reach 2^31. It is negated in 64 bits, so -2147483648 becomes a Long
  // without overflowing.
  if (negative && magnitude <= kMax + 1) {
    return host::Variant(static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude)));
  }
  // Past 32 bits but within 2^53 the integer becomes an exact Double: 3000000000 gives Double 3e9,
  // while 2^53 + 1 gives nothing.
  if (magnitude <= kExactInDouble) {
    const auto d = static_cast<double>(magnitude);
    return host::Variant(negative ? -d : d);
  }
  return std::nullopt;
}

const char* NumberOutOfRange(std::string_view literal) {
  // A fraction that strtod brings back finite fell below the smallest
  // nonzero double; anything else (an integer, 1e400) was too large.
  const std::string text(literal);
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  // strtod must take the whole text and come back finite below 1. For "1e-400" it returns a finite
  // value under 1, so it is too small. "1e400" gives inf, and 2^64 is at least 1, so both are too
  // large.
  const bool too_small = end == text.c_str() + text.size() && std::isfinite(d) && std::abs(d) < 1;
  return too_small ? kNumberTooSmall : kNumberTooLarge;
}

NumberReading ReadNumber(std::string_view text, host::Variant& value) {
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // The sign is dropped, so "-nan" is still a quiet NaN.
  if (SameLetters(body, "nan")) {
    value = host::Variant(std::numeric_limits<double>::quiet_NaN());
    return NumberReading::kNumber;
  }
  if (SameLetters(body, "inf") || SameLetters(body, "infinity")) {
    const double inf = std::numeric_limits<double>::infinity();
    value = host::Variant(negative ? -inf : inf);
    return NumberReading::kNumber;
  }
  // A hex number needs a digit after "0x". "0x" alone falls through to the fraction test, where
  // from_chars stops at the x, so it is kText.
  const bool hex = body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
  const std::string_view digits = hex ? body.substr(2) : body;
  auto is_digit = [hex](char c) {
    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
               : std::isdigit(static_cast<unsigned char>(c)) != 0;
  };
  if (!digits.empty() && std::all_of(digits.begin(), digits.end(), is_digit)) {
    std::uint64_t magnitude = 0;
    auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
    // A digit run that overflows 64 bits, such as 18446744073709551616, fails here and is
    // kOutOfRange rather than kText.
    if (ec == std::errc() && end == digits.data() + digits.size()) {
      if (auto v = IntegerValue(negative, magnitude)) {
        value = std::move(*v);
        return NumberReading::kNumber;
      }
    }
    return NumberReading::kOutOfRange;
  }
  // Requiring a digit or '.' first keeps from_chars from taking a second sign ("--5") or a
  // "nan(...)" form.
  if (!body.empty() && (std::isdigit(static_cast<unsigned char>(body.front())) || body[0] == '.')) {
    double d = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), d);
    // Only a fully consumed text counts, so "1.5abc" is kText. A whole literal out of double range
    // reports result_out_of_range and is refused.
    if (end == body.data() + body.size()) {
      if (ec == std::errc::result_out_of_range) return NumberReading::kOutOfRange;
      if (ec == std::errc()) {
        value = host::Variant(negative ? -d : d);
        return NumberReading::kNumber;
      }
    }
  }
  return NumberReading::kText;
}

}  // namespace simhost
