// The 17 transmitter-specific status bytes of command 48. Each byte is a
// bit enumeration whose bits tell the host the text to show when the bit is
// set and the bit's one status class. Bytes 6 to 13 are unused by the device
// and carry generic texts.
#include <array>
#include <string>

#include "variables/standard/standard.h"

namespace variables::standard {
namespace {

// The one alarm text that six bits of bytes 4 and 5 share.
constexpr const char* kRangeOutOfLimitsA711 =
    "|en|B>LRV or URV out of edit limits  A711|de|B>MESSANFG oder MESSENDE außerhalb "
    "Editiergrenzen A711|fr|B>Gamme de mesure en dehors des limites cellule A711|it|B>Campo "
    "di misura fuori dal range del sensore A711";

using host::BitStatusClass;

// Short aliases for the host's status classes, so each of the 136 bit rows in kStatusBytes fits on
// one line; kIgnore is host::STATUS_IGNORE_IN_TEMPORARY_MASTER under a shorter name.
constexpr BitStatusClass kHardware = host::STATUS_HARDWARE;
constexpr BitStatusClass kSoftware = host::STATUS_SOFTWARE;
constexpr BitStatusClass kMisc = host::STATUS_MISC;
constexpr BitStatusClass kIgnore = host::STATUS_IGNORE_IN_TEMPORARY_MASTER;

// Seventeen bytes, named xmtr_specific_status_0 to _16. With kBitsPerByte this fixes the table at
// 17 × 8 = 136 bit rows, and it sizes every array in GeneratedTexts.
constexpr int kByteCount = 17;
// Eight bits per byte. StatusByteVariables turns the bit index 0 to 7 into the mask 1 << bit, so
// index 3 gives 0x08 and index 7 gives 0x80.
constexpr int kBitsPerByte = 8;

// One bit row of the table: its text and exactly one status class. StatusByteVariables wraps that
// class in a one-element list for the host.
struct StatusBit {
  // Only nullptr selects the generated text. Any other pointer, including an empty literal such as
  // bit 0 of byte 0, is passed through unchanged as the description.
  const char* text;  // nullptr: the generic text of an unused byte
  BitStatusClass status_class;
};

// One status byte: its group number and its eight bits in mask order, with index 0 for mask 0x01.
struct StatusByte {
  // The group is not the byte index. Bytes 0 to 5 use groups 1 to 6 and bytes 6 to 16 use groups
  // 15 to 25, so byte 6 is labelled Status group 15.
  int group;  // the byte's number in its label and generic texts
  // A fixed-size std::array keeps the table constexpr and gives every byte exactly eight rows.
  std::array<StatusBit, kBitsPerByte> bits;
};

// A byte the device does not use: every bit has the generic text and the
// class STATUS_MISC, except where the first bit is classed otherwise.
constexpr StatusByte Placeholder(int group, BitStatusClass first_bit = kMisc) {
  // The empty braces value-initialise the bits, so the constexpr object has no indeterminate
  // members before the loop overwrites them.
  StatusByte byte{group, {}};
  // Every bit gets nullptr, so Texts() generates a text for each of the eight bits of a
  // placeholder byte.
  for (auto& bit : byte.bits) bit = {nullptr, kMisc};
  // Only bit 0 takes the caller's class. Byte 6 passes kIgnore here, and the other placeholder
  // bytes keep kMisc.
  byte.bits[0].status_class = first_bit;
  // Returned by value, so kStatusBytes can embed the result directly in its constexpr initialiser.
  return byte;
}

// By byte, bits in ascending mask order (0x01 first). The classes follow the
// byte, not the text: several bits share one text and keep their own class.
constexpr std::array<StatusByte, kByteCount> kStatusBytes = {{
    // xmtr_specific_status_0
    {1,
     {{
         {"", kIgnore},
         {"|en|B>ROM failure in Transmitter electronic A113|de|B>ROM Speicher ist defekt.  "
          "A113|fr|B>Erreur Mémoire ROM   A113|it|B>Guasto ROM in elettronica trasmettitore A113",
          kHardware},
         {"|en|B>RAM error   A728|de|B>RAM Fehler   A728|fr|B>Erreur de memoire RAM  A728|it|B>RAM "
          "error   A728",
          kHardware},
         {"|en|B>RAM error   A729|de|B>RAM Fehler   A729|fr|B>Erreur de memoire RAM  A729|it|B>RAM "
          "error   A729",
          kHardware},
         {"|en|B>RAM error   A736|de|B>RAM Fehler   A736|fr|B>Erreur de memoire RAM  A736|it|B>RAM "
          "error   A736",
          kHardware},
         {"|en|B>Checksum Error in factory segment of EEPROM A121|de|B>Checksummenfehler im "
          "Fertigungs - EEPROM A121|fr|B>Err. ''checksum'' dans l'EEPROM : segm. Fabricant "
          "A121|it|B>Checksum Error nel factory segment della EEPROM A121",
          kHardware},
         {"|en|B>Checksum error in EEPROM:configuration segment A110|de|B>Checksummenfehler im "
          "Konfigurations - EEPROM A110|fr|B>Err. ''checksum'' de l'EEPROM :segment configuration "
          "A110|it|B>Checksum error in EEPROM:configuration segment A110",
          kHardware},
         {"|en|B>Checksum Error in Totalizer EEPROM A132|de|B>Checksummenfehler im Summenzähler - "
          "EEPROM A132|fr|B>Checksum Error dans le totalisateur EEPROM A132|it|B>Checksum Error "
          "nel Totalizzatore EEPROM A132",
          kHardware},
     }}},
    // xmtr_specific_status_1
    {2,
     {{
         {"|en|B>Checksum Error in History EEPROM A133|de|B>Checksummenfehler im History - EEPROM "
          "A133|fr|B>Checksum Error dans l'histo. EEPROM A133|it|B>Checksum Error in History "
          "EEPROM A133",
          kHardware},
         {"|en|B>Checksum error in EEPROM: minMAX segment A131|de|B>Checksummenfehler im "
          "Editiergrenzen - EEPROM A131|fr|B>Err. ''checksum'' de l'EEPROM: segment minMAX "
          "A131|it|B>Checksum error in EEPROM: minMAX segment A131",
          kHardware},
         {"|en|B>EEPROM is defect   A130|de|B>EEPROM ist defekt.   A130|fr|B>EEPROM défectueuse   "
          "A130|it|B>EEPROM difettosa   A130",
          kHardware},
         {"|en|B>Main electronic PCB error  A744|de|B>Hauptelektronik defekt  A744|fr|B>Erreur "
          "dans l'électronique principale A744|it|B>Errore della scheda elettronica princip. A744",
          kHardware},
         {"|en|B>Measurement error   A704|de|B>Messumformungs - Fehler  A704|fr|B>Erreur de mesure "
          "  A704|it|B>Measurement error   A704",
          kHardware},
         {"|en|B>Sensor not connected!  A122|de|B>Sensor Verbindungsfehler, Daten gestört "
          "A122|fr|B>Pas de connection cellule !  A122|it|B>Sensore non collegato!  A122",
          kHardware},
         {"|en|B>Electronic PCB error during initialisation A743|de|B>Fehler bei der "
          "Initialisierung  A743|fr|B>Erreur dans l' électronique lors de initialisation "
          "A743|it|B>Elettronica in errore durante inizializzaz. A743",
          kHardware},
         {"|en|B>Electronic PCB error during initialisation A743|de|B>Fehler bei der "
          "Initialisierung  A743|fr|B>Erreur dans l' électronique lors de initialisation "
          "A743|it|B>Elettronica in errore durante inizializzaz. A743",
          kHardware},
     }}},
    // xmtr_specific_status_2
    {3,
     {{
         {"|en|B>Memory failure in signal processor  A748|de|B>Speicherfehler im Signalprozessor  "
          "A748|fr|B>Erreur dans l'électronique  A748|it|B>Guasto memoria nel processore del "
          "segnale A748",
          kHardware},
         {"|en|B>Sensor-Software not compatible to electronics A747|de|B>Sensor-Software und "
          "Elektronik nicht kompatibel A747|fr|B>Software cellule non compatible avec "
          "l'électronique A747|it|B>Sensore e software non compatibile con elettronica A747",
          kHardware},
         {"|en|B>Sensor electronic EEPROM error  A101|de|B>Checksummenfehler im Sensor - EEPROM "
          "A101|fr|B>Erreur de l'élec- tronique cellule  A101|it|B>Elettronica sensore in errore  "
          "A101",
          kHardware},
         {"|en|B>Sensor connection error (upload)  A742|de|B>Initialisierungs - Fehler des Sensors "
          " A742|fr|B>Erreur lors de l' initialisation de la cellule(upload) A742|it|B>Connessione "
          "al sens. in errore (upload) A742",
          kHardware},
         {"|en|B>Measurement error   A738|de|B>Messumformungs - Fehler  A738|fr|B>Erreur de mesure "
          "  A738|it|B>Measurement error   A738",
          kHardware},
         {"|en|B>Measurement error   A737|de|B>Messumformungs - Fehler  A737|fr|B>Erreur de mesure "
          "  A737|it|B>Measurement error   A737",
          kHardware},
         {"|en|B>Measurement error   A705|de|B>Messumformungs - Fehler  A705|fr|B>Erreur de mesure "
          "  A705|it|B>Measurement error   A705",
          kHardware},
         {"|en|B>Measurement error   A703|de|B>Messumformungs - Fehler  A703|fr|B>Erreur de mesure "
          "  A703|it|B>Measurement error   A703",
          kHardware},
     }}},
    // xmtr_specific_status_3
    {4,
     {{
         {"|en|B>Measurement error   A739|de|B>Messumformungs - Fehler  A739|fr|B>Erreur de mesure "
          "  A739|it|B>Measurement error   A739",
          kHardware},
         {"|en|B>Sensor diaphragm broken  A716|de|B>Sensormembran gebrochen  A716|fr|B>Membrane "
          "cellule HS  A716|it|B>Membrana del sensore rotta  A716",
          kHardware},
         {"|en|B>Sensor connection error cycle disturbance A725|de|B>Sensor Verbindungsfehler, "
          "Takt gestört A725|fr|B>Erreur de connexion avec la cellule A725|it|B>Errore di "
          "collegam. al sensore  A725",
          kHardware},
         {"|en|C>Sensor connection error - initialising  W746|de|C>Neuinitialisierung des Sensors  "
          "W746|fr|C>Erreur de connection cellule  W746|it|C>Errore di conness. al sensore - "
          "inizializzaz. W746",
          kHardware},
         {"|en|B>Transmitter electronic error  A740|de|B>Transmitter Elektronikfehler  "
          "A740|fr|B>Erreur de config. dans l'électronique  A740|it|B>Errore del trasmett. "
          "eletttronico A740",
          kHardware},
         {"|en|C>Sensor pressure error - overrange  E727|de|C>Druckmessumformung übersteuert  "
          "E727|fr|C>Err. de la cellule pression  E727|it|C>Errore sensore di pressione  E727",
          kHardware},
         {"|en|C>Sensor overpressure  E115|de|C>Sensor Überdruck   E115|fr|C>Surpression sur la "
          "cellule  E115|it|C>Sovrappr. Sensore   E115",
          kHardware},
         {"|en|C>Sensor low pressure  E120|de|C>Sensor Unterdruck   E120|fr|C>Dépression sur la "
          "cellule  E120|it|C>Sensore in depress.  E120",
          kHardware},
     }}},
    // xmtr_specific_status_4
    {5,
     {{
         {"|en|C>Sensor temperature error - overrange  E726|de|C>Temperatur - messumformung "
          "übersteuert E726|fr|C>Erreur de la sonde température  E726|it|C>Errore sensore di "
          "temperatura  E726",
          kHardware},
         {"|en|C>Sensor Over- temperature  E715|de|C>Sensor Übertemperatur  E715|fr|C>Température "
          "trop élevée au niveau de la cellule E715|it|C>Sovratemp. Del sensore  E715",
          kHardware},
         {"|en|C>Sensor under temperature  E720|de|C>Sensor Untertemperatur  E720|fr|C>Température "
          "trop basse au niveau de la cellule E720|it|C>Sensore sotto il limite di temp.  E720",
          kHardware},
         {"|en|C>Transmitter over temperature  E717|de|C>Elektronik Übertemperatur  "
          "E717|fr|C>Température trop élevée au niveau de l'électronique E717|it|C>Trasmettitore "
          "in sovratemperatura  E717",
          kHardware},
         {"|en|C>Transmitter under temperature  E718|de|C>Elektronik Untertemperatur  "
          "E718|fr|C>Température trop basse au niveau de l'électronique E718|it|C>Trsmettitore "
          "sotto il limite di temp.  E718",
          kHardware},
         {"|en|C>download error repeat download  W116|de|C>Download fehlerhaft  W116|fr|C>Erreur "
          "download Répéter download  W116|it|C>Errore download ripetere download  W116",
          kHardware},
         {kRangeOutOfLimitsA711, kHardware},
         {kRangeOutOfLimitsA711, kHardware},
     }}},
    // xmtr_specific_status_5
    {6,
     {{
         {kRangeOutOfLimitsA711, kHardware},
         {kRangeOutOfLimitsA711, kHardware},
         {kRangeOutOfLimitsA711, kHardware},
         {kRangeOutOfLimitsA711, kHardware},
         {"|en|B>X-VAL of lin. table out of edit limits A707|de|B>X-WERT der Lin.- tabelle "
          "außerhalb Editiergrenzen A707|fr|B>Val. X du tab. de linéarisation hors limites "
          "A707|it|B>X-VAL della tabell di linearizz. fuori valori ammes. A707",
          kHardware},
         {"|en|B>100% POINT level out of edit limits A713|de|B>100% PUNKT Füllstand außerhalb "
          "Editiergrenzen A713|fr|B>100% POINT niveau en dehors des limites A713|it|B>Punto 100% "
          "livello fuori dai limiti impostabili A713",
          kHardware},
         {"|en|B>Y-VAL of lin. table out of edit limits A719|de|B>Y-WERT der Lin.- tabelle "
          "außerhalb Editiergrenzen A719|fr|B>Val. Y du tab. de linéarisation hors limites "
          "A719|it|B>Y-VAL della tabell di linearizz. fuori valori ammes. A719",
          kHardware},
         {"|en|B>ZERO POSITION level out of edit limits A721|de|B>NULLPUNKT Füllstand außerhalb "
          "Editiergrenzen A721|fr|B>ZERO POSITION niveau en dehors des limites A721|it|B>Livello "
          "posizione di zero fuori dai ammessi A721",
          kSoftware},
     }}},
    Placeholder(15, kIgnore),  // xmtr_specific_status_6
    Placeholder(16),           // xmtr_specific_status_7
    Placeholder(17),           // xmtr_specific_status_8
    Placeholder(18),           // xmtr_specific_status_9
    Placeholder(19),           // xmtr_specific_status_10
    Placeholder(20),           // xmtr_specific_status_11
    Placeholder(21),           // xmtr_specific_status_12
    Placeholder(22),           // xmtr_specific_status_13
    // xmtr_specific_status_14
    {23,
     {{
         {"|en|B>EMPTY CALIB. or FULL CALIB. out of edit limits A722|de|B>ABGLEICH LEER oder "
          "ABGL.VOLL außerhalb Editiergrenzen A722|fr|B>Calibration basse en dehors des limites "
          "A722|it|B>Calibr. di vuoto o di pieno fuori dai limiti ammessi A722",
          kSoftware},
         {"|en|B>EMPTY CALIB. or FULL CALIB. out of edit limits A722|de|B>ABGLEICH LEER oder "
          "ABGL.VOLL außerhalb Editiergrenzen A722|fr|B>Calibration basse en dehors des limites "
          "A722|it|B>Calibr. di vuoto o di pieno fuori dai limiti ammessi A722",
          kSoftware},
         {"|en|B>MAX. FLOW out of edit limits  A723|de|B>MAX DURCHFLUSS außerhalb Editiergrenzen "
          "A723|fr|B>Débit maximum en dehors des limites A723|it|B>MAX. Portata con impostazioni "
          "fuori dai limiti A723",
          kSoftware},
         {"|en|B>TANK HEIGHT out of edit limits A741|de|B>TANKHÖHE außerhalb Editiergrenzen "
          "A741|fr|B>HAUTEUR CUVE en dehors des limites A741|it|B>TANK HEIGHT out of edit limits "
          "A741",
          kSoftware},
         {"|en|C>URV user limits exceeded  E731|de|C>Pmax PROZESS überschritten  E731|fr|C>Err : "
          "dépassement haut en pression des limites utilis. E731|it|C>Errore: pressione superiore  "
          "al limite impostato E731",
          kSoftware},
         {"|en|C>LRV user limits exceeded  E730|de|C>Pmin PROZESS unterschritten  E730|fr|C>Err : "
          "dépassement bas en pression des limites utilis. E730|it|C>Errore: pressione inferiore "
          "al limite impostato E730",
          kSoftware},
         {"|en|C>URV-Temp. User limits exceeded  E733|de|C>Tmax PROZESS überschritten  "
          "E733|fr|C>Err : dépassement haut en températ.des limites utilis. E733|it|C>Temperat. "
          "super. al limite impostato dall'utente E733",
          kSoftware},
         {"|en|C>LRV-Temp. User limits exceeded  E732|de|C>Tmin PROZESS unterschritten  "
          "E732|fr|C>Err : dépassement bas en températ.des limites utilis. E732|it|C>Temperat. "
          "Infer. al limite impostato dall'utente E732",
          kSoftware},
     }}},
    // xmtr_specific_status_15
    {24,
     {{
         {"|en|C>Current output out of range  E620|de|C>Stromausgang außerhalb Nennbereich "
          "E620|fr|C>Sortie courant en dehors des valeurs nominales E620|it|C>Uscita in corrente "
          "fuori range  E620",
          kSoftware},
         {"|en|C>Measuring chain config. exceeds sensor range W701|de|C>Abgleich außerhalb Sensor "
          "- nennbereich W701|fr|C>Measuring chain config. exceeds sensor range "
          "W701|it|C>Measuring chain config. exceeds sensor range W701",
          kSoftware},
         {"|en|C>Set span too small Not allowed.  W710|de|C>Eingestellte Spanne kleiner als "
          "erlaubt W710|fr|C>Etendue de mesure (span) trop faible.  W710|it|C>Imp. span troppo "
          "piccolo - non poss.  W710",
          kSoftware},
         {"|en|C>Downloading - please wait  W106|de|C>Download läuft - bitte warten  "
          "W106|fr|C>Download en cours- attendre  W106|it|C>download in corso-attendere  W106",
          kSoftware},
         {"|en|C>Checksum error in EEPROM: peakhold segment W102|de|C>Checksummenfehler im "
          "Schleppzeiger - EEPROM W102|fr|C>Err. ''checksum'' dans l'EEPROM: indicat. Suivi "
          "W102|it|C>Checksum error in EEPROM: peakhold segment W102",
          kSoftware},
         {"|en|C>Last Configuration not stored  W700|de|C>Letzte Konfiguration nicht angenommen "
          "W700|fr|C>Dernière Configu- ration non validée  W700|it|C>Ultima configurzione non "
          "memorizzata W700",
          kSoftware},
         {"|en|C>VaultREC data not consistent  W702|de|C>VaultREC Daten fehlerhaft  "
          "W702|fr|C>Données non exploitables dans ''VaultREC'' W702|it|C>DAT con dati non "
          "plausibili  W702",
          kSoftware},
         {"|en|C>Sensor data unknown  W745|de|C>Sensorinformation unbekannt  W745|fr|C>Infos. de "
          "la cellule inconnues  W745|it|C>Dati del sensore sconosciuti  W745",
          kSoftware},
     }}},
    // xmtr_specific_status_16
    {25,
     {{
         {"|en|C>Linearizations curve not monoton  W602|de|C>Linearisierungs - Kurve nicht monoton "
          "steigend W602|fr|C>Linéarisation : courbe non monotone  W602|it|C>Linearizzazione con "
          "curva non monot.  W602",
          kSoftware},
         {"|en|C>Linearisation table not valid. At least 2 points W604|de|C>Linearisierungs - "
          "Tabelle ungültig. Mind. 2 Punkte W604|fr|C>Linéarisation : table non valide 2 points "
          "mini W604|it|C>Tabella linearizz. non valida. Almeno 2 punti W604",
          kSoftware},
         {"|en|C>Configuration in VaultREC and device not identical W706|de|C>Konfigurationen "
          "VaultREC und Gerät sind ungleich. W706|fr|C>Configuration dans VaultREC et Appareil non "
          "identiques W706|it|C>Configuration in VaultREC and device not identical W706",
          kSoftware},
         {"|en|I>Simulation is active!  W613|de|I>Simulation aktiv   W613|fr|I>Simulation en cours "
          "!  W613|it|I>La simulazione è attiva!  W613",
          kSoftware},
         {"", kIgnore},
         {"", kIgnore},
         {"", kIgnore},
         {"", kIgnore},
     }}},
}};

// The texts built from the group and bit numbers. They are built once and
// live as long as the records that point into them.
struct GeneratedTexts {
  // Each array here is indexed by byte position 0 to 16, not by group number.
  std::array<std::string, kByteCount> names;
  std::array<std::string, kByteCount> labels;
  std::array<std::string, kByteCount> helps;
  // Only the slots whose table bit is nullptr are filled. The other slots stay empty and are never
  // read, because StatusByteVariables takes the table text for those bits.
  std::array<std::array<std::string, kBitsPerByte>, kByteCount> generic_bits;
};

// Builds the multilingual label from the group, with each language segment after its tag and the
// number at its end; group 15 gives "Status group 15|fr|Groupe états 15|…".
std::string Label(int group) {
  const std::string n = std::to_string(group);
  return "Status group " + n + "|fr|Groupe états " + n + "|de|Zustandsgruppe " + n +
         "|kt|sute-tasu guru-pu" + n;
}

// Builds the help text the same way as Label. It appends four language segments in the fixed order
// default, fr, de, kt, and each segment carries the group number.
std::string Help(int group) {
  const std::string n = std::to_string(group);
  std::string text = "Field device status group " + n;
  text += ": status information relating to failures, warnings and the status of processes";
  text += "|fr|Groupe états " + n;
  text +=
      " de l'instrument : informations d'état relatives aux défaillances, aux avertissements "
      "et à l'état des processus";
  text += "|de|Zustandsgruppe " + n;
  text +=
      " des Feldgeräts: Statusinformationen zu Ausfällen, Warnungen und zum Zustand der "
      "Prozesse";
  text += "|kt|fwi-rudodebaisu sute-tasu guru-pu" + n;
  text += ": kosyou, keikoku, purosesuno zyoutaini kannsuru sute-tasuzyouhou";
  return text;
}

// The generic text of bit `bit` (1 for mask 0x01 to 8 for mask 0x80).
std::string GenericBitText(int group, int bit) {
  // The suffix joins the group and the one-based bit with a hyphen, so group 16 and bit 8 give
  // "16-8". The same suffix ends all four language segments.
  const std::string g = std::to_string(group) + "-" + std::to_string(bit);
  return "Fld dev stat" + g + "|fr|Etat instr " + g + "|de|Feldg. Stat." + g +
         "|kt|fwi-rudodebaisu sute-tasu" + g;
}

// Returns the one set of generated texts that all status bytes share.
const GeneratedTexts& Texts() {
  // A function-local static built by an immediately invoked lambda. It is initialised once on the
  // first call, concurrent first calls wait for it, and it lives until program exit. That keeps
  // valid the string_views that StatusByteVariables takes into it.
  static const GeneratedTexts texts = [] {
    GeneratedTexts t;
    // Walks the bytes in table order, so index i of each array in GeneratedTexts matches
    // kStatusBytes[i].
    for (int byte = 0; byte < kByteCount; ++byte) {
      // The group from the table feeds the label, the help and the generic texts, while the name
      // uses the byte index itself. Byte 6 thus becomes xmtr_specific_status_6 with the label
      // Status group 15.
      const int group = kStatusBytes[byte].group;
      t.names[byte] = "xmtr_specific_status_" + std::to_string(byte);
      t.labels[byte] = Label(group);
      t.helps[byte] = Help(group);
      for (int bit = 0; bit < kBitsPerByte; ++bit) {
        // Generic texts are made only where the table holds nullptr. In this table that means
        // every bit of the eight placeholder bytes 6 to 13 and no other bit.
        if (kStatusBytes[byte].bits[bit].text == nullptr) {
          // bit + 1 turns the zero-based index into the one-based number shown in the text, so
          // index 0 (mask 0x01) reads as bit 1.
          t.generic_bits[byte][bit] = GenericBitText(group, bit + 1);
        }
      }
    }
    return t;
  }();
  return texts;
}

}  // namespace

// Builds one bit-enumerated record per status byte from the constant table and the generated
// texts. The records are rebuilt on every call, but the generated texts their descriptions view
// are built only on the first call.
std::vector<VariableDef> StatusByteVariables() {
  const GeneratedTexts& texts = Texts();
  std::vector<VariableDef> records;
  // There is exactly one record per byte, so this reserve avoids any reallocation during the
  // pushes.
  records.reserve(kByteCount);
  for (int byte = 0; byte < kByteCount; ++byte) {
    // A fresh type for each byte. Its enum_bound of 128 equals the highest mask, 0x80, built
    // below.
    TypeDef type{.code = host::TYPE_BIT_ENUMERATED, .size = 1, .enum_bound = 128};
    for (int bit = 0; bit < kBitsPerByte; ++bit) {
      // The bit index matches the table row, so row 0 yields mask 0x01 and row 7 yields mask 0x80.
      const StatusBit& def = kStatusBytes[byte].bits[bit];
      // Chooses the table text or the generated one. Both outlive the records: the table's
      // literals have static storage, and the generated texts are a function-local static.
      const std::string_view text =
          def.text != nullptr ? std::string_view(def.text) : texts.generic_bits[byte][bit];
      // Each bit gets its single class from the table as a one-element list.
      type.bit_entries.push_back(
          BitEntryDef{.mask = 1 << bit, .description = text, .status_classes = {def.status_class}});
    }
    // All status bytes share the same blocks, classes and handling. Only the name, label, help and
    // bit entries differ between records.
    records.push_back(
        VariableDef{.name = texts.names[byte],
                    .blocks = "HLWCT",
                    .label = texts.labels[byte],
                    .help = texts.helps[byte],
                    .classes = {host::CLASS_DEVICE, host::CLASS_DIAGNOSTIC, host::CLASS_DYNAMIC},
                    .handling = Handling::H1,
                    .type = std::move(type)});
  }
  // The records come back in byte order, index 0 to 16.
  return records;
}

}  // namespace variables::standard
