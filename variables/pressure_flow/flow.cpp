// The flow variables: what the transmitter reports and how it is set up in
// its flow operating mode. All of them are valid in flow mode only.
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

// Validity rules -------------------------------------------------------------

void InFlowMode(VarContext& ctx) { ctx.SetValidity(ctx.Eq("OperatingMode", 2)); }

// The cut-off threshold matters only while the cut-off is on; outside flow
// mode the switch is not even read.
void CreepThresholdValid(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 2)) {
    ctx.SetValidity(ctx.Eq("CreepFlowSuppressionEnable", 1));
  } else {
    ctx.SetValidity(false);
  }
}

// The customer unit's text and factor count only while the user unit is
// selected.
void FlowUserUnitValid(VarContext& ctx) {
  ctx.SetValidity(VarContext::All({ctx.Eq("OperatingMode", 2), ctx.Eq("FlowUnit", 0)}));
}

// A flow range exists only for the square-root characteristic.
void FlowRangeValid(VarContext& ctx) {
  ctx.SetValidity(VarContext::All({ctx.Eq("OperatingMode", 2), ctx.Eq("FlowMode", 1)}));
}

// FlowUnit label and entries ---------------------------------------------------

// Each comparison reads FlowType afresh; the label names the kind of flow.
void FlowUnitLabel(VarContext& ctx) {
  ctx.SetLabel("");
  std::string_view label;
  if (ctx.Eq("FlowType", 0)) {
    label = "|en|MASS FLOW UNIT|de|EINH. MASSEFLUSS|fr|UNITÉ DÉB.MASSE|it|MASS FLOW UNIT";
  } else if (ctx.Eq("FlowType", 1)) {
    label = "|en|UNIT FLOW|de|EINH. DURCHFLUSS|fr|UNITÉ DÉBIT|it|UNITÀ PORTATA";
  } else if (ctx.Eq("FlowType", 2)) {
    label = "|en|NORM FLOW UNIT|de|NORM.DURCHFL.EIN|fr|UNITÉ DÉB.NORM.|it|NORM FLOW UNIT";
  } else if (ctx.Eq("FlowType", 3)) {
    label = "|en|STD. FLOW UNIT|de|STD.DURCHFL.EINH|fr|UNITÉ DÉB. STD.|it|UNITA' PORT.STD.";
  }
  ctx.SetLabel(label);
}

// The units of the current flow type (FlowType read once); any other flow
// type offers none.
void FlowUnitEntries(VarContext& ctx) {
  auto type = ctx.Read("FlowType").AsNumber();
  const text::UnitTable* table = nullptr;
  if (type && *type == 0) {
    table = &text::kFlowMass;
  } else if (type && *type == 1) {
    table = &text::kFlowVolume;
  } else if (type && *type == 2) {
    table = &text::kFlowNorm;
  } else if (type && *type == 3) {
    table = &text::kFlowStd;
  }
  if (table == nullptr) return;
  for (std::int32_t code = 0; code < table->size(); ++code) {
    ctx.AddEntry(code, *table->EntryText(code));
  }
}

// Records ------------------------------------------------------------------------

// A flow value in the unit of FlowUnit, with its fixed formats.
TypeDef FlowValueType() {
  return Float({DisplayFormat(".4f"), EditFormat(".4f"), Min(-kFloatLimit), Max(kFloatLimit)});
}

// A value shown as the display's main line shows it; the edit format keeps
// its default.
TypeDef MainlineValueType() {
  return Float({FormatRule(FMainline), Min(-kFloatLimit), Max(kFloatLimit)});
}

}  // namespace

std::vector<VariableDef> FlowVariables() {
  return {
      {.name = "FlowMode",
       .blocks = "VLCWT",
       .label = "|en|LINEAR/SQROOT|de|LINEAR/RADIZ.|fr|LINEAIRE/RACINE|it|LINEARE/RADICE",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(
           1, {Entry(0, "|en|Linear|de|Linear|fr|Linéaire|it|Lineare"),
               Entry(1, "|en|Square root|de|Radizierend|fr|Racine carrée|it|Estraz. di radice")}),
       .validity = InFlowMode},
      {.name = "FlowMax",
       .blocks = "VLCWUT",
       .label = "|en|MAX. FLOW|de|MAX DURCHFLUSS|fr|DÉBIT MAX|it|MAX. PORTATA",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .unit_rule = UFlow,
       .type = FlowValueType(),
       .validity = InFlowMode},
      {.name = "CreepFlowSuppressionEnable",
       .blocks = "VLCWT",
       .label = "|en|LOW FLOW CUT-OFF|de|SCHLEICHM. MODUS|fr|SUPP.DÉBIT FUITE|it|ATTIVA CUT-OFF",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(1, {Entry(0, "|en|Off|de|Aus|fr|Arrêt|it|Off"),
                              Entry(1, "|en|On|de|An|fr|Marche|it|On")}),
       .validity = InFlowMode},
      {.name = "CreepFlowSuppressionOffThreshold",
       .blocks = "VLCWUT",
       .label = "|en|SET.L.FL.CUT-OFF|de|SCHLEICHM.SETZEN|fr|VAL.DÉBIT FUITE|it|VALORE CUT-OFF",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .unit = text::kFixedPercent,
       .type = Float({DisplayFormat(".2f"), EditFormat("6.2f"), Min(host::Variant::Integer(0)),
                      Max(host::Variant::Integer(100))}),
       .validity = CreepThresholdValid},
      {.name = "FlowAfterSuppression",
       .blocks = "VLCWUT",
       .label = "|en|SUPPRESSED FLOW|de|DURCHFLUSS|fr|DÉBIT|it|PORTATA",
       .classes = {host::CLASS_1, host::CLASS_DYNAMIC},
       .handling = Handling::H1,
       .unit_rule = UFlow,
       .type = MainlineValueType(),
       .validity = InFlowMode},
      {.name = "FlowUnitText",
       .blocks = "VLCWT",
       .label = "|en|CUSTOMER UNIT F|de|BEN. EINHEIT F|fr|UNITÉ UTILISAT.F|it|UNITÀ LIBERA F",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = {.code = host::TYPE_PACKED_ASCII, .size = 8},
       .validity = FlowUserUnitValid},
      {.name = "FlowUnitScale",
       .blocks = "VLCWT",
       .label = "|en|CUST.UNIT FACT.F|de|FAKT.BEN.EINH.F|fr|FACT.UNITÉ UT.F|it|FATT.UNITÀ LIB.F",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = Float({DisplayFormat(".6f"), EditFormat(".6f"), Min(1e-6), Max(1000000.0)}),
       .validity = FlowUserUnitValid},
      {.name = "FlowLowerRangeValue",
       .blocks = "VLCWUT",
       .label = "|en|SET LRV|de|MESSANFG SETZEN|fr|ENTRER DÉBUT ÉCH|it|IMPOST. INIZ. M.",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .unit_rule = UFlow,
       .type = FlowValueType(),
       .validity = FlowRangeValid},
      {.name = "FlowUpperRangeValue",
       .blocks = "VLCWUT",
       .label = "|en|SET URV|de|MESSENDE SETZEN|fr|AJUSTEM. FIN ÉCH|it|IMPOST. FINE M.",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .unit_rule = UFlow,
       .type = FlowValueType(),
       .validity = FlowRangeValid},
      // Its unit comes from the pressure unit relation, never as a constant.
      {.name = "FlowMaxPressure",
       .blocks = "VLCWT",
       .label = "|en|MAX PRESS. FLOW|de|MAX.DRUCK FLUSS|fr|PRESS.MAX DÉBIT|it|MAX PRESS PORT.",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = MainlineValueType(),
       .validity = InFlowMode},
      // Another flow type changes the units the device holds, so they are
      // read back after a write.
      {.name = "FlowType",
       .blocks = "VLCWTA",
       .label = "|en|FLOW-MEAS. TYPE|de|DURCHFLUSS TYP|fr|TYPE DE DÉBIT|it|TIPO PORTATA",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(
           3,
           {Entry(0, "|en|Mass p.cond.|de|Masse Betriebsbed.|fr|Masse cond. util.|it|Mass p.cond."),
            Entry(1,
                  "|en|Volume p.cond.|de|Volumen Betriebsbed|fr|Volume cond. util.|it|Volume "
                  "p.cond."),
            Entry(2,
                  "|en|Gas norm cond.|de|Gas Normbedingungen|fr|Gaz cond. norm.|it|Gas a cond. "
                  "norm."),
            Entry(3,
                  "|en|Gas std.cond.|de|Gas Std.Bedingungen|fr|Gaz cond. std.|it|Gas std.cond.")}),
       .validity = InFlowMode,
       .actions = {.post_write = {"read_FlowUnit", "read_Totalizer1Unit", "read_Totalizer2Unit"}}},
      // The bound covers the largest flow table whatever the flow type.
      {.name = "FlowUnit",
       .blocks = "VLCWTA",
       .label_rule = FlowUnitLabel,
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(35, {EntryRule(FlowUnitEntries)}),
       .validity = InFlowMode,
       .actions = {.post_write = {"read_DisplayMainlineFormat"}}},
  };
}

}  // namespace variables::pressure_flow
