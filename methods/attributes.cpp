// The attributes and validity of the 85 methods, as records, and the
// routine that walks a record.
#include "methods/attributes.h"

#include "package/bindings.h"
#include "variables/engine.h"

namespace methods {
namespace {

// SetTexts passes label and help strings to the host unchanged. This one starts with an untagged
// segment instead of |en|, and SetTexts neither splits nor checks the tags.
constexpr std::string_view kLoopTestLabel =
    "Loop test|fr|Test boucle|de|Meßkreistest|kt|ru-putesuto";
// Help for loop_test. SetHelp receives it because the string is not empty.
constexpr std::string_view kLoopTestHelp =
    "Loop test- Allows the User to manually manipulate the Analog Output to a selected constant "
    "output value.|fr|Test de boucle- Permet à l'utilisateur de donner manuellement à la sortie "
    "analogique une valeur constante.|de|Meßkreistest- ermöglicht es, den Analogausgang auf einen "
    "gewünschten festen Wert einzustellen.|kt|ru-putesuto - anarogusyuturyokuwo "
    "yu-za-gasenntakusita ataide koteisyuturyokusimasu";
constexpr std::string_view kReturnToNormalLabel =
    "Aborting return to normal|fr|Abandon retour norm|de|Abbruch Rückk. zu "
    "normal|kt|no-marumo-doni modosimasu";
constexpr std::string_view kLeaveFixedLabel =
    "Leaving fixed crnt mode|fr|Stie mde courant cst|de|Ende Fest-Stromausgang|kt|kotei "
    "dennryuumo-dowo owarimasu";
constexpr std::string_view kLeaveFixedHelp =
    "Leaving Fixed Current Mode- Takes the Analog Output out of a mode where the output was a "
    "constant value, and returns the output to a mode where the output the tracks the "
    "input.|fr|Sortie du mode courant constant- Fait sortir la sortie analogique sélectionnée du "
    "mode courant constant pour la ramener dans un mode où elle suit les variations du signal "
    "d'entrée.|de|Fest-Stromausgang beenden- Der analoge Ausgang war auf einen bestimmten "
    "Ausgangswert fest eingestellt. Es erfolgt die Rückkehr zu der Betriebsart, bei der der "
    "Ausgang wieder dem Eingangswert folgt.";
// Label for warning_message. This record and return_to_normal carry a label but empty help, so
// SetHelp is not called for them.
constexpr std::string_view kWarningLabel =
    "Set loop to manual|fr|Mettre bcle en man|de|Kreis a.Hand nehm.|kt|ru-puwo manyuarunisimasu";
// Label for update_LevelParameter; it differs from that method's name only by the |en| tag.
constexpr std::string_view kUpdateLevelLabel = "|en|update_LevelParameter";
constexpr std::string_view kResetFlagLabel = "|en|Rst conf chgd flag";
constexpr std::string_view kGetLrvLabel =
    "|en|GET LRV|de|MESSANFG NEHMEN|fr|VALIDE.DÉBUT ÉCH|it|CONFERM.INIZ.MIS";
constexpr std::string_view kGetUrvLabel =
    "|en|GET URV|de|MESSENDE NEHMEN|fr|VALIDER FIN ÉCH.|it|IMPOST. FINE MIS";
constexpr std::string_view kZeroAdjustLabel =
    "|en|POS.ZERO ADJUST|de|LAGEKORREKTUR|fr|CORRECT.POSITION|it|IMP.ZERO POSIZ.";
constexpr std::string_view kLowTrimLabel =
    "|en|LOW SENSOR TRIM|de|LOW SENSOR TRIM|fr|ÉTALONN.CELL.0%|it|AGGIU. 0% CELLA";
constexpr std::string_view kHighTrimLabel =
    "|en|HIGH SENSOR TRIM|de|HIGH SENSOR TRIM|fr|ÉTALON.CELL.100%|it|AGGIU.100% CELLA";
constexpr std::string_view kClearCcfLabel =
    "|en|Clear Configuration Changed Flag|de|Löschen des Konfigurationsmerkers";
// Paired with __QRV__ResetCCFMethod, the only record in the table with METHOD_CLASS_9.
constexpr std::string_view kClearCcfHelp =
    "|en|Clear the Configuration Changed Flag of the device. It has to be cleared "
    "manually.|de|Zurücksetzen des Konfigurationsmerkers (Configuration Changed Flag). Es muss vom "
    "Anwender manuell zurückgesetzt werden.";

// Validity rules: each reads its variables afresh on every evaluation.
bool OperatingModePressure(const variables::VarContext& ctx) { return ctx.Eq("OperatingMode", 0); }
// Wraps variables::ServiceOrPrint in a local function with the exact validity signature, so the
// table can store its address. It gates the low and high sensor trim methods.
bool ServiceOrPrint(const variables::VarContext& ctx) { return variables::ServiceOrPrint(ctx); }
// Gates only __QRV__pre_upload and __QRV__post_upload: value 1 makes them valid, and any other
// value makes them invalid.
bool DtmVisible(const variables::VarContext& ctx) {
  return ctx.Eq("QRVsingleStorage___DTMvisibility", 1);
}

// Records with this label take their own method name as label in SetTexts. Each record below lists
// name, label, help, method class and validity rule. OperatingModePressure gates the GET LRV and
// GET URV methods.
constexpr Label kName{Label::kName};

// In DD order.
constexpr MethodDef kMethods[] = {
    {"loop_test", kLoopTestLabel, kLoopTestHelp, {}, nullptr},
    {"return_to_normal", kReturnToNormalLabel, {}, {}, nullptr},
    {"leave_fixed_current_mode", kLeaveFixedLabel, kLeaveFixedHelp, {}, nullptr},
    {"warning_message", kWarningLabel, {}, {}, nullptr},
    {"sync_SwitchStatus_DIAG", kName, {}, {}, nullptr},
    {"sync_SilLock_LOCAL", kName, {}, {}, nullptr},
    {"sync_SilLock", kName, {}, {}, nullptr},
    {"update_LevelParameter", kUpdateLevelLabel, {}, host::METHOD_CLASS_8, nullptr},
    {"reset_config_change_flag", kResetFlagLabel, {}, host::METHOD_CLASS_8, nullptr},
    {"read_DisplayMainlineFormat", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_AutomaticMainlineFormat", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_FlowType", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_FlowUnit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_Totalizer1Unit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_Totalizer2Unit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_OperatingMode", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_command50", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_LevelType", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_SimulationMode", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_Pressure1Unit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_FlowUnit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_HeightUnit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_VolumeUnit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_MassUnit", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_LinearisationTableIndex", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_LinearisationTableIndex", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_LinearisationTableYValue", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_LinearisationTableValues", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_LinearisationTableXValue", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_LinearisationTableYBuffer", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_LinearisationTableXBuffer", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_ChooseErrorOrWarning", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_ReactionOnAlarmNr", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_MeasurandLinear", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_MeasurandLinearized", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_MeasurandCombined", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"method_AcceptPressureLowerRangeValue", kGetLrvLabel, {}, {}, &OperatingModePressure},
    {"method_AcceptPressureUpperRangeValue", kGetUrvLabel, {}, {}, &OperatingModePressure},
    {"method_Pressure1AcceptZeroInstallOffset", kZeroAdjustLabel, {}, {}, nullptr},
    {"method_Pressure1LowerCalWritten", kLowTrimLabel, {}, {}, &ServiceOrPrint},
    {"method_Pressure1UpperCalWritten", kHighTrimLabel, {}, {}, &ServiceOrPrint},
    {"read_SwitchStatus", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_SwitchStatus2", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_ActivePressure1Damping", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_ConfirmParameter", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_SilPasswordStart", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_SilModeAllowed", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_SilPasswordStart", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_SilPasswordEnd", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_SilPasswordEnd", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_SilLockStatus", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_DatHandling", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"post_write_DatHandling", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"read_VaultrecAvailable", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"post_read_VaultrecAvailable", "refresh for DatHandling", {}, {}, nullptr},
    {"read_ValidateLinearisationTable", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"write_ResetInputValue", kName, {}, host::METHOD_CLASS_1, nullptr},
    {"automatic_ResetInputValue", kName, {}, {}, nullptr},
    {"post_write_SilLock", {}, {}, {}, nullptr},
    {"post_read_device_type", {}, {}, {}, nullptr},
    {"post_edit_OperatingMode", {}, {}, {}, nullptr},
    {"post_edit_LevelType", {}, {}, {}, nullptr},
    {"__QRV__ResetCCFMethod", kClearCcfLabel, kClearCcfHelp, host::METHOD_CLASS_9, nullptr},
    {"postedit_VirtualLevelAdjustDensity", {}, {}, {}, nullptr},
    {"postedit_LevelAdjustDensity", {}, {}, {}, nullptr},
    {"__QRV__init_download", {}, {}, {}, nullptr},
    {"__QRV__pre_download", {}, {}, {}, nullptr},
    {"__QRV__post_download", {}, {}, {}, nullptr},
    {"abort___QRV__post_download", {}, {}, {}, nullptr},
    {"abort___QRV__pre_upload", {}, {}, {}, nullptr},
    {"__QRV__pre_upload", {}, {}, {}, &DtmVisible},
    {"__QRV__post_upload", {}, {}, {}, &DtmVisible},
    {"m_CopyDeviceToLocal_LevelTankDescription",
     "CopyDeviceToLocal_LevelTankDescription",
     {},
     {},
     nullptr},
    {"m_CopyLocalToDevice_LevelTankDescription",
     "CopyLocalToDevice_LevelTankDescription",
     {},
     {},
     nullptr},
    {"method_table_modified_lin", kName, {}, {}, nullptr},
    {"method_table_modified", kName, {}, {}, nullptr},
    {"abort_ReadTableFromDevice_00", "abort_ReadTableFromDevice_StdLin", {}, {}, nullptr},
    {"ReadTableFromDevice_00", kName, {}, {}, nullptr},
    {"abort_WriteTableToDevice_00", "WriteTableToDevice_00", {}, {}, nullptr},
    {"WriteTableToDevice_00", kName, {}, {}, nullptr},
    {"GlobalBehavior_InvokeRefreshAfterReset", {}, {}, {}, nullptr},
    {"GlobalBehavior_Reseting", {}, {}, {}, nullptr},
    {"GlobalBehavior_Static_Refresh", {}, {}, {}, nullptr},
    {"set__QRV__DTM_is_online", {}, {}, {}, nullptr},
    {"__QRV__init_unit_table", "not important", {}, host::METHOD_CLASS_2, nullptr},
};

}  // namespace

// kMethods has static storage duration, so the span refers to storage that lasts for the whole
// run, and no records are copied.
std::span<const MethodDef> MethodDefs() { return kMethods; }

// Sets flags 0 up to kMethodClassFlagCount minus one to false. ComputeMethodAttrs calls this
// before setting the record's class flag, so a class set by an earlier call does not stay set.
void ClearMethodClassFlags(KernelRef, ModelRef, const Ref<host::IMethodClassFlags>& flags) {
  const auto& f = host::Require(flags, "ClearMethodClassFlags");
  // The loop starts at 0 and stops before kMethodClassFlagCount, so a count of 0 clears nothing.
  for (std::int32_t i = 0; i < host::kMethodClassFlagCount; ++i) f->SetFlag(i, false);
}

namespace {

// Label kind kName writes the method's name and kText writes the stored text verbatim. kNone
// leaves the object's label as it was, and empty help leaves its help as it was rather than
// clearing it. For example, read_FlowUnit gets the label read_FlowUnit.
void SetTexts(const MethodDef& def, const Ref<host::IDDMethod>& obj) {
  if (def.label.kind == Label::kName) obj->SetLabel(std::string(def.name));
  if (def.label.kind == Label::kText) obj->SetLabel(std::string(def.label.text));
  if (!def.help.empty()) obj->SetHelp(std::string(def.help));
}

// Precondition: def.validity is not null, and both callers check this first. Validity is set to
// true before the rule runs, then the rule's result replaces it, so the final value is the rule's.
void ApplyValidity(const MethodDef& def, KernelRef kernel, ModelRef model,
                   const Ref<host::IDDMethod>& obj) {
  obj->SetValidity(true);
  const variables::VarContext ctx(kernel, model, nullptr);
  obj->SetValidity(def.validity(ctx));
}

}  // namespace

// For example, method_AcceptPressureLowerRangeValue has a rule, a text label and no class, so it
// gets validity from OperatingMode == 0 and its label, and its class flags are not touched.
// read_FlowUnit gets its name as label, all flags cleared and METHOD_CLASS_1 set.
Ref<host::IDDMethod> ComputeMethodAttrs(const MethodDef& def, KernelRef kernel, ModelRef model,
                                        Ref<host::IDDMethod>& obj) {
  // A record with no rule, a kNone label, empty help and no class changes nothing, and obj is then
  // returned without Require, so it is not checked for null in that case.
  const bool touches =
      def.validity || def.label.kind != Label::kNone || !def.help.empty() || def.method_class;
  if (!touches) return obj;
  const auto& method = host::Require(obj, "DDMethod");
  // Steps run in this order: validity, then texts, then class flags.
  if (def.validity) ApplyValidity(def, kernel, model, method);
  SetTexts(def, method);
  if (def.method_class) {
    // Class() is fetched twice: once for the clearing, which applies Require itself, and again
    // under Require before the chosen flag is set.
    ClearMethodClassFlags(kernel, model, method->Class());
    host::Require(method->Class(), "Class")->SetFlag(*def.method_class, true);
  }
  // Returns obj, which the caller also holds by reference; all changes were made through the
  // object it refers to.
  return obj;
}

// Updates validity alone and leaves label, help and class as they were. A record without a rule
// returns obj without Require.
Ref<host::IDDMethod> ComputeMethodValidity(const MethodDef& def, KernelRef kernel, ModelRef model,
                                           Ref<host::IDDMethod>& obj) {
  if (def.validity) ApplyValidity(def, kernel, model, host::Require(obj, "DDMethod"));
  return obj;
}

}  // namespace methods
