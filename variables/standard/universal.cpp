// The HART universal variables: the status of a reply, the identity of the
// device, its bus address, the user's texts kept in the device and the
// output and assembly information.
#include "variables/access_codes.h"
#include "variables/engine.h"
#include "variables/standard/standard.h"

namespace variables::standard {
namespace {

using host::CLASS_DEVICE;
using host::CLASS_DIAGNOSTIC;
using host::CLASS_DYNAMIC;
using host::CLASS_HART;
using host::CLASS_LOCAL;

// Builds a size-1 bit-enumerated type. Each caller passes its highest mask as the bound: 64 for
// comm_status, 128 for device_status and 4 for device_flags.
TypeDef BitEnumerated(std::int32_t bound, std::vector<BitEntryDef> bits) {
  return {.code = host::TYPE_BIT_ENUMERATED,
          .size = 1,
          .enum_bound = bound,
          .bit_entries = std::move(bits)};
}

// An unsigned integer of the given size. Steps default to none, so hardware_revision and device_id
// get no Min or Max.
TypeDef Unsigned(std::int16_t size, std::vector<TypeStep> steps = {}) {
  return {.code = host::TYPE_UNSIGNED_INTEGER, .size = size, .steps = std::move(steps)};
}

// A type with only a code and a size, all other fields defaulted. The packed-ASCII texts and the
// date use it.
TypeDef Text(host::VariableType code, std::int16_t size) { return {.code = code, .size = size}; }

// Narrows each limit to int16 before wrapping it as a host integer. Every limit passed in this
// file lies between 2 and 253.
host::Variant Int(std::int16_t v) { return host::Variant::Integer(v); }

// Entries whose descriptions are taken, at each evaluation, from the entries
// of the same values of a common-table variable.
std::vector<EntryDef> CopiedEntries(std::initializer_list<std::int32_t> values,
                                    std::string_view source) {
  // Makes one copied entry per listed value, in list order. For example, {0, 1, 2} with source
  // physical_signaling_codes yields three entries whose texts are looked up by value.
  std::vector<EntryDef> entries;
  for (auto v : values) entries.push_back(CopiedEntry(v, source));
  return entries;
}

// The distributors this device may be sold by: codes 1 to 74, 100 and 250
// to 253 of the manufacturer table; the codes in between are not offered.
std::vector<EntryDef> DistributorEntries() {
  // Builds 79 entries, 74 from the loop and five from the list, all copying from
  // company_identification_code and in ascending order.
  std::vector<EntryDef> entries;
  for (std::int32_t v = 1; v <= 74; ++v) {
    entries.push_back(CopiedEntry(v, "company_identification_code"));
  }
  for (std::int32_t v : {100, 250, 251, 252, 253}) {
    entries.push_back(CopiedEntry(v, "company_identification_code"));
  }
  return entries;
}

// Every communication error bit carries the same two status classes.
BitEntryDef CommBit(std::int32_t mask, std::string_view text) {
  // Pairs a mask and a text with the shared HARDWARE and CORRECTABLE classes. The five comm_status
  // bits therefore differ only in mask and text.
  return {.mask = mask,
          .description = text,
          .status_classes = {host::STATUS_HARDWARE, host::STATUS_CORRECTABLE}};
}

// Device status bits take their own class list. The output list defaults to empty, so only the
// bits that affect a variable or an output pass one.
BitEntryDef DeviceStatusBit(std::int32_t mask, std::string_view text,
                            std::vector<host::BitStatusClass> classes,
                            std::vector<OutputStatusDef> outputs = {}) {
  return {.mask = mask,
          .description = text,
          .status_classes = std::move(classes),
          .output_statuses = std::move(outputs)};
}

// Output statuses for the device status bits. The first names the dynamic variables and the other
// two name the analog output, and kFixedOutput swaps the two flags of kBadOutput.
constexpr OutputStatusDef kBadVariable{host::OUTPUT_DYNAMIC_VARIABLE, false, true};
constexpr OutputStatusDef kBadOutput{host::OUTPUT_ANALOG_OUTPUT, false, true};
constexpr OutputStatusDef kFixedOutput{host::OUTPUT_ANALOG_OUTPUT, true, false};

// The bus address is offered while the safety lock is off and either the
// user or the service code is entered or PrintActivate is positive; the
// second code does not count here. Every operand is read, in this order.
void PollingAddressValidity(VarContext& ctx) {
  // The operands are elements of braced lists, which C++ evaluates left to right. Each ctx.Eq and
  // ServiceOrPrint call therefore runs before All or Any combines the results, and SilLockStatus
  // is compared twice, once in each branch.
  ctx.SetValidity(VarContext::Any(
      {VarContext::All({ctx.Eq("SWLock", Codes().user), ctx.Eq("SilLockStatus", 0)}),
       VarContext::All({ServiceOrPrint(ctx), ctx.Eq("SilLockStatus", 0)})}));
}

}  // namespace

// Returns the universal records in a fixed order, from response_code to final_assembly_number.
// Each push_back appends one VariableDef built with designated initialisers, so any field left out
// keeps its default.
std::vector<VariableDef> UniversalVariables() {
  std::vector<VariableDef> v;
  // response_code lists only the value 0 and has no label or handling, unlike most records below.
  v.push_back({.name = "response_code",
               .blocks = "HCT",
               .help = "Command-specific response code that the device returns with each reply"
                       "|fr|Code de réponse propre à la commande, renvoyé par l'appareil avec "
                       "chaque réponse"
                       "|de|Kommandospezifischer Antwortcode, den das Gerät mit jeder Antwort "
                       "sendet",
               .classes = {CLASS_LOCAL, CLASS_DIAGNOSTIC},
               .type = Enumerated(0, {Entry(0, "Success|fr|Succès|de|Erfolg|kt|seikou")})});
  // comm_status has five error bits. CommBit builds all of them, so they share the same two
  // classes.
  v.push_back(
      {.name = "comm_status",
       .blocks = "HCT",
       .help = "Communication errors that the device detected in the last request"
               "|fr|Erreurs de communication détectées par l'appareil dans la dernière "
               "requête"
               "|de|Kommunikationsfehler, die das Gerät in der letzten Anfrage erkannt hat"
               "|kt|debaisuga saigono rikuesutode kenntisita tuusinn era-",
       .classes = {CLASS_HART, CLASS_DYNAMIC, CLASS_DIAGNOSTIC},
       .type = BitEnumerated(
           64,
           {CommBit(
                0x02,
                "Buffer overflow|fr|Débordement tampon|de|Pufferüberlauf|kt|baltufwa- o-ba-huro-"),
            CommBit(
                0x08,
                "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler"),
            CommBit(0x10, "Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-"),
            CommBit(0x20, "Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-"),
            CommBit(0x40,
                    "Vertical parity error|fr|Erreur parité verticale|de|Vertikalparitätsfehl")})});
  // The first four device_status bits have no status class, only an output status. The other four
  // have classes but no output status.
  v.push_back(
      {.name = "device_status",
       .blocks = "LHWCT",
       .label = "Device status|de|Gerätestatus",
       .help = "Summary of the field device status, returned with each reply"
               "|fr|Résumé de l'état de l'instrument, renvoyé avec chaque réponse"
               "|de|Zusammenfassung des Feldgerätestatus, die mit jeder Antwort gesendet "
               "wird"
               "|kt|kakuoutouni hukumareru fwi-rudodebaisu sute-tasuno matome",
       .classes = {CLASS_HART, CLASS_DYNAMIC, CLASS_DIAGNOSTIC},
       .handling = Handling::H1,
       .type = BitEnumerated(
           128,
           {DeviceStatusBit(
                0x01,
                "Process applied to the primary variable is outside the operating limits of the "
                "field device|fr|Variable primaire hors limites|de|Prozeß der Hauptvariablen ist "
                "außerhalb des Arbeitsbereiches des Feldgeräts|kt|purosesuno itizinyuuryokuga "
                "fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu",
                {}, {kBadVariable}),
            DeviceStatusBit(
                0x02,
                "Process applied to the non-primary variable is outside the operating limits of "
                "the field device|fr|Variable non primaire hors lim.|de|Prozeß der Nebenvariablen "
                "ist außerhalb des Arbeitsbereiches des Feldgeräts|kt|purosesuno "
                "itiziigainonyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu",
                {}, {kBadVariable}),
            DeviceStatusBit(
                0x04,
                "Analog output 1 and its digital representation are outside the operating range "
                "limits, and not responding to input|fr|Var prim & sortie analog 1 "
                "sat|de|Analogausgang 1 und der digitale Wert sind außerhalb Meßbereich, keine "
                "Reaktion auf Eingangswert|kt|anarogusyuturyoku1to dezitaruhyouziga "
                "opere-thinngurennzirimiltutowo koeteimasu, nyuuryokuni outousimasenn",
                {}, {kBadOutput}),
            DeviceStatusBit(
                0x08,
                "Analog output 1 and its digital representation are in fixed mode, and not "
                "responsive to input changes|fr|Var prim & sortie analog 1 const|de|Analogausgang "
                "1 und der digitale Wert sind auf Festwert, keine Uebereinstimmung mit "
                "Eingangswert|kt|anarogusyuturyoku1to dezitaruhyouziga koteimo-doni naltuteimasu, "
                "nyuuryokuga hennkasitemo outousimasenn",
                {}, {kFixedOutput}),
            DeviceStatusBit(
                0x10,
                "Field device has more status available|fr|Il y a d'autres infos "
                "d'état|de|Feldgerät hat mehr Statusinformationen|kt|fwi-rudodebaisuniha "
                "madasute-tasuga nokoltuteimasu",
                {host::STATUS_MORE}),
            DeviceStatusBit(
                0x20,
                "A reset or self test of the field device has occurred, or power has been removed "
                "and reapplied|fr|Démarrage initial|de|Feldgerät Kaltstart oder Selbsttest "
                "erfolgt, bzw.Energiezufuhr war unterbrochen|kt|fwi-rudodebaisuwo riseltutomataha "
                "seruhutesutosuruka, denngennwo irenaositekudasai",
                {host::STATUS_MISC}),
            DeviceStatusBit(
                0x40,
                "A modification has been made to the configuration of the field device|fr|La "
                "configuration a changé|de|Feldgerät Konfiguration wurde verändert",
                {host::STATUS_MISC, host::STATUS_IGNORE_IN_TEMPORARY_MASTER}),
            DeviceStatusBit(0x80,
                            "Field device has malfunctioned due to a hardware error or "
                            "failure|fr|Mauvais fonctionnement instr.|de|Fehlfunktion Feldgerät: "
                            "Gerätefehler oder Ausfall|kt|fwi-rudodebaisuha ha-dowheaera- mataha "
                            "kosyounotame seizyounidousasimasenn",
                            {host::STATUS_MORE})})});
  // A single-entry enumeration: the bound and the only entry value are both 122.
  v.push_back({.name = "manufacturer_id",
               .blocks = "HLWCT",
               .label = "|en|MANUFACTOR ID|de|HERSTELLERNR.|fr|NR. FABRICANT|it|NUM.DI FABBR.",
               .help = "Identification code of the manufacturer of the field device"
                       "|fr|Code d'identification du fabricant de l'instrument"
                       "|de|Identifikationscode des Herstellers des Feldgeräts"
                       "|kt|fwi-rudodebaisuno me-ka- sikibetu ko-do",
               .classes = {CLASS_HART},
               .handling = Handling::H1,
               .type = Enumerated(122, {Entry(122, "Quillmar")})});
  // Besides its single type code, this record names post_read_device_type as its post-read action.
  v.push_back({.name = "device_type",
               .blocks = "HLWCTA",
               .label = "|en|DEVICE ID|de|GERÄTE ID|fr|ID APPAREIL|it|ID APPARECCHIO",
               .help = "Code of the type of the field device, assigned by its manufacturer"
                       "|fr|Code du type de l'instrument, attribué par son fabricant"
                       "|de|Vom Hersteller vergebener Code des Feldgerätetyps"
                       "|kt|me-ka-ga wariateta fwi-rudodebaisuno taipu ko-do",
               .classes = {CLASS_HART},
               .handling = Handling::H1,
               .type = Enumerated(44, {Entry(44, "SorvantaS")}),
               .actions = {.post_read = {"post_read_device_type"}}});
  // The request preambles must lie between 2 and 20 inclusive.
  v.push_back({.name = "request_preambles",
               .blocks = "HLWCT",
               .label = "Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|puriannburusuu",
               .help = "Number of preambles that the field device requires in a request"
                       "|fr|Nombre de préambules requis par l'instrument dans une requête"
                       "|de|Anzahl der Einleitungszeichen, die das Feldgerät in einer Anfrage "
                       "benötigt"
                       "|kt|fwi-rudodebaisuga rikuesutoni hituyoutosuru puriannburuno kazu",
               .classes = {CLASS_HART},
               .handling = Handling::H1,
               .type = Unsigned(1, {Min(Int(2)), Max(Int(20))})});
  // Only a maximum of 253 is set; no Min step is given.
  v.push_back({.name = "universal_revision",
               .blocks = "HLWCT",
               .label = "|en|UNIVERSAL REV.|de|UNIVERSAL REV.|fr|REVIS.UNIVERSEL|es|REV. "
                        "UNIVERSAL|it|REV. UNIVERSALE|nl|UNIVERSELE REV.",
               .help = "Revision of the universal commands that the field device conforms to"
                       "|fr|Révision des commandes universelles suivie par l'instrument"
                       "|de|Revision der universellen Kommandos, der das Feldgerät entspricht"
                       "|kt|fwi-rudodebaisuga tekigousuru yuniba-saru komanndono rebizyonn",
               .classes = {CLASS_HART},
               .handling = Handling::H1,
               .type = Unsigned(1, {Max(Int(253))})});
  v.push_back(
      {.name = "transmitter_revision",
       .blocks = "HLWCT",
       .label = "Fld dev rev|fr|Indice instrument|de|Feldgeräte Rev.|kt|fwi-rudodebaisu rebizyonn",
       .help = "Revision of the field device"
               "|fr|Révision de l'instrument"
               "|de|Revision des Feldgeräts"
               "|kt|fwi-rudodebaisuno rebizyonn",
       .classes = {CLASS_HART},
       .handling = Handling::H1,
       // This description serves exactly one device revision.
       .type = Unsigned(1, {Min(Int(9)), Max(Int(9))})});
  v.push_back(
      {.name = "software_revision",
       .blocks = "HLWCT",
       .label = "|en|SOFTWARE VERSION|de|SOFTWARE VERSION|fr|VERSION SOFTWARE|it|VERS. SOFTWARE",
       .help = "Revision of the software of the field device"
               "|fr|Révision du logiciel de l'instrument"
               "|de|Softwarerevision des Feldgeräts"
               "|kt|fwi-rudodebaisuno sofutowea rebizyonn",
       .classes = {CLASS_DEVICE},
       .handling = Handling::H1,
       .type = Unsigned(1, {Max(Int(253))})});
  v.push_back({.name = "hardware_revision",
               .blocks = "HLWCT",
               .label = "|en|HARDWARE REV.|de|HARDWARE REV.|fr|VERSION HARDWARE|it|REV. HARDWARE",
               .help = "Revision of the electronics of the field device"
                       "|fr|Révision de l'électronique de l'instrument"
                       "|de|Hardwarerevision der Elektronik des Feldgeräts"
                       "|kt|fwi-rudodebaisuno ha-dowea rebizyonn",
               .classes = {CLASS_DEVICE},
               .handling = Handling::H1,
               .type = Unsigned(1)});
  // The entry texts are copied from physical_signaling_codes for the values 0 to 2, and the bound
  // 2 matches the highest of them.
  v.push_back(
      {.name = "physical_signaling_code",
       .blocks = "HLWCT",
       .label =
           "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru ko-do",
       .help = "Physical layer of the HART port of the field device"
               "|fr|Couche physique du port HART de l'instrument"
               "|de|Physikalische Schicht der HART-Schnittstelle des Feldgeräts"
               "|kt|fwi-rudodebaisuno HART po-tono buturisou",
       .classes = {CLASS_DEVICE},
       .handling = Handling::H1,
       .type = Enumerated(2, CopiedEntries({0, 1, 2}, "physical_signaling_codes"))});
  // The masks 0x01, 0x02 and 0x04 have no text of their own; each copies its description from
  // flag_assignment. The bound 4 equals the highest mask.
  v.push_back({.name = "device_flags",
               .blocks = "HLWCT",
               .label = "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
               .help = "Features of the field device that affect the data link layer"
                       "|fr|Caractéristiques de l'instrument qui concernent la couche liaison"
                       "|de|Eigenschaften des Feldgeräts, die die Sicherungsschicht betreffen",
               .classes = {CLASS_HART},
               .handling = Handling::H1,
               .type = BitEnumerated(4, {{.mask = 0x01, .copy_from = "flag_assignment"},
                                         {.mask = 0x02, .copy_from = "flag_assignment"},
                                         {.mask = 0x04, .copy_from = "flag_assignment"}})});
  // device_id is a plain unsigned integer of size 3 with no limits.
  v.push_back({.name = "device_id",
               .blocks = "HLWCT",
               .label = "|en|DEVICE ID|de|GERÄTE ID|fr|ID APPAREIL|it|ID APPARECCHIO",
               .help = "Identification number of the field device, unique for its manufacturer "
                       "and device type"
                       "|fr|Numéro d'identification de l'instrument, unique pour son fabricant "
                       "et son type"
                       "|de|Identifikationsnummer des Feldgeräts, eindeutig je Hersteller und "
                       "Gerätetyp"
                       "|kt|fwi-rudodebaisuno sikibetu nannba-",
               .classes = {CLASS_HART},
               .handling = Handling::H1,
               .type = Unsigned(3)});
  // polling_address is limited to 0 to 15 and uses handling H3 instead of the H1 of its
  // neighbours. It is the only record in this file with a validity function, and that function
  // decides when the host offers it.
  v.push_back({.name = "polling_address",
               .blocks = "VHLWCT",
               .label = "|en|BUS ADDRESS|de|BUS ADRESSE|fr|ADRESSE BUS|it|INDIRIZZO BUS",
               .help = "Address under which the master polls the field device on the bus"
                       "|fr|Adresse d'interrogation de l'instrument sur le bus"
                       "|de|Adresse, unter der das Feldgerät am Bus abgefragt wird"
                       "|kt|basujouno fwi-rudodebaisuno pori-ngu adoresu",
               .classes = {CLASS_HART},
               .handling = Handling::H3,
               .type = Unsigned(1, {Max(Int(15))}),
               .validity = PollingAddressValidity});
  // tag, message and descriptor differ only in size (8, 32 and 16). All three are packed ASCII
  // with W6 handling.
  v.push_back({.name = "tag",
               .blocks = "HLCTW",
               .label = "|en|CUST. TAG NUMBER|de|MESSSTELLE|fr|N° REPÈRE|it|DEFINIZ. MISURA",
               .help = "Text that identifies the field device in the plant"
                       "|fr|Texte qui identifie l'instrument dans l'installation"
                       "|de|Text, der das Feldgerät in der Anlage kennzeichnet"
                       "|kt|purannto naino fwi-rudodebaisuwo sikibetusuru tekisuto",
               .classes = {CLASS_DEVICE},
               .handling = Handling::W6,
               .type = Text(host::TYPE_PACKED_ASCII, 8)});
  v.push_back({.name = "message",
               .blocks = "HLCTW",
               .label = "|en|HART MESSAGE|de|NACHRICHT HART|fr|MESSAGE HART|it|TRASM. DATI HART",
               .help = "Text that the user may keep in the field device"
                       "|fr|Texte que l'utilisateur peut mémoriser dans l'instrument"
                       "|de|Text, den der Benutzer im Feldgerät speichern kann"
                       "|kt|yu-za-ga fwi-rudodebaisuni hozonndekiru tekisuto",
               .classes = {CLASS_DEVICE},
               .handling = Handling::W6,
               .type = Text(host::TYPE_PACKED_ASCII, 32)});
  v.push_back(
      {.name = "descriptor",
       .blocks = "HLCTW",
       .label = "|en|ADDITIONAL INFO.|de|BESCHREIBUNG|fr|DÉSIGNATION REP.|it|DESCR PUNTI DI M",
       .help = "Description of the field device or of its measuring point"
               "|fr|Description de l'instrument ou de son point de mesure"
               "|de|Beschreibung des Feldgeräts oder seiner Messstelle"
               "|kt|fwi-rudodebaisu mataha sokuteitennno setumei",
       .classes = {CLASS_DEVICE},
       .handling = Handling::W6,
       .type = Text(host::TYPE_PACKED_ASCII, 16)});
  // date uses the host date type of size 3, with the same W6 handling as the texts above.
  v.push_back({.name = "date",
               .blocks = "HLCTW",
               .label = "|en|HART DATE|de|DATUM HART|fr|DATE HART|it|PROT. HART",
               .help = "Date that the user may keep in the field device, such as that of the "
                       "last calibration"
                       "|fr|Date que l'utilisateur peut mémoriser dans l'instrument, par exemple "
                       "celle du dernier étalonnage"
                       "|de|Datum, das der Benutzer im Feldgerät speichern kann, zum Beispiel das "
                       "der letzten Kalibrierung"
                       "|kt|yu-za-ga fwi-rudodebaisuni hozonndekiru hiduke",
               .classes = {CLASS_DEVICE},
               .handling = Handling::W6,
               .type = Text(host::TYPE_DATE, 3)});
  // Six entries copied from write_protect_code; the bound 253 equals the largest of their values.
  v.push_back(
      {.name = "write_protect",
       .blocks = "HLWCT",
       .label = "Write protect|fr|Protect en écrit|de|Schreibgeschützt|kt|kakikomikinnsi",
       .help = "Whether the field device is write protected"
               "|fr|Indique si l'instrument est protégé en écriture"
               "|de|Gibt an, ob das Feldgerät schreibgeschützt ist"
               "|kt|fwi-rudodebaisuga kakikomikinnsikadouka",
       .classes = {CLASS_DEVICE},
       .handling = Handling::H1,
       .type = Enumerated(253, CopiedEntries({0, 1, 250, 251, 252, 253}, "write_protect_code"))});
  // Uses the 79 distributor entries; the bound 253 is the highest code among them.
  v.push_back({.name = "private_label_distributor",
               .blocks = "HLWCT",
               .label = "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-",
               .help = "Distributor under whose name the field device is sold"
                       "|fr|Distributeur sous le nom duquel l'instrument est vendu"
                       "|de|Vertreiber, unter dessen Namen das Feldgerät verkauft wird"
                       "|kt|fwi-rudodebaisuwo hannbaisuru dhisutoribyu-ta-",
               .classes = {CLASS_DEVICE},
               .handling = Handling::H1,
               .type = Enumerated(253, DistributorEntries())});
  // No handling is set, and Formats supplies this record's steps instead of Min or Max limits.
  v.push_back({.name = "final_assembly_number",
               .blocks = "HLCT",
               .label = "Assembly Number",
               .help = "Number that identifies the final assembly of the field device"
                       "|fr|Numéro qui identifie l'assemblage final de l'instrument"
                       "|de|Nummer, die die Endmontage des Feldgeräts kennzeichnet"
                       "|kt|fwi-rudodebaisuno saisyuu asennburi nannba-",
               .classes = {CLASS_DEVICE},
               .type = Unsigned(3, Formats("6u", "6u"))});
  // The caller receives the records in push order.
  return v;
}

}  // namespace variables::standard
