// The position adjustment and the sensor trim values. The trim values are
// service values: shown only to service staff or for a printout.
#include "variables/engine.h"
#include "variables/pressure_flow/pressure_flow.h"

namespace variables::pressure_flow {

namespace {

using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DYNAMIC;

// A float whose steps come in this order: display and edit with seven decimals, then -kFloatLimit
// and kFloatLimit as double limits. All four trim values and the accepted install offset use it.
TypeDef PressureValue() {
  return {
      .code = host::TYPE_FLOAT,
      .steps = {DisplayFormat(".7f"), EditFormat(".7f"), Min(host::Variant::Double(-kFloatLimit)),
                Max(host::Variant::Double(kFloatLimit))}};
}

// A trim value that is written: CLASS_1 with W2 handling, and shown only while ServiceValidity
// holds, which the V in its blocks goes with.
VariableDef TrimWritten(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "VLCWT",
          .label = label,
          .classes = {CLASS_1},
          .handling = Handling::W2,
          .type = PressureValue(),
          .validity = ServiceValidity};
}

// The measured side of a trim: dynamic besides CLASS_1 and handled H1, under the same service
// validity and pressure type as the written side.
VariableDef TrimMeasured(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "VLCWT",
          .label = label,
          .classes = {CLASS_1, CLASS_DYNAMIC},
          .handling = Handling::H1,
          .type = PressureValue(),
          .validity = ServiceValidity};
}

}  // namespace

// Each written trim is built once as a named value because it is needed twice: once as itself and
// once as the source that Twin copies under the dummy_par name.
std::vector<VariableDef> AdjustmentVariables() {
  const VariableDef lower =
      TrimWritten("Pressure1LowerCalWritten",
                  "|en|LOW SENSOR TRIM|de|LOW SENSOR TRIM|fr|ÉTALONN.CELL.0%|it|AGGIU. 0% CELLA");
  const VariableDef upper = TrimWritten(
      "Pressure1UpperCalWritten",
      "|en|HIGH SENSOR TRIM|de|HIGH SENSOR TRIM|fr|ÉTALON.CELL.100%|it|AGGIU.100% CELLA");
  // Each twin comes directly after its source, and the two measured trims follow after both pairs.
  return {
      lower,
      Twin(lower, "dummy_parPressure1LowerCalWritten"),
      upper,
      Twin(upper, "dummy_parPressure1UpperCalWritten"),
      TrimMeasured("Pressure1LowerCalMeasured",
                   "|en|LO TRIM MEASURED|de|LO TRIM MESSWERT|fr|MESURE CAL.BASSE|it|AGGIU. "
                   "VALORE 0%"),
      TrimMeasured("Pressure1UpperCalMeasured",
                   "|en|HI TRIM MEASURED|de|HI TRIM MESSWERT|fr|MESURE CAL.HAUTE|it|AGGI.VALORE "
                   "100%"),
      // Declares no limits; the host applies its own.
      {.name = "Pressure1InstallOffset",
       .blocks = "LCWT",
       .label = "|en|CALIB. OFFSET|de|LAGEOFFSET|fr|OFFSET POSITION|it|CALIB. OFFSET",
       .classes = {CLASS_1},
       .handling = Handling::W1,
       .type = {.code = host::TYPE_FLOAT, .steps = Formats(".7f", ".7f")}},
      {.name = "Pressure1AcceptInstallOffset",
       .blocks = "LCWT",
       .label = "|en|POS. INPUT VALUE|de|LAGESOLLWERT|fr|VALEUR POSIT. 0|it|VALORE PER POSIZ",
       .classes = {CLASS_1},
       .handling = Handling::W1,
       .type = PressureValue()},
      {.name = "Pressure1AcceptZeroInstallOffset",
       .blocks = "LCWT",
       .label = "|en|POS.ZERO ADJUST|de|LAGEKORREKTUR|fr|CORRECT.POSITION|it|IMP.ZERO POSIZ.",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = {.code = host::TYPE_ENUMERATED,
                .size = 1,
                .enum_bound = 1,
                .entries = AbortConfirmEntries()}},
  };
}

}  // namespace variables::pressure_flow
