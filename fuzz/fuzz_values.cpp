// Any text given to ddhost as a values file, or after --set, is read into
// values the host's variant holds or refused with a usage error; nothing
// else escapes and nothing trips a sanitizer.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/ddhost/usage_error.h"
#include "tools/ddhost/values.h"

namespace {

// A values file or a setting gives booleans, numbers and texts only.
bool Given(const host::Variant& value) {
  using Kind = host::Variant::Kind;
  switch (value.kind()) {
    case Kind::kBoolean:
    case Kind::kLong:
    case Kind::kDouble:
    case Kind::kString: return true;
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& [name, value] : ddhost::ParseValuesText(text, "fuzz.json")) {
      if (!Given(value)) __builtin_trap();
    }
  } catch (const ddhost::UsageError&) {
  }
  try {
    auto [name, value] = ddhost::ParseSetting(text);
    if (name.empty() || name.find('=') != std::string::npos || !Given(value)) __builtin_trap();
  } catch (const ddhost::UsageError&) {
  }
  return 0;
}
