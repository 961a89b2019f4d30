/*
 * Implements an in-memory host whose kernel, component model, item collection, message log and
 * created objects all share one State: the registered items in order, an index by name and kind,
 * the current values, messages, trace and timing counters. The constructor registers a factory for
 * each simulated class in the process-wide class table, each capturing that state; the destructor
 * unregisters them and empties the item lists. Items added through the item collection land in the
 * list and index that Find, the kernel lookups and the compute passes read, and Compute hands each
 * item to the data model's compute member for its kind. Method contexts read the current session
 * through a shared holder, so StartMethodRun swaps the session without rebuilding the model.
 */
#include "simhost/sim_host.h"

#include <algorithm>
#include <unordered_map>

#include "platform/class_table.h"
#include "simhost/command_objects.h"
#include "simhost/method_context.h"

namespace simhost {
namespace {

// Error code carried by every "no registered item" failure raised by the kernel lookups and by
// Compute.
constexpr host::HResult kNotRegistered = static_cast<host::HResult>(0x80040200u);

// The error's source is "SimHost." plus `what`, so a failed GetVariable reports
// "SimHost.Kernel.GetVariable".
host::Error NotRegistered(const std::string& what, const std::string& name) {
  return host::Error(kNotRegistered, "SimHost." + what, "no registered item \"" + name + "\"");
}

// A ref that is null or not this host's SimItemRef yields an empty name, which the index lookups
// then search under.
std::string NameOf(const Ref<host::IItemRef>& ref) {
  auto r = std::dynamic_pointer_cast<SimItemRef>(ref);
  return r ? r->name() : std::string();
}

// A found item with its name, which the lookup's arguments do not show.
std::string Found(const Ref<host::IDDItem>& item) {
  // Null or non-simulated items fall back to the id alone.
  auto sim = std::dynamic_pointer_cast<SimItem>(item);
  return sim ? IdOf(item) + " " + Quote(sim->name()) : IdOf(item);
}

// Add keeps every object in `items`, duplicates included, while the index holds one object per
// name and kind.
class SimItemCollection final : public SimObject, public host::IItemCollection {
 public:
  explicit SimItemCollection(std::shared_ptr<State> s) : SimObject(std::move(s), "Items") {
    id_ = "Items";
  }
  void Add(const Ref<host::IDDItem>& item) override {
    HostCallTimer timer(*state_);
    Log([&] { return "Add(" + IdOf(item) + ")"; });
    auto sim = std::dynamic_pointer_cast<SimItem>(item);
    // Rejected before any change, so the list and the index never disagree about a foreign object.
    if (!sim) throw host::Error(host::kPointer, "Items.Add", "not an item of this host");
    state_->items.push_back(item);
    // A later item with the same name and kind replaces the indexed one; the earlier object stays
    // in `items`.
    state_->item_index[{sim->name(), sim->kind()}] = item;
  }
  Ref<host::IDDItem> Item(const Ref<host::IItemRef>& ref) override {
    HostCallTimer timer(*state_);
    auto r = std::dynamic_pointer_cast<SimItemRef>(ref);
    // Unlike the kernel lookups, a missing or foreign ref gives Nothing here instead of an error.
    auto it = r ? state_->item_index.find({r->name(), r->kind()}) : state_->item_index.end();
    if (it == state_->item_index.end()) {
      Log([&] { return "Item(" + IdOf(ref) + ") -> Nothing"; });
      return nullptr;
    }
    Log([&] { return "Item(" + IdOf(ref) + ") -> " + IdOf(it->second); });
    return it->second;
  }
};

class SimMessageLog final : public SimObject, public host::IMessageLog {
 public:
  explicit SimMessageLog(std::shared_ptr<State> s) : SimObject(std::move(s), "MessageLog") {
    id_ = "MessageLog";
  }
  // ComputeAll uses the length of this list to tell which messages one compute request wrote.
  void AddMessage(const std::string& text) override {
    HostCallTimer timer(*state_);
    Log([&] { return "AddMessage(" + Quote(text) + ")"; });
    state_->messages.push_back(text);
  }
};

class SimComponentModel final : public SimObject, public host::IComponentModel {
 public:
  // The holder `run` is the one SimHost::StartMethodRun writes into, so this model sees each new
  // session.
  SimComponentModel(std::shared_ptr<State> s, std::shared_ptr<std::shared_ptr<MethodSession>> run)
      : SimObject(s, "ComponentModel"),
        run_(std::move(run)),
        items_(std::make_shared<SimItemCollection>(s)),
        log_(std::make_shared<SimMessageLog>(s)) {
    id_ = "ComponentModel";
  }
  Ref<host::IItemCollection> Items() override {
    HostCallTimer timer(*state_);
    Log([&] { return "Items -> Items"; });
    return items_;
  }
  Ref<host::IMessageLog> MessageLog() override {
    HostCallTimer timer(*state_);
    Log([&] { return "MessageLog -> MessageLog"; });
    return log_;
  }
  Ref<host::IMethodContext> GetMethodContext(const Ref<host::IDDItem>& item,
                                             const std::string& name) override {
    HostCallTimer timer(*state_);
    // The context takes the session that is current at the moment of this call.
    auto context = std::make_shared<SimMethodContext>(state_, *run_);
    // Only while tracing is on is the call entered, with its arguments and result, in the current
    // session's list of calls.
    if (state_->tracing) {
      Recorded(
          (*run_)->calls,
          {{"call", "GetMethodContext"}, {"args", {IdOf(item), name}}, {"result", context->id()}},
          [&] {
            return "GetMethodContext(" + IdOf(item) + ", " + Quote(name) + ") -> " + context->id();
          });
    }
    return context;
  }

 private:
  std::shared_ptr<std::shared_ptr<MethodSession>> run_;
  Ref<host::IItemCollection> items_;
  Ref<host::IMessageLog> log_;
};

class SimKernel final : public SimObject, public host::IKernel {
 public:
  explicit SimKernel(std::shared_ptr<State> s) : SimObject(std::move(s), "Kernel") {
    id_ = "Kernel";
  }
  // Variable, array and collection lookups throw NotRegistered when the name and kind are absent.
  Ref<host::IDDVariable> GetVariable(const Ref<host::IItemRef>& ref) override {
    HostCallTimer timer(*state_);
    return Lookup<host::IDDVariable>("GetVariable", ref, host::KIND_VARIABLE);
  }
  Ref<host::IDDArray> GetArray(const Ref<host::IItemRef>& ref) override {
    HostCallTimer timer(*state_);
    return Lookup<host::IDDArray>("GetArray", ref, host::KIND_ARRAY);
  }
  Ref<host::IDDMemberCollection> GetCollection(const Ref<host::IItemRef>& ref) override {
    HostCallTimer timer(*state_);
    return Lookup<host::IDDMemberCollection>("GetCollection", ref, host::KIND_COLLECTION);
  }
  Ref<host::IDDMethod> GetMethod(const Ref<host::IItemRef>& ref) override {
    HostCallTimer timer(*state_);
    // An abort list may name a method this host does not know: Nothing.
    if (!state_->item_index.count({NameOf(ref), host::KIND_METHOD})) {
      Log([&] { return "GetMethod(" + IdOf(ref) + ") -> Nothing"; });
      return nullptr;
    }
    return Lookup<host::IDDMethod>("GetMethod", ref, host::KIND_METHOD);
  }
  Ref<host::IDDItem> GetArrayElement(const Ref<host::IDDArray>& array,
                                     const host::Variant& index) override {
    HostCallTimer timer(*state_);
    // The element search itself happens in FindArrayElement; this member only times and traces it.
    auto found = FindArrayElement(*state_, array, index);
    Log([&] {
      return "GetArrayElement(" + IdOf(array) + ", " + index.ToString() + ") -> " + Found(found);
    });
    return found;
  }
  Ref<host::IDDItem> GetCollectionMember(const Ref<host::IDDMemberCollection>& collection,
                                         const host::Variant& member) override {
    HostCallTimer timer(*state_);
    auto found = FindCollectionMember(*state_, collection, member);
    Log([&] {
      return "GetCollectionMember(" + IdOf(collection) + ", " + member.ToString() + ") -> " +
             Found(found);
    });
    return found;
  }

 private:
  // Finds the item by name and kind, throwing NotRegistered when absent; an indexed object that
  // does not implement View casts to null and is returned as Nothing.
  template <class View>
  Ref<View> Lookup(const char* member, const Ref<host::IItemRef>& ref, host::ItemKind kind) {
    auto call = [&] { return std::string(member) + "(" + IdOf(ref) + ")"; };
    auto it = state_->item_index.find({NameOf(ref), kind});
    if (it == state_->item_index.end()) {
      // The trace shows the failure before the exception leaves.
      Log([&] { return call() + " -> error"; });
      throw NotRegistered(std::string("Kernel.") + member, NameOf(ref));
    }
    auto view = std::dynamic_pointer_cast<View>(it->second);
    Log([&] { return call() + " -> " + IdOf(view); });
    return view;
  }
};

template <class T>
void Install(std::vector<std::string>& installed, const std::shared_ptr<State>& state) {
  std::string name = T::kClassName;
  // The factory holds the state by shared pointer, so the class table keeps it alive until the
  // destructor unregisters this name.
  platform::ClassTable::Instance().Register(name, [state, name]() -> host::Ref<host::IObject> {
    HostCallTimer timer(*state);
    auto obj = std::make_shared<T>(state);
    state->LogCreation(obj->id());
    return obj;
  });
  // The destructor unregisters exactly the names collected here.
  installed.push_back(name);
}

}  // namespace

VariablePositions::Map::const_iterator VariablePositions::find(const std::string& name) {
  // Items are only ever added while the host lives.
  for (; indexed_ < items_.size(); ++indexed_) {
    auto item = std::dynamic_pointer_cast<SimItem>(items_[indexed_]);
    // Positions count from 1 over all items, not just variables: items [command A, variable X,
    // variable Y] give X→2, Y→3; a repeated name keeps its first position.
    if (item->kind() == host::KIND_VARIABLE) positions_.try_emplace(item->name(), indexed_ + 1);
  }
  return positions_.find(name);
}

SimHost::SimHost()
    : state_(std::make_shared<State>()),
      method_run_(
          std::make_shared<std::shared_ptr<MethodSession>>(std::make_shared<MethodSession>())) {
  Install<SimItemRef>(installed_classes_, state_);
  Install<SimReferenceList>(installed_classes_, state_);
  Install<SimRelationItemList>(installed_classes_, state_);
  Install<SimVariable>(installed_classes_, state_);
  Install<SimCommand>(installed_classes_, state_);
  Install<SimMenu>(installed_classes_, state_);
  Install<SimMenuItemList>(installed_classes_, state_);
  Install<SimMenuItem>(installed_classes_, state_);
  Install<SimMethod>(installed_classes_, state_);
  Install<SimRefreshRelation>(installed_classes_, state_);
  Install<SimUnitRelation>(installed_classes_, state_);
  Install<SimArray>(installed_classes_, state_);
  Install<SimCollection>(installed_classes_, state_);
  Install<SimTypeDescriptor>(installed_classes_, state_);
  Install<SimEnumEntry>(installed_classes_, state_);
  Install<SimBitEnumEntry>(installed_classes_, state_);
  Install<SimBitStatus>(installed_classes_, state_);
  Install<SimOutputStatusList>(installed_classes_, state_);
  Install<SimOutputStatus>(installed_classes_, state_);
  Install<SimIndexList>(installed_classes_, state_);
  Install<SimElementList>(installed_classes_, state_);
  Install<SimArrayElement>(installed_classes_, state_);
  Install<SimDataItem>(installed_classes_, state_);
  Install<SimDataItemList>(installed_classes_, state_);
  Install<SimTransaction>(installed_classes_, state_);
  Install<SimResponseCode>(installed_classes_, state_);
  Install<SimResponseCodeList>(installed_classes_, state_);
  Install<SimMemberList>(installed_classes_, state_);
  Install<SimCollectionMember>(installed_classes_, state_);
  kernel_ = std::make_shared<SimKernel>(state_);
  Install<SimCharArray>(installed_classes_, state_);
  model_ = std::make_shared<SimComponentModel>(state_, method_run_);
  // The command and relation lists are plain reference lists renamed here; RegisterAll passes the
  // same two to every Init call.
  auto commands = std::make_shared<SimReferenceList>(state_);
  commands->set_id("CommandList");
  command_list_ = commands;
  auto relations = std::make_shared<SimReferenceList>(state_);
  relations->set_id("RelationList");
  relation_list_ = relations;
  // The host's own objects are named; what the component creates counts from 1.
  state_->serials.clear();
}

SimHost::~SimHost() {
  // Objects still held elsewhere keep their state alive; only new creations through these names
  // stop.
  for (const auto& name : installed_classes_) platform::ClassTable::Instance().Unregister(name);
  // Every object holds the state, and the state holds the registered items:
  // break the cycle so that the host's objects go with it.
  state_->item_index.clear();
  state_->items.clear();
}

namespace {

// The time the clock takes between two reads, counted in every timed call:
// the median of many back-to-back reads.
std::chrono::nanoseconds ClockCost() {
  // Measured once per process on first use: 1001 back-to-back read pairs, and nth_element puts the
  // median at index 500.
  static const std::chrono::nanoseconds cost = [] {
    std::vector<std::chrono::nanoseconds> gaps(1001);
    for (auto& gap : gaps) {
      const auto a = std::chrono::steady_clock::now();
      const auto b = std::chrono::steady_clock::now();
      gap = b - a;
    }
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
  }();
  return cost;
}

}  // namespace

std::chrono::nanoseconds SimHost::host_time() const {
  const State& s = *state_;
  // No timed sample means no estimate, and it also avoids dividing by zero.
  if (s.timed_calls == 0) return std::chrono::nanoseconds{0};
  // Each timed call's total includes one clock cost, removed before averaging: 1000 ns over 10
  // timed calls with a 20 ns cost gives (1000 − 200) / 10 = 80 ns per call.
  const double per_call =
      static_cast<double>(
          (s.timed - ClockCost() * static_cast<std::int64_t>(s.timed_calls)).count()) /
      static_cast<double>(s.timed_calls);
  // The per-call average, floored at zero, is scaled to every call: 80 ns × 50 host calls = 4000
  // ns.
  return std::chrono::nanoseconds(
      static_cast<std::int64_t>(std::max(0.0, per_call) * static_cast<double>(s.host_calls)));
}

std::chrono::nanoseconds SimHost::timing_overhead() const {
  // Two clock reads per timed call: with a 20 ns cost and 10 timed calls, 400 ns.
  return 2 * ClockCost() * static_cast<std::int64_t>(state_->timed_calls);
}

void SimHost::ResetHostTime() {
  ClockCost();  // measured now, not inside a measurement
  state_->host_calls = 0;
  state_->timed_calls = 0;
  state_->timed = std::chrono::nanoseconds{0};
}

void SimHost::StartMethodRun(MethodScript script) {
  *method_run_ = std::make_shared<MethodSession>(std::move(script));
}

// Always refers to the session most recently started, or the empty one the constructor makes.
const MethodSession& SimHost::method_session() const { return **method_run_; }

void SimHost::SetValue(const std::string& variable, host::Variant value) {
  state_->values[variable] = std::move(value);
}

host::Variant SimHost::GetValue(const std::string& variable) const {
  auto it = state_->values.find(variable);
  // An unset variable reads as a 32-bit integer 0, not as an error.
  return it == state_->values.end() ? host::Variant(std::int32_t{0}) : it->second;
}

// Fixed order: variables, commands, menus, edit displays, methods, relations, arrays, collections;
// each gets the same model and the same two lists.
void SimHost::RegisterAll(host::IDDDataModel& dm) {
  dm.InitVariables(model_, command_list_, relation_list_);
  dm.InitCommands(model_, command_list_, relation_list_);
  dm.InitMenus(model_, command_list_, relation_list_);
  dm.InitEditDisplays(model_, command_list_, relation_list_);
  dm.InitMethods(model_, command_list_, relation_list_);
  dm.InitRelations(model_, command_list_, relation_list_);
  dm.InitArrays(model_, command_list_, relation_list_);
  dm.InitCollections(model_, command_list_, relation_list_);
}

Ref<host::IDDItem> SimHost::Find(const std::string& name, host::ItemKind kind) const {
  // Untraced and untimed, unlike the kernel's lookups.
  auto it = state_->item_index.find({name, kind});
  return it == state_->item_index.end() ? nullptr : it->second;
}

ScriptNames SimHost::RegisteredNames() const {
  // The predicates hold the state and read the live index, so names registered after this call
  // also count.
  auto registered = [state = state_](host::ItemKind kind) {
    return [state, kind](const std::string& name) {
      return state->item_index.contains({name, kind});
    };
  };
  return {registered(host::KIND_VARIABLE), registered(host::KIND_METHOD)};
}

Ref<host::IDDItem> SimHost::FindAnyKind(const std::string& name) const {
  // Kinds are tried from 0 upward, so a name registered under several kinds resolves to the lowest
  // kind value.
  for (int kind = 0; kind <= host::KIND_COLLECTION; ++kind) {
    if (auto item = Find(name, static_cast<host::ItemKind>(kind))) return item;
  }
  return nullptr;
}

std::string SimHost::KindName(std::int32_t kind) {
  static const char* const kNames[] = {
      "variable", "command",          "menu",          "edit-display",
      "method",   "refresh-relation", "unit-relation", "write-as-one-relation",
      "array",    "collection"};
  // Any value outside 0 through the collection kind names itself "unknown".
  return kind >= 0 && kind <= host::KIND_COLLECTION ? kNames[kind] : "unknown";
}

std::optional<host::ItemKind> SimHost::KindFromName(const std::string& name) {
  for (int kind = 0; kind <= host::KIND_COLLECTION; ++kind) {
    // "unknown" never matches, since only in-range kinds are compared, so it gives nullopt.
    if (KindName(kind) == name) return static_cast<host::ItemKind>(kind);
  }
  return std::nullopt;
}

void SimHost::Compute(host::IDDDataModel& dm, const std::string& item_name) {
  // Resolution is by name alone through FindAnyKind, so the object computed is the one that lookup
  // returns.
  auto item = FindAnyKind(item_name);
  if (!item) throw NotRegistered("Compute", item_name);
  auto sim = std::dynamic_pointer_cast<SimItem>(item);
  std::string name = item_name;
  switch (sim->kind()) {
    case host::KIND_VARIABLE: {
      Ref<host::IDDVariable> obj = std::dynamic_pointer_cast<host::IDDVariable>(item);
      dm.ComputeVarAttrs(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_COMMAND: {
      Ref<host::IDDHartCommand> obj = std::dynamic_pointer_cast<host::IDDHartCommand>(item);
      dm.ComputeCmdAttrs(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_MENU: {
      Ref<host::IDDMenu> obj = std::dynamic_pointer_cast<host::IDDMenu>(item);
      dm.ComputeMenuAttrs(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_METHOD: {
      Ref<host::IDDMethod> obj = std::dynamic_pointer_cast<host::IDDMethod>(item);
      dm.ComputeMethodAttrs(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_REFRESH_RELATION: {
      Ref<host::IDDRefreshRelation> obj = std::dynamic_pointer_cast<host::IDDRefreshRelation>(item);
      dm.ComputeRefreshSpecifier(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_UNIT_RELATION: {
      Ref<host::IDDUnitRelation> obj = std::dynamic_pointer_cast<host::IDDUnitRelation>(item);
      dm.ComputeUnitSpecifier(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_ARRAY: {
      Ref<host::IDDArray> obj = std::dynamic_pointer_cast<host::IDDArray>(item);
      dm.ComputeArrayAttrs(kernel_, model_, name, obj);
      break;
    }
    case host::KIND_COLLECTION: {
      Ref<host::IDDMemberCollection> obj =
          std::dynamic_pointer_cast<host::IDDMemberCollection>(item);
      dm.ComputeCollectionAttrs(kernel_, model_, name, obj);
      break;
    }
    // Any other kind computes nothing.
    default: break;
  }
}

void SimHost::FillArraysAndCollections(host::IDDDataModel& dm) {
  for (auto kind : {host::KIND_ARRAY, host::KIND_COLLECTION}) {
    // Iterates over a copy, so items added while computing are not visited in this pass and cannot
    // invalidate the loop.
    auto items = state_->items;
    for (const auto& item : items) {
      auto sim = std::dynamic_pointer_cast<SimItem>(item);
      if (sim->kind() == kind) Compute(dm, sim->name());
    }
  }
}

void SimHost::ComputeAll(
    host::IDDDataModel& dm,
    const std::function<void(const Ref<host::IDDItem>&, std::size_t)>& computed) {
  FillArraysAndCollections(dm);
  auto items = state_->items;
  for (const auto& item : items) {
    // Taken before the request: with 3 messages already logged and 2 written by this item, the
    // callback gets 3, and its messages sit at 3 and 4.
    const std::size_t first_message = state_->messages.size();
    // Arrays and collections were already computed once by FillArraysAndCollections and are
    // computed again here.
    Compute(dm, std::dynamic_pointer_cast<SimItem>(item)->name());
    if (computed) computed(item, first_message);
  }
}

Json SimHost::Dump(const Ref<host::IDDItem>& item) const { return JsonOf(item); }

Json SimHost::DumpAll() const {
  // The document keeps registration order, and its objects find a key by
  // searching every key before it: the names are indexed here and each
  // entry is moved in once, so the dump is linear in the number of items.
  struct Group {
    std::string kind;
    std::vector<std::pair<std::string, Json>> items;
    std::unordered_map<std::string, std::size_t> index;
  };
  std::vector<Group> groups;
  std::unordered_map<std::int32_t, std::size_t> group_of_kind;
  for (const auto& item : state_->items) {
    auto sim = std::dynamic_pointer_cast<SimItem>(item);
    // Kinds appear in the order their first item was registered: variable a, command b, variable c
    // give variable {a, c} and then command {b}.
    auto [g, new_kind] = group_of_kind.try_emplace(sim->kind(), groups.size());
    if (new_kind) groups.push_back({KindName(sim->kind()), {}, {}});
    Group& group = groups[g->second];
    std::string name = sim->name();
    auto [at, new_name] = group.index.try_emplace(name, group.items.size());
    // An item registered twice keeps its first place and shows the later object.
    if (new_name) {
      group.items.emplace_back(std::move(name), sim->ToJson());
    } else {
      group.items[at->second].second = sim->ToJson();
    }
  }
  Json all = Json::object();
  // The object is filled by reserve and emplace_back on its underlying store, which keeps
  // insertion order.
  auto& kinds = all.get_ref<Json::object_t&>();
  kinds.reserve(groups.size());
  for (auto& group : groups) {
    Json members = Json::object();
    auto& entries = members.get_ref<Json::object_t&>();
    entries.reserve(group.items.size());
    // Each entry is moved in exactly once; nothing searches the object's keys while it is built.
    for (auto& [name, json] : group.items) entries.emplace_back(std::move(name), std::move(json));
    kinds.emplace_back(std::move(group.kind), std::move(members));
  }
  return all;
}

}  // namespace simhost
