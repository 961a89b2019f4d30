#pragma once
// A menu as a record: its label and the ordered steps that add its entries.
// One routine (Compute) walks a record and makes the host calls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/component.h"
#include "variables/engine.h"

namespace menus {

using host::Ref;
using Reader = variables::VarContext;
// A test on current values; every operand is read afresh through the reader.
using Condition = bool (*)(const Reader&);

// The qualifiers an entry sets to true; display value is set before
// read-only.
enum Qualifiers : std::uint8_t { kNoQualifier = 0, kDisplayValue = 1, kReadOnly = 2 };
// A value shown for reference, not for editing.
inline constexpr std::uint8_t kShownValue = kDisplayValue | kReadOnly;

struct Step {
  enum class Type {
    kEntry,         // a named item of a kind
    kWhen,          // a test and the steps of its two branches
    kArrayMember,   // a member of an element of dynamic_variables, found at run time
    kDtmDataMember  // a member of the collection DTMData, found at run time
  };
  Type type = Type::kEntry;
  // The entry's item, or the member name of a run-time entry.
  std::string name;
  host::ItemKind kind = host::KIND_VARIABLE;
  std::uint8_t qualifiers = kNoQualifier;
  Condition condition = nullptr;
  std::vector<Step> then;
  std::vector<Step> otherwise;
  std::int16_t element = 0;
  // Where the DD declares a dynamic_variables entry ("file:line, col"), and
  // the two messages built from it once, with the record.
  std::string position;
  std::string nothing_message;
  std::string kind_message;
};

struct MenuDef {
  std::string name;
  // Two menus set no label at all.
  std::optional<std::string_view> label;
  std::vector<Step> steps;
};

Step Var(std::string_view name, std::uint8_t qualifiers = kNoQualifier);
Step Menu(std::string_view name);
Step Method(std::string_view name);
// The steps of `then` run only where the test holds, those of `otherwise`
// only where it does not; a test of a run is read once, before its first
// entry.
Step When(Condition condition, std::vector<Step> then, std::vector<Step> otherwise = {});
// Entry `element` of dynamic_variables, member `member`, declared at
// `position`.
Step ArrayMember(std::int16_t element, std::string_view member, std::string_view position,
                 std::uint8_t qualifiers = kNoQualifier);
Step DtmDataMember(std::string_view member, std::uint8_t qualifiers = kNoQualifier);

// How an _OFFLINE twin differs from its online menu. Every twin keeps the
// label, names the _OFFLINE form of each submenu and leaves every method out;
// the rest is listed per twin.
struct TwinChanges {
  // Entries left out; a test left with nothing to add goes with them.
  std::vector<std::string_view> left_out;
  std::vector<std::string_view> read_only;
  bool all_read_only = false;
  // Two entries that change places.
  std::optional<std::pair<std::string_view, std::string_view>> swapped;
  // An entry, or the test around an entry that only it fills, replaced by
  // another step (named by its online entry).
  std::vector<std::pair<std::string_view, Step>> replaced;
  // Run-time entries declared at another place (online position, offline
  // position).
  std::vector<std::pair<std::string_view, std::string_view>> positions;
};
MenuDef OfflineTwin(const MenuDef& online, const TwinChanges& changes = {});

// The menu procedure: label, a fresh list, the steps in order.
Ref<host::IDDMenu> Compute(const MenuDef& def, const Ref<host::IKernel>& kernel,
                           const Ref<host::IComponentModel>& model, Ref<host::IDDMenu>& obj);

// The menus of each group, in the order of their records.
std::vector<MenuDef> RootMenus();
std::vector<MenuDef> ProcessOperationMenus();
std::vector<MenuDef> LinearisationTableMenus();
std::vector<MenuDef> SetupMenus();
std::vector<MenuDef> SilMenus();
std::vector<MenuDef> DisplayOutputInfoMenus();
std::vector<MenuDef> DiagnosticsServiceMenus();
std::vector<MenuDef> UploadMenus();
std::vector<MenuDef> HostStandardMenus();
// The entries of the linearisation table's editor, which the upload menu
// names too.
std::vector<Step> LinearisationTableEntries();
// The linearisation table's settings as the offline setup shows them, which
// the upload menu names too.
std::vector<Step> OfflineLinearisationEntries();
// The simulation entries, named by the simulation menus.
std::vector<Step> SimulationEntries(std::uint8_t qualifiers = kNoQualifier);

// Every menu record, one per menu of the catalogue.
const std::vector<MenuDef>& AllMenus();

}  // namespace menus
