// The units of the level measurement: a selector per measured quantity
// (height, volume, mass, percent), the tank's area and density units, and
// the customer's own unit (text and factor) behind code 0 of the height,
// volume and mass selectors.
#include "text/units.h"
#include "variables/level/level.h"
#include "variables/level/level_terms.h"

namespace variables::level {

namespace {

// Which quantities the current selection measures. Each reads its terms
// afresh, OperatingMode first; nothing else is read outside level mode.

bool HeightInUse(const VarContext& ctx) {
  return InLevelMode(ctx) &&
         VarContext::Any(
             {LevelTypeIs(ctx, 0) && ctx.Eq("MeasurandLinear", 0),
              // A percent of height needs the height only for a dry calibration.
              LevelTypeIs(ctx, 0) && ctx.Eq("MeasurandLinear", 3) && ctx.Eq("LevelAdjustMode", 1),
              LevelTypeIs(ctx, 2) && OneOf(ctx, "MeasurandCombined", {0, 1, 2}),
              LevelTypeIs(ctx, 2) && OneOf(ctx, "MeasurandCombined", {3, 4, 5}) &&
                  ctx.Eq("LevelAdjustMode", 1)});
}

bool VolumeInUse(const VarContext& ctx) {
  return InLevelMode(ctx) &&
         VarContext::Any({LevelTypeIs(ctx, 0) && ctx.Eq("MeasurandLinear", 1),
                          LevelTypeIs(ctx, 1) && ctx.Eq("MeasurandLinearized", 0),
                          LevelTypeIs(ctx, 2) && OneOf(ctx, "MeasurandCombined", {0, 3})});
}

bool MassInUse(const VarContext& ctx) {
  return InLevelMode(ctx) &&
         VarContext::Any({LevelTypeIs(ctx, 0) && ctx.Eq("MeasurandLinear", 2),
                          LevelTypeIs(ctx, 1) && ctx.Eq("MeasurandLinearized", 1),
                          LevelTypeIs(ctx, 2) && OneOf(ctx, "MeasurandCombined", {1, 4})});
}

void HeightUnitValid(VarContext& ctx) { ctx.SetValidity(HeightInUse(ctx)); }
void VolumeUnitValid(VarContext& ctx) { ctx.SetValidity(VolumeInUse(ctx)); }
void MassUnitValid(VarContext& ctx) { ctx.SetValidity(MassInUse(ctx)); }

// The customer's text and factor count while their selector is in use and
// holds the user unit.
void HeightUserUnitValid(VarContext& ctx) {
  ctx.SetValidity(HeightInUse(ctx) && ctx.Eq("HeightUnit", 0));
}
void VolumeUserUnitValid(VarContext& ctx) {
  ctx.SetValidity(VolumeInUse(ctx) && ctx.Eq("VolumeUnit", 0));
}
void MassUserUnitValid(VarContext& ctx) {
  ctx.SetValidity(MassInUse(ctx) && ctx.Eq("MassUnit", 0));
}

void PercentUnitValid(VarContext& ctx) {
  ctx.SetValidity(
      InLevelMode(ctx) &&
      VarContext::Any({LevelTypeIs(ctx, 0) && ctx.Eq("MeasurandLinear", 3),
                       LevelTypeIs(ctx, 1) && ctx.Eq("MeasurandLinearized", 2),
                       LevelTypeIs(ctx, 2) && OneOf(ctx, "MeasurandCombined", {2, 3, 4, 5})}));
}

// The tank's cross-section matters only for a volume or mass measured
// linearly with a dry calibration.
void AreaUnitValid(VarContext& ctx) {
  ctx.SetValidity(InLevelMode(ctx) && LevelTypeIs(ctx, 0) && ctx.Eq("LevelAdjustMode", 1) &&
                  OneOf(ctx, "MeasurandLinear", {1, 2}));
}

// A selector of a measured quantity: its values are read back after a new
// unit, with the display format the device derives from it.
VariableDef MeasuredUnit(std::string_view name, std::string_view label,
                         const text::UnitTable& table, Rule validity) {
  VariableDef def = Setting(name, label, UnitSelector(table), validity);
  def.blocks = "VLCWTA";
  def.actions.post_write = {"read_DisplayMainlineFormat", "update_LevelParameter"};
  return def;
}

VariableDef UserUnitText(std::string_view name, std::string_view label, Rule validity) {
  return Setting(name, label, {.code = host::TYPE_PACKED_ASCII, .size = 8}, validity);
}

VariableDef UserUnitScale(std::string_view name, std::string_view label, Rule validity) {
  return Setting(name, label,
                 Float({DisplayFormat(".6f"), EditFormat(".6f"), Min(1e-6), Max(1000000.0)}),
                 validity);
}

}  // namespace

std::vector<VariableDef> LevelUnitVariables() {
  return {
      MeasuredUnit("HeightUnit",
                   "|en|HEIGHT UNIT|de|EINHEIT HÖHE|fr|UNITÉ HAUTEUR|it|UNITA' ALTEZZA",
                   text::kHeight, HeightUnitValid),
      UserUnitText("HeightUnitText",
                   "|en|CUSTOMER UNIT H|de|BEN. EINHEIT H|fr|UNITÉ UTILISAT.H|it|UNITÀ LIBERA H",
                   HeightUserUnitValid),
      UserUnitScale(
          "HeightUnitScale",
          "|en|CUST.UNIT FACT.H|de|FAKT.BEN.EINH. H|fr|FACT.UNITÉ UT.H|it|FATT.UNITA LIB.H",
          HeightUserUnitValid),
      MeasuredUnit("VolumeUnit",
                   "|en|UNIT VOLUME|de|EINHEIT VOLUMEN|fr|UNITÉ VOLUME|it|UNITÀ VOLUMI",
                   text::kVolume, VolumeUnitValid),
      UserUnitText("VolumeUnitText",
                   "|en|CUSTOMER UNIT V|de|BEN. EINHEIT V|fr|UNITÉ UTILISAT.V|it|UNITÀ LIBERA V",
                   VolumeUserUnitValid),
      UserUnitScale(
          "VolumeUnitScale",
          "|en|CUST.UNIT FACT.V|de|FAKT.BEN.EINH. V|fr|FACT.UNITÉ VOL|it|FATT.UNITÀ LIB.V",
          VolumeUserUnitValid),
      MeasuredUnit("MassUnit", "|en|MASS UNIT|de|EINHEIT MASSE|fr|UNITÉ MASSE|it|UNITA' MASSA",
                   text::kMass, MassUnitValid),
      UserUnitText("MassUnitText",
                   "|en|CUSTOMER UNIT M|de|BEN. EINHEIT M|fr|UNITÉ UTILISAT.M|it|UNITÀ LIBERA M",
                   MassUserUnitValid),
      UserUnitScale(
          "MassUnitScale",
          "|en|CUST.UNIT FACT.M|de|FAKT.BEN.EINH. M|fr|FACT.UNITÉ MAS|it|FATT.UNITÀ LIB.M",
          MassUserUnitValid),
      // The device measures percent in one fixed unit: never writable.
      {.name = "PercentUnit",
       .blocks = "VCLWT",
       .label = "|en|PERCENT UNIT|de|PROZENT EINHEIT|fr|UNITÉ POURCENT.|it|UNITA' PERCENT.",
       .classes = {host::CLASS_DEVICE},
       .handling = Handling::H1,
       .type = UnitSelector(text::kPercent),
       .validity = PercentUnitValid},
      Setting("AreaUnit", "|en|AREA UNIT|de|EINHEIT FLÄCHE|fr|UNITÉ SURFACE|it|UNITA' AREA",
              UnitSelector(text::kArea), AreaUnitValid),
      // The densities take their unit from the unit relation; the selector
      // itself is always shown as the host has it.
      {.name = "DensityUnit",
       .blocks = "LCWT",
       .label = "|en|DENSITY UNIT|de|EINHEIT DICHTE|fr|UNITÉ DENSITÉ|it|UNITA' DENSITA'",
       .classes = {host::CLASS_2},
       .handling = Handling::W1,
       .type = UnitSelector(text::kDensity)},
  };
}

}  // namespace variables::level
