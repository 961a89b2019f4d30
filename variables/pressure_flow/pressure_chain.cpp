// The pressure along the measurement chain and the sensor's limits, all
// read-only and shown in the unit of the pressure unit relation.
#include "variables/engine.h"
#include "variables/pressure_flow/pressure_flow.h"
#include "variables/unit_rules.h"

namespace variables::pressure_flow {
namespace {

using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DYNAMIC;

// Builds one sensor limit record. Its only class is the one the caller passes, with no
// CLASS_DYNAMIC. It is shown and edited with seven decimals and is bounded to plus or minus
// kFloatLimit.
VariableDef SensorLimit(std::string_view name, std::string_view label, host::VarClass cls) {
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {cls},
          .handling = Handling::H1,
          .type = {.code = host::TYPE_FLOAT,
                   .steps = {DisplayFormat(".7f"), EditFormat(".7f"),
                             Min(host::Variant::Double(-kFloatLimit)),
                             Max(host::Variant::Double(kFloatLimit))}}};
}

// The chain values follow the local display's main-line format.
VariableDef ChainValue(std::string_view name, std::string_view label) {
  // Unlike SensorLimit, each chain value always carries CLASS_1 together with CLASS_DYNAMIC. Its
  // display comes from the FMainline rule instead of a fixed ".7f" format; the same kFloatLimit
  // bounds apply.
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_1, CLASS_DYNAMIC},
          .handling = Handling::H1,
          .type = {.code = host::TYPE_FLOAT,
                   .steps = {FormatRule(FMainline), Min(host::Variant::Double(-kFloatLimit)),
                             Max(host::Variant::Double(kFloatLimit))}}};
}

}  // namespace

// Returns eight records in a fixed order: first the four sensor limits, then the four chain
// values. Only SensorMaxAbsoluteLimit is CLASS_2; the other three limits are CLASS_1. Each label
// holds an en, de, fr and it text, each behind its |xx| marker.
std::vector<VariableDef> PressureChainVariables() {
  return {
      SensorLimit("Pressure1SensorLowLimit",
                  "|en|PRESS.SENS LOLIM|de|LRL SENSOR|fr|LIMITE INF.CELLU|it|LIM.INF.SENS.P.",
                  CLASS_1),
      SensorLimit("Pressure1SensorHighLimit",
                  "|en|PRESS.SENS HILIM|de|URL SENSOR|fr|LIMITE SUP.CELLU|it|LIM.SUP.SENS.P.",
                  CLASS_1),
      SensorLimit("SensorMinAbsoluteLimit",
                  "|en|Pmin SENS.DAMAGE|de|Pmin SENSOR, abs|fr|Pmin abs CELLULE|it|SENSORE Pmin",
                  CLASS_1),
      SensorLimit("SensorMaxAbsoluteLimit",
                  "|en|Pmax SENS.DAMAGE|de|Pmax SENSOR, abs|fr|Pmax abs CELLULE|it|SENSORE Pmax",
                  CLASS_2),
      ChainValue("Pressure1AfterDamping",
                 "|en|PRESSURE|de|DRUCK GEMESSEN|fr|PRESSION MESURÉE|it|PRESSIONE"),
      ChainValue("Pressure1AfterCalibration",
                 "|en|CORRECTED PRESS.|de|DRUCK N. LAGEKOR|fr|PRESS.APRÈS CORR|it|PRESS.CORRETTA"),
      ChainValue("Pressure1AfterSensor",
                 "|en|SENSOR PRESSURE|de|SENSOR DRUCK|fr|PRESSION CELLULE|it|PRESS. AL SENS."),
      ChainValue("Pressure1FinalValue",
                 "|en|PRESSURE B. CALC|de|DRUCK V. BERECH|fr|PRESS. AV. CALC.|it|PRESSURE B. CALC"),
  };
}

}  // namespace variables::pressure_flow
