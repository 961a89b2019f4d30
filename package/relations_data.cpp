// The refresh and unit relations as fixed name lists, in DD order. Every list
// keeps the order in which its names are handed to the host.
#include <span>
#include <string_view>

#include "package/relations.h"

namespace package {
namespace {

// Update list of VolumeUnit_refresh. It has one name and is paired with the watch list below in
// kRefreshRelations.
constexpr std::string_view kVolumeUnitRefreshUpdate[] = {
    "LevelTankVolume",
};

// Watch list of VolumeUnit_refresh. Names in a watch list go into WatchItems, and names in an
// update list go into UpdateItems.
constexpr std::string_view kVolumeUnitRefreshWatch[] = {
    "VolumeUnit",
};

// Three names, updated by HeightUnit_refresh and handed over in the order listed.
constexpr std::string_view kHeightUnitRefreshUpdate[] = {
    "Level100PercentValue",
    "LevelOffset",
    "LevelTankHeight",
};

// HeightUnit is also among the 46 names that OperationMode_refresh updates and the 12 that
// MODE_UNIT_REFRESH updates.
constexpr std::string_view kHeightUnitRefreshWatch[] = {
    "HeightUnit",
};

// Three density names for DensityUnit_refresh. OperationMode_refresh also updates
// ReadOnlyLevelAdjustDensity and LevelAdjustDensity, but not LevelMeasurementDensity.
constexpr std::string_view kDensityUnitRefreshUpdate[] = {
    "LevelAdjustDensity",
    "LevelMeasurementDensity",
    "ReadOnlyLevelAdjustDensity",
};

// DensityUnit is watched here and is also the unit variable of DensityUnit_unit.
constexpr std::string_view kDensityUnitRefreshWatch[] = {
    "DensityUnit",
};

// One name for AreaUnit_refresh.
constexpr std::string_view kAreaUnitRefreshUpdate[] = {
    "LevelCrossSectionalArea",
};

// AreaUnit is watched here and is updated by OperationMode_refresh and MODE_UNIT_REFRESH.
constexpr std::string_view kAreaUnitRefreshWatch[] = {
    "AreaUnit",
};

// Four names for totunit1_unit_refresh. FlowType comes first and is also first in the totalizer 2
// list.
constexpr std::string_view kTotunit1UnitRefreshUpdate[] = {
    "FlowType",
    "Totalizer1StringValue",
    "Totalizer1Float",
    "Totalizer1StringOverflow",
};

// Totalizer1Unit is watched here and is updated by MODE_UNIT_REFRESH.
constexpr std::string_view kTotunit1UnitRefreshWatch[] = {
    "Totalizer1Unit",
};

// Same shape as the totalizer 1 list, with the totalizer 2 names after FlowType.
constexpr std::string_view kTotunit2UnitRefreshUpdate[] = {
    "FlowType",
    "Totalizer2StringValue",
    "Totalizer2Float",
    "Totalizer2StringOverflow",
};

// Watch list of totunit2_unit_refresh; Totalizer2Unit is also updated by MODE_UNIT_REFRESH.
constexpr std::string_view kTotunit2UnitRefreshWatch[] = {
    "Totalizer2Unit",
};

// flow_type_refresh updates FlowUnit, which flow_unit_refresh watches.
constexpr std::string_view kFlowTypeRefreshUpdate[] = {
    "FlowUnit",
};

// FlowType is watched here, by flow_unit_refresh and by MODE_UNIT_REFRESH.
constexpr std::string_view kFlowTypeRefreshWatch[] = {
    "FlowType",
};

// Four names for flow_unit_refresh. FlowMax and FlowAfterSuppression are also updated by
// OperationMode_refresh.
constexpr std::string_view kFlowUnitRefreshUpdate[] = {
    "FlowAfterSuppression",
    "FlowMax",
    "FlowUpperRangeValue",
    "FlowLowerRangeValue",
};

// Two names, added to WatchItems in this order; FlowType is also the single name watched by
// flow_type_refresh.
constexpr std::string_view kFlowUnitRefreshWatch[] = {
    "FlowUnit",
    "FlowType",
};

// 29 names for Pressure1Unit_refresh. Thirteen of them reappear in the display_format_refresh
// update list.
constexpr std::string_view kPressure1UnitRefreshUpdate[] = {
    "FlowMaxPressure",
    "Pressure1MaxResetable",
    "MinSpan",
    "Pressure1SensorLowLimit",
    "Pressure1SensorHighLimit",
    "SensorMinAbsoluteLimit",
    "SensorMaxAbsoluteLimit",
    "ProcessConnectionPressureHighLimit",
    "Pressure1LowerCalMeasured",
    "Pressure1UpperCalMeasured",
    "Pressure1LowerCalWritten",
    "Pressure1UpperCalWritten",
    "Pressure1InstallOffset",
    "Pressure1AcceptInstallOffset",
    "Pressure1UserLowLimit",
    "Pressure1UserHighLimit",
    "Pressure1SimulationValue",
    "Pressure1AfterCalibration",
    "Pressure1AfterDamping",
    "Pressure1AfterSensor",
    "PressureLowerRangeValue",
    "PressureUpperRangeValue",
    "HighLevelPressure",
    "LowLevelPressure",
    "LinearisationTableXValue",
    "ReadOnlyLinearisationTableXValue",
    "LinearisationTableXBuffer",
    "LinearPressureMax",
    "LinearPressureMin",
};

// Pressure1Unit is watched here and is also the unit variable of Pressure1Unit_unit.
constexpr std::string_view kPressure1UnitRefreshWatch[] = {
    "Pressure1Unit",
};

// current_span_refresh holds the two range values, one each: the upper value is updated here.
constexpr std::string_view kCurrentSpanRefreshUpdate[] = {
    "PressureUpperRangeValue",
};

// The lower range value is watched; both range values are also updated by display_format_refresh.
constexpr std::string_view kCurrentSpanRefreshWatch[] = {
    "PressureLowerRangeValue",
};

// 14 names for display_format_refresh. All but the last, format, are also in the
// Pressure1Unit_refresh update list.
constexpr std::string_view kDisplayFormatRefreshUpdate[] = {
    "MinSpan",
    "Pressure1SensorLowLimit",
    "Pressure1SensorHighLimit",
    "SensorMinAbsoluteLimit",
    "SensorMaxAbsoluteLimit",
    "ProcessConnectionPressureHighLimit",
    "Pressure1InstallOffset",
    "Pressure1AcceptInstallOffset",
    "Pressure1UserLowLimit",
    "Pressure1UserHighLimit",
    "Pressure1SimulationValue",
    "PressureLowerRangeValue",
    "PressureUpperRangeValue",
    "format",
};

// Watch list of display_format_refresh.
constexpr std::string_view kDisplayFormatRefreshWatch[] = {
    "DisplayMainlineFormat",
};

// 46 names for OperationMode_refresh. They include HeightUnit, VolumeUnit, DensityUnit, AreaUnit
// and LevelType, each of which another refresh relation watches.
constexpr std::string_view kOperationModeRefreshUpdate[] = {
    "FlowMode",
    "FlowMax",
    "CreepFlowSuppressionEnable",
    "CreepFlowSuppressionOffThreshold",
    "Totalizer1UnitScale",
    "Totalizer2UnitScale",
    "Totalizer1Mode",
    "Totalizer2Mode",
    "Totalizer1Reset",
    "FlowAfterSuppression",
    "Totalizer1StringValue",
    "Totalizer2StringValue",
    "LevelType",
    "MeasurandLinear",
    "MeasurandLinearized",
    "MeasurandCombined",
    "HeightUnit",
    "HeightUnitText",
    "HeightUnitScale",
    "VolumeUnit",
    "VolumeUnitText",
    "VolumeUnitScale",
    "MassUnit",
    "MassUnitText",
    "MassUnitScale",
    "PercentUnit",
    "LinearPressureMin",
    "LinearPressureMax",
    "LinearLevelMin",
    "LinearLevelMax",
    "LevelAdjustMode",
    "LowLevel",
    "LowLevelPressure",
    "HighLevel",
    "HighLevelPressure",
    "ReadOnlyLevelAdjustDensity",
    "DensityUnit",
    "LevelAdjustDensity",
    "AreaUnit",
    "LevelCrossSectionalArea",
    "LevelTankVolume",
    "LevelTankHeight",
    "Level100PercentValue",
    "LevelOffset",
    "LevelLowerRangeValue",
    "LevelUpperRangeValue",
};

// OperatingMode is watched here and by MODE_UNIT_REFRESH, and it is one of the names that
// refresh_ResetInputValue updates.
constexpr std::string_view kOperationModeRefreshWatch[] = {
    "OperatingMode",
};

// Twelve temperature names for temperature_unit_refresh, laid out three per row and read left to
// right, top to bottom.
constexpr std::string_view kTemperatureUnitRefreshUpdate[] = {
    "Temperature1MinResetable",  "Temperature1MaxResetable",   "Temperature3Min",
    "Temperature3Max",           "Temperature1SensorLowLimit", "Temperature1SensorHighLimit",
    "Temperature3LowLimit",      "Temperature3HighLimit",      "Temperature1UserLowLimit",
    "Temperature1UserHighLimit", "MeasuredTemperature1",       "MeasuredTemperature3",
};

// Watch list of temperature_unit_refresh.
constexpr std::string_view kTemperatureUnitRefreshWatch[] = {
    "TemperatureUnit",
};

// 234 names for refresh_ResetInputValue, the longest list here. It includes names that other
// relations watch, such as OperatingMode, Pressure1Unit, FlowType and TemperatureUnit. Each name
// becomes one new reference on every evaluation.
constexpr std::string_view kRefreshResetInputValueUpdate[] = {
    "FlowMax",
    "CreepFlowSuppressionHysteresis",
    "CreepFlowSuppressionOffThreshold",
    "Totalizer1UnitScale",
    "Totalizer2UnitScale",
    "Totalizer1Reset",
    "FlowAfterSuppression",
    "CreepFlowSuppressionEnable",
    "Totalizer1Mode",
    "Totalizer2Mode",
    "FlowUnitScale",
    "FlowUnitText",
    "Totalizer1UnitText",
    "Totalizer2UnitText",
    "FlowMaxPressure",
    "FlowType",
    "Totalizer1StringValue",
    "Totalizer1StringOverflow",
    "Totalizer2StringValue",
    "Totalizer2StringOverflow",
    "Totalizer1Float",
    "Totalizer2Float",
    "FlowSimulationValue",
    "LinearisationTableIndex",
    "LinearisationTableXValue",
    "LinearisationTableYValue",
    "MassUnitScale",
    "MeasuredLevelAfterSimulation",
    "MeasuredTankContentAfterSimulation",
    "LowLevelPressure",
    "LowLevel",
    "HighLevel",
    "LevelAdjustDensity",
    "HighLevelPressure",
    "VolumeUnit",
    "VolumeUnitText",
    "VolumeUnitScale",
    "LinearisationTableXBuffer",
    "LinearLevelMax",
    "LinearisationTableYBuffer",
    "ReadOnlyLevelAdjustDensity",
    "LevelMeasurementDensity",
    "DensityUnit",
    "Level100PercentValue",
    "LevelOffset",
    "LevelAdjustMode",
    "LinearPressureMin",
    "LinearPressureMax",
    "TankContentMin",
    "LinearLevelMin",
    "TankContentSimulationValue",
    "LinearisationTableMode",
    "AreaUnit",
    "ReadOnlyLinearisationTableXValue",
    "MassUnitText",
    "LevelTankDescription",
    "TankContentMax",
    "LevelSimulationValue",
    "LevelType",
    "HeightUnit",
    "MassUnit",
    "HeightUnitScale",
    "HeightUnitText",
    "ValidateLinearisationTable",
    "MeasurandLinear",
    "MeasurandLinearized",
    "MeasurandCombined",
    "LevelCrossSectionalArea",
    "LinearizationTableSelection",
    "LinearizationTablePreEdit",
    "AccelerationOfGravity",
    "LevelTankVolume",
    "LevelTankHeight",
    "ActivePressure1Damping",
    "Pressure1LowerCalWritten",
    "Pressure1UpperCalWritten",
    "Pressure1LowerCalMeasured",
    "Pressure1UpperCalMeasured",
    "Pressure1InstallOffset",
    "Pressure1AcceptInstallOffset",
    "Pressure1UserLowLimit",
    "Pressure1UserHighLimit",
    "Pressure1SimulationValue",
    "Pressure1Unit",
    "Pressure1UnitText",
    "Pressure1UnitScale",
    "Pressure1AfterCalibration",
    "Pressure1AfterSensor",
    "Pressure1AfterDamping",
    "Pressure1AcceptZeroInstallOffset",
    "Temperature1UserLowLimit",
    "Temperature1UserHighLimit",
    "TemperatureUnit",
    "MeasuredTemperature1",
    "MeasuredTemperature3",
    "DisplayLanguage",
    "DisplayContrast",
    "DisplayAlternatingValues",
    "DisplayBargraphFormat",
    "DisplayHeadlineContent",
    "DisplayHeadlineFormat",
    "DisplayMainlineContent",
    "DisplayMainlineFormat",
    "DisplayFootlineContent",
    "DisplayFootlineFormat",
    "AutomaticMainLineFormat",
    "DatHandling",
    "SilAcknowledgeAlarmMode",
    "SilCreepFlowSuppressionEnable",
    "SilCreepFlowSuppressOffThreshold",
    "SilCurrentOutput",
    "SilCurrentOutputResumed",
    "SilDigitsTestAck",
    "SilDigitsTestString",
    "SilFlowMax",
    "SilFlowMaxPressure",
    "SilFlowmode",
    "SilLock",
    "SilLockStatus",
    "SilLowerRangeValue",
    "SilOperatingMode",
    "SilPasswordEnd",
    "SilPasswordStart",
    "SilPressure1Damping",
    "SilPressure1InstallOffset",
    "SilUpperRangeValue",
    "SilModeAllowed",
    "MaxAlarmCurrent",
    "AlarmBehaviourValue",
    "ConfigurationCounter",
    "FourMaCurrentLimit",
    "CurrentValue",
    "CurrentSimulationValue",
    "FlowMode",
    "LowCalWrittenCurrent",
    "HighCalWrittenCurrent",
    "NrOfPreambles",
    "LongTag",
    "PollingAddress",
    "MinSpan",
    "MaxTurnDown",
    "Pressure1LimitExcessAlarmCurrent",
    "AcceptPressureLowerRangeValue",
    "AcceptPressureUpperRangeValue",
    "PressureLowerRangeValue",
    "PressureUpperRangeValue",
    "SwitchStatus2",
    "LowCalOffsetCurrent",
    "HighCalOffsetCurrent",
    "FlowLowerRangeValue",
    "FlowUpperRangeValue",
    "LevelLowerRangeValue",
    "LevelUpperRangeValue",
    "LevelMode",
    "TankContentLowerRangeValue",
    "TankContentUpperRangeValue",
    "DeviceRevision",
    "PercentUnit",
    "OperatingHours",
    "OperatingMode",
    "ActualHighestAlarm",
    "LastAlarmInfo",
    "SimulationMode",
    "AlarmSimulationValue",
    "AcknowledgeAlarmMode",
    "AcknowledgeAlarm",
    "AlarmSetupTime",
    "AlarmHoldTime",
    "SWLock",
    "SwitchStatus",
    "SoftwareRevision",
    "HardwareRevision",
    "DeviceSerialNumber",
    "DeviceOrderCode",
    "ElectronicSerialNumber",
    "ChooseErrorOrWarning",
    "ReactionOnAlarmNr",
    "ResetAlarmHistory",
    "VaultRecSavingCycleTime",
    "MeasuredValuePercent",
    "VaultrecAvailable",
    "ProcessFlangeGasketMaterial",
    "ProcessConnectionModel",
    "ProcessConnectionMaterialPositive",
    "ProcessConnectionMaterialNegative",
    "ProcessConnectionPressureHighLimit",
    "ProcessConnectionBoltsMaterial",
    "ProcessConnectionNutsMaterial",
    "ProcessConnectionDrainVentMaterial",
    "ProcessConnectionDrainVentPosition",
    "ProcessConnectionThread",
    "ProcessConnectionMountingThread",
    "ProcessConnectionNrOffRemoteSeals",
    "ProcessConnectionRemoteseal1Type",
    "ProcessConnectionRemoteseal2Type",
    "ProcessRemoteseal1DiaphragmMaterial",
    "ProcessRemoteseal2DiaphragmMaterial",
    "ProcessRemoteSealFillFluid",
    "Pressure1SensorLowLimit",
    "Pressure1SensorHighLimit",
    "Temperature1SensorLowLimit",
    "Temperature1SensorHighLimit",
    "Temperature3LowLimit",
    "Temperature3HighLimit",
    "SensorSerialNumber",
    "SensorDiaphragmMaterial",
    "SensorFillFluid",
    "SensorHardwareRevision",
    "SensorMinAbsoluteLimit",
    "SensorMaxAbsoluteLimit",
    "SensorMeasurementType",
    "ResetTransmitterObservation",
    "Pressure1MinResetable",
    "Pressure1MaxResetable",
    "ResetableUnderPressure1Counter",
    "ResetableOverPressure1Counter",
    "Temperature1MinResetable",
    "Temperature1MaxResetable",
    "ResetableUnderTemperature1Counter",
    "ResetableOverTemperature1Counter",
    "Temperature3Min",
    "Temperature3Max",
    "UnderTemperature3Counter",
    "OverTemperature3Counter",
    "NumberOfSensorChanges",
    "Tendency",
    "PeakHoldIncrementFaktor",
    "Temperature1PeakHoldIncrementOffset",
    "FlowUnit",
    "Totalizer1Unit",
    "Totalizer2Unit",
    "CurrentOutputCharacteristics",
    "VirtualLevelAdjustDensity",
    "DeviceType",
};

// The single watched name of refresh_ResetInputValue.
constexpr std::string_view kRefreshResetInputValueWatch[] = {
    "ResetInputValue",
};

// Twelve unit names for MODE_UNIT_REFRESH. MassUnit, LevelUnit and TankContentUnit are not watched
// by any refresh relation in this file.
constexpr std::string_view kModeUnitRefreshUpdate[] = {
    "VolumeUnit",     "DensityUnit",     "HeightUnit",      "MassUnit",
    "Pressure1Unit",  "TemperatureUnit", "FlowUnit",        "Totalizer1Unit",
    "Totalizer2Unit", "LevelUnit",       "TankContentUnit", "AreaUnit",
};

// Five watched names, the most of any relation here.
constexpr std::string_view kModeUnitRefreshWatch[] = {
    "OperatingMode", "LevelType", "MeasurandLinear", "LevelAdjustMode", "FlowType",
};

// The three measurand names, which OperationMode_refresh also updates.
constexpr std::string_view kLeveltypeRefreshUpdate[] = {
    "MeasurandLinear",
    "MeasurandLinearized",
    "MeasurandCombined",
};

// LevelType is watched here and by MODE_UNIT_REFRESH.
constexpr std::string_view kLeveltypeRefreshWatch[] = {
    "LevelType",
};

// 13 names for SIL_START, all of which are also in the refresh_ResetInputValue update list.
constexpr std::string_view kSilStartUpdate[] = {
    "SilDigitsTestAck",
    "SilCurrentOutput",
    "SilAcknowledgeAlarmMode",
    "SilPressure1InstallOffset",
    "SilOperatingMode",
    "SilLowerRangeValue",
    "SilUpperRangeValue",
    "SilFlowMax",
    "SilFlowMaxPressure",
    "SilCreepFlowSuppressionEnable",
    "SilCreepFlowSuppressOffThreshold",
    "SilFlowmode",
    "SilPressure1Damping",
};

// Watch list of SIL_START.
constexpr std::string_view kSilStartWatch[] = {
    "SilPasswordStart",
};

// 31 dependents of Pressure1Unit_unit, laid out two per row and read left to right. The dummy_par
// names are passed as variable references like the rest.
constexpr std::string_view kPressure1UnitUnitDependents[] = {
    "PressureLowerRangeValue",   "PressureUpperRangeValue",
    "Pressure1LowerCalWritten",  "dummy_parPressure1LowerCalWritten",
    "Pressure1UpperCalWritten",  "dummy_parPressure1UpperCalWritten",
    "Pressure1LowerCalMeasured", "Pressure1UpperCalMeasured",
    "Pressure1InstallOffset",    "Pressure1UserLowLimit",
    "Pressure1UserHighLimit",    "ProcessConnectionPressureHighLimit",
    "Pressure1SensorLowLimit",   "Pressure1SensorHighLimit",
    "SensorMinAbsoluteLimit",    "SensorMaxAbsoluteLimit",
    "Pressure1AfterDamping",     "Pressure1AfterCalibration",
    "Pressure1AfterSensor",      "Pressure1FinalValue",
    "Pressure1MaxResetable",     "Pressure1MinResetable",
    "Pressure1SimulationValue",  "Pressure1AcceptInstallOffset",
    "FlowMaxPressure",           "MinSpan",
    "dummy_parMinSpan",          "LinearPressureMin",
    "LinearPressureMax",         "HighLevelPressure",
    "LowLevelPressure",
};

// Four dependents of DensityUnit_unit. VirtualLevelAdjustDensity is not in the DensityUnit_refresh
// update list.
constexpr std::string_view kDensityUnitUnitDependents[] = {
    "ReadOnlyLevelAdjustDensity",
    "VirtualLevelAdjustDensity",
    "LevelAdjustDensity",
    "LevelMeasurementDensity",
};

// 17 refresh relations. Each name becomes a binding whose table slot comes from DDOrder, so the
// order of this array does not decide the slot. A name that is missing from the refresh-relation
// catalogue, or listed twice, makes the table's construction throw.
constexpr RefreshRelationDef kRefreshRelations[] = {
    {"VolumeUnit_refresh", kVolumeUnitRefreshUpdate, kVolumeUnitRefreshWatch},
    {"HeightUnit_refresh", kHeightUnitRefreshUpdate, kHeightUnitRefreshWatch},
    {"DensityUnit_refresh", kDensityUnitRefreshUpdate, kDensityUnitRefreshWatch},
    {"AreaUnit_refresh", kAreaUnitRefreshUpdate, kAreaUnitRefreshWatch},
    {"totunit1_unit_refresh", kTotunit1UnitRefreshUpdate, kTotunit1UnitRefreshWatch},
    {"totunit2_unit_refresh", kTotunit2UnitRefreshUpdate, kTotunit2UnitRefreshWatch},
    {"flow_type_refresh", kFlowTypeRefreshUpdate, kFlowTypeRefreshWatch},
    {"flow_unit_refresh", kFlowUnitRefreshUpdate, kFlowUnitRefreshWatch},
    {"Pressure1Unit_refresh", kPressure1UnitRefreshUpdate, kPressure1UnitRefreshWatch},
    {"current_span_refresh", kCurrentSpanRefreshUpdate, kCurrentSpanRefreshWatch},
    {"display_format_refresh", kDisplayFormatRefreshUpdate, kDisplayFormatRefreshWatch},
    {"OperationMode_refresh", kOperationModeRefreshUpdate, kOperationModeRefreshWatch},
    {"temperature_unit_refresh", kTemperatureUnitRefreshUpdate, kTemperatureUnitRefreshWatch},
    {"refresh_ResetInputValue", kRefreshResetInputValueUpdate, kRefreshResetInputValueWatch},
    {"MODE_UNIT_REFRESH", kModeUnitRefreshUpdate, kModeUnitRefreshWatch},
    {"LEVELTYPE_REFRESH", kLeveltypeRefreshUpdate, kLeveltypeRefreshWatch},
    {"SIL_START", kSilStartUpdate, kSilStartWatch},
};

// Two unit relations; the second field becomes the relation's unit variable and the third its
// dependent items.
constexpr UnitRelationDef kUnitRelations[] = {
    {"Pressure1Unit_unit", "Pressure1Unit", kPressure1UnitUnitDependents},
    {"DensityUnit_unit", "DensityUnit", kDensityUnitUnitDependents},
};

}  // namespace

// The span views the namespace-scope array, so its elements stay valid for the bindings that
// capture them by reference.
std::span<const RefreshRelationDef> RefreshRelations() { return kRefreshRelations; }

// Same as RefreshRelations, for the unit relations.
std::span<const UnitRelationDef> UnitRelations() { return kUnitRelations; }

}  // namespace package
