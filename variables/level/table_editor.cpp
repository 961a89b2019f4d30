// The host's table editor: the variables through which the editor and the
// table transfer methods exchange state with the device description (the
// transfer index, status and progress, the change counter, the column
// types, the tank description copy) and the descriptions the editor reads
// by name. All of them live in the host only.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "variables/level/level.h"
#include "variables/level/level_terms.h"

namespace variables::level {

namespace {

// The transfer's state, as the table methods report it step by step.
constexpr std::string_view kTransferStates[] = {
    "IDLE",
    "UPLOAD_STARTED",
    "UPLOAD_ENDED",
    "UPLOAD_CANCELED",
    "DOWNLOAD_STARTED",
    "DOWNLOAD_ENDED",
    "DOWNLOAD_CANCELED",
    "ENTRY_READ_TABLE",
    "EXIT_READ_TABLE",
    "ENTRY_WRITE_TABLE",
    "EXIT_WRITE_TABLE",
    "ENTRY_PRE_UPLOAD",
    "EXIT_PRE_UPLOAD",
    "ENTRY_POST_UPLOAD",
    "EXIT_POST_UPLOAD",
    "ENTRY_PRE_DOWNLOAD",
    "EXIT_PRE_DOWNLOAD",
    "ENTRY_POST_DOWNLOAD",
    "EXIT_POST_DOWNLOAD",
    "PRE_ACTIVATE",
    "POST_ACTIVATE",
    "INVALID",
};

std::vector<EntryDef> TransferStateEntries() {
  std::vector<EntryDef> entries;
  std::int32_t value = 0;
  for (auto state : kTransferStates) entries.push_back(Entry(value++, state));
  return entries;
}

// The editor is offered while all parameters are shown in a linearised
// level type; the mode and the view are both read before they are tested.
void EditorAvailable(VarContext& ctx) {
  if (VarContext::All({InLevelMode(ctx), ctx.Eq("QRVsingleStorage___DTMvisibility", 1)})) {
    ctx.SetValidity(LevelTypeEither(ctx, 1, 2));
  } else {
    ctx.SetValidity(false);
  }
}

// X column limits ---------------------------------------------------------------

// The X range of the current level type: the hydrostatic pressure range,
// the level range, or else the pressure sensor's limits. LevelType is read
// once for each choice.
std::pair<std::string_view, std::string_view> XRange(const VarContext& ctx) {
  const host::Variant type = ctx.Read("LevelType");
  if (host::NumEquals(type, 1)) return {"LinearPressureMin", "LinearPressureMax"};
  if (host::NumEquals(type, 2)) return {"LinearLevelMin", "LinearLevelMax"};
  return {"Pressure1SensorLowLimit", "Pressure1SensorHighLimit"};
}

// The X range widened by a tenth of its span at both ends. A range entered
// upside down is taken in order, so the column's minimum never lies above
// its maximum; a range end that is not a number gives no limit.
std::optional<std::pair<double, double>> WidenedXRange(const VarContext& ctx) {
  const auto [low_name, high_name] = XRange(ctx);
  const auto high = ctx.Read(high_name).AsNumber();
  const auto low = ctx.Read(low_name).AsNumber();
  if (!high || !low || !std::isfinite(*high) || !std::isfinite(*low)) return std::nullopt;
  const double upper = std::max(*high, *low);
  const double lower = std::min(*high, *low);
  const double span = upper - lower;
  return std::make_pair(lower - 0.1 * span, upper + 0.1 * span);
}

void XMax(VarContext& ctx) {
  if (auto range = WidenedXRange(ctx)) ctx.SetMaxValue(host::Variant::Double(range->second));
}
void XMin(VarContext& ctx) {
  if (auto range = WidenedXRange(ctx)) ctx.SetMinValue(host::Variant::Double(range->first));
}

// Records -------------------------------------------------------------------------

VariableDef LocalInteger(std::string_view name, std::string_view label) {
  return {.name = name,
          .blocks = "LCT",
          .label = label,
          .classes = {host::CLASS_LOCAL},
          .type = {.code = host::TYPE_INTEGER, .size = 1}};
}

// A description the editor reads by name; it has no label of its own.
VariableDef LocalEnumeration(std::string_view name, std::int32_t enum_bound,
                             std::vector<EntryDef> entries) {
  return {.name = name,
          .blocks = "CT",
          .classes = {host::CLASS_LOCAL},
          .type = Enumerated(enum_bound, std::move(entries))};
}

// A column type of the editor; the tools with the user or service code
// may change it.
VariableDef ColumnType(std::string_view name, std::string_view label, TypeStep max, TypeStep min) {
  return {
      .name = name,
      .blocks = "LCTW",
      .label = label,
      .classes = {host::CLASS_LOCAL},
      .handling = Handling::W7,
      .type = Float({DisplayFormat("5.3f"), EditFormat("5.3f"), std::move(max), std::move(min)})};
}

}  // namespace

std::vector<VariableDef> TableEditorVariables() {
  return {
      // The index of command transaction 10: point n is 10020 + n.
      {.name = "Lin2index",
       .blocks = "LTC",
       .label = "VARIABLE_ARRAY_INDEX",
       .classes = {host::CLASS_LOCAL},
       .type = {.code = host::TYPE_INTEGER,
                .size = 2,
                .steps = {Min(host::Variant::Integer(10020)), Max(host::Variant::Integer(10051))}}},
      LocalInteger("LevelUnit", "LevelUnit"),
      LocalInteger("TankContentUnit", "TankContentUnit"),
      LocalInteger("MassUnitUserValue", "MassUnitUserValue"),
      LocalInteger("VolumeUnitUserValue", "VolumeUnitUserValue"),
      LocalInteger("HeightUnitUserValue", "HeightUnitUserValue"),
      LocalInteger("Pressure1UnitUserValue", "Pressure1UnitUserValue"),
      // Raised by the methods after every change of the table.
      {.name = "parLocalTableModified",
       .blocks = "VLCWT",
       .label = "Trigger table modified",
       .classes = {host::CLASS_LOCAL},
       .handling = Handling::H2,
       .type = {.code = host::TYPE_INTEGER, .size = 2}},
      {.name = "StatusCallback_00",
       .blocks = "VLCT",
       .label = "Status Callback",
       .classes = {host::CLASS_LOCAL},
       .type = Enumerated(21, TransferStateEntries()),
       .validity = EditorAvailable},
      LocalInteger("ProgressCallback_00", "Progress Callback"),
      ColumnType("LinTypeX_00", "X-Value", LimitRule(XMax), LimitRule(XMin)),
      ColumnType("LinTypeY_00", "Y-Value", Max(99999.9), Min(-99999.9)),
      LocalEnumeration("LinTankList_00", 9,
                       {Entry(5, "HydrostaticCircularModules"), Entry(6, "HydrostaticCylinder"),
                        Entry(7, "HydrostaticCylinder90"),
                        Entry(8, "HydrostaticRectangularModules"), Entry(9, "HydrostaticSphere")}),
      LocalEnumeration("TableDisplayType", 2,
                       {Entry(0, "Undefined"), Entry(1, "Standard"), Entry(2, "DipTable")}),
      LocalEnumeration("DifferentialUnitMap", 45, {Entry(45, "mm"), Entry(44, "in")}),
      // The table mode saved while the table is written in manual mode.
      LocalEnumeration("LinMode", 1, TableModeEntries()),
      LocalEnumeration(
          "LinTable", 1,
          {Entry(0, "LinTable"),
           Entry(1, "|en|level|de|Füllstand|es|nivel|it|livello|nl|niveau|fr|Niveau")}),
      LocalEnumeration(
          "LinTankIDCharset", 2,
          {Entry(0, "CHAR_HART"), Entry(1, "CHAR_ISO_8859_1"), Entry(2, "CHAR_UNPACKEDASCII")}),
      {.name = "LinTankIDLength",
       .blocks = "CT",
       .classes = {host::CLASS_LOCAL},
       .type = {.code = host::TYPE_UNSIGNED_INTEGER, .size = 1}},
      LocalInteger("WexDeviceChannel1",
                   "Linearization Table|de|Linearisierungstabelle|it|Tabella di "
                   "linearizzazione|fr|Table de linéarisation|es|Tabla de linearización"),
      // The editor's copy of the device's tank description; an edit is
      // copied back to the device variable.
      {.name = "LevelTankDescription_LOCAL",
       .blocks = "VLCWTA",
       .label = kTankDescriptionLabel,
       .classes = {host::CLASS_LOCAL},
       .handling = Handling::H2,
       .type = {.code = host::TYPE_PACKED_ASCII, .size = 32},
       .actions = {.post_edit = {"m_CopyLocalToDevice_LevelTankDescription"}}},
  };
}

}  // namespace variables::level
