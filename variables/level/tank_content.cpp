// The tank content of the two linearised level types: its range, its
// smallest and largest value, the measured content and the tank's
// description.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"
#include "variables/unit_rules.h"

namespace variables::level {

std::vector<VariableDef> TankContentVariables() {
  return {
      LevelValue("TankContentLowerRangeValue",
                 "|en|SET LRV|de|MESSANFG SETZEN|fr|AJUST. DÉBUT ÉCH|it|VAL.INIZIO SCALA", UTank,
                 InLevelTypes<1, 2>),
      LevelValue("TankContentUpperRangeValue",
                 "|en|SET URV|de|MESSENDE SETZEN|fr|AJUSTEM. FIN ÉCH|it|VAL.FONDO SCALA", UTank,
                 InLevelTypes<1, 2>),
      // The table editor keeps its own copy, which follows every read and
      // edit; an edit also counts as a change of the table.
      {.name = "LevelTankDescription",
       .blocks = "VLCWTA",
       .label = kTankDescriptionLabel,
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = {.code = host::TYPE_PACKED_ASCII, .size = 32},
       .validity = InLevelTypes<1, 2>,
       .actions = {.post_edit = {"m_CopyDeviceToLocal_LevelTankDescription",
                                 "method_table_modified"},
                   .post_read = {"m_CopyDeviceToLocal_LevelTankDescription"},
                   .order = "re"}},
      LevelValue("TankContentMin",
                 "|en|TANK CONTENT MIN|de|TANKINHALT MIN.|fr|CONTENU MINIMUM|it|CONT. MIN.SERBAT",
                 UTank, InLevelTypes<1, 2>),
      LevelValue("TankContentMax",
                 "|en|TANK CONTENT MAX|de|TANKINHALT MAX.|fr|CONTENU MAXIMUM|it|CONT.SERB.MAX",
                 UTank, InLevelTypes<1, 2>),
      MeasuredValue("MeasuredTankContentAfterSimulation",
                    "|en|TANK CONTENT|de|TANKINHALT|fr|CONTENU CUVE|it|CONTENUTO SERB.", UTank,
                    InLevelTypes<1, 2>),
  };
}

}  // namespace variables::level
