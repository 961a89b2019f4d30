// The operating mode, the pressure unit with its user unit, the pressure
// range values with their triggers, the damping and the minimum span.
#include "text/units.h"
#include "variables/engine.h"
#include "variables/pressure_flow/pressure_flow.h"
#include "variables/unit_rules.h"

namespace variables::pressure_flow {

// The two entries of every Abort/Confirm trigger: a method sets the trigger
// to 1 and writes it to start the device function.
std::vector<EntryDef> AbortConfirmEntries() {
  // The values 0 and 1 match the enum_bound of 1 that Trigger gives these entries, so no trigger
  // can take any other value.
  return {Entry(0, "|en|Abort|de|Abbrechen|fr|Interrompre|it|Interrompi"),
          Entry(1, "|en|Confirm|de|Uebernehmen|fr|Confirmer|it|Confirma")};
}

namespace {

using host::CLASS_0;
using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DYNAMIC;

// The pressure unit selector offers every code of the pressure table.
std::vector<EntryDef> PressureUnitEntries() {
  // Builds one entry for each code from 0 up to, but not including, kPressure.size(). The code is
  // both the entry value and the table index, so the selector lists the units in table order.
  std::vector<EntryDef> entries;
  for (std::int32_t code = 0; code < text::kPressure.size(); ++code) {
    // EntryText's result is dereferenced, so every code below size() must have a text in the
    // table.
    entries.push_back(Entry(code, *text::kPressure.EntryText(code)));
  }
  return entries;
}

// The range values apply in pressure mode and in linear flow mode only.
void RangeValidity(VarContext& ctx) {
  // The result starts invalid and only the branches below can make it valid. Any other mode, for
  // example OperatingMode 1, leaves both range values invalid.
  bool valid = false;
  if (ctx.Eq("OperatingMode", 0)) {
    valid = true;
  } else if (ctx.Eq("OperatingMode", 2)) {
    // FlowMode is read only in mode 2, and only FlowMode 0 makes the range values valid there.
    valid = ctx.Eq("FlowMode", 0);
  }
  ctx.SetValidity(valid);
}

// Used by the two pressure triggers, which are valid only while OperatingMode is 0.
void PressureModeValidity(VarContext& ctx) { ctx.SetValidity(ctx.Eq("OperatingMode", 0)); }

// Pressure1UnitText and Pressure1UnitScale are valid only while Pressure1Unit holds code 0.
void UserUnitValidity(VarContext& ctx) { ctx.SetValidity(ctx.Eq("Pressure1Unit", 0)); }

// A size-1 enumeration whose bound of 1 admits only the Abort (0) and Confirm (1) entries.
TypeDef Trigger() {
  return {
      .code = host::TYPE_ENUMERATED, .size = 1, .enum_bound = 1, .entries = AbortConfirmEntries()};
}

// The shared type of the lower and upper range values: seven decimals for display and edit,
// bounded to plus or minus kFloatLimit.
TypeDef RangeValue() {
  return {
      .code = host::TYPE_FLOAT,
      .steps = {DisplayFormat(".7f"), EditFormat(".7f"), Min(host::Variant::Double(-kFloatLimit)),
                Max(host::Variant::Double(kFloatLimit))}};
}

}  // namespace

std::vector<VariableDef> PressureRangeVariables() {
  // Kept as a named local because it is pushed near the end and then copied again under a second
  // name.
  VariableDef min_span{
      .name = "MinSpan",
      .blocks = "LCWT",
      .label = "|en|MINIMUM SPAN|de|MINIMALE SPANNE|fr|ÉTENDUE MINIMUM|it|SPAN MINIMO",
      .classes = {CLASS_2},
      .handling = Handling::H1,
      .type = {.code = host::TYPE_FLOAT,
               .steps = {FormatRule(FMainline), Min(host::Variant::Double(-kFloatLimit)),
                         Max(host::Variant::Double(kFloatLimit))}},
  };
  // The two pressure triggers are locals because Twin must copy them before they are moved into
  // defs further down.
  VariableDef accept_lower{
      .name = "AcceptPressureLowerRangeValue",
      .blocks = "VLCWT",
      .label = "|en|GET LRV|de|MESSANFG NEHMEN|fr|VALIDE.DÉBUT ÉCH|it|CONFERM.INIZ.MIS",
      .classes = {CLASS_2},
      .handling = Handling::W1,
      .type = Trigger(),
      .validity = PressureModeValidity,
  };
  VariableDef accept_upper{
      .name = "AcceptPressureUpperRangeValue",
      .blocks = "VLCWT",
      .label = "|en|GET URV|de|MESSENDE NEHMEN|fr|VALIDER FIN ÉCH.|it|IMPOST. FINE MIS",
      .classes = {CLASS_2},
      .handling = Handling::W1,
      .type = Trigger(),
      .validity = PressureModeValidity,
  };
  // The plain triggers share everything with the pressure triggers but the
  // validity.
  VariableDef plain_lower = Twin(accept_lower, "AcceptLowerRangeValue");
  // The twins differ in their block string as well as in the validity: the V is dropped and the
  // order becomes CLWT.
  plain_lower.blocks = "CLWT";
  plain_lower.validity = nullptr;
  VariableDef plain_upper = Twin(accept_upper, "AcceptUpperRangeValue");
  plain_upper.blocks = "CLWT";
  plain_upper.validity = nullptr;

  // The order of the push_back calls below is the order of the returned records.
  std::vector<VariableDef> defs;
  // The unit selector's entries come from the whole pressure table, with an enum_bound of 20.
  // After a write, it names read_DisplayMainlineFormat as its post-write action.
  defs.push_back({
      .name = "Pressure1Unit",
      .blocks = "LCWTA",
      .label = "|en|PRESS. ENG. UNIT|de|EINHEIT DRUCK|fr|UNITÉ PRESSION|it|UNITÀ PRESSIONE",
      .classes = {CLASS_2},
      .handling = Handling::W1,
      .type = {.code = host::TYPE_ENUMERATED,
               .size = 1,
               .enum_bound = 20,
               .entries = PressureUnitEntries()},
      .actions = {.post_write = {"read_DisplayMainlineFormat"}},
  });
  // LRV and URV share RangeValue and RangeValidity. Both are valid in pressure mode, and in flow
  // mode only when FlowMode is 0.
  defs.push_back({
      .name = "PressureLowerRangeValue",
      .blocks = "VLCWT",
      .label = "|en|SET LRV|de|MESSANFG SETZEN|fr|ENTRER DÉBUT ÉCH|it|IMPOST. INIZ. M.",
      .classes = {CLASS_1},
      .handling = Handling::W1,
      .type = RangeValue(),
      .validity = RangeValidity,
  });
  defs.push_back({
      .name = "PressureUpperRangeValue",
      .blocks = "VLCWT",
      .label = "|en|SET URV|de|MESSENDE SETZEN|fr|AJUSTEM. FIN ÉCH|it|IMPOST. FINE M.",
      .classes = {CLASS_1},
      .handling = Handling::W1,
      .type = RangeValue(),
      .validity = RangeValidity,
  });
  // The damping is in seconds, shown and edited with one decimal, and bounded to 0 through 999 by
  // integer variants on a float type. Before each edit it reads the current damping.
  defs.push_back({
      .name = "ActivePressure1Damping",
      .blocks = "LCWUTA",
      .label = "|en|DAMPING VALUE|de|WERT DÄMPFUNG|fr|TEMPS INTEGRAT.|it|VALORE DAMPING",
      .classes = {CLASS_0, CLASS_DYNAMIC},
      .handling = Handling::W1,
      .unit = text::kSecond,
      .type = {.code = host::TYPE_FLOAT,
               .steps = {DisplayFormat("7.1f"), EditFormat("7.1f"), Min(host::Variant::Integer(0)),
                         Max(host::Variant::Integer(999))}},
      .actions = {.pre_edit = {"read_ActivePressure1Damping"}},
  });
  // enum_bound 2 equals the highest entry value, Flow. After a write, three reads are named, in
  // the listed order; the post_edit action and an order string "we" are set as well.
  defs.push_back({
      .name = "OperatingMode",
      .blocks = "LCWTA",
      .label = "|en|MEASURING MODE|de|BETRIEBSART|fr|TYPE DE MESURE|it|MODO OPERATIVO",
      .classes = {CLASS_2},
      .handling = Handling::W1,
      .type = {.code = host::TYPE_ENUMERATED,
               .size = 1,
               .enum_bound = 2,
               .entries = {Entry(0, "|en|Pressure|de|Druck|fr|Pression|it|Pressione"),
                           Entry(1, "|en|Level|de|Füllstand|fr|Niveau|it|Livello"),
                           Entry(2, "|en|Flow|de|Durchfluss|fr|Débit|it|Portata")}},
      .actions = {.post_edit = {"post_edit_OperatingMode"},
                  .post_write = {"read_command50", "read_SimulationMode",
                                 "read_DisplayMainlineFormat"},
                  .order = "we"},
  });
  // After these moves the contents of accept_lower and accept_upper are unspecified. This is why
  // their twins were built earlier.
  defs.push_back(std::move(accept_lower));
  defs.push_back(std::move(accept_upper));
  // The user unit text is packed ASCII of size 8, valid only while the pressure unit is code 0.
  defs.push_back({
      .name = "Pressure1UnitText",
      .blocks = "VLCWT",
      .label = "|en|CUSTOMER UNIT P|de|BEN. EINHEIT P|fr|UNITÉ UTILISAT.P|it|UNITÀ LIBERA P",
      .classes = {CLASS_2},
      .handling = Handling::W1,
      .type = {.code = host::TYPE_PACKED_ASCII, .size = 8},
      .validity = UserUnitValidity,
  });
  // The user unit factor must lie between 0.000001 and 1000000 and uses six decimals. It follows
  // the same validity rule as the unit text.
  defs.push_back({
      .name = "Pressure1UnitScale",
      .blocks = "VLCWT",
      .label = "|en|CUST.UNIT FACT.P|de|FAKT.BEN.EINH. P|fr|FACT. UNITÉ UT.P|it|FATT.UNITÀ LIB.P",
      .classes = {CLASS_2},
      .handling = Handling::W1,
      .type = {.code = host::TYPE_FLOAT,
               .steps = {DisplayFormat(".6f"), EditFormat(".6f"),
                         Min(host::Variant::Double(0.000001)),
                         Max(host::Variant::Double(1000000.0))}},
      .validity = UserUnitValidity,
  });
  defs.push_back(std::move(plain_lower));
  defs.push_back(std::move(plain_upper));
  // min_span is copied, not moved, because Twin still reads it on the next line.
  defs.push_back(min_span);
  // An identical record under the name dummy_parMinSpan.
  defs.push_back(Twin(min_span, "dummy_parMinSpan"));
  // The vector holds 13 records: eleven distinct ones, plus the two plain triggers that are twins
  // of the pressure triggers.
  return defs;
}

}  // namespace variables::pressure_flow
