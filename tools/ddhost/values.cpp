#include "tools/ddhost/values.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/ddhost/usage_error.h"

namespace ddhost {

host::Variant ParseValue(const std::string& text) {
  if (!text.empty()) {
    std::int32_t n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc() && p == text.data() + text.size()) return host::Variant(n);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str() + text.size() && errno == 0 && !std::isspace(text[0])) {
      return host::Variant(d);
    }
  }
  return host::Variant(text);
}

std::pair<std::string, host::Variant> ParseSetting(const std::string& setting) {
  auto eq = setting.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw UsageError{"malformed \"" + setting + "\": expected VAR=VALUE"};
  }
  return {setting.substr(0, eq), ParseValue(setting.substr(eq + 1))};
}

Values ParseValuesText(std::string_view text, const std::string& file) {
  using Json = nlohmann::ordered_json;
  Json j;
  try {
    j = Json::parse(text);
  } catch (const std::exception&) {
    throw UsageError{"values file \"" + file + "\" is not valid JSON"};
  }
  if (!j.is_object()) throw UsageError{"values file \"" + file + "\" must hold one JSON object"};
  Values values;
  for (auto& [k, v] : j.items()) {
    if (v.is_boolean()) {
      values.emplace_back(k, host::Variant(v.get<bool>()));
    } else if (v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
               v.get<long long>() <= INT32_MAX) {
      values.emplace_back(k, host::Variant(static_cast<std::int32_t>(v.get<long long>())));
    } else if (v.is_number()) {
      values.emplace_back(k, host::Variant(v.get<double>()));
    } else if (v.is_string()) {
      values.emplace_back(k, host::Variant(v.get<std::string>()));
    } else {
      throw UsageError{"values file \"" + file + "\": value of \"" + k +
                       "\" is not a number or text"};
    }
  }
  return values;
}

Values ReadValuesFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw UsageError{"cannot read values file \"" + file + "\""};
  std::stringstream text;
  text << in.rdbuf();
  return ParseValuesText(text.str(), file);
}

}  // namespace ddhost
