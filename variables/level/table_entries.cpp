// The 32 points of the linearisation table as host-side variables: the X
// values and the Y values, one variable per point. Both families are made
// from one description each; only name and label carry the point's index.
#include <array>
#include <string>

#include "variables/level/level.h"
#include "variables/level/level_terms.h"

namespace variables::level {

namespace {

constexpr int kPoints = 32;

struct Family {
  std::vector<TypeStep> formats;
  std::int32_t bound;  // the limits are -bound and bound, 32-bit integers
  // Names and labels of points 0 to 31, alive as long as the records that
  // view them.
  std::array<std::string, kPoints> names;
  std::array<std::string, kPoints> labels;
};

// The point's index follows the name prefix, and a blank and the index
// follow the label word, in decimal.
Family MakeFamily(std::string_view name_prefix, std::string_view label_word,
                  std::vector<TypeStep> formats, std::int32_t bound) {
  Family family{.formats = std::move(formats), .bound = bound};
  for (int point = 0; point < kPoints; ++point) {
    family.names[point] = std::string(name_prefix) + std::to_string(point);
    family.labels[point] = std::string(label_word) + " " + std::to_string(point);
  }
  return family;
}

void AddFamily(const Family& family, std::vector<VariableDef>& defs) {
  for (int point = 0; point < kPoints; ++point) {
    std::vector<TypeStep> steps = family.formats;
    // The maximum comes first.
    steps.push_back(Max(host::Variant::Long(family.bound)));
    steps.push_back(Min(host::Variant::Long(-family.bound)));
    defs.push_back({.name = family.names[point],
                    .blocks = "VCLT",
                    .label = family.labels[point],
                    .classes = {host::CLASS_LOCAL},
                    .type = Float(std::move(steps))});
  }
}

}  // namespace

std::vector<VariableDef> TableEntryVariables() {
  static const Family kX =
      MakeFamily("LEInputLevelManual_1_", "X-Value", Formats("8.3f", "8.3f"), 100000);
  static const Family kY = MakeFamily("LE_InputVolume_1_", "Y-Value", {}, 999999);
  std::vector<VariableDef> defs;
  AddFamily(kX, defs);
  AddFamily(kY, defs);
  return defs;
}

}  // namespace variables::level
