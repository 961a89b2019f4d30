// The 4 to 20 mA output: the current itself, its characteristic, the
// current on alarm, the lower limit and the four values of the current trim.
#include "text/units.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DYNAMIC;

// A trim value in mA between its two limits, shown and edited alike.
TypeDef TrimType(host::Variant low, host::Variant high) {
  // Min and Max take the limits by move, so each trim variable keeps its own pair. Callers pass
  // plain numbers (3.8 and 4.2, 19.5 and 20.5, -0.2 and 0.2) or Whole(-1) and Whole(1), and all of
  // these end up in the same Min and Max slots. The ".3f" format shows a value such as 4 as 4.000
  // both on display and in the editor, whereas MaxAlarmCurrent below edits with "6.3f".
  return Float(
      {DisplayFormat(".3f"), EditFormat(".3f"), Min(std::move(low)), Max(std::move(high))});
}

}  // namespace

// Builds the definitions anew on each call and returns them by value. It covers the live output
// current, the output settings, and the four trim values. The live current is H1 and CLASS_1 plus
// CLASS_DYNAMIC, and the settings are W1 and CLASS_2. The two trim targets are W3 with ranges
// around 4 and 20 mA. The two offsets are W2 and CLASS_DYNAMIC with small ranges around zero.
std::vector<VariableDef> CurrentOutputVariables() {
  // In every Enumerated call here, the second argument equals the highest entry value, for example
  // 3 for the four characteristics numbered 0 to 3 and 1 for the two minimum-current choices.
  // Adding an entry therefore means raising that number too. Some entry labels carry only an
  // English text, such as the alarm modes and "3.8 mA", while the others carry all four languages.
  return {
      {.name = "CurrentValue",
       .blocks = "LCWTU",
       .label = "|en|OUTPUT CURRENT|de|AUSGANGSSTROM|fr|SORTIE COURANT|it|VALORE CORRENTE",
       .classes = {CLASS_1, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .unit = text::kMilliampere,
       .type = Float(Formats(".3f", "6.3f"))},
      {.name = "CurrentOutputCharacteristics",
       .blocks = "LCWT",
       .label = "|en|CURRENT CHARACT.|de|KENNLINIE STROM|fr|CARACT.SORTIE mA|it|CARATT. CORRENTE",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(
           1, 3,
           {Entry(0, "|en|Linear|de|Linear|fr|Linéaire|it|Lineare"),
            Entry(1, "|en|Bi-linear|de|Bi-linear|fr|Bi-linéaire|it|Bi-lineare"),
            Entry(2, "|en|Linear inverse|de|Linear invers|fr|Linéaire inversé|it|Lineare Inversa"),
            Entry(3,
                  "|en|Bi-linear invers|de|Bi-linear invers|fr|Bi-linéare inversé|it|Bi-linear "
                  "inversa")})},
      {.name = "AlarmBehaviourValue",
       .blocks = "LCWT",
       .label = "|en|OUTPUT FAIL MODE|de|STROM BEI ALARM|fr|SORTIE SI ALARME|it|ALLARME CORRENTE",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(
           1, 2,
           {Entry(0, "|en|Min. Alarm(-10%)"), Entry(1, "|en|Max. Alarm (110%)"),
            Entry(2,
                  "|en|Hold meas. Value|de|Messwert halten|fr|Fixer val. Mésurée|it|Hold meas. "
                  "Value")})},
      {.name = "MaxAlarmCurrent",
       .blocks = "LCWUT",
       .label = "|en|SET MAX. ALARM|de|MAX. ALARMSTROM|fr|VALIDER mA MAXI|it|IMP. ALLARME MAX",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .unit = text::kMilliampere,
       .type = Float({DisplayFormat(".3f"), EditFormat("6.3f"), Min(Whole(21)), Max(Whole(23))})},
      {.name = "FourMaCurrentLimit",
       .blocks = "LCWT",
       .label = "|en|SET MIN. CURRENT|de|MINSTROM SETZEN|fr|VALIDER mA MINI|it|IMP.CORRENTE MIN",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(1, 1, {Entry(0, "|en|3.8 mA"), Entry(1, "|en|4.0 mA")})},
      // The trim targets: writable only while the current is simulated.
      {.name = "LowCalWrittenCurrent",
       .blocks = "LCWUT",
       .label = "|en|CURR. TRIM  4mA|de|STROM TRIMM 4mA|fr|AJUSTEMENT 4mA|it|AGGIU.CORR. 4mA",
       .classes = {CLASS_2},
       .handling = Handling::W3,
       .unit = text::kMilliampere,
       .type = TrimType(3.8, 4.2)},
      {.name = "HighCalWrittenCurrent",
       .blocks = "LCWUT",
       .label = "|en|CURR. TRIM  20mA|de|STROM TRIMM 20mA|fr|AJUSTEMENT 20mA|it|AGGIU.CORR. 20mA",
       .classes = {CLASS_2},
       .handling = Handling::W3,
       .unit = text::kMilliampere,
       .type = TrimType(19.5, 20.5)},
      {.name = "LowCalOffsetCurrent",
       .blocks = "LCWUT",
       .label = "|en|OFFSET 4mA TRIM|de|OFFSET 4mA TRIM|fr|OFFSET 4mA P.|it|AGGIU.OFFSET 4mA",
       .classes = {CLASS_1, CLASS_DYNAMIC},
       .handling = Handling::W2,
       .unit = text::kMilliampere,
       .type = TrimType(-0.2, 0.2)},
      {.name = "HighCalOffsetCurrent",
       .blocks = "LCWUT",
       .label = "|en|OFFSET 20mA TRIM|de|OFFSET 20mA TRIM|fr|OFFSET 20mA P.|it|AGGI.OFFSET 20mA",
       .classes = {CLASS_1, CLASS_DYNAMIC},
       .handling = Handling::W2,
       .unit = text::kMilliampere,
       .type = TrimType(Whole(-1), Whole(1))},
      {.name = "Pressure1LimitExcessAlarmCurrent",
       .blocks = "LCWT",
       .label = "|en|ALT.CURR.OUTPUT|de|AL. STROM VERH.|fr|COMP. mA SI ALAR|it|COMPORT.ALL.COR.",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Enumerated(1, 1, {Entry(0, "|en|NAMUR"), Entry(1, "|en|normal")})},
  };
}

}  // namespace variables::output_diagnosis
