// The calibration and adjustment methods: the two sensor trims, the
// position zero adjustment, accepting the applied pressure as a range value,
// and the device reset by code.
#include <algorithm>
#include <array>

#include "methods/protocol.h"
#include "variables/access_codes.h"

namespace methods {
namespace {

constexpr std::string_view kStablePrompt =
    "Press OK when pressure is stable|fr|Appuyer sur OK quand la pression est stable.|de|OK "
    "drücken wenn Druck stabil beaufschlagt.|kt|aturyokuga annteisitara .b.OK.e.wo ositekudasai";
constexpr std::string_view kHighTrimPrompt =
    "|en|HIGH SENSOR TRIM\r\nPRESSURE >%{0} %{1}|de|HIGH SENSOR TRIM\r\nDRUCK GEMESSEN >%{0} "
    "%{1}|fr|ÉTALON.CELL.100%\r\nPRESSION MESURÉE >%{0} %{1}|it|AGGIU.100% CELLA\r\nPRESSIONE "
    ">%{0} %{1}";
constexpr std::string_view kLowTrimPrompt =
    "|en|LOW SENSOR TRIM\r\nPRESSURE >%{0} %{1}|de|LOW SENSOR TRIM\r\nDRUCK GEMESSEN >%{0} "
    "%{1}|fr|ÉTALONN.CELL.0%\r\nPRESSION MESURÉE >%{0} %{1}|it|AGGIU. 0% CELLA\r\nPRESSIONE\r\n "
    ">%{0} %{1}";
constexpr std::string_view kZeroAdjustPrompt =
    "|en|POS.ZERO ADJUST\r\n>%{0} %{1}|de|LAGEKORREKTUR\r\n>%{0} %{1}|fr|CORRECT.POSITION\r\n>%{0} "
    "%{1}|it|IMP.ZERO POSIZ.\r\n>%{0} %{1}";
constexpr std::string_view kLowerRangePrompt =
    "|en|GET LRV\r\n>%{0} %{1}|de|MESSANFG NEHMEN\r\n>%{0} %{1}|fr|VALIDE.DÉBUT ÉCH\r\n>%{0} "
    "%{1}|it|CONFERM.INIZ.MIS\r\n>%{0} %{1}";
constexpr std::string_view kUpperRangePrompt =
    "|en|GET URV\r\n>%{0} %{1}|de|MESSENDE NEHMEN\r\n>%{0} %{1}|fr|VALIDER FIN ÉCH.\r\n>%{0} "
    "%{1}|it|IMPOST. FINE MIS\r\n>%{0} %{1}";
constexpr std::string_view kAcceptOptions =
    "|en|Read new value;Abort;Confirm|de|Wert neu einlesen;Abbrechen;Uebernehmen|fr|Read new "
    "value;Interrompre;Confirmer|it|Read new value;Interrompi;Confirma";
constexpr std::string_view kResetInProgress =
    "|en|Reset in progress !\r\n\r\n - please wait -|de|Reset wird durchgeführt !\r\n\r\n - Bitte "
    "warten -|fr|La remise à zéro est activée !\r\n\r\n - Attendez s'il vous plaît -|it|Reset in "
    "progress !\r\n\r\n - please wait -";
constexpr std::string_view kResetDone =
    "Reset OK, please wait...|049Rücksetzen ist erfolgt, bitte warten...";

// Sensor trims -------------------------------------------------------------------

constexpr LocalDef kTrimLocals[] = {
    Float("fval"),   Int("rc"), Ids("varid", 3), Chars("status", 3), Chars("disp_string1", 60),
    Int("slen1", 60)};

// The measured pressure and its unit, for the "%{0} %{1}" of the prompts.
void IdentifyPressure(Method& m) {
  m.Ids("varid")[0] = m.VarId("Pressure1AfterDamping");
  m.Ids("varid")[1] = m.VarId("Pressure1Unit");
}

std::int32_t ResponseCode(Method& m) { return m.Byte("status", host::STATUS_RESPONSE_CODE); }

struct Trim {
  std::string_view entry_prompt;
  std::string_view variable;
  std::int16_t number;
};

void SensorTrim(Method& m, const Trim& trim) {
  const std::string variable(trim.variable);
  m.SetMasks(Masks::kB);
  m.SetText("disp_string1", kStablePrompt);
  m.Acknowledge(Prompt::InLocal("disp_string1"));
  IdentifyPressure(m);
  m.Float("fval") = m.FloatValue(variable);
  m.IAssign("variable_array_index", 86);  // Pressure1AfterDamping, for the prompt
  m.Send(174, "status");
  m.Int("rc") = m.GetLocalVarValue(trim.entry_prompt, m.IdsArg("varid"), "fval");
  if (m.Int("rc") != host::BI_SUCCESS) return;
  m.AssignFloat(variable, m.Float("fval"));
  m.IAssign("variable_array_index", trim.number);
  m.Send(175, "status");
  if (ResponseCode(m) != 0) m.DisplayResponseStatus(175, ResponseCode(m));
}

constexpr Trim kLowTrim{kLowTrimPrompt, "Pressure1LowerCalWritten", 72};
constexpr Trim kHighTrim{kHighTrimPrompt, "Pressure1UpperCalWritten", 74};

// Accept dialogs -------------------------------------------------------------------

constexpr std::int32_t kReadValue = 0;
constexpr std::int32_t kAbort = 1;
constexpr std::int32_t kConfirm = 2;

constexpr LocalDef kAcceptLocals[] = {
    Int("rc"),         Int("Confirm", kConfirm), Int("Abort", kAbort), Int("ReadValue", kReadValue),
    Int("SWLock"),     Int("SwitchStatus"),      Int("SilLockStatus"), Ids("varid", 3),
    Chars("status", 3)};

struct Accept {
  std::string_view prompt;
  std::string_view flag;
  std::int16_t flag_number;
  std::array<std::int16_t, 2> read_back;  // 0 ends the list
};

void AcceptDialog(Method& m, const Accept& accept) {
  m.SetMasks(Masks::kB);
  IdentifyPressure(m);
  // The lock state is taken once, before the dialog.
  // Access codes are 16-bit codes above 32767 too (the service code):
  // taken as unsigned, or the service code would never unlock.
  m.Int("SWLock") = static_cast<std::uint16_t>(m.IntValue("SWLock"));
  m.Int("SwitchStatus") = m.IntValue("SwitchStatus");
  m.Int("SilLockStatus") = m.IntValue("SilLockStatus");
  do {
    m.Send(1, "status");  // refreshes the measured pressure of the prompt
    m.Int("rc") = m.SelectFromList(accept.prompt, m.IdsArg("varid"), kAcceptOptions);
  } while (m.Int("rc") == kReadValue);
  const auto code = m.Int("SWLock");
  const bool unlocked = m.Int("SilLockStatus") == 0 &&
                        (code == variables::Codes().user || code == variables::Codes().service);
  if (m.Int("rc") != kConfirm || !unlocked) return;
  m.AssignInt(std::string(accept.flag), 1);
  WriteParameter(m, accept.flag_number);
  for (auto n : accept.read_back) {
    if (n != 0) ReadParameter(m, n);
  }
}

constexpr Accept kZeroAdjust{kZeroAdjustPrompt, "Pressure1AcceptZeroInstallOffset", 148, {76, 0}};
constexpr Accept kLowerRange{
    kLowerRangePrompt, "AcceptPressureLowerRangeValue", 1020, {1022, 1023}};
constexpr Accept kUpperRange{
    kUpperRangePrompt, "AcceptPressureUpperRangeValue", 1021, {1022, 1023}};

// Reset code --------------------------------------------------------------------------

constexpr LocalDef kResetLocals[] = {
    Chars("status", 3), Chars("xmtr_status", 25), Chars("disp_string1", 60), Int("x"),
    Int("slen1", 60),   Int("number_of_tries"),   Int("ResetInputValue")};

// The device's reset-function selectors, sent unchanged.
constexpr std::int32_t kResetCodes[] = {8371, 716, 939, 3577, 7472};

// Sends the command until the condition on its status clears. There is no
// count: a device that does not come back keeps the poll going until the
// user or the host aborts the method (the check after each send).
template <class Busy>
void Poll(Method& m, std::int32_t command, Busy busy) {
  do {
    m.Send(command, "status");
  } while (busy());
}

void AutomaticResetInputValue(Method& m) {
  m.Int("ResetInputValue") = m.IntValue("local_parResetInputValue");
  if (std::find(std::begin(kResetCodes), std::end(kResetCodes), m.Int("ResetInputValue")) ==
      std::end(kResetCodes)) {
    m.IAssign("local_parResetInputValue", 0);
    m.SaveValues();
    return;
  }
  m.VAssign("ResetInputValue", "local_parResetInputValue");
  WriteParameter(m, 157);
  m.SetMasks(Masks::kF);
  m.DelayFor(15, kResetInProgress);
  Poll(m, 0, [&m] {
    return (m.Byte("status", host::STATUS_DEVICE_STATUS) & host::DEVICE_STATUS_COLD_START) != 0;
  });
  Poll(m, 1, [&m] { return m.Byte("status", host::STATUS_COMM_STATUS) != 0; });
  m.IAssign("ResetInputValue", 0);
  m.IAssign("local_parResetInputValue", 0);
  m.SaveValues();
  m.DelayFor(3, kResetDone);
  ReadParameter(m, 142);  // OperatingMode
  m.SendCommand(50);      // dynamic variable assignments
  ReadParameter(m, 81);   // Pressure1Unit
  ReadParameter(m, 15);   // DisplayMainlineFormat
  ReadParameter(m, 255);  // SilLockStatus
  ReadParameter(m, 156);  // SWLock
  // A completed reset ends through the abort path; hosts rely on it.
  m.ProcessAbort();
}

const BodyDef kBodies[] = {
    {"method_AcceptPressureLowerRangeValue", kAcceptLocals,
     [](Method& m) { AcceptDialog(m, kLowerRange); }},
    {"method_AcceptPressureUpperRangeValue", kAcceptLocals,
     [](Method& m) { AcceptDialog(m, kUpperRange); }},
    {"method_Pressure1AcceptZeroInstallOffset", kAcceptLocals,
     [](Method& m) { AcceptDialog(m, kZeroAdjust); }},
    {"method_Pressure1LowerCalWritten", kTrimLocals, [](Method& m) { SensorTrim(m, kLowTrim); }},
    {"method_Pressure1UpperCalWritten", kTrimLocals, [](Method& m) { SensorTrim(m, kHighTrim); }},
    {"automatic_ResetInputValue", kResetLocals, &AutomaticResetInputValue},
};

}  // namespace

std::span<const BodyDef> CalibrationBodies() { return kBodies; }

}  // namespace methods
