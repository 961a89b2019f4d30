// The local display: language, contrast, the contents and formats of its
// header, main and info lines, the bar graph and the alternating display.
// Any access code unlocks them, whatever the switch and the SIL lock say;
// only the header format follows the standard rule.
#include <cstdint>
#include <string_view>
#include <vector>

#include "variables/engine.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_2;
using host::CLASS_DYNAMIC;

// The main line offers the quantities of the current operating mode; each
// group below reads the mode afresh.
void FlowContent(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 2)) ctx.AddEntry(3, "|en|Flow|de|Durchfluss|fr|Débit|it|Portata");
}

void LevelContents(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 1)) {
    ctx.AddEntry(4, "|en|Level|de|Füllstand|fr|Niveau|it|Livello");
    ctx.AddEntry(5, "|en|Tank content|de|Tankinhalt|fr|Contenu cuve|it|Contenuto serbatoio");
  }
}

void TotalizerContents(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 2)) {
    ctx.AddEntry(9, "|en|Totaliser 1|de|Summenzähler 1|fr|Totalisateur 1|it|Totalizzatore 1");
    ctx.AddEntry(10, "|en|Totaliser 2|de|Summenzähler 2|fr|Totalisateur 2|it|Totalizzatore 2");
  }
}

// The number of decimals on the main line, 0 to 5.
std::vector<EntryDef> DecimalsEntries() {
  static constexpr std::string_view kDecimals[] = {"|en|x",     "|en|x.x",    "|en|x.xx",
                                                   "|en|x.xxx", "|en|x.xxxx", "|en|x.xxxxx"};
  std::vector<EntryDef> entries;
  for (std::int32_t value = 0; value < static_cast<std::int32_t>(std::size(kDecimals)); ++value) {
    entries.push_back(Entry(value, kDecimals[value]));
  }
  return entries;
}

std::vector<EntryDef> AutomaticEntries() {
  auto entries = DecimalsEntries();
  entries.push_back(Entry(6, "|en|Auto"));
  return entries;
}

// A line's content: a fixed choice or nothing.
std::vector<EntryDef> ContentOrNone(std::string_view content) {
  return {Entry(0, content), Entry(1, kNoneText)};
}

// A display setting under the code-only rule.
VariableDef Setting(std::string_view name, std::string_view label, TypeDef type) {
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W5,
          .type = std::move(type)};
}

}  // namespace

std::vector<VariableDef> DisplayVariables() {
  return {
      Setting("DisplayLanguage", "|en|LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA",
              Enumerated(
                  1, 5,
                  {Entry(0, "|en|English"), Entry(1, "|en|Deutsch"), Entry(2, "|en|Français"),
                   Entry(3, "|en|Italiano"), Entry(4, "|en|Español"), Entry(5, "|en|Nederlands")})),
      Setting("DisplayContrast",
              "|en|DISPLAY CONTRAST|de|KONTRAST ANZEIGE|fr|CONTRASTE AFFICH|it|CONTRAS. DISPLAY",
              Unsigned(1, {DisplayFormat(" 2d"), EditFormat("3d"), Min(Whole(4)), Max(Whole(13))})),
      Setting("DisplayHeadlineContent",
              "|en|HEADER CONTENT|de|INHALT KOPFZEILE|fr|CONTENU EN-TETE|it|CON INTESTAZIONE",
              Enumerated(
                  1, 1,
                  ContentOrNone("|en|Description|de|Beschreibung|fr|Description|it|Descrizione"))),
      {.name = "DisplayHeadlineFormat",
       .blocks = "LCWT",
       .label = "|en|HEADER FORMAT|de|FORMAT KOPFZEILE|fr|FORMAT EN-TETE|it|FORMATO INTESTAZ",
       .classes = {CLASS_2},
       .handling = Handling::W1,
       .type = Unsigned(1, Formats(" 2d", "2d"))},
      Setting("DisplayMainlineContent",
              "|en|MENU DESCRIPTOR|de|INHALT HAUPTZEIL|fr|CONT. LIGNE PRIN|it|CONT. RIGA PRINC",
              Enumerated(
                  1, 18,
                  {Entry(0,
                         "|en|Measured value(PV)|de|Hauptmesswert(PV)|fr|Valeur Mesurée(PV)|it|"
                         "Valore misura (PV)"),
                   Entry(1,
                         "|en|Measured Value(%)|de|Hauptmesswert(%)|fr|Valeur Mesurée(%)|it|"
                         "Valore Mesura(%)"),
                   Entry(2, "|en|Pressure|de|Druck|fr|Pression|it|Pressione"),
                   EntryRule(FlowContent), EntryRule(LevelContents),
                   Entry(7, "|en|Temperature|de|Temperatur|fr|Température|it|Temperatura"),
                   Entry(8, "|en|Error Number|de|Fehler Nummer|fr|Numéro erreur|it|NUMERO ERRORE"),
                   EntryRule(TotalizerContents)})),
      // The main-line format also steers the display format of the measured
      // values, so it is watched as a dynamic value.
      {.name = "DisplayMainlineFormat",
       .blocks = "LCWT",
       .label = "|en|MAIN LINE FORMAT|de|FORMAT HAUPTZEIL|fr|FMAT LIGNE PRINC|it|FORM. RIGA PRINC",
       .classes = {CLASS_2, CLASS_DYNAMIC},
       .handling = Handling::W5,
       .type = Enumerated(1, 5, DecimalsEntries())},
      // After an edit the device takes the new choice, then reports the format
      // it now uses.
      {.name = "AutomaticMainLineFormat",
       .blocks = "LCWTA",
       .label = "|en|MAIN DATA FORMAT|de|FORMAT HAUPTZEIL|fr|FORMAT LIGN.PRIN|it|FORMA RIGA PRINC",
       .classes = {CLASS_2},
       .handling = Handling::W5,
       .type = Enumerated(1, 6, AutomaticEntries()),
       .actions = {.post_edit = {"write_AutomaticMainlineFormat", "read_DisplayMainlineFormat"}}},
      Setting("DisplayFootlineContent",
              "|en|INFO LINE CONT.|de|INHALT INFOZEILE|fr|CONTENU LIG. INF|it|CONT. RIGA INF.",
              Enumerated(1, 1, ContentOrNone("|en|Bargraph|de|Bargraph|fr|Bargraphe|it|Bargraph"))),
      Setting("DisplayFootlineFormat",
              "|en|INFO LINE FORMAT|de|FORMAT INFOZEILE|fr|FMAT LIGNE INFO|it|FORMATO RIGA INF",
              Unsigned(1, Formats(" 2d", "2d"))),
      Setting("DisplayBargraphFormat",
              "|en|BARGRAPH FORMAT|de|FORMAT BARGRAPH|fr|FORMAT BARGRAPH|it|FORMATO BARGRAPH",
              Enumerated(1, 1,
                         {Entry(0, "|en|Standard|de|Standard|fr|Standard|it|Standard"),
                          Entry(1, "|en|Symetric|de|Symmetrisch|fr|Symetrique|it|Simmetrico")})),
      Setting("DisplayAlternatingValues",
              "|en|ALTERNATE DATA|de|ANZ ALTERNIEREND|fr|AFFICH. ALTERNE|it|DISPLAY ALTERN.",
              Enumerated(1, 1, OffOnEntries())),
  };
}

}  // namespace variables::output_diagnosis
