// Variables that no HART command carries: the state of the host and of its
// integration (online, transfers, download result, view, refresh settings),
// the operating tool's identity texts and the data memory's code texts.
// Every attribute is a constant; methods and the host set the values.
#include "variables/safety_info/common.h"
#include "variables/safety_info/safety_info.h"

namespace variables::safety_info {

namespace {

using host::CLASS_LOCAL;

// The opening Validity of the block is the whole answer.
void NoFurtherTest(VarContext&) {}

// Both texts have no |xx| language markers, unlike most labels in this file.
std::vector<EntryDef> NoYes() { return {Entry(0, "No"), Entry(1, "Yes")}; }

// A size-1 integer type, used by write_HighLevel, PrintActivate and all four counters.
TypeDef Integer() { return {.code = host::TYPE_INTEGER, .size = 1}; }

// A flag that methods and the host set and clear; type before classes.
VariableDef TransferFlag(std::string_view name) {
  // Used for isOnlineLocal, isDownloadActive and isUploadActive. Each flag's label is its own
  // variable name. It is a No/Yes enumeration with a bound of 1, so only 0 and 1 are accepted,
  // under H2 handling with CLASS_LOCAL as its only class.
  return {.name = name,
          .blocks = "LTCW",
          .label = name,
          .classes = {CLASS_LOCAL},
          .handling = Handling::H2,
          .type = EnumType(1, NoYes())};
}

// A value that only the host and its methods set; its handling stays the host's.
VariableDef HostValue(std::string_view name, std::string_view label, TypeDef type) {
  // Leaves handling unset, so the record keeps VariableDef's default. Its blocks LCT have no W,
  // unlike the flags. Ten records in the list use this shape: the abort reason, write_HighLevel,
  // the four identity texts, the two code lists, the interface version and the parameter view.
  return {.name = name,
          .blocks = "LCT",
          .label = label,
          .classes = {CLASS_LOCAL},
          .type = std::move(type)};
}

// A connection setting with its help text.
VariableDef RefreshSetting(std::string_view name, std::string_view label, std::string_view help,
                           TypeDef type) {
  // Of this file's records, only these three set the help field, and only their block string
  // contains H. Like HostValue, they leave handling at its default and have no W block.
  return {.name = name,
          .blocks = "LHCT",
          .label = label,
          .help = help,
          .classes = {CLASS_LOCAL},
          .type = std::move(type)};
}

// A method's counter or switch with a fixed validity, handling after the type.
VariableDef Counter(std::string_view name, std::string_view label, Handling handling, bool valid) {
  // A valid counter gets NoFurtherTest as its rule and initial_validity true. An invalid one gets
  // no rule and initial_validity false, as parDisplayHidden does. Of the four counters, only
  // qrv__ModeSelection uses H1 handling; the other three use H2.
  return {.name = name,
          .blocks = "VLCTW",
          .label = label,
          .classes = {CLASS_LOCAL},
          .handling = handling,
          .type = Integer(),
          .validity = valid ? NoFurtherTest : nullptr,
          .initial_validity = valid};
}

// Five lines joined by CR LF, none after the last.
constexpr std::string_view kRefreshOnConnectHelp =
    "Sets the behavior for the connect.\r\n"
    "If refresh is switched off, data that was loaded from the device in a previous session is "
    "not loaded from the device again. Update of the data is then dependend only from the "
    "refresh intervalls.\r\n"
    "If refresh is switched on, all data will be loaded from the device.|de|Legt das Verhalten "
    "während eines Verbindungsaufbaus fest.\r\n"
    "Wird die Aktualisierung ausgeschaltet, werden die zuletzt gelesenen Daten weiter verwendet. "
    "Die Aktualiserung der Daten ist dann abhängig von der Einstellung der "
    "Aktualisierungsintervalle.\r\n"
    "Wird die Aktualisierung eingeschaltet, werden alle benötigten Daten direkt vom Gerät neu "
    "geladen.";

// Entry 0 of both refresh interval selectors, so both show the same text when refresh is off.
constexpr std::string_view kNoRefresh = "No Refresh|de|keine Aktualisierung";

}  // namespace

// Returns 22 records in a fixed order: the three flags, the abort reason, write_HighLevel,
// PrintActivate, the four identity texts, the event and reset code lists, the three refresh
// settings, the interface version, the parameter view, the four counters and the online state.
std::vector<VariableDef> HostStateVariables() {
  // One 16-character ASCII type shared by the four identity texts, whose labels hold the fixed
  // identity strings.
  const TypeDef identity_text = {.code = host::TYPE_ASCII, .size = 16};
  // NumberedEntries numbers the abort reasons 0 to 8, matching enum_bound 8. The event codes start
  // at 5 and end at their bound of 25. The ten reset texts become codes 0 to 9, matching bound 9;
  // both code lists use size 2. The refresh bounds 60 and 3600 equal their largest entries, and
  // only the static one, reaching 3600, uses size 2. PrintActivate is written inline because none
  // of the helpers combines H2, Integer and the LCWT blocks. The interface version lists 252, its
  // bound, before 0 and 1.
  return {
      TransferFlag("isOnlineLocal"),
      TransferFlag("isDownloadActive"),
      TransferFlag("isUploadActive"),
      // Why a download hook or the table transfer stopped.
      HostValue(
          "__QRV__abort_process", "abort",
          EnumType(
              8,
              NumberedEntries(
                  {"Continue",
                   "Download aborted, device is in write protect mode.|de|Download abgebrochen: "
                   "Schreibschutz aktiv",
                   "Download aborted, device is in write protect (SIL) mode.|de|Download "
                   "abgebrochen: Schreibschutz aktiv (SIL mode)",
                   "Download aborted, invalid span between LRV and URV (Level).|de|Download "
                   "abgebrochen: ungültige Messspanne zwischen Messanfang und Messende (Füllstand)",
                   "Download aborted, invalid span between LRV and URV (Pressure).|de|Download "
                   "abgebrochen: ungültige Messspanne zwischen Messanfang und Messende (Druck)",
                   "Download aborted, invalid span between LRV and URV (Flow).|de|Download "
                   "abgebrochen: ungültige Messspanne zwischen Messanfang und Messende "
                   "(Durchfluss)",
                   "Download aborted, invalid span between LRV and URV (Tank Content).|de|Download "
                   "abgebrochen: ungültige Messspanne zwischen Messanfang und Messende "
                   "(Tankinhalt)",
                   "Download aborted, linearisation table has not been written properly.|de|"
                   "Download abgebrochen: Linearisierungstabelle wurde nicht korrekt geschrieben.",
                   "Download aborted, Invalid selection (CALIBRATION MODE not allowed).|de|"
                   "Download abgebrochen: Ungültige Wahl (ABGLEICHMODUS nicht erlaubt)."}))),
      HostValue("write_HighLevel", "write var", Integer()),
      {.name = "PrintActivate",
       .blocks = "LCWT",
       .label = "PrintActivate",
       .classes = {CLASS_LOCAL},
       .handling = Handling::H2,
       .type = Integer()},
      HostValue("WexDeviceType", "M122D44", identity_text),
      HostValue("WexDeviceVersion", "80.2", identity_text),
      HostValue("WexDeviceNameLong", "Sorvanta S", identity_text),
      HostValue("WexDeviceNameShort", "TLK5n/TLV5n", identity_text),
      // The blanks inside these texts belong to them.
      HostValue(
          "VaultrecEventIDs", "EventIDs",
          EnumType(25,
                   {Entry(5,
                          "|en|RESET PERFORMED   |de|RESET DURCHGEFÜHRT   |fr|RESET EFFECTUE :   "
                          "|it|ESEGUITO RESET    "),
                    Entry(6,
                          "|en|ALARM SET   |de|ALARM KOMMEND   |fr|APPARITION DÉFAUT  "
                          "|it|APPARIZIONE ALLARME    "),
                    Entry(7,
                          "|en|ALARM CLEARED   |de|ALARM GEHEND   |fr|DISPARITION DÉFAUT  "
                          "|it|SPARIZIONE ALLARME    "),
                    Entry(8,
                          "|en|PEAKHOLD RESET   |de|SCHLEPPZEIGER ZURÜCKGESETZT  "
                          "|fr|EFFACEMENT ENREGISTREUR  |it|CONT.PICCHI RESET    "),
                    Entry(9,
                          "|en|OVERPRESSURE COUNTER  |de|ÜBERDRUCK ZÄHLER  "
                          "|fr|COMPTEUR DE SURPRESSION CELLULE  |it|CONTATORE SOVRAPRESSIONI   "),
                    Entry(10,
                          "|en|UNDERPRESSURE COUNTER  |de|UNTERDRUCK ZÄHLER  "
                          "|fr|COMPTEUR DE DEPRESSION CELLULE  |it|CONTATORE DEPRESSIONI   "),
                    Entry(11,
                          "|en|OVERTEMPERATURE COUNTER  |de|ÜBERTEMPERATUR ZÄHLER  "
                          "|fr|COMPTEUR DE DEPASSEMENT T° HAUTE CELLULE"
                          "|it|CONTATORE SOVRATEMPERATURE   "),
                    Entry(12,
                          "|en|UNDERTEMPERATURE COUNTER  |de|UNTERTEMPERATUR ZÄHLER  "
                          "|fr|COMPTEUR DE DEPASSEMENT T° BASSE CELLULE"
                          "|it|CONTATORE SOTTOTEMPERATURE   "),
                    Entry(13,
                          "|en|Pmax WINDOW EXCEEDED  |de|Pmax PROZESS ÜBERSCHRITTEN  "
                          "|fr|DEPASSEMENT LIMITE UTILISATEUR PRESSION HAUTE "
                          "|it|Pmax WINDOW SUPERATA   "),
                    Entry(14,
                          "|en|Pmin WINDOW EXCEEDED  |de|Pmin PROZESS UNTERSCHRITTEN  "
                          "|fr|DEPASSEMENT LIMITE UTILISATEUR PRESSION BASSE "
                          "|it|Pmin WINDOW SUPERATA   "),
                    Entry(15,
                          "|en|Tmax WINDOW EXCEEDED  |de|Tmax PROZESS ÜBERSCHRITTEN  "
                          "|fr|DEPASSEMENT LIMITE UTILISATEUR TEMPERATURE HAUTE"
                          "|it|Tmax WINDOW SUPERATA   "),
                    Entry(16,
                          "|en|Tmin WINDOW EXCEEDED  |de|Tmin PROZESS UNTERSCHRITTEN  "
                          "|fr|DEPASSEMENT LIMITE UTILISATEUR TEMPERATURE BASSE"
                          "|it|Tmin WINDOW SUPERATA   "),
                    Entry(17,
                          "|en|CONFIGURATION CHANGED  |de|KONFIGURATIONS - ÄNDERUNG  "
                          "|fr|MODIFICATION DE LA CONFIGURATION  |it|CONFIGURAZIONE MODIFICATA   "),
                    Entry(18,
                          "|en|DOWNLOAD COMPLETED   |de|DOWNLOAD BEENDET  "
                          "|fr|DOWNLOAD EFFECTUÉ   |it|DOWNLOWAD TERMINATO    "),
                    Entry(19,
                          "|en|DOWNLOAD VaultREC COMPLETED  |de|DOWNLOAD VaultREC BEENDET  "
                          "|fr|DOWNLOAD VaultREC EFFECTUE  |it|DOWNLOAD VaultREC TERMINATO   "),
                    Entry(20,
                          "|en|UPLOAD VaultREC COMPLETED  |de|UPLOAD VaultREC BEENDET  "
                          "|fr|SAUVEGARDE CONFIGURATION DANS L'VaultREC "
                          "|it|UPLOAD VaultREC TERMINATO   "),
                    Entry(21,
                          "|en|ELECTRONICS CHANGED   |de|ELEKTRONIKTAUSCH   "
                          "|fr|NOUVELLE ELECTRONIQUE DETECTÉE |it|ELETTRONICA SOST.    "),
                    Entry(22,
                          "|en|SENSOR CHANGED   |de|SENSORTAUSCH   "
                          "|fr|NOUVELLE CELLULE DETECTÉE |it|SOSTITUITO SENSORE    "),
                    Entry(23,
                          "|en|HARDWARE WRITE LOCK CHANGED  |de|SCHREIBSCHUTZ SCHALTER  "
                          "|fr|INTERRUPTEUR VERROUILLAGE APPAREIL MODIFIÉ "
                          "|it|BLOCCO SCRITTURA HARDWARE MODIFICATO   "),
                    Entry(24,
                          "|en|DAMPING SWITCH CHANGED  |de|DÄMPFUNGS SCHALTER  "
                          "|fr|INTERRUPTEUR TEMPS D'INTEGRATION MODIFIÉ "
                          "|it|DAMPING SWITCH MODIFICATO   "),
                    Entry(25,
                          "|en|DEVICE POWER UP   |de|GERÄT EINGESCHALTET  "
                          "|fr|MISE SOUS TENSION APPAREIL  |it|ACCENSIONE STRUMENTO    ")},
                   2)),
      HostValue(
          "VaultrecResetIDs", "ResetIDs",
          EnumType(
              9,
              NumberedEntries(
                  {"|en|VAULTREC RESET   |de|VAULTRECRESET   |fr|RESET VAULTREC   "
                   "|it|RESET VAULTREC    ",
                   "|en|DISPLAY RESET   |de|ANZEIGERESET   |fr|RESET AFFICHAGE   "
                   "|it|RESET DISPLAY    ",
                   "|en|TRANSMITTER REBOOT   |de|POWER UP RESET   |fr|RESET DEMARRAGE   "
                   "|it|RIAVVIO STRUMENTO    ",
                   "|en|SENSOR CALIBRATION RESET  |de|SENSORKALIBRATION RESET  "
                   "|fr|RESET CALIBRATION CELLULE  |it|RESET CALIBRAZIONE SENSORE   ",
                   "|en|USER RESET   |de|ANWENDER RESET   |fr|RESET UTILSATEUR   "
                   "|it|RESET UTENTE    ",
                   "|en|TOTAL RESET   |de|TOTAL RESET   |fr|RESET TOTAL   |it|RESET TOTALE    ",
                   "|en|SERVICE RESET   |de|SERVICE RESET   |fr|RESET SERVICE   "
                   "|it|RESET DI SERVICE    ",
                   "|en|LEVEL DEFAULT RESET   |de|FÜLLSTAND DEFAULT RESET  "
                   "|fr|RESET MESURE DE NIVEAU PAR DEFAUT  |it|RESET DI DEFAULT LIVELLO   ",
                   "|en|PRODUCTION RESET   |de|FERTIGUNGSRESET   |fr|RESET USINE   "
                   "|it|RESET DI PRODUZIONE    ",
                   "|en|TOTALIZER RESET   |de|SUMMENZÄHLERRESET   |fr|RESET TOTALISATEUR   "
                   "|it|RESET TOTALIZZATORE    "}),
              2)),
      RefreshSetting("__QRV__DynAvailTime",
                     "Dynamic Parameter Refresh|de|Aktualisierung dynamischer Parameter",
                     "timer interval for refresh of dynamic parameters|de|Zeitintervall für die "
                     "Aktualisierung dynamischer Parameter",
                     EnumType(60, {Entry(0, kNoRefresh), Entry(5, "after 5 sec|de|nach 5 Sek."),
                                   Entry(10, "after 10 sec|de|nach 10 Sek."),
                                   Entry(20, "after 20 sec|de|nach 20 Sek."),
                                   Entry(30, "after 30 sec|de|nach 30 Sek."),
                                   Entry(60, "after 60 sec|de|nach 60 Sek.")})),
      RefreshSetting("__QRV__StaticAvailTime",
                     "Static Parameter Refresh|de|Aktualisierung statischer Parameter",
                     "timer interval for refresh of static parameters|de|Zeitintervall für die "
                     "Aktualisierung statischer Parameter",
                     EnumType(3600,
                              {Entry(0, kNoRefresh), Entry(120, "after 2 min|de|nach 2 Min."),
                               Entry(300, "after 5 min|de|nach 5 Min."),
                               Entry(600, "after 10 min|de|nach 10 Min."),
                               Entry(1200, "after 20 min|de|nach 20 Min."),
                               Entry(1800, "after 30 min|de|nach 30 Min."),
                               Entry(3600, "after 60 min|de|nach 60 Min.")},
                              2)),
      // "Refresh" comes first in the host's list.
      RefreshSetting("__QRV__RefreshOnConnect",
                     "Refresh on Connect|de|Aktualisierung beim Verbindungsaufbau",
                     kRefreshOnConnectHelp,
                     EnumType(1, {Entry(1, "Refresh Data Set|de|Datensatz Aktualisieren"),
                                  Entry(0, "No Refresh|de|keine Aktualisierung ")})),
      HostValue(
          "__QRV__InterfaceVersion", "Interface Version",
          EnumType(252, {Entry(252, "unknown"), Entry(0, "PACTware IDL"), Entry(1, "FDT 1.2")})),
      // The parameter view: every test of it anywhere compares with 1.
      HostValue("QRVsingleStorage___DTMvisibility", "Mode|de|Modus",
                EnumType(1, {Entry(0, "Commissioning|de|Inbetriebnahme"),
                             Entry(1, "All parameters|de|Alle Parameter")})),
      Counter("qrv__ModeSelection", "Mode selection|de|Moduswahl", Handling::H1, true),
      Counter("__QRV__INVOKEFUNCTIONID", "__QRV__INVOKEFUNCTIONID", Handling::H2, true),
      Counter("RESETING_LOCAL", "RESETING_LOCAL", Handling::H2, true),
      Counter("parDisplayHidden", "LOCAL", Handling::H2, false),
      // No label: the host's own stands.
      {.name = "__QRV__DTM_is_online",
       .blocks = "CT",
       .classes = {CLASS_LOCAL},
       .type = EnumType(1, {Entry(0, "Offline"), Entry(1, "Online")})},
  };
}

}  // namespace variables::safety_info
