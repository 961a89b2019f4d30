#include "variables/unit_rules.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "text/units.h"

namespace variables {

namespace {

// The table code a value stands for: a number equal to an integer. Anything
// else (text, a fraction) equals no code and so selects nothing.
std::optional<std::int32_t> CodeOf(const host::Variant& value) {
  auto number = value.AsNumber();
  if (!number || *number != std::trunc(*number) || *number < INT32_MIN || *number > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*number);
}

// Reads the selector once and sets the unit of its row, when the table has
// one.
void SetRow(const VarContext& ctx, const text::UnitTable& table, std::string_view selector) {
  auto code = CodeOf(ctx.Read(selector));
  if (!code) return;
  if (auto unit = table.UnitText(*code)) ctx.SetUnit(*unit);
}

// The flow or totalizer row, flow mode already established: the flow type
// picks the table (one read), the unit variable its row.
void FlowTypeSelection(const VarContext& ctx, const text::UnitTable* (*table_of)(std::int32_t),
                       std::string_view unit_variable) {
  auto type = CodeOf(ctx.Read("FlowType"));
  if (!type) return;
  if (const auto* table = table_of(*type)) SetRow(ctx, *table, unit_variable);
}

void FlowModeSelection(const VarContext& ctx, const text::UnitTable* (*table_of)(std::int32_t),
                       std::string_view unit_variable) {
  ctx.SetUnit("");
  if (ctx.Eq("OperatingMode", 2)) FlowTypeSelection(ctx, table_of, unit_variable);
}

// The level selections end in an explicit empty unit wherever no measurand
// or mode matches (a unit code without a row sets nothing instead).
void ClearAgain(const VarContext& ctx) { ctx.SetUnit(""); }

// The linear level mode, LevelType 0 already established.
void LinearMeasurand(const VarContext& ctx) {
  switch (CodeOf(ctx.Read("MeasurandLinear")).value_or(-1)) {
    case 0: SetRow(ctx, text::kHeight, "HeightUnit"); break;
    case 1: SetRow(ctx, text::kVolume, "VolumeUnit"); break;
    case 2: SetRow(ctx, text::kMass, "MassUnit"); break;
    case 3: SetRow(ctx, text::kPercent, "PercentUnit"); break;
    default: ClearAgain(ctx); break;
  }
}

// The height-linearized mode, LevelType 2 already established.
void CombinedLevelMeasurand(const VarContext& ctx) {
  switch (CodeOf(ctx.Read("MeasurandCombined")).value_or(-1)) {
    case 0:
    case 1:
    case 2: SetRow(ctx, text::kHeight, "HeightUnit"); break;
    case 3:
    case 4:
    case 5: SetRow(ctx, text::kPercent, "PercentUnit"); break;
    default: ClearAgain(ctx); break;
  }
}

// One alternative of the level display: level mode, level type and
// measurand, all three read.
bool LevelTerm(const VarContext& ctx, int level_type, std::string_view measurand, int value) {
  return VarContext::All(
      {ctx.Eq("OperatingMode", 1), ctx.Eq("LevelType", level_type), ctx.Eq(measurand, value)});
}

// The measured value in level mode: the first line that holds decides.
void MeasuredLevel(const VarContext& ctx) {
  if (VarContext::Any(
          {LevelTerm(ctx, 0, "MeasurandLinear", 3), LevelTerm(ctx, 1, "MeasurandLinearized", 2),
           LevelTerm(ctx, 2, "MeasurandCombined", 2), LevelTerm(ctx, 2, "MeasurandCombined", 5)})) {
    SetRow(ctx, text::kPercent, "PercentUnit");
  } else if (LevelTerm(ctx, 0, "MeasurandLinear", 0)) {
    SetRow(ctx, text::kHeight, "HeightUnit");
  } else if (VarContext::Any({LevelTerm(ctx, 0, "MeasurandLinear", 2),
                              LevelTerm(ctx, 1, "MeasurandLinearized", 1),
                              LevelTerm(ctx, 2, "MeasurandCombined", 1),
                              LevelTerm(ctx, 2, "MeasurandCombined", 4)})) {
    SetRow(ctx, text::kMass, "MassUnit");
  } else if (VarContext::Any({LevelTerm(ctx, 0, "MeasurandLinear", 1),
                              LevelTerm(ctx, 1, "MeasurandLinearized", 0),
                              LevelTerm(ctx, 2, "MeasurandCombined", 0),
                              LevelTerm(ctx, 2, "MeasurandCombined", 3)})) {
    SetRow(ctx, text::kVolume, "VolumeUnit");
  } else {
    ClearAgain(ctx);
  }
}

}  // namespace

void UFlow(VarContext& ctx) { FlowModeSelection(ctx, text::FlowTable, "FlowUnit"); }
void UTot1(VarContext& ctx) { FlowModeSelection(ctx, text::TotalizerTable, "Totalizer1Unit"); }
void UTot2(VarContext& ctx) { FlowModeSelection(ctx, text::TotalizerTable, "Totalizer2Unit"); }

void UTemp(VarContext& ctx) {
  ctx.SetUnit("");
  SetRow(ctx, text::kTemperature, "TemperatureUnit");
}

void UHeight(VarContext& ctx) {
  ctx.SetUnit("");
  SetRow(ctx, text::kHeight, "HeightUnit");
}

void UVolume(VarContext& ctx) {
  ctx.SetUnit("");
  SetRow(ctx, text::kVolume, "VolumeUnit");
}

void UArea(VarContext& ctx) {
  ctx.SetUnit("");
  SetRow(ctx, text::kArea, "AreaUnit");
}

void ULevel0(VarContext& ctx) {
  ctx.SetUnit("");
  if (ctx.Eq("LevelType", 0)) {
    LinearMeasurand(ctx);
  } else {
    ClearAgain(ctx);
  }
}

void ULinLevel(VarContext& ctx) {
  ctx.SetUnit("");
  if (ctx.Eq("LevelType", 2)) {
    CombinedLevelMeasurand(ctx);
  } else {
    ClearAgain(ctx);
  }
}

void ULevel(VarContext& ctx) {
  ctx.SetUnit("");
  if (ctx.Eq("LevelType", 0)) {
    LinearMeasurand(ctx);
  } else if (ctx.Eq("LevelType", 2)) {
    CombinedLevelMeasurand(ctx);
  } else {
    ClearAgain(ctx);
  }
}

void UTank(VarContext& ctx) {
  ctx.SetUnit("");
  if (ctx.Eq("LevelType", 1)) {
    switch (CodeOf(ctx.Read("MeasurandLinearized")).value_or(-1)) {
      case 0: SetRow(ctx, text::kVolume, "VolumeUnit"); break;
      case 1: SetRow(ctx, text::kMass, "MassUnit"); break;
      case 2: SetRow(ctx, text::kPercent, "PercentUnit"); break;
      default: ClearAgain(ctx); break;
    }
  } else if (ctx.Eq("LevelType", 2)) {
    switch (CodeOf(ctx.Read("MeasurandCombined")).value_or(-1)) {
      case 0:
      case 3: SetRow(ctx, text::kVolume, "VolumeUnit"); break;
      case 1:
      case 4: SetRow(ctx, text::kMass, "MassUnit"); break;
      case 2:
      case 5: SetRow(ctx, text::kPercent, "PercentUnit"); break;
      default: ClearAgain(ctx); break;
    }
  } else {
    ClearAgain(ctx);
  }
}

void UTableX(VarContext& ctx) {
  ctx.SetUnit("");
  if (ctx.Eq("LevelType", 1)) {
    auto measurand = CodeOf(ctx.Read("MeasurandLinearized"));
    if (measurand && *measurand >= 0 && *measurand <= 2) {
      SetRow(ctx, text::kPressure, "Pressure1Unit");
    } else {
      ClearAgain(ctx);
    }
  } else if (ctx.Eq("LevelType", 2)) {
    CombinedLevelMeasurand(ctx);
  } else {
    ClearAgain(ctx);
  }
}

void UMeasured(VarContext& ctx) {
  ctx.SetUnit("");
  // A step that applies decides, even when its table has no row for the
  // code: a percent display never falls through to the operating mode.
  if (ctx.Eq("DisplayMainlineContent", 1)) {
    SetRow(ctx, text::kPercent, "PercentUnit");
  } else if (ctx.Eq("OperatingMode", 2)) {
    FlowTypeSelection(ctx, text::FlowTable, "FlowUnit");
  } else if (ctx.Eq("OperatingMode", 0)) {
    SetRow(ctx, text::kPressure, "Pressure1Unit");
  } else {
    MeasuredLevel(ctx);
  }
}

void FMainline(VarContext& ctx) {
  // The number of decimals on the display's main line; the device offers 0
  // to 5, and 6 is mapped all the same.
  static constexpr std::string_view kFormats[] = {"6.0f", "7.1f", "7.2f", "7.3f",
                                                  "7.4f", "7.5f", "7.6f"};
  auto code = CodeOf(ctx.Read("DisplayMainlineFormat"));
  const bool known = code && *code >= 0 && *code < static_cast<std::int32_t>(std::size(kFormats));
  ctx.SetDisplayFormat(known ? kFormats[*code] : "6.3f");
}

}  // namespace variables
