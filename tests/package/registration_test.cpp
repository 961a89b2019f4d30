// Registration as the host sees it: the exact host calls per item, the items
// and list entries each Init member produces, and what stays behind when a
// host call fails part-way.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "package/catalogue.h"
#include "package/classes.h"
#include "platform/class_table.h"
#include "simhost/sim_host.h"
#include "tests/support/failing_host.h"

namespace package {
namespace {

using host::Ref;

using InitMember = void (host::IDDDataModel::*)(const Ref<host::IComponentModel>&,
                                                const Ref<host::IReferenceList>&,
                                                const Ref<host::IReferenceList>&);

// Each case pairs a name for SCOPED_TRACE with a pointer to an interface member, so the tests call
// registration through host::IDDDataModel exactly as the host would.
struct InitCase {
  const char* member;
  InitMember init;
  // The kinds it registers, in the order it registers them.
  std::vector<host::ItemKind> kinds;
};

// The eight members in the order the tests call them.
const std::vector<InitCase>& InitMembers() {
  // Built once on first use. The order matters because the serial numbers in the expected trace
  // run on across members in this order. InitEditDisplays has no kinds, so it adds no expected
  // lines.
  static const std::vector<InitCase> kMembers = {
      {"InitVariables", &host::IDDDataModel::InitVariables, {host::KIND_VARIABLE}},
      {"InitCommands", &host::IDDDataModel::InitCommands, {host::KIND_COMMAND}},
      {"InitMenus", &host::IDDDataModel::InitMenus, {host::KIND_MENU}},
      {"InitEditDisplays", &host::IDDDataModel::InitEditDisplays, {}},
      {"InitMethods", &host::IDDDataModel::InitMethods, {host::KIND_METHOD}},
      {"InitRelations",
       &host::IDDDataModel::InitRelations,
       {host::KIND_UNIT_RELATION, host::KIND_REFRESH_RELATION}},
      {"InitArrays", &host::IDDDataModel::InitArrays, {host::KIND_ARRAY}},
      {"InitCollections", &host::IDDDataModel::InitCollections, {host::KIND_COLLECTION}},
  };
  return kMembers;
}

// Gives the class name under which the simulated host traces each kind's object, e.g. "new
// DDHartCommand#1". An unknown kind yields "?", so a wrong expectation shows up as a visible
// mismatch rather than a crash.
const char* ClassOf(host::ItemKind kind) {
  switch (kind) {
    case host::KIND_VARIABLE: return "DDVariable";
    case host::KIND_COMMAND: return "DDHartCommand";
    case host::KIND_MENU: return "DDMenu";
    case host::KIND_METHOD: return "DDMethod";
    case host::KIND_REFRESH_RELATION: return "DDRefreshRelation";
    case host::KIND_UNIT_RELATION: return "DDUnitRelation";
    case host::KIND_ARRAY: return "DDArray";
    case host::KIND_COLLECTION: return "DDMemberCollection";
    default: return "?";
  }
}

// Casts a host interface back to its simulator class; the result is null for an object the
// simulator did not make, so callers assert before using it where that matters.
std::shared_ptr<simhost::SimItem> Sim(const Ref<host::IDDItem>& item) {
  return std::dynamic_pointer_cast<simhost::SimItem>(item);
}
std::shared_ptr<simhost::SimItemRef> Sim(const Ref<host::IItemRef>& ref) {
  return std::dynamic_pointer_cast<simhost::SimItemRef>(ref);
}
// The cast result is dereferenced unchecked, so the list must be one the simulated host handed
// out.
const std::vector<Ref<host::IItemRef>>& Refs(const Ref<host::IReferenceList>& list) {
  return std::dynamic_pointer_cast<simhost::SimReferenceList>(list)->refs();
}

// Keeps catalogue order, which the tests compare with registration order.
std::vector<std::string> CatalogueNames(host::ItemKind kind) {
  std::vector<std::string> names;
  for (const auto& item : Catalogue(kind)) names.emplace_back(item.name);
  return names;
}

// Where two traces part, with a little context; empty when they are equal.
std::string FirstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected) {
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  if (i == actual.size() && i == expected.size()) return "";
  auto at = [](const std::vector<std::string>& v, std::size_t k) {
    return k < v.size() ? v[k] : std::string("<end>");
  };
  return "line " + std::to_string(i) + ": got '" + at(actual, i) + "', expected '" +
         at(expected, i) + "' (previous line '" + (i ? actual[i - 1] : std::string()) + "')";
}

using testing_support::FailCreationAfter;

// Each test gets a fresh simulated host and model, so traces and serial numbers start anew.
class RegistrationTest : public ::testing::Test {
 protected:
  // The member pointer belongs to the interface, so the model is cast to host::IDDDataModel&
  // before the call; it always receives the simulator's component model and both lists.
  void Call(const InitCase& c) {
    (static_cast<host::IDDDataModel&>(model).*c.init)(sim.model(), sim.command_list(),
                                                      sim.relation_list());
  }
  // The list ids are trace prefixes; expectations are built from them rather than from fixed text.
  std::string CommandListId() const { return simhost::IdOf(sim.command_list()); }
  std::string RelationListId() const { return simhost::IdOf(sim.relation_list()); }

  // Declared before model, so the model is destroyed first.
  simhost::SimHost sim;
  DDDataModel model;
};

// Eight trace lines cover one command. The "1" passed to Init is the command kind's numeric value,
// as the next test builds Init lines with std::to_string(kind).
TEST_F(RegistrationTest, OneCommandIsSevenStepsWithOneReference) {
  model.InitCommands(sim.model(), sim.command_list(), sim.relation_list());
  const std::vector<std::string> first(sim.trace().begin(), sim.trace().begin() + 8);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "new DDHartCommand#1",
                       "new ItemRef#1",
                       "ItemRef#1.Init(\"read_unique_identifier\", 1)",
                       CommandListId() + ".Add(ItemRef#1, 0, 0)",
                       "DDHartCommand#1.Reference = ItemRef#1",
                       "DDHartCommand#1.AsItem -> DDHartCommand#1",
                       "ComponentModel.Items -> Items",
                       "Items.Add(DDHartCommand#1)",
                   }));
  // The second command's object follows at once, so nothing is traced between two items.
  EXPECT_EQ(sim.trace()[8], "new DDHartCommand#2");

  // The entry in CommandList is the very reference the object holds.
  auto read_pv = Sim(sim.Find("read_pv", host::KIND_COMMAND));
  ASSERT_TRUE(read_pv);
  ASSERT_GE(Refs(sim.command_list()).size(), 2u);
  // Index 1 because read_pv is the second command in the catalogue. The shared pointers compare by
  // identity, not by content.
  EXPECT_EQ(Refs(sim.command_list())[1], read_pv->reference());
}

// Every item of every kind, in DD order, with the same seven steps; each
// class and ItemRef count their own serial numbers.
TEST_F(RegistrationTest, AllEightMembersMakeExactlyTheExpectedCalls) {
  std::vector<std::string> expected;
  // One counter per class name plus one for "ItemRef", shared across all members. The first
  // variable is DDVariable#1 with ItemRef#1, and after the 546 variables the first command is
  // DDHartCommand#1 with ItemRef#547.
  std::map<std::string, int> serials;
  for (const auto& c : InitMembers()) {
    for (auto kind : c.kinds) {
      for (const auto& item : Catalogue(kind)) {
        std::string obj =
            std::string(ClassOf(kind)) + "#" + std::to_string(++serials[ClassOf(kind)]);
        std::string ref = "ItemRef#" + std::to_string(++serials["ItemRef"]);
        expected.push_back("new " + obj);
        expected.push_back("new " + ref);
        expected.push_back(ref + ".Init(" + simhost::Quote(std::string(item.name)) + ", " +
                           std::to_string(kind) + ")");
        // Only commands and relations get a list Add line, placed between Init and the Reference
        // assignment.
        if (kind == host::KIND_COMMAND)
          expected.push_back(CommandListId() + ".Add(" + ref + ", 0, 0)");
        if (kind == host::KIND_REFRESH_RELATION || kind == host::KIND_UNIT_RELATION) {
          expected.push_back(RelationListId() + ".Add(" + ref + ", 0, 0)");
        }
        expected.push_back(obj + ".Reference = " + ref);
        expected.push_back(obj + ".AsItem -> " + obj);
        expected.push_back("ComponentModel.Items -> Items");
        expected.push_back("Items.Add(" + obj + ")");
      }
    }
  }
  // All members run into the same simulated host, so serials continue across them, as in the
  // expectation.
  for (const auto& c : InitMembers()) Call(c);
  // Comparing to "" makes a failure print where the traces part instead of two 788-item dumps.
  EXPECT_EQ(FirstDifference(sim.trace(), expected), "");

  // The store got 788 distinct objects, each kind in DD order, each bound
  // to a reference of its own that carries its name and kind.
  ASSERT_EQ(sim.items().size(), 788u);
  // Groups names by the kind each object reports, keeping store order within a kind.
  std::map<int, std::vector<std::string>> names_by_kind;
  // Sets of raw addresses: a size of 788 in each proves no object and no reference was used twice.
  std::set<const void*> objects, references;
  for (const auto& item : sim.items()) {
    auto s = Sim(item);
    names_by_kind[s->kind()].push_back(s->name());
    objects.insert(s.get());
    references.insert(s->reference().get());
  }
  EXPECT_EQ(objects.size(), 788u);
  EXPECT_EQ(references.size(), 788u);
  // The counts sum to 788: 546 + 31 + 74 + 85 + 17 + 2 + 11 + 22.
  const std::map<host::ItemKind, std::size_t> kCounts = {
      {host::KIND_VARIABLE, 546}, {host::KIND_COMMAND, 31},          {host::KIND_MENU, 74},
      {host::KIND_METHOD, 85},    {host::KIND_REFRESH_RELATION, 17}, {host::KIND_UNIT_RELATION, 2},
      {host::KIND_ARRAY, 11},     {host::KIND_COLLECTION, 22}};
  for (auto [kind, count] : kCounts) {
    EXPECT_EQ(names_by_kind[kind].size(), count) << simhost::SimHost::KindName(kind);
    EXPECT_EQ(names_by_kind[kind], CatalogueNames(kind)) << simhost::SimHost::KindName(kind);
  }
  // Rules out any kind beyond these eight.
  EXPECT_EQ(names_by_kind.size(), kCounts.size());
}

TEST_F(RegistrationTest, ReferenceListsGetCommandsAndRelationsByIdentityWithZeroPositions) {
  for (const auto& c : InitMembers()) Call(c);

  const auto& commands = Refs(sim.command_list());
  // One entry per command, 31 in all.
  ASSERT_EQ(commands.size(), 31u);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    auto ref = Sim(commands[i]);
    EXPECT_EQ(ref->name(), Catalogue(host::KIND_COMMAND)[i].name);
    EXPECT_EQ(ref->kind(), host::KIND_COMMAND);
    // The list entry must be the very reference held by the command object of that name.
    EXPECT_EQ(Sim(sim.Find(ref->name(), host::KIND_COMMAND))->reference(), commands[i])
        << ref->name();
  }

  // The two unit relations first, then the refresh relations.
  const auto& relations = Refs(sim.relation_list());
  // Two unit relations plus 17 refresh relations. Unit relations come first because InitRelations
  // lists that kind first.
  ASSERT_EQ(relations.size(), 19u);
  std::vector<std::pair<std::string, int>> expected = {
      {"Pressure1Unit_unit", host::KIND_UNIT_RELATION},
      {"DensityUnit_unit", host::KIND_UNIT_RELATION}};
  for (const auto& item : Catalogue(host::KIND_REFRESH_RELATION)) {
    expected.emplace_back(std::string(item.name), host::KIND_REFRESH_RELATION);
  }
  for (std::size_t i = 0; i < relations.size(); ++i) {
    auto ref = Sim(relations[i]);
    EXPECT_EQ(std::make_pair(ref->name(), ref->kind()), expected[i]);
    auto kind = static_cast<host::ItemKind>(ref->kind());
    EXPECT_EQ(Sim(sim.Find(ref->name(), kind))->reference(), relations[i]) << ref->name();
  }

  // rfind(prefix, 0) == 0 tests for a prefix. The 50 Adds are the 31 command entries plus the 19
  // relation entries.
  int adds = 0;
  for (const auto& line : sim.trace()) {
    if (line.rfind(CommandListId() + ".Add(", 0) != 0 &&
        line.rfind(RelationListId() + ".Add(", 0) != 0) {
      continue;
    }
    ++adds;
    EXPECT_TRUE(line.ends_with(", 0, 0)")) << line;
  }
  EXPECT_EQ(adds, 50);
}

// Each member registers its own kinds and touches no list it has no use for.
TEST(RegistrationListsTest, EachMemberTouchesOnlyItsOwnList) {
  // Each member gets its own simulated host and model, so one member's calls cannot show up in
  // another's trace.
  for (const auto& c : InitMembers()) {
    SCOPED_TRACE(c.member);
    simhost::SimHost sim;
    DDDataModel model;
    (static_cast<host::IDDDataModel&>(model).*c.init)(sim.model(), sim.command_list(),
                                                      sim.relation_list());
    // True only for InitCommands; relations is true only for InitRelations, whose kinds end with
    // the refresh kind.
    bool commands = c.kinds == std::vector<host::ItemKind>{host::KIND_COMMAND};
    bool relations = !c.kinds.empty() && c.kinds.back() == host::KIND_REFRESH_RELATION;
    EXPECT_EQ(Refs(sim.command_list()).empty(), !commands);
    EXPECT_EQ(Refs(sim.relation_list()).empty(), !relations);
    const std::string command_list = simhost::IdOf(sim.command_list()) + ".";
    const std::string relation_list = simhost::IdOf(sim.relation_list()) + ".";
    for (const auto& line : sim.trace()) {
      if (!commands) {
        // A line starting with the list's id would be a call on that list, whatever the call is.
        EXPECT_NE(line.rfind(command_list, 0), 0u) << line;
      }
      if (!relations) {
        EXPECT_NE(line.rfind(relation_list, 0), 0u) << line;
      }
    }
    std::set<int> kinds;
    for (const auto& item : sim.items()) kinds.insert(Sim(item)->kind());
    // For InitEditDisplays both sets are empty.
    EXPECT_EQ(kinds, std::set<int>(c.kinds.begin(), c.kinds.end()));
  }
}

TEST_F(RegistrationTest, InitEditDisplaysCallsNothingWhateverItsArguments) {
  model.InitEditDisplays(sim.model(), sim.command_list(), sim.relation_list());
  EXPECT_TRUE(sim.trace().empty());
  EXPECT_TRUE(sim.items().empty());
  // Null arguments are accepted because this member calls nothing.
  EXPECT_NO_THROW(model.InitEditDisplays(nullptr, nullptr, nullptr));
}

// Two calls give 148 objects, twice the 74 menus: the second call makes new objects rather than
// reusing the first ones.
TEST_F(RegistrationTest, RepeatedInitMenusRegistersNewObjectsAgain) {
  model.InitMenus(sim.model(), sim.command_list(), sim.relation_list());
  model.InitMenus(sim.model(), sim.command_list(), sim.relation_list());

  int adds = 0;
  for (const auto& line : sim.trace()) adds += line.rfind("Items.Add(", 0) == 0;
  EXPECT_EQ(adds, 148);
  ASSERT_EQ(sim.items().size(), 148u);
  const auto menus = Catalogue(host::KIND_MENU);
  for (std::size_t i = 0; i < menus.size(); ++i) {
    // The store keeps registration order, so the second pass starts at index 74.
    auto first = Sim(sim.items()[i]);
    auto second = Sim(sim.items()[i + menus.size()]);
    EXPECT_EQ(first->name(), menus[i].name);
    EXPECT_EQ(second->name(), menus[i].name);
    EXPECT_NE(first, second);
    EXPECT_NE(first->reference(), second->reference());
  }
}

// A failing host call ends the member at once: what was registered stays,
// a half-done item stays half done, nothing after it is registered, and the
// host gets its own error back.
TEST_F(RegistrationTest, FailingCreationStopsMidKindAndKeepsWhatWasRegistered) {
  // The test expects three references to be made before the next ItemRef creation fails.
  FailCreationAfter("ItemRef", 3);
  sim.ClearTrace();
  try {
    model.InitCommands(sim.model(), sim.command_list(), sim.relation_list());
    // Reached only if no exception was thrown.
    ADD_FAILURE() << "InitCommands succeeded";
  } catch (const host::Error& e) {
    EXPECT_EQ(e.code(), host::kFail);
    // The error names the class whose creation failed.
    EXPECT_EQ(e.source(), "ItemRef");
  }
  std::vector<std::string> registered;
  for (const auto& item : sim.items()) registered.push_back(Sim(item)->name());
  EXPECT_EQ(registered, (std::vector<std::string>{"read_unique_identifier", "read_pv",
                                                  "read_pv_current_and_percent_range"}));
  // The fourth command never reached its list Add, so only three entries exist.
  EXPECT_EQ(Refs(sim.command_list()).size(), 3u);
  // The fourth command's object was made; its reference never came.
  EXPECT_EQ(sim.trace().back(), "new DDHartCommand#4");
}

TEST_F(RegistrationTest, MissingClassStopsRelationsAfterTheUnitRelations) {
  // Removing the class from the class table makes creating the first refresh relation fail.
  platform::ClassTable::Instance().Unregister("DDRefreshRelation");
  try {
    model.InitRelations(sim.model(), sim.command_list(), sim.relation_list());
    ADD_FAILURE() << "InitRelations succeeded";
  } catch (const host::Error& e) {
    EXPECT_EQ(e.code(), host::kClassNotAvailable);
  }
  std::vector<std::string> registered;
  for (const auto& item : sim.items()) registered.push_back(Sim(item)->name());
  EXPECT_EQ(registered, (std::vector<std::string>{"Pressure1Unit_unit", "DensityUnit_unit"}));
  EXPECT_EQ(Refs(sim.relation_list()).size(), 2u);
  // Both unit relations completed; the trace ends at the second one's Items.Add with no trace of a
  // refresh object.
  EXPECT_EQ(sim.trace().back(), "Items.Add(DDUnitRelation#2)");
}

TEST_F(RegistrationTest, NothingWhereAnObjectIsNeededEndsTheRequestWithAHostError) {
  // No component model: the first command gets as far as its list entry
  // and its generic item, then the request ends.
  EXPECT_THROW(model.InitCommands(nullptr, sim.command_list(), sim.relation_list()), host::Error);
  EXPECT_TRUE(sim.items().empty());
  ASSERT_EQ(Refs(sim.command_list()).size(), 1u);
  EXPECT_EQ(Sim(Refs(sim.command_list())[0])->name(), "read_unique_identifier");
  EXPECT_EQ(sim.trace().back(), "DDHartCommand#1.AsItem -> DDHartCommand#1");

  // No command list: the first command ends after Init.
  sim.ClearTrace();
  // ItemRef#2, not #1: serial numbers do not reset with ClearTrace, and the first request already
  // made ItemRef#1.
  EXPECT_THROW(model.InitCommands(sim.model(), nullptr, sim.relation_list()), host::Error);
  EXPECT_TRUE(sim.items().empty());
  EXPECT_EQ(sim.trace().back(), "ItemRef#2.Init(\"read_unique_identifier\", 1)");
}

}  // namespace
}  // namespace package
