#pragma once
// Bit shifts of 8-, 16- and 32-bit integers held in variants, and a test of
// a double for NaN and infinity. Part of the package's utility module; no
// other code of the component calls them.
#include <cstdint>

#include "host/variant.h"

namespace package {

host::Variant RShift(const host::Variant& value, std::int32_t count);
host::Variant LShift(const host::Variant& value, std::int32_t count);
bool IsNanOrInfinity(double x);

}  // namespace package
