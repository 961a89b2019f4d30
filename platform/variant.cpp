/*
 * Turns a host Variant into a number, a truth value or display text. AsBool and NumEquals both go
 * through AsNumber, so Empty and String are false and equal no constant.
 */
#include "host/variant.h"

#include <cstdio>
#include <cstdlib>

namespace host {

std::optional<double> Variant::AsNumber() const {
  switch (kind()) {
    // True counts as -1 and false as 0, so NumEquals(v, -1) holds for a true Boolean.
    case Kind::kBoolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case Kind::kByte: return std::get<std::uint8_t>(v_);
    case Kind::kInteger: return std::get<std::int16_t>(v_);
    case Kind::kLong: return std::get<std::int32_t>(v_);
    case Kind::kDouble: return std::get<double>(v_);
    default: return std::nullopt;
  }
}

bool Variant::AsBool() const {
  auto n = AsNumber();
  return n && *n != 0.0;
}

const char* Variant::KindName() const {
  static const char* const kNames[] = {"Empty", "Boolean", "Byte", "Integer",
                                       "Long",  "Double",  "String"};
  // kNames is indexed by the variant's alternative index, so its order must match the order of the
  // alternatives.
  return kNames[v_.index()];
}

std::string Variant::ToString() const {
  switch (kind()) {
    case Kind::kEmpty: return "Empty";
    case Kind::kBoolean: return std::get<bool>(v_) ? "True" : "False";
    case Kind::kString: {
      std::string out = "\"";
      out += AsString();
      return out + "\"";
    }
    case Kind::kDouble: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v_));
      // Shortest text that reads back to the same double.
      for (int precision = 1; precision <= 17; ++precision) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", precision, std::get<double>(v_));
        if (std::strtod(shorter, nullptr) == std::get<double>(v_)) return shorter;
      }
      return buf;
    }
    default: {
      // Byte, Integer and Long reach here and print as whole numbers.
      long long n = static_cast<long long>(*AsNumber());
      return std::to_string(n);
    }
  }
}

bool NumEquals(const Variant& v, double constant) {
  auto n = v.AsNumber();
  return n && *n == constant;
}

}  // namespace host
