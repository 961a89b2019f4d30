// The simulation: what the device simulates, and one value per kind, each
// valid only while its kind is simulated in a mode that has it.
#include <string_view>
#include <vector>

#include "text/units.h"
#include "variables/engine.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"
#include "variables/unit_rules.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_2;

// Entries of the simulation mode -------------------------------------------------

void FlowSimulationEntry(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 2)) ctx.AddEntry(2, "|en|Flow|de|Durchfluß|fr|Débit|it|PORTATA");
}

// A tank content exists only for the linearised level types; the device
// lists it before the level.
void LevelSimulationEntries(VarContext& ctx) {
  if (!ctx.Eq("OperatingMode", 1)) return;
  if (ctx.Ne("LevelType", 0)) {
    ctx.AddEntry(4, "|en|Tank content|de|Tankinhalt|fr|Contenu cuve|it|Contenuto serbatoio");
  }
  ctx.AddEntry(3, "|en|Level|de|Füllstand|fr|Niveau|it|LIVELLO");
}

// Validity rules -----------------------------------------------------------------

template <int kKind>
void Simulating(VarContext& ctx) {
  ctx.SetValidity(ctx.Eq("SimulationMode", kKind));
}

// Level mode with one of two level types, then the kind; each later term is
// read only where the earlier ones held.
template <int kFirstType, int kSecondType, int kKind>
void SimulatingInLevelMode(VarContext& ctx) {
  ctx.SetValidity(
      ctx.Eq("OperatingMode", 1) &&
      VarContext::Any({ctx.Eq("LevelType", kFirstType), ctx.Eq("LevelType", kSecondType)}) &&
      ctx.Eq("SimulationMode", kKind));
}

void SimulatingFlow(VarContext& ctx) {
  ctx.SetValidity(ctx.Eq("OperatingMode", 2) && ctx.Eq("SimulationMode", 2));
}

// Records --------------------------------------------------------------------------

// A simulated process value, shown as the display's main line shows it.
TypeDef MainlineType() { return Float(WithFloatLimits({FormatRule(FMainline)})); }

VariableDef SimulatedValue(std::string_view name, std::string_view label, Rule validity,
                           Rule unit_rule = nullptr) {
  return {.name = name,
          .blocks = unit_rule ? "VLCWUT" : "VLCWT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W1,
          .unit_rule = unit_rule,
          .type = MainlineType(),
          .validity = validity};
}

}  // namespace

std::vector<VariableDef> SimulationVariables() {
  return {
      {.name = "SimulationMode",
       .blocks = "LCWT",
       .label = "|en|SIMULATION MODE|de|SIMULATION|fr|MODE SIMULATION|it|MODO SIMULAZIONE",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(
           1, 15,
           {Entry(0, kNoneText), Entry(1, "|en|Pressure|de|Druck|fr|Pression|it|PRESSIONE"),
            EntryRule(FlowSimulationEntry), EntryRule(LevelSimulationEntries),
            Entry(5, "|en|Current|de|Strom|fr|Courrant|it|CORRENTE"),
            Entry(6,
                  "|en|Alarm/Warning|de|Alarm/Warnung|fr|Alarme/Warning|it|Alarme/"
                  "Warning")})},
      {.name = "AlarmSimulationValue",
       .blocks = "VLCWT",
       .label = "|en|SIM. ERROR NO.|de|SIM. FEHLERNR.|fr|SIMUL. ERREUR|it|VAL. SIM. ERR.",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type =
           Unsigned(2, {DisplayFormat("5d"), EditFormat("5d"), Min(Whole(0)), Max(Whole(9999))}),
       .validity = Simulating<6>},
      // No unit of its own: the pressure unit relation gives it.
      SimulatedValue("Pressure1SimulationValue",
                     "|en|SIM. PRESSURE|de|SIM. DRUCKWERT|fr|SIMUL. PRESSION|it|VAL. SIMUL. MIS.",
                     Simulating<1>),
      {.name = "CurrentSimulationValue",
       .blocks = "VLCWTU",
       .label = "|en|SIM. CURRENT|de|SIM. STROMWERT|fr|SIMUL. COURANT|it|VAL. DI SIM CORR",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .unit = text::kMilliampere,
       .type = Float({DisplayFormat(".3f"), EditFormat(".3f"), Min(host::Variant::Double(3.6)),
                      Max(Whole(23))}),
       .validity = Simulating<5>},
      SimulatedValue(
          "TankContentSimulationValue",
          "|en|SIM. TANK CONT.|de|SIM. TANKINHALT|fr|SIMULAT. CONTENU|it|SIM. TANK CONT.",
          SimulatingInLevelMode<1, 2, 4>, UTank),
      SimulatedValue("LevelSimulationValue",
                     "|en|SIM. LEVEL|de|SIM. FÜLL.V.LIN.|fr|SIMULAT. NIVEAU|it|SIM. LEVEL",
                     SimulatingInLevelMode<0, 2, 3>, ULevel),
      SimulatedValue("FlowSimulationValue",
                     "|en|SIM.FLOW VALUE|de|SIM.DURCHFL.WERT|fr|SIM.VAL FLUX|it|SIM.FLOW VALUE",
                     SimulatingFlow, UFlow),
  };
}

}  // namespace variables::output_diagnosis
