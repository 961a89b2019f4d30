#pragma once
// Current values as the command line and values files give them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace ddhost {

using Values = std::vector<std::pair<std::string, host::Variant>>;

// A value as given after VAR=. Numbers: a decimal or 0x-hexadecimal integer
// (Long where it fits 32 bits, Double up to 2^53, where every integer is
// still exact), a decimal fraction or exponent (Double), nan, inf, -inf.
// Anything else is text. A UsageError for a number the host's variant
// cannot hold (1e400, 2^64).
host::Variant ParseValue(const std::string& text);

// One --set argument, VAR=VALUE; a UsageError when malformed.
std::pair<std::string, host::Variant> ParseSetting(const std::string& setting);

// The text of a values file: one JSON object of names and values (numbers,
// booleans, texts), in the file's order (a name given twice: the later value
// holds). Integers follow ParseValue's rules. `file` names it in errors. A
// UsageError when malformed. Linear in the text's length.
Values ParseValuesText(std::string_view text, const std::string& file);

// The values file's values; a UsageError when it cannot be read or parsed.
Values ReadValuesFile(const std::string& file);

}  // namespace ddhost
