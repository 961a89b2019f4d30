// The item arrays: the device variables by code, the four dynamic variables
// chosen from them by the current codes, the display format and the points
// of the linearisation table.
#include <string>

#include "arrays/array_def.h"

namespace arrays {
namespace {

// The ten device-variable collections, by device variable code.
std::vector<ElementDef> DeviceVariables() {
  // An entry's position here is its device variable code: entry 0 is code 0, and so on through
  // code 9. Reordering the list changes which variable a code selects.
  static constexpr std::string_view kCollections[] = {
      "var_collection_Pressure1AfterDamping",
      "var_collection_Pressure1AfterCalibration",
      "var_collection_Pressure1AfterSensor",
      "var_collection_MeasuredTemperature1",
      "var_collection_MeasuredTemperature3",
      "var_collection_FlowAfterSupression",
      "var_collection_Totalizer1Float",
      "var_collection_Totalizer2Float",
      "var_collection_MeasuredLevelAfterSimulation",
      "var_collection_MeasuredTankContentAfterSimulation",
  };
  std::vector<ElementDef> elements;
  // The bound must stay equal to the number of entries in kCollections, since each code indexes it
  // directly.
  for (std::int16_t code = 0; code < 10; ++code) {
    // These elements are collections rather than variables, and carry no description or help.
    elements.push_back({code, kCollections[code], host::KIND_COLLECTION});
  }
  return elements;
}

// The variables of the 32 points of one axis of the linearisation table,
// point k named `prefix` followed by k.
std::vector<std::string> PointNames(std::string_view prefix) {
  std::vector<std::string> names;
  // For example, prefix "LE_InputVolume_1_" gives names ending _0 through _31. to_string adds no
  // padding, so k = 5 yields "LE_InputVolume_1_5", not "_05".
  for (int k = 0; k < 32; ++k) names.push_back(std::string(prefix) + std::to_string(k));
  return names;
}
const std::vector<std::string>& LevelPoints() {
  // Built once on first use, so the plain and the _com level arrays read the same 32 names.
  static const std::vector<std::string> kNames = PointNames("LEInputLevelManual_1_");
  return kNames;
}
const std::vector<std::string>& VolumePoints() {
  // Same as LevelPoints, for the volume axis.
  static const std::vector<std::string> kNames = PointNames("LE_InputVolume_1_");
  return kNames;
}

// Point k at index `first` + k.
std::vector<ElementDef> TablePoints(const std::vector<std::string>& names, std::int16_t first) {
  std::vector<ElementDef> elements;
  // Reads names[0] to names[31], so names needs at least 32 entries; PointNames always makes
  // exactly 32.
  for (std::int16_t k = 0; k < 32; ++k) {
    // The cast is needed because int16 plus int16 promotes to int. For first = 10020 the indices
    // run from 10020 to 10051, which fits in int16; for first = 0 they run from 0 to 31.
    elements.push_back({static_cast<std::int16_t>(first + k), names[k]});
  }
  return elements;
}

}  // namespace

// Eight records: the device variables by code, four dynamic variables, the device id, the format
// entry at index 86, and the two axes of the linearisation table. Each axis appears twice, once
// indexed from 0 and once from 10020.
std::vector<ArrayDef> ItemArrays() {
  // The dynamic variables have no fixed elements. Each of indices 1 to 4 is resolved when
  // computed, to the element of transmitter_variables whose index equals the current value of its
  // code variable. For example, primary_variable_code = 0 gives
  // var_collection_Pressure1AfterDamping. The position triple is what the message names when a
  // code selects nothing. Descriptions and help hold one text per language, with a |xx| marker
  // before every language after the first.
  return {
      {.name = "transmitter_variables",
       .help = "Field Device Variable- Digital measurement that changes with respect to time "
               "without user intervention."
               "|fr|Variable d'instrument- Mesure numérique qui varie dans le temps sans "
               "intervention de l'utilisateur."
               "|de|Feldgeräte Variable- digitaler Meßwert der ohne Zutun des Bedieners zeitweise "
               "seinen Wert ändern kann."
               "|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no "
               "kannsyouniha eikyousaremasenn.",
       .elements = DeviceVariables()},
      {.name = "dynamic_variables",
       .chosen =
           {{1,
             "transmitter_variables",
             "primary_variable_code",
             {commands::kDeviceSource, 1541, 35},
             "PV"
             "|fr|VP"
             "|de|PV"
             "|kt|.b.PV.e.",
             "Primary Variable- Digital representation that tracks the Analog Output(if it exists) "
             "Number 1, under normal operating modes."
             "|fr|Variable primaire- Représentation numérique qui, dans les modes de "
             "fonctionnement normaux, suit la sortie analogique numéro 1 (si elle existe)."
             "|de|Hauptvariable- digitaler Meßwert der den analogen Ausgang Nr.1 steuert (falls "
             "vorhanden), bei normaler Betriebsart."
             "|kt|itizi hennsuu - no-maru opere-thinngu mo-dodeno "
             "anarogusyuturyoku(sonnzaisurubaai).b.No.1.e.no dezitaruhyouzidesu."},
            {2,
             "transmitter_variables",
             "secondary_variable_code",
             {commands::kDeviceSource, 1542, 33},
             "SV"
             "|fr|SV"
             "|de|SV"
             "|kt|.b.SV.e.",
             "Secondary Variable- Digital representation that tracks the Analog Output(if it "
             "exists) Number 2, under normal operating modes."
             "|fr|Variable secondaire- Représentation numérique qui, dans les modes de "
             "fonctionnement normaux, suit la sortie analogique numéro 2 (si elle existe)."
             "|de|Zweite Variable- digitaler Meßwert der den analogen Ausgang Nr.2 steuert (falls "
             "vorhanden), bei normaler Betriebsart."
             "|kt|nizi hennsuu - no-maru opere-thinngu mo-dodeno "
             "anarogusyuturyoku(sonnzaisurubaai).b.No.2.e.no dezitaruhyouzidesu."},
            {3,
             "transmitter_variables",
             "tertiary_variable_code",
             {commands::kDeviceSource, 1543, 34},
             "TV"
             "|fr|TV"
             "|de|TV"
             "|kt|.b.TV.e.",
             "Tertiary Index into Dynamic Variables Array- An index location, that indicates which "
             "Field Device dynamic variable has been mapped into the Tertiary Variable dynamic "
             "variable."
             "|fr|Index tertiaire de groupe de variables dynamiques- Index indiquant à quelle "
             "variable dynamique d'instrument correspond la variable dynamique tertiaire."
             "|de|Dritter Index in der Aufstellung dynamischer Variablen- ein Indexort, der "
             "anzeigt welche dynamische Variable eines Feldgerätes eingetragen wurde als dritte "
             "dynamische Variable."},
            {4,
             "transmitter_variables",
             "fourth_variable_code",
             {commands::kDeviceSource, 1544, 36},
             "4V"
             "|fr|Var 4"
             "|kt|4.b.V.e.",
             "4th Variable- Digital representation that tracks Analog Output(if it exists) Number "
             "4, under normal operating modes."
             "|fr|Variable quatrième- Représentation numérique qui, dans les modes de "
             "fonctionnement normaux, suit la sortie analogique numéro 4 (si elle existe)."
             "|de|Vierte Variable- digitaler Meßwert der den Ausgang Nr.4 steuert (falls "
             "vorhanden), bei normaler Betriebsart."
             "|kt|yozi hennsuu - no-maru opere-thinngu mo-dodeno "
             "anarogusyuturyoku(sonnzaisurubaai).b.No.4.e.no dezitaruhyouzidesu."}}},
      {.name = "hart_var",
       .elements = {{1, "device_id", host::KIND_VARIABLE,
                     "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e."}}},
      {.name = "format_table", .label = "FORMAT_TABLE", .elements = {{86, "format"}}},
      {.name = "XValue_00_00", .elements = TablePoints(LevelPoints(), 0)},
      {.name = "XValue_00_00_com", .elements = TablePoints(LevelPoints(), 10020)},
      {.name = "YValue_00_00", .elements = TablePoints(VolumePoints(), 0)},
      {.name = "YValue_00_00_com", .elements = TablePoints(VolumePoints(), 10020)},
  };
}

}  // namespace arrays
