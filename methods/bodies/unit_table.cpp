// The display unit table the host keeps: 100 units, each with its
// conversion from the base unit of its quantity,
// value in the unit = (value in the base unit + offset) * factor.
#include "methods/protocol.h"

namespace methods {
namespace {

// One row of the host's unit table; InitUnitTable passes each row whole to AddUnit, and the
// formula at the top of the file shows how factor and offset combine.
struct DisplayUnit {
  // The unit's number, not its position: the rows are not sorted by it, so m³/s (64) sits between
  // 33 and 34.
  std::int32_t index;
  std::string_view symbol;
  // Applied after the offset; factor 1 with offset 0 leaves a base-unit value unchanged, as for
  // Pa, m³/s, kg/s, kg and m, while bar at 0.00001 turns 100000 Pa into 1 bar.
  double factor;
  // Nonzero only in the temperature rows: for °F, 0 °C gives (0 + 17.7778) × 1.8 ≈ 32, and for R,
  // (0 + 273.15) × 1.8 = 491.67.
  double offset;
};

// In the order the host receives them; index 64 (m³/s) follows 33.
constexpr DisplayUnit kDisplayUnits[] = {
    {0, "°C", 1, 0},
    {1, "°F", 1.8, 17.7778},
    {2, "K", 1, 273.15},
    {3, "R", 1.8, 273.15},
    {4, "bar", 0.00001, 0},
    {5, "mbar", 0.01, 0},
    {6, "mmH2O", 0.101973, 0},
    {7, "mH2O", 0.000101973, 0},
    {8, "ftH2O", 0.00033456, 0},
    {9, "inH2O", 0.00401477, 0},
    {10, "Pa", 1, 0},
    {11, "hPa", 0.01, 0},
    {12, "kPa", 0.001, 0},
    {13, "MPa", 0.000001, 0},
    {14, "psi", 0.000145033, 0},
    {15, "mmHg", 0.0075006, 0},
    {16, "inHg", 0.0002953, 0},
    {17, "Torr", 0.0075006, 0},
    {18, "g/cm²", 0.0101973, 0},
    {19, "kg/cm²", 0.0000101973, 0},
    {20, "lb/ft²", 0.0208854, 0},
    {21, "atm", 0.00000986927, 0},
    {22, "gf/cm²", 0.0101972, 0},
    {23, "kgf/cm²", 0.0000101972, 0},
    {24, "mm²", 1000000, 0},
    {25, "cm²", 10000, 0},
    {26, "dm²", 100, 0},
    {27, "m²", 1, 0},
    {28, "ft²", 10.7639, 0},
    {29, "in²", 1550, 0},
    {30, "dm³/s", 1000, 0},
    {31, "dm³/min", 60000, 0},
    {32, "dm³/h", 3600000, 0},
    {33, "m³/min", 60, 0},
    {64, "m³/s", 1, 0},
    {34, "m³/h", 3600, 0},
    {35, "m³/day", 86400, 0},
    {36, "l/s", 1000, 0},
    {37, "l/min", 60000, 0},
    {38, "l/h", 3600000, 0},
    {39, "hl/s", 10, 0},
    {40, "hl/min", 600, 0},
    {41, "hl/h", 36000, 0},
    {42, "hl/day", 864000, 0},
    {43, "ft³/s", 35.3147, 0},
    {44, "ft³/min", 2118.88, 0},
    {45, "ft³/h", 127133, 0},
    {46, "ft³/day", 3051190, 0},
    {47, "ACFS", 35.3147, 0},
    {48, "ACFM", 2118.88, 0},
    {49, "ACFH", 127133, 0},
    {50, "ACFD", 3051190, 0},
    {51, "ozf/s", 33814, 0},
    {52, "ozf/min", 2028840, 0},
    {53, "USgal/s", 264.172, 0},
    {54, "USgal/min", 15850.3, 0},
    {55, "USgal/h", 951019, 0},
    {56, "USgal/day", 22824500, 0},
    {57, "ImpGl/s", 219.969, 0},
    {58, "ImpGl/min", 13198.2, 0},
    {59, "ImpGl/h", 791889, 0},
    {60, "bbl/s", 6.28981, 0},
    {61, "bbl/min", 377.389, 0},
    {62, "bbl/h", 22643.3, 0},
    {63, "bbl/d", 543440, 0},
    {65, "g/s", 1000, 0},
    {66, "kg/s", 1, 0},
    {67, "kg/min", 60, 0},
    {68, "kg/h", 3600, 0},
    {69, "t/s", 0.001, 0},
    {70, "t/min", 0.06, 0},
    {71, "t/h", 3.6, 0},
    {72, "t/d", 86.4, 0},
    {73, "oz/s", 35.274, 0},
    {74, "oz/min", 2116.44, 0},
    {75, "lb/s", 2.20462, 0},
    {76, "lb/min", 132.277, 0},
    {77, "lb/h", 7936.64, 0},
    {78, "ton/s", 0.000984206, 0},
    {79, "ton/min", 0.0590524, 0},
    {80, "ton/h", 3.54314, 0},
    {81, "ton/d", 85.0354, 0},
    {82, "g", 1000, 0},
    {83, "kg", 1, 0},
    {84, "t", 0.001, 0},
    {85, "oz", 35.274, 0},
    {86, "lb", 2.20462, 0},
    {87, "ton", 0.000984206, 0},
    {88, "kg/m³", 1, 0},
    {89, "g/cm³", 0.001, 0},
    {90, "kg/dm³", 0.001, 0},
    {91, "US lb/in³", 0.0000361273, 0},
    {92, "US lb/ft³", 0.062428, 0},
    {93, "mm", 1000, 0},
    {94, "cm", 100, 0},
    {95, "dm", 10, 0},
    {96, "m", 1, 0},
    {97, "inch", 39.3701, 0},
    {98, "in", 39.3701, 0},
    {99, "ft", 3.28084, 0},
};

// Sends the rows in array order, so the host receives 64 right after 33; each symbol is prefixed
// with "|en|", giving "|en|bar" for index 4, and the last argument stays empty.
void InitUnitTable(Method& m) {
  for (const auto& unit : kDisplayUnits) {
    m.AddUnit(unit.index, unit.factor, unit.offset, "|en|" + std::string(unit.symbol), "");
  }
}

// The file's only body, wrapping InitUnitTable.
const BodyDef kBodies[] = {{"__QRV__init_unit_table", {}, &InitUnitTable}};

}  // namespace

// kBodies has static storage, so the returned span stays valid for as long as the program runs.
std::span<const BodyDef> UnitTableBodies() { return kBodies; }

}  // namespace methods
