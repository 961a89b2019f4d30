/*
 * Wraps the host's method context so that each method body runs by one protocol. The Method
 * constructor builds the locals from their definitions and gets the context for the object and
 * method name. Builtins that can abort call Check afterwards; when the host reports an abort
 * outside an abort path, Check runs every registered abort method and throws Ended, which RunBody
 * catches. Dialog builtins first hand all locals to the host through HandOver. ResolveMember walks
 * array, element and member through the kernel and logs each failure with its DD source position.
 */
#include "methods/protocol.h"

#include <cstdio>
#include <stdexcept>

#include "variables/engine.h"

namespace methods {

namespace {

// ResolveMember returns this as the variable name whenever the reference cannot be resolved.
constexpr const char* kNothing = "!Nothing!";

}  // namespace

std::string PositionMessage(const SourcePos& pos, std::string_view text) {
  char place[32];
  std::snprintf(place, sizeof place, ":%4d,%3d: ", pos.line, pos.column);
  return std::string(pos.file) + place + std::string(text);
}

// Start ---------------------------------------------------------------------------

Method::Method(KernelRef kernel, ModelRef model, const std::string& name, Ref<host::IDDItem>& obj,
               bool in_abort, std::span<const LocalDef> locals)
    : kernel_(kernel), model_(model), obj_(obj), in_abort_(in_abort) {
  // Id arrays and char arrays first, each with its size.
  for (const auto& def : locals) {
    if (def.kind == LocalDef::kIds) {
      // Id arrays start zero-filled, with n entries.
      locals_.push_back({&def, std::vector<std::int32_t>(static_cast<std::size_t>(def.n), 0)});
    } else if (def.kind == LocalDef::kChars) {
      auto chars = host::New<host::ICharArray>();
      chars->SetSize(def.n);
      locals_.push_back({&def, chars});
    } else {
      // Ints and floats both start as int32 0; the loop after the context is fetched gives them
      // their real kind and value.
      locals_.push_back({&def, std::int32_t{0}});
    }
  }
  // The locals are built before the context is fetched.
  ctx_ = host::Require(host::Require(model_, "ComponentModel")->GetMethodContext(obj_, name),
                       "GetMethodContext");
  // The same object's unit-table view; only the unit-table body uses it.
  units_ = std::dynamic_pointer_cast<host::IUnitTable>(ctx_);
  for (auto& local : locals_) {
    // Ints take their initial value from n. Floats must switch the variant to float here, or
    // Float's std::get would throw.
    if (local.def->kind == LocalDef::kInt) local.value = local.def->n;
    if (local.def->kind == LocalDef::kFloat) local.value = 0.0f;
  }
}

// Locals ----------------------------------------------------------------------------

Method::Local& Method::Find(std::string_view key, LocalDef::Kind kind) {
  // Linear search on both key and kind, so a key declared with another kind is not found.
  for (auto& local : locals_) {
    if (local.def->key == key && local.def->kind == kind) return local;
  }
  // Only a body that asks for an undeclared local gets here.
  throw std::logic_error("method body has no such local: " + std::string(key));
}

std::int32_t& Method::Int(std::string_view key) {
  // Find matches the kind, and the constructor gave every kind its matching alternative, so
  // std::get cannot fail. locals_ never changes after construction, so the returned reference
  // stays valid for the Method's lifetime.
  return std::get<std::int32_t>(Find(key, LocalDef::kInt).value);
}
float& Method::Float(std::string_view key) {
  return std::get<float>(Find(key, LocalDef::kFloat).value);
}
std::vector<std::int32_t>& Method::Ids(std::string_view key) {
  return std::get<std::vector<std::int32_t>>(Find(key, LocalDef::kIds).value);
}
const Ref<host::ICharArray>& Method::CharsOf(std::string_view key) {
  return std::get<Ref<host::ICharArray>>(Find(key, LocalDef::kChars).value);
}
std::uint8_t Method::Byte(std::string_view chars_local, std::int32_t index) {
  // The index goes to the host's Item as it stands, with no range check here.
  return CharsOf(chars_local)->Item(index);
}

std::string Method::HandOver(const Prompt& prompt) {
  host::MethodLocals handed;
  for (const auto& local : locals_) {
    // Every local is handed over on every dialog, not only those the prompt uses.
    host::MethodLocal entry{std::string(local.def->key), host::Variant()};
    std::visit(
        [&entry](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            // Ints go to the host as Long and floats as Double; id vectors and char arrays go
            // unchanged.
            entry.value = host::Variant::Long(v);
          } else if constexpr (std::is_same_v<T, float>) {
            entry.value = host::Variant::Double(v);
          } else {
            entry.value = v;
          }
        },
        local.value);
    handed.push_back(std::move(entry));
  }
  ctx_->SetLocals(handed);
  // A prompt held in a char-array local is read only after SetLocals.
  if (!prompt.local.empty()) return CharsOf(prompt.local)->Text();
  return std::string(prompt.text);
}

// Abort check and path --------------------------------------------------------------

void Method::Check() {
  // While in_abort_ is set (abort methods, Unchecked), an abort request is ignored, so the abort
  // path cannot start itself again.
  if (ctx_->Aborted() && !in_abort_) {
    RunAbortPath();
    // Ends the body once the abort path has finished; RunBody catches this.
    throw Ended{};
  }
}

void Method::RunAbortPath() {
  // Each abort method runs as a body of its own, with in_abort true.
  for (const auto& entry : ctx_->AbortMethods()) {
    const auto& ref = host::Require(entry, "AbortMethods");
    // The host's item for the entry is looked up but not used; an entry
    // that names no registered item gives Nothing, and the dispatch below
    // then runs nothing.
    if (auto item = host::Require(model_->Items(), "Items")->Item(ref)) item->AsMethod();
    bool in_abort = true;
    package::DispatchMethodBody(kernel_, model_, ref->Name(), obj_, in_abort);
  }
  // A second pass, after all abort methods have run, asks the kernel for each entry's method and
  // discards the result.
  for (const auto& entry : ctx_->AbortMethods()) {
    host::Require(kernel_, "Kernel")->GetMethod(host::Require(entry, "AbortMethods"));
  }
}

// Masks -----------------------------------------------------------------------------

void Method::SetMasks(Masks group) {
  using host::DEVICE_STATUS_ALL;
  using host::MASK_ACTION_ABORT;
  using host::MASK_ACTION_IGNORE;
  auto& c = *ctx_;
  auto all_rc = [&c](std::int32_t action) { c.SetAllResponseCodesAction(action); };
  auto device = [&c] { c.SetDeviceStatusAction(DEVICE_STATUS_ALL, MASK_ACTION_IGNORE); };
  auto xmtr_rc = [&c] { c.SetXmtrAllResponseCodesAction(MASK_ACTION_IGNORE); };
  auto xmtr_device = [&c] { c.SetXmtrDeviceStatusAction(DEVICE_STATUS_ALL, MASK_ACTION_IGNORE); };
  auto comm = [&c] {
    c.SetCommStatusAction(host::COMM_STATUS_ALL, MASK_ACTION_ABORT);
    c.SetCommFailureAction(MASK_ACTION_ABORT);
  };
  // Each group makes its calls in a fixed order; the comma operator runs them left to right.
  switch (group) {
    case Masks::kA: all_rc(MASK_ACTION_IGNORE), device(), xmtr_rc(), xmtr_device(); break;
    case Masks::kA2: all_rc(MASK_ACTION_IGNORE), xmtr_rc(), device(), xmtr_device(); break;
    case Masks::kA3: all_rc(MASK_ACTION_IGNORE), device(), xmtr_device(), xmtr_rc(); break;
    case Masks::kB: all_rc(MASK_ACTION_IGNORE); break;
    // The group the upload hooks set.
    case Masks::kC: comm(), all_rc(MASK_ACTION_IGNORE), device(); break;
    case Masks::kC2Ignore: comm(), device(), all_rc(MASK_ACTION_IGNORE); break;
    case Masks::kC2Abort: comm(), device(), all_rc(MASK_ACTION_ABORT); break;
    case Masks::kDIgnore:
    case Masks::kDAbort:
      c.SetCommStatusAction(host::COMM_STATUS_ALL, MASK_ACTION_ABORT);
      // Comm status is set twice, first for all statuses and then for 0xFF, both to abort.
      c.SetCommStatusAction(0xFF, MASK_ACTION_ABORT);
      c.SetCommFailureAction(MASK_ACTION_ABORT);
      all_rc(group == Masks::kDIgnore ? MASK_ACTION_IGNORE : MASK_ACTION_ABORT);
      device();
      break;
    case Masks::kE: device(), xmtr_rc(); break;
    // Only the comm failure action changes; all other masks stay as they were.
    case Masks::kF: c.SetCommFailureAction(host::MASK_ACTION_RETRY); break;
  }
}

void Method::SetCommFailureAction(std::int32_t action) { ctx_->SetCommFailureAction(action); }

// Abort-capable builtins ------------------------------------------------------------

void Method::Acknowledge(Prompt prompt, const host::VarIds& ids) {
  // HandOver runs as an argument, so the locals reach the host before the dialog opens.
  ctx_->acknowledge(HandOver(prompt), ids);
  Check();
}

void Method::DelayFor(std::int32_t seconds, Prompt prompt, const host::VarIds& ids) {
  ctx_->delayfor(seconds, HandOver(prompt), ids);
  Check();
}

std::int32_t Method::SelectFromList(Prompt prompt, const host::VarIds& ids, Prompt options) {
  auto text = HandOver(prompt);
  // An option list in a char-array local is read after the handover, just as the prompt is.
  auto list = options.local.empty() ? std::string(options.text) : CharsOf(options.local)->Text();
  auto choice = ctx_->select_from_list(text, ids, list);
  Check();
  return choice;
}

std::int32_t Method::GetLocalVarValue(Prompt prompt, const host::VarIds& ids,
                                      std::string_view local) {
  auto text = HandOver(prompt);
  float& target = Float(local);
  // The host sees the local's current value as the default.
  host::Variant value = host::Variant::Double(target);
  auto rc = ctx_->get_local_var_value(text, ids, value);
  // A result that is not a number leaves the local unchanged. The write-back comes before Check,
  // so an edit is kept even when the body then aborts.
  if (auto n = value.AsNumber()) target = static_cast<float>(*n);
  Check();
  return rc;
}

void Method::GetDevVarValue(Prompt prompt, const host::VarIds& ids, const std::string& name) {
  ctx_->get_dev_var_value(HandOver(prompt), ids, name);
  Check();
}

void Method::DisplayResponseStatus(std::int32_t command, std::int32_t code) {
  // Only the low byte of the code is passed: 0x1F3 becomes 0xF3.
  ctx_->display_response_status(command, code & 0xFF);
  Check();
}

void Method::Send(std::int32_t command, std::string_view status_local) {
  ctx_->send(command, CharsOf(status_local));
  Check();
}

void Method::SendCommand(std::int32_t command) {
  ctx_->send_command(command);
  Check();
}

void Method::SendCommandTrans(std::int32_t command, std::int32_t transaction) {
  ctx_->send_command_trans(command, transaction);
  Check();
}

std::int16_t Method::VarId(const std::string& name) {
  auto id = ctx_->VARID(name);
  Check();
  return id;
}

void Method::ProcessAbort() {
  ctx_->process_abort();
  Check();
}

// Builtins without the check --------------------------------------------------------

std::int16_t Method::IVarValue(const std::string& name) { return ctx_->ivar_value(name); }
// These accessors and assignments cannot end the body; a body that needs an abort check gets one
// only from the next abort-capable builtin.
std::int16_t Method::IntValue(const std::string& name) { return ctx_->int_value(name); }
std::int32_t Method::LVarValue(const std::string& name) { return ctx_->lvar_value(name); }
float Method::FVarValue(const std::string& name) { return ctx_->fvar_value(name); }
float Method::FloatValue(const std::string& name) { return ctx_->float_value(name); }
void Method::IAssign(const std::string& name, std::int16_t value) { ctx_->iassign(name, value); }
void Method::AssignInt(const std::string& name, std::int16_t value) {
  ctx_->assign_int(name, value);
}
void Method::LAssign(const std::string& name, std::int32_t value) { ctx_->lassign(name, value); }
void Method::FAssign(const std::string& name, float value) { ctx_->fassign(name, value); }
void Method::AssignFloat(const std::string& name, float value) { ctx_->assign_float(name, value); }
void Method::VAssign(const std::string& destination, const std::string& source) {
  ctx_->vassign(destination, source);
}
// Sets in_abort_ so that no Check inside steps fires. The previous value comes back on both normal
// and exceptional exit, so nested calls restore correctly.
void Method::Unchecked(const std::function<void()>& steps) {
  const bool in_abort = in_abort_;
  in_abort_ = true;
  try {
    steps();
  } catch (...) {
    in_abort_ = in_abort;
    throw;
  }
  in_abort_ = in_abort;
}
void Method::SaveValues() { ctx_->save_values(); }
void Method::AddAbortMethod(const std::string& method) { ctx_->add_abort_method(method); }
void Method::RemoveAbortMethod(const std::string& method) { ctx_->remove_abort_method(method); }

void Method::SetText(std::string_view chars_local, std::string_view multilingual) {
  // The multilingual text is resolved to the current language before it is stored.
  CharsOf(chars_local)->SetText(ctx_->GetLanguageText(std::string(multilingual)));
}

void Method::AddUnit(std::int32_t index, double factor, double offset, const std::string& label,
                     const std::string& text) {
  // units_ is empty when the context has no unit-table view, and Require is then handed an empty
  // reference.
  host::Require(units_, "IUnitTable")->AddUnit(index, factor, offset, label, text);
}

// Run-time references ---------------------------------------------------------------

void Method::Message(const SourcePos& pos, std::string_view text) {
  host::Require(model_->MessageLog(), "MessageLog")->AddMessage(PositionMessage(pos, text));
}

std::string Method::ResolveMember(std::string_view array, std::int16_t index,
                                  std::string_view member, const SourcePos& element_pos,
                                  const SourcePos& member_pos) {
  const auto& kernel = host::Require(kernel_, "Kernel");
  Ref<host::IDDMemberCollection> collection;
  // A missing array or element gives Nothing silently; only an element that is not a collection is
  // logged.
  if (auto found = kernel->GetArray(variables::NewRef(array, host::KIND_ARRAY))) {
    if (auto element = kernel->GetArrayElement(found, host::Variant::Integer(index))) {
      if (host::Require(element->Reference(), "Reference")->Kind() == host::KIND_COLLECTION) {
        collection = element->AsCollection();
      } else {
        Message(element_pos, "reference must evaluate to collections");
      }
    }
  }
  if (!collection) return kNothing;
  // The member is looked up by its name as a string variant.
  auto item = kernel->GetCollectionMember(collection, host::Variant(std::string(member)));
  if (!item) {
    Message(member_pos, "reference evaluates to Nothing");
    return kNothing;
  }
  // A copy: the reference the host returns is a temporary.
  const auto ref = host::Require(item->Reference(), "Reference");
  if (ref->Kind() != host::KIND_VARIABLE) {
    Message(member_pos, "reference must evaluate to Variable");
    return kNothing;
  }
  // Only a member that is a variable yields a name; every other failure logs at member_pos.
  return ref->Name();
}

void ReadParameter(Method& m, std::int16_t number) {
  m.IAssign("variable_array_index", number);
  // Sends the parameter number without save_values.
  m.SendCommand(174);
}

void WriteParameter(Method& m, std::int16_t number) {
  m.IAssign("variable_array_index", number);
  m.SendCommand(175);
}

void ReadParameterSaved(Method& m, std::int16_t number) {
  m.IAssign("variable_array_index", number);
  // save_values before the send makes the new index visible to the exchange.
  m.SaveValues();
  m.SendCommand(174);
}

void WriteParameterSaved(Method& m, std::int16_t number) {
  m.IAssign("variable_array_index", number);
  m.SaveValues();
  m.SendCommand(175);
}

// Running ---------------------------------------------------------------------------

void RunBody(const BodyDef& body, KernelRef kernel, ModelRef model, const std::string& name,
             Ref<host::IDDItem>& obj, bool in_abort) {
  // Locals and context are fresh for every run. Only Ended is caught; any other exception reaches
  // the caller.
  Method method(kernel, model, name, obj, in_abort, body.locals);
  try {
    body.run(method);
  } catch (const Method::Ended&) {
    // The abort path has run: the body ends here.
  }
}

}  // namespace methods
