// The hooks that frame the download of a stored configuration: the lock
// check before it, the preparation (high level, access code, pressure unit
// and the range pair in an order the device accepts) and the close (the
// linearisation table, the table mode and the access code put back).
#include <cmath>
#include <optional>

#include "methods/bodies/table_points.h"
#include "variables/access_codes.h"

namespace methods {
namespace {

constexpr std::int16_t kSwLock = 156;

bool AllParametersView(Method& m) { return m.IVarValue("QRVsingleStorage___DTMvisibility") == 1; }

void EndDownload(Method& m) { m.IAssign("isDownloadActive", 0); }

// Writes the device's own access code, kept in SWLock_BACKUP, back to the
// host and the device.
void RestoreAccessCode(Method& m) {
  m.VAssign("SWLock", "SWLock_BACKUP");
  WriteParameterSaved(m, kSwLock);
}

// Init ------------------------------------------------------------------------------

void InitDownload(Method& m) {
  m.SetMasks(Masks::kE);
  ReadParameter(m, 159);  // SwitchStatus
  if (m.LVarValue("SwitchStatus") > 0) {
    m.IAssign("__QRV__abort_process", kReasonWriteProtected);
    m.SaveValues();
  }
  m.IAssign("variable_array_index", 255);
  m.SendCommandTrans(174, 2);  // the device's SilLockStatus, into SilLockStatus_DIAGNOSTIC
  if (m.LVarValue("SilLockStatus_DIAGNOSTIC") != 0) {
    m.IAssign("__QRV__abort_process", kReasonSilLocked);
    m.SaveValues();
  }
  m.IAssign("isDownloadActive", 1);
  m.SaveValues();
}

// Range-write search ----------------------------------------------------------------

constexpr float kFactors[] = {1.0f, 5.0f, 0.5f};
constexpr int kFactorCount = 3;

struct RangeRow {
  const char* upper;
  std::int16_t upper_number;
  const char* lower;
  std::int16_t lower_number;
  std::int16_t failure;
};
constexpr RangeRow kLevelRange{"LevelUpperRangeValue", 1055, "LevelLowerRangeValue", 1053,
                               kReasonSpanLevel};
constexpr RangeRow kPressureRange{"PressureUpperRangeValue", 1023, "PressureLowerRangeValue", 1022,
                                  kReasonSpanPressure};
constexpr RangeRow kFlowRange{"FlowUpperRangeValue", 1050, "FlowLowerRangeValue", 1049,
                              kReasonSpanFlow};
constexpr RangeRow kTankContentRange{"TankContentUpperRangeValue", 1061,
                                     "TankContentLowerRangeValue", 1060, kReasonSpanTankContent};

// One range value during the search: the stored value to download and the
// factor index of its last write, accepted or not.
struct RangeValue {
  const char* name;
  std::int16_t number;
  float stored = 0;
  int last = 0;
};

class RangeSearch {
 public:
  RangeSearch(Method& m, const RangeRow& row)
      : m_(m),
        row_(row),
        upper_{row.upper, row.upper_number},
        lower_{row.lower, row.lower_number} {}

  void Run() {
    upper_.stored = m_.FVarValue(upper_.name);
    lower_.stored = m_.FVarValue(lower_.name);
    running_ = true;
    Pass(upper_, lower_);
    RestoreStored(upper_);
    RestoreStored(lower_);
    if (upper_.last > 0 || lower_.last > 0) {
      upper_.last = lower_.last = 0;
      Pass(lower_, upper_);
      RestoreStored(lower_);
      RestoreStored(upper_);
    }
    running_ = false;
    if (upper_.last > 0 || lower_.last > 0) m_.IAssign("__QRV__abort_process", row_.failure);
  }

  // A search cut short by an abort may leave a scaled value in the host;
  // the stored pair the user is downloading goes back, with no exchange.
  void PutStoredBackIfCut() {
    if (!running_) return;
    running_ = false;
    m_.FAssign(upper_.name, upper_.stored);
    m_.FAssign(lower_.name, lower_.stored);
  }

 private:
  // Tries first's factors and, after each it accepts, second's, until the
  // device accepts a pair.
  void Pass(RangeValue& first, RangeValue& second) {
    for (int i = 0; i < kFactorCount; ++i) {
      if (!Write(first, i)) continue;
      for (int j = 0; j < kFactorCount; ++j) {
        if (Write(second, j)) return;
      }
    }
  }

  // A refused restoring write leaves the factor index as it was: the value
  // still counts as scaled.
  void RestoreStored(RangeValue& v) {
    if (v.last > 0 && Write(v, 0, false)) v.last = 0;
  }

  bool Write(RangeValue& v, int factor, bool search = true) {
    if (search) v.last = factor;
    m_.FAssign(v.name, v.stored * kFactors[factor]);
    m_.IAssign("variable_array_index", v.number);
    m_.SaveValues();
    m_.Send(175, "status");
    return m_.Byte("status", host::STATUS_RESPONSE_CODE) == 0;
  }

  Method& m_;
  const RangeRow& row_;
  RangeValue upper_;
  RangeValue lower_;
  bool running_ = false;
};

// The range pair of the measuring setup, if it has one.
const RangeRow* RangeOf(Method& m) {
  const auto mode = m.IVarValue("OperatingMode");
  if (mode == 0) return &kPressureRange;
  if (mode == 1) {
    const auto level_type = m.IVarValue("LevelType");
    if (level_type == 0) return &kLevelRange;
    if (level_type == 1 || level_type == 2) return &kTankContentRange;
  }
  if (mode == 2) {
    const auto flow_mode = m.IVarValue("FlowMode");
    if (flow_mode == 0) return &kPressureRange;
    if (flow_mode == 1) return &kFlowRange;
  }
  return nullptr;
}

// Pre ------------------------------------------------------------------------------

constexpr LocalDef kPreDownloadLocals[] = {Chars("status", 3)};

void DecideHighLevel(Method& m) {
  m.IAssign("variable_array_index", 115);
  m.SendCommandTrans(174, 3);  // the device's HighLevel, into HighLevel_DIAGNOSTIC
  const float stored = m.FVarValue("HighLevel");
  const float device = m.FVarValue("HighLevel_DIAGNOSTIC");
  const float d = std::fabs(stored - device);
  m.IAssign("write_HighLevel", d > 1e-16f ? 1 : 0);
  m.SaveValues();
}

void PreDownload(Method& m) {
  bool unlocked = false;
  std::optional<RangeSearch> search;
  try {
    DecideHighLevel(m);
    if (AllParametersView(m)) {
      m.SetMasks(Masks::kC2Ignore);
      const bool level = m.IVarValue("OperatingMode") == 1;
      const auto level_type = m.IVarValue("LevelType");
      const bool wet = m.IVarValue("LevelAdjustMode") == 0;
      if (level && (level_type == 0 || level_type == 2) && wet) {
        m.IAssign("__QRV__abort_process", kReasonCalibrationMode);
        m.SaveValues();
      }
      SetStatus(m, kStatusIdle);
      SetProgress(m, 0);
      m.SaveValues();
      SetStatus(m, kStatusEntryPreDownload);
      m.IAssign("Lin2index", kFirstTablePoint);
      m.SaveValues();
    }
    ReadParameter(m, kSwLock);
    m.VAssign("SWLock_BACKUP", "SWLock");
    m.LAssign("SWLock", variables::Codes().service);
    unlocked = true;
    WriteParameterSaved(m, kSwLock);
    if (AllParametersView(m)) {
      m.SetMasks(Masks::kB);
      WriteParameterSaved(m, 81);  // Pressure1Unit, before any range value
      if (const auto* row = RangeOf(m)) search.emplace(m, *row).Run();
      SetStatus(m, kStatusExitPreDownload);
      m.SaveValues();
    }
  } catch (const Method::Ended&) {
    // Nothing stays half done: the stored range values back in the host,
    // the device's own access code back in place, and the download over.
    m.Unchecked([&] {
      if (search) search->PutStoredBackIfCut();
      if (unlocked) RestoreAccessCode(m);
      EndDownload(m);
      m.SaveValues();
    });
    throw;
  }
}

// Post ------------------------------------------------------------------------------

// Writes the table in the device's manual mode; false when the device kept
// another mode and the table stayed unwritten.
bool WriteTable(Method& m) {
  m.AddAbortMethod("abort___QRV__post_download");
  m.IAssign("LinearizationTableSelection", 1);
  m.LAssign("variable_array_index", 233);
  m.SaveValues();
  m.SendCommand(175);
  const bool manual = SwitchToManualTableMode(m);
  if (manual) {
    WriteTablePoints(m);
    SetProgress(m, 0);
    m.SaveValues();
    SetStatus(m, kStatusPreActivate);
    ActivateTable(m);
    SetStatus(m, kStatusPostActivate);
  } else {
    SetStatus(m, kStatusCanceled);
    m.SaveValues();
  }
  RestoreTableMode(m);
  return manual;
}

void PostDownload(Method& m) {
  bool abort_method_registered = false;
  try {
    bool table_refused = false;
    if (AllParametersView(m)) {
      m.IAssign("Lin2index", kFirstTablePoint);
      m.SaveValues();
      m.SetMasks(Masks::kC2Abort);
      SetStatus(m, kStatusEntryPostDownload);
      m.SaveValues();
      const bool level = m.IVarValue("OperatingMode") == 1;
      const auto level_type = m.IVarValue("LevelType");
      if (level && (level_type == 1 || level_type == 2)) {
        abort_method_registered = true;
        table_refused = !WriteTable(m);
      }
    }
    RestoreAccessCode(m);
    const bool all_parameters = AllParametersView(m);
    EndDownload(m);
    if (all_parameters) SetStatus(m, kStatusExitPostDownload);
    // The hook has ended, but the table stayed unwritten: say why.
    if (table_refused) m.IAssign("__QRV__abort_process", kReasonTableNotWritten);
    m.SaveValues();
  } catch (const Method::Ended&) {
    // The abort method ends the download once it is registered.
    if (!abort_method_registered) {
      m.Unchecked([&] {
        EndDownload(m);
        m.SaveValues();
      });
    }
    throw;
  }
}

void AbortPostDownload(Method& m) {
  SetStatus(m, kStatusInvalid);
  SetProgress(m, 0);
  m.SaveValues();
  RestoreAccessCode(m);
  EndDownload(m);
  m.LAssign("__QRV__abort_process", kReasonTableNotWritten);
  m.SaveValues();
}

const BodyDef kBodies[] = {
    {"__QRV__init_download", {}, &InitDownload},
    {"__QRV__pre_download", kPreDownloadLocals, &PreDownload},
    {"__QRV__post_download", {}, &PostDownload},
    {"abort___QRV__post_download", {}, &AbortPostDownload},
};

}  // namespace

std::span<const BodyDef> DownloadBodies() { return kBodies; }

}  // namespace methods
