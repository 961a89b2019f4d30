// Relations as the host receives them: the exact calls of each evaluation,
// fresh lists and references every time, exact dispatch per relation kind,
// and what a failing host call leaves on the relation.
#include "package/relations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "package/catalogue.h"
#include "platform/class_table.h"
#include "tests/support/failing_host.h"
#include "tests/support/host_fixture.h"

namespace package {
namespace {

using host::Ref;

using testing_support::FailCreationAfter;

std::vector<std::string> Strings(std::span<const std::string_view> names) {
  return {names.begin(), names.end()};
}

const std::vector<Ref<host::IItemRef>>& Refs(const Ref<host::IRelationItemList>& list) {
  return std::dynamic_pointer_cast<simhost::SimRelationItemList>(list)->refs();
}

// Serial numbers the simulated host gives the next objects.
struct Serials {
  int ref;
  int list = 0;
};

// The calls of one evaluation, built from the relation's lists.
void AddList(std::vector<std::string>& out, Serials& s, const std::string& obj,
             const std::string& member, std::span<const std::string_view> names) {
  const std::string list = "RelationItemList#" + std::to_string(++s.list);
  out.push_back("new " + list);
  out.push_back(obj + "." + member + " = " + list);
  for (auto name : names) {
    const std::string ref = "ItemRef#" + std::to_string(++s.ref);
    out.push_back("new " + ref);
    out.push_back(ref + ".Init(" + simhost::Quote(std::string(name)) + ", 0)");
    out.push_back(obj + "." + member + " -> " + list);
    out.push_back(list + ".Add(" + ref + ")");
  }
}
std::vector<std::string> ExpectedCalls(const std::string& obj, const RefreshRelationDef& def,
                                       Serials& s) {
  std::vector<std::string> out;
  AddList(out, s, obj, "UpdateItems", def.update_items);
  AddList(out, s, obj, "WatchItems", def.watch_items);
  return out;
}
std::vector<std::string> ExpectedCalls(const std::string& obj, const UnitRelationDef& def,
                                       Serials& s) {
  std::vector<std::string> out;
  const std::string ref = "ItemRef#" + std::to_string(++s.ref);
  out.push_back("new " + ref);
  out.push_back(ref + ".Init(" + simhost::Quote(std::string(def.unit_variable)) + ", 0)");
  out.push_back(obj + ".UnitVariable = " + ref);
  AddList(out, s, obj, "DependentItems", def.dependent_items);
  return out;
}

class RelationsTest : public testing_support::HostFixture {
 protected:
  std::shared_ptr<simhost::SimRefreshRelation> Refresh(const std::string& name) {
    return std::dynamic_pointer_cast<simhost::SimRefreshRelation>(
        sim.Find(name, host::KIND_REFRESH_RELATION));
  }
  std::shared_ptr<simhost::SimUnitRelation> Unit(const std::string& name) {
    return std::dynamic_pointer_cast<simhost::SimUnitRelation>(
        sim.Find(name, host::KIND_UNIT_RELATION));
  }
  Ref<host::IDDRefreshRelation> ComputeRefresh(const std::string& name,
                                               const Ref<host::IDDRefreshRelation>& target,
                                               bool with_host = true) {
    std::string n = name;
    Ref<host::IDDRefreshRelation> obj = target;
    auto result = with_host ? model.ComputeRefreshSpecifier(sim.kernel(), sim.model(), n, obj)
                            : model.ComputeRefreshSpecifier(nullptr, nullptr, n, obj);
    EXPECT_EQ(obj, target) << name;
    EXPECT_EQ(result, target) << name;
    return result;
  }
  Ref<host::IDDUnitRelation> ComputeUnit(const std::string& name,
                                         const Ref<host::IDDUnitRelation>& target,
                                         bool with_host = true) {
    std::string n = name;
    Ref<host::IDDUnitRelation> obj = target;
    auto result = with_host ? model.ComputeUnitSpecifier(sim.kernel(), sim.model(), n, obj)
                            : model.ComputeUnitSpecifier(nullptr, nullptr, n, obj);
    EXPECT_EQ(obj, target) << name;
    EXPECT_EQ(result, target) << name;
    return result;
  }
  // After registration the host has made one reference per item.
  static constexpr int kRegisteredRefs = 788;
};

TEST_F(RelationsTest, SilStartHandsOverItsListsInTheseCalls) {
  const auto sil = Refresh("SIL_START");
  const std::string id = simhost::IdOf(sil);
  ComputeRefresh("SIL_START", sil);
  const auto& t = sim.trace();
  ASSERT_EQ(t.size(), 2u + 13 * 4 + 2 + 1 * 4);
  EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 10),
            (std::vector<std::string>{
                "new RelationItemList#1",
                id + ".UpdateItems = RelationItemList#1",
                "new ItemRef#789",
                "ItemRef#789.Init(\"SilDigitsTestAck\", 0)",
                id + ".UpdateItems -> RelationItemList#1",
                "RelationItemList#1.Add(ItemRef#789)",
                "new ItemRef#790",
                "ItemRef#790.Init(\"SilCurrentOutput\", 0)",
                id + ".UpdateItems -> RelationItemList#1",
                "RelationItemList#1.Add(ItemRef#790)",
            }));
  EXPECT_EQ(std::vector<std::string>(t.end() - 6, t.end()),
            (std::vector<std::string>{
                "new RelationItemList#2",
                id + ".WatchItems = RelationItemList#2",
                "new ItemRef#802",
                "ItemRef#802.Init(\"SilPasswordStart\", 0)",
                id + ".WatchItems -> RelationItemList#2",
                "RelationItemList#2.Add(ItemRef#802)",
            }));
}

// Every relation, in DD order, with neither kernel nor component model: the
// procedures use neither, and each call matches the relation's lists.
TEST_F(RelationsTest, EveryRelationMakesExactlyItsCallsWithoutKernelOrModel) {
  Serials serials{kRegisteredRefs};
  for (const auto& def : RefreshRelations()) {
    SCOPED_TRACE(std::string(def.name));
    const auto target = Refresh(std::string(def.name));
    sim.ClearTrace();
    ComputeRefresh(std::string(def.name), target, /*with_host=*/false);
    EXPECT_EQ(sim.trace(), ExpectedCalls(simhost::IdOf(target), def, serials));
  }
  for (const auto& def : UnitRelations()) {
    SCOPED_TRACE(std::string(def.name));
    const auto target = Unit(std::string(def.name));
    sim.ClearTrace();
    ComputeUnit(std::string(def.name), target, /*with_host=*/false);
    EXPECT_EQ(sim.trace(), ExpectedCalls(simhost::IdOf(target), def, serials));
  }
}

TEST_F(RelationsTest, ListsHoldFreshVariableReferencesOfTheListedNames) {
  std::set<const void*> seen;
  auto check = [&](const Ref<host::IRelationItemList>& list,
                   std::span<const std::string_view> names) {
    std::vector<std::string> got;
    for (const auto& ref : Refs(list)) {
      auto sim_ref = std::dynamic_pointer_cast<simhost::SimItemRef>(ref);
      got.push_back(sim_ref->name());
      EXPECT_EQ(sim_ref->kind(), host::KIND_VARIABLE) << sim_ref->name();
      EXPECT_TRUE(seen.insert(ref.get()).second) << "reference shared: " << sim_ref->name();
    }
    EXPECT_EQ(got, Strings(names));
  };
  for (const auto& def : RefreshRelations()) {
    SCOPED_TRACE(std::string(def.name));
    const auto target = Refresh(std::string(def.name));
    ComputeRefresh(std::string(def.name), target);
    check(target->UpdateItems(), def.update_items);
    check(target->WatchItems(), def.watch_items);
  }
  for (const auto& def : UnitRelations()) {
    SCOPED_TRACE(std::string(def.name));
    const auto target = Unit(std::string(def.name));
    ComputeUnit(std::string(def.name), target);
    check(target->DependentItems(), def.dependent_items);
    EXPECT_EQ(sim.Dump(target)["unitVariable"], std::string(def.unit_variable));
  }
}

TEST_F(RelationsTest, SecondEvaluationReplacesTheListsWithNewOnes) {
  const auto sil = Refresh("SIL_START");
  ComputeRefresh("SIL_START", sil);
  const auto update1 = sil->UpdateItems();
  const auto watch1 = sil->WatchItems();
  const auto dump1 = sim.Dump(sil);
  ComputeRefresh("SIL_START", sil);
  const auto update2 = sil->UpdateItems();
  const auto watch2 = sil->WatchItems();
  EXPECT_NE(update1, update2);
  EXPECT_NE(watch1, watch2);
  EXPECT_EQ(Refs(update1).size(), 13u);
  EXPECT_EQ(Refs(update2).size(), 13u);
  EXPECT_EQ(Refs(watch2).size(), 1u);
  EXPECT_EQ(sim.Dump(sil), dump1);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_NE(Refs(update1)[i], Refs(update2)[i]);

  const auto unit = Unit("Pressure1Unit_unit");
  ComputeUnit("Pressure1Unit_unit", unit);
  const auto dependent1 = unit->DependentItems();
  const auto unit_dump1 = sim.Dump(unit);
  sim.ClearTrace();
  ComputeUnit("Pressure1Unit_unit", unit);
  EXPECT_NE(unit->DependentItems(), dependent1);
  EXPECT_EQ(Refs(unit->DependentItems()).size(), 31u);
  EXPECT_EQ(Refs(dependent1).size(), 31u);
  EXPECT_EQ(sim.Dump(unit), unit_dump1);
  // A new reference for the unit variable too.
  EXPECT_EQ(sim.trace()[0].rfind("new ItemRef#", 0), 0u);
}

TEST_F(RelationsTest, NamesOfOtherKindsLeaveTheRelationUntouched) {
  const auto sil = Refresh("SIL_START");
  for (std::string name : {"Pressure1Unit_unit", "DensityUnit_unit", "", "sil_start", "SIL_START ",
                           "SIL_STAR", "OperatingMode", "Operating_Menu"}) {
    ComputeRefresh(name, sil);
  }
  const auto unit = Unit("Pressure1Unit_unit");
  for (std::string name : {"SIL_START", "VolumeUnit_refresh", "", "pressure1unit_unit",
                           "Pressure1Unit_unit ", "Pressure1Unit", "read_pv"}) {
    ComputeUnit(name, unit);
  }
  EXPECT_TRUE(sim.trace().empty()) << sim.trace().front();
  EXPECT_EQ(sim.Dump(sil), simhost::Json::object());
  EXPECT_EQ(sim.Dump(unit), simhost::Json::object());
}

// A failing host call ends the evaluation; what was set stays set: the new
// list with the names added so far, beside the list held from before.
TEST_F(RelationsTest, FailureMidEvaluationLeavesWhatWasSetSoFar) {
  const auto sil = Refresh("SIL_START");
  ComputeRefresh("SIL_START", sil);
  const auto old_watch = sil->WatchItems();

  FailCreationAfter("ItemRef", 5);
  std::string name = "SIL_START";
  Ref<host::IDDRefreshRelation> obj = sil;
  EXPECT_THROW(model.ComputeRefreshSpecifier(sim.kernel(), sim.model(), name, obj), host::Error);
  EXPECT_EQ(obj, sil);
  EXPECT_EQ(
      sim.Dump(sil)["updateItems"],
      (simhost::Json::array({"SilDigitsTestAck", "SilCurrentOutput", "SilAcknowledgeAlarmMode",
                             "SilPressure1InstallOffset", "SilOperatingMode"})));
  EXPECT_EQ(sil->WatchItems(), old_watch);
  EXPECT_EQ(sim.Dump(sil)["watchItems"], simhost::Json::array({"SilPasswordStart"}));
}

TEST_F(RelationsTest, FailureBeforeTheWatchListKeepsTheUpdateListComplete) {
  const auto sil = Refresh("SIL_START");
  ComputeRefresh("SIL_START", sil);
  const auto old_watch = sil->WatchItems();

  FailCreationAfter("RelationItemList", 1);
  std::string name = "SIL_START";
  Ref<host::IDDRefreshRelation> obj = sil;
  EXPECT_THROW(model.ComputeRefreshSpecifier(sim.kernel(), sim.model(), name, obj), host::Error);
  EXPECT_EQ(sim.Dump(sil)["updateItems"].size(), 13u);
  EXPECT_EQ(sil->WatchItems(), old_watch);
}

TEST_F(RelationsTest, FailureAmongDependentItemsKeepsTheUnitVariable) {
  const auto unit = Unit("Pressure1Unit_unit");
  FailCreationAfter("ItemRef", 3);
  std::string unit_name = "Pressure1Unit_unit";
  Ref<host::IDDUnitRelation> unit_obj = unit;
  EXPECT_THROW(model.ComputeUnitSpecifier(sim.kernel(), sim.model(), unit_name, unit_obj),
               host::Error);
  EXPECT_EQ(sim.Dump(unit),
            (simhost::Json{{"unitVariable", "Pressure1Unit"},
                           {"dependentItems", simhost::Json::array({"PressureLowerRangeValue",
                                                                    "PressureUpperRangeValue"})}}));
}

}  // namespace
}  // namespace package
