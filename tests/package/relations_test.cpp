// Relations as the host receives them: the exact calls of each evaluation,
// fresh lists and references every time, exact dispatch per relation kind,
// and what a failing host call leaves on the relation.
#include <gtest/gtest.h>

#include <algorithm>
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

// Same unchecked cast as in the registration tests, here for relation item lists.
const std::vector<Ref<host::IItemRef>>& Refs(const Ref<host::IRelationItemList>& list) {
  return std::dynamic_pointer_cast<simhost::SimRelationItemList>(list)->refs();
}

// What the relations hand over, written down from the device description's
// list of relations rather than from the component's tables: the counts of
// each list, its first and last update item and its watched items (or the
// unit variable).
struct RelationFacts {
  // The counts and end names cover the update list of a refresh relation, or the dependent items
  // of a unit relation.
  const char* name;
  std::size_t updates;
  const char* first_update;
  const char* last_update;
  // A refresh relation's watch list in order; for a unit relation, the single entry is its unit
  // variable.
  std::vector<std::string> watched;
};

const std::vector<RelationFacts>& RefreshFacts() {
  // 17 entries in catalogue order; the evaluation test checks this order name by name.
  static const std::vector<RelationFacts> kFacts = {
      {"VolumeUnit_refresh", 1, "LevelTankVolume", "LevelTankVolume", {"VolumeUnit"}},
      {"HeightUnit_refresh", 3, "Level100PercentValue", "LevelTankHeight", {"HeightUnit"}},
      {"DensityUnit_refresh",
       3,
       "LevelAdjustDensity",
       "ReadOnlyLevelAdjustDensity",
       {"DensityUnit"}},
      {"AreaUnit_refresh", 1, "LevelCrossSectionalArea", "LevelCrossSectionalArea", {"AreaUnit"}},
      {"totunit1_unit_refresh", 4, "FlowType", "Totalizer1StringOverflow", {"Totalizer1Unit"}},
      {"totunit2_unit_refresh", 4, "FlowType", "Totalizer2StringOverflow", {"Totalizer2Unit"}},
      {"flow_type_refresh", 1, "FlowUnit", "FlowUnit", {"FlowType"}},
      {"flow_unit_refresh",
       4,
       "FlowAfterSuppression",
       "FlowLowerRangeValue",
       {"FlowUnit", "FlowType"}},
      {"Pressure1Unit_refresh", 29, "FlowMaxPressure", "LinearPressureMin", {"Pressure1Unit"}},
      {"current_span_refresh",
       1,
       "PressureUpperRangeValue",
       "PressureUpperRangeValue",
       {"PressureLowerRangeValue"}},
      {"display_format_refresh", 14, "MinSpan", "format", {"DisplayMainlineFormat"}},
      {"OperationMode_refresh", 46, "FlowMode", "LevelUpperRangeValue", {"OperatingMode"}},
      {"temperature_unit_refresh",
       12,
       "Temperature1MinResetable",
       "MeasuredTemperature3",
       {"TemperatureUnit"}},
      {"refresh_ResetInputValue", 234, "FlowMax", "DeviceType", {"ResetInputValue"}},
      {"MODE_UNIT_REFRESH",
       12,
       "VolumeUnit",
       "AreaUnit",
       {"OperatingMode", "LevelType", "MeasurandLinear", "LevelAdjustMode", "FlowType"}},
      {"LEVELTYPE_REFRESH", 3, "MeasurandLinear", "MeasurandCombined", {"LevelType"}},
      {"SIL_START", 13, "SilDigitsTestAck", "SilPressure1Damping", {"SilPasswordStart"}},
  };
  return kFacts;
}

const std::vector<RelationFacts>& UnitFacts() {
  // Two entries in catalogue order; watched[0] is the unit variable.
  static const std::vector<RelationFacts> kFacts = {
      {"Pressure1Unit_unit", 31, "PressureLowerRangeValue", "LowLevelPressure", {"Pressure1Unit"}},
      {"DensityUnit_unit",
       4,
       "ReadOnlyLevelAdjustDensity",
       "LevelMeasurementDensity",
       {"DensityUnit"}},
  };
  return kFacts;
}

// Reads one list's calls off the trace from `at`: a new list set on the
// member, then per name a new reference, its Init as a variable, a get of the
// member and the Add. Returns the names in the order added.
std::vector<std::string> ListCalls(const std::vector<std::string>& t, std::size_t& at,
                                   const std::string& obj, const std::string& member) {
  // t[at] must be "new RelationItemList#N", and substr(4) strips "new " to get the list id.
  std::vector<std::string> names;
  EXPECT_LT(at + 1, t.size());
  // With fewer than two lines left there is no list to read; the expectation above already records
  // the failure.
  if (at + 1 >= t.size()) return names;
  const std::string list = t[at].substr(4);
  EXPECT_EQ(t[at], "new " + list);
  EXPECT_EQ(t[at + 1], obj + "." + member + " = " + list);
  at += 2;
  // Needs four lines per name and stops at the first line that does not make a reference, such as
  // the next list's "new" or the end of the trace.
  while (at + 3 < t.size() && t[at].rfind("new ItemRef#", 0) == 0) {
    const std::string ref = t[at].substr(4);
    const std::string init = t[at + 1];
    EXPECT_EQ(init.rfind(ref + ".Init(\"", 0), 0u) << init;
    EXPECT_EQ(init.substr(init.size() - 4), ", 0)") << init;
    // The name sits between ".Init(\"" (7 chars) and "\", 0)" (5 chars). For
    // "ItemRef#790.Init(\"SilFlowMax\", 0)" the ref is 11 chars, so the name starts at 18 and is
    // 10 chars long.
    names.push_back(init.substr(ref.size() + 7, init.size() - ref.size() - 7 - 5));
    EXPECT_EQ(t[at + 2], obj + "." + member + " -> " + list);
    EXPECT_EQ(t[at + 3], list + ".Add(" + ref + ")");
    at += 4;
  }
  return names;
}

// ASSERT_EQ leaves only this helper, so the caller goes on to its remaining checks.
void ExpectFacts(const std::vector<std::string>& updates, const RelationFacts& f) {
  ASSERT_EQ(updates.size(), f.updates);
  EXPECT_EQ(updates.front(), f.first_update);
  EXPECT_EQ(updates.back(), f.last_update);
  EXPECT_EQ(std::set<std::string>(updates.begin(), updates.end()).size(), updates.size())
      << "a name stands twice";
}

// Uses the fixture's registered simulated host and model. The casts return null for a name of
// another kind.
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
  // Passes copies of the name and target to the model, then checks that neither the target nor the
  // result was replaced by another object.
  Ref<host::IDDRefreshRelation> ComputeRefresh(const std::string& name,
                                               const Ref<host::IDDRefreshRelation>& target,
                                               bool with_host = true) {
    std::string n = name;
    Ref<host::IDDRefreshRelation> obj = target;
    // Without host, null kernel and model are passed to show the evaluation needs neither.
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

// The whole trace of one evaluation, in the order the host receives it.
TEST_F(RelationsTest, SilStartHandsOverItsListsInTheseCalls) {
  const auto sil = Refresh("SIL_START");
  const std::string id = simhost::IdOf(sil);
  ComputeRefresh("SIL_START", sil);
  std::vector<std::string> expected = {"new RelationItemList#1",
                                       id + ".UpdateItems = RelationItemList#1"};
  // Starts at 788 so the first ++ref yields ItemRef#789.
  int ref = kRegisteredRefs;
  // Each name adds four lines: a new reference, its Init, a get of the list member, and the Add to
  // that list.
  auto add = [&](const char* name, const std::string& member, const std::string& list) {
    const std::string r = "ItemRef#" + std::to_string(++ref);
    expected.insert(expected.end(), {"new " + r, r + ".Init(\"" + name + "\", 0)",
                                     id + "." + member + " -> " + list, list + ".Add(" + r + ")"});
  };
  for (const char* name :
       {"SilDigitsTestAck", "SilCurrentOutput", "SilAcknowledgeAlarmMode",
        "SilPressure1InstallOffset", "SilOperatingMode", "SilLowerRangeValue", "SilUpperRangeValue",
        "SilFlowMax", "SilFlowMaxPressure", "SilCreepFlowSuppressionEnable",
        "SilCreepFlowSuppressOffThreshold", "SilFlowmode", "SilPressure1Damping"}) {
    add(name, "UpdateItems", "RelationItemList#1");
  }
  // The watch list is created only after all 13 update items are added.
  expected.insert(expected.end(),
                  {"new RelationItemList#2", id + ".WatchItems = RelationItemList#2"});
  add("SilPasswordStart", "WatchItems", "RelationItemList#2");
  EXPECT_EQ(sim.trace(), expected);
}

// Every relation, with neither kernel nor component model: the procedures use
// neither, and each hands over its update list, then its watch list (or its
// unit variable, then its dependent items) in the calls above.
TEST_F(RelationsTest, EveryRelationMakesItsCallsWithoutKernelOrModel) {
  // The facts must cover every refresh relation in catalogue order.
  ASSERT_EQ(RefreshFacts().size(), Catalogue(host::KIND_REFRESH_RELATION).size());
  for (std::size_t i = 0; i < RefreshFacts().size(); ++i) {
    const auto& f = RefreshFacts()[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Catalogue(host::KIND_REFRESH_RELATION)[i].name, f.name);
    const auto target = Refresh(f.name);
    sim.ClearTrace();
    ComputeRefresh(f.name, target, /*with_host=*/false);
    const auto& t = sim.trace();
    std::size_t at = 0;
    ExpectFacts(ListCalls(t, at, simhost::IdOf(target), "UpdateItems"), f);
    // at carries on from the end of the update list, so the watch list must follow it directly.
    EXPECT_EQ(ListCalls(t, at, simhost::IdOf(target), "WatchItems"), f.watched);
    // Nothing may follow the two lists.
    EXPECT_EQ(at, t.size());
  }
  ASSERT_EQ(UnitFacts().size(), Catalogue(host::KIND_UNIT_RELATION).size());
  for (std::size_t i = 0; i < UnitFacts().size(); ++i) {
    const auto& f = UnitFacts()[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Catalogue(host::KIND_UNIT_RELATION)[i].name, f.name);
    const auto target = Unit(f.name);
    const std::string id = simhost::IdOf(target);
    sim.ClearTrace();
    ComputeUnit(f.name, target, /*with_host=*/false);
    const auto& t = sim.trace();
    // A unit evaluation starts with the unit variable's reference, which is set on the relation
    // directly, not added to a list.
    ASSERT_GE(t.size(), 3u);
    const std::string ref = t[0].substr(4);
    EXPECT_EQ(t[1], ref + ".Init(\"" + f.watched[0] + "\", 0)");
    EXPECT_EQ(t[2], id + ".UnitVariable = " + ref);
    std::size_t at = 3;
    ExpectFacts(ListCalls(t, at, id, "DependentItems"), f);
    EXPECT_EQ(at, t.size());
  }
}

// Spot checks of lists that differ on purpose: the dependent items carry the
// twins, and the refresh list of the pressure unit is not its unit relation's.
TEST_F(RelationsTest, ListsAreHandedOverAsListedWithFreshReferences) {
  const auto unit = Unit("Pressure1Unit_unit");
  ComputeUnit("Pressure1Unit_unit", unit);
  // Dump reports each list as the names of its references.
  const auto dependent = sim.Dump(unit)["dependentItems"];
  for (const char* twin : {"dummy_parPressure1LowerCalWritten", "dummy_parPressure1UpperCalWritten",
                           "dummy_parMinSpan"}) {
    EXPECT_NE(std::find(dependent.begin(), dependent.end(), twin), dependent.end()) << twin;
  }
  const auto refresh = Refresh("Pressure1Unit_refresh");
  ComputeRefresh("Pressure1Unit_refresh", refresh);
  const auto updates = sim.Dump(refresh)["updateItems"];
  EXPECT_NE(std::find(updates.begin(), updates.end(), "Pressure1MaxResetable"), updates.end());
  for (const char* absent : {"Pressure1MinResetable", "Pressure1FinalValue"}) {
    EXPECT_EQ(std::find(updates.begin(), updates.end(), absent), updates.end()) << absent;
  }
  // No reference object is shared between two entries or two lists.
  std::set<const void*> seen;
  // The three lists come from two evaluations; across them each entry must be a distinct object of
  // the variable kind.
  for (const auto& list : {refresh->UpdateItems(), refresh->WatchItems(), unit->DependentItems()}) {
    for (const auto& ref : Refs(list)) {
      // insert reports false when the address was already seen.
      EXPECT_TRUE(seen.insert(ref.get()).second);
      EXPECT_EQ(std::dynamic_pointer_cast<simhost::SimItemRef>(ref)->kind(), host::KIND_VARIABLE);
    }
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
  // New list objects each time, compared by identity.
  EXPECT_NE(update1, update2);
  EXPECT_NE(watch1, watch2);
  EXPECT_EQ(Refs(update1).size(), 13u);
  EXPECT_EQ(Refs(update2).size(), 13u);
  EXPECT_EQ(Refs(watch2).size(), 1u);
  // The dumps are equal, so the content is unchanged while every object is new.
  EXPECT_EQ(sim.Dump(sil), dump1);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_NE(Refs(update1)[i], Refs(update2)[i]);

  const auto unit = Unit("Pressure1Unit_unit");
  ComputeUnit("Pressure1Unit_unit", unit);
  const auto dependent1 = unit->DependentItems();
  const auto unit_dump1 = sim.Dump(unit);
  sim.ClearTrace();
  // ClearTrace first, so trace()[0] is the second evaluation's first call.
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
  // Only an exact match of a name of the right kind evaluates: other kinds, case changes, a
  // trailing space, a prefix and an empty name all fall through.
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
  // An empty object: no list or unit variable was ever set on either relation.
  EXPECT_EQ(sim.Dump(sil), simhost::Json::object());
  EXPECT_EQ(sim.Dump(unit), simhost::Json::object());
}

// A failing host call ends the evaluation; what was set stays set: the new
// list with the names added so far, beside the list held from before.
TEST_F(RelationsTest, FailureMidEvaluationLeavesWhatWasSetSoFar) {
  const auto sil = Refresh("SIL_START");
  // A full evaluation first, so an old watch list exists to compare against.
  ComputeRefresh("SIL_START", sil);
  const auto old_watch = sil->WatchItems();

  // Five references are made and added; then the next creation fails.
  FailCreationAfter("ItemRef", 5);
  std::string name = "SIL_START";
  Ref<host::IDDRefreshRelation> obj = sil;
  EXPECT_THROW(model.ComputeRefreshSpecifier(sim.kernel(), sim.model(), name, obj), host::Error);
  EXPECT_EQ(obj, sil);
  // The new update list, already set on the relation, holds the five names added before the
  // failure, in place of the earlier 13.
  EXPECT_EQ(
      sim.Dump(sil)["updateItems"],
      (simhost::Json::array({"SilDigitsTestAck", "SilCurrentOutput", "SilAcknowledgeAlarmMode",
                             "SilPressure1InstallOffset", "SilOperatingMode"})));
  // Still the object from the first evaluation, since the new watch list was never made.
  EXPECT_EQ(sil->WatchItems(), old_watch);
  EXPECT_EQ(sim.Dump(sil)["watchItems"], simhost::Json::array({"SilPasswordStart"}));
}

TEST_F(RelationsTest, FailureBeforeTheWatchListKeepsTheUpdateListComplete) {
  const auto sil = Refresh("SIL_START");
  ComputeRefresh("SIL_START", sil);
  const auto old_watch = sil->WatchItems();

  // The first list (updates) is created; creating the second (watch) fails after all 13 updates
  // are in.
  FailCreationAfter("RelationItemList", 1);
  std::string name = "SIL_START";
  Ref<host::IDDRefreshRelation> obj = sil;
  EXPECT_THROW(model.ComputeRefreshSpecifier(sim.kernel(), sim.model(), name, obj), host::Error);
  EXPECT_EQ(sim.Dump(sil)["updateItems"].size(), 13u);
  EXPECT_EQ(sil->WatchItems(), old_watch);
}

TEST_F(RelationsTest, FailureAmongDependentItemsKeepsTheUnitVariable) {
  const auto unit = Unit("Pressure1Unit_unit");
  // The first reference goes to the unit variable, and the next two go to dependent items before
  // the fourth creation fails. This leaves the unit variable set and two dependent names.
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
