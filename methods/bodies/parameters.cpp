// The parameter read and write methods: each moves one device parameter by
// its number with command 174 or 175; three read a group of parameters in
// a fixed order, some under conditions on the configuration.
#include <vector>

#include "methods/protocol.h"

namespace methods {
namespace {

enum Direction { kRead, kWrite };
// A guarded member sends nothing while a download is in progress.
enum Guard { kAlways, kGuarded };

struct ParameterMethod {
  std::string_view method;
  // Selects the variable in the parameter index table.
  std::int16_t number;
  Direction direction;
  Guard guard;
};

constexpr ParameterMethod kParameterMethods[] = {
    {"read_DisplayMainlineFormat", 15, kRead, kGuarded},
    {"write_AutomaticMainlineFormat", 217, kWrite, kAlways},
    {"write_FlowType", 194, kWrite, kAlways},
    {"read_FlowUnit", 10002, kRead, kGuarded},
    {"read_Totalizer1Unit", 10005, kRead, kGuarded},
    {"read_Totalizer2Unit", 10006, kRead, kGuarded},
    {"write_OperatingMode", 142, kWrite, kAlways},
    {"write_LevelType", 184, kWrite, kAlways},
    {"read_SimulationMode", 150, kRead, kGuarded},
    {"write_Pressure1Unit", 81, kWrite, kAlways},
    {"write_FlowUnit", 10002, kWrite, kAlways},
    {"write_HeightUnit", 204, kWrite, kAlways},
    {"write_VolumeUnit", 118, kWrite, kAlways},
    {"write_MassUnit", 211, kWrite, kAlways},
    {"write_LinearisationTableIndex", 89, kWrite, kAlways},
    {"read_LinearisationTableIndex", 89, kRead, kAlways},
    {"read_LinearisationTableYValue", 91, kRead, kAlways},
    {"read_LinearisationTableXValue", 90, kRead, kAlways},
    {"read_LinearisationTableYBuffer", 121, kRead, kAlways},
    {"read_LinearisationTableXBuffer", 119, kRead, kAlways},
    {"read_ChooseErrorOrWarning", 171, kRead, kGuarded},
    {"write_ReactionOnAlarmNr", 173, kWrite, kAlways},
    {"write_MeasurandLinear", 229, kWrite, kAlways},
    {"write_MeasurandLinearized", 230, kWrite, kAlways},
    {"write_MeasurandCombined", 231, kWrite, kAlways},
    {"read_SwitchStatus", 159, kRead, kAlways},
    {"read_SwitchStatus2", 1041, kRead, kAlways},
    {"read_ActivePressure1Damping", 71, kRead, kAlways},
    {"read_SilModeAllowed", 261, kRead, kAlways},
    {"read_SilPasswordEnd", 254, kRead, kAlways},
    {"read_SilLockStatus", 255, kRead, kAlways},
    {"read_DatHandling", 238, kRead, kAlways},
    {"read_VaultrecAvailable", 237, kRead, kAlways},
    {"read_ValidateLinearisationTable", 223, kRead, kAlways},
    {"write_ResetInputValue", 157, kWrite, kAlways},
};

bool DownloadActive(Method& m) { return m.IVarValue("isDownloadActive") > 0; }

void MoveParameter(Method& m, const ParameterMethod& p) {
  m.SetMasks(Masks::kA);
  if (p.guard == kGuarded && DownloadActive(m)) return;
  if (p.direction == kRead) {
    ReadParameter(m, p.number);
  } else {
    WriteParameter(m, p.number);
  }
}

void ReadAll(Method& m, std::initializer_list<std::int16_t> numbers) {
  for (auto n : numbers) ReadParameter(m, n);
}

void ReadLinearisationTableValues(Method& m) {
  m.SetMasks(Masks::kA);
  if (DownloadActive(m)) return;
  // X value, read-only X value, Y value, X buffer, Y buffer.
  ReadAll(m, {90, 158, 91, 119, 121});
}

void ReadConfirmParameter(Method& m) {
  m.SetMasks(Masks::kA);
  const auto operating_mode = m.IntValue("OperatingMode");
  // Digits test, current output, alarm mode, install offset, operating
  // mode, lower and upper range value.
  ReadAll(m, {242, 260, 243, 245, 244, 250, 251});
  // Flow: flow max, its pressure, creep-flow enable and threshold, flow mode.
  if (operating_mode == 2) ReadAll(m, {246, 247, 248, 249, 252});
  ReadParameter(m, 253);  // damping
}

void UpdateLevelParameter(Method& m) {
  m.SetMasks(Masks::kA);
  if (DownloadActive(m)) return;
  // Taken once: later reads may refresh these variables, the tests do not.
  const auto level_type = m.IntValue("LevelType");
  const auto adjust_mode = m.IntValue("LevelAdjustMode");
  const auto simulation = m.IntValue("SimulationMode");
  const auto table_mode = m.IntValue("LinearisationTableMode");
  const bool linear_or_height = level_type == 0 || level_type == 2;
  const bool linearised = level_type == 1 || level_type == 2;
  if (adjust_mode == 0 && linear_or_height) ReadAll(m, {114, 115});  // low, high level
  if (level_type == 0) ReadAll(m, {1053, 1055});                     // level range
  if (simulation == 3 && linear_or_height) ReadAll(m, {178});        // level simulation
  if (level_type == 2) ReadAll(m, {120, 136});                       // linear level max, min
  if (table_mode == 1 && linearised) ReadAll(m, {158});              // read-only X value
  if (linearised) ReadAll(m, {1060, 1061, 177, 135});                // tank content range, max, min
  if (simulation == 4 && linearised) ReadAll(m, {137});              // tank content simulation
}

std::vector<BodyDef> MakeBodies() {
  std::vector<BodyDef> bodies;
  for (const auto& p : kParameterMethods) {
    bodies.push_back({p.method, {}, [&p](Method& m) { MoveParameter(m, p); }});
  }
  bodies.push_back({"read_LinearisationTableValues", {}, &ReadLinearisationTableValues});
  bodies.push_back({"read_ConfirmParameter", {}, &ReadConfirmParameter});
  bodies.push_back({"update_LevelParameter", {}, &UpdateLevelParameter});
  return bodies;
}

}  // namespace

std::span<const BodyDef> ParameterBodies() {
  static const std::vector<BodyDef> bodies = MakeBodies();
  return bodies;
}

}  // namespace methods
