// The device's watch over its process: the user limits (alarm windows) of
// pressure and sensor temperature, the counters of limit excursions, the
// peak-hold memories, the trend and the selector of what to reset.
// Pressure values take their unit from the pressure unit relation,
// temperatures from the temperature unit.
#include <string_view>
#include <vector>

#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"
#include "variables/unit_rules.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_0;
using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DYNAMIC;

// A float shown and edited with seven decimals, then bounded by WithFloatLimits, which appends
// -kFloatLimit and kFloatLimit as double limits after the two formats; the user limits and the
// peak memories of pressure share it, so both read the same way.
TypeDef PressureType() { return Float(WithFloatLimits(Formats(".7f", ".7f"))); }

// The temperature flag picks the whole shape at once: true gives the blocks with U, the UTemp unit
// rule and a one-decimal float with no limit steps; false gives "LCWT", no unit rule and
// PressureType. Only the class is left to the caller, and ObservationVariables passes CLASS_0 for
// the low pressure limit alone and CLASS_1 for the other three.
VariableDef UserLimit(std::string_view name, std::string_view label, host::VarClass var_class,
                      bool temperature) {
  // The three conditionals must stay in step: the U in the blocks appears exactly where a unit
  // rule is set, so changing one without the others would give a unit letter with no rule or a
  // rule with no letter.
  return {.name = name,
          .blocks = temperature ? "LCWUT" : "LCWT",
          .label = label,
          .classes = {var_class},
          .handling = Handling::W1,
          .unit_rule = temperature ? UTemp : nullptr,
          .type = temperature ? Float(Formats(".1f", ".1f")) : PressureType()};
}

// A two-byte unsigned count, handled H1 in CLASS_1, with display format " 4d" (space flag) and
// edit format "4d"; it has no unit and no limits, and its unit rule and validity stay at the
// record's defaults.
VariableDef Counter(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_1},
          .handling = Handling::H1,
          .type = Unsigned(2, Formats(" 4d", "4d"))};
}

// Pressure peak memory: dynamic besides CLASS_1, handled H1, and typed like the pressure user
// limits so that a peak and a limit are shown alike.
VariableDef PressurePeak(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_1, CLASS_DYNAMIC},
          .handling = Handling::H1,
          .type = PressureType()};
}

// Temperature peak memory: CLASS_0 plus dynamic, unit from UTemp, and a display format of ".1f"
// with an edit format of "6.1f". The user temperature limits use ".1f" for both.
VariableDef TemperaturePeak(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "LCWUT",
          .label = label,
          .classes = {CLASS_0, CLASS_DYNAMIC},
          .handling = Handling::H1,
          .unit_rule = UTemp,
          .type = Float(Formats(".1f", "6.1f"))};
}

}  // namespace

// Builds a fresh list on each call, in catalogue order: four user limits, six counters, six peak
// memories, the trend, then the reset selector.
std::vector<VariableDef> ObservationVariables() {
  // In both enumerations here the bound passed to Enumerated equals the highest entry code: 2 for
  // the trend's three entries 0 to 2, and 9 for the reset selector's ten entries 0 to 9, where 0
  // is kNoneText.
  return {
      UserLimit("Pressure1UserLowLimit",
                "|en|PminALARM WINDOW|de|Pmin PROZESS|fr|PRESSION mini|it|PROCESSO Pmin", CLASS_0,
                false),
      UserLimit("Pressure1UserHighLimit",
                "|en|PmaxALARM WINDOW|de|Pmax PROZESS|fr|PRESSION maxi|it|PROCESSO Pmax", CLASS_1,
                false),
      UserLimit("Temperature1UserLowLimit",
                "|en|TminALARM WINDOW|de|Tmin PROZESS|fr|TEMPERATURE mini|it|PROCESSO Tmin",
                CLASS_1, true),
      UserLimit("Temperature1UserHighLimit",
                "|en|TmaxALARM WINDOW|de|Tmax PROZESS|fr|TEMPERATURE maxi|it|PROCESSO Tmax",
                CLASS_1, true),
      Counter("ResetableOverPressure1Counter",
              "|en|COUNTER:P > Pmax|de|ZÄHLER P > Pmax|fr|NOMBRE P > Pmax|it|NUMERO P > Pmax"),
      Counter("ResetableUnderPressure1Counter",
              "|en|COUNTER:P < Pmin|de|ZÄHLER  P < Pmin|fr|NOMBRE P < Pmin|it|NUMERO P < Pmin"),
      Counter("ResetableOverTemperature1Counter",
              "|en|COUNTER:T > Tmax|de|ZÄHLER T > Tmax|fr|NOMBRE T > Tmax|it|NUMERO T > Tmax"),
      Counter("ResetableUnderTemperature1Counter",
              "|en|COUNTER:T < Tmin|de|ZÄHLER T < Tmin|fr|NOMBRE T < Tmin|it|NUMERO T < Tmin"),
      Counter("OverTemperature3Counter",
              "|en|PCB COUNT:T>Tmax|de|ZÄHL. EL. T>Tmax|fr|NBRE T>Tmax ÉL|it|NUM. T>Tmax EL"),
      Counter("UnderTemperature3Counter",
              "|en|PCB COUNT:T<Tmin|de|ZÄHL. EL. T<Tmin|fr|NBRE T<Tmin ÉL|it|NUM. T<Tmin EL"),
      PressurePeak("Pressure1MaxResetable",
                   "|en|MAX. MEAS.PRESS.|de|MAXIMALER DRUCK|fr|PRESSION  MAX|it|PRESS. MASSIMA"),
      PressurePeak("Pressure1MinResetable",
                   "|en|MIN. MEAS.PRESS.|de|MINIMALER DRUCK|fr|PRESSION  MINI|it|PRESS.  MINIMA"),
      TemperaturePeak("Temperature1MaxResetable",
                      "|en|MAX. MEAS.TEMP.|de|MAXIMALE TEMP.|fr|TEMP. MAX|it|TEMP. MASSIMA"),
      TemperaturePeak("Temperature1MinResetable",
                      "|en|MIN. MEAS.TEMP.|de|MINIMALE TEMP.|fr|TEMP. MINI|it|TEMP. MINIMA"),
      TemperaturePeak("Temperature3Max",
                      "|en|PCB MAX. TEMP.|de|MAX EL. TEMP|fr|Tmax ÉLECTRONIQ|it|EL. MAX TEMP"),
      TemperaturePeak("Temperature3Min",
                      "|en|PCB MIN. TEMP.|de|MIN.EL. TEMP|fr|Tmin ÉLECTRONIQ|it|MIN TEMP. ELET."),
      {.name = "Tendency",
       .blocks = "LCWT",
       .label = "|en|MEAS. VAL. TREND|de|TENDENZ MESSWERT|fr|TENDANCE MESURE|it|TEND.VAL. DI MIS",
       .classes = {CLASS_0, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = Enumerated(1, 2,
                          {Entry(0, "|en|Constant|de|Konstant|fr|Constant|it|Costante"),
                           Entry(1, "|en|Decreasing|de|Fallend|fr|Décroissant|it|Decresce"),
                           Entry(2, "|en|Increasing|de|Steigend|fr|Croissant|it|Aumenta")})},
      // What a written choice clears is the device's concern.
      {.name = "ResetTransmitterObservation",
       .blocks = "LCWT",
       .label = "|en|RESET PEAKHOLD|de|RESET SCHLEPPZEI|fr|RESET ENREGIST.|it|RESET PARAMETRI",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(
           1, 9,
           {Entry(0, kNoneText),
            Entry(1, "|en|Max. Pressure|de|Maximaler Druck|fr|Pression Max.|it|Max. Pressione"),
            Entry(2, "|en|Min. Pressure|de|Minimaler Druck|fr|Pression Min.|it|Min. Press."),
            Entry(3, "|en|Pmax history|de|Pmax Anzahl|fr|Pmax historique|it|Storia Pmax"),
            Entry(4, "|en|Pmin history|de|Pmin Anzahl|fr|Pmin historique|it|Storia Pmin"),
            Entry(5, "|en|Max. Temp.|de|Maximale Temp.|fr|Temp. Max.|it|Max. Temp"),
            Entry(6, "|en|Min. Temp.|de|Minimale Temp.|fr|Temp. Min.|it|Min. Temp."),
            Entry(7, "|en|Tmax history|de|Tmax Anzahl|fr|Tmax historique|it|Storia Tmax"),
            Entry(8, "|en|Tmin history|de|Tmin Anzahl|fr|Tmin historique|it|Storia Tmin"),
            Entry(9, "|en|Reset All|de|Alle|fr|Remise à zéro total|it|Reset totale")})},
  };
}

}  // namespace variables::output_diagnosis
