// The standard common-practice methods: loop test and fixed current mode,
// the return notes, and the configuration-changed flag.
#include "methods/protocol.h"

namespace methods {
namespace {

// loop-test warning
constexpr std::string_view kLoopWarning =
    "WARN-Loop should be removed from automatic control"
    "|fr|ATTENTION- Sortir la boucle du mode automatique"
    "|de|WARNUNG-Automat. Steuerg. sollte abgeschaltet werd"
    "|kt|.b.WARN .e.ru-puno o-tokonntoro-ruwo kaizyositekudasai";
// selection prompt
constexpr std::string_view kChooseLevel =
    "Choose analog output level"
    "|fr|Choisir le niveau de sortie analogique"
    "|de|Wert Analogausgang wählen"
    "|kt|anarogusyuturyoku reberuwo senntakusitekudasai";
// option list, entries separated by semicolons
constexpr std::string_view kLevelOptions =
    "4mA;20mA;Other;End"
    "|fr|4mA;20mA;Autre;Fin"
    "|de|4mA;20mA;Anderer Wert;Ende"
    "|kt|4.b.mA;20mA;.e.sonota;syuuryou";
// entry prompt
constexpr std::string_view kOutputPrompt =
    "Output"
    "|fr|Sortie"
    "|de|Ausgang"
    "|kt|syuturyoku";
// failure notice
constexpr std::string_view kFailureNotice =
    "Aborting method due to last error"
    "|fr|Abandon dû à la dernière erreur"
    "|de|Abbruch Vorgang wg. letzt. Fehler"
    "|kt|era-niyori tyuusisimasita";
// fixed-output acknowledgement; %0 is replaced by the host wit
constexpr std::string_view kFixedOutput =
    "Fld dev output is fixed at %0 mA"
    "|fr|La sortie de l'instrument est fixée à %0 mA"
    "|de|Ausgang Feldgerät fest auf %0 mA"
    "|kt|fwi-rudodebaisuno syuturyokuwo %0 .b.mA.e.ni koteisiteimasu";
// return notice
constexpr std::string_view kReturning =
    "Returning fld dev to original output"
    "|fr|Rétablissement signal de sortie originel"
    "|de|Feldgerät zurück zu Original Ausgang"
    "|kt|fwi-rudodebaisuwo motono syuturyokuni modosimasu";
// return note
constexpr std::string_view kReturnNote =
    "NOTE-Loop may be returned to automatic control"
    "|fr|NOTA- La boucle peut être remise en mode automatique"
    "|de|HINWEIS- Autom. Steuerg ev. wieder einschalten"
    "|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai";
// send warning
constexpr std::string_view kSendWarning =
    "WARN-Remove loop from automatic control before sending. You may return loop to automatic "
    "control after sending."
    "|fr|ATTENTION- Sortir la boucle du mode automatique avant de transmettre."
    "|de|WARNUNG-Vor Senden die automatische Steuerung abschalten. Nach Senden autom. Steuerg. ev. "
    "wieder einschalten."
    "|kt|.b.WARN - .e.de-tawo sousinnsurumaeni ru-puno o-tokonntoro-ruwo kaizyositekudasai. "
    "sousinnwo syuuryousitara ru-puwo o-tokonntoro-runi modositekudasai.";

// The library source of the run-time reference to the analog value.
constexpr std::string_view kLibrarySource = "00\\\\03\\\\0702\\\\CMN7_2.DDL";

// Where the body names dynamic_variables[1].ANALOG_VALUE.
struct AnalogUse {
  int line;
  int element_column;
  int member_column;
};
constexpr AnalogUse kAt4mA{64, 79, 85};
constexpr AnalogUse kAt20mA{68, 79, 85};
constexpr AnalogUse kAtEntered{73, 103, 109};
constexpr AnalogUse kForFixedOutput{107, 84, 90};
constexpr AnalogUse kAtLeave{435, 63, 69};

std::string AnalogValue(Method& m, const AnalogUse& use) {
  return m.ResolveMember("dynamic_variables", 1, "ANALOG_VALUE",
                         {kLibrarySource, use.line, use.element_column},
                         {kLibrarySource, use.line, use.member_column});
}

// A device that keeps refusing to leave fixed current mode would hold an
// abort run forever (its checks never fire there, so the user cannot end
// it): there the method gives up after this many refusals and says that
// the output is still fixed. A direct run repeats until the user aborts.
constexpr int kMaxLeaveAttemptsInAbort = 10;
// It fits the 60 characters of the prompt local, like the note it replaces.
constexpr std::string_view kStillFixed = "NOTE-Fld dev output still fixed: return it to normal";

constexpr std::int32_t kChoiceEnd = 3;

std::int32_t ResponseCode(Method& m) { return m.Byte("status", host::STATUS_RESPONSE_CODE); }

bool OutOfLimits(std::int32_t code) { return code == 3 || code == 4; }

// Shows the failure notice for two seconds and aborts the run.
void FailRun(Method& m) {
  m.SetText("disp_string1", kFailureNotice);
  m.DelayFor(2, Prompt::InLocal("disp_string1"));
  m.ProcessAbort();
}

constexpr LocalDef kLoopTestLocals[] = {Chars("status", 3),        Int("choice"),
                                        Ids("var_id", 1),          Int("use_abort_method"),
                                        Chars("disp_string1", 60), Chars("disp_string2", 60),
                                        Int("slen1", 60),          Int("slen2", 60)};

void LoopTest(Method& m) {
  const auto disp = Prompt::InLocal("disp_string1");
  m.SetText("disp_string1", kLoopWarning);
  m.Acknowledge(disp);
  m.AddAbortMethod("return_to_normal");
  m.SetMasks(Masks::kA3);
  m.Int("use_abort_method") = 0;
  do {
    m.SetText("disp_string1", kChooseLevel);
    m.SetText("disp_string2", kLevelOptions);
    m.Int("choice") = m.SelectFromList(disp, std::nullopt, Prompt::InLocal("disp_string2"));
    switch (m.Int("choice")) {
      case 0: m.AssignFloat(AnalogValue(m, kAt4mA), 4); break;
      case 1: m.AssignFloat(AnalogValue(m, kAt20mA), 20); break;
      case 2: {
        m.SetText("disp_string1", kOutputPrompt);
        m.GetDevVarValue(disp, std::nullopt, AnalogValue(m, kAtEntered));
        break;
      }
      default: m.ProcessAbort(); break;
    }
    m.Send(40, "status");
    if (m.Int("use_abort_method") == 0) {
      if (ResponseCode(m) != 0 && !OutOfLimits(ResponseCode(m))) {
        m.DisplayResponseStatus(40, ResponseCode(m));
        FailRun(m);
      }
      if (ResponseCode(m) == 0) {
        // The output is fixed now: an abort must first return it to normal.
        m.RemoveAbortMethod("return_to_normal");
        m.AddAbortMethod("leave_fixed_current_mode");
        m.Int("use_abort_method") = 1;
      }
    }
    if (ResponseCode(m) != 0) {
      m.DisplayResponseStatus(40, ResponseCode(m));
      if (!OutOfLimits(ResponseCode(m))) FailRun(m);
    } else {
      m.Ids("var_id")[0] = m.VarId(AnalogValue(m, kForFixedOutput));
      m.SetText("disp_string1", kFixedOutput);
      m.Acknowledge(disp, m.IdsArg("var_id"));
    }
  } while (m.Int("choice") < kChoiceEnd);
  m.ProcessAbort();
}

constexpr LocalDef kNoteLocals[] = {Chars("disp_string1", 60), Int("slen1", 60)};

void ReturnToNormal(Method& m) {
  m.SetText("disp_string1", kReturnNote);
  m.Acknowledge(Prompt::InLocal("disp_string1"));
}

constexpr LocalDef kLeaveLocals[] = {Chars("status", 3), Ids("var_id", 1),
                                     Chars("disp_string1", 60), Int("slen1", 60)};

void LeaveFixedCurrentMode(Method& m) {
  const auto disp = Prompt::InLocal("disp_string1");
  m.AssignFloat(AnalogValue(m, kAtLeave), 0);
  m.SetMasks(Masks::kA2);
  int refusals = 0;
  do {
    m.SetText("disp_string1", kReturning);
    m.DelayFor(3, disp);
    m.Send(40, "status");
    if (ResponseCode(m) != 0) {
      m.DisplayResponseStatus(40, ResponseCode(m));
      if (m.in_abort() && ++refusals == kMaxLeaveAttemptsInAbort) {
        m.SetText("disp_string1", kStillFixed);
        m.Acknowledge(disp);
        return;
      }
    }
  } while (ResponseCode(m) != 0);
  m.SetText("disp_string1", kReturnNote);
  m.Acknowledge(disp);
}

constexpr LocalDef kWarningLocals[] = {Chars("disp_string1", 126), Int("slen1", 125)};

void WarningMessage(Method& m) {
  m.SetText("disp_string1", kSendWarning);
  m.Acknowledge(Prompt::InLocal("disp_string1"));
}

void ResetConfigChangeFlag(Method& m) { m.SendCommand(38); }

void ReadCommand50(Method& m) {
  m.SetMasks(Masks::kA);
  m.SendCommand(50);
}

constexpr LocalDef kStatusLocals[] = {Chars("status", 3)};

void ResetCcf(Method& m) {
  m.SetMasks(Masks::kA2);
  m.Send(38, "status");
  if (ResponseCode(m) != 0) m.DisplayResponseStatus(38, ResponseCode(m));
}

const BodyDef kBodies[] = {
    {"loop_test", kLoopTestLocals, &LoopTest},
    {"return_to_normal", kNoteLocals, &ReturnToNormal},
    {"leave_fixed_current_mode", kLeaveLocals, &LeaveFixedCurrentMode},
    {"warning_message", kWarningLocals, &WarningMessage},
    {"reset_config_change_flag", {}, &ResetConfigChangeFlag},
    {"read_command50", {}, &ReadCommand50},
    {"__QRV__ResetCCFMethod", kStatusLocals, &ResetCcf},
};

}  // namespace

std::span<const BodyDef> CommonPracticeBodies() { return kBodies; }

}  // namespace methods
