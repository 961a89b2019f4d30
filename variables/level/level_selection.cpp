// How the device derives the level: the level type, the measurand of each
// type, the calibration mode and what the current output follows. Every
// other level variable reads these to decide its validity and unit.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"

namespace variables::level {

namespace {

// LevelType itself is valid whenever the device measures level (OperatingMode 1), whatever type is
// chosen, so the type can always be changed in level mode.
void InLevelModeValid(VarContext& ctx) { ctx.SetValidity(InLevelMode(ctx)); }

// A new selection makes other level parameters valid: read them back, with
// the display format the device derives from them.
VariableDef ReadBackSelector(std::string_view name, std::string_view label, TypeDef type,
                             Rule validity) {
  // Setting gives the shared record shape with name, label, type and validity; only the blocks and
  // the actions are changed afterwards.
  VariableDef def = Setting(name, label, std::move(type), validity);
  // Appending A to the block list gives the record an action block, which carries the post-write
  // methods set on the next line.
  def.blocks = "VLCWTA";
  // After a write the main-line display format is read, then update_LevelParameter runs; a caller
  // may insert further methods before these two, as LevelType does.
  def.actions.post_write = {"read_DisplayMainlineFormat", "update_LevelParameter"};
  return def;
}

}  // namespace

// Returns the six selection records in catalogue order: the level type, one measurand selector for
// each of types 0, 1 and 2, the calibration mode and the current assignment.
std::vector<VariableDef> LevelSelectionVariables() {
  // The first argument of Enumerated is the top code of the entries that follow: 2 for the three
  // level types 0 to 2 here.
  VariableDef level_type = ReadBackSelector(
      "LevelType", "|en|LEVEL MODE|de|FÜLLSTANDSTYP|fr|TYPE DE NIVEAU|it|MODO LIVELLO",
      Enumerated(2, {Entry(0, "|en|Linear|de|Linear|fr|Linéaire|it|Linear"),
                     Entry(1,
                           "|en|Pressure Linearized|de|Druck mit Kennlinie|fr|Pression "
                           "Linearisé|it|Pressure Linearized"),
                     Entry(2,
                           "|en|Height Linearized|de|Höhe mit Kennlinie|fr|Niveau "
                           "Linearisé|it|Height Linearized")}),
      InLevelModeValid);
  // Another level type also moves the dynamic-variable assignments.
  level_type.actions.post_write.insert(level_type.actions.post_write.begin(), "read_command50");
  // LevelType alone among these records gets a post-edit method, next to its post-write list of
  // three methods: read_command50, then the two read-back methods.
  level_type.actions.post_edit = {"post_edit_LevelType"};
  // The order string puts w before e; no other selection record sets one.
  level_type.actions.order = "we";

  // Each measurand selector is valid only in level mode with its own type, read afresh through
  // InLevelType; LevelAdjustMode counts in types 0 and 2, LevelMode only in type 2.
  return {
      std::move(level_type),
      ReadBackSelector(
          "MeasurandLinear",
          "|en|LIN. MEASURAND|de|MESSGR. LINEAR|fr|VALEUR LINÉAIRE|it|GRAND. MIS. LIN.",
          Enumerated(3, {Entry(0, "|en|Height|de|Füllhöhe|fr|Niveau|it|Altezza"),
                         Entry(1, "|en|Volume|de|Volumen|fr|Volume|it|Volume"),
                         Entry(2, "|en|Mass|de|Masse|fr|Masse|it|Mass"),
                         Entry(3, "|en|% (Height)|de|% (Füllhöhe)|fr|% (Niveau)|it|% (altezza)")}),
          InLevelType<0>),
      ReadBackSelector(
          "MeasurandLinearized",
          "|en|LINd. MEASURAND|de|MESSGR.LINEARIS.|fr|VALEUR LINEARISE|it|GRAND. LINEAR.TA",
          Enumerated(2, {Entry(0,
                               "|en|Pressure and Volume|de|Druck und Volumen|fr|Pression et "
                               "Volume|it|Pressione e volume"),
                         Entry(1,
                               "|en|Pressure and Mass|de|Druck und Masse|fr|Pression et "
                               "Masse|it|Pressione e massa"),
                         Entry(2,
                               "|en|Pressure and %|de|Druck und %|fr|Pression et %|it|Pressione "
                               "e %")}),
          InLevelType<1>),
      ReadBackSelector(
          "MeasurandCombined",
          "|en|COMB.MEASURAND|de|MESSGR.KOMB.|fr|VALEUR COMBINEE|it|GRAND. COMBINATA",
          Enumerated(
              5,
              {Entry(0,
                     "|en|Height and Volume|de|Höhe und Volumen|fr|Niveau et Volume|it|Altezza e "
                     "volume"),
               Entry(1,
                     "|en|Height and Mass|de|Höhe und Masse|fr|Niveau et Masse|it|Altezza e "
                     "masse"),
               Entry(2, "|en|Height and %|de|Höhe und %|fr|Niveau et %|it|Altezza e  %"),
               Entry(3,
                     "|en|% Height and Volume|de|% Höhe und Volumen|fr|% Niveau et Volume|it|% "
                     "Altezza e volume"),
               Entry(4,
                     "|en|% Height and Mass|de|% Höhe und Masse|fr|% Niveau et Masse|it|% "
                     "Altezza e massa"),
               Entry(5,
                     "|en|% Height and %|de|% Höhe und %|fr|% Niveau et %|it|% Altezza e "
                     "%")}),
          InLevelType<2>),
      // Wet or dry calibration exists in the two types that measure a height.
      Setting("LevelAdjustMode",
              "|en|CALIBRATION MODE|de|ABGLEICHMODUS|fr|MODE ÉTALONNAGE|it|MODAL. TARATURA",
              Enumerated(1, {Entry(0, "|en|Wet|de|Nass|fr|Mouillé|it|Bagnata"),
                             Entry(1, "|en|Dry|de|Trocken|fr|Sec|it|Secco")}),
              InLevelTypes<0, 2>),
      Setting("LevelMode",
              "|en|ASSIGN CURRENT|de|ZUORDNUNG STROM|fr|AFFECT.SORTIE mA|it|ASSEGNA CORRENTE",
              Enumerated(1, {Entry(0, "|en|Height|de|Füllhöhe|fr|Niveau|it|Altezza"),
                             Entry(1,
                                   "|en|Tank content|de|Tankinhalt|fr|Contenu cuve|it|Contenuto "
                                   "serbatoio")}),
              InLevelType<2>),
  };
}

}  // namespace variables::level
