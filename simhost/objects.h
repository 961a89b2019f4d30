/*
 * Simulated host objects that implement the host's interfaces by storing each value a component
 * sets and turning it back into JSON for a dump. Every object gets its id from the shared State
 * when it is built, keyed by its class name, and passes that id with each trace line it sends to
 * State::LogCall. Setters fill optional fields, maps and vectors, so each ToJson can tell a value
 * never set from one that was set. Item views derive from SimItem, which holds the registration
 * reference and the conversions between views. Lists that take a position place new entries
 * through InsertAt.
 */
#pragma once
// The simulated host's objects. Each records every call made on it in the
// trace of its host and keeps exactly what was set on it, so that a dump
// shows what the component set and nothing else.
#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/menus.h"
#include "host/methods.h"
#include "host/variables.h"
#include "simhost/state.h"

namespace simhost {

using host::Ref;

// host::IObject is a virtual base. A class that also derives from a host interface can then share
// one IObject subobject, provided that interface inherits IObject virtually too.
class SimObject : public virtual host::IObject {
 public:
  // id_ is built from state_ after state_ has taken the moved pointer. This is only correct
  // because state_ is declared before id_. Reordering those two members would make the call go
  // through an empty pointer.
  SimObject(std::shared_ptr<State> state, const std::string& class_name)
      : state_(std::move(state)), id_(state_->NextId(class_name)) {}
  const std::string& id() const { return id_; }
  // For the host's own objects, named rather than numbered.
  void set_id(std::string id) { id_ = std::move(id); }
  // The base dump is an empty object. Each concrete class overrides it with the fields that were
  // set on it.
  virtual Json ToJson() const { return Json::object(); }

 protected:
  // Traces a call on this object; see State::Log.
  template <class MakeLine>
  void Log(MakeLine&& make_line) const {
    // The trace is sent under the id as it stands at call time, so an object renamed with set_id
    // is traced under its new name from then on.
    state_->LogCall(id_, std::forward<MakeLine>(make_line));
  }
  // Traces a call whose record is already made as JSON.
  template <class MakeLine>
  void Log(const Json& record, MakeLine&& make_line) const {
    // The record is passed by address and is only borrowed for the length of this call.
    state_->LogCall(id_, std::forward<MakeLine>(make_line), &record);
  }
  // Traces a builtin (tracing only) and keeps its record, with its
  // arguments and result, among the run's `calls`.
  template <class MakeLine>
  void Recorded(Json& calls, Json call, MakeLine&& make_line) const {
    // The call is traced before it is moved into calls. Swapping these two lines would trace a
    // moved-from, empty record.
    Log(call, std::forward<MakeLine>(make_line));
    calls.push_back(std::move(call));
  }
  std::shared_ptr<State> state_;
  std::string id_;
};

// The trace name of any object: its id, or Nothing.
std::string IdOf(const std::shared_ptr<host::IObject>& obj);
// Casts any shared pointer to the IObject base so one overload serves every interface. A null
// pointer, or one whose object is not an IObject, arrives as null.
template <class T>
std::string IdOf(const std::shared_ptr<T>& obj) {
  return IdOf(std::dynamic_pointer_cast<host::IObject>(obj));
}
// The JSON of any simulated object (null for Nothing).
Json JsonOf(const std::shared_ptr<host::IObject>& obj);
// Same cast as for IdOf, so any interface pointer reaches the single JSON overload.
template <class T>
Json JsonOf(const std::shared_ptr<T>& obj) {
  return JsonOf(std::dynamic_pointer_cast<host::IObject>(obj));
}
Json VariantJson(const host::Variant& v);
// A double as the documents hold it: a number where finite, else one of the
// texts "nan", "inf" and "-inf" (JSON has no such numbers, and null is an
// empty value's).
Json NumberJson(double d);

// A position names the 1-based entry to insert before or after; (0, 0)
// appends.
template <class T>
void InsertAt(std::vector<T>& list, const T& item, std::int32_t before, std::int32_t after) {
  // Example with list [a, b, c]: before = 2 inserts at index 1, giving [a, x, b, c]. before = 9 is
  // clamped to the size, 3, and so appends. after = 1 also inserts at index 1. after = 3 appends.
  // before wins when both are positive. Zero or negative values for both fall through to
  // push_back.
  auto size = static_cast<std::int32_t>(list.size());
  if (before > 0) {
    list.insert(list.begin() + std::min(before - 1, size), item);
  } else if (after > 0) {
    list.insert(list.begin() + std::min(after, size), item);
  } else {
    list.push_back(item);
  }
}
// An item reference of a command, array or collection: {"name", "kind"}, or
// null for Nothing.
Json ReferenceJson(const Ref<host::IItemRef>& ref);

// Names a registered item by name and kind. Init is the traced setter, and the accessors below
// read the stored values without tracing.
class SimItemRef final : public SimObject, public host::IItemRef {
 public:
  explicit SimItemRef(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Init(const std::string& name, std::int32_t kind) override;
  std::string Name() override;
  std::int32_t Kind() override;
  // Untraced, for the host's own use.
  void InitUntraced(const std::string& name, std::int32_t kind) {
    name_ = name;
    kind_ = kind;
  }
  const std::string& name() const { return name_; }
  std::int32_t kind() const { return kind_; }
  // The object dump is only the name. The kind is left out here, unlike in ReferenceJson.
  Json ToJson() const override { return name_; }

 private:
  std::string name_;
  // -1 marks a reference whose kind was never set.
  std::int32_t kind_ = -1;
};

// Ordered item references that Add places by before and after positions.
class SimReferenceList final : public SimObject, public host::IReferenceList {
 public:
  explicit SimReferenceList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IItemRef>& ref, std::int32_t before, std::int32_t after) override;
  const std::vector<Ref<host::IItemRef>>& refs() const { return refs_; }
  Json ToJson() const override;

 private:
  std::vector<Ref<host::IItemRef>> refs_;
};

// Unlike SimReferenceList, Add takes no position.
class SimRelationItemList final : public SimObject, public host::IRelationItemList {
 public:
  explicit SimRelationItemList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IItemRef>& ref) override;
  const std::vector<Ref<host::IItemRef>>& refs() const { return refs_; }
  Json ToJson() const override;

 private:
  std::vector<Ref<host::IItemRef>> refs_;
};

// The generic facet and the typed view of one registered item.
class SimItem : public SimObject,
                public virtual host::IDDItem,
                public std::enable_shared_from_this<SimItem> {
 public:
  // SimItem derives from enable_shared_from_this, so shared_from_this only works on an item
  // already owned by a std::shared_ptr. On any other item it throws std::bad_weak_ptr.
  SimItem(std::shared_ptr<State> s, const std::string& class_name)
      : SimObject(std::move(s), class_name) {}
  // Each As* method returns this item as one typed view of its registered kind.
  Ref<host::IItemRef> Reference() override;
  Ref<host::IDDVariable> AsVariable() override;
  Ref<host::IDDHartCommand> AsCommand() override;
  Ref<host::IDDMenu> AsMenu() override;
  Ref<host::IDDEditDisplay> AsEditDisplay() override;
  Ref<host::IDDMethod> AsMethod() override;
  Ref<host::IDDRefreshRelation> AsRefreshRelation() override;
  Ref<host::IDDUnitRelation> AsUnitRelation() override;
  Ref<host::IDDWriteAsOneRelation> AsWriteAsOneRelation() override;
  Ref<host::IDDArray> AsArray() override;
  Ref<host::IDDMemberCollection> AsCollection() override;

  // The registration members every item view has.
  void SetReferenceImpl(const Ref<host::IItemRef>& ref);
  // Shared body of AsItem for every view class.
  Ref<host::IDDItem> AsItemImpl();

  // Null until SetReference has been called.
  const Ref<host::IItemRef>& reference() const { return reference_; }
  std::string name() const;
  std::int32_t kind() const;

 private:
  template <class View>
  Ref<View> ViewAs(const char* member);
  Ref<host::IItemRef> reference_;
};

// Each item view class expands this macro to forward the SetReference and AsItem of its own
// interface to the shared SimItem bodies. The macro is undefined at the end of the header so it
// does not leak into files that include it.
#define SIMHOST_ITEM_VIEW                                                               \
  void SetReference(const Ref<host::IItemRef>& ref) override { SetReferenceImpl(ref); } \
  Ref<host::IDDItem> AsItem() override { return AsItemImpl(); }

// The class flags of a variable (13) or of a method (11).
class SimClassFlags final : public SimObject,
                            public host::IClassFlags,
                            public host::IMethodClassFlags {
 public:
  // count defaults to the full variable flag count. A smaller count, such as the method's 11, uses
  // only the front of the same array.
  explicit SimClassFlags(std::shared_ptr<State> s, int count = host::kClassFlagCount)
      : SimObject(std::move(s), "ClassFlags"), count_(count) {}
  void SetFlag(std::int32_t index, bool value) override;
  bool Flag(std::int32_t index) override;
  bool touched() const { return touched_; }
  Json ToJson() const override;

 private:
  int count_;
  // Sized for the largest count, so both counts fit in one array. Entries start false.
  bool flags_[host::kClassFlagCount] = {};
  bool touched_ = false;
};

class SimEnumEntry final : public SimObject, public host::IEnumEntry {
 public:
  explicit SimEnumEntry(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetValue(std::int32_t value) override;
  void SetDescription(const std::string& text) override;
  std::string Description() override;
  void SetHelp(const std::string& text) override;
  Json ToJson() const override;

 private:
  // The optionals stay empty until their setter runs, so the dump can leave out fields the
  // component never set.
  std::optional<std::int32_t> value_;
  std::optional<std::string> description_;
  std::optional<std::string> help_;
};

class SimOutputStatus final : public SimObject, public host::IOutputStatus {
 public:
  explicit SimOutputStatus(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetFlag(std::int32_t index, bool value) override;
  void SetKind(std::int32_t kind) override;
  Json ToJson() const override;

 private:
  std::optional<std::int32_t> kind_;
  // Keyed by index. Setting the same index twice keeps only the later value, and the map holds
  // flags in index order, not the order they were set.
  std::map<std::int32_t, bool> flags_;
};

class SimOutputStatusList final : public SimObject, public host::IOutputStatusList {
 public:
  explicit SimOutputStatusList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IOutputStatus>& status) override;
  Json ToJson() const override;

 private:
  // Statuses are kept in the order added.
  std::vector<Ref<host::IOutputStatus>> statuses_;
};

class SimBitStatus final : public SimObject, public host::IBitStatus {
 public:
  explicit SimBitStatus(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  Ref<host::IOutputStatusList> OutputStatuses() override;
  void SetOutputStatuses(const Ref<host::IOutputStatusList>& list) override;
  void SetStatusClass(std::int32_t index, bool value) override;
  Json ToJson() const override;

 private:
  Ref<host::IOutputStatusList> output_statuses_;
  // Status classes are keyed by index. A later set on the same index replaces the earlier one.
  std::map<std::int32_t, bool> classes_;
};

class SimBitEnumEntry final : public SimObject, public host::IBitEnumEntry {
 public:
  explicit SimBitEnumEntry(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetMask(std::int32_t mask) override;
  void SetDescription(const std::string& text) override;
  void SetHelp(const std::string& text) override;
  void SetFunctionalClass(const Ref<host::IClassFlags>& flags) override;
  Ref<host::IBitStatus> Status() override;
  void SetStatus(const Ref<host::IBitStatus>& status) override;
  void SetAction(const Ref<host::IItemRef>& ref) override;
  Json ToJson() const override;

 private:
  std::optional<std::int32_t> mask_;
  std::optional<std::string> description_;
  std::optional<std::string> help_;
  // Wrapping the Ref in an optional tells "never set" apart from "set to Nothing", which is a null
  // Ref.
  std::optional<Ref<host::IClassFlags>> functional_class_;
  std::optional<Ref<host::IBitStatus>> status_;
  std::optional<Ref<host::IItemRef>> action_;
};

class SimIndexList final : public SimObject, public host::IIndexList {
 public:
  explicit SimIndexList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const host::Variant& index) override;
  Json ToJson() const override;

 private:
  // Indexes are kept in the order added, duplicates included.
  std::vector<host::Variant> indexes_;
};

class SimTypeDescriptor final : public SimObject, public host::ITypeDescriptor {
 public:
  explicit SimTypeDescriptor(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetTypeCode(std::int32_t code) override;
  void SetSize(std::int16_t size) override;
  void SetArithmeticOption(std::int16_t option) override;
  void SetMinValue(std::int32_t index, const host::Variant& value) override;
  void SetMaxValue(std::int32_t index, const host::Variant& value) override;
  void SetScalingFactor(const host::Variant& factor) override;
  void SetDisplayFormat(const std::string& format) override;
  void SetEditFormat(const std::string& format) override;
  void SetEnumBound(std::int32_t bound) override;
  void SetBitEnumBound(std::int32_t bound) override;
  Ref<host::IEnumEntry> Entry(std::int32_t value) override;
  void SetEntry(std::int32_t value, const Ref<host::IEnumEntry>& entry) override;
  void SetBitEntry(std::int32_t mask, const Ref<host::IBitEnumEntry>& entry) override;
  Ref<host::IDDArray> IndexedArray() override;
  void SetIndexedArray(const Ref<host::IDDArray>& array) override;
  Ref<host::IIndexList> ValidIndexes() override;
  void SetValidIndexes(const Ref<host::IIndexList>& list) override;
  bool touched() const { return touched_; }
  Json ToJson() const override;

 private:
  // Private, so only this class's own members can mark the descriptor as touched.
  void Touch() { touched_ = true; }
  bool touched_ = false;
  std::optional<std::int32_t> code_;
  std::optional<std::int16_t> size_;
  std::optional<std::int16_t> arithmetic_option_;
  // Lower bounds keyed by their index, one per index. max_ works the same way for upper bounds.
  std::map<std::int32_t, host::Variant> min_;
  std::map<std::int32_t, host::Variant> max_;
  std::optional<host::Variant> scaling_factor_;
  std::optional<std::string> display_format_;
  std::optional<std::string> edit_format_;
  std::optional<std::int32_t> enum_bound_;
  std::optional<std::int32_t> bit_enum_bound_;
  // Enum entries are keyed by value and bit entries by mask. A second SetEntry for a key replaces
  // the first.
  std::map<std::int32_t, Ref<host::IEnumEntry>> entries_;
  std::map<std::int32_t, Ref<host::IBitEnumEntry>> bit_entries_;
  std::optional<Ref<host::IDDArray>> indexed_array_;
  std::optional<Ref<host::IIndexList>> valid_indexes_;
};

class SimVariable final : public SimItem, public host::IDDVariable {
 public:
  // Defined out of line, unlike the other item views.
  explicit SimVariable(std::shared_ptr<State> s);
  SIMHOST_ITEM_VIEW
  Ref<host::IClassFlags> Class() override;
  void SetConstantUnit(const std::string& unit) override;
  void SetHelp(const std::string& text) override;
  void SetLabel(const std::string& text) override;
  void SetPreEditActions(const Ref<host::IReferenceList>& list) override;
  void SetPostEditActions(const Ref<host::IReferenceList>& list) override;
  void SetPreReadActions(const Ref<host::IReferenceList>& list) override;
  void SetPostReadActions(const Ref<host::IReferenceList>& list) override;
  void SetPreWriteActions(const Ref<host::IReferenceList>& list) override;
  void SetPostWriteActions(const Ref<host::IReferenceList>& list) override;
  Ref<host::ITypeDescriptor> TypeInfo() override;
  void SetTypeInfo(const Ref<host::ITypeDescriptor>& descriptor) override;
  bool Validity() override;
  void SetValidity(bool valid) override;
  void SetHandling(std::int32_t flag, bool value) override;
  host::Variant Value() override;
  Json ToJson() const override;

  // Untraced, for tests.
  const std::optional<std::string>& label() const { return label_; }
  const std::optional<bool>& validity() const { return validity_; }
  // Empty when that handling flag was never set.
  std::optional<bool> handling(int flag) const;
  const Ref<host::ITypeDescriptor>& type_info() const { return type_info_; }

 private:
  // One routine for all six action setters. member is the name to trace, and kind is the key into
  // actions_.
  void SetActions(const char* member, int kind, const Ref<host::IReferenceList>& list);
  std::optional<std::string> label_;
  std::optional<std::string> help_;
  std::optional<std::string> constant_unit_;
  std::optional<bool> validity_;
  // Handling values keyed by flag number. The last value set for a flag wins.
  std::map<std::int32_t, bool> handling_;
  Ref<host::IClassFlags> class_flags_;
  Ref<host::ITypeDescriptor> type_info_;
  bool type_replaced_ = false;
  // Action lists keyed by the kind SetActions receives. Setting the same kind again replaces the
  // earlier list.
  std::map<int, Ref<host::IReferenceList>> actions_;
};

class SimArrayElement final : public SimObject, public host::IArrayElement {
 public:
  explicit SimArrayElement(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  std::int16_t Index() override;
  void SetIndex(std::int16_t index) override;
  void SetReference(const Ref<host::IItemRef>& ref) override;
  void SetDescription(const std::string& text) override;
  void SetHelp(const std::string& text) override;
  Json ToJson() const override;
  std::optional<std::int16_t> index() const { return index_; }
  const Ref<host::IItemRef>& reference() const { return reference_; }

 private:
  std::optional<std::int16_t> index_;
  Ref<host::IItemRef> reference_;
  // reference_ is a plain Ref, so this flag records whether SetReference ran at all, even when it
  // was passed Nothing.
  bool reference_set_ = false;
  std::optional<std::string> description_;
  std::optional<std::string> help_;
};

class SimElementList final : public SimObject, public host::IElementList {
 public:
  explicit SimElementList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IArrayElement>& element, std::int32_t before,
           std::int32_t after) override;
  std::int32_t Count() override;
  Ref<host::IArrayElement> Item(std::int32_t position) override;
  const std::vector<Ref<host::IArrayElement>>& elements() const { return elements_; }
  Json ToJson() const override;

 private:
  // Elements are kept in insertion order, with positions given by Add's before and after
  // arguments.
  std::vector<Ref<host::IArrayElement>> elements_;
};

class SimArray final : public SimItem, public host::IDDArray {
 public:
  explicit SimArray(std::shared_ptr<State> s) : SimItem(std::move(s), kClassName) {}
  SIMHOST_ITEM_VIEW
  void SetLabel(const std::string& text) override;
  void SetHelp(const std::string& text) override;
  Ref<host::IElementList> Elements() override;
  void SetElements(const Ref<host::IElementList>& list) override;
  const Ref<host::IElementList>& elements() const { return elements_; }
  Json ToJson() const override;

 private:
  std::optional<std::string> label_;
  std::optional<std::string> help_;
  Ref<host::IElementList> elements_;
  // Marks whether SetElements was called, even with Nothing, since a null elements_ cannot show
  // that.
  bool elements_set_ = false;
};

class SimMenuItem final : public SimObject, public host::IMenuItem {
 public:
  explicit SimMenuItem(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetReference(const Ref<host::IItemRef>& ref) override;
  void SetQualifier(std::int32_t index, bool value) override;
  Json ToJson() const override;

 private:
  std::optional<Ref<host::IItemRef>> reference_;
  // Qualifier index and value, in the order set.
  std::vector<std::pair<std::int32_t, bool>> qualifiers_;
};

class SimMenuItemList final : public SimObject, public host::IMenuItemList {
 public:
  explicit SimMenuItemList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IMenuItem>& item, std::int32_t before, std::int32_t after) override;
  const std::vector<Ref<host::IMenuItem>>& items() const { return items_; }
  Json ToJson() const override;

 private:
  // Menu items in their inserted order.
  std::vector<Ref<host::IMenuItem>> items_;
};

class SimMenu final : public SimItem, public host::IDDMenu {
 public:
  explicit SimMenu(std::shared_ptr<State> s) : SimItem(std::move(s), kClassName) {}
  SIMHOST_ITEM_VIEW
  Ref<host::IMenuItemList> Items() override;
  void SetItems(const Ref<host::IMenuItemList>& list) override;
  void SetLabel(const std::string& text) override;
  Json ToJson() const override;
  // Untraced, for tests.
  const std::optional<std::string>& label() const { return label_; }
  const Ref<host::IMenuItemList>& items() const { return items_; }

 private:
  std::optional<std::string> label_;
  Ref<host::IMenuItemList> items_;
  // Records whether SetItems was called, as elements_set_ does for arrays.
  bool items_set_ = false;
};

class SimMethod final : public SimItem, public host::IDDMethod {
 public:
  explicit SimMethod(std::shared_ptr<State> s);
  SIMHOST_ITEM_VIEW
  void SetLabel(const std::string& text) override;
  void SetHelp(const std::string& text) override;
  Ref<host::IMethodClassFlags> Class() override;
  bool Validity() override;
  void SetValidity(bool valid) override;
  Json ToJson() const override;

 private:
  std::optional<std::string> label_;
  std::optional<std::string> help_;
  // Held as the concrete SimClassFlags, which implements the method flag interface as well as the
  // variable one.
  Ref<SimClassFlags> class_flags_;
  std::optional<bool> validity_;
};

class SimRefreshRelation final : public SimItem, public host::IDDRefreshRelation {
 public:
  explicit SimRefreshRelation(std::shared_ptr<State> s) : SimItem(std::move(s), kClassName) {}
  SIMHOST_ITEM_VIEW
  Ref<host::IRelationItemList> UpdateItems() override;
  void SetUpdateItems(const Ref<host::IRelationItemList>& list) override;
  Ref<host::IRelationItemList> WatchItems() override;
  void SetWatchItems(const Ref<host::IRelationItemList>& list) override;
  Json ToJson() const override;

 private:
  Ref<host::IRelationItemList> update_items_;
  Ref<host::IRelationItemList> watch_items_;
  // Each list has its own set flag, so the dump can tell which of the two lists was assigned.
  bool update_set_ = false;
  bool watch_set_ = false;
};

class SimUnitRelation final : public SimItem, public host::IDDUnitRelation {
 public:
  explicit SimUnitRelation(std::shared_ptr<State> s) : SimItem(std::move(s), kClassName) {}
  SIMHOST_ITEM_VIEW
  void SetUnitVariable(const Ref<host::IItemRef>& ref) override;
  Ref<host::IRelationItemList> DependentItems() override;
  void SetDependentItems(const Ref<host::IRelationItemList>& list) override;
  Json ToJson() const override;

 private:
  // Empty until SetUnitVariable runs. It is kept apart from a unit variable that was set to
  // Nothing.
  std::optional<Ref<host::IItemRef>> unit_variable_;
  Ref<host::IRelationItemList> dependent_items_;
  // Records whether SetDependentItems was called, even with Nothing.
  bool dependent_set_ = false;
};

#undef SIMHOST_ITEM_VIEW

}  // namespace simhost
