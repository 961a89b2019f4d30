// The menu routine: exact-name dispatch, the order of host calls, the two
// menus without label, a fresh list per request, what a failing host call
// leaves, and that every record names items registered under their kind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menus/menu_def.h"
#include "package/catalogue.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/failing_host.h"

namespace menus_test {
namespace {

// Adds nothing to MenuFixture; the tests below drive ComputeMenuAttrs directly or through Compute.
class MenuRoutineTest : public MenuFixture {};

// Names that differ in case, spacing, length or a trailing NUL, or that belong to other items,
// must be ignored: the routine returns the given object, makes no host call and changes nothing on
// it.
TEST_F(MenuRoutineTest, NameMatchesOnlyExactly) {
  const auto target = MenuObject("root_menu");
  const auto before = sim.Dump(target);
  for (std::string name : std::vector<std::string>{
           "ROOT_MENU", "Root_menu", "root_menu ", " root_menu", "root_men",
           std::string("root_menu\0", 10), "tag", "upload_variables_OFFLINE"}) {
    SCOPED_TRACE("name \"" + name + "\"");
    sim.ClearTrace();
    host::Ref<host::IDDMenu> obj = target;
    EXPECT_EQ(model.ComputeMenuAttrs(sim.kernel(), sim.model(), name, obj), target);
    EXPECT_EQ(obj, target);
    // The streamed front() is evaluated only when the expectation fails, that is when the trace
    // holds at least one line.
    EXPECT_TRUE(sim.trace().empty()) << sim.trace().front();
    EXPECT_EQ(sim.Dump(target), before);
  }
  EXPECT_TRUE(sim.messages().empty());
}

// The label is set and a new list is created and attached before any entry; then, for each entry,
// the item and its reference are built and qualified before the list is fetched again and the item
// added.
TEST_F(MenuRoutineTest, LabelThenFreshListThenEachEntryReferenceBeforeQualifiersBeforeAdd) {
  sim.ClearTrace();
  Compute("DeviceData_menu");
  Strings expected = {
      "DDMenu.Label = \"|en|DEVICE DATA       |de|GERAETE-DATEN     |fr|DEVICE DATA       "
      "|it|DEVICE DATA       \"",
      "new MenuItemList", "DDMenu.Items = MenuItemList"};
  for (const char* name : {"tag", "descriptor", "message", "date"}) {
    expected.insert(
        expected.end(),
        {"new MenuItem", "new ItemRef", "ItemRef.Init(\"" + std::string(name) + "\", 0)",
         "MenuItem.Reference = ItemRef", "MenuItem.Qualifier(0) = True",
         "DDMenu.Items -> MenuItemList", "MenuItemList.Add(MenuItem, 0, 0)"});
  }
  // PlainTrace strips object serial numbers, so the expectation does not depend on how many
  // objects earlier requests created.
  EXPECT_EQ(PlainTrace(), expected);
}

// Each condition operand is read just before the entries it guards, not all at once up front, so
// the visibility variable is read twice, once per guarded block.
TEST_F(MenuRoutineTest, ConditionOperandsAreReadAfreshAtTheirPlaceAmongTheAdds) {
  Set({{"QRVsingleStorage___DTMvisibility", 1}, {"DatHandling_LOCAL", 1}});
  sim.ClearTrace();
  Compute("varOperation_Menu");
  // Keep only the adds and the reads, in order.
  Strings steps;
  for (const auto& line : PlainTrace()) {
    if (line.rfind("ItemRef.Init(", 0) == 0 || line.find(".Value -> ") != std::string::npos ||
        line.rfind("MenuItem.Qualifier", 0) == 0 || line.rfind("MenuItemList.Add", 0) == 0) {
      steps.push_back(line);
    }
  }
  EXPECT_EQ(steps, (Strings{
                       "ItemRef.Init(\"ResetInputValue\", 0)",
                       "MenuItemList.Add(MenuItem, 0, 0)",
                       "ItemRef.Init(\"QRVsingleStorage___DTMvisibility\", 0)",
                       "DDVariable.Value -> 1",
                       "ItemRef.Init(\"OperatingHours\", 0)",
                       "MenuItemList.Add(MenuItem, 0, 0)",
                       "ItemRef.Init(\"SWLock\", 0)",
                       "MenuItemList.Add(MenuItem, 0, 0)",
                       "ItemRef.Init(\"QRVsingleStorage___DTMvisibility\", 0)",
                       "DDVariable.Value -> 1",
                       "ItemRef.Init(\"VaultrecAvailable\", 0)",
                       "MenuItemList.Add(MenuItem, 0, 0)",
                       "ItemRef.Init(\"DatHandling_LOCAL\", 0)",
                       "DDVariable.Value -> 1",
                       "ItemRef.Init(\"DatHandling\", 0)",
                       "MenuItem.Qualifier(1) = True",
                       "MenuItemList.Add(MenuItem, 0, 0)",
                   }));
}

// Both print menus keep a label the host set beforehand, yet their list is rebuilt, which is why
// the trace starts with the new list instead of a label assignment.
TEST_F(MenuRoutineTest, PrintMenusLeaveTheHostsLabelAndStillReplaceTheList) {
  for (const std::string name : {"menu_Print_Online", "menu_Print_Offline"}) {
    SCOPED_TRACE(name);
    MenuObject(name)->SetLabel("set by the host");
    const auto menu = Compute(name);
    EXPECT_EQ(menu.at("label"), "set by the host");
    EXPECT_EQ(Listing(menu).size(), 4u);
    EXPECT_EQ(Listing(menu).front(), "menu_topPrintMenu");
  }
  sim.ClearTrace();
  Compute("menu_Print_Online");
  EXPECT_EQ(PlainTrace().front(), "new MenuItemList");
}

// Compares list identity: a second request attaches a different list even though its dump equals
// the first one.
TEST_F(MenuRoutineTest, EveryRequestReplacesTheListAndNeverExtendsIt) {
  Set({{"QRVsingleStorage___DTMvisibility", 1}});
  const auto first = Compute("Operating_Menu");
  const auto first_list = MenuObject("Operating_Menu")->items();
  const auto second = Compute("Operating_Menu");
  EXPECT_NE(MenuObject("Operating_Menu")->items(), first_list);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Listing(second).size(), 9u);
  // The answer follows the values of its own request.
  Set({{"QRVsingleStorage___DTMvisibility", 0}});
  EXPECT_EQ(Listing(Compute("Operating_Menu")).size(), 5u);
}

// Creation fails after the first MenuItem, so the request throws; the label and the first entry it
// already added stay on the menu.
TEST_F(MenuRoutineTest, AFailingHostCallEndsTheRequestAndKeepsWhatWasSet) {
  testing_support::FailCreationAfter("MenuItem", 1);
  EXPECT_THROW(Compute("menuObserveTrend"), host::Error);
  const auto trend = sim.Dump(MenuObject("menuObserveTrend"));
  EXPECT_EQ(trend.at("label"), "Observe");
  EXPECT_EQ(Listing(trend), (Strings{"MeasuredValue"}));
}

// Every entry names an item of the catalogue under the entry's kind, and
// there is one record per menu of the catalogue.
void ExpectRegistered(const std::vector<menus::Step>& steps, const std::string& menu) {
  // Both branches of a When step are checked, so every entry is verified whatever its condition
  // would decide.
  for (const auto& s : steps) {
    if (s.type == menus::Step::Type::kWhen) {
      ExpectRegistered(s.then, menu);
      ExpectRegistered(s.otherwise, menu);
    } else if (s.type == menus::Step::Type::kEntry) {
      // DDOrder returning 0 is taken here to mean the name is not registered under that kind.
      EXPECT_NE(package::DDOrder(s.kind, s.name), 0u)
          << menu << ": " << s.name << " is no registered item of kind " << s.kind;
    }
  }
}

// The set catches a menu recorded twice, and comparing it with the catalogue catches menus without
// a record as well as records without a catalogue menu.
TEST(MenuRecordsTest, EveryEntryNamesAnItemRegisteredUnderItsKind) {
  std::set<std::string> records;
  for (const auto& def : menus::AllMenus()) {
    EXPECT_TRUE(records.insert(def.name).second) << "twice: " << def.name;
    ExpectRegistered(def.steps, def.name);
  }
  std::set<std::string> catalogue;
  for (const auto& item : package::Catalogue(host::KIND_MENU)) {
    catalogue.insert(std::string(item.name));
  }
  EXPECT_EQ(records, catalogue);
}

}  // namespace
}  // namespace menus_test
