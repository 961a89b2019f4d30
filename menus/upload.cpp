// The upload menu: the items a host reads from the device, decided block by
// block from the values at the moment of the request.
#include "menus/conditions.h"

namespace menus {

namespace {

// Level operation with wet adjustment of a linear or height-linearised level:
// one expression of six reads.
bool WetLinearOrHeightLevel(const Reader& r) {
  // Needs OperatingMode 1, LevelAdjustMode 0 and LevelType 0 or 2. For example, LevelType 1 or
  // LevelAdjustMode 1 gives false, and then both the low and high levels and their pressures are
  // left out of the upload.
  return Reader::Any(
      {Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelAdjustMode", 0), r.Eq("LevelType", 0)}),
       Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelAdjustMode", 0), r.Eq("LevelType", 2)})});
}
// Narrower than LinearOrHeightLevel: LevelType 2 fails here, so only LevelType 0 brings in the
// level range values.
bool LinearLevel(const Reader& r) {
  return Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 0)});
}
// OperatingMode 2 with FlowUnit 0. Any other flow unit leaves FlowUnitText and FlowUnitScale out.
bool FlowInUserUnit(const Reader& r) {
  return Reader::All({r.Eq("OperatingMode", 2), r.Eq("FlowUnit", 0)});
}
// The same level-type test as WetLinearOrHeightLevel but without the adjust mode, so
// LevelAdjustMode 1 still uploads VirtualLevelAdjustDensity.
bool LinearOrHeightLevel(const Reader& r) {
  return Reader::Any({Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 0)}),
                      Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 2)})});
}
// The host allows writing the high level.
bool HighLevelWritable(const Reader& r) {
  // AsNumber yields an optional-like value. When write_HighLevel has no number, the test fails
  // just as it does for 0, and HighLevel is listed read-only. Any nonzero number, negative
  // included, gives the editable form.
  auto v = r.Read("write_HighLevel").AsNumber();
  return v && *v != 0;
}

// Shorthand that passes kReadOnly to Var, as Shown does in the SIL menus.
Step ReadOnly(std::string_view name) { return Var(name, kReadOnly); }

// Builds the list in five parts, in this order: the fixed block, the offline linearisation steps,
// the AllParameters measured block, three unconditional entries, and the linearisation table
// entries under AllParameters.
std::vector<Step> Steps() {
  // Entries outside any When are listed whatever the values. HighLevel is given twice to When,
  // editable in the first list and read-only in the second, with HighLevelWritable choosing
  // between them.
  std::vector<Step> steps = {
      Var("QRVsingleStorage___DTMvisibility"),
      Var("SwitchStatus"),
      Var("OperatingMode"),
      Var("Pressure1Unit"),
      ReadOnly("SWLock"),
      ReadOnly("SilLockStatus"),
      When(AllParameters, {Var("OperatingHours"),
                           Var("VaultrecAvailable"),
                           Var("PollingAddress"),
                           Var("DeviceType"),
                           Var("DeviceRevision"),
                           Var("NrOfPreambles"),
                           Var("manufacturer_id"),
                           Var("SensorMeasurementType"),
                           Var("ActualHighestAlarm"),
                           Var("LastAlarmInfo"),
                           Var("AcknowledgeAlarmMode"),
                           ReadOnly("MaxTurnDown"),
                           ReadOnly("CreepFlowSuppressionHysteresis"),
                           ReadOnly("PeakHoldIncrementFaktor"),
                           ReadOnly("Temperature1PeakHoldIncrementOffset"),
                           ReadOnly("VaultRecSavingCycleTime"),
                           ReadOnly("AccelerationOfGravity"),
                           ReadOnly("NumberOfSensorChanges"),
                           ReadOnly("ResetAlarmHistory"),
                           Var("ReactionOnAlarmNr"),
                           Var("ChooseErrorOrWarning"),
                           Var("AlarmSetupTime"),
                           Var("AlarmHoldTime"),
                           Var("ProcessConnectionPressureHighLimit"),
                           Var("ProcessConnectionModel"),
                           Var("ProcessConnectionMaterialPositive"),
                           Var("ProcessFlangeGasketMaterial"),
                           Var("ProcessConnectionBoltsMaterial"),
                           Var("ProcessConnectionNutsMaterial"),
                           Var("ProcessConnectionDrainVentMaterial"),
                           Var("ProcessConnectionDrainVentPosition"),
                           Var("ProcessConnectionThread"),
                           Var("ProcessConnectionMountingThread"),
                           Var("ProcessConnectionRemoteseal1Type"),
                           Var("ProcessConnectionRemoteseal2Type"),
                           Var("ProcessRemoteseal1DiaphragmMaterial"),
                           Var("ProcessRemoteseal2DiaphragmMaterial"),
                           Var("ProcessConnectionNrOffRemoteSeals"),
                           Var("ProcessRemoteSealFillFluid"),
                           Var("SensorSerialNumber"),
                           Var("ElectronicSerialNumber")}),
      Var("DeviceSerialNumber"),
      Var("LongTag"),
      Var("DeviceOrderCode"),
      When(AllParameters,
           {Var("HardwareRevision"), Var("SoftwareRevision"), Var("ConfigurationCounter")}),
      Var("tag"),
      Var("message"),
      Var("date"),
      Var("descriptor"),
      When(AllParameters, {Var("primary_variable_code")}),
      Var("ActivePressure1Damping"),
      Var("DisplayMainlineContent"),
      When(AllParameters, {Var("AutomaticMainLineFormat"), Var("DisplayAlternatingValues")}),
      Var("DisplayLanguage"),
      When(AllParameters,
           {Var("DisplayContrast"), Var("SilDigitsTestString"), Var("CurrentValue")}),
      Var("CurrentOutputCharacteristics"),
      Var("AlarmBehaviourValue"),
      Var("Pressure1LimitExcessAlarmCurrent"),
      Var("MaxAlarmCurrent"),
      Var("FourMaCurrentLimit"),
      Var("FlowType"),
      Var("LevelType"),
      Var("LevelAdjustMode"),
      Var("TemperatureUnit"),
      Var("DensityUnit"),
      When(AllParameters, {Var("Totalizer2Unit"), Var("Totalizer1Unit")}),
      Var("MeasurandCombined"),
      When(AllParameters,
           {ReadOnly("polling_address"), ReadOnly("DisplayMainlineFormat"), Var("PercentUnit"),
            Var("SilModeAllowed"), Var("Totalizer1UnitText"), Var("Totalizer1UnitScale"),
            Var("Totalizer1Mode"), Var("Totalizer2UnitText"), Var("Totalizer2UnitScale"),
            Var("Totalizer2Mode"), Var("secondary_variable_code"), Var("tertiary_variable_code"),
            Var("fourth_variable_code")}),
      Var("Pressure1AcceptInstallOffset"),
      Var("FlowMode"),
      Var("PressureLowerRangeValue"),
      Var("PressureUpperRangeValue"),
      Var("MeasurandLinear"),
      Var("HeightUnit"),
      Var("VolumeUnit"),
      Var("MassUnit"),
      When(AllParameters, {Var("MeasurandLinearized")}),
      When(WetLinearOrHeightLevel,
           {Var("LowLevel"), When(HighLevelWritable, {Var("HighLevel")}, {ReadOnly("HighLevel")})}),
      When(FlowOperation, {Var("FlowUnit"), Var("FlowMax"), Var("FlowMaxPressure")}),
      When(AllParameters, {Var("SilLock"), Var("LevelMode"), Var("DatHandling")}),
      Var("Pressure1InstallOffset"),
      When(AllParameters, {Var("Pressure1UnitText"), Var("Pressure1UnitScale")}),
      Var("HeightUnitText"),
      When(AllParameters, {Var("HeightUnitScale"), Var("VolumeUnitText"), Var("VolumeUnitScale"),
                           Var("MassUnitText"), Var("MassUnitScale"), Var("LinearPressureMin"),
                           Var("LinearPressureMax"), Var("LinearLevelMin"), Var("LinearLevelMax")}),
      When(WetLinearOrHeightLevel, {Var("LowLevelPressure"), Var("HighLevelPressure")}),
      Var("LevelAdjustDensity"),
      Var("LevelTankVolume"),
      Var("LevelTankHeight"),
      Var("Level100PercentValue"),
      When(AllParameters, {Var("ReadOnlyLevelAdjustDensity"), Var("LevelOffset")}),
      When(LinearLevel, {Var("LevelLowerRangeValue"), Var("LevelUpperRangeValue")}),
      When(FlowInUserUnit, {Var("FlowUnitText"), Var("FlowUnitScale")}),
      Var("CreepFlowSuppressionEnable"),
      When(AllParameters, {Var("CreepFlowSuppressionOffThreshold")}),
      Var("FlowLowerRangeValue"),
      Var("FlowUpperRangeValue"),
      When(LinearOrHeightLevel, {Var("VirtualLevelAdjustDensity")}),
      When(AllParameters, {Var("LevelMeasurementDensity"), Var("TankContentLowerRangeValue"),
                           Var("TankContentUpperRangeValue")}),
  };
  // The linearisation table's settings, as the offline setup shows them.
  auto table = OfflineLinearisationEntries();
  // The appended steps carry whatever OfflineLinearisation built, including its read-only names.
  // They get no condition of their own here, unlike the table entries added last.
  steps.insert(steps.end(), table.begin(), table.end());

  // Collected in one vector so that a single AllParameters condition covers all of it, including
  // the simulation entries spliced in below.
  std::vector<Step> measured = {
      Var("MeasuredTemperature3"),
      Var("Temperature3LowLimit"),
      Var("Temperature3HighLimit"),
      Var("ProcessConnectionPressureHighLimit"),
      Var("ProcessConnectionMaterialNegative"),
      Var("SensorMinAbsoluteLimit"),
      Var("SensorMaxAbsoluteLimit"),
      Var("SensorDiaphragmMaterial"),
      Var("SensorFillFluid"),
      Var("Temperature1SensorLowLimit"),
      Var("Temperature1SensorHighLimit"),
      Var("SensorHardwareRevision"),
      Var("Pressure1AfterDamping"),
      Var("Pressure1AfterCalibration"),
      Var("Pressure1AfterSensor"),
      Var("MeasuredTemperature1"),
      Var("Tendency"),
      Var("MeasuredLevelAfterSimulation"),
      Var("MeasuredTankContentAfterSimulation"),
      Var("FlowAfterSuppression"),
      Var("Totalizer1StringValue"),
      Var("Totalizer1Float"),
      Var("Totalizer1StringOverflow"),
      Var("Totalizer2StringValue"),
      Var("Totalizer2Float"),
      Var("Totalizer2StringOverflow"),
      Var("ResetableOverPressure1Counter"),
      Var("ResetableUnderPressure1Counter"),
      Var("Pressure1MaxResetable"),
      Var("Pressure1MinResetable"),
      Var("ResetableOverTemperature1Counter"),
      Var("ResetableUnderTemperature1Counter"),
      Var("Temperature1MaxResetable"),
      Var("Temperature1MinResetable"),
      Var("OverTemperature3Counter"),
      Var("UnderTemperature3Counter"),
      Var("Temperature3Max"),
      Var("Temperature3Min"),
      ReadOnly("ResetTransmitterObservation"),
  };
  // SimulationEntries is asked for read-only entries. They land between
  // ResetTransmitterObservation and AcknowledgeAlarm.
  auto simulation = SimulationEntries(kReadOnly);
  measured.insert(measured.end(), simulation.begin(), simulation.end());
  // Inserted after the simulation entries, so these close the measured block.
  measured.insert(
      measured.end(),
      {Var("AcknowledgeAlarm"), Var("Pressure1UserLowLimit"), Var("Pressure1UserHighLimit"),
       Var("Temperature1UserLowLimit"), Var("Temperature1UserHighLimit"),
       ReadOnly("LowCalWrittenCurrent"), ReadOnly("HighCalWrittenCurrent"),
       ReadOnly("LowCalOffsetCurrent"), ReadOnly("HighCalOffsetCurrent"),
       Var("Pressure1LowerCalMeasured"), Var("Pressure1UpperCalMeasured")});
  // measured is moved because it is not read again. The whole block becomes a single step in the
  // list.
  steps.push_back(When(AllParameters, std::move(measured)));
  // These three follow the measured block and are listed regardless of AllParameters.
  steps.push_back(Var("Pressure1SensorLowLimit"));
  steps.push_back(Var("Pressure1SensorHighLimit"));
  steps.push_back(Var("MinSpan"));
  // The table entries go last and, unlike the offline linearisation steps appended earlier, appear
  // only under AllParameters.
  steps.push_back(When(AllParameters, LinearisationTableEntries()));
  return steps;
}

}  // namespace

// Steps() runs on each call, so every call gets a freshly built list. The menu's label is English
// only.
std::vector<MenuDef> UploadMenus() {
  return {{"upload_variables", "|en|Upload variables", Steps()}};
}

}  // namespace menus
