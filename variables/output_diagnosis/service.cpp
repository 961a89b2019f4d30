// The parameters meant for service work: shown only while the service code
// is entered or a printout is made, and writable with the second or the
// service code.
#include <string_view>
#include <vector>

#include "text/units.h"
#include "variables/engine.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_2;

// The service term first; the mode is read only where it held.
template <int kMode>
void ServiceInMode(VarContext& ctx) {
  // One validity for the record. With no service code and no printout it is false whatever the
  // mode. For example, ServiceInMode<2> with the service code entered but OperatingMode 1 is also
  // false.
  ctx.SetValidity(ServiceOrPrint(ctx) && ctx.Eq("OperatingMode", kMode));
}

// Every service record is CLASS_2 and handled W2. Its validity defaults to ServiceValidity, and
// only the creep hysteresis and the gravity override it, with ServiceInMode<2> and
// ServiceInMode<1>.
VariableDef Service(std::string_view name, std::string_view label, std::string_view unit,
                    TypeDef type, Rule validity = ServiceValidity) {
  // An empty unit leaves the U out of the blocks. MaxTurnDown and NumberOfSensorChanges therefore
  // show no unit. The V is always present because every record has a validity rule.
  return {.name = name,
          .blocks = unit.empty() ? "VLCWT" : "VLCWUT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W2,
          .unit = unit,
          .type = std::move(type),
          .validity = validity};
}

}  // namespace

// Limits that are whole numbers go through Whole, so 1, 255 and 600 travel as 16-bit integers. The
// gravity minimum of 9.5 is not whole and is given directly as a double.
std::vector<VariableDef> ServiceVariables() {
  return {
      Service("MaxTurnDown", "|en|MAX TURNDOWN|de|MAX TURNDOWN|fr|RANGEABILITE MAX|it|MAX TURNDOWN",
              {},
              Float({DisplayFormat("4.0f"), EditFormat("5.1f"), Min(Whole(1)), Max(Whole(600))})),
      Service("CreepFlowSuppressionHysteresis",
              "|en|CREEP FLOW HYST.|de|SCHLEICHM. HYST.|fr|HYST. SUPP.DEBIT|it|IST.BASSA PORT.",
              text::kFixedPercent,
              Float({DisplayFormat("5.2f"), EditFormat("6.2f"), Min(Whole(0)), Max(Whole(100))}),
              ServiceInMode<2>),
      Service("PeakHoldIncrementFaktor",
              "|en|P PEAKHOLD.STEP|de|P SCHLPZ.SCHRITT|fr|RESOL. ENREG. P.|it|CONT.PICCHI P.",
              text::kFullScale,
              Float({DisplayFormat("5.2f"), EditFormat("6.2f"), Min(Whole(0)), Max(Whole(1))})),
      Service("Temperature1PeakHoldIncrementOffset",
              "|en|T PEAKHOLD.STEP|de|T SCHLPZ.SCHRITT|fr|RESOL. ENREG. T.|it|CONT.PICCHI T.",
              text::kKelvin, Float(WithFloatLimits(Formats("4.1f", ".1f")))),
      Service("VaultRecSavingCycleTime",
              "|en|HIST.SAVING CYCL|de|HIST.SPEICH.ZYKL|fr|CYCLE ENR. HISTO|it|CICLO HIST.SALV.",
              text::kTwentySeconds,
              Unsigned(1, {DisplayFormat("4d"), Min(Whole(1)), Max(Whole(255))})),
      Service("AccelerationOfGravity",
              "|en|ACC. OF GRAVITY|de|GRAVITATION|fr|GRAVITATION|it|ACC. DI GRAVITA'",
              text::kMetrePerSecondSquared,
              Float({DisplayFormat(".7f"), EditFormat(".7f"), Min(host::Variant::Double(9.5)),
                     Max(Whole(10))}),
              ServiceInMode<1>),
      Service("NumberOfSensorChanges",
              "|en|SENSOR CHANGES|de|SENSORWECHSEL|fr|NBR. CHG. CELL.|it|CAMBIO SENSORE", {},
              Unsigned(2, Formats("5d", "5d"))),
  };
}

}  // namespace variables::output_diagnosis
