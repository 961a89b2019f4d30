/*
 * Simulated host objects that answer calls made through the host interfaces and keep what those
 * calls set. Each host-facing member first opens a HostCallTimer on the shared State, hands Log a
 * lambda that builds its trace line, then stores the value. Stored values sit mostly in optional
 * fields or set-flags, so each ToJson writes only what was actually set. Free helpers render the
 * values used in trace lines and JSON: Quote for texts, IdOf and JsonOf for object references, and
 * VariantJson and NumberJson for variants. State::Record gathers the trace entries.
 */
#include "simhost/objects.h"

#include <cmath>

#include "simhost/sim_host.h"

namespace simhost {
namespace {

// Booleans show as "True" and "False" in trace lines.
std::string Bool(bool b) { return b ? "True" : "False"; }
std::string Num(long long n) { return std::to_string(n); }

// An unset optional gives JSON null. A set one goes through JsonOf, which also gives null for a
// null or non-Sim object.
template <class T>
Json OptionalRef(const std::optional<Ref<T>>& ref) {
  return ref ? JsonOf(*ref) : Json();
}

}  // namespace

// Only the quote, backslash, newline and carriage return are escaped; any other character is
// copied as it is. For example, a"b becomes "a\"b".
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// With a record, its keys are copied after "object", so a record key "object" replaces it. Without
// one, the call name is the text up to the first space, '(' or '='. "Item(0) -> 6" gives "Item",
// and a line with none of these becomes its own call name, since substr of npos takes all.
void State::Record(const std::string& object, std::string_view line, const Json* record) {
  Json entry = {{"object", object}};
  if (record) {
    for (const auto& [key, value] : record->items()) entry[key] = value;
  } else {
    // A line starts with the member called: "Size = 3", "Item(0) -> 6".
    entry["call"] = line.substr(0, line.find_first_of(" (="));
    entry["text"] = line;
  }
  recorded.push_back(std::move(entry));
}

// A null object shows as "Nothing", a SimObject by its id, and any other implementation as
// "Foreign".
std::string IdOf(const std::shared_ptr<host::IObject>& obj) {
  if (!obj) return "Nothing";
  if (auto sim = std::dynamic_pointer_cast<SimObject>(obj)) return sim->id();
  return "Foreign";
}

// Both a null object and a non-Sim object render as JSON null.
Json JsonOf(const std::shared_ptr<host::IObject>& obj) {
  if (!obj) return Json();
  if (auto sim = std::dynamic_pointer_cast<SimObject>(obj)) return sim->ToJson();
  return Json();
}

// Every variant becomes {"type", "value"}. Empty, boolean, string and double have their own case;
// every other kind goes through AsNumber and is written as an integer.
Json VariantJson(const host::Variant& v) {
  Json j = {{"type", v.KindName()}};
  switch (v.kind()) {
    case host::Variant::Kind::kEmpty: j["value"] = nullptr; break;
    case host::Variant::Kind::kBoolean: j["value"] = v.AsBool(); break;
    case host::Variant::Kind::kString: j["value"] = v.AsString(); break;
    case host::Variant::Kind::kDouble: j["value"] = NumberJson(v.AsDouble()); break;
    default: j["value"] = static_cast<long long>(*v.AsNumber());
  }
  return j;
}

// JSON has no nan or infinity, so these become the texts "nan", "inf" and "-inf". Any other double
// is written as a number.
Json NumberJson(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  return d;
}

// ItemRef -------------------------------------------------------------------

void SimItemRef::Init(const std::string& name, std::int32_t kind) {
  // Each member logs before storing, so a trace line shows the value as it was passed in.
  HostCallTimer timer(*state_);
  Log([&] { return "Init(" + Quote(name) + ", " + Num(kind) + ")"; });
  name_ = name;
  kind_ = kind;
}
std::string SimItemRef::Name() {
  HostCallTimer timer(*state_);
  // Name and Kind return what Init stored. Before any Init they return the members' initial
  // values.
  Log([&] { return "Name -> " + Quote(name_); });
  return name_;
}
std::int32_t SimItemRef::Kind() {
  HostCallTimer timer(*state_);
  Log([&] { return "Kind -> " + Num(kind_); });
  return kind_;
}

// Lists ---------------------------------------------------------------------

void SimReferenceList::Add(const Ref<host::IItemRef>& ref, std::int32_t before,
                           std::int32_t after) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(ref) + ", " + Num(before) + ", " + Num(after) + ")"; });
  InsertAt(refs_, ref, before, after);
}
Json SimReferenceList::ToJson() const {
  Json j = Json::array();
  for (const auto& r : refs_) j.push_back(JsonOf(r));
  return j;
}

void SimRelationItemList::Add(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(ref) + ")"; });
  refs_.push_back(ref);
}
Json SimRelationItemList::ToJson() const {
  Json j = Json::array();
  for (const auto& r : refs_) j.push_back(JsonOf(r));
  return j;
}

// Items ---------------------------------------------------------------------

Ref<host::IItemRef> SimItem::Reference() {
  HostCallTimer timer(*state_);
  Log([&] { return "Reference -> " + IdOf(reference_); });
  return reference_;
}
template <class View>
Ref<View> SimItem::ViewAs(const char* member) {
  HostCallTimer timer(*state_);
  // This cast yields null when this item does not implement the requested interface. That is
  // logged as "Nothing" and returned as a null reference.
  auto view = std::dynamic_pointer_cast<View>(shared_from_this());
  Log([&] { return std::string(member) + " -> " + IdOf(view); });
  return view;
}
Ref<host::IDDVariable> SimItem::AsVariable() {
  HostCallTimer timer(*state_);
  // Each As... member names itself to ViewAs, so the trace line reads like "AsVariable -> id".
  return ViewAs<host::IDDVariable>("AsVariable");
}
Ref<host::IDDHartCommand> SimItem::AsCommand() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDHartCommand>("AsCommand");
}
Ref<host::IDDMenu> SimItem::AsMenu() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDMenu>("AsMenu");
}
Ref<host::IDDEditDisplay> SimItem::AsEditDisplay() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDEditDisplay>("AsEditDisplay");
}
Ref<host::IDDMethod> SimItem::AsMethod() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDMethod>("AsMethod");
}
Ref<host::IDDRefreshRelation> SimItem::AsRefreshRelation() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDRefreshRelation>("AsRefreshRelation");
}
Ref<host::IDDUnitRelation> SimItem::AsUnitRelation() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDUnitRelation>("AsUnitRelation");
}
Ref<host::IDDWriteAsOneRelation> SimItem::AsWriteAsOneRelation() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDWriteAsOneRelation>("AsWriteAsOneRelation");
}
Ref<host::IDDArray> SimItem::AsArray() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDArray>("AsArray");
}
Ref<host::IDDMemberCollection> SimItem::AsCollection() {
  HostCallTimer timer(*state_);
  return ViewAs<host::IDDMemberCollection>("AsCollection");
}
void SimItem::SetReferenceImpl(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Reference = " + IdOf(ref); });
  reference_ = ref;
}
Ref<host::IDDItem> SimItem::AsItemImpl() {
  HostCallTimer timer(*state_);
  // AsItem returns this same object through shared_from_this, so the object must already be owned
  // by a shared_ptr.
  Log([&] { return "AsItem -> " + id_; });
  return shared_from_this();
}
std::string SimItem::name() const {
  // The name and kind come from the reference only when it is a SimItemRef. Otherwise name is
  // empty and kind is -1.
  auto r = std::dynamic_pointer_cast<SimItemRef>(reference_);
  return r ? r->name() : std::string();
}
std::int32_t SimItem::kind() const {
  auto r = std::dynamic_pointer_cast<SimItemRef>(reference_);
  return r ? r->kind() : -1;
}

// Class flags ----------------------------------------------------------------

void SimClassFlags::SetFlag(std::int32_t index, bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "Flag(" + Num(index) + ") = " + Bool(value); });
  // Valid indexes run from 0 to count_ - 1. The call is logged before the check, so a refused
  // write still shows in the trace.
  if (index < 0 || index >= count_) {
    throw host::Error(host::kInvalidArgument, "ClassFlags", "class flag index out of range");
  }
  flags_[index] = value;
  // touched_ lets SimVariable and SimMethod write "classes" even when every flag was set back to
  // false.
  touched_ = true;
}
bool SimClassFlags::Flag(std::int32_t index) {
  HostCallTimer timer(*state_);
  // Reads check first and log after, so a refused read leaves no "->" line.
  if (index < 0 || index >= count_) {
    throw host::Error(host::kInvalidArgument, "ClassFlags", "class flag index out of range");
  }
  Log([&] { return "Flag(" + Num(index) + ") -> " + Bool(flags_[index]); });
  return flags_[index];
}
Json SimClassFlags::ToJson() const {
  Json j = Json::array();
  // Lists the indexes of the true flags: flags 1 and 3 set give [1, 3].
  for (int i = 0; i < count_; ++i) {
    if (flags_[i]) j.push_back(i);
  }
  return j;
}

// Entries --------------------------------------------------------------------

void SimEnumEntry::SetValue(std::int32_t value) {
  HostCallTimer timer(*state_);
  Log([&] { return "Value = " + Num(value); });
  value_ = value;
}
void SimEnumEntry::SetDescription(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Description = " + Quote(text); });
  description_ = text;
}
std::string SimEnumEntry::Description() {
  HostCallTimer timer(*state_);
  // An unset description reads back as an empty text.
  Log([&] { return "Description -> " + Quote(description_.value_or("")); });
  return description_.value_or("");
}
void SimEnumEntry::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
Json SimEnumEntry::ToJson() const {
  Json j = Json::object();
  if (value_) j["value"] = *value_;
  if (description_) j["description"] = *description_;
  if (help_) j["help"] = *help_;
  return j;
}

void SimOutputStatus::SetFlag(std::int32_t index, bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "Flag(" + Num(index) + ") = " + Bool(value); });
  // Unlike SimClassFlags, any index is accepted and kept in the map, and a later write to the same
  // index replaces the earlier one.
  flags_[index] = value;
}
void SimOutputStatus::SetKind(std::int32_t kind) {
  HostCallTimer timer(*state_);
  Log([&] { return "Kind = " + Num(kind); });
  kind_ = kind;
}
Json SimOutputStatus::ToJson() const {
  Json j = Json::object();
  if (kind_) j["kind"] = *kind_;
  if (!flags_.empty()) {
    Json f = Json::object();
    // JSON object keys are texts, so each flag index is written as its decimal text.
    for (auto [k, v] : flags_) f[Num(k)] = v;
    j["flags"] = f;
  }
  return j;
}

void SimOutputStatusList::Add(const Ref<host::IOutputStatus>& status) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(status) + ")"; });
  statuses_.push_back(status);
}
Json SimOutputStatusList::ToJson() const {
  Json j = Json::array();
  for (const auto& s : statuses_) j.push_back(JsonOf(s));
  return j;
}

Ref<host::IOutputStatusList> SimBitStatus::OutputStatuses() {
  HostCallTimer timer(*state_);
  Log([&] { return "OutputStatuses -> " + IdOf(output_statuses_); });
  return output_statuses_;
}
void SimBitStatus::SetOutputStatuses(const Ref<host::IOutputStatusList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "OutputStatuses = " + IdOf(list); });
  output_statuses_ = list;
}
void SimBitStatus::SetStatusClass(std::int32_t index, bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "StatusClass(" + Num(index) + ") = " + Bool(value); });
  classes_[index] = value;
}
Json SimBitStatus::ToJson() const {
  Json j = Json::object();
  Json classes = Json::array();
  // statusClasses is always written, as [] when no class is true. outputStatuses appears only once
  // a list was set.
  for (auto [k, v] : classes_) {
    if (v) classes.push_back(k);
  }
  j["statusClasses"] = classes;
  if (output_statuses_) j["outputStatuses"] = JsonOf(output_statuses_);
  return j;
}

void SimBitEnumEntry::SetMask(std::int32_t mask) {
  HostCallTimer timer(*state_);
  Log([&] { return "Mask = " + Num(mask); });
  mask_ = mask;
}
void SimBitEnumEntry::SetDescription(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Description = " + Quote(text); });
  description_ = text;
}
void SimBitEnumEntry::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
void SimBitEnumEntry::SetFunctionalClass(const Ref<host::IClassFlags>& flags) {
  HostCallTimer timer(*state_);
  Log([&] { return "FunctionalClass = " + IdOf(flags); });
  functional_class_ = flags;
}
Ref<host::IBitStatus> SimBitEnumEntry::Status() {
  HostCallTimer timer(*state_);
  // A status never set reads back as null.
  Ref<host::IBitStatus> s = status_ ? *status_ : nullptr;
  Log([&] { return "Status -> " + IdOf(s); });
  return s;
}
void SimBitEnumEntry::SetStatus(const Ref<host::IBitStatus>& status) {
  HostCallTimer timer(*state_);
  Log([&] { return "Status = " + IdOf(status); });
  status_ = status;
}
void SimBitEnumEntry::SetAction(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Action = " + IdOf(ref); });
  action_ = ref;
}
Json SimBitEnumEntry::ToJson() const {
  Json j = Json::object();
  if (mask_) j["mask"] = *mask_;
  if (description_) j["description"] = *description_;
  if (help_) j["help"] = *help_;
  // These members are optional references. One set to a null reference still appears, as JSON
  // null.
  if (action_) j["action"] = OptionalRef(action_);
  if (functional_class_) j["functionalClass"] = OptionalRef(functional_class_);
  if (status_) j["status"] = OptionalRef(status_);
  return j;
}

void SimIndexList::Add(const host::Variant& index) {
  HostCallTimer timer(*state_);
  // Each index is kept as the variant it arrived as. ToJson writes each with its type through
  // VariantJson.
  Log([&] { return "Add(" + index.ToString() + ")"; });
  indexes_.push_back(index);
}
Json SimIndexList::ToJson() const {
  Json j = Json::array();
  for (const auto& i : indexes_) j.push_back(VariantJson(i));
  return j;
}

// Type descriptor ------------------------------------------------------------

void SimTypeDescriptor::SetTypeCode(std::int32_t code) {
  HostCallTimer timer(*state_);
  Log([&] { return "TypeCode = " + Num(code); });
  // Touch marks the descriptor as changed. SimVariable::ToJson writes a variable's type only when
  // its descriptor is touched or replaced, so every setter here touches it.
  Touch();
  code_ = code;
}
void SimTypeDescriptor::SetSize(std::int16_t size) {
  HostCallTimer timer(*state_);
  Log([&] { return "Size = " + Num(size); });
  Touch();
  size_ = size;
}
void SimTypeDescriptor::SetArithmeticOption(std::int16_t option) {
  HostCallTimer timer(*state_);
  Log([&] { return "ArithmeticOption = " + Num(option); });
  Touch();
  arithmetic_option_ = option;
}
void SimTypeDescriptor::SetMinValue(std::int32_t index, const host::Variant& value) {
  HostCallTimer timer(*state_);
  Log([&] {
    return "MinValue(" + Num(index) + ") = " + value.ToString() + " (" + value.KindName() + ")";
  });
  Touch();
  // Limits are keyed by index, so setting the same index again replaces its value.
  min_[index] = value;
}
void SimTypeDescriptor::SetMaxValue(std::int32_t index, const host::Variant& value) {
  HostCallTimer timer(*state_);
  Log([&] {
    return "MaxValue(" + Num(index) + ") = " + value.ToString() + " (" + value.KindName() + ")";
  });
  Touch();
  max_[index] = value;
}
void SimTypeDescriptor::SetScalingFactor(const host::Variant& factor) {
  HostCallTimer timer(*state_);
  Log([&] { return "ScalingFactor = " + factor.ToString() + " (" + factor.KindName() + ")"; });
  Touch();
  scaling_factor_ = factor;
}
void SimTypeDescriptor::SetDisplayFormat(const std::string& format) {
  HostCallTimer timer(*state_);
  Log([&] { return "DisplayFormat = " + Quote(format); });
  Touch();
  display_format_ = format;
}
void SimTypeDescriptor::SetEditFormat(const std::string& format) {
  HostCallTimer timer(*state_);
  Log([&] { return "EditFormat = " + Quote(format); });
  Touch();
  edit_format_ = format;
}
void SimTypeDescriptor::SetEnumBound(std::int32_t bound) {
  HostCallTimer timer(*state_);
  Log([&] { return "EnumBound = " + Num(bound); });
  Touch();
  enum_bound_ = bound;
}
void SimTypeDescriptor::SetBitEnumBound(std::int32_t bound) {
  HostCallTimer timer(*state_);
  Log([&] { return "BitEnumBound = " + Num(bound); });
  Touch();
  bit_enum_bound_ = bound;
}
Ref<host::IEnumEntry> SimTypeDescriptor::Entry(std::int32_t value) {
  HostCallTimer timer(*state_);
  auto it = entries_.find(value);
  // A value with no entry reads back as null.
  Ref<host::IEnumEntry> e = it == entries_.end() ? nullptr : it->second;
  Log([&] { return "Entry(" + Num(value) + ") -> " + IdOf(e); });
  return e;
}
void SimTypeDescriptor::SetEntry(std::int32_t value, const Ref<host::IEnumEntry>& entry) {
  HostCallTimer timer(*state_);
  Log([&] { return "Entry(" + Num(value) + ") = " + IdOf(entry); });
  Touch();
  entries_[value] = entry;
}
void SimTypeDescriptor::SetBitEntry(std::int32_t mask, const Ref<host::IBitEnumEntry>& entry) {
  HostCallTimer timer(*state_);
  Log([&] { return "BitEntry(" + Num(mask) + ") = " + IdOf(entry); });
  Touch();
  bit_entries_[mask] = entry;
}
Ref<host::IDDArray> SimTypeDescriptor::IndexedArray() {
  HostCallTimer timer(*state_);
  Ref<host::IDDArray> a = indexed_array_ ? *indexed_array_ : nullptr;
  Log([&] { return "IndexedArray -> " + IdOf(a); });
  return a;
}
void SimTypeDescriptor::SetIndexedArray(const Ref<host::IDDArray>& array) {
  HostCallTimer timer(*state_);
  Log([&] { return "IndexedArray = " + IdOf(array); });
  Touch();
  indexed_array_ = array;
}
Ref<host::IIndexList> SimTypeDescriptor::ValidIndexes() {
  HostCallTimer timer(*state_);
  Ref<host::IIndexList> l = valid_indexes_ ? *valid_indexes_ : nullptr;
  Log([&] { return "ValidIndexes -> " + IdOf(l); });
  return l;
}
void SimTypeDescriptor::SetValidIndexes(const Ref<host::IIndexList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "ValidIndexes = " + IdOf(list); });
  Touch();
  valid_indexes_ = list;
}
Json SimTypeDescriptor::ToJson() const {
  Json j = Json::object();
  if (code_) j["code"] = *code_;
  if (size_) j["size"] = *size_;
  if (arithmetic_option_) j["arithmeticOption"] = *arithmetic_option_;
  // Each limit map becomes an object from index text to typed value: MinValue(0) = 5 gives {"0":
  // {"type": ..., "value": 5}}.
  auto limits = [](const std::map<std::int32_t, host::Variant>& m) {
    Json l = Json::object();
    for (const auto& [k, v] : m) l[Num(k)] = VariantJson(v);
    return l;
  };
  if (!min_.empty()) j["minValue"] = limits(min_);
  if (!max_.empty()) j["maxValue"] = limits(max_);
  if (scaling_factor_) j["scalingFactor"] = VariantJson(*scaling_factor_);
  if (display_format_) j["displayFormat"] = *display_format_;
  if (edit_format_) j["editFormat"] = *edit_format_;
  if (enum_bound_) j["enumBound"] = *enum_bound_;
  if (bit_enum_bound_) j["bitEnumBound"] = *bit_enum_bound_;
  if (!entries_.empty()) {
    Json e = Json::array();
    for (const auto& [k, v] : entries_) {
      // Each entry's own JSON gets its key added. If the entry is foreign, JsonOf gives null, and
      // assigning "key" into a null Json turns it into an object holding only the key.
      Json entry = JsonOf(v);
      entry["key"] = k;
      e.push_back(entry);
    }
    j["entries"] = e;
  }
  if (!bit_entries_.empty()) {
    Json e = Json::array();
    for (const auto& [k, v] : bit_entries_) {
      Json entry = JsonOf(v);
      entry["key"] = k;
      e.push_back(entry);
    }
    j["bitEntries"] = e;
  }
  if (indexed_array_) {
    // The indexed array is written by its item name, which comes through its SimItemRef. A non-Sim
    // array gives null.
    auto item = std::dynamic_pointer_cast<SimItem>(*indexed_array_);
    j["indexedArray"] = item ? Json(item->name()) : Json();
  }
  if (valid_indexes_) j["validIndexes"] = JsonOf(*valid_indexes_);
  return j;
}

// Variable -------------------------------------------------------------------

SimVariable::SimVariable(std::shared_ptr<State> s)
    : SimItem(s, kClassName),
      class_flags_(std::make_shared<SimClassFlags>(s)),
      type_info_(std::make_shared<SimTypeDescriptor>(s)) {}

Ref<host::IClassFlags> SimVariable::Class() {
  HostCallTimer timer(*state_);
  Log([&] { return "Class -> " + IdOf(class_flags_); });
  return class_flags_;
}
void SimVariable::SetConstantUnit(const std::string& unit) {
  HostCallTimer timer(*state_);
  Log([&] { return "ConstantUnit = " + Quote(unit); });
  constant_unit_ = unit;
}
void SimVariable::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
void SimVariable::SetLabel(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Label = " + Quote(text); });
  label_ = text;
}
// Actions are kept by kind. ToJson names a kind by its value's place in kNames, so each ACTIONS_
// constant must be the position of its name there.
void SimVariable::SetActions(const char* member, int kind, const Ref<host::IReferenceList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return std::string(member) + " = " + IdOf(list); });
  actions_[kind] = list;
}
void SimVariable::SetPreEditActions(const Ref<host::IReferenceList>& l) {
  HostCallTimer timer(*state_);
  SetActions("PreEditActions", host::ACTIONS_PRE_EDIT, l);
}
void SimVariable::SetPostEditActions(const Ref<host::IReferenceList>& l) {
  HostCallTimer timer(*state_);
  SetActions("PostEditActions", host::ACTIONS_POST_EDIT, l);
}
void SimVariable::SetPreReadActions(const Ref<host::IReferenceList>& l) {
  HostCallTimer timer(*state_);
  SetActions("PreReadActions", host::ACTIONS_PRE_READ, l);
}
void SimVariable::SetPostReadActions(const Ref<host::IReferenceList>& l) {
  HostCallTimer timer(*state_);
  SetActions("PostReadActions", host::ACTIONS_POST_READ, l);
}
void SimVariable::SetPreWriteActions(const Ref<host::IReferenceList>& l) {
  HostCallTimer timer(*state_);
  SetActions("PreWriteActions", host::ACTIONS_PRE_WRITE, l);
}
void SimVariable::SetPostWriteActions(const Ref<host::IReferenceList>& l) {
  HostCallTimer timer(*state_);
  SetActions("PostWriteActions", host::ACTIONS_POST_WRITE, l);
}
Ref<host::ITypeDescriptor> SimVariable::TypeInfo() {
  HostCallTimer timer(*state_);
  Log([&] { return "TypeInfo -> " + IdOf(type_info_); });
  return type_info_;
}
void SimVariable::SetTypeInfo(const Ref<host::ITypeDescriptor>& descriptor) {
  HostCallTimer timer(*state_);
  Log([&] { return "TypeInfo = " + IdOf(descriptor); });
  type_info_ = descriptor;
  // type_replaced_ makes ToJson write the new descriptor even when nothing on it was touched.
  type_replaced_ = true;
}
bool SimVariable::Validity() {
  HostCallTimer timer(*state_);
  // A host object that nobody set is valid.
  bool v = validity_.value_or(true);
  Log([&] { return "Validity -> " + Bool(v); });
  return v;
}
void SimVariable::SetValidity(bool valid) {
  HostCallTimer timer(*state_);
  Log([&] { return "Validity = " + Bool(valid); });
  validity_ = valid;
}
void SimVariable::SetHandling(std::int32_t flag, bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "Handling(" + Num(flag) + ") = " + Bool(value); });
  // Only the read and write handling flags are accepted. The log comes first, so a refused flag is
  // still traced.
  if (flag != host::HANDLING_WRITE && flag != host::HANDLING_READ) {
    throw host::Error(host::kInvalidArgument, "DDVariable", "handling flag out of range");
  }
  handling_[flag] = value;
}
// Returns nullopt for a flag never set, which keeps "not set" apart from false.
std::optional<bool> SimVariable::handling(int flag) const {
  auto it = handling_.find(flag);
  if (it == handling_.end()) return std::nullopt;
  return it->second;
}
host::Variant SimVariable::Value() {
  HostCallTimer timer(*state_);
  // The value is looked up in the shared state by this variable's name. A name with no stored
  // value reads as Long 0.
  auto it = state_->values.find(name());
  host::Variant v = it == state_->values.end() ? host::Variant(std::int32_t{0}) : it->second;
  // An access code never shows in a trace, as in a method run's.
  Log([&] {
    return "Value -> " + (HoldsAccessCode(name()) ? std::string(kHiddenText) : v.ToString());
  });
  return v;
}
Json SimVariable::ToJson() const {
  Json j = Json::object();
  if (label_) j["label"] = *label_;
  if (help_) j["help"] = *help_;
  auto flags = std::dynamic_pointer_cast<SimClassFlags>(class_flags_);
  // classes is written only when the flag object is a SimClassFlags that something has set.
  if (flags && flags->touched()) j["classes"] = flags->ToJson();
  if (!handling_.empty()) {
    Json h = Json::object();
    // read and write are each written only if given, so handling may hold one of them.
    if (auto it = handling_.find(host::HANDLING_READ); it != handling_.end())
      h["read"] = it->second;
    if (auto it = handling_.find(host::HANDLING_WRITE); it != handling_.end()) {
      h["write"] = it->second;
    }
    j["handling"] = h;
  }
  if (validity_) j["validity"] = *validity_;
  if (constant_unit_) j["constantUnit"] = *constant_unit_;
  auto type = std::dynamic_pointer_cast<SimTypeDescriptor>(type_info_);
  if (type_replaced_ || (type && type->touched())) j["type"] = JsonOf(type_info_);
  if (!actions_.empty()) {
    static const char* const kNames[] = {"preEdit",  "postEdit", "preRead",
                                         "postRead", "preWrite", "postWrite"};
    Json a = Json::object();
    for (const auto& [k, v] : actions_) a[kNames[k]] = JsonOf(v);
    j["actions"] = a;
  }
  return j;
}

// Methods --------------------------------------------------------------------

SimMethod::SimMethod(std::shared_ptr<State> s)
    : SimItem(s, kClassName),
      class_flags_(std::make_shared<SimClassFlags>(s, host::kMethodClassFlagCount)) {}
void SimMethod::SetLabel(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Label = " + Quote(text); });
  label_ = text;
}
void SimMethod::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
Ref<host::IMethodClassFlags> SimMethod::Class() {
  HostCallTimer timer(*state_);
  Log([&] { return "Class -> " + IdOf(class_flags_); });
  return class_flags_;
}
bool SimMethod::Validity() {
  HostCallTimer timer(*state_);
  bool v = validity_.value_or(true);
  Log([&] { return "Validity -> " + Bool(v); });
  return v;
}
void SimMethod::SetValidity(bool valid) {
  HostCallTimer timer(*state_);
  Log([&] { return "Validity = " + Bool(valid); });
  validity_ = valid;
}
Json SimMethod::ToJson() const {
  Json j = Json::object();
  if (label_) j["label"] = *label_;
  if (help_) j["help"] = *help_;
  // A method's class flags are written only after a flag was set on them.
  if (class_flags_->touched()) j["classes"] = class_flags_->ToJson();
  if (validity_) j["validity"] = *validity_;
  return j;
}

// Menus ----------------------------------------------------------------------

void SimMenuItem::SetReference(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Reference = " + IdOf(ref); });
  reference_ = ref;
}
void SimMenuItem::SetQualifier(std::int32_t index, bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "Qualifier(" + Num(index) + ") = " + Bool(value); });
  // Only the display-value and read-only qualifiers are accepted. Anything else is logged and then
  // refused.
  if (index != host::QUALIFIER_DISPLAY_VALUE && index != host::QUALIFIER_READ_ONLY) {
    throw host::Error(host::kInvalidArgument, "MenuItem", "qualifier index out of range");
  }
  // Qualifiers are appended, not replaced. ToJson lists the index of each true pair in call order,
  // so (0, true) twice gives [0, 0]. If only false pairs were given, the output is an empty
  // "qualifiers".
  qualifiers_.emplace_back(index, value);
}
Json SimMenuItem::ToJson() const {
  Json j = Json::object();
  if (reference_) {
    auto ref = std::dynamic_pointer_cast<SimItemRef>(*reference_);
    // A reference is written by its name and kind name, and a non-Sim reference as null.
    j["reference"] =
        ref ? Json{{"name", ref->name()}, {"kind", SimHost::KindName(ref->kind())}} : Json();
  }
  Json set_true = Json::array();
  for (const auto& [index, value] : qualifiers_) {
    if (value) set_true.push_back(index);
  }
  if (!qualifiers_.empty()) j["qualifiers"] = set_true;
  return j;
}

void SimMenuItemList::Add(const Ref<host::IMenuItem>& item, std::int32_t before,
                          std::int32_t after) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(item) + ", " + Num(before) + ", " + Num(after) + ")"; });
  InsertAt(items_, item, before, after);
}
Json SimMenuItemList::ToJson() const {
  Json j = Json::array();
  for (const auto& item : items_) j.push_back(JsonOf(item));
  return j;
}

Ref<host::IMenuItemList> SimMenu::Items() {
  HostCallTimer timer(*state_);
  Log([&] { return "Items -> " + IdOf(items_); });
  return items_;
}
void SimMenu::SetItems(const Ref<host::IMenuItemList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "Items = " + IdOf(list); });
  items_ = list;
  // items_set_ makes ToJson write "items" even when the list set was null.
  items_set_ = true;
}
void SimMenu::SetLabel(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Label = " + Quote(text); });
  label_ = text;
}
Json SimMenu::ToJson() const {
  Json j = Json::object();
  if (label_) j["label"] = *label_;
  if (items_set_) j["items"] = JsonOf(items_);
  return j;
}

// Arrays ---------------------------------------------------------------------

std::int16_t SimArrayElement::Index() {
  HostCallTimer timer(*state_);
  // An index never set reads back as 0.
  Log([&] { return "Index -> " + Num(index_.value_or(0)); });
  return index_.value_or(0);
}
void SimArrayElement::SetIndex(std::int16_t index) {
  HostCallTimer timer(*state_);
  Log([&] { return "Index = " + Num(index); });
  index_ = index;
}
void SimArrayElement::SetReference(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Reference = " + IdOf(ref); });
  reference_ = ref;
  // reference_set_ makes ToJson write "reference" even when it was set to null.
  reference_set_ = true;
}
void SimArrayElement::SetDescription(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Description = " + Quote(text); });
  description_ = text;
}
void SimArrayElement::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
Json SimArrayElement::ToJson() const {
  Json j = Json::object();
  if (index_) j["index"] = *index_;
  if (reference_set_) j["reference"] = ReferenceJson(reference_);
  if (description_) j["description"] = *description_;
  if (help_) j["help"] = *help_;
  return j;
}

void SimElementList::Add(const Ref<host::IArrayElement>& element, std::int32_t before,
                         std::int32_t after) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(element) + ", " + Num(before) + ", " + Num(after) + ")"; });
  InsertAt(elements_, element, before, after);
}
std::int32_t SimElementList::Count() {
  HostCallTimer timer(*state_);
  Log([&] { return "Count -> " + Num(static_cast<long long>(elements_.size())); });
  return static_cast<std::int32_t>(elements_.size());
}
Ref<host::IArrayElement> SimElementList::Item(std::int32_t position) {
  HostCallTimer timer(*state_);
  // Positions start at 1, so Item(1) is the first element. Position 0, or one past Count, is
  // logged as an error and refused.
  if (position < 1 || position > static_cast<std::int32_t>(elements_.size())) {
    Log([&] { return "Item(" + Num(position) + ") -> error"; });
    throw host::Error(host::kInvalidArgument, "ElementList", "element position out of range");
  }
  Log([&] { return "Item(" + Num(position) + ") -> " + IdOf(elements_[position - 1]); });
  return elements_[position - 1];
}
Json SimElementList::ToJson() const {
  Json j = Json::array();
  for (const auto& e : elements_) j.push_back(JsonOf(e));
  return j;
}

void SimArray::SetLabel(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Label = " + Quote(text); });
  label_ = text;
}
void SimArray::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
Ref<host::IElementList> SimArray::Elements() {
  HostCallTimer timer(*state_);
  Log([&] { return "Elements -> " + IdOf(elements_); });
  return elements_;
}
void SimArray::SetElements(const Ref<host::IElementList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "Elements = " + IdOf(list); });
  elements_ = list;
  // elements_set_ writes "elements" even for a null list.
  elements_set_ = true;
}
Json SimArray::ToJson() const {
  Json j = Json::object();
  if (label_) j["label"] = *label_;
  if (help_) j["help"] = *help_;
  if (elements_set_) j["elements"] = JsonOf(elements_);
  return j;
}

// Relations ------------------------------------------------------------------

Ref<host::IRelationItemList> SimRefreshRelation::UpdateItems() {
  HostCallTimer timer(*state_);
  Log([&] { return "UpdateItems -> " + IdOf(update_items_); });
  return update_items_;
}
void SimRefreshRelation::SetUpdateItems(const Ref<host::IRelationItemList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "UpdateItems = " + IdOf(list); });
  update_items_ = list;
  // Each of the two lists is written only once its setter was called, even if set to null.
  update_set_ = true;
}
Ref<host::IRelationItemList> SimRefreshRelation::WatchItems() {
  HostCallTimer timer(*state_);
  Log([&] { return "WatchItems -> " + IdOf(watch_items_); });
  return watch_items_;
}
void SimRefreshRelation::SetWatchItems(const Ref<host::IRelationItemList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "WatchItems = " + IdOf(list); });
  watch_items_ = list;
  watch_set_ = true;
}
Json SimRefreshRelation::ToJson() const {
  Json j = Json::object();
  if (update_set_) j["updateItems"] = JsonOf(update_items_);
  if (watch_set_) j["watchItems"] = JsonOf(watch_items_);
  return j;
}

void SimUnitRelation::SetUnitVariable(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "UnitVariable = " + IdOf(ref); });
  unit_variable_ = ref;
}
Ref<host::IRelationItemList> SimUnitRelation::DependentItems() {
  HostCallTimer timer(*state_);
  Log([&] { return "DependentItems -> " + IdOf(dependent_items_); });
  return dependent_items_;
}
void SimUnitRelation::SetDependentItems(const Ref<host::IRelationItemList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "DependentItems = " + IdOf(list); });
  dependent_items_ = list;
  // dependentItems is written once set, even to null. unitVariable appears only after
  // SetUnitVariable.
  dependent_set_ = true;
}
Json SimUnitRelation::ToJson() const {
  Json j = Json::object();
  if (unit_variable_) j["unitVariable"] = OptionalRef(unit_variable_);
  if (dependent_set_) j["dependentItems"] = JsonOf(dependent_items_);
  return j;
}

}  // namespace simhost
