// The HART common-practice variables: preambles, burst settings, the
// assignment of device variables to the four dynamic variables, the host-side
// index variables over the device variables and the output transfer function.
#include <string_view>

#include "variables/engine.h"
#include "variables/standard/standard.h"

namespace variables::standard {
namespace {

// Builds the HART common-practice definitions that CommonPracticeVariables returns as one list.
// They are a preamble count, two burst settings, four host-side index variables into
// transmitter_variables, four device-class codes that choose what each dynamic variable carries,
// and the output transfer function. The four dynamic codes each get a list from
// DynamicCodeEntries: five fixed entries, plus up to five more that three rules add through
// ctx.AddEntry depending on OperatingMode and LevelType. Code 0 of the transfer function takes its
// text from the transfer_function_code table that CommonTableVariables builds.
constexpr std::string_view kOperatingMode = "OperatingMode";
// Only the two level rules read it. LevelType 0 offers entry 8, 1 offers entry 9, and 2 offers
// both, each time only in OperatingMode 1.
constexpr std::string_view kLevelType = "LevelType";

// The device variables that only a flow or level device offers; the values
// are the indexes of their elements in transmitter_variables.
constexpr std::string_view kSuppressedFlow =
    "|en|SUPPRESSED FLOW|de|DURCHFLUSS|fr|DÉBIT|it|PORTATA";
constexpr std::string_view kTotalizer1 =
    "|en|TOTALIZER 1|de|SUMMENZÄHLER 1|fr|TOTALISEUR 1|it|TOTALIZZATORE 1";
constexpr std::string_view kTotalizer2 =
    "|en|TOTALIZER 2|de|SUMMENZÄHLER 2|fr|TOTALISEUR 2|it|TOTALIZZATORE 2";
// Offered as entry 8 by LevelBeforeLinEntry for LevelType 0 or 2 in OperatingMode 1.
constexpr std::string_view kLevelBeforeLin =
    "|en|LEVEL BEFORE LIN|de|FÜLLSTAND V.LIN.|fr|NIVEAU ACTUEL|it|MISURA LIVELLO";
// Offered as entry 9 by TankContentEntry for LevelType 1 or 2 in OperatingMode 1, so LevelType 2
// shows this and the level before linearisation together.
constexpr std::string_view kTankContent =
    "|en|TANK CONTENT|de|TANKINHALT|fr|VOLUME CUVE|it|CONTENUTO SERB.";

using C = VarContext;

// Adds entries 5, 6 and 7 together, and only when OperatingMode equals 2. Both level rules need
// mode 1, so in mode 2 the list is 0 to 7; in mode 1 it never holds 5 to 7.
void FlowEntries(VarContext& ctx) {
  if (ctx.Eq(kOperatingMode, 2)) {
    ctx.AddEntry(5, kSuppressedFlow);
    ctx.AddEntry(6, kTotalizer1);
    ctx.AddEntry(7, kTotalizer2);
  }
}

// Every operand of both alternatives is read, so LevelType is read even
// outside level mode.
void LevelBeforeLinEntry(VarContext& ctx) {
  if (C::Any({C::All({ctx.Eq(kOperatingMode, 1), ctx.Eq(kLevelType, 0)}),
              C::All({ctx.Eq(kOperatingMode, 1), ctx.Eq(kLevelType, 2)})})) {
    // Example: with OperatingMode 1 and LevelType 2 this rule and TankContentEntry both fire, so
    // the dynamic codes offer 0 to 4, 8 and 9.
    ctx.AddEntry(8, kLevelBeforeLin);
  }
}

void TankContentEntry(VarContext& ctx) {
  // Same shape as LevelBeforeLinEntry with LevelType 1 in place of 0, so a LevelType of 2
  // satisfies both rules.
  if (C::Any({C::All({ctx.Eq(kOperatingMode, 1), ctx.Eq(kLevelType, 1)}),
              C::All({ctx.Eq(kOperatingMode, 1), ctx.Eq(kLevelType, 2)})})) {
    ctx.AddEntry(9, kTankContent);
  }
}

// Returns a new vector on each call, so every DynamicCode definition holds its own list. The fixed
// entries 0 to 4 come first, then the rules in the order flow, level, tank.
std::vector<EntryDef> DynamicCodeEntries() {
  return {
      Entry(0, "|en|PRESSURE|de|DRUCK GEMESSEN|fr|PRESSION MESURÉE|it|PRESSIONE"),
      Entry(1, "|en|CORRECTED PRESS.|de|DRUCK N. LAGEKOR|fr|PRESS.APRÈS CORR|it|PRESS.CORRETTA"),
      Entry(2, "|en|SENSOR PRESSURE|de|SENSOR DRUCK|fr|PRESSION CELLULE|it|PRESS. AL SENS."),
      Entry(3, "|en|SENSOR TEMP.|de|TEMP. SENSOR|fr|TEMP. CELLULE|it|SENS. DI TEMP."),
      Entry(4, "|en|PCB TEMPERATURE|de|TEMP ELEKTRONIK|fr|TEMP.ÉLECTRONIQ.|it|TEMP. ELETTRON."),
      EntryRule(FlowEntries),
      EntryRule(LevelBeforeLinEntry),
      EntryRule(TankContentEntry),
  };
}

// All four dynamic codes come from here and differ only in name, label and handling. enum_bound is
// 24, while the highest value any rule adds is 9.
VariableDef DynamicCode(std::string_view name, std::string_view label, Handling handling) {
  return {.name = name,
          .blocks = "CLWT",
          .label = label,
          .classes = {host::CLASS_DEVICE},
          .handling = handling,
          .type = {.code = host::TYPE_ENUMERATED,
                   .size = 1,
                   .enum_bound = 24,
                   .entries = DynamicCodeEntries()}};
}

// The four index variables differ only in name and help. They carry no label, handling or
// validity, and each is a one-byte index into the transmitter_variables array.
VariableDef TransmitterVariableCode(std::string_view name, std::string_view help) {
  return {.name = name,
          .blocks = "HTC",
          .help = help,
          .classes = {host::CLASS_LOCAL},
          .type = {.code = host::TYPE_INDEX, .size = 1, .indexed_array = "transmitter_variables"}};
}

}  // namespace

// The order of the push_back calls is the order of the twelve returned definitions: preambles, the
// two burst items, the four index variables, the four dynamic codes, then the transfer function.
std::vector<VariableDef> CommonPracticeVariables() {
  std::vector<VariableDef> defs;
  // The help starts with an untagged English segment followed by |fr|, |de| and |kt| segments, all
  // joined into one string by literal concatenation; the label instead starts with |en|.
  defs.push_back(
      {.name = "response_preambles",
       .blocks = "HLCTW",
       .label = "|en|PREAMBLE NUMBER|de|ANZAHL PRÄAMBEL|fr|NBRE PREAMBULES|it|NUM. PREAMBOLI",
       .help = "Number of preambles that the device sends at the start of a response"
               "|fr|Nombre de préambules que l'appareil envoie au début d'une réponse"
               "|de|Anzahl der Präambeln, die das Gerät am Anfang einer Antwort sendet"
               "|kt|outou no sentou de soushin suru puriannburu no kazu",
       .classes = {host::CLASS_HART},
       .handling = Handling::H3,
       .type = {.code = host::TYPE_UNSIGNED_INTEGER, .size = 1}});
  // Entries 1 to 3 under enum_bound 3; no entry 0 is defined for this option.
  defs.push_back({.name = "burst_command_number",
                  .blocks = "HLCTW",
                  .label = "|en|BURST OPTION|de|BURST OPTION|fr|OPTION BURST|it|OPZIONE BURST",
                  .help = "Selects the data that the device sends in burst mode"
                          "|fr|Sélectionne les données que l'appareil envoie en mode burst"
                          "|de|Wählt die Daten, die das Gerät im Burst-Betrieb sendet"
                          "|kt|baasuto moodo de soushin suru deeta no sentaku",
                  .classes = {host::CLASS_HART},
                  .handling = Handling::H3,
                  .type = {.code = host::TYPE_ENUMERATED,
                           .size = 1,
                           .enum_bound = 3,
                           .entries = {
                               Entry(1, "PV|fr|Variable principale|de|Hauptvariable|kt|.b.PV.e."),
                               Entry(2,
                                     "% range/current|fr|% échelle & courant"
                                     "|de|% Meßspanne/Strom|kt|% rennzi/dennryuu"),
                               Entry(3,
                                     "Process vars/crnt|fr|Var proc/courant"
                                     "|de|Proz.variab/Strom|kt|purosesu bariaburu/dennryuu"),
                           }}});
  // On is listed before Off, so the list order differs from the value order; enum_bound 1 is the
  // higher of the two values.
  defs.push_back({.name = "burst_mode_select",
                  .blocks = "HLCWT",
                  .label = "|en|BURST MODE|de|BURST MODE|fr|MODE BURST|it|MODALITA BURST",
                  .help = "Switches burst mode on or off"
                          "|fr|Active ou désactive le mode burst"
                          "|de|Schaltet den Burst-Betrieb ein oder aus"
                          "|kt|baasuto moodo no on/ofu",
                  .classes = {host::CLASS_HART},
                  .handling = Handling::H3,
                  .type = {.code = host::TYPE_ENUMERATED,
                           .size = 1,
                           .enum_bound = 1,
                           .entries = {
                               Entry(1, "On|fr|Marche|de|Ein|kt|.b.On.e."),
                               Entry(0, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e."),
                           }}});
  defs.push_back(TransmitterVariableCode(
      "transmitter_variable_code_1",
      "Index of the first element of the transmitter variables array"
      "|fr|Index du premier élément du tableau des variables du transmetteur"
      "|de|Index des ersten Elements der Liste der Transmittervariablen"));
  defs.push_back(TransmitterVariableCode(
      "transmitter_variable_code_2",
      "Index of the second element of the transmitter variables array"
      "|fr|Index du deuxième élément du tableau des variables du transmetteur"
      "|de|Index des zweiten Elements der Liste der Transmittervariablen"));
  defs.push_back(TransmitterVariableCode(
      "transmitter_variable_code_3",
      "Index of the third element of the transmitter variables array"
      "|fr|Index du troisième élément du tableau des variables du transmetteur"
      "|de|Index des dritten Elements der Liste der Transmittervariablen"));
  defs.push_back(TransmitterVariableCode(
      "transmitter_variable_code_4",
      "Index of the fourth element of the transmitter variables array"
      "|fr|Index du quatrième élément du tableau des variables du transmetteur"
      "|de|Index des vierten Elements der Liste der Transmittervariablen"));
  // The primary code is the only one of the four with handling H1; the other three use W6.
  defs.push_back(DynamicCode(
      "primary_variable_code",
      "|en|PRIMARY VALUE IS|de|1.PROZESSW.  IST|fr|PRIMARY VALUE IS|it|PRIMARY VALUE IS",
      Handling::H1));
  defs.push_back(DynamicCode(
      "secondary_variable_code",
      "|en|SECONDARY VAL.IS|de|2.PROZESSW.  IST|fr|SECONDARY VAL.IS|it|SECONDARY VAL.IS",
      Handling::W6));
  defs.push_back(DynamicCode(
      "tertiary_variable_code",
      "|en|THIRD VALUE IS|de|3.PROZESSW.  IST|fr|THIRD VALUE IS|it|THIRD VALUE IS", Handling::W6));
  defs.push_back(DynamicCode("fourth_variable_code",
                             "|en|4TH VALUE IS|de|4.PROZESSW.  IST|fr|4TH VALUE IS|it|4TH VALUE IS",
                             Handling::W6));
  // enum_bound 241 equals the highest entry listed. Entry 241 comes before 240, and only code 0 is
  // copied rather than given its own text.
  defs.push_back({.name = "output_transfer_function",
                  .blocks = "CLTW",
                  .label = "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
                  .classes = {host::CLASS_DEVICE},
                  .handling = Handling::H1,
                  .type = {.code = host::TYPE_ENUMERATED,
                           .size = 1,
                           .enum_bound = 241,
                           .entries = {
                               // The text of code 0 is the common table's, as it
                               // reads at the moment of the call.
                               CopiedEntry(0, "transfer_function_code"),
                               Entry(1, "Square root    |049radiziend  "),
                               Entry(241, "Level linear   |049Fuellst. linear"),
                               Entry(240, "Level hor. cyl.|049Fuellst. zyl. l."),
                           }}});
  return defs;
}

}  // namespace variables::standard
