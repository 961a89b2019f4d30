/*
 * Carries out the point transfers and table-mode steps that the header declares. MovePoints serves
 * both directions through one loop, differing only in the command number passed in.
 * SwitchToManualTableMode fills LinMode, which RestoreTableMode later writes back, so the restore
 * only has meaning after the switch has run.
 */
#include "methods/bodies/table_points.h"

namespace methods {
namespace {

constexpr std::int16_t kTableMode = 138;
constexpr std::int16_t kValidateTable = 223;
constexpr std::int32_t kManual = 0;

void MovePoints(Method& m, std::int32_t command) {
  for (int k = 1; k <= kTablePoints; ++k) {
    // Point k maps to its number by offset: k = 1 selects 10020, and k = 32 selects 10051.
    m.IAssign("Lin2index", static_cast<std::int16_t>(kFirstTablePoint - 1 + k));
    m.SendCommandTrans(command, 10);
    SetProgress(m, k);
    // Published at once: the editor follows the transfer point by point.
    m.SaveValues();
  }
}

}  // namespace

void ReadTablePoints(Method& m) { MovePoints(m, 174); }
void WriteTablePoints(Method& m) { MovePoints(m, 175); }

void SetStatus(Method& m, std::int32_t status) { m.LAssign("StatusCallback_00", status); }
void SetProgress(Method& m, std::int32_t point) { m.LAssign("ProgressCallback_00", point); }

bool SwitchToManualTableMode(Method& m) {
  ReadParameter(m, kTableMode);
  // Copied before manual mode is assigned, so LinMode keeps the mode the device had.
  m.VAssign("LinMode", "LinearisationTableMode");
  m.SaveValues();
  m.IAssign("LinearisationTableMode", kManual);
  m.LAssign("variable_array_index", kTableMode);
  m.SaveValues();
  m.SendCommand(175);
  m.SendCommand(174);  // what the device has taken
  return m.IVarValue("LinearisationTableMode") == kManual;
}

void RestoreTableMode(Method& m) {
  m.VAssign("LinearisationTableMode", "LinMode");
  WriteParameterSaved(m, kTableMode);
}

void ActivateTable(Method& m) {
  m.IAssign("ValidateLinearisationTable", 1);
  WriteParameterSaved(m, kValidateTable);
}

}  // namespace methods
