// The input range of the linearisation table: a pressure range for the
// pressure-linearised type, a level range for the height-linearised type.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"
#include "variables/unit_rules.h"

namespace variables::level {

std::vector<VariableDef> LinearisationRangeVariables() {
  return {
      LevelValue("LinearPressureMin",
                 "|en|HYDR. PRESS MIN.|de|HYDR. DRUCK MIN.|fr|PRESS.HYDRO.MIN.|it|PRESS.IDROST.MIN",
                 nullptr, InLevelType<1>),
      LevelValue("LinearPressureMax",
                 "|en|HYDR. PRESS MAX.|de|HYDR. DRUCK MAX.|fr|PRESS.HYDRO.MAX.|it|PRESS.IDROST.MAX",
                 nullptr, InLevelType<1>),
      LevelValue("LinearLevelMin", "|en|LEVEL MIN|de|FÜLLHÖHE MIN.|fr|NIVEAU MIN.|it|LIVELLO MIN.",
                 ULinLevel, InLevelType<2>),
      LevelValue("LinearLevelMax", "|en|LEVEL MAX|de|FÜLLHÖHE MAX.|fr|NIVEAU MAX.|it|LIVELLO MAX",
                 ULinLevel, InLevelType<2>),
  };
}

}  // namespace variables::level
