/*
 * Reads current values from two sources: a VAR=VALUE argument through ParseSetting and ParseValue,
 * and a values file through ValuesReader, a SAX handler that simhost::ParseJsonText feeds. Both
 * read numbers through simhost::ReadNumber, so an out-of-range literal is refused the same way in
 * each. The reader keeps its pairs in file order, a repeated name included, and records its first
 * problem. A callback that returns false stops the parse, and ParseValuesText then throws a
 * UsageError that names the file and that problem.
 */
#include "tools/ddhost/values.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "simhost/input_text.h"
#include "simhost/number_text.h"
#include "tools/ddhost/input.h"
#include "tools/ddhost/usage_error.h"

namespace ddhost {
namespace {

// Reads one JSON object of names and values as it streams by, without
// building a document: keys are not searched, values not copied.
class ValuesReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Values& values() { return values_; }
  const std::string& problem() const { return problem_; }

  bool null() override { return NotAValue(); }
  bool boolean(bool v) override { return Add(host::Variant(v)); }
  bool number_integer(number_integer_t v) override {
    // Takes a negative's magnitude without overflow. For INT64_MIN, -(v + 1) is INT64_MAX, and
    // adding 1 after the cast gives 2^63, which negating v directly could not hold.
    const auto magnitude =
        v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    return AddInteger(v < 0, magnitude);
  }
  bool number_unsigned(number_unsigned_t v) override { return AddInteger(false, v); }
  bool number_float(number_float_t v, const string_t& literal) override {
    // The literal again, so that 1e-400 and integers too long for 64 bits
    // are refused as on the command line.
    host::Variant value;
    // ReadNumber decides from the literal. Where it reads the literal as text (kText), the double
    // the parser made is used instead.
    switch (simhost::ReadNumber(literal, value)) {
      case simhost::NumberReading::kNumber: return Add(std::move(value));
      case simhost::NumberReading::kOutOfRange:
        return OutOfRange(simhost::NumberOutOfRange(literal));
      case simhost::NumberReading::kText: return Add(host::Variant(static_cast<double>(v)));
    }
    return false;
  }
  bool string(string_t& v) override { return Add(host::Variant(std::move(v))); }
  bool binary(binary_t&) override { return NotAValue(); }
  bool start_object(std::size_t) override {
    // Only the outer object is accepted, and depth goes from 0 to 1 there. A nested object counts
    // as a value that is not a number, boolean or text.
    if (depth_ == 0) return ++depth_, true;
    return NotAValue();
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return --depth_, true; }
  // Start_array always returns false, so the parse stops before any end_array is reached.
  bool start_array(std::size_t) override { return depth_ == 0 ? NotAnObject() : NotAValue(); }
  bool end_array() override { return false; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // 406: a number beyond a double's range.
    if (e.id == 406 && depth_ == 1) return OutOfRange(simhost::kNumberTooLarge);
    // Any other parse error, or a 406 outside the object, reports the byte position the parser
    // gives.
    return Fail(" is not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  bool Add(host::Variant value) {
    // A scalar at depth 0 means the document is not an object, for example a file that holds just
    // 5.
    if (depth_ == 0) return NotAnObject();
    values_.emplace_back(key_, std::move(value));
    return true;
  }
  bool AddInteger(bool negative, std::uint64_t magnitude) {
    auto value = simhost::IntegerValue(negative, magnitude);
    // IntegerValue gives nothing where the magnitude does not fit a host integer; that case is
    // reported with kNumberTooLarge.
    return value ? Add(std::move(*value)) : OutOfRange(simhost::kNumberTooLarge);
  }
  bool NotAnObject() { return Fail(" must hold one JSON object"); }
  bool NotAValue() {
    if (depth_ == 0) return NotAnObject();
    return Fail(": value of " + simhost::EchoQuoted(key_) + " is not a number, boolean or text");
  }
  bool OutOfRange(const char* why) {
    return Fail(": value of " + simhost::EchoQuoted(key_) + " is " + why);
  }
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

// ReadNumber has three outcomes. A number is returned as read, an out-of-range number is a
// UsageError, and anything else is kept as the text itself, so "abc" becomes a text value.
host::Variant ParseValue(const std::string& text) {
  host::Variant value;
  switch (simhost::ReadNumber(text, value)) {
    case simhost::NumberReading::kNumber: return value;
    case simhost::NumberReading::kOutOfRange:
      throw UsageError{"number " + simhost::EchoQuoted(text) + " is " +
                       simhost::NumberOutOfRange(text)};
    case simhost::NumberReading::kText: break;
  }
  return host::Variant(text);
}

std::pair<std::string, host::Variant> ParseSetting(const std::string& setting) {
  auto eq = setting.find('=');
  // A setting with no '=' or with an empty name is malformed. An empty value, as in "X=", still
  // goes to ParseValue.
  if (eq == std::string::npos || eq == 0) {
    throw UsageError{"malformed " + simhost::EchoQuoted(setting) + ": expected VAR=VALUE"};
  }
  try {
    return {setting.substr(0, eq), ParseValue(setting.substr(eq + 1))};
  } catch (const UsageError& e) {
    // Rethrows ParseValue's error with the whole setting quoted in front of it.
    throw UsageError{simhost::EchoQuoted(setting) + ": " + e.message};
  }
}

Values ParseValuesText(std::string_view text, const std::string& file) {
  ValuesReader reader;
  if (!simhost::ParseJsonText(text, reader)) {
    throw UsageError{"values file " + simhost::EchoQuoted(file) +
                     (reader.problem().empty() ? " is not valid JSON" : reader.problem())};
  }
  // The reader is not used again, so its values are moved out rather than copied.
  return std::move(reader.values());
}

Values ReadValuesFile(const std::string& file) {
  return ParseValuesText(ReadInputFile(file, "values file"), file);
}

}  // namespace ddhost
