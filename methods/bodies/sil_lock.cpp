// The SIL lock workflow: the host copy of the lock switch, the lock change
// with its start code, the reset of the confirmation items, and the two
// passwords of the confirmation sequence.
#include "methods/protocol.h"
#include "variables/access_codes.h"

namespace methods {
namespace {

constexpr std::int16_t kSilLock = 239;
constexpr std::int16_t kSilPasswordStart = 240;
constexpr std::int16_t kSilPasswordEnd = 254;

struct ConfirmationItem {
  std::string_view variable;
  std::int16_t number;
};

// In the order they are reset; the flow items only in flow mode.
constexpr ConfirmationItem kBeforeRange[] = {
    {"SilDigitsTestAck", 242},          {"SilCurrentOutput", 260}, {"SilAcknowledgeAlarmMode", 243},
    {"SilPressure1InstallOffset", 245}, {"SilOperatingMode", 244},
};
constexpr ConfirmationItem kRange[] = {{"SilLowerRangeValue", 250}, {"SilUpperRangeValue", 251}};
constexpr ConfirmationItem kFlow[] = {
    {"SilFlowMax", 246},
    {"SilFlowMaxPressure", 247},
    {"SilCreepFlowSuppressionEnable", 248},
    {"SilCreepFlowSuppressOffThreshold", 249},
    {"SilFlowmode", 252},
};
constexpr ConfirmationItem kLast[] = {{"SilPressure1Damping", 253}};

void ResetItems(Method& m, std::span<const ConfirmationItem> items) {
  for (const auto& item : items) {
    m.AssignInt(std::string(item.variable), 0);
    WriteParameter(m, item.number);
  }
}

void SyncSilLockLocal(Method& m) {
  m.VAssign("SilLock_LOCAL", "SilLock");
  m.SaveValues();
}

void SyncSilLock(Method& m) {
  const auto status = m.IVarValue("SilLockStatus");
  const auto local = m.IVarValue("SilLock_LOCAL");
  const auto start = static_cast<std::uint16_t>(m.IVarValue("SilPasswordStart"));
  // Unlocked, unlock chosen and no confirmation sequence running: nothing
  // to tell the device.
  if (status == 0 && local != 0 && start != variables::Codes().sil_start) return;
  m.IAssign("variable_array_index", kSilPasswordStart);
  m.SendCommandTrans(174, 1);
  m.IAssign("SilLock", m.IVarValue("SilLock_LOCAL"));
  m.IAssign("is_SilPasswordStart", 0);
  m.LAssign("SilPasswordStartLocal", 0);
  m.SaveValues();
  m.IAssign("variable_array_index", kSilLock);
  m.SendCommandTrans(175, 1);
  if (m.LVarValue("SilPasswordStart") != 0) {
    m.LAssign("SilPasswordStart", 0);
    m.IAssign("variable_array_index", kSilPasswordStart);
    m.SaveValues();
    m.SendCommandTrans(175, 1);
  }
}

void PostWriteSilLock(Method& m) {
  if (m.LVarValue("SilLockStatus") == 0) {
    m.IAssign("variable_array_index", kSilPasswordStart);
    m.LAssign("SilPasswordStart", 0);
    m.SaveValues();
    m.SendCommand(175);
  }
  if (m.LVarValue("SilLock") != 0) return;
  ResetItems(m, kBeforeRange);
  if (m.LVarValue("OperatingMode") == 0) {
    ResetItems(m, kRange);
  } else {
    ResetItems(m, kRange);
    if (m.LVarValue("OperatingMode") == 2) ResetItems(m, kFlow);
  }
  ResetItems(m, kLast);
}

void ReadSilPasswordStart(Method& m) {
  m.AssignInt("is_SilPasswordStart", 0);
  m.SaveValues();
  m.SetMasks(Masks::kA);
  ReadParameter(m, kSilPasswordStart);
}

void WriteSilPasswordStart(Method& m) {
  const auto entered = m.IntValue("SilPasswordStartLocal");
  m.SetMasks(Masks::kA);
  m.IAssign("variable_array_index", kSilPasswordStart);
  m.VAssign("SilPasswordStart", "SilPasswordStartLocal");
  m.SendCommand(175);
  // Response codes are ignored: a refused code is recorded as entered all
  // the same, as SilPasswordStart keeps it too.
  m.LAssign("SilPasswordStartLocal", 0);
  m.AssignInt("is_SilPasswordStart", entered);
  m.SaveValues();
}

void WriteSilPasswordEnd(Method& m) {
  m.SetMasks(Masks::kA);
  m.IAssign("variable_array_index", kSilPasswordEnd);
  m.VAssign("SilPasswordEnd", "SilPasswordEndLocal");
  m.SendCommand(175);
  m.LAssign("SilPasswordEndLocal", 0);
  m.SaveValues();
}

const BodyDef kBodies[] = {
    {"sync_SilLock_LOCAL", {}, &SyncSilLockLocal},
    {"sync_SilLock", {}, &SyncSilLock},
    {"post_write_SilLock", {}, &PostWriteSilLock},
    {"read_SilPasswordStart", {}, &ReadSilPasswordStart},
    {"write_SilPasswordStart", {}, &WriteSilPasswordStart},
    {"write_SilPasswordEnd", {}, &WriteSilPasswordEnd},
};

}  // namespace

std::span<const BodyDef> SilLockBodies() { return kBodies; }

}  // namespace methods
