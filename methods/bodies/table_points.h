#pragma once
// The linearisation table as the table transfer and the download move it:
// its 32 points, one by one through transaction 10 of commands 174 and 175
// (Lin2index selects the point; the number of the point just moved is
// published in ProgressCallback_00), and the steps around a table write.
#include <cstdint>

#include "methods/protocol.h"

namespace methods {

// The values of StatusCallback_00 that the table editor and the download
// know (the upload's 11 to 14 and the unused 1 to 5 left out).
enum TableStatus : std::int32_t {
  kStatusIdle = 0,
  kStatusCanceled = 6,
  kStatusEntryReadTable = 7,
  kStatusExitReadTable = 8,
  kStatusEntryWriteTable = 9,
  kStatusExitWriteTable = 10,
  kStatusEntryPreDownload = 15,
  kStatusExitPreDownload = 16,
  kStatusEntryPostDownload = 17,
  kStatusExitPostDownload = 18,
  kStatusPreActivate = 19,
  kStatusPostActivate = 20,
  kStatusInvalid = 21,
};

// The reasons in __QRV__abort_process for which a download must not go on.
enum AbortReason : std::int16_t {
  kReasonWriteProtected = 1,
  kReasonSilLocked = 2,
  kReasonSpanLevel = 3,
  kReasonSpanPressure = 4,
  kReasonSpanFlow = 5,
  kReasonSpanTankContent = 6,
  kReasonTableNotWritten = 7,
  kReasonCalibrationMode = 8,
};

constexpr int kTablePoints = 32;
// Point k, counted from 1, has the number kFirstTablePoint - 1 + k.
constexpr std::int16_t kFirstTablePoint = 10020;

// Reads every point from the device (command 174), in order; each exchange
// is checked, so an abort ends the loop at the point that failed.
void ReadTablePoints(Method& m);
// Writes every point to the device (command 175), likewise.
void WriteTablePoints(Method& m);

// Sets StatusCallback_00 or ProgressCallback_00, as the table editor reads them.
void SetStatus(Method& m, std::int32_t status);
void SetProgress(Method& m, std::int32_t point);

// Keeps the device's table mode in LinMode and switches the device to
// manual mode; true when the device reads back manual, the one mode in
// which it takes a table.
bool SwitchToManualTableMode(Method& m);
// Writes the mode kept in LinMode back to the device.
void RestoreTableMode(Method& m);
// Activates the points just written (ValidateLinearisationTable).
void ActivateTable(Method& m);

}  // namespace methods
