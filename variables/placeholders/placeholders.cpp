// The placeholder variables: parameters of the index table for which the
// device description has no variable of its own. Each is a plain local
// variable, a one-byte integer or a 16-character text; none reads anything.
#include "variables/placeholders/placeholders.h"

#include <algorithm>
#include <stdexcept>

#include "variables/catalogue.h"

namespace variables::placeholders {
namespace {

// Every table name ends with this suffix, and Record removes it by length alone, dropping the last
// six characters.
constexpr std::string_view kSuffix = "_GHOST";

// The label of a text placeholder is that of the standard variable of the
// same name; a one-byte placeholder is labelled with its own name.
std::string_view StandardLabel(std::string_view name) {
  // Looks up the catalogue's standard variables by a linear search on each call, which happens
  // once per text placeholder.
  const auto& standard = StandardVariables();
  // Matches on the exact name. If two standard variables had the same name, the first one would
  // give the label.
  auto it = std::find_if(standard.begin(), standard.end(),
                         [name](const VariableDef& d) { return d.name == name; });
  // A text placeholder whose base name has no standard variable is a programming error. The
  // exception names the missing variable and, passing through Record, stops AllVariables as a
  // whole.
  if (it == standard.end()) throw std::logic_error("no standard variable " + std::string(name));
  // The returned view points wherever the standard record's label points.
  return it->label;
}

// Turns one table row into a record. The parameter number is not used, so the kNoParameter rows
// are built like any other. Every placeholder is local, uses blocks "LCT" and sets no handling,
// unit or validity.
VariableDef Record(const Placeholder& p) {
  // For example, "tag_GHOST" has nine characters; removing the six of the suffix leaves "tag", and
  // "Custody_GHOST" leaves "Custody".
  const std::string_view base = p.name.substr(0, p.name.size() - kSuffix.size());
  // Fields not named here, including the label and the type, start at their defaults and are
  // filled in by the branch below.
  VariableDef def{.name = p.name, .blocks = "LCT", .classes = {host::CLASS_LOCAL}};
  if (p.layout == Layout::kText) {
    // For example, "descriptor_GHOST" takes the label of the standard variable "descriptor".
    def.label = StandardLabel(base);
    // A 16-character ASCII text, the same for each of the five text placeholders.
    def.type = {.code = host::TYPE_ASCII, .size = 16};
  } else {
    // The label is a view into the row's own name. That name refers to a string literal, which has
    // static storage, so the label outlives the record.
    def.label = base;
    // A one-byte signed integer; none of these records declares formats or limits.
    def.type = {.code = host::TYPE_INTEGER, .size = 1};
  }
  // Returned by value; nothing in the record refers back to the row except through the views of
  // its name.
  return def;
}

}  // namespace

// In catalogue order: the five texts, then the one-byte placeholders by
// rising parameter number.
constexpr Placeholder kPlaceholders[] = {
    {"tag_GHOST", 1015, Layout::kText},
    {"descriptor_GHOST", 1030, Layout::kText},
    {"message_GHOST", 1029, Layout::kText},
    {"date_GHOST", 1014, Layout::kText},
    {"manufacturer_id_GHOST", 162, Layout::kText},
    {"Pressure1AbsoluteRange_GHOST", 32, Layout::kByte},
    {"TemperatureAbsoluteRange_GHOST", 35, Layout::kByte},
    {"Temperature3AbsoluteRange_GHOST", 38, Layout::kByte},
    {"MeasuredTemperature2_GHOST", 69, Layout::kByte},
    {"Pressure1FinalValue_GHOST", 87, Layout::kByte},
    {"Temperature2SensorLowLimit_GHOST", 98, Layout::kByte},
    {"MassFlowUnit_GHOST", 100, Layout::kByte},
    {"Totalizer1Value_GHOST", 101, Layout::kByte},
    {"Totalizer2Value_GHOST", 102, Layout::kByte},
    {"VolumeFlowUnit_GHOST", 105, Layout::kByte},
    {"Totalizer1VolumeUnit_GHOST", 106, Layout::kByte},
    {"Totalizer2VolumeUnit_GHOST", 107, Layout::kByte},
    {"Temperature1Precision_GHOST", 122, Layout::kByte},
    {"ProductionTemperatureCalibration0_GHOST", 131, Layout::kByte},
    {"ProductionTemperatureCalibration1_GHOST", 132, Layout::kByte},
    {"ProductionTemperatureCalibration2_GHOST", 133, Layout::kByte},
    {"SecondUnit_GHOST", 140, Layout::kByte},
    {"AlarmTable_GHOST", 144, Layout::kByte},
    {"AllActiveAlarms_GHOST", 146, Layout::kByte},
    {"ActualHighestAlarm_GHOST", 149, Layout::kByte},
    {"DeviceTypeQuodra_GHOST", 163, Layout::kByte},
    {"Temperature2SensorHighLimit_GHOST", 169, Layout::kByte},
    {"Temperature3Precision_GHOST", 170, Layout::kByte},
    {"AlarmHistoryTable_GHOST", 172, Layout::kByte},
    {"ReactionOnAlarmMask_GHOST", 174, Layout::kByte},
    {"PelmoraPspSignalQuality_GHOST", 176, Layout::kByte},
    {"LinearizationTablePostView_GHOST", 183, Layout::kByte},
    {"DeviceNameStringQuodra_GHOST", 187, Layout::kByte},
    {"StandardFlowUnit_GHOST", 188, Layout::kByte},
    {"DeviceNameStringAbsRel_GHOST", 189, Layout::kByte},
    {"FlowAfterRoot_GHOST", 190, Layout::kByte},
    {"NormFlowUnit_GHOST", 193, Layout::kByte},
    {"DatConnectionStatus_GHOST", 195, Layout::kByte},
    {"Custody_GHOST", 196, Layout::kByte},
    {"OperatingHours_GHOST", 197, Layout::kByte},
    {"Totalizer1StringMain_GHOST", 200, Layout::kByte},
    {"Totalizer2StringMain_GHOST", 203, Layout::kByte},
    {"Totalizer1MassUnit_GHOST", 205, Layout::kByte},
    {"Totalizer2MassUnit_GHOST", 206, Layout::kByte},
    {"Totalizer1StandardVolumeUnit_GHOST", 207, Layout::kByte},
    {"Totalizer2StandardVolumeUnit_GHOST", 208, Layout::kByte},
    {"Totalizer1NormVolumeUnit_GHOST", 209, Layout::kByte},
    {"Totalizer2NormVolumeUnit_GHOST", 210, Layout::kByte},
    {"AcceptFlowMaxPressure_GHOST", 212, Layout::kByte},
    {"SensorTechnology_GHOST", 215, Layout::kByte},
    {"MeasuredValueOverflowLimit_GHOST", 218, Layout::kByte},
    {"LastFlowMax_GHOST", 219, Layout::kByte},
    {"LinearizationTablePostEdit_GHOST", 224, Layout::kByte},
    {"LinearisationTableXYValues_GHOST", 225, Layout::kByte},
    {"DeviceTypeAbsRel_GHOST", 228, Layout::kByte},
    {"SilModeMenu_GHOST", 258, Layout::kByte},
    {"CrystalFrequencyDeviationFactor_GHOST", 259, Layout::kByte},
    {"Pressure1Damping_GHOST", 263, Layout::kByte},
    {"SilConfigSegCrc_GHOST", 264, Layout::kByte},
    {"ConfigurationChangeBits_GHOST", 1003, Layout::kByte},
    {"CurrentUnit_GHOST", 1008, Layout::kByte},
    {"LoopCurrentMode_GHOST", 1009, Layout::kByte},
    {"BurstMode_GHOST", 1017, Layout::kByte},
    {"BurstCommand_GHOST", 1018, Layout::kByte},
    {"BurstMapping_GHOST", 1019, Layout::kByte},
    {"PressureCurrentOutputCharacteristics_GHOST", 1024, Layout::kByte},
    {"HartMapping_GHOST", 1025, Layout::kByte},
    {"MinPreammast_GHOST", 1027, Layout::kByte},
    {"MinPreamslave_GHOST", 1028, Layout::kByte},
    {"AssemblyNumber_GHOST", 1031, Layout::kByte},
    {"ProductionCurrentCalibration0_GHOST", 1032, Layout::kByte},
    {"ProductionCurrentCalibration1_GHOST", 1033, Layout::kByte},
    {"ProductionCurrentCalibration2_GHOST", 1034, Layout::kByte},
    {"ProductionCurrentCalibration3_GHOST", 1035, Layout::kByte},
    {"ProductionCurrentCalibration4_GHOST", 1036, Layout::kByte},
    {"ProductionCurrentCalibration5_GHOST", 1037, Layout::kByte},
    {"ProductionCurrentCalibration6_GHOST", 1038, Layout::kByte},
    {"HartSerialNumber_GHOST", 1039, Layout::kByte},
    {"CurrentNormalisedValue_GHOST", 1040, Layout::kByte},
    {"FlowCurrentOutputCharacteristics_GHOST", 1045, Layout::kByte},
    {"CurrentPercentValue_GHOST", 1048, Layout::kByte},
    {"AcceptFlowLowerRangeValue_GHOST", 1051, Layout::kByte},
    {"AcceptFlowUpperRangeValue_GHOST", 1052, Layout::kByte},
    {"LevelCurrentOutputCharacteristics_GHOST", 1054, Layout::kByte},
    {"AcceptLevelLowerRangeValue_GHOST", 1056, Layout::kByte},
    {"AcceptLevelUpperRangeValue_GHOST", 1057, Layout::kByte},
    {"AcceptTankContentLowerRangeValue_GHOST", 1059, Layout::kByte},
    {"AcceptTankContentUpperRangeValue_GHOST", 1062, Layout::kByte},
    {"TankContentCurrentCharacteristics_GHOST", 1063, Layout::kByte},
    {"ActualPressureSpan_GHOST", 1064, Layout::kByte},
    {"AcceptLowerRangeValue_GHOST", 10000, Layout::kByte},
    {"AcceptUpperRangeValue_GHOST", 10001, Layout::kByte},
    {"LowerRangeValue_GHOST", 10003, Layout::kByte},
    {"MeasuredValue_GHOST", kNoParameter, Layout::kByte},
    {"UpperRangeValue_GHOST", 10007, Layout::kByte},
    {"DeviceNameString_GHOST", 10009, Layout::kByte},
    {"SimulationValue_GHOST", 10010, Layout::kByte},
    {"LevelUnit_GHOST", 10012, Layout::kByte},
    {"TankContentUnit_GHOST", 10013, Layout::kByte},
    {"LevelUnitScale_GHOST", 10014, Layout::kByte},
    {"TankContentUnitScale_GHOST", 10015, Layout::kByte},
    {"LevelUnitText_GHOST", 10016, Layout::kByte},
    {"TankContentUnitText_GHOST", 10017, Layout::kByte},
    {"LinearMin_GHOST", 10018, Layout::kByte},
    {"LinearMax_GHOST", 10019, Layout::kByte},
    {"LinearisationTableXYWexFirst_GHOST", kNoParameter, Layout::kByte},
    {"LinearisationTableXYWexLast_GHOST", kNoParameter, Layout::kByte},
    {"Measurand_GHOST", 10053, Layout::kByte},
    {"LinearisationTableXCommon_GHOST", 10055, Layout::kByte},
    {"LinearisationTableYCommon_GHOST", 10057, Layout::kByte},
    {"PrimaryVariable_GHOST", 10058, Layout::kByte},
    {"SecondaryVariable_GHOST", 10059, Layout::kByte},
    {"TertiaryVariable_GHOST", 10060, Layout::kByte},
    {"QuaternaryVariable_GHOST", 10061, Layout::kByte},
    {"VirtualSilDigitsTestString_GHOST", 10062, Layout::kByte},
};

// Exposes the same static table that AllVariables builds from, so a row's index here matches its
// record's place there, including the three rows without a parameter.
std::span<const Placeholder> Placeholders() { return kPlaceholders; }

// One record per table row, in table order: the five texts first, then the one-byte placeholders.
std::vector<VariableDef> AllVariables() {
  std::vector<VariableDef> defs;
  // Any text row whose base name is missing from the standard variables makes Record throw, and no
  // list is returned.
  for (const auto& p : kPlaceholders) defs.push_back(Record(p));
  return defs;
}

}  // namespace variables::placeholders
