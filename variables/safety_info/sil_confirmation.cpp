// The SIL confirmation items: one per safety-relevant setting, each set to
// "Valid" by the user during the confirmation sequence, and the display of
// the current-output behaviour that SilCurrentOutput confirms. The items are
// writable whenever a code is present; their validity follows the sequence.
#include "variables/safety_info/common.h"
#include "variables/safety_info/safety_info.h"

namespace variables::safety_info {

namespace {

// Group A follows the requested lock, groups B and C the reported lock state;
// C exists in flow mode only. Each test runs only when the one before held.
void GroupA(VarContext& ctx) {
  ctx.SetValidity(SilMode(ctx) && ctx.Eq(kSilLock, 0) && SilStarted(ctx));
}

void GroupB(VarContext& ctx) {
  ctx.SetValidity(VarContext::Any({ctx.Eq(kOperatingMode, 2), ctx.Eq(kOperatingMode, 0)}) &&
                  ctx.Eq(kSilLockStatus, 0) && SilStarted(ctx));
}

void GroupC(VarContext& ctx) {
  ctx.SetValidity(ctx.Eq(kOperatingMode, 2) && ctx.Eq(kSilLockStatus, 0) && SilStarted(ctx));
}

constexpr std::string_view kConfirmLabel = "|en|CONFIRM|de|BESTÄTIGEN|fr|VALIDATION|it|CONFERMARE";

struct Item {
  std::string_view name;
  Rule group;
};

// In catalogue order.
constexpr Item kItems[] = {
    {"SilDigitsTestAck", GroupA},
    {"SilCurrentOutput", GroupA},
    {"SilAcknowledgeAlarmMode", GroupA},
    {"SilPressure1InstallOffset", GroupA},
    {"SilOperatingMode", GroupA},
    {"SilFlowMax", GroupC},
    {"SilFlowMaxPressure", GroupC},
    {"SilCreepFlowSuppressionEnable", GroupC},
    {"SilCreepFlowSuppressOffThreshold", GroupC},
    {"SilLowerRangeValue", GroupB},
    {"SilUpperRangeValue", GroupB},
    {"SilFlowmode", GroupC},
    {"SilPressure1Damping", GroupB},
};

}  // namespace

std::vector<VariableDef> SilConfirmationVariables() {
  std::vector<VariableDef> defs = {
      {.name = "SilCurrentOutputResumed",
       .blocks = "VLCWT",
       .label = "|en|CURRENT OUTPUT|de|STROMAUSGANG|fr|SORTIE COURANT|it|CURRENT OUTPUT",
       .classes = {host::CLASS_2},
       .handling = Handling::H1,
       .type = EnumType(0, {Entry(0, "|en|LinMaxNorm22/3.8/0s")}),
       .validity = GroupA},
  };
  for (const auto& item : kItems) {
    defs.push_back({.name = item.name,
                    .blocks = "VLCWT",
                    .label = kConfirmLabel,
                    .classes = {host::CLASS_2},
                    .handling = Handling::W8,
                    .type = EnumType(1, {Entry(0, "|en|Invalid|de|Ungültig|fr|Invalide|it|Invalid"),
                                         Entry(1, "|en|Valid|de|Gültig|fr|Valide|it|Valid")}),
                    .validity = item.group});
  }
  return defs;
}

}  // namespace variables::safety_info
