/*
 * Defines the row texts of the unit tables, builds the constexpr UnitTable objects over them, and
 * picks flow and totalizer tables by flow type. Each table keeps a pointer to its rows and a size
 * counted from its array, so a code indexes the rows only after Has passes. In a user-unit table
 * code 0 has no row text of its own: EntryText and UnitText give the shared user-unit texts
 * instead, which differ by role. Other tables begin with a real unit at code 0.
 */
#include "text/units.h"

#include <iterator>

namespace text {

namespace {

// Row 0 of a user-unit table is empty here: its two texts depend on the
// role (UnitText, EntryText).
constexpr std::string_view kPressureRows[] = {
    {},             // 0: the user unit
    "|en|mbar",     // 1
    "|en|bar",      // 2
    "|en|mmH2O",    // 3
    "|en|mH2O",     // 4
    "|en|ftH2O",    // 5
    "|en|inH2O",    // 6
    "|en|Pa",       // 7
    "|en|hPa",      // 8
    "|en|kPa",      // 9
    "|en|MPa",      // 10
    "|en|psi",      // 11
    "|en|mmHg",     // 12
    "|en|inHg",     // 13
    "|en|Torr",     // 14
    "|en|g/cm²",    // 15
    "|en|kg/cm²",   // 16
    "|en|lb/ft²",   // 17
    "|en|atm",      // 18
    "|en|gf/cm²",   // 19
    "|en|kgf/cm²",  // 20
};
// Codes 11 to 13 are spelt with a capital I, as the device shows them.
constexpr std::string_view kFlowMassRows[] = {
    {},             // 0: the user unit
    "|en|g/s",      // 1
    "|en|kg/s",     // 2
    "|en|kg/min",   // 3
    "|en|kg/h",     // 4
    "|en|t/s",      // 5
    "|en|t/min",    // 6
    "|en|t/h",      // 7
    "|en|t/d",      // 8
    "|en|oz/s",     // 9
    "|en|oz/min",   // 10
    "|en|Ib/s",     // 11
    "|en|Ib/min",   // 12
    "|en|Ib/h",     // 13
    "|en|ton/s",    // 14
    "|en|ton/min",  // 15
    "|en|ton/h",    // 16
    "|en|ton/d",    // 17
};
constexpr std::string_view kFlowVolumeRows[] = {
    {},               // 0: the user unit
    "|en|dm³/s",      // 1
    "|en|dm³/min",    // 2
    "|en|dm³/h",      // 3
    "|en|m³/s",       // 4
    "|en|m³/min",     // 5
    "|en|m³/h",       // 6
    "|en|m³/day",     // 7
    "|en|l/s",        // 8
    "|en|l/min",      // 9
    "|en|l/h",        // 10
    "|en|hl/s",       // 11
    "|en|hl/min",     // 12
    "|en|hl/h",       // 13
    "|en|hl/day",     // 14
    "|en|ft³/s",      // 15
    "|en|ft³/min",    // 16
    "|en|ft³/h",      // 17
    "|en|ft³/day",    // 18
    "|en|ACFS",       // 19
    "|en|ACFM",       // 20
    "|en|ACFH",       // 21
    "|en|ACFD",       // 22
    "|en|ozf/s",      // 23
    "|en|ozf/min",    // 24
    "|en|USgal/s",    // 25
    "|en|USgal/min",  // 26
    "|en|USgal/h",    // 27
    "|en|USgal/day",  // 28
    "|en|ImpGl/s",    // 29
    "|en|ImpGl/min",  // 30
    "|en|ImpGl/h",    // 31
    "|en|bbl/s",      // 32
    "|en|bbl/min",    // 33
    "|en|bbl/h",      // 34
    "|en|bbl/d",      // 35
};
constexpr std::string_view kFlowNormRows[] = {
    {},             // 0: the user unit
    "|en|Nm³/s",    // 1
    "|en|Nm³/min",  // 2
    "|en|Nm³/h",    // 3
    "|en|Nm³/d",    // 4
};
constexpr std::string_view kFlowStdRows[] = {
    {},             // 0: the user unit
    "|en|Sm³/s",    // 1
    "|en|Sm³/min",  // 2
    "|en|Sm³/h",    // 3
    "|en|Sm³/d",    // 4
    "|en|SCFS",     // 5
    "|en|SCFM",     // 6
    "|en|SCFH",     // 7
    "|en|SCFD",     // 8
};
constexpr std::string_view kTotMassRows[] = {
    {},         // 0: the user unit
    "|en|g",    // 1
    "|en|kg",   // 2
    "|en|t",    // 3
    "|en|oz",   // 4
    "|en|lb",   // 5
    "|en|ton",  // 6
};
constexpr std::string_view kTotVolumeRows[] = {
    {},           // 0: the user unit
    "|en|l",      // 1
    "|en|hl",     // 2
    "|en|cm³",    // 3
    "|en|dm³",    // 4
    "|en|m³",     // 5
    "|en|m³E³",   // 6
    "|en|ft³",    // 7
    "|en|ft³E³",  // 8
    "|en|gal",    // 9
    "|en|Igal",   // 10
    "|en|Mgal",   // 11
    "|en|bbl",    // 12
};
constexpr std::string_view kTotNormRows[] = {
    {},          // 0: the user unit
    "|en|Ndm³",  // 1
    "|en|Nm³",   // 2
};
constexpr std::string_view kTotStdRows[] = {
    {},          // 0: the user unit
    "|en|Sdm³",  // 1
    "|en|Sm³",   // 2
    "|en|SCI",   // 3
    "|en|SCF",   // 4
};
constexpr std::string_view kHeightRows[] = {
    {},          // 0: the user unit
    "|en|mm",    // 1
    "|en|cm",    // 2
    "|en|dm",    // 3
    "|en|m",     // 4
    "|en|ft",    // 5
    "|en|inch",  // 6
};
constexpr std::string_view kVolumeRows[] = {
    {},           // 0: the user unit
    "|en|l",      // 1
    "|en|hl",     // 2
    "|en|cm³",    // 3
    "|en|dm³",    // 4
    "|en|m³",     // 5
    "|en|m³E³",   // 6
    "|en|ft³",    // 7
    "|en|ft³E³",  // 8
    "|en|gal",    // 9
    "|en|Igal",   // 10
    "|en|bbl",    // 11
};
constexpr std::string_view kMassRows[] = {
    {},         // 0: the user unit
    "|en|g",    // 1
    "|en|kg",   // 2
    "|en|t",    // 3
    "|en|oz",   // 4
    "|en|lb",   // 5
    "|en|ton",  // 6
};
// Area, temperature, density and percent have no user unit: code 0 is a real unit, and their
// tables are built with user_unit false.
constexpr std::string_view kAreaRows[] = {
    "|en|mm²",  // 0
    "|en|cm²",  // 1
    "|en|dm²",  // 2
    "|en|m²",   // 3
    "|en|ft²",  // 4
    "|en|in²",  // 5
};
constexpr std::string_view kTemperatureRows[] = {
    "|en|°C",  // 0
    "|en|°F",  // 1
    "|en|K",   // 2
    "|en|R",   // 3
};
constexpr std::string_view kDensityRows[] = {
    "|en|g/cm³",      // 0
    "|en|kg/m³",      // 1
    "|en|kg/dm³",     // 2
    "|en|US lb/in³",  // 3
    "|en|US lb/ft³",  // 4
};
constexpr std::string_view kPercentRows[] = {
    "|en|%",  // 0
};
}  // namespace

// Has rejects negative codes and codes at or past size() before rows_ is indexed. Example:
// kPressure has 21 rows, so EntryText(21) and EntryText(-1) give nothing, EntryText(0) gives
// kUserUnitEntryText and EntryText(2) gives "|en|bar".
std::optional<std::string_view> UnitTable::EntryText(std::int32_t code) const {
  if (!Has(code)) return std::nullopt;
  if (code == 0 && user_unit_) return kUserUnitEntryText;
  return rows_[code];
}

// Works as EntryText except at code 0 of a user-unit table, where the constant-unit text
// kUserUnitText is returned; kTemperature.UnitText(0) gives "|en|°C" because that table has no
// user unit.
std::optional<std::string_view> UnitTable::UnitText(std::int32_t code) const {
  if (!Has(code)) return std::nullopt;
  if (code == 0 && user_unit_) return kUserUnitText;
  return rows_[code];
}

// std::size counts the array, so adding or removing a row updates the table size with no second
// edit; the macro is undefined right after these definitions.
#define UNIT_TABLE(rows, user_unit) \
  UnitTable(rows, static_cast<std::int32_t>(std::size(rows)), user_unit)

// The row arrays have static storage, so the pointers these tables keep stay valid for the whole
// run.
constexpr UnitTable kPressure = UNIT_TABLE(kPressureRows, true);
constexpr UnitTable kFlowMass = UNIT_TABLE(kFlowMassRows, true);
constexpr UnitTable kFlowVolume = UNIT_TABLE(kFlowVolumeRows, true);
constexpr UnitTable kFlowNorm = UNIT_TABLE(kFlowNormRows, true);
constexpr UnitTable kFlowStd = UNIT_TABLE(kFlowStdRows, true);
constexpr UnitTable kTotMass = UNIT_TABLE(kTotMassRows, true);
constexpr UnitTable kTotVolume = UNIT_TABLE(kTotVolumeRows, true);
constexpr UnitTable kTotNorm = UNIT_TABLE(kTotNormRows, true);
constexpr UnitTable kTotStd = UNIT_TABLE(kTotStdRows, true);
constexpr UnitTable kHeight = UNIT_TABLE(kHeightRows, true);
constexpr UnitTable kVolume = UNIT_TABLE(kVolumeRows, true);
constexpr UnitTable kMass = UNIT_TABLE(kMassRows, true);
constexpr UnitTable kPercent = UNIT_TABLE(kPercentRows, false);
constexpr UnitTable kArea = UNIT_TABLE(kAreaRows, false);
constexpr UnitTable kTemperature = UNIT_TABLE(kTemperatureRows, false);
constexpr UnitTable kDensity = UNIT_TABLE(kDensityRows, false);

#undef UNIT_TABLE

// Flow types 0 to 3 select mass, volume, normal and standard in the same order as TotalizerTable,
// so one flow type picks matching flow and totalizer units. FlowTable(1) gives kFlowVolume, and
// FlowTable(4) or a negative type gives nullptr.
const UnitTable* FlowTable(std::int32_t flow_type) {
  switch (flow_type) {
    case 0: return &kFlowMass;
    case 1: return &kFlowVolume;
    case 2: return &kFlowNorm;
    case 3: return &kFlowStd;
    default: return nullptr;
  }
}

// Callers must check for nullptr, which any type outside 0 to 3 returns.
const UnitTable* TotalizerTable(std::int32_t flow_type) {
  switch (flow_type) {
    case 0: return &kTotMass;
    case 1: return &kTotVolume;
    case 2: return &kTotNorm;
    case 3: return &kTotStd;
    default: return nullptr;
  }
}

}  // namespace text
