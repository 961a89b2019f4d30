/*
 * Computes a variable's attributes from its VariableDef onto the host's DDVariable object.
 * ComputeAttrs walks def.blocks, one letter per block, in the order given; ComputeValidity reruns
 * only the validity block. Rules receive a VarContext, which reads other variables through the
 * kernel by name and writes to the object. During the type block only, it also writes to the
 * object's type descriptor. Each lookup result and required object passes through host::Require.
 */
#include "variables/engine.h"

#include <algorithm>

#include "host/commands.h"
#include "variables/access_codes.h"

namespace variables {

// A fresh item reference for `name` of `kind`, in the form the kernel's lookups take.
Ref<host::IItemRef> NewRef(std::string_view name, host::ItemKind kind) {
  auto ref = host::New<host::IItemRef>();
  ref->Init(std::string(name), kind);
  return ref;
}

namespace {

// Looks the variable up afresh on each call, so a read sees the current value.
Ref<host::IDDVariable> LookUpVariable(const Ref<host::IKernel>& kernel, std::string_view name) {
  auto ref = NewRef(name, host::KIND_VARIABLE);
  return host::Require(host::Require(kernel, "Kernel")->GetVariable(ref), "GetVariable");
}

// False when the value is not a number, whatever the operator. So Eq, Gt, Ge, Lt and Le are all
// false for text, and only Ne, built on Eq, is true.
bool Compare(const host::Variant& v, auto op) {
  auto n = v.AsNumber();
  return n && op(*n);
}

}  // namespace

void ClearClassFlags(const Ref<host::IKernel>&, const Ref<host::IComponentModel>&,
                     const Ref<host::IClassFlags>& class_flags) {
  const auto& flags = host::Require(class_flags, "ClearClassFlags");
  // Sets each flag from 0 to kClassFlagCount - 1 to false, so the class block then sets only the
  // def's own flags.
  for (std::int32_t i = 0; i < host::kClassFlagCount; ++i) flags->SetFlag(i, false);
}

void ClearHandlingFlags(const Ref<host::IKernel>&, const Ref<host::IComponentModel>&,
                        const Ref<host::IDDVariable>& obj) {
  const auto& variable = host::Require(obj, "ClearHandlingFlags");
  variable->SetHandling(host::HANDLING_WRITE, false);
  variable->SetHandling(host::HANDLING_READ, false);
}

// Reading --------------------------------------------------------------------

host::Variant VarContext::Read(std::string_view variable) const {
  return LookUpVariable(kernel_, variable)->Value();
}
bool VarContext::Eq(std::string_view v, double c) const {
  return Compare(Read(v), [c](double x) { return x == c; });
}
// The negation of Eq: a value that is not a number differs from every
// constant.
bool VarContext::Ne(std::string_view v, double c) const { return !Eq(v, c); }
bool VarContext::Gt(std::string_view v, double c) const {
  return Compare(Read(v), [c](double x) { return x > c; });
}
bool VarContext::Ge(std::string_view v, double c) const {
  return Compare(Read(v), [c](double x) { return x >= c; });
}
bool VarContext::Lt(std::string_view v, double c) const {
  return Compare(Read(v), [c](double x) { return x < c; });
}
bool VarContext::Le(std::string_view v, double c) const {
  return Compare(Read(v), [c](double x) { return x <= c; });
}
// The terms are evaluated before All or Any sees them, so every Read in the list runs and nothing
// short-circuits. An empty list gives true for All and false for Any.
bool VarContext::All(std::initializer_list<bool> terms) {
  return std::all_of(terms.begin(), terms.end(), [](bool b) { return b; });
}
bool VarContext::Any(std::initializer_list<bool> terms) {
  return std::any_of(terms.begin(), terms.end(), [](bool b) { return b; });
}

// Settings -------------------------------------------------------------------

void VarContext::SetValidity(bool valid) const { obj_->SetValidity(valid); }
void VarContext::SetLabel(std::string_view text) const { obj_->SetLabel(std::string(text)); }
void VarContext::SetUnit(std::string_view text) const { obj_->SetConstantUnit(std::string(text)); }

// The descriptor is set only while TypeBlock runs, so a rule that calls these elsewhere passes a
// null descriptor to Require.
void VarContext::SetDisplayFormat(std::string_view format) const {
  host::Require(descriptor_, "TypeInfo")->SetDisplayFormat(std::string(format));
}
void VarContext::SetEditFormat(std::string_view format) const {
  host::Require(descriptor_, "TypeInfo")->SetEditFormat(std::string(format));
}

// Builds a new enum entry on each call and stores it in the descriptor under its value.
void VarContext::AddEntry(std::int32_t value, std::string_view description,
                          std::string_view help) const {
  const auto& descriptor = host::Require(descriptor_, "TypeInfo");
  auto entry = host::New<host::IEnumEntry>();
  entry->SetValue(value);
  entry->SetDescription(std::string(description));
  entry->SetHelp(std::string(help));
  descriptor->SetEntry(value, entry);
}

namespace {

// The description of the source variable's entry of that value, looked up
// afresh; a source without that entry ends the request.
std::string CopiedDescription(const Ref<host::IKernel>& kernel, std::string_view source,
                              std::int32_t value) {
  auto variable = LookUpVariable(kernel, source);
  auto item = host::Require(variable->AsItem(), "AsItem");
  auto as_variable = host::Require(item->AsVariable(), "AsVariable");
  auto type = host::Require(as_variable->TypeInfo(), "TypeInfo");
  return host::Require(type->Entry(value), "Entry")->Description();
}

}  // namespace

// Like AddEntry, but the description comes from the source variable's entry of the same value, and
// the help is empty.
void VarContext::AddCopiedEntry(std::int32_t value, std::string_view source) const {
  const auto& descriptor = host::Require(descriptor_, "TypeInfo");
  auto entry = host::New<host::IEnumEntry>();
  entry->SetValue(value);
  entry->SetDescription(CopiedDescription(kernel_, source, value));
  entry->SetHelp("");
  descriptor->SetEntry(value, entry);
}

// True when SWLock holds the service code or PrintActivate is above 0. A non-number in either
// makes that term false.
bool ServiceOrPrint(const VarContext& ctx) {
  return VarContext::Any({ctx.Eq("SWLock", Codes().service), ctx.Gt("PrintActivate", 0)});
}

void ServiceValidity(VarContext& ctx) { ctx.SetValidity(ServiceOrPrint(ctx)); }

// Blocks ---------------------------------------------------------------------

namespace {

// Every arithmetic type starts from these defaults: scaling 1, %G display and edit formats,
// arithmetic option 0. Its steps may then override the formats.
void SetDefaults(const Ref<host::ITypeDescriptor>& d) {
  d->SetScalingFactor(host::Variant::Integer(1));
  d->SetDisplayFormat("%G");
  d->SetEditFormat("%G");
  d->SetArithmeticOption(0);
}

void ApplySteps(const std::vector<TypeStep>& steps, const Ref<host::ITypeDescriptor>& d,
                VarContext& ctx) {
  // Steps run in def order, so a later format replaces an earlier one and each rule sees every
  // step before it.
  for (const auto& step : steps) {
    switch (step.kind) {
      case TypeStep::Kind::kDisplayFormat: d->SetDisplayFormat(std::string(step.format)); break;
      case TypeStep::Kind::kEditFormat: d->SetEditFormat(std::string(step.format)); break;
      // Limits go to position 0 of the descriptor's minimum and maximum values.
      case TypeStep::Kind::kMin: d->SetMinValue(0, step.limit); break;
      case TypeStep::Kind::kMax: d->SetMaxValue(0, step.limit); break;
      case TypeStep::Kind::kRule: step.rule(ctx); break;
    }
  }
}

void AddBitEntry(const BitEntryDef& def, const Ref<host::ITypeDescriptor>& d, VarContext& ctx) {
  auto entry = host::New<host::IBitEnumEntry>();
  entry->SetMask(def.mask);
  // A copied bit looks its text up in the source using its mask as the value. An own bit gets its
  // description, a fresh status with the def's status classes, and one output status per def entry
  // with its manual and bad flags.
  if (!def.copy_from.empty()) {
    // A copied bit takes its text from the source and carries no status.
    entry->SetDescription(CopiedDescription(ctx.kernel(), def.copy_from, def.mask));
    entry->SetHelp("");
  } else {
    entry->SetDescription(std::string(def.description));
    entry->SetHelp("");
    entry->SetAction(nullptr);
    entry->SetFunctionalClass(nullptr);
    entry->SetStatus(host::New<host::IBitStatus>());
    // Once handed over, the status is the host's: every later step reaches
    // it through the entry, as it does its output-status list.
    auto status = [&entry] { return host::Require(entry->Status(), "Status"); };
    status()->SetOutputStatuses(host::New<host::IOutputStatusList>());
    for (auto c : def.status_classes) status()->SetStatusClass(c, true);
    for (const auto& o : def.output_statuses) {
      auto output = host::New<host::IOutputStatus>();
      output->SetKind(o.kind);
      output->SetFlag(host::OUTPUT_FLAG_MANUAL, o.manual);
      output->SetFlag(host::OUTPUT_FLAG_BAD, o.bad);
      host::Require(status()->OutputStatuses(), "OutputStatuses")->Add(output);
    }
  }
  d->SetBitEntry(def.mask, entry);
}

void AddValidIndexes(const TypeDef& type, const Ref<host::ITypeDescriptor>& d, VarContext& ctx) {
  // Points the descriptor at the named array and lists, as valid indexes, the index of each
  // element the host holds.
  auto array_ref = NewRef(type.indexed_array, host::KIND_ARRAY);
  auto array =
      host::Require(host::Require(ctx.kernel(), "Kernel")->GetArray(array_ref), "GetArray");
  auto item = host::Require(array->AsItem(), "AsItem");
  d->SetIndexedArray(item->AsArray());
  d->SetValidIndexes(host::New<host::IIndexList>());
  auto indexed = host::Require(d->IndexedArray(), "IndexedArray");
  // An array whose elements the host has not filled has none to offer.
  auto elements = indexed->Elements();
  if (!elements) return;
  const std::int32_t count = elements->Count();
  // Elements are numbered from 1: with Count 3 it reads Item(1), Item(2) and Item(3).
  for (std::int32_t i = 1; i <= count; ++i) {
    auto index = host::Require(elements->Item(i), "Elements")->Index();
    host::Require(d->ValidIndexes(), "ValidIndexes")->Add(host::Variant::Integer(index));
  }
}

void TypeBlock(const TypeDef& type, VarContext& ctx) {
  const auto& obj = ctx.obj();
  Ref<host::ITypeDescriptor> d;
  if (type.code == host::TYPE_FLOAT || type.code == host::TYPE_INTEGER) {
    // Arithmetic types get a new descriptor, so nothing of an earlier call
    // remains on them.
    d = host::New<host::ITypeDescriptor>();
    obj->SetTypeInfo(d);
  } else {
    // Other types change the descriptor already on the object, which must exist.
    d = host::Require(obj->TypeInfo(), "TypeInfo");
  }
  ctx.set_descriptor(d);
  d->SetTypeCode(type.code);
  // Float takes no size; every other code sets the def's size.
  if (type.code != host::TYPE_FLOAT) d->SetSize(type.size);
  switch (type.code) {
    case host::TYPE_FLOAT:
    case host::TYPE_INTEGER:
    case host::TYPE_UNSIGNED_INTEGER:
      SetDefaults(d);
      ApplySteps(type.steps, d, ctx);
      break;
    case host::TYPE_ENUMERATED:
      d->SetEnumBound(type.enum_bound);
      for (const auto& e : type.entries) {
        if (e.rule) {
          e.rule(ctx);
        } else if (!e.copy_from.empty()) {
          ctx.AddCopiedEntry(e.value, e.copy_from);
        } else {
          ctx.AddEntry(e.value, e.description, e.help);
        }
      }
      break;
    case host::TYPE_BIT_ENUMERATED:
      d->SetBitEnumBound(type.enum_bound);
      for (const auto& b : type.bit_entries) AddBitEntry(b, d, ctx);
      break;
    case host::TYPE_INDEX: AddValidIndexes(type, d, ctx); break;
    // Other type codes get only their code and size.
    default: break;
  }
  // Cleared so that no later block writes to this descriptor through the context.
  ctx.set_descriptor(nullptr);
}

void ActionList(const std::vector<std::string_view>& methods,
                void (host::IDDVariable::*set)(const Ref<host::IReferenceList>&),
                const Ref<host::IDDVariable>& obj) {
  // An empty list leaves the object's existing list as it is rather than setting an empty one.
  if (methods.empty()) return;
  auto list = host::New<host::IReferenceList>();
  // (1, 0) places each reference before the earlier ones, so the list is
  // built from its last method to its first.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
    // For methods A, B, C it adds C, then B before C, then A before B, which gives A, B, C.
    list->Add(NewRef(*it, host::KIND_METHOD), 1, 0);
  }
  (obj.get()->*set)(list);
}

// Starts from the def's initial validity, then lets the rule, where there is one, overwrite it.
void ValidityBlock(const VariableDef& def, VarContext& ctx) {
  ctx.SetValidity(def.initial_validity);
  if (def.validity) def.validity(ctx);
}

}  // namespace

Ref<host::IDDVariable> ComputeAttrs(const VariableDef& def, const Ref<host::IKernel>& kernel,
                                    const Ref<host::IComponentModel>& model,
                                    Ref<host::IDDVariable>& obj) {
  const auto& variable = host::Require(obj, "DDVariable");
  VarContext ctx(kernel, model, variable);
  // Blocks run in the order of def.blocks. Unknown letters are skipped, and a letter given twice
  // runs twice.
  for (char block : def.blocks) {
    switch (block) {
      case 'V': ValidityBlock(def, ctx); break;
      case 'L':
        // A label rule, and likewise a unit rule, takes precedence over the fixed text.
        if (def.label_rule) {
          def.label_rule(ctx);
        } else {
          ctx.SetLabel(def.label);
        }
        break;
      case 'H': variable->SetHelp(std::string(def.help)); break;
      case 'C': {
        // All class flags are cleared first, so only def.classes end up set.
        auto flags = variable->Class();
        ClearClassFlags(kernel, model, flags);
        for (auto c : def.classes) flags->SetFlag(c, true);
        break;
      }
      case 'W': ApplyHandling(def.handling, ctx); break;
      case 'U':
        if (def.unit_rule) {
          def.unit_rule(ctx);
        } else {
          ctx.SetUnit(def.unit);
        }
        break;
      case 'T': TypeBlock(def.type, ctx); break;
      case 'A':
        // The lists follow def.actions.order: p is pre-edit, e post-edit, r post-read and w
        // post-write. A list whose letter is absent is not set.
        for (char list : def.actions.order) {
          switch (list) {
            case 'p':
              ActionList(def.actions.pre_edit, &host::IDDVariable::SetPreEditActions, variable);
              break;
            case 'e':
              ActionList(def.actions.post_edit, &host::IDDVariable::SetPostEditActions, variable);
              break;
            case 'r':
              ActionList(def.actions.post_read, &host::IDDVariable::SetPostReadActions, variable);
              break;
            case 'w':
              ActionList(def.actions.post_write, &host::IDDVariable::SetPostWriteActions, variable);
              break;
            default: break;
          }
        }
        break;
      default: break;
    }
  }
  // Returns the object it was given, now changed in place.
  return obj;
}

Ref<host::IDDVariable> ComputeValidity(const VariableDef& def, const Ref<host::IKernel>& kernel,
                                       const Ref<host::IComponentModel>& model,
                                       Ref<host::IDDVariable>& obj) {
  // A def without a V block keeps whatever validity the object already has.
  if (def.blocks.find('V') == std::string_view::npos) return obj;
  VarContext ctx(kernel, model, host::Require(obj, "DDVariable"));
  ValidityBlock(def, ctx);
  return obj;
}

}  // namespace variables
