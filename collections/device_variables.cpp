// The ten device-variable collections: one device variable each, under the
// 15 member names of a HART device variable. Element n of
// transmitter_variables is the collection of device variable code n.
#include "collections/collection_def.h"

namespace collections {
namespace {

// Help of the DIGITAL_UNITS member in all ten collections. Like every text in this file, it is one
// string with the English section unmarked at the front and further language sections after the
// markers |fr|, |de| and |kt|.
constexpr std::string_view kUnitHelp =
    "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value "
    "representation, Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and "
    "Upper Sensor Limit."
    "|fr|Unité de variable d'instrument- Unité physique à afficher avec la représentation "
    "numérique, l'étendue de mesure réglée minimum, la valeur haute d'échelle, la valeur basse "
    "d'échelle, le maxi de gamme et le mini de gamme."
    "|de|Einheit Variable Feldgerät- Physikal.Einheit angezeigt mit dem digitalen Wert für "
    "min.Meßspanne, Meßende, Meßanfang, untere Meßbereichsgrenze und obere Meßbereichsgrenze."
    "|kt|fwi-rudodebaisu bariaburu tanni - tanniha dezitaruti, saisyousupann, .b.Upper "
    ".e.rennziti, .b.Lower .e.rennziti, .b.Lower .e.sennsa-rimiltuto, .b.Upper "
    ".e.sennsa-rimiltutono hyouzini siyousaremasu.";
// Help of each collection's DIGITAL_VALUE member. That member's description is an empty string, so
// this help is the only text it carries.
constexpr std::string_view kValueHelp =
    "Field Device Variable Value- Digital value that changes magnitude with respect to time with "
    "no user intervention."
    "|fr|Valeur de variable d'instrument- Valeur numérique qui varie dans le temps sans "
    "l'intervention de l'utilisateur."
    "|de|Wert Variable Feldgerät- digitaler Wert, der sich ohne Zutun des Anwenders zeitweise "
    "verändert."
    "|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha "
    "eikyousaremasenn.";
// Default help of ANALOG_VALUE, taken through DeviceVariable::analog_help. An entry that passes a
// seventh value replaces it, and the first pressure entry passes an empty one.
constexpr std::string_view kAnalogHelp =
    "Analog Output Value- Value that tracks the Digital Value representation, under normal "
    "operating modes."
    "|fr|Valeur de sortie analogique- Valeur qui suit la représentation numérique dans les modes "
    "de fonctionnement normaux."
    "|de|Wert Analogausgang- Wert der direkt der digitalen Variable folgt, unter normalen "
    "Betriebsbedingungen."
    "|kt|.b.AO (.e.anarogusyuturyokuti) - no-maru opere-thinngu mo-dodeno dezitarutide "
    "hyouzisimasu.";
// Help of PERCENT_RANGE. In every collection this member reads MeasuredValuePercent, whatever the
// device variable.
constexpr std::string_view kPercentHelp =
    "Percent of Range- Variable that tracks the Digital Value representation with respect to the "
    "range defined by the Lower Range Value and Upper Range Value, for normal operating modes. The "
    "units of this variable are always in percent."
    "|fr|Pourcentage d'échelle- Variable qui, dans les modes de fonctionnement normaux, suit la "
    "représentation numérique sur l'étendue de mesure définie par les valeurs haute et basse de "
    "l'échelle. Cette variable est toujours exprimée en pourcentage."
    "|de|Prozent Meßspanne- Variable, die den dig. Wert darstellt mit Bezug zur Meßspanne, die "
    "durch Meßanfang und Meßende bestimmt ist. Für normale Betriebsbedinungen. Die Einheit ist "
    "immer Prozent."
    "|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper .e.rennzitiniyoru dezitaruti "
    "hyouzidesu. tanniha tuneni pa-senntodesu.";

// Labels shared by one kind of device variable: the pressure label goes to three entries, the
// temperature label to two and the mass-flow label to three. The level and tank-content entries
// write their own labels inline.
constexpr std::string_view kPressureLabel = "Pres|fr|Pression|de|Druck|kt|aturyoku";
constexpr std::string_view kTemperatureLabel = "Temp|fr|Temp|de|Temperatur|kt|onndo";
constexpr std::string_view kFlowLabel = "Mass flo|fr|Débit masse|de|Massefluß|kt|situryou ryuuryou";

// What differs from one device variable to the next.
struct DeviceVariable {
  // Becomes CollectionDef::name, the name the collection is bound and found by.
  std::string_view collection;
  std::string_view label;
  // Item of the DIGITAL_VALUE member.
  std::string_view digital_value;
  // Item of the ANALOG_VALUE member.
  std::string_view analog_value;
  // Items of UPPER_RANGE_VALUE and LOWER_RANGE_VALUE, which differ between pressure, flow, level
  // and tank content.
  std::string_view upper_range_value;
  std::string_view lower_range_value;
  // The only defaulted field. An entry written with six values keeps kAnalogHelp, and a seventh
  // value replaces it.
  std::string_view analog_help = kAnalogHelp;
};

// Builds one collection with the same 15 members in the same order every time. Only DIGITAL_VALUE,
// ANALOG_VALUE, UPPER_RANGE_VALUE and LOWER_RANGE_VALUE take their items from v. The rest read
// fixed items in every collection; for example DIGITAL_UNITS, SENSOR_UNITS and RANGE_UNITS all
// read dummy_unit. No member sets a kind, so all of them stay KIND_VARIABLE.
CollectionDef Collection(const DeviceVariable& v) {
  // The label converts to an engaged optional, so ComputeCollection sets a label on each of these
  // ten collections. The member list order here is the order in which ComputeCollection adds the
  // members.
  return {
      v.collection,
      v.label,
      {
          {.name = "DIGITAL_UNITS",
           .item = "dummy_unit",
           .description = "Unit"
                          "|fr|Unité phys"
                          "|de|Phys.Einheit"
                          "|kt|tanni",
           .help = kUnitHelp},
          {.name = "DIGITAL_VALUE", .item = v.digital_value, .description = "", .help = kValueHelp},
          {.name = "ANALOG_VALUE",
           .item = v.analog_value,
           .description = "AO"
                          "|fr|AO"
                          "|de|Analogausgang"
                          "|kt|.b.AO.e.",
           .help = v.analog_help},
          {.name = "PERCENT_RANGE",
           .item = "MeasuredValuePercent",
           .description = "% rnge"
                          "|fr|% éch"
                          "|de|% Meßspanne"
                          "|kt|% rennzi",
           .help = kPercentHelp},
          {.name = "SENSOR_UNITS",
           .item = "dummy_unit",
           .description = "Snsr unit"
                          "|fr|Unité capt"
                          "|de|Sensoreinheit"
                          "|kt|sennsa-rimiltuto",
           .help = ""},
          {.name = "UPPER_SENSOR_LIMIT",
           .item = "dummy_parPressure1UpperCalWritten",
           .description = "USL"
                          "|fr|MaxG"
                          "|de|Ob.Meßb.grenze"
                          "|kt|.b.USL.e.",
           .help = ""},
          {.name = "LOWER_SENSOR_LIMIT",
           .item = "dummy_parPressure1LowerCalWritten",
           .description = "LSL"
                          "|fr|MinG"
                          "|de|Unt.Meßb.grenze"
                          "|kt|.b.LSL.e.",
           .help = ""},
          {.name = "MINIMUM_SPAN",
           .item = "dummy_parMinSpan",
           .description = "Min span"
                          "|fr|EMR mini"
                          "|de|Min.Meßspanne"
                          "|kt|saisyou supann",
           .help = ""},
          {.name = "SENSOR_SERIAL_NUMBER",
           .item = "dummy_parSensorSerialNumber",
           .description = "Snsr s/n"
                          "|fr|N° série capt"
                          "|de|Sensor Seriennr."
                          "|kt|sennsa- .b.S/N.e.",
           .help = ""},
          {.name = "ALARM_CODE",
           .item = "AlarmBehaviourValue",
           .description = "AO Alrm typ"
                          "|fr|Type al SA"
                          "|de|An.ausg.Alarmtyp"
                          "|kt|.b.AO .e.ara-mutaipu",
           .help = ""},
          {.name = "TRANSFER_FUNCTION",
           .item = "output_transfer_function",
           .description = "Xfer fnctn"
                          "|fr|Fonct tr"
                          "|de|Uebertr.funkt."
                          "|kt|dennsou taipu",
           .help = ""},
          {.name = "RANGE_UNITS",
           .item = "dummy_unit",
           .description = "Rnge unit"
                          "|fr|Unité échelle"
                          "|de|Einheit"
                          "|kt|rennzi tanni",
           .help = ""},
          {.name = "UPPER_RANGE_VALUE",
           .item = v.upper_range_value,
           .description = "URV"
                          "|fr|VHE"
                          "|de|Meßende"
                          "|kt|.b.URV.e.",
           .help = ""},
          {.name = "LOWER_RANGE_VALUE",
           .item = v.lower_range_value,
           .description = "LRV"
                          "|fr|VBE"
                          "|de|Meßanfang"
                          "|kt|.b.LRV.e.",
           .help = ""},
          {.name = "DAMPING_VALUE",
           .item = "ActivePressure1Damping",
           .description = "Damp"
                          "|fr|Amort"
                          "|de|Dämpfung"
                          "|kt|dannpinngu",
           .help = ""},
      }};
}

}  // namespace

// Returns the ten collections in kVariables order. Position n must stay the collection of device
// variable code n, so inserting or moving an entry shifts the code of every entry after it.
std::vector<CollectionDef> DeviceVariableCollections() {
  // Every entry except Totalizer 1 takes CurrentValue as its analog value.
  constexpr std::string_view kCurrent = "CurrentValue";
  constexpr std::string_view kPressureUrv = "PressureUpperRangeValue";
  constexpr std::string_view kPressureLrv = "PressureLowerRangeValue";
  constexpr std::string_view kFlowUrv = "FlowUpperRangeValue";
  constexpr std::string_view kFlowLrv = "FlowLowerRangeValue";
  // Each entry is aggregate-initialised in field order: collection, label, digital value, analog
  // value, URV, LRV, then an optional analog help. The collection name of the sixth entry is
  // spelled differently from its digital-value item, and both spellings stand as written.
  const DeviceVariable kVariables[] = {
      {"var_collection_Pressure1AfterDamping", kPressureLabel, "Pressure1AfterDamping", kCurrent,
       kPressureUrv, kPressureLrv, ""},
      {"var_collection_Pressure1AfterCalibration", kPressureLabel, "Pressure1AfterCalibration",
       kCurrent, kPressureUrv, kPressureLrv},
      {"var_collection_Pressure1AfterSensor", kPressureLabel, "Pressure1AfterSensor", kCurrent,
       kPressureUrv, kPressureLrv},
      // The temperatures carry the pressure range.
      {"var_collection_MeasuredTemperature1", kTemperatureLabel, "MeasuredTemperature1", kCurrent,
       kPressureUrv, kPressureLrv},
      {"var_collection_MeasuredTemperature3", kTemperatureLabel, "MeasuredTemperature3", kCurrent,
       kPressureUrv, kPressureLrv},
      {"var_collection_FlowAfterSupression", kFlowLabel, "FlowAfterSuppression", kCurrent, kFlowUrv,
       kFlowLrv},
      // Totalizer 1 shows the percent value as its analog value.
      {"var_collection_Totalizer1Float", kFlowLabel, "Totalizer1Float", "MeasuredValuePercent",
       kFlowUrv, kFlowLrv},
      {"var_collection_Totalizer2Float", kFlowLabel, "Totalizer2Float", kCurrent, kFlowUrv,
       kFlowLrv},
      {"var_collection_MeasuredLevelAfterSimulation", "|en|LEVEL_Collection",
       "MeasuredLevelAfterSimulation", kCurrent, "LevelUpperRangeValue", "LevelLowerRangeValue"},
      {"var_collection_MeasuredTankContentAfterSimulation", "|en|TANKCONTENT_Collection",
       "MeasuredTankContentAfterSimulation", kCurrent, "TankContentUpperRangeValue",
       "TankContentLowerRangeValue"},
  };
  // A new vector on every call. The string_views copied out of the local kVariables point at
  // string literals and constexpr data, so the records stay valid after this function returns.
  std::vector<CollectionDef> defs;
  for (const auto& v : kVariables) defs.push_back(Collection(v));
  return defs;
}

}  // namespace collections
