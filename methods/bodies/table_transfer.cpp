// The linearisation table editor's transfers: reading the table (with the
// level setup and axis units it is shown in) and writing it, their abort
// methods, and the edit counter the editor watches.
#include "methods/bodies/table_points.h"

namespace methods {
namespace {

constexpr std::int16_t kTankDescription = 168;

// Reading ---------------------------------------------------------------------------

// A user unit (value 0) also needs its scale and text.
struct AxisUnit {
  const char* unit;
  std::int16_t number, scale, text;
};
constexpr AxisUnit kMass{"MassUnit", 211, 104, 166};
constexpr AxisUnit kVolume{"VolumeUnit", 118, 179, 180};
constexpr AxisUnit kHeight{"HeightUnit", 204, 214, 216};
constexpr AxisUnit kPressure{"Pressure1Unit", 81, 83, 82};

void ReadAxisUnit(Method& m, const AxisUnit& axis) {
  ReadParameterSaved(m, axis.number);
  if (m.IVarValue(axis.unit) == 0) {
    ReadParameterSaved(m, axis.scale);
    ReadParameterSaved(m, axis.text);
  }
}

// The level setup a row tests, read when the row is reached so that it sees
// what earlier rows have just read.
struct Setup {
  explicit Setup(Method& m) : m(m) {}
  int LevelType() { return m.IVarValue("LevelType"); }
  int Linear() { return m.IVarValue("MeasurandLinear"); }
  int Linearized() { return m.IVarValue("MeasurandLinearized"); }
  int Combined() { return m.IVarValue("MeasurandCombined"); }
  int AdjustMode() { return m.IVarValue("LevelAdjustMode"); }
  Method& m;
};

// When a mass or volume axis shows: the measurand that selects it for each
// level type (linear, pressure linearised, height linearised: two).
struct AxisRule {
  int linear, linearized, combined, combined_percent_height;
};
constexpr AxisRule kMassAxis{2, 1, 1, 4};
constexpr AxisRule kVolumeAxis{1, 0, 0, 3};

bool Shows(Setup& s, const AxisRule& rule) {
  const int lt = s.LevelType();
  if (lt == 0) return s.Linear() == rule.linear;
  if (lt == 1) return s.Linearized() == rule.linearized;
  if (lt == 2) {
    const int mc = s.Combined();
    return mc == rule.combined || mc == rule.combined_percent_height;
  }
  return false;
}

// Rows 7 and 8 of the setup never both hold: one test serves both.
bool HeightAxis(Setup& s) {
  const int lt = s.LevelType();
  if (lt == 0) {
    const int ml = s.Linear();
    return ml == 0 || (ml == 3 && s.AdjustMode() == 1);
  }
  if (lt == 2) {
    const int mc = s.Combined();
    if (mc <= 2) return mc >= 0;
    return mc <= 5 && s.AdjustMode() == 1;
  }
  return false;
}

void RefreshLevelSetup(Method& m) {
  Setup s(m);
  const int lt = s.LevelType();
  if (lt == 1 || lt == 2) ReadParameterSaved(m, kTankDescription);
  if (s.LevelType() == 2) ReadParameterSaved(m, 231);  // MeasurandCombined
  if (s.LevelType() == 1) ReadParameterSaved(m, 230);  // MeasurandLinearized
  ReadParameterSaved(m, 184);                          // LevelType
  if (Shows(s, kMassAxis)) ReadAxisUnit(m, kMass);
  if (Shows(s, kVolumeAxis)) ReadAxisUnit(m, kVolume);
  if (HeightAxis(s)) ReadAxisUnit(m, kHeight);
}

void ReadTable(Method& m) {
  m.SetMasks(Masks::kDIgnore);
  SetStatus(m, kStatusIdle);
  m.SaveValues();
  SetStatus(m, kStatusEntryReadTable);
  m.IAssign("Lin2index", kFirstTablePoint);
  m.SaveValues();
  // The download writes the table itself: the editor's read stays off the
  // device meanwhile.
  if (m.IVarValue("isDownloadActive") != 1) {
    m.AddAbortMethod("abort_ReadTableFromDevice_00");
    if (m.IVarValue("OperatingMode") == 1) RefreshLevelSetup(m);
    ReadAxisUnit(m, kPressure);
    ReadTablePoints(m);
  }
  SetStatus(m, kStatusExitReadTable);
  SetProgress(m, 0);
  m.SaveValues();
}

// Writing ---------------------------------------------------------------------------

void WriteTable(Method& m) {
  m.IAssign("Lin2index", kFirstTablePoint);
  m.SetMasks(Masks::kDAbort);
  SetStatus(m, kStatusIdle);
  m.SaveValues();
  SetStatus(m, kStatusEntryWriteTable);
  SetProgress(m, 0);
  m.SaveValues();
  m.IAssign("variable_array_index", 159);
  m.SaveValues();
  m.SendCommandTrans(174, 1);  // SwitchStatus
  m.IAssign("variable_array_index", 255);
  m.SaveValues();
  m.SendCommandTrans(174, 2);  // the device's SilLockStatus, into SilLockStatus_DIAGNOSTIC
  const bool switch_on = m.LVarValue("SwitchStatus") != 0;
  const bool sil_locked = m.LVarValue("SilLockStatus_DIAGNOSTIC") != 0;
  if (switch_on || sil_locked) {
    SetStatus(m, kStatusCanceled);
    m.IAssign("__QRV__abort_process",
              m.LVarValue("SwitchStatus") != 0 ? kReasonWriteProtected : kReasonSilLocked);
    m.SaveValues();
    return;
  }
  ReadParameter(m, 156);  // SWLock
  m.AddAbortMethod("abort_WriteTableToDevice_00");
  if (!SwitchToManualTableMode(m)) {
    SetStatus(m, kStatusCanceled);
    m.SaveValues();
    RestoreTableMode(m);
    return;
  }
  WriteParameterSaved(m, kTankDescription);
  WriteTablePoints(m);
  SetStatus(m, kStatusPreActivate);
  ActivateTable(m);
  SetStatus(m, kStatusPostActivate);
  m.SaveValues();
  // The table is in use; the device goes back to the mode it had.
  RestoreTableMode(m);
  SetStatus(m, kStatusExitWriteTable);
  m.SaveValues();
  SetProgress(m, 0);
  m.SaveValues();
}

void MarkInvalid(Method& m) {
  SetStatus(m, kStatusInvalid);
  SetProgress(m, 0);
  m.SaveValues();
}

// Edits -----------------------------------------------------------------------------

// The editor sees an edit as a change of the count, and 0 as "not edited":
// past the largest value of the 16-bit count it starts again at 1, so every
// edit still changes it and none makes it look unedited.
constexpr std::int32_t kMaxEditCount = 32767;

void CountEdit(Method& m) {
  const auto n = m.LVarValue("parLocalTableModified");
  m.LAssign("parLocalTableModified", n >= 0 && n < kMaxEditCount ? n + 1 : 1);
  m.SaveValues();
}

void CountNewTable(Method& m) {
  // Only "New Table" counts as an edit.
  if (m.IVarValue("LinearizationTablePreEdit") == 1) CountEdit(m);
}

const BodyDef kBodies[] = {
    {"ReadTableFromDevice_00", {}, &ReadTable},
    {"WriteTableToDevice_00", {}, &WriteTable},
    {"abort_ReadTableFromDevice_00", {}, &MarkInvalid},
    {"abort_WriteTableToDevice_00", {}, &MarkInvalid},
    {"method_table_modified", {}, &CountEdit},
    {"method_table_modified_lin", {}, &CountNewTable},
};

}  // namespace

std::span<const BodyDef> TableTransferBodies() { return kBodies; }

}  // namespace methods
