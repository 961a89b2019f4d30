// The alarm handling: the alarm now present and the last diagnostic code,
// both shown through one table of the device's alarm texts; acknowledgement,
// alarm delay and display time, the alarm type of a chosen alarm number and
// the reset of the alarm history.
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/units.h"
#include "variables/engine.h"
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"
#include "variables/pressure_flow/pressure_flow.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DYNAMIC;

// Pairs a value the device can report with the text shown for it; AlarmEntries turns each pair
// into one enumeration entry, so the two alarm code variables display the same text for the same
// value.
struct AlarmText {
  // The enumeration value. The table lists these in ascending order, and the largest, 801, is the
  // same number that AlarmCode passes to Enumerated as its second argument, so the two should be
  // kept in step when the table changes.
  std::int32_t code;
  // Views a string literal inside a constexpr array, so it stays valid for the whole run of the
  // program and may be handed to Entry without copying the characters first.
  std::string_view text;
};

// Each text: category letter and ">", the message, one to three blanks and
// the code, in every language (the Italian one closed by a blank). 0 means no
// alarm; 801 reports the data memory and has no category.
constexpr AlarmText kAlarmTable[] = {
    {0, "|en|  NO ERROR  |de|  KEINE ALARME  |fr|  AUCUN DÉFAUT  |it|  NO ERRORE   "},
    {101,
     "|en|B>Sensor electronic EEPROM error  A101|de|B>Checksummenfehler im Sensor - EEPROM "
     "A101|fr|B>Erreur de l'élec- tronique cellule  A101|it|B>Elettronica sensore in errore  "
     "A101 "},
    {102,
     "|en|C>Checksum error in EEPROM: peakhold segment W102|de|C>Checksummenfehler im "
     "Schleppzeiger - EEPROM W102|fr|C>Err. ''checksum'' dans l'EEPROM: indicat. Suivi "
     "W102|it|C>Errore checksum EEPROM: segmento picchi W102 "},
    {106,
     "|en|C>Downloading - please wait  W106|de|C>Download läuft - bitte warten  W106|fr|C>Download "
     "en cours- attendre  W106|it|C>download in corso-attendere  W106 "},
    {110,
     "|en|B>Checksum error in EEPROM:configuration segment A110|de|B>Checksummenfehler im "
     "Konfigurations - EEPROM A110|fr|B>Err. ''checksum'' de l'EEPROM :segment configuration "
     "A110|it|B>Errore checksum EEPROM: segmento configurazione A110 "},
    {113,
     "|en|B>ROM failure in Transmitter electronic A113|de|B>ROM Speicher ist defekt.  "
     "A113|fr|B>Erreur Mémoire ROM   A113|it|B>Guasto ROM in elettronica trasmettitore A113 "},
    {115,
     "|en|C>Sensor overpressure  E115|de|C>Sensor Überdruck   E115|fr|C>Surpression sur la cellule "
     " E115|it|C>Sovrappr. Sensore   E115 "},
    {116,
     "|en|C>download error repeat download  W116|de|C>Download fehlerhaft  W116|fr|C>Erreur "
     "download Répéter download  W116|it|C>Errore download ripetere download  W116 "},
    {120,
     "|en|C>Sensor low pressure  E120|de|C>Sensor Unterdruck   E120|fr|C>Dépression sur la cellule "
     " E120|it|C>Sensore in depress.  E120 "},
    {121,
     "|en|B>Checksum Error in factory segment of EEPROM A121|de|B>Checksummenfehler im Fertigungs "
     "- EEPROM A121|fr|B>Err. ''checksum'' dans l'EEPROM : segm. Fabricant A121|it|B>Errore "
     "checksum nel segmento di fabbrica EEPROM A121 "},
    {122,
     "|en|B>Sensor not connected!  A122|de|B>Sensor Verbindungsfehler, Daten gestört A122|fr|B>Pas "
     "de connection cellule !  A122|it|B>Sensore non collegato!  A122 "},
    {130,
     "|en|B>EEPROM is defect   A130|de|B>EEPROM ist defekt.   A130|fr|B>EEPROM défectueuse   "
     "A130|it|B>EEPROM difettosa   A130 "},
    {131,
     "|en|B>Checksum error in EEPROM: minMAX segment A131|de|B>Checksummenfehler im Editiergrenzen "
     "- EEPROM A131|fr|B>Err. ''checksum'' de l'EEPROM: segment minMAX A131|it|B>Errore checksum "
     "EEPROM: segmento minMAX A131 "},
    {132,
     "|en|B>Checksum Error in Totalizer EEPROM A132|de|B>Checksummenfehler im Summenzähler - "
     "EEPROM A132|fr|B>Err. ''checksum'' dans l'EEPROM du totalisateur A132|it|B>Errore checksum "
     "EEPROM del totalizzatore A132 "},
    {133,
     "|en|B>Checksum Error in History EEPROM A133|de|B>Checksummenfehler im History - EEPROM "
     "A133|fr|B>Err. ''checksum'' dans l'EEPROM historique A133|it|B>Errore checksum EEPROM "
     "storico A133 "},
    {134,
     "|en|C>EEPROM lifetime WARNING  W134|de|C>EEPROM Lebensdauer WARNUNG  W134|fr|C>AVERTISSEMENT "
     "durée de vie EEPROM  W134|it|C>AVVISO durata di vita EEPROM  W134 "},
    {135,
     "|en|B>Checksum error in EEPROM : FF segment A135|de|B>Checksummenfehler im FF - EEPROM "
     "A135|fr|B>Err. ''checksum'' de l'EEPROM : segment FF A135|it|B>Errore checksum EEPROM: "
     "segmento FF A135 "},
    {602,
     "|en|C>Linearizations curve not monoton  W602|de|C>Linearisierungs - Kurve nicht monoton "
     "steigend W602|fr|C>Linéarisation : courbe non monotone  W602|it|C>Linearizzazione con curva "
     "non monot.  W602 "},
    {604,
     "|en|C>Linearisation table not valid. At least 2 points W604|de|C>Linearisierungs - Tabelle "
     "ungültig. Mind. 2 Punkte W604|fr|C>Linéarisation : table non valide 2 points mini "
     "W604|it|C>Tabella linearizz. non valida. Almeno 2 punti W604 "},
    {613,
     "|en|I>Simulation is active!  W613|de|I>Simulation aktiv   W613|fr|I>Simulation en cours !  "
     "W613|it|I>La simulazione è attiva!  W613 "},
    {620,
     "|en|C>Current output out of range  E620|de|C>Stromausgang außerhalb Nennbereich "
     "E620|fr|C>Sortie courant en dehors des valeurs nominales E620|it|C>Uscita in corrente fuori "
     "range  E620 "},
    {700,
     "|en|C>Last Configuration not stored  W700|de|C>Letzte Konfiguration nicht angenommen "
     "W700|fr|C>Dernière Configu- ration non validée  W700|it|C>Ultima configurzione non "
     "memorizzata W700 "},
    {701,
     "|en|C>Measuring chain config. exceeds sensor range W701|de|C>Abgleich außerhalb Sensor - "
     "nennbereich W701|fr|C>Config. chaîne de mesure hors gamme cellule W701|it|C>Config. catena "
     "di misura oltre campo sensore W701 "},
    {702,
     "|en|C>VaultREC data not consistent  W702|de|C>VaultREC Daten fehlerhaft  W702|fr|C>Données "
     "non exploitables dans ''VaultREC'' W702|it|C>DAT con dati non plausibili  W702 "},
    {703,
     "|en|B>Measurement error   A703|de|B>Messumformungs - Fehler  A703|fr|B>Erreur de mesure   "
     "A703|it|B>Errore di misura   A703 "},
    {704,
     "|en|B>Measurement error   A704|de|B>Messumformungs - Fehler  A704|fr|B>Erreur de mesure   "
     "A704|it|B>Errore di misura   A704 "},
    {705,
     "|en|B>Measurement error   A705|de|B>Messumformungs - Fehler  A705|fr|B>Erreur de mesure   "
     "A705|it|B>Errore di misura   A705 "},
    {706,
     "|en|C>Configuration in VaultREC and device not identical W706|de|C>Konfigurationen VaultREC "
     "und Gerät sind ungleich. W706|fr|C>Configuration dans VaultREC et Appareil non identiques "
     "W706|it|C>Configurazione in VaultREC e strumento diverse W706 "},
    {707,
     "|en|B>X-VAL of lin. table out of edit limits A707|de|B>X-WERT der Lin.- tabelle außerhalb "
     "Editiergrenzen A707|fr|B>Val. X du tab. de linéarisation hors limites A707|it|B>X-VAL della "
     "tabell di linearizz. fuori valori ammes. A707 "},
    {708,
     "|en|B>HYDR. PRESS MIN. or MAX. out of edit limits A708|de|B>HYDR. DRUCK MIN. oder MAX. "
     "außerhalb Editiergrenzen A708|fr|B>PRESS. HYDR. MIN. ou MAX. en dehors des limites "
     "A708|it|B>PRESS. IDR. MIN. o MAX. fuori dai limiti ammessi A708 "},
    {709,
     "|en|B>EMPTY PRESSURE or FULL PRESSURE out of limits A709|de|B>DRUCK LEER oder DRUCK VOLL "
     "außerhalb der Grenzen A709|fr|B>PRESSION VIDE ou PRESSION PLEIN hors limites "
     "A709|it|B>PRESSIONE VUOTO o PIENO fuori dai limiti A709 "},
    {710,
     "|en|C>Set span too small Not allowed.  W710|de|C>Eingestellte Spanne kleiner als erlaubt "
     "W710|fr|C>Etendue de mesure (span) trop faible.  W710|it|C>Imp. span troppo piccolo - non "
     "poss.  W710 "},
    {711,
     "|en|B>LRV or URV out of edit limits  A711|de|B>MESSANFG oder MESSENDE außerhalb "
     "Editiergrenzen A711|fr|B>Gamme de mesure en dehors des limites cellule A711|it|B>Campo di "
     "misura fuori dal range del sensore A711 "},
    {712,
     "|en|B>MAX PRESS. FLOW out of edit limits  A712|de|B>MAX. DRUCK DURCHFLUSS außerhalb "
     "Editiergrenzen  A712|fr|B>PRESS. MAX. DÉBIT en dehors des limites  A712|it|B>PRESS. MAX. "
     "PORTATA fuori dai limiti ammessi  A712 "},
    {713,
     "|en|B>100% POINT level out of edit limits A713|de|B>100% PUNKT Füllstand außerhalb "
     "Editiergrenzen A713|fr|B>100% POINT niveau en dehors des limites A713|it|B>Punto 100% "
     "livello fuori dai limiti impostabili A713 "},
    {714,
     "|en|B>Incorrect OP.MODE for SENSOR MEAS.TYPE A714|de|B>BETRIEBSART passt nicht zum "
     "SENSOR-MESSTYP A714|fr|B>TYPE DE MESURE incompatible avec la cellule A714|it|B>MODO "
     "OPERATIVO errato per TIPO DI SENSORE A714 "},
    {715,
     "|en|C>Sensor Over- temperature  E715|de|C>Sensor Übertemperatur  E715|fr|C>Température trop "
     "élevée au niveau de la cellule E715|it|C>Sovratemp. Del sensore  E715 "},
    {716,
     "|en|B>Sensor diaphragm broken  A716|de|B>Sensormembran gebrochen  A716|fr|B>Membrane cellule "
     "HS  A716|it|B>Membrana del sensore rotta  A716 "},
    {717,
     "|en|C>Transmitter over temperature  E717|de|C>Elektronik Übertemperatur  "
     "E717|fr|C>Température trop élevée au niveau de l'électronique E717|it|C>Trasmettitore in "
     "sovratemperatura  E717 "},
    {718,
     "|en|C>Transmitter under temperature  E718|de|C>Elektronik Untertemperatur  "
     "E718|fr|C>Température trop basse au niveau de l'électronique E718|it|C>Trsmettitore sotto il "
     "limite di temp.  E718 "},
    {719,
     "|en|B>Y-VAL of lin. table out of edit limits A719|de|B>Y-WERT der Lin.- tabelle außerhalb "
     "Editiergrenzen A719|fr|B>Val. Y du tab. de linéarisation hors limites A719|it|B>Y-VAL della "
     "tabell di linearizz. fuori valori ammes. A719 "},
    {720,
     "|en|C>Sensor under temperature  E720|de|C>Sensor Untertemperatur  E720|fr|C>Température trop "
     "basse au niveau de la cellule E720|it|C>Sensore sotto il limite di temp.  E720 "},
    {721,
     "|en|B>ZERO POSITION level out of edit limits A721|de|B>NULLPUNKT Füllstand außerhalb "
     "Editiergrenzen A721|fr|B>ZERO POSITION niveau en dehors des limites A721|it|B>Livello "
     "posizione di zero fuori dai ammessi A721 "},
    {722,
     "|en|B>EMPTY CALIB. or FULL CALIB. out of edit limits A722|de|B>ABGLEICH LEER oder ABGL.VOLL "
     "außerhalb Editiergrenzen A722|fr|B>Calibration basse en dehors des limites A722|it|B>Calibr. "
     "di vuoto o di pieno fuori dai limiti ammessi A722 "},
    {723,
     "|en|B>MAX. FLOW out of edit limits  A723|de|B>MAX DURCHFLUSS außerhalb Editiergrenzen "
     "A723|fr|B>Débit maximum en dehors des limites A723|it|B>MAX. Portata con impostazioni fuori "
     "dai limiti A723 "},
    {724,
     "|en|B>CALIB. OFFSET out of edit limits  A724|de|B>LAGEOFFSET außerhalb Editiergrenzen  "
     "A724|fr|B>OFFSET DE CORRECTION en dehors des limites  A724|it|B>OFFSET DI TARATURA fuori dai "
     "limiti ammessi  A724 "},
    {725,
     "|en|B>Sensor connection error cycle disturbance A725|de|B>Sensor Verbindungsfehler, Takt "
     "gestört A725|fr|B>Erreur de connexion avec la cellule A725|it|B>Errore di collegam. al "
     "sensore  A725 "},
    {726,
     "|en|C>Sensor temperature error - overrange  E726|de|C>Temperatur - messumformung übersteuert "
     "E726|fr|C>Erreur de la sonde température  E726|it|C>Errore sensore di temperatura  E726 "},
    {727,
     "|en|C>Sensor pressure error - overrange  E727|de|C>Druckmessumformung übersteuert  "
     "E727|fr|C>Err. de la cellule pression  E727|it|C>Errore sensore di pressione  E727 "},
    {728,
     "|en|B>RAM error   A728|de|B>RAM Fehler   A728|fr|B>Erreur de memoire RAM  A728|it|B>Errore "
     "RAM   A728 "},
    {729,
     "|en|B>RAM error   A729|de|B>RAM Fehler   A729|fr|B>Erreur de memoire RAM  A729|it|B>Errore "
     "RAM   A729 "},
    {730,
     "|en|C>LRV user limits exceeded  E730|de|C>Pmin PROZESS unterschritten  E730|fr|C>Err : "
     "dépassement bas en pression des limites utilis. E730|it|C>Errore: pressione inferiore al "
     "limite impostato E730 "},
    {731,
     "|en|C>URV user limits exceeded  E731|de|C>Pmax PROZESS überschritten  E731|fr|C>Err : "
     "dépassement haut en pression des limites utilis. E731|it|C>Errore: pressione superiore  al "
     "limite impostato E731 "},
    {732,
     "|en|C>LRV-Temp. User limits exceeded  E732|de|C>Tmin PROZESS unterschritten  E732|fr|C>Err : "
     "dépassement bas en températ.des limites utilis. E732|it|C>Temperat. Infer. al limite "
     "impostato dall'utente E732 "},
    {733,
     "|en|C>URV-Temp. User limits exceeded  E733|de|C>Tmax PROZESS überschritten  E733|fr|C>Err : "
     "dépassement haut en températ.des limites utilis. E733|it|C>Temperat. super. al limite "
     "impostato dall'utente E733 "},
    {734,
     "|en|C>Pmin or Pmax ALARM WINDOW out of edit limits W734|de|C>Pmin oder Pmax PROZESS "
     "außerhalb Editiergrenzen W734|fr|C>PRESSION mini ou maxi en dehors des limites "
     "W734|it|C>PROCESSO Pmin o Pmax fuori dai limiti ammessi W734 "},
    {735,
     "|en|C>Tmin or Tmax ALARM WINDOW out of edit limits W735|de|C>Tmin oder Tmax PROZESS "
     "außerhalb Editiergrenzen W735|fr|C>TEMPERATURE mini ou maxi en dehors des limites "
     "W735|it|C>PROCESSO Tmin o Tmax fuori dai limiti ammessi W735 "},
    {736,
     "|en|B>RAM error   A736|de|B>RAM Fehler   A736|fr|B>Erreur de memoire RAM  A736|it|B>Errore "
     "RAM   A736 "},
    {737,
     "|en|B>Measurement error   A737|de|B>Messumformungs - Fehler  A737|fr|B>Erreur de mesure   "
     "A737|it|B>Errore di misura   A737 "},
    {738,
     "|en|B>Measurement error   A738|de|B>Messumformungs - Fehler  A738|fr|B>Erreur de mesure   "
     "A738|it|B>Errore di misura   A738 "},
    {739,
     "|en|B>Measurement error   A739|de|B>Messumformungs - Fehler  A739|fr|B>Erreur de mesure   "
     "A739|it|B>Errore di misura   A739 "},
    {740,
     "|en|C>Calculation Overflow, bad configuration E740|de|C>Rechenüberlauf, fehlerhafte "
     "Konfiguration E740|fr|C>Dépassement de calcul, configuration erronée E740|it|C>Overflow di "
     "calcolo, configurazione errata E740 "},
    {741,
     "|en|B>TANK HEIGHT out of edit limits A741|de|B>TANKHÖHE außerhalb Editiergrenzen "
     "A741|fr|B>HAUTEUR CUVE en dehors des limites A741|it|B>ALTEZZA SERBATOIO fuori dai limiti "
     "A741 "},
    {742,
     "|en|B>Sensor connection error (upload)  A742|de|B>Initialisierungs - Fehler des Sensors  "
     "A742|fr|B>Erreur lors de l' initialisation de la cellule(upload) A742|it|B>Connessione al "
     "sens. in errore (upload) A742 "},
    {743,
     "|en|B>Electronic PCB error during initialisation A743|de|B>Fehler bei der Initialisierung  "
     "A743|fr|B>Erreur dans l' électronique lors de initialisation A743|it|B>Elettronica in errore "
     "durante inizializzaz. A743 "},
    {744,
     "|en|B>Main electronic PCB error  A744|de|B>Hauptelektronik defekt  A744|fr|B>Erreur dans "
     "l'électronique principale A744|it|B>Errore della scheda elettronica princip. A744 "},
    {745,
     "|en|C>Sensor data unknown  W745|de|C>Sensorinformation unbekannt  W745|fr|C>Infos. de la "
     "cellule inconnues  W745|it|C>Dati del sensore sconosciuti  W745 "},
    {746,
     "|en|C>Sensor connection error - initialising  W746|de|C>Neuinitialisierung des Sensors  "
     "W746|fr|C>Erreur de connection cellule  W746|it|C>Errore di conness. al sensore - "
     "inizializzaz. W746 "},
    {747,
     "|en|B>Sensor-Software not compatible to electronics A747|de|B>Sensor-Software und Elektronik "
     "nicht kompatibel A747|fr|B>Software cellule non compatible avec l'électronique "
     "A747|it|B>Sensore e software non compatibile con elettronica A747 "},
    {748,
     "|en|B>Memory failure in signal processor  A748|de|B>Speicherfehler im Signalprozessor  "
     "A748|fr|B>Erreur dans l'électronique  A748|it|B>Guasto memoria nel processore del segnale "
     "A748 "},
    {750,
     "|en|B>Configuration not allowed  A750|de|B>Konfiguration nicht zulässig  "
     "A750|fr|B>Configuration non autorisée  A750|it|B>Configurazione non ammessa  A750 "},
    {801,
     "|en|DAT not connected   W801|de|Kein DAT angeschlossen  W801|fr|DAT non connecté   "
     "W801|it|DAT non collegati   W801 "},
};

// Builds a new vector on each call, with one entry per element of kAlarmTable in table order. Each
// call from AlarmCode therefore gets its own list, and changing one variable's entries cannot
// affect the other's.
std::vector<EntryDef> AlarmEntries() {
  // Starts empty and grows by one push per table element. It is not reserved ahead, which only
  // costs reallocations for a table of this size.
  std::vector<EntryDef> entries;
  // Passes the code and text unchanged. Nothing here sorts the entries or merges repeats, so the
  // order and uniqueness of the codes come only from how kAlarmTable is written.
  for (const auto& alarm : kAlarmTable) entries.push_back(Entry(alarm.code, alarm.text));
  // Returned by value. The caller moves it straight into Enumerated inside AlarmCode, so no second
  // copy of the list is kept anywhere.
  return entries;
}

// Makes a read-only alarm code record. ActualHighestAlarm and LastAlarmInfo differ only in name
// and label, so both are interpreted through the same alarm texts.
VariableDef AlarmCode(std::string_view name, std::string_view label) {
  // CLASS_DYNAMIC is in the class list next to CLASS_1, as it is for OperatingHours and the switch
  // states in the access variables. Handling::H1 matches the other values shown there that are not
  // edited. No actions or validity rule are set, so the record has no "A" block.
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_1, CLASS_DYNAMIC},
          .handling = Handling::H1,
          .type = Enumerated(2, 801, AlarmEntries())};
}

// Makes a two-state setting of class 2 with Handling::W1. The caller supplies the entry list, and
// all four switches in this file take values 0 and 1: off/on, the two abort/confirm entries from
// pressure_flow, or alarm versus warning.
VariableDef AlarmSwitch(std::string_view name, std::string_view label,
                        std::vector<EntryDef> entries) {
  // The entries are moved into Enumerated, so the vector the caller passes is used up here.
  // Callers adjust fields after this call (as done for acknowledge) instead of passing extra
  // arguments.
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W1,
          .type = Enumerated(1, 1, std::move(entries))};
}

// An alarm time in seconds from 0 up to its maximum, shown without decimals.
VariableDef AlarmTime(std::string_view name, std::string_view label, std::string_view edit_format,
                      host::Variant max) {
  // The unit is fixed as text::kSecond, which is why the blocks include "U". The minimum is always
  // a whole 0, while the maximum comes from the caller as a Variant: Whole(100) for the delay and
  // Double(999.9) for the display time. Display and edit formats differ. Read as printf
  // conversions, a hold time of 2.4 is edited as "  2.4" but displayed as "2", and 999.9 is
  // displayed as "1000".
  return {.name = name,
          .blocks = "LCWUT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W1,
          .unit = text::kSecond,
          .type = Float(
              {DisplayFormat(".0f"), EditFormat(edit_format), Min(Whole(0)), Max(std::move(max))})};
}

// Confirming an alarm makes sense only while acknowledgement is on.
void AcknowledgementOn(VarContext& ctx) { ctx.SetValidity(ctx.Eq("AcknowledgeAlarmMode", 1)); }

}  // namespace

// Returns the alarm records. Only acknowledge is built ahead of time, because it needs fields
// changed that AlarmSwitch does not set. Every other record is created directly inside the list.
std::vector<VariableDef> AlarmVariables() {
  // Uses the same pressure_flow entry list as ResetAlarmHistory, so confirming an alarm and
  // resetting the history offer the same choices.
  VariableDef acknowledge =
      AlarmSwitch("AcknowledgeAlarm",
                  "|en|ACK. ALARM|de|ALARM QUITTIEREN|fr|ACQUITEM. ALARME|it|RICONOSC.ALLARME",
                  pressure_flow::AbortConfirmEntries());
  // Adds "V" because a validity rule is attached next. Every record in these files that carries a
  // validity rule also has "V" in its blocks.
  acknowledge.blocks = "VLCWT";
  // The rule reads AcknowledgeAlarmMode, the AlarmSwitch created just before acknowledge is placed
  // in the list. When the mode changes, whether the confirmation can be used changes with it. The
  // mode itself has no rule and is valid at all times.
  acknowledge.validity = AcknowledgementOn;
  // acknowledge is moved into the list and is not used again. ReactionOnAlarmNr accepts any number
  // from 0 to 65535, not only the codes in kAlarmTable. After each write of that number,
  // read_ChooseErrorOrWarning runs, so ChooseErrorOrWarning shows the alarm type the device holds
  // for the newly chosen number, not the type of the previous one.
  return {
      AlarmCode("ActualHighestAlarm",
                "|en|ALARM STATUS|de|DIAGNOSE CODE|fr|DÉFAUT ACTUEL|it|ALLARME ATTUALE"),
      AlarmCode("LastAlarmInfo",
                "|en|LAST DIAG. CODE|de|LETZTE DIAG.CODE|fr|DERNIER DÉFAUT|it|ULTIMO COD.ALL."),
      AlarmSwitch("AcknowledgeAlarmMode",
                  "|en|ACK. ALARM MODE|de|MODUS ALARMQUIT.|fr|ACQUI.MODE ALARM|it|MODO RIC. ALLARM",
                  OffOnEntries()),
      std::move(acknowledge),
      AlarmTime("AlarmSetupTime",
                "|en|ALARM DELAY|de|ALARMVERZÖGERUNG|fr|DÉFAUT DIFFÉRÉ|it|ALLARME RITARD.", "5.0f",
                Whole(100)),
      AlarmTime("AlarmHoldTime",
                "|en|ALARM DISPL.TIME|de|ALARMHALTEZEIT|fr|TPS INFLU.ALARME|it|TEMPO RIT. ALL.",
                "5.1f", host::Variant::Double(999.9)),
      // The device holds one alarm type per alarm number: after a new number
      // the type is read back.
      {.name = "ReactionOnAlarmNr",
       .blocks = "LCWTA",
       .label = "|en|ERROR No.|de|MELDUNGS NR.|fr|DÉFAUT N° :|it|N. ALLARME",
       .classes = {CLASS_2},
       .handling = Handling::W5,
       .type = Unsigned(2, {DisplayFormat("4d"), Min(Whole(0)), Max(Whole(65535))}),
       .actions = {.post_write = {"read_ChooseErrorOrWarning"}}},
      AlarmSwitch("ChooseErrorOrWarning",
                  "|en|SELECT ALARMTYPE|de|AUSWAHL ALARME|fr|CHOIX TYP.DÉFAUT|it|SEL.TIPO ALLARME",
                  {Entry(0, "|en|Alarm|de|Alarm|fr|Alarme|it|Allarme"),
                   Entry(1, "|en|Warning|de|Warnung|fr|Avertissement|it|Warning")}),
      AlarmSwitch("ResetAlarmHistory",
                  "|en|RESET ALL ALARMS|de|RESET MELDUNGEN|fr|RESET DÉFAUTS|it|RESET ALLARME",
                  pressure_flow::AbortConfirmEntries()),
  };
}

}  // namespace variables::output_diagnosis
