#include "package/binary_shift.h"

#include <bit>
#include <cstdint>

#include "host/error.h"

namespace package {
namespace {

constexpr const char* kRShiftSource = "BinaryShift.RShift";
constexpr const char* kLShiftSource = "BinaryShift.LShift";
constexpr const char* kWrongDataType = "wrong data type";

host::Variant LShiftBy(const host::Variant& value, std::int64_t count);

// The count is widened to 64 bits so that negating it is always defined:
// a count of INT32_MIN becomes a shift of 2^31 the other way, which gives 0
// of the value's subtype (or the other function's subtype error).
host::Variant RShiftBy(const host::Variant& value, std::int64_t count) {
  if (count < 0) return LShiftBy(value, -count);
  if (count == 0) return value;
  switch (value.kind()) {
    case host::Variant::Kind::kByte: {
      if (count >= 8) return host::Variant::Byte(0);
      return host::Variant::Byte(static_cast<std::uint8_t>(value.AsByte() >> count));
    }
    case host::Variant::Kind::kInteger: {
      if (count >= 16) return host::Variant::Integer(0);
      const std::int16_t v = value.AsInteger();
      if (v >= 0) return host::Variant::Integer(static_cast<std::int16_t>(v >> count));
      // Logical shift: the sign bit moves down as an ordinary bit.
      const std::uint16_t low = static_cast<std::uint16_t>(v) & 0x7FFFu;
      const std::uint16_t shifted =
          static_cast<std::uint16_t>((low >> count) | (1u << (15 - count)));
      return host::Variant::Integer(static_cast<std::int16_t>(shifted));
    }
    case host::Variant::Kind::kLong: {
      if (count >= 32) return host::Variant::Long(0);
      const std::int32_t v = value.AsLong();
      if (v >= 0) return host::Variant::Long(v >> count);
      const std::uint32_t low = static_cast<std::uint32_t>(v) & 0x7FFFFFFFu;
      const std::uint32_t shifted = (low >> count) | (std::uint32_t{1} << (31 - count));
      return host::Variant::Long(static_cast<std::int32_t>(shifted));
    }
    default: throw host::Error(host::kInvalidArgument, kRShiftSource, kWrongDataType);
  }
}

host::Variant LShiftBy(const host::Variant& value, std::int64_t count) {
  if (count < 0) return RShiftBy(value, -count);
  if (count == 0) return value;
  switch (value.kind()) {
    case host::Variant::Kind::kByte: {
      if (count >= 8) return host::Variant::Byte(0);
      return host::Variant::Byte(static_cast<std::uint8_t>((value.AsByte() << count) & 0xFF));
    }
    case host::Variant::Kind::kInteger: {
      if (count >= 16) return host::Variant::Integer(0);
      // Only the bits that stay below the sign are shifted; the bit that
      // lands in the top position becomes the sign.
      const std::uint16_t v = static_cast<std::uint16_t>(value.AsInteger());
      const std::uint16_t low = v & static_cast<std::uint16_t>((1u << (15 - count)) - 1u);
      std::uint16_t shifted = static_cast<std::uint16_t>(low << count);
      if (v & (1u << (15 - count))) shifted |= 0x8000u;
      return host::Variant::Integer(static_cast<std::int16_t>(shifted));
    }
    case host::Variant::Kind::kLong: {
      if (count >= 32) return host::Variant::Long(0);
      const std::uint32_t v = static_cast<std::uint32_t>(value.AsLong());
      const std::uint32_t low = v & ((std::uint32_t{1} << (31 - count)) - 1u);
      std::uint32_t shifted = low << count;
      if (v & (std::uint32_t{1} << (31 - count))) shifted |= 0x80000000u;
      return host::Variant::Long(static_cast<std::int32_t>(shifted));
    }
    default: throw host::Error(host::kInvalidArgument, kLShiftSource, kWrongDataType);
  }
}

}  // namespace

host::Variant RShift(const host::Variant& value, std::int32_t count) {
  return RShiftBy(value, count);
}

host::Variant LShift(const host::Variant& value, std::int32_t count) {
  return LShiftBy(value, count);
}

bool IsNanOrInfinity(double x) {
  // The exponent field is bits 20 to 30 of the high 32-bit half.
  const std::uint32_t high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
  return ((high >> 20) & 0x7FFu) == 0x7FFu;
}

}  // namespace package
