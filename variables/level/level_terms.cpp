/*
 * Builds the level variables' shared validity terms, each reading its operands afresh through
 * VarContext, and the record helpers that fill VariableDef with the formats, limits and classes
 * the level records share.
 */
#include "variables/level/level_terms.h"

#include <utility>

#include "variables/unit_rules.h"

namespace variables::level {

bool InLevelMode(const VarContext& ctx) { return ctx.Eq("OperatingMode", 1); }

bool LevelTypeIs(const VarContext& ctx, int type) { return ctx.Eq("LevelType", type); }

bool LevelTypeEither(const VarContext& ctx, int first, int second) {
  return VarContext::Any({LevelTypeIs(ctx, first), LevelTypeIs(ctx, second)});
}

bool OneOf(const VarContext& ctx, std::string_view variable, std::initializer_list<int> values) {
  bool any = false;
  // Eq stands left of || so every value is compared, and read, even after a match: for values {0,
  // 1, 2} with the variable at 0, three reads still happen.
  for (int value : values) any = ctx.Eq(variable, value) || any;
  return any;
}

TypeDef FloatRange(std::string_view display, std::string_view edit) {
  return Float({DisplayFormat(display), EditFormat(edit), Min(-kFloatLimit), Max(kFloatLimit)});
}

VariableDef LevelValue(std::string_view name, std::string_view label, Rule unit, Rule validity) {
  // A null unit rule drops U from the blocks, so the record gets no unit block.
  return {.name = name,
          .blocks = unit != nullptr ? "VLCWUT" : "VLCWT",
          .label = label,
          .classes = {host::CLASS_1},
          .handling = Handling::W1,
          .unit_rule = unit,
          .type = FloatRange(".4f", ".4f"),
          .validity = validity};
}

TypeDef MainlineFloat() {
  return Float({FormatRule(FMainline), Min(-kFloatLimit), Max(kFloatLimit)});
}

VariableDef MeasuredValue(std::string_view name, std::string_view label, Rule unit, Rule validity) {
  return {.name = name,
          .blocks = "VLCWUT",
          .label = label,
          .classes = {host::CLASS_1, host::CLASS_DYNAMIC},
          .handling = Handling::H1,
          .unit_rule = unit,
          .type = MainlineFloat(),
          .validity = validity};
}

std::vector<EntryDef> TableModeEntries() {
  return {Entry(0, "|en|Manual|de|Manuell|fr|Manuel|it|Manuale"),
          Entry(1, "|en|Semiautomatic|de|Halbautomatisch|fr|Semi-automatique|it|Semiautomatica")};
}

TypeDef UnitSelector(const text::UnitTable& table) {
  std::vector<EntryDef> entries;
  for (std::int32_t code = 0; code < table.size(); ++code) {
    entries.push_back(Entry(code, *table.EntryText(code)));
  }
  // Enumerated gets the last code, the size minus one: a table of 4 codes gives entries 0 to 3 and
  // 3.
  return Enumerated(table.size() - 1, std::move(entries));
}

}  // namespace variables::level
