#pragma once
// The terms the level variables build their validity from, and the record
// shapes they share. A conjunction stops at its first false term (written
// with &&); both sides of an alternative are read (VarContext::Any).
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "text/units.h"
#include "variables/engine.h"

namespace variables::level {

// The label of the device's tank description and of the editor's copy.
inline constexpr std::string_view kTankDescriptionLabel =
    "|en|TANK DESCRIPTION|de|TANKBESCHREIBUNG|fr|DESCRIPTION CUVE|it|DESCR. SERBATOIO";

// The device measures level (OperatingMode 1).
bool InLevelMode(const VarContext& ctx);
bool LevelTypeIs(const VarContext& ctx, int type);
// LevelType is one of two types; both comparisons are read.
bool LevelTypeEither(const VarContext& ctx, int first, int second);
// The variable equals one of the values; every comparison reads afresh and
// all of them are read.
bool OneOf(const VarContext& ctx, std::string_view variable, std::initializer_list<int> values);

// Valid in level mode with that level type.
template <int kType>
void InLevelType(VarContext& ctx) {
  ctx.SetValidity(InLevelMode(ctx) && LevelTypeIs(ctx, kType));
}
// Valid in level mode with one of the two level types.
template <int kFirst, int kSecond>
void InLevelTypes(VarContext& ctx) {
  ctx.SetValidity(InLevelMode(ctx) && LevelTypeEither(ctx, kFirst, kSecond));
}

// A limit chosen by current values: a step of the type block that runs the
// rule, which sets the limit through the context.
inline TypeStep LimitRule(Rule rule) { return FormatRule(rule); }

// Both formats and the usual float limits.
TypeDef FloatRange(std::string_view display, std::string_view edit);
// A level value of class 1 under the write rule, with four decimals and the
// usual float limits; its unit chosen by the rule given (none: no unit block).
VariableDef LevelValue(std::string_view name, std::string_view label, Rule unit, Rule validity);

// A measured value shown as the display's main line shows it; the edit
// format keeps its default.
TypeDef MainlineFloat();
// How the table's X values are entered: 0 manual, 1 semi-automatic.
std::vector<EntryDef> TableModeEntries();
// A measured level value: dynamic, read-only, shown as the main line shows
// it, its unit chosen by the rule given.
VariableDef MeasuredValue(std::string_view name, std::string_view label, Rule unit, Rule validity);
// A unit selector: one entry per code of its table.
TypeDef UnitSelector(const text::UnitTable& table);

}  // namespace variables::level
