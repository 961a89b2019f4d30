#pragma once
// What the records of this folder share: the SIL confirmation items in the
// order the rules read them, the SIL tests, and small type descriptions.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "variables/engine.h"

namespace variables::safety_info {

inline constexpr std::string_view kOperatingMode = "OperatingMode";
inline constexpr std::string_view kSilLock = "SilLock";
inline constexpr std::string_view kSilLockStatus = "SilLockStatus";
inline constexpr std::string_view kSilPasswordStart = "SilPasswordStart";

// The items confirmed in both SIL modes, in the order they are read.
inline constexpr std::array<std::string_view, 8> kPressureSet = {
    "SilDigitsTestAck",          "SilCurrentOutput",   "SilAcknowledgeAlarmMode",
    "SilPressure1InstallOffset", "SilOperatingMode",   "SilLowerRangeValue",
    "SilUpperRangeValue",        "SilPressure1Damping"};
// Flow mode confirms the flow settings too; damping stays last.
inline constexpr std::array<std::string_view, 13> kFullSet = {"SilDigitsTestAck",
                                                              "SilCurrentOutput",
                                                              "SilAcknowledgeAlarmMode",
                                                              "SilPressure1InstallOffset",
                                                              "SilOperatingMode",
                                                              "SilLowerRangeValue",
                                                              "SilUpperRangeValue",
                                                              "SilFlowMax",
                                                              "SilFlowMaxPressure",
                                                              "SilCreepFlowSuppressionEnable",
                                                              "SilCreepFlowSuppressOffThreshold",
                                                              "SilFlowmode",
                                                              "SilPressure1Damping"};

// SWLock holds one of the three access codes (user, second, service; all
// three read).
bool AccessCodePresent(const VarContext& ctx);
// OperatingMode is 0 or 2, the modes with a confirmation sequence (read twice).
bool SilMode(const VarContext& ctx);
// SilPasswordStart holds the SIL start code.
bool SilStarted(const VarContext& ctx);

inline TypeDef EnumType(std::int32_t enum_bound, std::vector<EntryDef> entries,
                        std::int16_t size = 1) {
  return {.code = host::TYPE_ENUMERATED,
          .size = size,
          .enum_bound = enum_bound,
          .entries = std::move(entries)};
}

// Entries 0, 1, ... in order, one per text.
std::vector<EntryDef> NumberedEntries(std::initializer_list<std::string_view> texts);

}  // namespace variables::safety_info
