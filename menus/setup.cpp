// The setup branch: settings, position adjustment, basic and extended setup,
// linearisation table and totalizers.
#include "menus/conditions.h"

namespace menus {

namespace {

// True when LevelType is 1 or 2, so level type 0 hides the linearisation entry. Settings nests
// this test inside LevelOperation, so both must hold.
bool LinearisedLevelType(const Reader& r) {
  return Reader::Any({r.Eq("LevelType", 1), r.Eq("LevelType", 2)});
}
// The offline settings menu tests the same in one expression of four reads.
bool LinearisedLevel(const Reader& r) {
  // OperatingMode 1 is repeated in each group. For example, OperatingMode 1 with LevelType 2 makes
  // the second group true, while OperatingMode 0 makes both groups false whatever the level type.
  return Reader::Any({Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 1)}),
                      Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 2)})});
}
// LevelAdjustMode 0 counts as wet here. It gates Pressure1AfterDamping, which the offline
// BasicSetup twin leaves out by name.
bool WetAdjustment(const Reader& r) { return r.Eq("LevelAdjustMode", 0); }
// Needs OperatingMode 1 and LevelAdjustMode 1 with LevelType 0 or 2. For example, mode 1, type 1
// and adjust mode 1 gives false, so DensityUnit is not listed.
bool DryAdjustmentOfLinearOrHeightLevel(const Reader& r) {
  return Reader::Any(
      {Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 0), r.Eq("LevelAdjustMode", 1)}),
       Reader::All({r.Eq("OperatingMode", 1), r.Eq("LevelType", 2), r.Eq("LevelAdjustMode", 1)})});
}

// Entries name submenus by the strings the functions below return, so renaming a submenu needs the
// change in both places. The linearisation entry sits under LevelOperation then
// LinearisedLevelType, and the totalizer entry under AllParameters then FlowOperation.
MenuDef Settings() {
  return {"varSettings_Menu",
          "|en|SETTINGS|de|ABGLEICH|fr|CONFIGURATION|it|IMPOSTAZIONI",
          {Menu("Sub_pardPositionAdjustment"), Menu("Sub_pardBasicSetup"),
           Menu("Sub_pardExtendedSetup"),
           When(LevelOperation, {When(LinearisedLevelType, {Menu("Sub_pardLinearisation")})}),
           When(AllParameters, {When(FlowOperation, {Menu("Sub_pardTotalizer")})})}};
}

// The zero-offset method entry comes before the two offset variables. SetupMenus builds its
// offline twin with no options.
MenuDef PositionAdjustment() {
  return {"Sub_pardPositionAdjustment",
          "|en|POSITION ADJUST.|de|LAGEABGLEICH|fr|CORRECT. POSITION|it|AGGIUSTAM.POSIZIONE",
          {Method("method_Pressure1AcceptZeroInstallOffset"), Var("Pressure1AcceptInstallOffset"),
           Var("Pressure1InstallOffset")}};
}

// SetupMenus edits this menu's offline twin by the names Pressure1AfterDamping, VolumeUnit and
// MassUnit, so renaming those entries here needs the same change there.
MenuDef BasicSetup() {
  return {"Sub_pardBasicSetup",
          "|en|BASIC SETUP|de|GRUNDABGLEICH|fr|CONFIG. DE BASE|it|TARATURA DI BASE",
          {Var("OperatingMode"),
           Var("Pressure1Unit"),
           When(AllParameters, {Var("Pressure1UnitText"), Var("Pressure1UnitScale")}),
           Method("method_AcceptPressureLowerRangeValue"),
           Method("method_AcceptPressureUpperRangeValue"),
           Var("LevelType"),
           Var("MeasurandLinear"),
           When(AllParameters, {Var("MeasurandLinearized")}),
           Var("MeasurandCombined"),
           Var("HeightUnit"),
           Var("HeightUnitText"),
           Var("VolumeUnit"),
           Var("MassUnit"),
           When(AllParameters,
                {Var("HeightUnitScale"), Var("VolumeUnitText"), Var("VolumeUnitScale"),
                 Var("MassUnitText"), Var("MassUnitScale"), Var("LinearPressureMin"),
                 Var("LinearPressureMax"), Var("LinearLevelMin"), Var("LinearLevelMax")}),
           Var("LevelAdjustMode"),
           When(LevelOperation, {When(WetAdjustment, {Var("Pressure1AfterDamping")})}),
           Var("LowLevel"),
           Var("LowLevelPressure"),
           Var("HighLevel"),
           Var("HighLevelPressure"),
           When(AllParameters, {Var("ReadOnlyLevelAdjustDensity")}),
           When(DryAdjustmentOfLinearOrHeightLevel, {Var("DensityUnit")}),
           Var("LevelAdjustDensity"),
           Var("LevelTankVolume"),
           Var("LevelTankHeight"),
           Var("Level100PercentValue"),
           When(AllParameters, {Var("LevelOffset")}),
           Var("LevelLowerRangeValue"),
           Var("LevelUpperRangeValue"),
           Var("FlowType"),
           Var("FlowUnit"),
           Var("FlowUnitText"),
           Var("FlowUnitScale"),
           Var("FlowMax"),
           Var("FlowMaxPressure"),
           Var("ActivePressure1Damping")}};
}

// Three groups sit under AllParameters: the creep-flow threshold, and the density and tank-content
// range values. The remaining entries are listed with no condition.
MenuDef ExtendedSetup() {
  return {"Sub_pardExtendedSetup",
          "|en|EXTENDED SETUP|de|ERWEIT. ABGLEICH|fr|CONFIGUR.ETENDUE|it|IMPOSTAZIONI ESTESE",
          {Var("TemperatureUnit"), Var("CreepFlowSuppressionEnable"),
           When(AllParameters, {Var("CreepFlowSuppressionOffThreshold")}),
           Var("FlowLowerRangeValue"), Var("FlowUpperRangeValue"), Var("PressureLowerRangeValue"),
           Var("PressureUpperRangeValue"), Var("VirtualLevelAdjustDensity"),
           When(AllParameters, {Var("LevelMeasurementDensity"), Var("TankContentLowerRangeValue"),
                                Var("TankContentUpperRangeValue")})}};
}

// The names mix the spellings Linearisation and Linearization and must match exactly.
// OfflineLinearisation marks nine of these thirteen names read-only and does not list
// TankContentMin, TankContentMax, ReadOnlyLinearisationTableXValue or LevelTankDescription.
MenuDef Linearisation() {
  return {"Sub_pardLinearisation",
          "|en|LINEARIZATION|de|LINEARISIERUNG|fr|LINEARISATION|it|LINEARIZZAZIONE",
          {Var("TankContentMin"), Var("TankContentMax"), Var("LinearizationTableSelection"),
           Var("LinearisationTableMode"), Var("LinearizationTablePreEdit"),
           Var("LinearisationTableIndex"), Var("LinearisationTableXValue"),
           Var("ReadOnlyLinearisationTableXValue"), Var("LinearisationTableYValue"),
           Var("LinearisationTableXBuffer"), Var("LinearisationTableYBuffer"),
           Var("LevelTankDescription"), Var("ValidateLinearisationTable")}};
}

// Every entry sits under AllParameters, so none is listed outside that condition. The offline twin
// also drops Totalizer1Reset.
MenuDef Totalizer() {
  return {"Sub_pardTotalizer",
          "|en|TOTALISER SETUP|de|SUMMENZ. ABGLEICH|fr|TOTALISATEUR|it|TOTALIZZATORE",
          {When(AllParameters,
                {Var("Totalizer1Unit"), Var("Totalizer1UnitText"), Var("Totalizer1UnitScale"),
                 Var("Totalizer1Mode"), Var("Totalizer1Reset"), Var("Totalizer2Unit"),
                 Var("Totalizer2UnitText"), Var("Totalizer2UnitScale"), Var("Totalizer2Mode")})}};
}

// Kept in one function so SetupMenus and OfflineLinearisationEntries share one read-only list. The
// upload menu appends these steps, so a change here reaches it too.
MenuDef OfflineLinearisation() {
  return OfflineTwin(Linearisation(),
                     {.read_only = {"LinearizationTableSelection", "LinearisationTableMode",
                                    "LinearizationTablePreEdit", "LinearisationTableIndex",
                                    "LinearisationTableXValue", "LinearisationTableYValue",
                                    "LinearisationTableXBuffer", "LinearisationTableYBuffer",
                                    "ValidateLinearisationTable"}});
}

}  // namespace

// Returns only the steps and drops the menu's name and label. upload.cpp appends them after its
// fixed block.
std::vector<Step> OfflineLinearisationEntries() { return OfflineLinearisation().steps; }

// Six online menus come first, then their offline twins in the same order. Each call builds every
// MenuDef afresh, so Settings() and the others are constructed twice.
std::vector<MenuDef> SetupMenus() {
  // The offline Settings twin swaps the Sub_pardLinearisation entry for one gated by
  // LinearisedLevel that points to Sub_pardLinearisation_OFFLINE. The BasicSetup twin drops
  // Pressure1AfterDamping and exchanges VolumeUnit with MassUnit.
  return {
      Settings(),
      PositionAdjustment(),
      BasicSetup(),
      ExtendedSetup(),
      Linearisation(),
      Totalizer(),
      OfflineTwin(Settings(),
                  {.replaced = {{"Sub_pardLinearisation",
                                 When(LinearisedLevel, {Menu("Sub_pardLinearisation_OFFLINE")})}}}),
      OfflineTwin(PositionAdjustment()),
      OfflineTwin(BasicSetup(),
                  {.left_out = {"Pressure1AfterDamping"}, .swapped = {{"VolumeUnit", "MassUnit"}}}),
      OfflineTwin(ExtendedSetup()),
      OfflineLinearisation(),
      OfflineTwin(Totalizer(), {.left_out = {"Totalizer1Reset"}}),
  };
}

}  // namespace menus
