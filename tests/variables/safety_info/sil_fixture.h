#pragma once
// A device state for the SIL records: values by name, and what the host
// learns of a variable (validity from the validity service, handling from
// the attributes) in one word.
#include <map>
#include <string>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"
#include "variables/safety_info/common.h"

namespace testing_support {

class SilFixture : public HostFixture {
 protected:
  // Pressure mode, the user code entered, switches off, SIL allowed, the
  // device unlocked and no lock requested, nothing confirmed.
  void Idle() {
    Set("OperatingMode", 0);
    Set("SWLock", variables::Codes().user);
    Set("SwitchStatus", 0);
    Set("SwitchStatus_DIAG", 0);
    Set("SilModeAllowed", 1);
    Set("SilLockStatus", 0);
    Set("SilLock", 1);
    Set("SilLock_LOCAL", 1);
    Set("SilPasswordStart", 0);
    Set("is_SilPasswordStart", 0);
    ConfirmAll(0);
  }
  void ConfirmAll(int value) {
    for (auto item : variables::safety_info::kFullSet) Set(std::string(item), value);
  }
  void Set(const std::string& name, double value) {
    sim.SetValue(name, host::Variant(static_cast<std::int32_t>(value)));
  }
  void Set(const std::map<std::string, double>& values) {
    for (const auto& [name, value] : values) Set(name, value);
  }
  // The idle state outside the SIL modes, then the case's own values.
  void LevelModeWith(const std::map<std::string, double>& values) {
    Idle();
    Set("OperatingMode", 1);
    Set(values);
  }

  // "RW", "R", ...: the handling flags the attributes leave set true ("-"
  // when the object has none).
  std::string Handling(const std::string& name) {
    const auto attrs = Attrs(name);
    if (!attrs.contains("handling")) return "-";
    const auto& h = attrs["handling"];
    return std::string(h.value("read", false) ? "R" : "") + (h.value("write", false) ? "W" : "");
  }

  // "valid RW", "invalid R", ...: the validity service's answer and the
  // handling the attributes set.
  std::string Seen(const std::string& name) {
    const bool valid = Validity(name);
    return std::string(valid ? "valid " : "invalid ") + Handling(name);
  }
};

}  // namespace testing_support
