/*
 * Builds the step records that the menu files list, derives offline twins from online records, and
 * runs the menu procedure. OfflineTwin copies an online step tree and applies a TwinChanges record
 * to it recursively. Compute labels the host menu object and gives it a fresh item list. Walk then
 * runs the steps in order: it reads each test once when reached and walks only the chosen branch,
 * and every other step becomes one host menu item appended to that list. Run-time entries are
 * looked up through the kernel on every compute.
 */
#include <algorithm>

#include "commands/runtime_reference.h"
#include "menus/menu_def.h"

namespace menus {

// Records ---------------------------------------------------------------------

namespace {

// This is the base record. Its type stays kEntry and its test and position fields stay empty.
Step Named(std::string_view name, host::ItemKind kind, std::uint8_t qualifiers) {
  Step s;
  s.name = std::string(name);
  s.kind = kind;
  s.qualifiers = qualifiers;
  return s;
}

// The messages are whole texts, made once with the record.
void SetPosition(Step& s, std::string_view position) {
  // Both messages begin with the position, so a logged failure names the declaration. Calling this
  // again, as the twins do with offline positions, rebuilds both messages.
  s.position = std::string(position);
  s.nothing_message = s.position + ": " + std::string(commands::kEvaluatesToNothing);
  s.kind_message = s.position + ": " + std::string(commands::kMustBeMenuEntry);
}

}  // namespace

Step Var(std::string_view name, std::uint8_t qualifiers) {
  return Named(name, host::KIND_VARIABLE, qualifiers);
}
Step Menu(std::string_view name) { return Named(name, host::KIND_MENU, kNoQualifier); }
Step Method(std::string_view name) { return Named(name, host::KIND_METHOD, kNoQualifier); }

// A test carries no name of its own. EntryNames therefore looks into its branches rather than
// recording the test.
Step When(Condition condition, std::vector<Step> then, std::vector<Step> otherwise) {
  Step s;
  s.type = Step::Type::kWhen;
  s.condition = condition;
  s.then = std::move(then);
  s.otherwise = std::move(otherwise);
  return s;
}

Step ArrayMember(std::int16_t element, std::string_view member, std::string_view position,
                 std::uint8_t qualifiers) {
  // The step starts as a variable entry so that name and qualifiers are set. It then becomes a
  // run-time entry, and only this kind gets a position and messages.
  Step s = Named(member, host::KIND_VARIABLE, qualifiers);
  s.type = Step::Type::kArrayMember;
  s.element = element;
  SetPosition(s, position);
  return s;
}

Step DtmDataMember(std::string_view member, std::uint8_t qualifiers) {
  // No position is set, so the messages stay empty. A failed DTMData lookup is checked by
  // host::Require instead.
  Step s = Named(member, host::KIND_VARIABLE, qualifiers);
  s.type = Step::Type::kDtmDataMember;
  return s;
}

// Offline twins -------------------------------------------------------------------

namespace {

constexpr std::string_view kOffline = "_OFFLINE";

bool Contains(const std::vector<std::string_view>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The entry names a test adds, in either branch.
void EntryNames(const Step& s, std::vector<std::string>& out) {
  // Collects the names of leaves, including run-time member names and the leaves of nested tests.
  if (s.type != Step::Type::kWhen) {
    out.push_back(s.name);
    return;
  }
  for (const auto& t : s.then) EntryNames(t, out);
  for (const auto& t : s.otherwise) EntryNames(t, out);
}

// Returns the first replacement whose online name equals every name the step adds, and returns
// none for a step that adds no names. For example, Operation's inner test adds {DatHandling,
// DatHandling}, so it matches. The outer test adds VaultrecAvailable as well, so it does not.
const Step* Replacement(const Step& s, const TwinChanges& changes) {
  std::vector<std::string> names;
  EntryNames(s, names);
  for (const auto& replaced : changes.replaced) {
    const auto& name = replaced.first;
    if (!names.empty() &&
        std::all_of(names.begin(), names.end(), [&](const std::string& n) { return n == name; })) {
      return &replaced.second;
    }
  }
  return nullptr;
}

// Each step is copied, not moved, so the online tree is left unchanged and can be twinned again.
std::vector<Step> TwinSteps(const std::vector<Step>& online, const TwinChanges& changes) {
  std::vector<Step> out;
  for (const auto& s : online) {
    // A replacement is inserted exactly as given, with no _OFFLINE suffix, no qualifier change and
    // no recursion.
    if (const Step* replacement = Replacement(s, changes)) {
      out.push_back(*replacement);
      continue;
    }
    Step t = s;
    if (t.type == Step::Type::kWhen) {
      // Recursing applies the same changes inside tests. A test whose branches both end up empty,
      // for instance one that held only methods, is dropped.
      t.then = TwinSteps(s.then, changes);
      t.otherwise = TwinSteps(s.otherwise, changes);
      if (t.then.empty() && t.otherwise.empty()) continue;
      out.push_back(std::move(t));
      continue;
    }
    if (t.type == Step::Type::kEntry) {
      // Dropping happens before the swap, so left_out is matched against online names.
      if (t.kind == host::KIND_METHOD || Contains(changes.left_out, t.name)) continue;
      if (changes.swapped) {
        if (t.name == changes.swapped->first) {
          t.name = std::string(changes.swapped->second);
        } else if (t.name == changes.swapped->second) {
          t.name = std::string(changes.swapped->first);
        }
      }
      // The read_only list is matched against the online name s.name, not the swapped one. Swapped
      // entries keep their own qualifiers.
      if (changes.all_read_only || Contains(changes.read_only, s.name)) t.qualifiers |= kReadOnly;
      // The suffix is added last, after any swap, so a swapped submenu name also gets its _OFFLINE
      // form.
      if (t.kind == host::KIND_MENU) t.name += kOffline;
    }
    for (const auto& [online_position, offline_position] : changes.positions) {
      // Only run-time array entries are matched. One with no listed pair keeps its online position
      // and messages.
      if (t.type == Step::Type::kArrayMember && t.position == online_position) {
        SetPosition(t, offline_position);
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

MenuDef OfflineTwin(const MenuDef& online, const TwinChanges& changes) {
  // The twin reuses the online label unchanged, including an absent one.
  return {online.name + std::string(kOffline), online.label, TwinSteps(online.steps, changes)};
}

// The menu procedure -------------------------------------------------------------

namespace {

// The struct holds references to Compute's arguments, so it must not outlive that call. The reader
// and the lookup are built once per compute and shared by every step.
struct Walk {
  const Ref<host::IKernel>& kernel;
  const Ref<host::IComponentModel>& model;
  const Ref<host::IDDMenu>& obj;
  Reader reader{kernel, model, nullptr};
  commands::Lookup lookup{kernel, model};

  // The item an entry of dynamic_variables shows: the member of the element,
  // when both exist and the member is of a kind a menu can show; otherwise
  // Nothing, with the entry's messages.
  Ref<host::IItemRef> ArrayMemberReference(const Step& s) const {
    // The callback logs this entry's "nothing" message. An empty result still produces a menu
    // item, just with an empty reference.
    auto reference = commands::FindMember(lookup, "dynamic_variables", s.element, s.name,
                                          [&] { lookup.Log(s.nothing_message); });
    if (!reference) return nullptr;
    // All four comparisons are made, each with its own read.
    if (!Reader::Any({reference->Kind() == host::KIND_VARIABLE,
                      reference->Kind() == host::KIND_MENU,
                      reference->Kind() == host::KIND_EDIT_DISPLAY,
                      reference->Kind() == host::KIND_METHOD})) {
      lookup.Log(s.kind_message);
      return nullptr;
    }
    return reference;
  }

  // The item a member of DTMData refers to; neither lookup may come back
  // empty.
  Ref<host::IItemRef> DtmDataMemberReference(const Step& s) const {
    // The collection is looked up first, then the member named by the step. Every intermediate
    // result passes through Require.
    auto ref = variables::NewRef("DTMData", host::KIND_COLLECTION);
    const auto& k = host::Require(kernel, "Kernel");
    auto collection =
        host::Require(host::Require(k->GetCollection(ref), "GetCollection")->AsItem(), "AsItem")
            ->AsCollection();
    return host::Require(k->GetCollectionMember(collection, host::Variant(s.name)),
                         "GetCollectionMember")
        ->Reference();
  }

  void Add(const Step& s) const {
    // The item is created before the switch. A kWhen step returns here without adding it, although
    // Run never passes a test to this function.
    auto item = host::New<host::IMenuItem>();
    Ref<host::IItemRef> reference;
    switch (s.type) {
      case Step::Type::kEntry:
        reference = host::New<host::IItemRef>();
        reference->Init(s.name, s.kind);
        break;
      case Step::Type::kArrayMember: reference = ArrayMemberReference(s); break;
      case Step::Type::kDtmDataMember: reference = DtmDataMemberReference(s); break;
      case Step::Type::kWhen: return;
    }
    item->SetReference(reference);
    if (s.qualifiers & kDisplayValue) item->SetQualifier(host::QUALIFIER_DISPLAY_VALUE, true);
    if (s.qualifiers & kReadOnly) item->SetQualifier(host::QUALIFIER_READ_ONLY, true);
    // Items are appended in walk order to the list Compute has just set.
    host::Require(obj->Items(), "Items")->Add(item, 0, 0);
  }

  void Run(const std::vector<Step>& steps) const {
    for (const auto& s : steps) {
      if (s.type == Step::Type::kWhen) {
        // A test is read only when the walk reaches it, so a nested test is read only if its outer
        // branch was chosen. For example, DataMemoryTransferRunning is read only in the
        // all-parameters view.
        Run(s.condition(reader) ? s.then : s.otherwise);
      } else {
        Add(s);
      }
    }
  }
};

}  // namespace

Ref<host::IDDMenu> Compute(const MenuDef& def, const Ref<host::IKernel>& kernel,
                           const Ref<host::IComponentModel>& model, Ref<host::IDDMenu>& obj) {
  // The menu object is checked before anything else. The label is set only when the record has
  // one, so the two print menus leave the object's existing label as it is.
  const auto& menu = host::Require(obj, "Obj");
  if (def.label) menu->SetLabel(std::string(*def.label));
  // A fresh list on every compute stops repeated calls from piling up entries.
  menu->SetItems(host::New<host::IMenuItemList>());
  Walk{kernel, model, menu}.Run(def.steps);
  return obj;
}

}  // namespace menus
