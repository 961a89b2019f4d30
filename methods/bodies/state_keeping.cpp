// The methods that keep host-side copies and flags in step with the
// device: the switch copy, the online flags, the offline mapping of the
// dynamic-variable codes, the density copies, the reset countdown and the
// data-memory and tank-description copies.
#include "methods/protocol.h"

namespace methods {
namespace {

// Copies one variable into another and commits it.
BodyDef CopyBody(std::string_view method, std::string_view destination, std::string_view source) {
  return {method, {}, [destination, source](Method& m) {
            m.VAssign(std::string(destination), std::string(source));
            m.SaveValues();
          }};
}

// Sets one host-side variable and commits it.
BodyDef SetBody(std::string_view method, std::string_view variable, std::int16_t value) {
  return {method, {}, [variable, value](Method& m) {
            m.IAssign(std::string(variable), value);
            m.SaveValues();
          }};
}

// Switch copy ---------------------------------------------------------------------

void SyncSwitchStatusDiag(Method& m) {
  if (m.IVarValue("SwitchStatus") == m.IVarValue("SwitchStatus_DIAG")) return;
  m.LAssign("variable_array_index_DIAG", 159);
  m.SendCommandTrans(174, 5);  // the second copy of the switch
}

// Offline mapping of the dynamic-variable codes -------------------------------------

constexpr const char* kCodes[] = {"primary_variable_code", "secondary_variable_code",
                                  "tertiary_variable_code", "fourth_variable_code"};

// Code values of the measurands that exist only in some configurations.
constexpr std::int16_t kPressure = 0;
constexpr std::int16_t kCorrectedPressure = 1;
constexpr std::int16_t kSuppressedFlow = 5;
constexpr std::int16_t kTotalizer2 = 7;
constexpr std::int16_t kLevelBeforeLinearisation = 8;
constexpr std::int16_t kTankContent = 9;

constexpr std::int16_t kPressureMode = 0;
constexpr std::int16_t kLevelMode = 1;
constexpr std::int16_t kFlowMode = 2;

bool Offline(Method& m) { return m.IVarValue("isOnlineLocal") == 0; }

bool LevelTypeIs(Method& m, std::int16_t a, std::int16_t b) {
  const auto level_type = m.IVarValue("LevelType");
  return level_type == a || level_type == b;
}

void PostEditOperatingMode(Method& m) {
  if (!Offline(m)) return;
  const std::string primary = kCodes[0];
  if (m.IVarValue("OperatingMode") == kPressureMode) {
    m.IAssign(primary, kPressure);
  } else if (m.IVarValue("OperatingMode") == kFlowMode) {
    m.IAssign(primary, kSuppressedFlow);
  } else if (m.IVarValue("OperatingMode") == kLevelMode) {
    if (m.IVarValue("LevelType") == 1) {
      m.IAssign(primary, kTankContent);
    } else if (LevelTypeIs(m, 2, 0)) {
      m.IAssign(primary, kLevelBeforeLinearisation);
    }
  }
  // A code that names a measurand the configuration does not offer falls
  // back to the corrected pressure.
  for (const char* code : kCodes) {
    const auto value = m.IVarValue(code);
    bool offered = true;
    if (value >= kSuppressedFlow && value <= kTotalizer2) {
      offered = m.IVarValue("OperatingMode") == kFlowMode;
    } else if (value == kLevelBeforeLinearisation) {
      offered = m.IVarValue("OperatingMode") == kLevelMode && LevelTypeIs(m, 0, 2);
    } else if (value == kTankContent) {
      offered = m.IVarValue("OperatingMode") == kLevelMode && LevelTypeIs(m, 1, 2);
    }
    if (!offered) m.IAssign(code, kCorrectedPressure);
  }
  m.SaveValues();
}

void PostEditLevelType(Method& m) {
  if (!Offline(m)) return;
  for (const char* code : kCodes) {
    const auto level_type = m.IVarValue("LevelType");
    const auto value = m.IVarValue(code);
    if (level_type == 1 && value == kLevelBeforeLinearisation) {
      m.IAssign(code, kTankContent);
    } else if (level_type == 0 && value == kTankContent) {
      m.IAssign(code, kLevelBeforeLinearisation);
    }
  }
  m.SaveValues();
}

// Density copies --------------------------------------------------------------------

// Level mode with a level type that measures the height directly.
bool MeasuresHeight(std::int32_t operating_mode, std::int32_t level_type) {
  return operating_mode == kLevelMode && (level_type == 0 || level_type == 2);
}

void PostEditLevelAdjustDensity(Method& m) {
  const auto operating_mode = m.LVarValue("OperatingMode");
  const auto level_type = m.LVarValue("LevelType");
  if (!MeasuresHeight(operating_mode, level_type)) return;
  m.VAssign("VirtualLevelAdjustDensity", "LevelAdjustDensity");
  m.SaveValues();
}

void PostEditVirtualLevelAdjustDensity(Method& m) {
  const auto operating_mode = m.LVarValue("OperatingMode");
  const auto level_type = m.LVarValue("LevelType");
  const auto adjust_mode = m.LVarValue("LevelAdjustMode");
  if (!MeasuresHeight(operating_mode, level_type) || adjust_mode != 1) return;
  m.VAssign("LevelAdjustDensity", "VirtualLevelAdjustDensity");
  m.SaveValues();
}

// Reset countdown -------------------------------------------------------------------

// The value that asks the host to refresh everything.
constexpr std::int16_t kInvokeRefresh = -2;
constexpr std::int16_t kStaticRefreshDelay = 25;

void GlobalBehaviorReseting(Method& m) {
  m.SetMasks(Masks::kC);
  if (m.IVarValue("RESETING_LOCAL") <= 0) return;
  m.SendCommand(0);  // is the device back?
  const auto left = static_cast<std::int16_t>(m.IVarValue("RESETING_LOCAL") - 1);
  if (left > 0) {
    m.IAssign("RESETING_LOCAL", left);
  } else {
    m.IAssign("__QRV__INVOKEFUNCTIONID", kInvokeRefresh);
    m.IAssign("RESETING_LOCAL", 0);
  }
  m.SaveValues();
}

void GlobalBehaviorStaticRefresh(Method& m) {
  m.SetMasks(Masks::kC);
  const auto count = m.IVarValue("RESETING_LOCAL");
  if (count > 0) {
    const auto left = static_cast<std::int16_t>(count - 1);
    // At the end of the count the refresh is asked for on every run; the
    // count stays at 1 until another method changes it.
    if (left > 0) {
      m.IAssign("RESETING_LOCAL", left);
    } else {
      m.IAssign("__QRV__INVOKEFUNCTIONID", kInvokeRefresh);
    }
  } else {
    m.IAssign("RESETING_LOCAL", kStaticRefreshDelay);
  }
  m.SaveValues();
}

// Data memory -----------------------------------------------------------------------

void PostReadVaultrecAvailable(Method& m) {
  // Positive while a transfer between the data memory and the device runs.
  if (m.IVarValue("DatHandling_LOCAL") <= 0) return;
  ReadParameter(m, 238);  // DatHandling
  m.SaveValues();
  if (m.IVarValue("DatHandling") != 0) return;
  m.IAssign("DatHandling_LOCAL", 0);
  m.IAssign("__QRV__INVOKEFUNCTIONID", kInvokeRefresh);
  m.SaveValues();
}

std::vector<BodyDef> MakeBodies() {
  return {
      {"sync_SwitchStatus_DIAG", {}, &SyncSwitchStatusDiag},
      SetBody("post_read_device_type", "isOnlineLocal", 1),
      SetBody("set__QRV__DTM_is_online", "__QRV__DTM_is_online", 1),
      {"post_edit_OperatingMode", {}, &PostEditOperatingMode},
      {"post_edit_LevelType", {}, &PostEditLevelType},
      {"postedit_LevelAdjustDensity", {}, &PostEditLevelAdjustDensity},
      {"postedit_VirtualLevelAdjustDensity", {}, &PostEditVirtualLevelAdjustDensity},
      SetBody("GlobalBehavior_InvokeRefreshAfterReset", "RESETING_LOCAL", 1),
      {"GlobalBehavior_Reseting", {}, &GlobalBehaviorReseting},
      {"GlobalBehavior_Static_Refresh", {}, &GlobalBehaviorStaticRefresh},
      CopyBody("post_write_DatHandling", "DatHandling_LOCAL", "DatHandling"),
      {"post_read_VaultrecAvailable", {}, &PostReadVaultrecAvailable},
      CopyBody("m_CopyDeviceToLocal_LevelTankDescription", "LevelTankDescription_LOCAL",
               "LevelTankDescription"),
      CopyBody("m_CopyLocalToDevice_LevelTankDescription", "LevelTankDescription",
               "LevelTankDescription_LOCAL"),
  };
}

}  // namespace

std::span<const BodyDef> StateKeepingBodies() {
  static const std::vector<BodyDef> bodies = MakeBodies();
  return bodies;
}

}  // namespace methods
