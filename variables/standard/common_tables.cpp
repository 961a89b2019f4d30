// The code tables of the HART standard library: one-byte enumerations that
// live on the host side only and that other variables copy texts from.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "variables/standard/standard.h"

namespace variables::standard {
namespace {

// The four codes that close most tables; none has a help text.
constexpr std::string_view kNotUsed = "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai";
// WithSpecials appends this and the next two as codes 251 to 253. kSpecial is also used directly
// as code 253 of unique_device_type_code and code 6 of physical_signaling_codes.
constexpr std::string_view kNone = "None|fr|Néant|de|Kein|kt|nasi";
constexpr std::string_view kUnknown = "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn";
constexpr std::string_view kSpecial = "Spcl|fr|Spécial|de|Sonder|kt|supesyaru";

// A host-side table: no label, help, handling, validity, unit or action; the
// type comes before the classes, as the library declares these items.
VariableDef Table(std::string_view name, std::int32_t bound, std::vector<EntryDef> entries) {
  // Starts from a default-constructed VariableDef, so every field not assigned below keeps its
  // default.
  VariableDef def;
  def.name = name;
  def.blocks = "TC";
  // CLASS_LOCAL is the only class, which keeps each table on the host side.
  def.classes = {host::CLASS_LOCAL};
  def.type.code = host::TYPE_ENUMERATED;
  // Each table is a one-byte enumeration; the largest bound passed in this file is 254.
  def.type.size = 1;
  // The caller picks the bound; in every table of CommonTableVariables it equals the highest code
  // in the entry list.
  def.type.enum_bound = bound;
  // entries is a by-value parameter, so moving it hands its storage to the definition without
  // copying the list.
  def.type.entries = std::move(entries);
  return def;
}

// Appends codes 250 to 253 after the caller's entries, whatever order those are in. Example:
// burst_mode_control_code's entries 0 and 1 come back as 0, 1, 250, 251, 252, 253. No check is
// made for a caller entry that already uses one of these codes.
std::vector<EntryDef> WithSpecials(std::vector<EntryDef> entries) {
  entries.push_back(Entry(250, kNotUsed));
  entries.push_back(Entry(251, kNone));
  entries.push_back(Entry(252, kUnknown));
  entries.push_back(Entry(253, kSpecial));
  // The vector was taken by value, so a braced list or the result of Generated is extended and
  // returned without an extra copy.
  return entries;
}

// Texts built from a pattern are made once and never changed after, so the
// records' views into them stay valid for the life of the process.
std::vector<EntryDef> Generated(const std::vector<std::pair<std::int32_t, std::string>>& texts) {
  // Keeps the order of the input pairs; reserve sizes the vector once for the pair count.
  std::vector<EntryDef> entries;
  entries.reserve(texts.size());
  // Each pair becomes an entry with no help text. The texts passed in are the function-local
  // statics of ModelTexts and ManufacturerTexts, which is what the comment above relies on.
  for (const auto& [value, text] : texts) entries.push_back(Entry(value, text));
  return entries;
}

// The device-type codes of the first model list carry fewer translations the
// newer they are: all three up to code 20 (but 5), the Japanese one alone up
// to 26, none after.
std::string ModelText(std::int32_t code) {
  // Example: code 12 lies in 11 to 20, so the text is Model 12 with |fr|, |de| and |kt| segments.
  // Code 5 and codes 21 to 26 get only the |kt| segment, and code 30 stays plain Model 30.
  const std::string n = std::to_string(code);
  const bool translated = code <= 4 || code == 6 || (code >= 11 && code <= 20);
  // Code 5 is excluded from translated and caught here, so it gets the |kt| segment without |fr|
  // and |de|.
  const bool japanese_only = code == 5 || (code >= 21 && code <= 26);
  std::string text = "Model " + n;
  if (translated) text += "|fr|Modèle " + n + "|de|Modell " + n;
  // The |kt| segment goes last, after |fr| and |de| when those were added.
  if (translated || japanese_only) text += "|kt|.b.Model " + n + ".e.";
  return text;
}

// An immediately invoked lambda builds the vector once, on the first call, into a function-local
// static. Every later call returns a reference to that same vector, and nothing modifies it
// afterwards.
const std::vector<std::pair<std::int32_t, std::string>>& ModelTexts() {
  static const auto texts = [] {
    std::vector<std::pair<std::int32_t, std::string>> t;
    // Codes 1 to 39 minus 7 to 10 give 35 pairs in ascending order; the table built from them
    // passes 39 as its bound.
    for (std::int32_t code = 1; code <= 39; ++code) {
      if (code >= 7 && code <= 10) continue;  // unassigned
      // Code 2 takes a fixed text with all three segments instead of going through ModelText;
      // every other code uses ModelText.
      t.emplace_back(code, code == 2 ? "3044 Temp|fr|3044 Température|de|3044 Temperatur|kt|3044 "
                                       ".b.Temp.e."
                                     : ModelText(code));
    }
    return t;
  }();
  // The reference stays valid for the life of the process, which the entries made by Generated
  // depend on.
  return texts;
}

// 83 of the 113 manufacturer names carry a Japanese segment: the older
// codes, up to 83.
constexpr std::int32_t kManufacturers = 113;
// Codes 1 to 83 get a |kt| segment and codes 84 to 113 do not.
constexpr std::int32_t kManufacturersWithJapanese = 83;

const std::vector<std::pair<std::int32_t, std::string>>& ManufacturerTexts() {
  // Built once, like ModelTexts, and returned by reference to the same static vector on every
  // call.
  static const auto texts = [] {
    std::vector<std::pair<std::int32_t, std::string>> t;
    // Produces 113 pairs, codes 1 to 113 in ascending order.
    for (std::int32_t code = 1; code <= kManufacturers; ++code) {
      std::string name = "Manufacturer " + std::to_string(code);
      // The segment repeats the whole name, so code 3 becomes Manufacturer 3 followed by a |kt|
      // segment built from the same name; code 84 stays plain Manufacturer 84.
      if (code <= kManufacturersWithJapanese) name += "|kt|.b." + name + ".e.";
      t.emplace_back(code, std::move(name));
    }
    return t;
  }();
  return texts;
}

// Unit codes, grouped by the kind of quantity: the short symbol, then the
// long name as help.
std::vector<EntryDef> UnitEntries() {
  // Entries are grouped by quantity, not sorted by code, and WithSpecials appends 250 to 253 at
  // the end. Each entry gives the symbol first and, when present, the long name as help. Only degC
  // carries translated segments, and 151 is the only entry with no help text.
  return WithSpecials({
      // temperature
      Entry(32, "degC|fr|°C|de|°C|kt|.b.degC.e.",
            "Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius|kt|.b.Deg .e.serusiusu"),
      Entry(33, "degF", "Degrees Fahrenheit"),
      Entry(34, "degR", "Degrees Rankine"),
      Entry(35, "Kelvin", "Kelvin"),
      // pressure
      Entry(1, "inH2O", "Inches of Water at 68 degF"),
      Entry(2, "inHg", "Inches of Mercury at 0 degC"),
      Entry(3, "ftH2O", "Feet of Water at 68 degF"),
      Entry(4, "mmH2O", "Millimeters of Water at 68 degF"),
      Entry(5, "mmHg", "Millimeters of Mercury at 0 degC"),
      Entry(6, "psi", "Pounds per Square Inch"),
      Entry(7, "bar", "Bars"),
      Entry(8, "mbar", "Millibars"),
      Entry(9, "g/Sqcm", "Grams per Square Centimeter"),
      Entry(10, "kg/Sqcm", "Kilograms per Square Centimeter"),
      Entry(11, "Pa", "Pascals"),
      Entry(12, "kPa", "Kilopascals"),
      Entry(13, "torr", "Torr"),
      Entry(14, "atm", "Atmospheres"),
      Entry(237, "MPa", "Megapascals"),
      Entry(238, "inH2O (4degC)", "Inches of Water at 4 degC"),
      Entry(239, "mmH2O (4degC)", "Millimeters of Water at 4 degC"),
      // volume flow
      Entry(15, "Cuft/min", "Cubic Feet per Minute"),
      Entry(16, "gal/min", "Gallons per Minute"),
      Entry(17, "L/min", "Liters per Minute"),
      Entry(18, "impgal/min", "Imperial Gallons per Minute"),
      Entry(19, "Cum/h", "Cubic Meters per Hour"),
      Entry(22, "gal/s", "Gallons per Second"),
      Entry(23, "Mgal/d", "Million Gallons per Day"),
      Entry(24, "L/s", "Liters per Second"),
      Entry(25, "ML/d", "Million Liters per Day"),
      Entry(26, "Cuft/s", "Cubic Feet per Second"),
      Entry(27, "Cuft/d", "Cubic Feet per Day"),
      Entry(28, "Cum/s", "Cubic Meters per Second"),
      Entry(29, "Cum/d", "Cubic Meters per Day"),
      Entry(30, "impgal/h", "Imperial Gallons per Hour"),
      Entry(31, "impgal/d", "Imperial Gallons per Day"),
      Entry(121, "Nml Cum/h", "Normal Cubic Meters per Hour"),
      Entry(122, "Nml L/h", "Normal Liters per Hour"),
      Entry(123, "Std Cuft/min", "Standard Cubic Feet per Minute"),
      Entry(130, "Cuft/h", "Cubic Feet per Hour"),
      Entry(131, "Cum/min", "Cubic Meters per Minute"),
      Entry(132, "bbl/s", "Barrels per Second"),
      Entry(133, "bbl/min", "Barrels per Minute"),
      Entry(134, "bbl/h", "Barrels per Hour"),
      Entry(135, "bbl/d", "Barrels per Day"),
      Entry(136, "gal/h", "Gallons per Hour"),
      Entry(137, "impgal/s", "Imperial Gallons per Second"),
      Entry(138, "L/h", "Liters per Hour"),
      Entry(235, "gal/d", "Gallons per Day"),
      // velocity
      Entry(20, "ft/s", "Feet per Second"),
      Entry(21, "m/s", "Meters per Second"),
      Entry(114, "in/s", "Inches per Second"),
      Entry(115, "in/min", "Inches per Minute"),
      Entry(116, "ft/min", "Feet per Minute"),
      Entry(120, "m/h", "Meters per Hour"),
      // volume
      Entry(40, "gal", "Gallons"),
      Entry(41, "L", "Liters"),
      Entry(42, "impgal", "Imperial Gallons"),
      Entry(43, "Cum", "Cubic Meters"),
      Entry(46, "bbl", "Barrels"),
      Entry(110, "bush", "Bushels"),
      Entry(111, "Cuyd", "Cubic Yards"),
      Entry(112, "Cuft", "Cubic Feet"),
      Entry(113, "Cuin", "Cubic Inches"),
      Entry(124, "bbl liq", "Liquid Barrels"),
      Entry(166, "Nml Cum", "Normal Cubic Meters"),
      Entry(167, "Nml L", "Normal Liters"),
      Entry(168, "Std Cuft", "Standard Cubic Feet"),
      Entry(236, "hL", "Hectoliters"),
      // length
      Entry(44, "ft", "Feet"),
      Entry(45, "m", "Meters"),
      Entry(47, "in", "Inches"),
      Entry(48, "cm", "Centimeters"),
      Entry(49, "mm", "Millimeters"),
      // time
      Entry(50, "min", "Minutes"),
      Entry(51, "s", "Seconds"),
      Entry(52, "h", "Hours"),
      Entry(53, "d", "Days"),
      // mass
      Entry(60, "g", "Grams"),
      Entry(61, "kg", "Kilograms"),
      Entry(62, "MetTon", "Metric Tons"),
      Entry(63, "lb", "Pounds"),
      Entry(64, "STon", "Short Tons"),
      Entry(65, "LTon", "Long Tons"),
      Entry(125, "oz", "Ounces"),
      // mass flow
      Entry(70, "g/s", "Grams per Second"),
      Entry(71, "g/min", "Grams per Minute"),
      Entry(72, "g/h", "Grams per Hour"),
      Entry(73, "kg/s", "Kilograms per Second"),
      Entry(74, "kg/min", "Kilograms per Minute"),
      Entry(75, "kg/h", "Kilograms per Hour"),
      Entry(76, "kg/d", "Kilograms per Day"),
      Entry(77, "MetTon/min", "Metric Tons per Minute"),
      Entry(78, "MetTon/h", "Metric Tons per Hour"),
      Entry(79, "MetTon/d", "Metric Tons per Day"),
      Entry(80, "lb/s", "Pounds per Second"),
      Entry(81, "lb/min", "Pounds per Minute"),
      Entry(82, "lb/h", "Pounds per Hour"),
      Entry(83, "lb/d", "Pounds per Day"),
      Entry(84, "STon/min", "Short Tons per Minute"),
      Entry(85, "STon/h", "Short Tons per Hour"),
      Entry(86, "STon/d", "Short Tons per Day"),
      Entry(87, "LTon/h", "Long Tons per Hour"),
      Entry(88, "LTon/d", "Long Tons per Day"),
      // density
      Entry(90, "SGU", "Specific Gravity Units"),
      Entry(91, "g/Cucm", "Grams per Cubic Centimeter"),
      Entry(92, "kg/Cum", "Kilograms per Cubic Meter"),
      Entry(93, "lb/gal", "Pounds per Gallon"),
      Entry(94, "lb/Cuft", "Pounds per Cubic Foot"),
      Entry(95, "g/mL", "Grams per Milliliter"),
      Entry(96, "kg/L", "Kilograms per Liter"),
      Entry(97, "g/L", "Grams per Liter"),
      Entry(98, "lb/Cuin", "Pounds per Cubic Inch"),
      Entry(99, "STon/Cuyd", "Short Tons per Cubic Yard"),
      Entry(100, "degTwad", "Degrees Twaddell"),
      Entry(102, "degBaum hv", "Degrees Baume Heavy"),
      Entry(103, "degBaum lt", "Degrees Baume Light"),
      Entry(104, "degAPI", "Degrees API"),
      // viscosity
      Entry(54, "cSt", "Centistokes"),
      Entry(55, "cP", "Centipoise"),
      // voltage
      Entry(36, "mV", "Millivolts"),
      Entry(58, "V", "Volts"),
      // current
      Entry(39, "mA", "Milliamperes"),
      // resistance
      Entry(37, "Ohm", "Ohms"),
      Entry(163, "kOhm", "Kilohms"),
      // energy and torque
      Entry(69, "N m", "Newton Meters"),
      Entry(89, "Dtherm", "Deka Therms"),
      Entry(126, "ft lbf", "Foot Pounds Force"),
      Entry(128, "kW h", "Kilowatt Hours"),
      Entry(164, "MJ", "Megajoules"),
      Entry(165, "Btu", "British Thermal Units"),
      Entry(162, "Mcal", "Megacalories"),
      // power
      Entry(127, "kW", "Kilowatts"),
      Entry(129, "hp", "Horsepower"),
      Entry(140, "Mcal/h", "Megacalories per Hour"),
      Entry(141, "MJ/h", "Megajoules per Hour"),
      Entry(142, "Btu/h", "British Thermal Units per Hour"),
      // angular velocity
      Entry(117, "deg/s", "Degrees per Second"),
      Entry(118, "rev/s", "Revolutions per Second"),
      Entry(119, "rpm", "Revolutions per Minute"),
      // other kinds
      Entry(38, "Hz", "Hertz"),
      Entry(56, "umho", "Micromhos"),
      Entry(57, "%", "Percent"),
      Entry(59, "pH", "pH"),
      Entry(66, "mS/cm", "Millisiemens per Centimeter"),
      Entry(67, "uS/cm", "Microsiemens per Centimeter"),
      Entry(68, "N", "Newtons"),
      Entry(101, "degBrix", "Degrees Brix"),
      Entry(105, "% sol/wt", "Percent Solids per Weight"),
      Entry(106, "% sol/vol", "Percent Solids per Volume"),
      Entry(107, "degBall", "Degrees Balling"),
      Entry(108, "proof/vol", "Proof per Volume"),
      Entry(109, "proof/mass", "Proof per Mass"),
      Entry(139, "ppm", "Parts per Million"),
      Entry(143, "deg", "Degrees"),
      Entry(144, "rad", "Radians"),
      Entry(150, "% Stm Qual", "Percent Steam Quality"),
      Entry(151, "ftin16"),  // a display form (feet, inches, sixteenths), not a unit of its own
      Entry(152, "Cuft/lb", "Cubic Feet per Pound"),
      Entry(153, "pF", "Picofarads"),
      Entry(160, "% plato", "Percent Plato"),
  });
}

// Codes 0 to 5 and 231 to 233, then the specials. Code 0 is the text that output_transfer_function
// copies through CopiedEntry in the common-practice variables, so editing it changes the text
// copied there.
std::vector<EntryDef> TransferFunctionEntries() {
  // Translations are uneven: code 0's help has no |de| segment, code 2's label has no |fr| one,
  // and code 5's help is untranslated.
  return WithSpecials({
      Entry(0, "Linear|fr|Linéaire|de|Linear|kt|rinia", "Linear|fr|Linéaire|kt|rinia"),
      Entry(1, "Sq root|fr|Racine carrée|de|Radiziert|kt|heihoukonn",
            "Square Root|fr|Racine carrée|de|Quadratwurzel|kt|heihoukonn"),
      Entry(2, "Sq root 3rd power|de|Wurzel 3. Potenz|kt|heihoukonn 3 zyou",
            "Square Root Third Power|fr|Racine carrée puissance 3|de|Wurzel dritte Potenz"
            "|kt|heihoukonn 3 zyou"),
      Entry(3, "Sq root 5th power|de|Wurzel 5. Potenz|kt|heihoukonn 5 zyou",
            "Square Root Fifth Power|fr|Racine carrée puissance 5|de|Wurzel fünfte Potenz"
            "|kt|heihoukonn 5 zyou"),
      Entry(4, "Special curve|fr|Courbe spéciale|de|Sonderkurve|kt|tokusyu kyokusenn",
            "Special Curve|fr|Courbe spéciale|de|Sonderkurve|kt|tokusyu kyokusenn"),
      Entry(5, "Square|fr|Carré|de|Quadrat", "Square"),
      Entry(231,
            "Sq root + spcl crv|fr|Racine + courbe spé|de|Wurzel + Sonderkurve"
            "|kt|heihoukonn + tokusyu kyokusenn",
            "Square Root plus Special Curve|fr|Racine carrée plus courbe spéciale"
            "|de|Quadratwurzel plus Sonderkurve|kt|heihoukonn + tokusyu kyokusenn"),
      Entry(232,
            "Sq root 3rd pwr + spcl crv|fr|Racine puiss 3 + courbe spé"
            "|de|Wurzel 3. Pot. + Sonderkurve|kt|heihoukonn 3 zyou + tokusyu kyokusenn",
            "Square Root Third Power plus Special Curve"
            "|fr|Racine carrée puissance 3 plus courbe spéciale"
            "|de|Wurzel dritte Potenz plus Sonderkurve|kt|heihoukonn 3 zyou + tokusyu kyokusenn"),
      Entry(233,
            "Sq root 5th pwr + spcl crv|fr|Racine puiss 5 + courbe spé"
            "|de|Wurzel 5. Pot. + Sonderkurve|kt|heihoukonn 5 zyou + tokusyu kyokusenn",
            "Square Root Fifth Power plus Special Curve"
            "|fr|Racine carrée puissance 5 plus courbe spéciale"
            "|de|Wurzel fünfte Potenz plus Sonderkurve|kt|heihoukonn 5 zyou + tokusyu kyokusenn"),
  });
}

// Materials of wetted parts, seals and fill fluids: the short name, then the
// long name as help. Alloys go by their generic names.
std::vector<EntryDef> MaterialEntries() {
  // Codes 0 to 28, 30 to 37 and 234 to 239 without 238, plus the specials. Code 29 is absent, and
  // only code 0 carries translated segments.
  return WithSpecials({
      Entry(0, "Carbon Steel|fr|Acier carbone|de|Stahl|kt|ka-bonn suti-ru",
            "Carbon Steel|de|Stahl|kt|ka-bonn suti-ru"),
      Entry(1, "304 SST", "304 Stainless Steel"),
      Entry(2, "316 SST", "316 Stainless Steel"),
      Entry(3, "Ni Alloy C", "Nickel Alloy C"),
      Entry(4, "Ni-Cu Alloy", "Nickel-Copper Alloy"),
      Entry(5, "Tantalum", "Tantalum"),
      Entry(6, "Titanium", "Titanium"),
      Entry(7, "Pt-Ir", "Platinum-Iridium"),
      Entry(8, "Alloy 20", "Alloy 20"),
      Entry(9, "Co-Cr-Ni", "Cobalt-Chromium-Nickel"),
      Entry(10, "PTFE", "Polytetrafluoroethylene"),
      Entry(11, "FKM", "Fluoroelastomer"),
      Entry(12, "NBR", "Nitrile Butadiene Rubber"),
      Entry(13, "Ethylene-Prop", "Ethylene Propylene"),
      Entry(14, "Urethane", "Urethane"),
      Entry(15, "FFKM", "Perfluoroelastomer"),
      Entry(16, "Graphite", "Flexible Graphite"),
      Entry(17, "Au-plated Ni-Cu", "Gold-plated Nickel-Copper Alloy"),
      Entry(18, "Ceramic", "Ceramic"),
      Entry(19, "Glass-fill PTFE", "Glass-filled PTFE"),
      Entry(20, "316L SST", "316L Stainless Steel"),
      Entry(21, "Nickel", "Nickel"),
      Entry(22, "Ni-Cr Alloy", "Nickel-Chromium Alloy"),
      Entry(23, "Au-plated Ni C", "Gold-plated Nickel Alloy C"),
      Entry(24, "Au-plated 316L", "Gold-plated 316L Stainless Steel"),
      Entry(25, "Ni-Cu Alloy 400", "Nickel-Copper Alloy 400"),
      Entry(26, "PVDF", "Polyvinylidene Fluoride"),
      Entry(27, "Cr-Mo", "Chromium-Molybdenum Steel"),
      Entry(28, "Aluminum", "Aluminum"),
      Entry(30, "Silver", "Silver"),
      Entry(31, "Glass", "Glass"),
      Entry(32, "Gold", "Gold"),
      Entry(33, "Duplex SST", "Duplex Stainless Steel"),
      Entry(34, "Super Duplex", "Super Duplex Stainless Steel"),
      Entry(35, "PVC", "Polyvinyl Chloride"),
      Entry(36, "Polypropylene", "Polypropylene"),
      Entry(37, "PFA", "Perfluoroalkoxy"),
      Entry(234, "Chloroprene", "Chloroprene Rubber"),
      Entry(235, "Silicone", "Silicone Oil"),
      Entry(236, "Inert", "Inert Fill Fluid"),
      Entry(237, "Glass-lined", "Glass-lined Steel"),
      Entry(239, "Plastic", "Plastic"),
  });
}

}  // namespace

// Returns sixteen tables, all built by Table with blocks TC and class CLASS_LOCAL. Each table's
// bound equals the highest code in its list: 253 for the eight closed by WithSpecials, and values
// from 4 to 254 for the rest.
std::vector<VariableDef> CommonTableVariables() {
  // Tables without WithSpecials list only their own codes, often sparse: unique_device_type_code
  // ends at 253 and 254, physical_signaling_codes puts kSpecial at its bound 6, and
  // company_identification_code holds codes 1 to 113 plus 250 to 253, 117 entries in all.
  return {
      Table("unique_device_type_code", 254,
            {
                Entry(0, "ASCII Term|fr|Term ASCII|kt|.b.ASCII Term.e."),
                Entry(253, kSpecial),
                Entry(254, "Expansion|fr|Expansion|de|Expansion|kt|kakutyou"),
            }),
      Table("rosemount_model_code", 39, Generated(ModelTexts())),
      Table("rosemount_analytical_model_code", 81,
            {
                Entry(6, "2081 pH|fr|2081 pH|de|2081 pH|kt|2081 .b.pH.e."),
                Entry(7, "2081 Cond|fr|2081 Conductivité|de|2081 Leitfähigk.|kt|2081 doudennritu"),
                Entry(10, "2054 pH|fr|2054 pH|de|2054 pH|kt|2054 .b.pH.e."),
                Entry(11, "2054 Cond|fr|2054 Conductivité|de|2054 Leitfähigk.|kt|2054 doudennritu"),
                Entry(20, "3081pH|kt|3081.b.pH.e."),
                Entry(21, "3081C|kt|3081.b.C.e."),
                Entry(80, "54pH/ORP|kt|54.b.pH/ORP.e."),
                Entry(81, "54eC"),
            }),
      Table("kayray_model_code", 15,
            {
                Entry(8, "4050|kt|4050"),
                Entry(9, "3680 Dens|fr|3680 Masse vol|de|3680 Dichte|kt|3680 .b.Dens.e."),
                Entry(15,
                      "3280 Steam qual|fr|3280 Qualité vapeur|de|3280 Dampfqual.|kt|3280 .b.Steam "
                      "qual.e."),
            }),
      Table(
          "micro_motion_model_code", 30,
          {
              Entry(7, "9712 Mass flo|fr|9712 Débit massique|de|9712 Massefluß|kt|9712 masu huro-"),
              Entry(20, "9720"),
              Entry(21,
                    "9739 Mass flo|fr|9739 Débit massique|de|9739 Massefluß|kt|9739 masu huro-"),
              Entry(30, "9701"),
          }),
      Table("units_code", 253, UnitEntries()),
      Table("transfer_function_code", 253, TransferFunctionEntries()),
      Table("material_code", 253, MaterialEntries()),
      Table("alarm_selection_code", 253,
            WithSpecials({
                Entry(0, "Hi|fr|Haut|de|Hoch", "High|fr|Haut|de|Hoch|kt|hai"),
                Entry(1, "Lo|fr|Bas|de|Tief", "Low|fr|Bas|de|Tief|kt|ro-"),
                Entry(239,
                      "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn "
                      "ho-rudoti",
                      "Hold Last Output Value|fr|Conserver la dernière valeur de sortie"
                      "|de|Letzt.Wert Ausg.gehalt|kt|saigono syuturyokutiwo ho-rudo"),
            })),
      Table("write_protect_code", 253,
            WithSpecials({
                Entry(0, "No|fr|Non|de|Nein|kt|.b.No.e.",
                      "Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgesch."
                      "|kt|kakikomikinnsini naltuteimasenn"),
                Entry(1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
                      "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt"
                      "|kt|kakikomikinnsi desu"),
            })),
      Table("company_identification_code", 253, WithSpecials(Generated(ManufacturerTexts()))),
      Table("burst_mode_control_code", 253,
            WithSpecials({
                Entry(0, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e."),
                Entry(1, "On|fr|Marche|de|Ein|kt|.b.On.e."),
            })),
      Table("physical_signaling_codes", 6,
            {
                Entry(0,
                      "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 "
                      ".e.dennryuu"),
                Entry(1,
                      "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 "
                      ".e.dennatu"),
                Entry(2, "RS-485|fr|RS 485|kt|.b.RS-485.e."),
                Entry(3, "RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.",
                      "Standards designation.|fr|Désignation standard.|de|Standard Schnittstelle."
                      "|kt|hyouzyunn meisyou"),
                Entry(6, kSpecial),
            }),
      Table("flag_assignment", 4,
            {
                Entry(1,
                      "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- "
                      "debaisu",
                      "Multi Sensor Field Device|fr|Instrument multicapteur"
                      "|de|Mehrfachsensor Feldgerät|kt|marutisennsa- fwi-rudodebaisu"),
                Entry(2,
                      "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req"
                      "|de|Befehl #39, EEPROM Steuerung benöt."
                      "|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"),
                Entry(4,
                      "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums."
                      "|kt|purotokoru buriltuzi debaisu"),
            }),
      Table("operating_mode_code", 253, WithSpecials({Entry(0, "Normal|fr|Normal|kt|no-maru")})),
      Table("analog_output_numbers_code", 4,
            {
                Entry(1, "AO1|fr|Sortie ana 1|de|Analogausgang 1|kt|.b.AO1.e.",
                      "Analog Output 1|fr|Sortie analogique 1|de|Analogausgang 1"
                      "|kt|anarogusyuturyoku 1"),
                Entry(2, "AO2|fr|Sortie ana 2|de|Analogausgang 2|kt|.b.AO2.e.",
                      "Analog Output 2|fr|Sortie analogique 2|de|Analogausgang 2"
                      "|kt|anarogusyuturyoku 2"),
                Entry(3, "AO3|fr|Sortie ana 3|de|Analogausgang 3|kt|.b.AO3.e.",
                      "Analog Output 3|fr|Sortie analogique 3|de|Analogausgang 3"
                      "|kt|anarogusyuturyoku 3"),
                Entry(4, "AO4|fr|Sortie ana 4|de|Analogausgang 4|kt|.b.AO4.e.",
                      "Analog Output 4|fr|Sortie analogique 4|de|Analogausgang 4"
                      "|kt|anarogusyuturyoku 4"),
            }),
  };
}

}  // namespace variables::standard
