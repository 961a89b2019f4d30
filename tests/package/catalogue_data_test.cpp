// Checks the fixed item tables and relation lists as data: sizes, ends,
// spelling rules and the cross-references between relations and variables.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "package/catalogue.h"
#include "package/relations.h"

namespace package {
namespace {

// Copies the span into a vector so EXPECT_EQ can compare it with a literal list and print both on
// a mismatch.
std::vector<std::string_view> Names(std::span<const std::string_view> list) {
  return {list.begin(), list.end()};
}

// Every catalogued variable name. Relation lists are checked against this set, so they may name
// only variables in the catalogue.
std::set<std::string_view> VariableNames() {
  std::set<std::string_view> names;
  for (const CatalogueItem& item : Catalogue(host::KIND_VARIABLE)) names.insert(item.name);
  return names;
}

// Linear scan returning the first relation with that name, or nullptr when none matches. Callers
// ASSERT_NE on the result before dereferencing it.
const RefreshRelationDef* FindRefresh(std::string_view name) {
  for (const RefreshRelationDef& def : RefreshRelations()) {
    if (def.name == name) return &def;
  }
  return nullptr;
}

// Same lookup over the unit relations, with the same nullptr on no match.
const UnitRelationDef* FindUnit(std::string_view name) {
  for (const UnitRelationDef& def : UnitRelations()) {
    if (def.name == name) return &def;
  }
  return nullptr;
}

// Pins each kind's table size, its first and last names, and, where one is given, the single
// subsystem every item of that kind carries. The eight counts sum to 546+31+74+85+17+2+11+22 =
// 788.
TEST(CatalogueDataTest, KindsHaveTheirCountsEndsAndSubsystem) {
  struct Case {
    host::ItemKind kind;
    std::size_t count;
    std::string_view first;
    std::string_view last;
    // Zero skips the per-item check. The variable subsystems are checked separately by position.
    int subsystem;  // 0: variables are served by several subsystems
  };
  const Case kCases[] = {
      {host::KIND_VARIABLE, 546, "unique_device_type_code", "__QRV__DTM_is_online", 0},
      {host::KIND_COMMAND, 31, "read_unique_identifier", "write_index_parameter", 4},
      {host::KIND_MENU, 74, "Operating_Menu", "LinMenu_00_00", 6},
      {host::KIND_METHOD, 85, "loop_test", "__QRV__init_unit_table", 5},
      {host::KIND_REFRESH_RELATION, 17, "VolumeUnit_refresh", "SIL_START", 1},
      {host::KIND_UNIT_RELATION, 2, "Pressure1Unit_unit", "DensityUnit_unit", 1},
      {host::KIND_ARRAY, 11, "transmitter_variables", "YValue_00_00_com", 4},
      {host::KIND_COLLECTION, 22, "var_collection_Pressure1AfterDamping",
       "LinearisationVariables_00_00", 4},
  };
  std::size_t total = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.first);
    const auto items = Catalogue(c.kind);
    // ASSERT ends this scope on a size mismatch, so front() and back() never run on an empty
    // table.
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(items.front().name, c.first);
    EXPECT_EQ(items.back().name, c.last);
    if (c.subsystem != 0) {
      for (const CatalogueItem& item : items) EXPECT_EQ(item.subsystem, c.subsystem) << item.name;
    }
    total += items.size();
  }
  EXPECT_EQ(total, 788u);

  std::size_t listed = 0;
  for (host::ItemKind kind : kCatalogueKinds) listed += Catalogue(kind).size();
  // Summing over kCatalogueKinds must also give 788. This ties that list to the kinds tabled
  // above, so adding a kind with items changes the total.
  EXPECT_EQ(listed, 788u);
}

// Kinds without items, and values outside the enumeration such as -1 and 10, give an empty table
// rather than an error.
TEST(CatalogueDataTest, KindsWithoutItemsGiveEmptyTables) {
  EXPECT_TRUE(Catalogue(host::KIND_EDIT_DISPLAY).empty());
  EXPECT_TRUE(Catalogue(host::KIND_WRITE_AS_ONE_RELATION).empty());
  EXPECT_TRUE(Catalogue(static_cast<host::ItemKind>(-1)).empty());
  EXPECT_TRUE(Catalogue(static_cast<host::ItemKind>(10)).empty());
}

// Every name across all kinds has 3 to 49 characters of letters, digits or underscore. No two
// names fold to the same lowercase form, so "Loop_test" and "loop_test" could not both exist.
TEST(CatalogueDataTest, NamesAreWellFormedAndUniqueIgnoringCase) {
  std::map<std::string, std::string_view> by_folded;
  for (host::ItemKind kind : kCatalogueKinds) {
    for (const CatalogueItem& item : Catalogue(kind)) {
      const std::string_view name = item.name;
      EXPECT_GE(name.size(), 3u) << name;
      EXPECT_LE(name.size(), 49u) << name;
      std::string folded;
      for (char ch : name) {
        // The cast to unsigned char keeps isalnum and tolower defined for characters with the high
        // bit set.
        const auto uch = static_cast<unsigned char>(ch);
        EXPECT_TRUE(std::isalnum(uch) || ch == '_') << name;
        folded.push_back(static_cast<char>(std::tolower(uch)));
      }
      // emplace fails on a repeated folded name. it then points at the earlier name, which the
      // message prints.
      const auto [it, inserted] = by_folded.emplace(folded, name);
      EXPECT_TRUE(inserted) << name << " clashes with " << it->second;
    }
  }
  // 788 distinct folded names equals the 788 items, so no name was skipped or repeated.
  EXPECT_EQ(by_folded.size(), 788u);
}

// Positions are 1-based, in table order. Exactly positions 1..71 belong to subsystem 2. Exactly
// positions 337..451 end in _GHOST, and all of them are subsystem 4. That range holds 451-337+1 =
// 115 items, which matches the 115 expected for subsystem 4, so every subsystem-4 variable is a
// ghost.
TEST(CatalogueDataTest, VariableSubsystemsFollowDDOrder) {
  const auto variables = Catalogue(host::KIND_VARIABLE);
  std::map<int, int> per_subsystem;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const std::size_t dd_order = i + 1;
    const CatalogueItem& item = variables[i];
    const bool ghost = item.name.ends_with("_GHOST");
    const bool in_ghost_range = dd_order >= 337 && dd_order <= 451;
    EXPECT_EQ(ghost, in_ghost_range) << dd_order << " " << item.name;
    if (in_ghost_range) {
      EXPECT_EQ(item.subsystem, 4) << item.name;
    }
    EXPECT_EQ(item.subsystem == 2, dd_order <= 71) << dd_order << " " << item.name;
    ++per_subsystem[item.subsystem];
  }
  // 71+57+115+78+140+85 = 546, the variable count above.
  const std::map<int, int> kExpected = {{2, 71}, {3, 57}, {4, 115}, {7, 78}, {8, 140}, {9, 85}};
  EXPECT_EQ(per_subsystem, kExpected);
}

// The relation definitions run parallel to their catalogue entries: same length and the same name
// at each index.
TEST(RelationDataTest, RelationsFollowTheCatalogueOrder) {
  const auto refresh_items = Catalogue(host::KIND_REFRESH_RELATION);
  const auto refresh = RefreshRelations();
  ASSERT_EQ(refresh.size(), refresh_items.size());
  for (std::size_t i = 0; i < refresh.size(); ++i)
    EXPECT_EQ(refresh[i].name, refresh_items[i].name);

  const auto unit_items = Catalogue(host::KIND_UNIT_RELATION);
  const auto unit = UnitRelations();
  ASSERT_EQ(unit.size(), unit_items.size());
  for (std::size_t i = 0; i < unit.size(); ++i) EXPECT_EQ(unit[i].name, unit_items[i].name);
}

// Each watch, update or dependent list names only catalogued variables, with no repeats within one
// list.
TEST(RelationDataTest, ListsHoldDistinctVariables) {
  const std::set<std::string_view> variables = VariableNames();
  auto check_list = [&](std::string_view relation, std::span<const std::string_view> list) {
    std::set<std::string_view> seen;
    for (std::string_view name : list) {
      EXPECT_TRUE(variables.contains(name)) << relation << ": " << name;
      EXPECT_TRUE(seen.insert(name).second) << relation << " repeats " << name;
    }
  };
  for (const RefreshRelationDef& def : RefreshRelations()) {
    check_list(def.name, def.update_items);
    check_list(def.name, def.watch_items);
    // A refresh relation may not watch a variable it also updates.
    const std::set<std::string_view> updated(def.update_items.begin(), def.update_items.end());
    for (std::string_view watched : def.watch_items) {
      EXPECT_FALSE(updated.contains(watched)) << def.name << " watches and updates " << watched;
    }
  }
  for (const UnitRelationDef& def : UnitRelations()) {
    // A unit relation's unit variable must itself be catalogued.
    EXPECT_TRUE(variables.contains(def.unit_variable)) << def.name;
    check_list(def.name, def.dependent_items);
  }
}

// Watch and update list sizes per refresh relation. The comparison is by index, so it also pins
// the order of RefreshRelations().
TEST(RelationDataTest, ListSizes) {
  struct RefreshCase {
    std::string_view name;
    std::size_t watched;
    std::size_t updated;
  };
  const RefreshCase kRefresh[] = {
      {"VolumeUnit_refresh", 1, 1},
      {"HeightUnit_refresh", 1, 3},
      {"DensityUnit_refresh", 1, 3},
      {"AreaUnit_refresh", 1, 1},
      {"totunit1_unit_refresh", 1, 4},
      {"totunit2_unit_refresh", 1, 4},
      {"flow_type_refresh", 1, 1},
      {"flow_unit_refresh", 2, 4},
      {"Pressure1Unit_refresh", 1, 29},
      {"current_span_refresh", 1, 1},
      {"display_format_refresh", 1, 14},
      {"OperationMode_refresh", 1, 46},
      {"temperature_unit_refresh", 1, 12},
      {"refresh_ResetInputValue", 1, 234},
      {"MODE_UNIT_REFRESH", 5, 12},
      {"LEVELTYPE_REFRESH", 1, 3},
      {"SIL_START", 1, 13},
  };
  const auto refresh = RefreshRelations();
  ASSERT_EQ(refresh.size(), std::size(kRefresh));
  for (std::size_t i = 0; i < refresh.size(); ++i) {
    SCOPED_TRACE(kRefresh[i].name);
    EXPECT_EQ(refresh[i].name, kRefresh[i].name);
    EXPECT_EQ(refresh[i].watch_items.size(), kRefresh[i].watched);
    EXPECT_EQ(refresh[i].update_items.size(), kRefresh[i].updated);
  }

  // Pressure1Unit governs 31 dependents and DensityUnit governs 4, in that order.
  const auto unit = UnitRelations();
  ASSERT_EQ(unit.size(), 2u);
  EXPECT_EQ(unit[0].name, "Pressure1Unit_unit");
  EXPECT_EQ(unit[0].unit_variable, "Pressure1Unit");
  EXPECT_EQ(unit[0].dependent_items.size(), 31u);
  EXPECT_EQ(unit[1].name, "DensityUnit_unit");
  EXPECT_EQ(unit[1].unit_variable, "DensityUnit");
  EXPECT_EQ(unit[1].dependent_items.size(), 4u);
}

// Full content and order are pinned only for the lists below. Other lists are held only by their
// sizes.
TEST(RelationDataTest, ListsKeepTheirContentAndOrder) {
  const RefreshRelationDef* sil_start = FindRefresh("SIL_START");
  ASSERT_NE(sil_start, nullptr);
  EXPECT_EQ(Names(sil_start->watch_items), std::vector<std::string_view>{"SilPasswordStart"});
  const std::vector<std::string_view> kSilStartUpdates = {"SilDigitsTestAck",
                                                          "SilCurrentOutput",
                                                          "SilAcknowledgeAlarmMode",
                                                          "SilPressure1InstallOffset",
                                                          "SilOperatingMode",
                                                          "SilLowerRangeValue",
                                                          "SilUpperRangeValue",
                                                          "SilFlowMax",
                                                          "SilFlowMaxPressure",
                                                          "SilCreepFlowSuppressionEnable",
                                                          "SilCreepFlowSuppressOffThreshold",
                                                          "SilFlowmode",
                                                          "SilPressure1Damping"};
  EXPECT_EQ(Names(sil_start->update_items), kSilStartUpdates);

  const RefreshRelationDef* flow_unit = FindRefresh("flow_unit_refresh");
  ASSERT_NE(flow_unit, nullptr);
  EXPECT_EQ(Names(flow_unit->watch_items), (std::vector<std::string_view>{"FlowUnit", "FlowType"}));

  const RefreshRelationDef* mode_unit = FindRefresh("MODE_UNIT_REFRESH");
  ASSERT_NE(mode_unit, nullptr);
  EXPECT_EQ(Names(mode_unit->watch_items),
            (std::vector<std::string_view>{"OperatingMode", "LevelType", "MeasurandLinear",
                                           "LevelAdjustMode", "FlowType"}));

  // Both totaliser unit refreshes update FlowType first.
  for (std::string_view name : {"totunit1_unit_refresh", "totunit2_unit_refresh"}) {
    const RefreshRelationDef* def = FindRefresh(name);
    ASSERT_NE(def, nullptr) << name;
    EXPECT_EQ(def->update_items.front(), "FlowType") << name;
  }

  // The pressure refresh and the pressure unit relation are not symmetric.
  const RefreshRelationDef* pressure = FindRefresh("Pressure1Unit_refresh");
  ASSERT_NE(pressure, nullptr);
  // Pressure1Unit_refresh updates Pressure1MaxResetable but not Pressure1MinResetable or
  // Pressure1FinalValue. Pressure1Unit_unit lists all three, together with the dummy_par
  // variables.
  const std::set<std::string_view> refreshed(pressure->update_items.begin(),
                                             pressure->update_items.end());
  EXPECT_TRUE(refreshed.contains("Pressure1MaxResetable"));
  EXPECT_FALSE(refreshed.contains("Pressure1MinResetable"));
  EXPECT_FALSE(refreshed.contains("Pressure1FinalValue"));

  const UnitRelationDef* pressure_unit = FindUnit("Pressure1Unit_unit");
  ASSERT_NE(pressure_unit, nullptr);
  const std::set<std::string_view> dependents(pressure_unit->dependent_items.begin(),
                                              pressure_unit->dependent_items.end());
  for (std::string_view name : {"Pressure1MaxResetable", "Pressure1MinResetable",
                                "Pressure1FinalValue", "dummy_parPressure1LowerCalWritten",
                                "dummy_parPressure1UpperCalWritten", "dummy_parMinSpan"}) {
    EXPECT_TRUE(dependents.contains(name)) << name;
  }
}

}  // namespace
}  // namespace package
