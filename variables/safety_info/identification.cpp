// Identification of the device and its electronics, the pressure sensor's
// data, the sensor and electronics temperatures with their unit, and the
// main data of the process connection.
#include "text/safety_info.h"
#include "text/units.h"
#include "variables/safety_info/common.h"
#include "variables/safety_info/safety_info.h"
#include "variables/unit_rules.h"

namespace variables::safety_info {

namespace {

using host::CLASS_0;
using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DEVICE;
using host::CLASS_DYNAMIC;

// The negative side exists only on a differential sensor.
void DifferentialSensor(VarContext& ctx) { ctx.SetValidity(ctx.Eq("SensorMeasurementType", 1)); }

// A packed-ASCII text type of the given size with no format steps. The records here use size 8 for
// the revisions, 16 for the serial numbers and 32 for the device designation.
TypeDef PackedText(std::int16_t size) { return {.code = host::TYPE_PACKED_ASCII, .size = size}; }

// An unsigned integer type whose size and steps both come from the caller. DeviceType uses size 2,
// while SensorHardwareRevision and DeviceRevision use size 1.
TypeDef Unsigned(std::int16_t size, std::vector<TypeStep> steps) {
  return {.code = host::TYPE_UNSIGNED_INTEGER, .size = size, .steps = std::move(steps)};
}

// A float type with no size set. Its only steps are the display and edit formats that Formats
// builds from the two strings.
TypeDef Float(std::string_view display, std::string_view edit) {
  return {.code = host::TYPE_FLOAT, .steps = Formats(display, edit)};
}

// The temperature units offer every code of the temperature table.
std::vector<EntryDef> TemperatureUnitEntries() {
  // Builds one entry per code, from 0 up to the table's size. Each entry shows the text that the
  // temperature table holds for its code.
  std::vector<EntryDef> entries;
  for (std::int32_t code = 0; code < text::kTemperature.size(); ++code) {
    // The text lookup is dereferenced without a check, so every code below the table's size must
    // have a text there.
    entries.push_back(Entry(code, *text::kTemperature.EntryText(code)));
  }
  return entries;
}

// Both sides of the process connection offer the same materials.
TypeDef ConnectionMaterialType() {
  // The first argument, 15, is the sixteen entries below minus one. Setting in the
  // process-connection records derives its bound from a list's size in the same way. Each call
  // builds a fresh list, so the positive and negative sides get separate but identical lists.
  return EnumType(
      15,
      NumberedEntries({text::kNotUsed, text::kUnknown, text::kSpecial, text::kCarbonSteel,
                       "|en|304 St. St.|de|304 St. rostfrei|fr|304|it|304 St. St.",
                       "|en|316 St. St.|de|316 St. rostfrei|fr|316|it|316 St. St.", text::kAlloyC,
                       text::kMonel, "|en|Tantalum|de|Tantal|fr|Tantale|it|Tantalio",
                       "|en|Titanium|de|Titan|fr|Titane|it|Titanio",
                       "|en|PTFE|de|PTFE (Teflon)|fr|PTFE|it|PTFE", text::k316L, "|en|PVC",
                       "|en|Inconel", "|en|ECTFE", "|en|PVDF"}));
}

constexpr std::string_view kSensorSerialLabel =
    "|en|SENSOR SER. No.|de|SERIENNR SENSOR|fr|N° SÉRIE CELLULE|it|N. SERIE SENS.";

// A read-only record of the device's identity (class before label).
VariableDef DeviceIdentity(std::string_view name, std::string_view label, TypeDef type) {
  // Fixes blocks "CLWT", the device class and handling H1 for six identity records.
  // DeviceOrderCode shares these blocks and this class but is written out in full because it needs
  // handling W4.
  return {.name = name,
          .blocks = "CLWT",
          .label = label,
          .classes = {CLASS_DEVICE},
          .handling = Handling::H1,
          .type = std::move(type)};
}

// A read-only temperature in the unit TemperatureUnit selects.
VariableDef Temperature(std::string_view name, std::string_view label,
                        std::vector<host::VarClass> classes, std::string_view edit_format) {
  // Each temperature takes its unit through UTemp and carries the extra U block. The display
  // format is always ".1f". The edit format differs: ".1f" for the electronics temperatures and
  // "6.1f" for the sensor ones. Measured values get CLASS_1 with CLASS_DYNAMIC, and the limits get
  // CLASS_2.
  return {.name = name,
          .blocks = "LCWUT",
          .label = label,
          .classes = std::move(classes),
          .handling = Handling::H1,
          .unit_rule = UTemp,
          .type = Float(".1f", edit_format)};
}

// A setting of the process connection, writable under the common rule.
VariableDef ConnectionSetting(std::string_view name, std::string_view label, TypeDef type) {
  // Builds a writable record with handling W1, class 2 and blocks "LCWT". Besides the
  // process-connection settings, it also builds TemperatureUnit.
  return {.name = name,
          .blocks = "LCWT",
          .label = label,
          .classes = {CLASS_2},
          .handling = Handling::W1,
          .type = std::move(type)};
}

}  // namespace

// Builds the identification records as one list. The two records that need more than a single
// expression are made first as locals and then placed into the list.
std::vector<VariableDef> IdentificationVariables() {
  // Kept in a named local because it enters the list twice: once as itself and once as the source
  // of the twin under another name. Unlike the device identity records, it is class 2 with blocks
  // "LCWT".
  VariableDef sensor_serial = {.name = "SensorSerialNumber",
                               .blocks = "LCWT",
                               .label = kSensorSerialLabel,
                               .classes = {CLASS_2},
                               .handling = Handling::H1,
                               .type = PackedText(16)};
  // Starts as an ordinary connection setting with the shared material list. It then gains a
  // validity rule that holds only while SensorMeasurementType equals 1.
  VariableDef material_negative = ConnectionSetting(
      "ProcessConnectionMaterialNegative",
      "|en|MAT.PROC.CONN. -|de|MAT. ANSCHL. -|fr|MATÉRIAU COTE -|it|MAT.CONN.PROC.-",
      ConnectionMaterialType());
  // The leading V goes with the validity rule set next, as it does on every record with a validity
  // rule in these files. The positive side keeps "LCWT".
  material_negative.blocks = "VLCWT";
  // ConnectionSetting sets no validity, so the rule has to be assigned after the record is built.
  material_negative.validity = DifferentialSensor;

  // The returned list keeps the order written below, with the positive material before the
  // negative one and the sensor serial record just before its twin. The enum bounds written by
  // hand equal each list's entry count minus one: 7 for the eight connection models, 16 for the
  // seventeen gaskets, 8 for the nine diaphragm materials, 7 for the eight fill fluids and 4 for
  // the five measurement types. The pressure high limit is bounded to plus or minus kFloatLimit,
  // and DeviceRevision gets only a display format.
  return {
      ConnectionSetting(
          "TemperatureUnit",
          "|en|TEMP. ENG. UNIT|de|TEMP. EINHEIT|fr|UNITÉ TEMPÉRATUR|it|UNITÀ TEMPERAT.",
          EnumType(3, TemperatureUnitEntries())),
      DeviceIdentity(
          "SoftwareRevision",
          "|en|SOFTWARE VERSION|de|SOFTWARE VERSION|fr|VERSION SOFTWARE|it|VERS. SOFTWARE",
          PackedText(8)),
      DeviceIdentity("HardwareRevision",
                     "|en|HARDWARE REV.|de|HARDWARE REV.|fr|VERSION HARDWARE|it|REV. HARDWARE",
                     PackedText(8)),
      // The designation does not open to the user code and needs the switch
      // itself off.
      {.name = "DeviceOrderCode",
       .blocks = "CLWT",
       .label = "|en|DEVICE DESIGN.|de|GERÄTEBEZEICHNG|fr|DÉSIGN. APPAREIL|it|DENOM. APPARECC.",
       .classes = {CLASS_DEVICE},
       .handling = Handling::W4,
       .type = PackedText(32)},
      DeviceIdentity("DeviceType", "|en|DEVICE ID|de|GERÄTE ID|fr|ID APPAREIL|it|ID APPARECCHIO",
                     Unsigned(2, Formats(" 4d", "4d"))),
      {.name = "ConfigurationCounter",
       .blocks = "LCWT",
       .label = "|en|CONFIG RECORDER|de|KONFIG ZÄHLER|fr|CONFIG. COMPTEUR|it|NUMERI DI CONFIG",
       .classes = {CLASS_0, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = Unsigned(2, Formats("4d", "4d"))},
      DeviceIdentity(
          "DeviceSerialNumber",
          "|en|DEVICE SERIAL No|de|SERIENNR TRANSM.|fr|N°SÉRIE TRANSMET|it|N. SERIE TRASM.",
          PackedText(16)),
      DeviceIdentity(
          "ElectronicSerialNumber",
          "|en|ELECTR.SERIAL No|de|SERIENNR ELEKTR.|fr|N°SÉRIE ÉLECTRON|it|N. SERIE. ELETT.",
          PackedText(16)),
      // A limit, so class 1 unlike the connection settings around it; its
      // unit comes from the pressure unit relation.
      {.name = "ProcessConnectionPressureHighLimit",
       .blocks = "LCWT",
       .label = "|en|Pmax PROC. CONN.|de|Pmax ANSCHLUSS|fr|Pmax RACCORD|it|Pmax ATTACCO",
       .classes = {CLASS_1},
       .handling = Handling::W1,
       .type = {.code = host::TYPE_FLOAT,
                .steps = {DisplayFormat(".7f"), EditFormat(".7f"),
                          Min(host::Variant::Double(-kFloatLimit)),
                          Max(host::Variant::Double(kFloatLimit))}}},
      Temperature("MeasuredTemperature3",
                  "|en|PCB TEMPERATURE|de|TEMP ELEKTRONIK|fr|TEMP.ÉLECTRONIQ.|it|TEMP. ELETTRON.",
                  {CLASS_1, CLASS_DYNAMIC}, ".1f"),
      Temperature("Temperature3LowLimit",
                  "|en|Allowed Min.TEMP|de|Tmin ELEKTRONIK|fr|Tmin ÉLECTRONIQ.|it|Tmin ELETTRON.",
                  {CLASS_2}, ".1f"),
      Temperature("Temperature3HighLimit",
                  "|en|Allowed Max.TEMP|de|Tmax ELEKTRONIK|fr|Tmax ÉLECTRONIQ.|it|Tmax ELETTRON.",
                  {CLASS_2}, ".1f"),
      ConnectionSetting(
          "ProcessConnectionModel",
          "|en|PROC.CONN.TYPE|de|TYP ANSCHLUSS|fr|RACCORD PROCESS|it|TIPO CONNESSIONE",
          EnumType(7, NumberedEntries(
                          {text::kNotUsed, text::kUnknown, text::kSpecial,
                           "|en|Oval Flange|de|Ovalflansch|fr|Type bride Ovale|it|Flangia ovale",
                           "|en|Thread female|de|Gewinde female|fr|Filetage femelle|it|Filetto "
                           "femmina",
                           "|en|Thread male|de|Gewinde male|fr|Filetage male|it|Filetto maschio",
                           "|en|Flange|de|Flansch|fr|Connection proc.|it|Flangia",
                           "|en|Remote Seal|de|Druckmittler|fr|Séparateur|it|Remote Seal"}))),
      ConnectionSetting(
          "ProcessConnectionMaterialPositive",
          "|en|MAT.PROC.CONN. +|de|MAT. ANSCHL. +|fr|MATÉRIAU COTE +|it|MAT.CONN.PROC.+",
          ConnectionMaterialType()),
      material_negative,
      ConnectionSetting(
          "ProcessFlangeGasketMaterial",
          "|en|SEAL TYPE|de|MAT. DICHTUNG|fr|MATÉRIAU JOINT|it|MAT. GUARNIZ.",
          EnumType(
              16,
              NumberedEntries(
                  {text::kNotUsed, text::kUnknown, text::kSpecial, "|en|FKM Viton", "|en|NBR",
                   "|en|EPDM", "|en|Urethane", "|en|IIR", "|en|Kalrez",
                   "|en|FKM Viton Oxyg|de|FKM Viton Sauerst|fr|FKM Viton Oxyg|it|FKM Viton "
                   "OSSIGENO",
                   "|en|CR", "|en|MVQ", "|en|PTFE Glass|de|PTFE Glas|fr|PTFE Verre|it|PTFE Glass",
                   "|en|PTFE Graphite|de|PTFE Graphit|fr|PTFE Graphite|it|PTFE Grafite",
                   "|en|PTFE Oxygen|de|PTFE f. Sauerstoff|fr|PTFE Oxygène|it|PTFE per ossigeno",
                   "|en|Copper|de|Kupfer|fr|Cuivre|it|Rame",
                   "|en|Copper f. Oxygen|de|Kupfer f. Sauerst.|fr|Cuivre p. Oxygène|it|Rame per "
                   "Ossigeno"}))),
      sensor_serial,
      // The dynamic-variable collections name this copy as their sensor
      // serial number.
      Twin(sensor_serial, "dummy_parSensorSerialNumber"),
      {.name = "SensorDiaphragmMaterial",
       .blocks = "LCWT",
       .label = "|en|MAT. MEMBRANE|de|MAT. MEMBRAN|fr|MATÉRIAU MEMBRA.|it|MEMBRANA",
       .classes = {CLASS_2},
       .handling = Handling::H1,
       .type = EnumType(
           8,
           NumberedEntries(
               {text::kUnknown, "|en|316L SST AuRh|de|316LSST AuRh|fr|316L AuRh|it|316LSST AuRh",
                text::k316L, "|en|AlloyC22/C276", text::kMonel, "|en|Tantalum", "|en|316SST PTFE",
                text::kSpecial, "|en|Ceramic|de|Keramik|fr|Céramique|it|Ceramica"}))},
      {.name = "SensorFillFluid",
       .blocks = "LCWT",
       .label = "|en|FILLING FLUID|de|FÜLLÖL|fr|HUILE REMPLISSA.|it|OLIO RIEMPIMENTO",
       .classes = {CLASS_2},
       .handling = Handling::H1,
       .type =
           EnumType(7, NumberedEntries({text::kSpecial, "|en|Without|de|Ohne|fr|Sans|it|Senza",
                                        text::kSiliconOil, text::kVegetableOil, text::kHighTempOil,
                                        text::kInertOil, text::kMineralOil, text::kUnknown}))},
      Temperature("MeasuredTemperature1",
                  "|en|SENSOR TEMP.|de|TEMP. SENSOR|fr|TEMP. CELLULE|it|SENS. DI TEMP.",
                  {CLASS_1, CLASS_DYNAMIC}, "6.1f"),
      Temperature("Temperature1SensorLowLimit",
                  "|en|Tmin SENSOR|de|Tmin SENSOR|fr|Tmin CELLULE|it|SENSORE Tmin", {CLASS_2},
                  "6.1f"),
      Temperature("Temperature1SensorHighLimit",
                  "|en|Tmax SENSOR|de|Tmax SENSOR|fr|Tmax CELLULE|it|SENSORE Tmax", {CLASS_2},
                  "6.1f"),
      DeviceIdentity("SensorHardwareRevision",
                     "|en|SENS H/WARE REV|de|SENSOR HW REV.|fr|REVIS.HW.CELLULE|it|REV. HW SENSORE",
                     Unsigned(1, Formats("4d", "4d"))),
      {.name = "SensorMeasurementType",
       .blocks = "LCWT",
       .label = "|en|SENSOR MEAS.TYPE|de|SENSORMESSTYP|fr|TYPE DE MESURE|it|TIPO SENSORE",
       .classes = {CLASS_2},
       .handling = Handling::H1,
       .type = EnumType(
           4, NumberedEntries({text::kUnknown,
                               "|en|Differential|de|Differentiell|fr|Différentiel|it|Differenziale",
                               "|en|Gauge|de|Relativ|fr|Relative|it|Relativa",
                               "|en|Absolut|de|Absolut|fr|Absolu|it|Assoluta", "|en|multi"}))},
      // Its edit format stays the default.
      {.name = "DeviceRevision",
       .blocks = "LCWT",
       .label = "|en|DEVICE REVISION|de|DEVICE REVISION|fr|REVIS. APPAREIL|it|REV. DISPOSITIVO",
       .classes = {CLASS_1, CLASS_2},
       .handling = Handling::H1,
       .type = Unsigned(1, {DisplayFormat("4d")})},
  };
}

}  // namespace variables::safety_info
