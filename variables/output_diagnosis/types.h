#pragma once
// The type shapes the records of this folder share.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "variables/variable_def.h"

namespace variables::output_diagnosis {

inline TypeDef Enumerated(std::int16_t size, std::int32_t enum_bound,
                          std::vector<EntryDef> entries) {
  return {.code = host::TYPE_ENUMERATED,
          .size = size,
          .enum_bound = enum_bound,
          .entries = std::move(entries)};
}

inline TypeDef Unsigned(std::int16_t size, std::vector<TypeStep> steps) {
  return {.code = host::TYPE_UNSIGNED_INTEGER, .size = size, .steps = std::move(steps)};
}

// Whole-number limits travel as 16-bit integers, 32-bit where they do not fit.
inline host::Variant Whole(std::int32_t n) {
  if (n >= INT16_MIN && n <= INT16_MAX) return host::Variant::Integer(static_cast<std::int16_t>(n));
  return host::Variant::Long(n);
}

// The steps followed by the unbounded limits of a float, both as doubles.
inline std::vector<TypeStep> WithFloatLimits(std::vector<TypeStep> steps) {
  steps.push_back(Min(host::Variant::Double(-kFloatLimit)));
  steps.push_back(Max(host::Variant::Double(kFloatLimit)));
  return steps;
}

// Two entries switched off and on.
inline std::vector<EntryDef> OffOnEntries() {
  return {Entry(0, "|en|Off|de|Aus|fr|Arrêt|it|Off"), Entry(1, "|en|On|de|An|fr|Marche|it|On")};
}

inline constexpr std::string_view kNoneText = "|en|None|de|Keine|fr|Sans|it|Nessun";

}  // namespace variables::output_diagnosis
