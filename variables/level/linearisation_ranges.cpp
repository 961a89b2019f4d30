// The input range of the linearisation table: a pressure range for the
// pressure-linearised type, a level range for the height-linearised type.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"
#include "variables/unit_rules.h"

namespace variables::level {

namespace {

// The pressures take their unit from the pressure unit relation, the
// levels a constant unit of the height measurand.
VariableDef RangeEnd(std::string_view name, std::string_view label, Rule unit, Rule validity) {
  return {.name = name,
          .blocks = unit != nullptr ? "VLCWUT" : "VLCWT",
          .label = label,
          .classes = {host::CLASS_1},
          .handling = Handling::W1,
          .unit_rule = unit,
          .type = FloatRange(".4f", ".4f"),
          .validity = validity};
}

}  // namespace

std::vector<VariableDef> LinearisationRangeVariables() {
  return {
      RangeEnd("LinearPressureMin",
               "|en|HYDR. PRESS MIN.|de|HYDR. DRUCK MIN.|fr|PRESS.HYDRO.MIN.|it|PRESS.IDROST.MIN",
               nullptr, InLevelType<1>),
      RangeEnd("LinearPressureMax",
               "|en|HYDR. PRESS MAX.|de|HYDR. DRUCK MAX.|fr|PRESS.HYDRO.MAX.|it|PRESS.IDROST.MAX",
               nullptr, InLevelType<1>),
      RangeEnd("LinearLevelMin", "|en|LEVEL MIN|de|FÜLLHÖHE MIN.|fr|NIVEAU MIN.|it|LIVELLO MIN.",
               ULinLevel, InLevelType<2>),
      RangeEnd("LinearLevelMax", "|en|LEVEL MAX|de|FÜLLHÖHE MAX.|fr|NIVEAU MAX.|it|LIVELLO MAX",
               ULinLevel, InLevelType<2>),
  };
}

}  // namespace variables::level
