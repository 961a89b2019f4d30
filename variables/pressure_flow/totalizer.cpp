// The totalizer variables: the setup and the values of the two flow
// totalizers, valid in flow mode only. The variables of totalizer 2 are
// those of totalizer 1 with their own labels and unit variable.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "text/units.h"
#include "variables/engine.h"
#include "variables/pressure_flow/pressure_flow.h"
#include "variables/unit_rules.h"

namespace variables::pressure_flow {

namespace {

// Returns the unit selector that a validity rule reads. Totalizer 1 gives Totalizer1Unit, and
// every other number gives Totalizer2Unit.
constexpr std::string_view UnitVariable(int totalizer) {
  return totalizer == 1 ? "Totalizer1Unit" : "Totalizer2Unit";
}

// Validity rules -------------------------------------------------------------

void InFlowMode(VarContext& ctx) { ctx.SetValidity(ctx.Eq("OperatingMode", 2)); }

// The user unit's factor: its unit is read only in flow mode.
template <int kTotalizer>
void UserUnitScaleValid(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 2)) {
    // In flow mode, the factor is valid only while the totalizer's unit holds code 0. For example,
    // mode 2 with Totalizer1Unit 3 makes Totalizer1UnitScale invalid.
    ctx.SetValidity(ctx.Eq(UnitVariable(kTotalizer), 0));
  } else {
    ctx.SetValidity(false);
  }
}

// The user unit's text: mode and unit are both read on every call.
template <int kTotalizer>
void UserUnitTextValid(VarContext& ctx) {
  // Both comparisons are built before All combines them. The result matches the factor rule's, but
  // both variables are read in every mode.
  ctx.SetValidity(
      VarContext::All({ctx.Eq("OperatingMode", 2), ctx.Eq(UnitVariable(kTotalizer), 0)}));
}

// The totalizer units of the current flow type (FlowType read once), also
// outside flow mode; any other flow type offers none.
void TotalizerUnitEntries(VarContext& ctx) {
  // type is tested before each dereference, so a FlowType that gives no number selects no table.
  auto type = ctx.Read("FlowType").AsNumber();
  const text::UnitTable* table = nullptr;
  if (type && *type == 0) {
    table = &text::kTotMass;
  } else if (type && *type == 1) {
    table = &text::kTotVolume;
  } else if (type && *type == 2) {
    table = &text::kTotNorm;
  } else if (type && *type == 3) {
    table = &text::kTotStd;
  }
  // Without a table no entries are added, so the selector offers an empty list, for example for
  // FlowType 4.
  if (table == nullptr) return;
  // The codes run from 0 to size() minus 1 and serve as both the entry value and the table index.
  for (std::int32_t code = 0; code < table->size(); ++code) {
    ctx.AddEntry(code, *table->EntryText(code));
  }
}

// Record shapes ------------------------------------------------------------------

VariableDef UnitScale(std::string_view name, std::string_view label, Rule validity) {
  // The factor is bounded from 1e-6 to 1e6 and uses four decimals. The caller's validity rule is
  // passed through unchanged.
  return Setting(name, label,
                 {.code = host::TYPE_FLOAT,
                  .steps = {DisplayFormat(".4f"), EditFormat(".4f"), Min(1e-6), Max(1e6)}},
                 validity);
}

VariableDef Mode(std::string_view name, std::string_view label) {
  // Three entries, 0 to 2, under an enumeration bound of 2; like every setup item here, valid in
  // flow mode only.
  return Setting(
      name, label,
      Enumerated(2, {Entry(0, "|en|Inc. on neg. flow|de|Positiv|fr|Positif|it|Positivo"),
                     Entry(1, "|en|Dec. on neg. flow|de|Negativ|fr|Négatif|it|Negativo"),
                     Entry(2, "|en|Stop on neg. flow|de|Neutral|fr|Neutre|it|Neutrale")}),
      InFlowMode);
}

// Packed ASCII of size 8, shared by the string values, the overflow strings and the unit texts.
TypeDef PackedAscii8() { return {.code = host::TYPE_PACKED_ASCII, .size = 8}; }

// A measured value of the totalizer, in its unit.
VariableDef Value(std::string_view name, std::string_view label, Rule unit_rule, TypeDef type) {
  // unit_rule ties each value to its totalizer's rule, UTot1 or UTot2. The type is passed in, so
  // string and float values share this one shape, each with CLASS_1 and CLASS_DYNAMIC.
  return {.name = name,
          .blocks = "VLCWUT",
          .label = label,
          .classes = {host::CLASS_1, host::CLASS_DYNAMIC},
          .handling = Handling::H1,
          .unit_rule = unit_rule,
          .type = std::move(type),
          .validity = InFlowMode};
}

VariableDef FloatValue(std::string_view name, std::string_view label, Rule unit_rule) {
  // The float form takes its display from FMainline and is bounded to plus or minus kFloatLimit.
  return Value(name, label, unit_rule,
               {.code = host::TYPE_FLOAT,
                .steps = {FormatRule(FMainline), Min(-kFloatLimit), Max(kFloatLimit)}});
}

// The unit selectors set their classes before their label.
VariableDef Unit(std::string_view name, std::string_view label) {
  // The entries are produced at run time by TotalizerUnitEntries instead of a fixed list, under an
  // enum_bound of 12.
  VariableDef def =
      Setting(name, label, Enumerated(12, {EntryRule(TotalizerUnitEntries)}), InFlowMode);
  // Replaces the block string that Setting assigned.
  def.blocks = "VCLWT";
  return def;
}

}  // namespace

std::vector<VariableDef> TotalizerVariables() {
  // Fifteen records. Totalizer 1 comes before totalizer 2 in each pair, and only totalizer 1 has a
  // reset record, whose entries are 0 and 1.
  return {
      UnitScale("Totalizer1UnitScale",
                "|en|FACT.U.U.TOTAL.1|de|FAKT.BEN.EINH.S1|fr|FACT.TOTALISAT1|it|FATT. TOTALIZZ.1",
                UserUnitScaleValid<1>),
      UnitScale("Totalizer2UnitScale",
                "|en|FACT.U.U.TOTAL.2|de|FAKT.BEN.EINH.S2|fr|FACT.TOTALISAT2|it|FATT.TOTALIZZ. 2",
                UserUnitScaleValid<2>),
      Mode("Totalizer1Mode",
           "|en|NEG. FLOW TOT. 1|de|MODUS SUMMENZ. 1|fr|MODE TOTALIS.1|it|MOD.TOTALIZZ 1"),
      Mode("Totalizer2Mode",
           "|en|NEG. FLOW TOT. 2|de|MODUS SUMMENZ. 2|fr|MODE TOTALIS.2|it|MOD.TOTALIZZ 2"),
      Setting("Totalizer1Reset",
              "|en|RESET TOTALISER1|de|RESET SUMMENZ. 1|fr|RESET TOTALIS.1|it|RESET TOTALIZZ 1",
              Enumerated(1, {Entry(0, "|en|Abort|de|Abbrechen|fr|Interrompre|it|Interrompi"),
                             Entry(1, "|en|Reset|de|Rücksetzen|fr|Remise à zéro|it|Reset")}),
              InFlowMode),
      Value("Totalizer1StringValue",
            "|en|TOTALISER 1|de|SUMMENZÄHLER 1|fr|TOTALISATEUR 1|it|TOTALIZZ. 1", UTot1,
            PackedAscii8()),
      Value("Totalizer2StringValue",
            "|en|TOTALISER 2|de|SUMMENZÄHLER 2|fr|TOTALISATEUR 2|it|TOTALIZZ. 2", UTot2,
            PackedAscii8()),
      Value("Totalizer1StringOverflow",
            "|en|TOTAL.1 OVERFLOW|de|SUMMENZ.1 ÜBERL.|fr|TOT.1 DÉPASSEMT|it|TOTAL.1 OVERFLOW",
            UTot1, PackedAscii8()),
      Value("Totalizer2StringOverflow",
            "|en|TOTAL.2 OVERFLOW|de|SUMMENZ.2 ÜBERL.|fr|TOT. 2 DÉPASSEMT|it|TOTAL.2 OVERFLOW",
            UTot2, PackedAscii8()),
      Setting("Totalizer1UnitText",
              "|en|TOT. 1 USER UNIT|de|BEN.EINH.SUM. 1|fr|TOT1 UNIT.U.TEXT|it|TOT1 TESTO UNITA",
              PackedAscii8(), UserUnitTextValid<1>),
      Setting("Totalizer2UnitText",
              "|en|TOT. 2 UNIT TEXT|de|BEN.EINH.SUM. 2|fr|TOT2 UNIT.U.TEXT|it|TOT2 TESTO UNITA",
              PackedAscii8(), UserUnitTextValid<2>),
      Unit("Totalizer1Unit",
           "|en|TOTAL.1 ENG.UNIT|de|EINH.SUMMENZ. 1|fr|UNITÉ TOTALIS.1|it|UNITA TOTALIZ.1"),
      Unit("Totalizer2Unit",
           "|en|TOTAL.2 ENG.UNIT|de|EINH.SUMMENZ. 2|fr|UNITÉ TOTALIS2|it|UNITA TOTALIZ.2"),
      FloatValue("Totalizer1Float",
                 "|en|TOTALIZER 1|de|SUMMENZÄHLER 1|fr|TOTALISEUR 1|it|TOTALIZZATORE 1", UTot1),
      FloatValue("Totalizer2Float",
                 "|en|TOTALIZER 2|de|SUMMENZÄHLER 2|fr|TOTALISEUR 2|it|TOTALIZZATORE 2", UTot2),
  };
}

}  // namespace variables::pressure_flow
