#pragma once
// Tests that menus of several groups share.
#include "menus/menu_def.h"

namespace menus {

// The all-parameters view; every other value is the commissioning view.
inline bool AllParameters(const Reader& r) { return r.Eq("QRVsingleStorage___DTMvisibility", 1); }
inline bool LevelOperation(const Reader& r) { return r.Eq("OperatingMode", 1); }
inline bool FlowOperation(const Reader& r) { return r.Eq("OperatingMode", 2); }

}  // namespace menus
