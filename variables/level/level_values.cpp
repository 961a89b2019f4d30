// The level values: the range of the linear level type, the two points of
// the wet calibration with their pressures, the device's copy of the full
// point and the measured level before linearisation.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"
#include "variables/unit_rules.h"

namespace variables::level {

namespace {

// The wet calibration of the two types that measure a height.
void WetCalibrationValid(VarContext& ctx) {
  ctx.SetValidity(InLevelMode(ctx) && LevelTypeEither(ctx, 0, 2) && ctx.Eq("LevelAdjustMode", 0));
}

// Shown in the pressure unit through the unit relation, so no unit here.
VariableDef CalibrationPressure(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "VLCWT",
          .label = label,
          .classes = {host::CLASS_1},
          .handling = Handling::H1,
          .type = FloatRange(".4f", ".4f"),
          .validity = WetCalibrationValid};
}

constexpr std::string_view kFullCalibration =
    "|en|FULL CALIB.|de|ABGLEICH VOLL|fr|ÉTALONNAGE PLEIN|it|CALIB.DI PIENO";

}  // namespace

std::vector<VariableDef> LevelValueVariables() {
  return {
      LevelValue("LevelLowerRangeValue",
                 "|en|SET LRV|de|MESSANFG SETZEN|fr|AJUST. DÉBUT ÉCH|it|VAL.MIN.LIVELLO", ULevel0,
                 InLevelType<0>),
      LevelValue("LevelUpperRangeValue",
                 "|en|SET URV|de|MESSENDE SETZEN|fr|AJUSTEM. FIN ÉCH|it|VAL.MAX.LIVELLO", ULevel0,
                 InLevelType<0>),
      LevelValue("LowLevel",
                 "|en|EMPTY CALIB.|de|ABGLEICH LEER|fr|ÉTALONNAGE VIDE|it|CALIB.DI VUOTO", ULevel,
                 WetCalibrationValid),
      LevelValue("HighLevel", kFullCalibration, ULevel, WetCalibrationValid),
      // What the device holds, read only to compare it before a download:
      // always valid, and plain formats without limits.
      {.name = "HighLevel_DIAGNOSTIC",
       .blocks = "VLCWUT",
       .label = kFullCalibration,
       .classes = {host::CLASS_1},
       .handling = Handling::W1,
       .unit_rule = ULevel,
       .type = Float({})},
      CalibrationPressure("LowLevelPressure",
                          "|en|EMPTY PRESSURE|de|DRUCK LEER|fr|PRESS. CUVE VIDE|it|MIN.VAL.PRESS."),
      CalibrationPressure("HighLevelPressure",
                          "|en|FULL PRESSURE|de|DRUCK VOLL|fr|PRESS.CUVE PLEIN|it|MASSIMA PRESS."),
      MeasuredValue("MeasuredLevelAfterSimulation",
                    "|en|LEVEL BEFORE LIN|de|FÜLLSTAND V.LIN.|fr|NIVEAU ACTUEL|it|MISURA LIVELLO",
                    ULevel, InLevelTypes<0, 2>),
  };
}

}  // namespace variables::level
