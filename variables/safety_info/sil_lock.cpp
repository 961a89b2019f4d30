// The SIL lock: the requested and the reported lock state, the start and end
// codes with their entry fields, and the device's permission for SIL mode.
// The device decides on every code; these records only open and close the
// fields as the confirmation sequence advances.
#include <span>

#include "variables/access_codes.h"
#include "variables/safety_info/common.h"
#include "variables/safety_info/safety_info.h"

namespace variables::safety_info {

namespace {

using host::CLASS_0;
using host::CLASS_2;
using host::CLASS_DYNAMIC;
using host::CLASS_LOCAL;

// Every item of the set holds 1 ("Valid"); all of them are read.
bool AllConfirmed(const VarContext& ctx, std::span<const std::string_view> items) {
  bool all = true;
  for (auto item : items) {
    const bool confirmed = ctx.Eq(item, 1);
    all = all && confirmed;
  }
  return all;
}

// Validity rules -------------------------------------------------------------

void SilModeValid(VarContext& ctx) { ctx.SetValidity(SilMode(ctx)); }

// The start code is asked for while the user requests the other lock state
// than the device reports (0 means "Lock" in one and "Unlocked" in the other)
// and no start code has been entered yet.
void PasswordStartLocalValid(VarContext& ctx) {
  const bool valid =
      SilMode(ctx) &&
      VarContext::Any({VarContext::All({ctx.Eq(kSilLockStatus, 0), ctx.Eq("SilLock_LOCAL", 0)}),
                       VarContext::All({ctx.Eq(kSilLockStatus, 1), ctx.Eq("SilLock_LOCAL", 1)})}) &&
      ctx.Ne("is_SilPasswordStart", Codes().sil_start) && ctx.Eq("SilModeAllowed", 1) &&
      AccessCodePresent(ctx);
  ctx.SetValidity(valid);
}

// The end code, once every item of the mode's set is confirmed; only the
// two SIL modes have a set.
void PasswordEndValid(VarContext& ctx) {
  const host::Variant mode = ctx.Read(kOperatingMode);
  const bool pressure = host::NumEquals(mode, 0);
  if (!pressure && !host::NumEquals(mode, 2)) {
    ctx.SetValidity(false);
    return;
  }
  if (!VarContext::All({ctx.Eq(kSilLock, 0), ctx.Eq(kSilLockStatus, 0), SilStarted(ctx)})) {
    ctx.SetValidity(false);
    return;
  }
  ctx.SetValidity(pressure ? AllConfirmed(ctx, kPressureSet) : AllConfirmed(ctx, kFullSet));
}

// The entry field tests the sequence first; outside the two SIL modes it
// decides nothing, so the first Validity stands.
void PasswordEndLocalValid(VarContext& ctx) {
  if (!(ctx.Eq(kSilLock, 0) && ctx.Eq(kSilLockStatus, 0) && SilStarted(ctx))) {
    ctx.SetValidity(false);
    return;
  }
  const host::Variant mode = ctx.Read(kOperatingMode);
  if (host::NumEquals(mode, 0)) {
    ctx.SetValidity(AllConfirmed(ctx, kPressureSet));
  } else if (host::NumEquals(mode, 2)) {
    ctx.SetValidity(AllConfirmed(ctx, kFullSet));
  }
}

// Records ----------------------------------------------------------------------

constexpr std::string_view kLockLabel =
    "|en|SAFETY LOCK|de|SICH.VERRIEGEL.|fr|VERROU SURETE|it|BLOCCO SICUR.";
constexpr std::string_view kLockStatusLabel =
    "|en|SAFETY LOCKSTATE|de|SICH.VERR.STATUS|fr|ETAT VER.SURETE|it|STATO BLOCCO SEC";
constexpr std::string_view kPasswordStartLabel =
    "|en|SAFETY PASSWORD|de|SICHERH.PASSWORT|fr|CODE ACC. SURETE|it|ACCESSO SICUR.";
constexpr std::string_view kPasswordEndLabel =
    "|en|CONF. PASSWORD|de|BEST. PASSWORT|fr|CONF. CODE ACCES|it|CONF. PASSWORD";

TypeDef LockRequestType() {
  return EnumType(1, {Entry(0, "|en|Lock|de|Verriegeln|fr|Verrouiller|it|Bloccato"),
                      Entry(1, "|en|Unlock|de|Entriegeln|fr|Deverrouiller|it|Sbloccato")});
}

TypeDef LockStateType() {
  return EnumType(1, {Entry(0, "|en|Unlocked|de|Entriegelt|fr|Deverrouillé|it|Sbloccato"),
                      Entry(1, "|en|Locked|de|Verriegelt|fr|Verrouillé|it|Bloccato")});
}

// A code shows as four digits and edits as the default.
TypeDef PasswordType() {
  return {.code = host::TYPE_UNSIGNED_INTEGER,
          .size = 2,
          .steps = {DisplayFormat("4d"), Min(host::Variant::Integer(0)),
                    Max(host::Variant::Integer(9999))}};
}

}  // namespace

std::vector<VariableDef> SilLockVariables() {
  return {
      {.name = "SilLock",
       .blocks = "VLCWTA",
       .label = kLockLabel,
       .classes = {CLASS_2},
       .handling = Handling::W9,
       .type = LockRequestType(),
       .validity = SilModeValid,
       .actions = {.post_read = {"sync_SilLock_LOCAL"}}},
      {.name = "SilLock_LOCAL",
       .blocks = "VLCWTA",
       .label = kLockLabel,
       .classes = {CLASS_LOCAL},
       .handling = Handling::W10,
       .type = LockRequestType(),
       .validity = SilModeValid,
       .actions = {.post_edit = {"sync_SilLock"}}},
      {.name = "SilLockStatus",
       .blocks = "LCWT",
       .label = kLockStatusLabel,
       .classes = {CLASS_2},
       .handling = Handling::H1,
       .type = LockStateType()},
      {.name = "SilLockStatus_DIAGNOSTIC",
       .blocks = "LCWT",
       .label = kLockStatusLabel,
       .classes = {CLASS_2, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = LockStateType()},
      {.name = "SilPasswordStart",
       .blocks = "VLCWT",
       .label = kPasswordStartLabel,
       .classes = {CLASS_2},
       .handling = Handling::W11,
       .type = PasswordType(),
       .validity = SilModeValid},
      // The code is written first, then the lock state read back.
      {.name = "SilPasswordStartLocal",
       .blocks = "VLCWTA",
       .label = kPasswordStartLabel,
       .classes = {CLASS_LOCAL},
       .handling = Handling::W11_LOCAL,
       .type = PasswordType(),
       .validity = PasswordStartLocalValid,
       .actions = {.post_edit = {"write_SilPasswordStart", "read_SilLockStatus"}}},
      {.name = "SilPasswordEnd",
       .blocks = "VLCWT",
       .label = kPasswordEndLabel,
       .classes = {CLASS_2},
       .handling = Handling::W12,
       .type = PasswordType(),
       .validity = PasswordEndValid},
      {.name = "SilPasswordEndLocal",
       .blocks = "VLCWTA",
       .label = kPasswordEndLabel,
       .classes = {CLASS_LOCAL},
       .handling = Handling::W13,
       .type = PasswordType(),
       .validity = PasswordEndLocalValid,
       .actions = {.post_edit = {"write_SilPasswordEnd", "read_SilLockStatus"}}},
      {.name = "SilDigitsTestString",
       .blocks = "LCWT",
       .label = "|en|DIGITS SET|de|ZEICHENFOLGE|fr|SERIE NUMERIQUE|it|IMP. DIGITS",
       .classes = {CLASS_2},
       .handling = Handling::H1,
       .type = {.code = host::TYPE_ASCII, .size = 16}},
      {.name = "SilModeAllowed",
       .blocks = "LCWT",
       .label = "|en|-|de|-|fr|-|it|-",
       .classes = {CLASS_0},
       .handling = Handling::H1,
       .type = EnumType(
           1, {Entry(0, "|en|No|de|Nein|fr|Non|it|No"), Entry(1, "|en|Yes|de|Ja|fr|Oui|it|Si")})},
      // The host's copy of the last start code entered; the host keeps its
      // handling.
      {.name = "is_SilPasswordStart",
       .blocks = "LCT",
       .label = "is_SilPasswordStart",
       .classes = {CLASS_LOCAL},
       .type = {.code = host::TYPE_UNSIGNED_INTEGER, .size = 2}},
  };
}

}  // namespace variables::safety_info
