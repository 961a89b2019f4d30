// The measured value in the unit of the current operating mode, and the same
// value in percent.
#include <vector>

#include "text/units.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"
#include "variables/unit_rules.h"

namespace variables::output_diagnosis {

std::vector<VariableDef> MeasuredValueVariables() {
  return {
      // Valid in every state.
      {.name = "MeasuredValue",
       .blocks = "VLCWUT",
       .label = "|en|MEASURED VALUE|de|MESSWERT|fr|VALEUR MESURÉE|it|VALORE DI MISURA",
       .classes = {host::CLASS_2, host::CLASS_DYNAMIC},
       .handling = Handling::H1,
       .unit_rule = UMeasured,
       .type = Float({FormatRule(FMainline)})},
      {.name = "MeasuredValuePercent",
       .blocks = "LCWUT",
       .label = "|en|MEASURED VALUE %|de|MESSWERT %|fr|VALEUR MESURÉE %|it|VAL. MISURATO %",
       .classes = {host::CLASS_1, host::CLASS_DYNAMIC},
       .handling = Handling::H1,
       .unit = text::kFixedPercent,
       .type = Float(WithFloatLimits(Formats(".2f", ".2f")))},
  };
}

}  // namespace variables::output_diagnosis
