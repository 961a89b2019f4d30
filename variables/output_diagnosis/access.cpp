// The access code and its download backup, the write-protection and damping
// switches, the reset code with its entry field and the operating hours.
// Their attributes are constant; their values are what the write
// protection of nearly every other variable reads.
#include "variables/output_diagnosis/output_diagnosis.h"
#include "variables/output_diagnosis/types.h"

namespace variables::output_diagnosis {

namespace {

using host::CLASS_0;
using host::CLASS_1;
using host::CLASS_2;
using host::CLASS_DEVICE;
using host::CLASS_DYNAMIC;
using host::CLASS_LOCAL;

// Any code from 0 to 65535 can be entered; the write rules decide what it opens.
VariableDef AccessCode(std::string_view name) {
  return {.name = name,
          .blocks = "CLTW",
          .label = "|en|INSERT PIN No|de|FREIGABECODE|fr|ENTRÉE CODE DÉBL|it|INSERIMENTO PIN",
          .classes = {CLASS_DEVICE},
          .handling = Handling::H2,
          .type = Unsigned(2, Formats("5d", "5d"))};
}

constexpr std::string_view kWriteSwitchLabel =
    "|en|DIP STATUS|de|SCHREIBSCHUTZ HW|fr|PROTECT.ÉCRITURE|it|PROTEZ.DI SCRITT";

// The attributes accept every code; the post-edit method of the entry field
// decides which codes reset the device.
VariableDef ResetCode(std::string_view name, host::VarClass var_class) {
  return {.name = name,
          .blocks = "LCWT",
          .label = "|en|ENTER RESET CODE|de|RÜCKSETZEN|fr|CODE RESET|it|CODICE RESET",
          .classes = {var_class},
          .handling = Handling::H2,
          .type = Unsigned(2, Formats("4d", "4d"))};
}

}  // namespace

std::vector<VariableDef> AccessVariables() {
  VariableDef reset_entry = ResetCode("local_parResetInputValue", CLASS_LOCAL);
  reset_entry.blocks = "LCWTA";
  reset_entry.actions.post_edit = {"automatic_ResetInputValue"};
  return {
      AccessCode("SWLock"),
      AccessCode("SWLock_BACKUP"),
      // The device keeps a second copy of the switch for the write rules;
      // each read of the switch brings the copy up to date.
      {.name = "SwitchStatus",
       .blocks = "LCWTA",
       .label = kWriteSwitchLabel,
       .classes = {CLASS_0, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = Enumerated(1, 1, OffOnEntries()),
       .actions = {.post_read = {"sync_SwitchStatus_DIAG"}}},
      {.name = "SwitchStatus_DIAG",
       .blocks = "LCWT",
       .label = kWriteSwitchLabel,
       .classes = {CLASS_0},
       .handling = Handling::H1,
       .type = Enumerated(1, 1, OffOnEntries())},
      {.name = "SwitchStatus2",
       .blocks = "LCWT",
       .label = "|en|DAMP SWITCH|de|DÄMPFNG SCHALTER|fr|DAMP SWITCH|it|DAMP SWITCH",
       .classes = {CLASS_0, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = Enumerated(1, 1, OffOnEntries())},
      ResetCode("ResetInputValue", CLASS_2),
      std::move(reset_entry),
      {.name = "OperatingHours",
       .blocks = "LCWT",
       .label = "|en|OPERATING HOURS|de|BETRIEBSSTUNDEN|fr|OPERATING HOURS|it|OPERATING HOURS",
       .classes = {CLASS_1, CLASS_DYNAMIC},
       .handling = Handling::H1,
       .type = Unsigned(4, Formats(" 5d", "5d"))},
  };
}

}  // namespace variables::output_diagnosis
