// Editing the linearisation table one line at a time: which table is shown
// (the one in use or the editor's), the line number, the line's X and Y,
// how editing starts and how X is entered, and the table's activation.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"
#include "variables/unit_rules.h"

namespace variables::level {

namespace {

// Validity terms, tested left to right; a term is read only while the ones
// before it hold.
bool Linearised(const VarContext& ctx) { return InLevelMode(ctx) && LevelTypeEither(ctx, 1, 2); }
bool ViewingTable(const VarContext& ctx) { return ctx.Eq("LinearizationTableSelection", 0); }
bool Editing(const VarContext& ctx) { return ctx.Eq("LinearizationTableSelection", 1); }
bool SemiAutomatic(const VarContext& ctx) { return ctx.Eq("LinearisationTableMode", 1); }
bool NotSemiAutomatic(const VarContext& ctx) { return ctx.Ne("LinearisationTableMode", 1); }

void LinearisedValid(VarContext& ctx) { ctx.SetValidity(Linearised(ctx)); }
void ViewValid(VarContext& ctx) { ctx.SetValidity(Linearised(ctx) && ViewingTable(ctx)); }
void EditorValid(VarContext& ctx) { ctx.SetValidity(Linearised(ctx) && Editing(ctx)); }
// The device measures X itself in semi-automatic mode, in either view.
void MeasuredXValid(VarContext& ctx) { ctx.SetValidity(Linearised(ctx) && SemiAutomatic(ctx)); }
void EnteredXValid(VarContext& ctx) {
  ctx.SetValidity(Linearised(ctx) && Editing(ctx) && NotSemiAutomatic(ctx));
}

// One X or Y of the current line. The methods named "read_" and the
// variable's name fetch it from the device before it is edited.
VariableDef LineValue(std::string_view name, std::string_view label, Handling handling, Rule unit,
                      TypeDef type, Rule validity, std::string_view pre_edit) {
  VariableDef def{.name = name,
                  .blocks = "VLCWUT",
                  .label = label,
                  .classes = {host::CLASS_1},
                  .handling = handling,
                  .unit_rule = unit,
                  .type = std::move(type),
                  .validity = validity};
  if (!pre_edit.empty()) {
    def.blocks = "VLCWUTA";
    def.actions.pre_edit = {pre_edit};
  }
  return def;
}

// An edited line changes the table the editor holds.
VariableDef EditedLineValue(std::string_view name, std::string_view label, Rule unit, Rule validity,
                            std::string_view pre_edit) {
  VariableDef def =
      LineValue(name, label, Handling::W1, unit, FloatRange(".7f", ".7f"), validity, pre_edit);
  def.actions.post_edit = {"method_table_modified"};
  return def;
}

constexpr std::string_view kXLabel = "|en|X-VAL:|de|X-WERT:|fr|VAL. X:|it|VALORE LIVELLO";

}  // namespace

std::vector<VariableDef> TableEditingVariables() {
  VariableDef pre_edit = Setting(
      "LinearizationTablePreEdit",
      "|en|EDITOR TABLE|de|TABELLENEDITOR|fr|TABLE D´ÉDITION|it|EDITOR DI TABELL",
      Enumerated(2,
                 {Entry(0,
                        "|en|Continue edit|de|Weitereditieren|fr|Continuer edition|it|Continua "
                        "modifica"),
                  Entry(1, "|en|New Table|de|Neue Tabelle|fr|Nouvelle Table|it|Nuova tabella"),
                  Entry(2,
                        "|en|Edit measure table|de|Messtabelle edit.|fr|Ed.Table en mésure|it|Edit "
                        "measure table")}),
      EditorValid);
  pre_edit.blocks = "VLCWTA";
  pre_edit.actions.post_edit = {"method_table_modified_lin"};

  VariableDef index = Setting("LinearisationTableIndex",
                              "|en|LINE-NUMB:|de|ZEILEN-NR:|fr|N°  LIGNE:|it|NUMERO RIGA",
                              {.code = host::TYPE_UNSIGNED_INTEGER,
                               .size = 1,
                               .steps = {DisplayFormat("4d"), Min(host::Variant::Integer(1)),
                                         Max(host::Variant::Integer(32))}},
                              LinearisedValid);
  // A new line number brings that line's values from the device.
  index.blocks = "VLCWTA";
  index.actions.post_write = {"read_LinearisationTableValues"};

  VariableDef validate = Setting(
      "ValidateLinearisationTable",
      "|en|TAB. ACTIVATE|de|TAB. AKTIVIEREN|fr|TAB. ACTIVATE|it|ATTIVA TABELLA",
      Enumerated(1,
                 {Entry(0, "|en|No|de|Nein|fr|Non|it|No"), Entry(1, "|en|Yes|de|Ja|fr|Oui|it|Si")}),
      EditorValid);
  validate.blocks = "VLCWTA";
  validate.classes = {host::CLASS_2, host::CLASS_DYNAMIC};
  validate.actions.pre_edit = {"read_ValidateLinearisationTable"};

  return {
      std::move(pre_edit),
      LineValue("LinearisationTableXBuffer",
                "|en|ACTIV LIN.TAB.X|de|AKTIVE LIN.TAB.X|fr|TABLE L.ACT.X|it|ACTIV LIN.TAB.X",
                Handling::H1, UTableX, FloatRange(".7f", ".7f"), ViewValid,
                "read_LinearisationTableXBuffer"),
      LineValue("LinearisationTableYBuffer",
                "|en|ACTIV LIN.TAB.Y|de|AKTIVE LIN.TAB.Y|fr|TABLE L. ACT.Y|it|ACTIV LIN.TAB.Y",
                Handling::H1, UTank, FloatRange(".7f", ".7f"), ViewValid,
                "read_LinearisationTableYBuffer"),
      std::move(index),
      LineValue("ReadOnlyLinearisationTableXValue", kXLabel, Handling::H1, UTableX, MainlineFloat(),
                MeasuredXValid, {}),
      Setting("LinearisationTableMode",
              "|en|LIN. EDIT MODE|de|TAB.EINGABEMODUS|fr|MODE TABLEAU LIN|it|INSER. TABELLA",
              Enumerated(1, TableModeEntries()), EditorValid),
      EditedLineValue("LinearisationTableYValue",
                      "|en|Y-VAL:|de|Y-WERT:|fr|VAL.Y:|it|VALORE CONTENUTO", UTank, EditorValid,
                      "read_LinearisationTableYValue"),
      EditedLineValue("LinearisationTableXValue", kXLabel, UTableX, EnteredXValid,
                      "read_LinearisationTableXValue"),
      std::move(validate),
      Setting("LinearizationTableSelection",
              "|en|TABLE SELECTION|de|TABELLENAUSWAHL|fr|SELECT. TABLE L.|it|TABELLA DI SELEZ",
              Enumerated(1, {Entry(0,
                                   "|en|View meas.Table|de|Messtabellenansicht|fr|Table de "
                                   "Mesure|it|View meas.Table"),
                             Entry(1,
                                   "|en|Editor Table|de|Tabelleneditor|fr|Tableau "
                                   "Edition|it|Editor di tabella")}),
              LinearisedValid),
  };
}

}  // namespace variables::level
