#pragma once
// The host's variant: the value type of every property that the host
// object model declares as "variant" (current values, limits, indexes).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace host {

struct Empty {
  friend bool operator==(Empty, Empty) { return true; }
};

class Variant {
 public:
  enum class Kind { kEmpty, kBoolean, kByte, kInteger, kLong, kDouble, kString };

  Variant() = default;
  Variant(bool v) : v_(v) {}
  Variant(std::uint8_t v) : v_(v) {}
  Variant(std::int16_t v) : v_(v) {}
  Variant(std::int32_t v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(std::string v) : v_(Text(std::move(v))) {}
  Variant(const char* v) : v_(Text(v)) {}

  static Variant Byte(std::uint8_t v) { return Variant(v); }
  static Variant Integer(std::int16_t v) { return Variant(v); }
  static Variant Long(std::int32_t v) { return Variant(v); }
  static Variant Double(double v) { return Variant(v); }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsEmpty() const { return kind() == Kind::kEmpty; }
  bool IsString() const { return kind() == Kind::kString; }
  // Booleans count as numbers (True is -1), as in the automation runtime.
  bool IsNumber() const { return kind() != Kind::kEmpty && kind() != Kind::kString; }

  // The numeric value, or nothing for Empty and text.
  std::optional<double> AsNumber() const;
  bool AsBool() const;
  std::int16_t AsInteger() const { return std::get<std::int16_t>(v_); }
  std::int32_t AsLong() const { return std::get<std::int32_t>(v_); }
  std::uint8_t AsByte() const { return std::get<std::uint8_t>(v_); }
  double AsDouble() const { return std::get<double>(v_); }
  const std::string& AsString() const { return std::get<Text>(v_).get(); }

  // Text for traces and dumps: numbers as numbers, text quoted, Empty as "Empty".
  std::string ToString() const;
  const char* KindName() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  // A text held in one immutable buffer that copies share: a value is
  // handed out as a copy on every read, and a long text must not be copied
  // each time. Nothing writes into the buffer, so a copy keeps its text
  // whatever happens to the original later.
  class Text {
   public:
    explicit Text(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    // A moved-from text reads as empty, as a moved-from string does.
    const std::string& get() const { return text_ ? *text_ : kNone; }
    friend bool operator==(const Text& a, const Text& b) {
      return a.text_ == b.text_ || a.get() == b.get();
    }

   private:
    static inline const std::string kNone;
    std::shared_ptr<const std::string> text_;
  };

  std::variant<Empty, bool, std::uint8_t, std::int16_t, std::int32_t, double, Text> v_;
};

// Numeric comparison used by every rule: a value that is not a number
// matches no numeric constant.
bool NumEquals(const Variant& v, double constant);

}  // namespace host
