#pragma once
// Current values as the command line and values files give them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/variant.h"

namespace ddhost {

using Values = std::vector<std::pair<std::string, host::Variant>>;

// A value as given after VAR=: a number where the text parses as one, text
// otherwise.
host::Variant ParseValue(const std::string& text);

// One --set argument, VAR=VALUE; a UsageError when malformed.
std::pair<std::string, host::Variant> ParseSetting(const std::string& setting);

// The text of a values file: one JSON object of names and values (numbers,
// booleans, texts). `file` names it in errors. A UsageError when malformed.
Values ParseValuesText(std::string_view text, const std::string& file);

// The values file's values; a UsageError when it cannot be read or parsed.
Values ReadValuesFile(const std::string& file);

}  // namespace ddhost
