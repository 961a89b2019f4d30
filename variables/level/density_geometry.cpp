// The densities of the level measurement and the tank's geometry. They
// matter in the two level types that measure a height; the dry calibration
// derives the level from them instead of from two filled points.
#include "variables/level/level.h"
#include "variables/level/level_terms.h"
#include "variables/unit_rules.h"

namespace variables::level {

namespace {

// Validity rules -----------------------------------------------------------------

bool DryCalibration(const VarContext& ctx) { return ctx.Eq("LevelAdjustMode", 1); }

// The density the wet calibration found, shown while a height is measured.
void AdjustedDensityValid(VarContext& ctx) {
  ctx.SetValidity(
      InLevelMode(ctx) &&
      VarContext::Any(
          {LevelTypeIs(ctx, 0) && ctx.Eq("LevelAdjustMode", 0) && ctx.Eq("MeasurandLinear", 0),
           LevelTypeIs(ctx, 2) && OneOf(ctx, "MeasurandCombined", {0, 1, 2}) &&
               ctx.Eq("LevelAdjustMode", 0)}));
}

void DryCalibrationValid(VarContext& ctx) {
  ctx.SetValidity(InLevelMode(ctx) && LevelTypeEither(ctx, 0, 2) && DryCalibration(ctx));
}

// The tank's size turns a linear volume or mass into a height.
void TankSizeValid(VarContext& ctx) {
  ctx.SetValidity(InLevelMode(ctx) && LevelTypeIs(ctx, 0) && DryCalibration(ctx) &&
                  OneOf(ctx, "MeasurandLinear", {1, 2}));
}

// The 100 % point of a percent of height.
void FullPointValid(VarContext& ctx) {
  ctx.SetValidity(
      InLevelMode(ctx) &&
      VarContext::Any({LevelTypeIs(ctx, 0) && ctx.Eq("MeasurandLinear", 3) && DryCalibration(ctx),
                       LevelTypeIs(ctx, 2) && DryCalibration(ctx) &&
                           OneOf(ctx, "MeasurandCombined", {3, 4, 5})}));
}

// Density limits -------------------------------------------------------------------

// The largest density the device accepts, in the current density unit; a
// unit it does not know gets the widest. Read afresh for each limit.
host::Variant DensityLimit(const VarContext& ctx) {
  auto unit = ctx.Read("DensityUnit");
  if (host::NumEquals(unit, 0)) return host::Variant::Integer(15);
  if (host::NumEquals(unit, 1)) return host::Variant::Integer(15000);
  if (host::NumEquals(unit, 2)) return host::Variant::Integer(15);
  if (host::NumEquals(unit, 3)) return host::Variant::Double(0.542);
  if (host::NumEquals(unit, 4)) return host::Variant::Double(936.419);
  return host::Variant::Integer(15000);
}

host::Variant Negated(const host::Variant& limit) {
  if (limit.kind() == host::Variant::Kind::kInteger) {
    return host::Variant::Integer(static_cast<std::int16_t>(-limit.AsInteger()));
  }
  return host::Variant::Double(-limit.AsDouble());
}

void DensityMin(VarContext& ctx) { ctx.SetMinValue(Negated(DensityLimit(ctx))); }
void DensityMax(VarContext& ctx) { ctx.SetMaxValue(DensityLimit(ctx)); }

TypeDef DensityType() {
  return Float(
      {DisplayFormat(".3f"), EditFormat(".3f"), LimitRule(DensityMin), LimitRule(DensityMax)});
}

// Records ----------------------------------------------------------------------------

// Shown in the unit of DensityUnit through the unit relation.
VariableDef Density(std::string_view name, std::string_view label,
                    std::vector<host::VarClass> classes, Rule validity,
                    std::string_view post_edit = {}) {
  VariableDef def{.name = name,
                  .blocks = "VLCWT",
                  .label = label,
                  .classes = std::move(classes),
                  .handling = Handling::W1,
                  .type = DensityType(),
                  .validity = validity};
  if (!post_edit.empty()) {
    def.blocks = "VLCWTA";
    def.actions.post_edit = {post_edit};
  }
  return def;
}

VariableDef Geometry(std::string_view name, std::string_view blocks, std::string_view label,
                     host::VarClass kind, Rule unit, TypeDef type, Rule validity) {
  return {.name = name,
          .blocks = blocks,
          .label = label,
          .classes = {kind},
          .handling = Handling::W1,
          .unit_rule = unit,
          .type = std::move(type),
          .validity = validity};
}

}  // namespace

std::vector<VariableDef> DensityGeometryVariables() {
  return {
      {.name = "ReadOnlyLevelAdjustDensity",
       .blocks = "VLCWT",
       .label = "|en|ADJUSTED DENSITY|de|DICHTE ABGLEICH|fr|DENSITÉ MÉSURÉE|it|DENSITA' CORRETT",
       .classes = {host::CLASS_1},
       .handling = Handling::H1,
       .type = FloatRange(".3f", ".3f"),
       .validity = AdjustedDensityValid},
      // Editable in both calibration modes; its post-edit method hands the
      // value on to LevelAdjustDensity in dry calibration.
      Density("VirtualLevelAdjustDensity",
              "|en|ADJUSTED DENSITY|de|DICHTE ABGLEICH|fr|DENSITÉ MÉSURÉE|it|DENSITA' CORRET.",
              {host::CLASS_1, host::CLASS_DYNAMIC}, InLevelTypes<0, 2>,
              "postedit_VirtualLevelAdjustDensity"),
      Density("LevelAdjustDensity",
              "|en|ADJUST DENSITY|de|DICHTE ABGLEICH|fr|DENSITÉ CALIBRAT|it|AGGIUST.DENSITA'",
              {host::CLASS_2}, DryCalibrationValid, "postedit_LevelAdjustDensity"),
      Density("LevelMeasurementDensity",
              "|en|PROCESS DENSITY|de|DICHTE PROZESS|fr|DENSITÉ PROCESS|it|DENSITA' DI PRO.",
              {host::CLASS_1}, InLevelTypes<0, 2>),
      Geometry("LevelTankHeight", "VLCWUT",
               "|en|TANK HEIGHT|de|TANKHÖHE|fr|HAUTEUR CUVE|it|TANK HEIGHT", host::CLASS_1, UHeight,
               FloatRange(".7f", ".7f"), TankSizeValid),
      Geometry("LevelTankVolume", "VLCWUT",
               "|en|TANK VOLUME|de|TANK VOLUMEN|fr|VOLUME CUVE|it|TANK VOLUME", host::CLASS_1,
               UVolume,
               Float({DisplayFormat(".4f"), EditFormat(".7f"), Min(1e-6), Max(kFloatLimit)}),
               TankSizeValid),
      Geometry("LevelCrossSectionalArea", "VLCWUT",
               "|en|TANK SECTION|de|QUERSCHNITT TANK|fr|SECTION CUVE|it|SEZIONE SERBATOI",
               host::CLASS_2, UArea,
               Float({DisplayFormat(".4f"), EditFormat(".4f"), Min(0.0001), Max(100000000.0)}),
               TankSizeValid),
      Geometry("Level100PercentValue", "VLCWTU",
               "|en|100% POINT|de|100% PUNKT|fr|NIVEAU 100%|it|100% POINT", host::CLASS_1, UHeight,
               FloatRange(".4f", ".4f"), FullPointValid),
      Geometry("LevelOffset", "VLCWTU",
               "|en|ZERO POSITION|de|NULLPUNKT|fr|POSITION ZÉRO|it|ZERO POSITION", host::CLASS_1,
               UHeight, FloatRange(".4f", ".4f"), DryCalibrationValid),
  };
}

}  // namespace variables::level
