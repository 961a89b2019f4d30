// Shifts of any value by any count either answer a value of the same
// subtype or fail with the module's own error.
#include <cstdint>
#include <cstring>

#include "host/error.h"
#include "package/binary_shift.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::int32_t count;
  std::memcpy(&count, data, 4);
  std::int32_t raw;
  std::memcpy(&raw, data + 4, 4);
  host::Variant value;
  switch (data[8] % 4) {
    case 0: value = host::Variant::Byte(static_cast<std::uint8_t>(raw)); break;
    case 1: value = host::Variant::Integer(static_cast<std::int16_t>(raw)); break;
    case 2: value = host::Variant::Long(raw); break;
    default: value = host::Variant::Double(raw / 3.0); break;
  }
  for (auto shift : {&package::RShift, &package::LShift}) {
    try {
      host::Variant out = shift(value, count);
      if (count != 0 && out.kind() != value.kind()) __builtin_trap();
    } catch (const host::Error& e) {
      if (value.kind() != host::Variant::Kind::kDouble || e.description() != "wrong data type") {
        __builtin_trap();
      }
    }
  }
  return 0;
}
