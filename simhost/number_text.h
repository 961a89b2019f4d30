#pragma once
// How a number written as text becomes a value of the host's variant: the
// one rule for command-line values, values files and method scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/variant.h"

namespace simhost {

// Why a number is refused, by what the variant holds: one too large (1e400,
// 2^64), or a nonzero one too close to 0 (1e-400).
inline constexpr const char* kNumberTooLarge =
    "out of range (the host's variant holds integers exactly up to 2^53 and numbers up to "
    "about 1.8e308)";
inline constexpr const char* kNumberTooSmall =
    "out of range (too close to 0: the host's variant holds nonzero numbers from about "
    "4.9e-324)";

// Why the number written as `literal` is refused (ReadNumber's
// kOutOfRange): one of the two above, on the side the number fell off.
const char* NumberOutOfRange(std::string_view literal);

// An integer as the host's variant holds it: Long where it fits 32 bits,
// Double while it is exact; nothing beyond.
std::optional<host::Variant> IntegerValue(bool negative, std::uint64_t magnitude);

enum class NumberReading { kNumber, kText, kOutOfRange };

// A decimal or 0x-hexadecimal integer (by IntegerValue), a decimal fraction
// or exponent (Double), nan, inf, -inf; kText for anything else, as it
// stands; kOutOfRange for a number the variant cannot hold (1e400, 1e-400,
// 2^64).
NumberReading ReadNumber(std::string_view text, host::Variant& value);

}  // namespace simhost
