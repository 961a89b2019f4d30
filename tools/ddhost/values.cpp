#include "tools/ddhost/values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "tools/ddhost/usage_error.h"

namespace ddhost {
namespace {

// Integers up to this magnitude are exact in a double.
constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
constexpr const char* kOutOfRange =
    "out of range (the host's variant holds integers exactly up to 2^53 and numbers up to "
    "about 1.8e308)";

// An integer as the host's variant holds it: Long where it fits, Double
// while it is exact; nothing beyond.
std::optional<host::Variant> IntegerValue(bool negative, std::uint64_t magnitude) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  if (!negative && magnitude <= kMax) return host::Variant(static_cast<std::int32_t>(magnitude));
  if (negative && magnitude <= kMax + 1) {
    return host::Variant(static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude)));
  }
  if (magnitude <= kExactInDouble) {
    const auto d = static_cast<double>(magnitude);
    return host::Variant(negative ? -d : d);
  }
  return std::nullopt;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == y;
  });
}

enum class Reading { kNumber, kText, kOutOfRange };

// Reads a number as ParseValue describes it.
Reading ReadNumber(std::string_view text, host::Variant& value) {
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (SameLetters(body, "nan")) {
    value = host::Variant(std::numeric_limits<double>::quiet_NaN());
    return Reading::kNumber;
  }
  if (SameLetters(body, "inf") || SameLetters(body, "infinity")) {
    const double inf = std::numeric_limits<double>::infinity();
    value = host::Variant(negative ? -inf : inf);
    return Reading::kNumber;
  }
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
    if (ec == std::errc() && end == digits.data() + digits.size()) {
      if (auto v = IntegerValue(negative, magnitude)) {
        value = std::move(*v);
        return Reading::kNumber;
      }
    }
    return Reading::kOutOfRange;
  }
  if (!body.empty() && (std::isdigit(static_cast<unsigned char>(body.front())) || body[0] == '.')) {
    double d = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), d);
    if (end == body.data() + body.size()) {
      if (ec == std::errc::result_out_of_range) return Reading::kOutOfRange;
      if (ec == std::errc()) {
        value = host::Variant(negative ? -d : d);
        return Reading::kNumber;
      }
    }
  }
  return Reading::kText;
}

// Reads one JSON object of names and values as it streams by, without
// building a document: keys are not searched, values not copied.
class ValuesReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Values& values() { return values_; }
  const std::string& problem() const { return problem_; }

  bool null() override { return NotAValue(); }
  bool boolean(bool v) override { return Add(host::Variant(v)); }
  bool number_integer(number_integer_t v) override {
    const auto magnitude =
        v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    return AddInteger(v < 0, magnitude);
  }
  bool number_unsigned(number_unsigned_t v) override { return AddInteger(false, v); }
  bool number_float(number_float_t v, const string_t& literal) override {
    // The literal again, so that 1e-400 and integers too long for 64 bits
    // are refused as on the command line.
    host::Variant value;
    switch (ReadNumber(literal, value)) {
      case Reading::kNumber: return Add(std::move(value));
      case Reading::kOutOfRange: return OutOfRange();
      case Reading::kText: return Add(host::Variant(static_cast<double>(v)));
    }
    return false;
  }
  bool string(string_t& v) override { return Add(host::Variant(std::move(v))); }
  bool binary(binary_t&) override { return NotAValue(); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) return ++depth_, true;
    return NotAValue();
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return --depth_, true; }
  bool start_array(std::size_t) override { return depth_ == 0 ? NotAnObject() : NotAValue(); }
  bool end_array() override { return false; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // 406: a number beyond a double's range.
    if (e.id == 406 && depth_ == 1) return OutOfRange();
    return Fail(" is not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  bool Add(host::Variant value) {
    if (depth_ == 0) return NotAnObject();
    values_.emplace_back(key_, std::move(value));
    return true;
  }
  bool AddInteger(bool negative, std::uint64_t magnitude) {
    auto value = IntegerValue(negative, magnitude);
    return value ? Add(std::move(*value)) : OutOfRange();
  }
  bool NotAnObject() { return Fail(" must hold one JSON object"); }
  bool NotAValue() {
    if (depth_ == 0) return NotAnObject();
    return Fail(": value of \"" + key_ + "\" is not a number, boolean or text");
  }
  bool OutOfRange() { return Fail(": value of \"" + key_ + "\" is " + kOutOfRange); }
  bool Fail(const std::string& problem) {
    problem_ = problem;
    return false;
  }

  Values values_;
  std::string key_;
  std::string problem_;
  int depth_ = 0;
};

}  // namespace

host::Variant ParseValue(const std::string& text) {
  host::Variant value;
  switch (ReadNumber(text, value)) {
    case Reading::kNumber: return value;
    case Reading::kOutOfRange: throw UsageError{"number \"" + text + "\" is " + kOutOfRange};
    case Reading::kText: break;
  }
  return host::Variant(text);
}

std::pair<std::string, host::Variant> ParseSetting(const std::string& setting) {
  auto eq = setting.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw UsageError{"malformed \"" + setting + "\": expected VAR=VALUE"};
  }
  try {
    return {setting.substr(0, eq), ParseValue(setting.substr(eq + 1))};
  } catch (const UsageError& e) {
    throw UsageError{"\"" + setting + "\": " + e.message};
  }
}

Values ParseValuesText(std::string_view text, const std::string& file) {
  ValuesReader reader;
  if (!nlohmann::json::sax_parse(text, &reader)) {
    throw UsageError{"values file \"" + file + "\"" +
                     (reader.problem().empty() ? " is not valid JSON" : reader.problem())};
  }
  return std::move(reader.values());
}

Values ReadValuesFile(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    throw UsageError{"values file \"" + file + "\" is a folder, not a file"};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError{"cannot read values file \"" + file + "\""};
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) throw UsageError{"cannot read values file \"" + file + "\""};
  return ParseValuesText(text, file);
}

}  // namespace ddhost
