// Entries found at the moment of the request: members of the elements of
// dynamic_variables, with their DD-source messages, and the members of
// DTMData.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

constexpr const char* kNothing = ": reference evaluates to Nothing";

class RuntimeEntriesTest : public MenuFixture {
 protected:
  // Codes that select no device variable, so that no element exists.
  void SelectNoElement() {
    Set({{"primary_variable_code", 250},
         {"secondary_variable_code", 250},
         {"tertiary_variable_code", 250},
         {"fourth_variable_code", 250}});
  }
  static Strings Twice(std::initializer_list<std::string> positions) {
    Strings out;
    for (const auto& p : positions) out.insert(out.end(), 2, p + kNothing);
    return out;
  }
};

TEST_F(RuntimeEntriesTest, MissingElementsGiveEmptyEntriesWithTheirQualifiersAndTwoMessagesEach) {
  SelectNoElement();
  Set({{"QRVsingleStorage___DTMvisibility", 1}});
  struct Case {
    std::string menu;
    Strings entries;
    Strings messages;
  };
  const Strings hart_data = {
      "tag dv",     "descriptor dv",          "manufacturer_id", "PollingAddress",
      "DeviceType", "DeviceRevision",         "NrOfPreambles",   "message",
      "date",       "primary_variable_code",  "- dv ro",         "secondary_variable_code",
      "- dv ro",    "tertiary_variable_code", "- dv ro",         "fourth_variable_code",
      "- dv ro"};
  const std::vector<Case> cases = {
      {"hot_key", {"-"}, Twice({"7A/2C/0901/KT2C0901.ddl:4612, 48"})},
      {"offline_root_menu",
       {"SWLock", "Operating_Menu", "Sub_pardHartData", "- dv ro", "- dv ro", "- dv ro", "- dv ro",
        "- dv ro"},
       Twice({"7A/2C/0901/KT2C0901.ddl:4594, 32", "7A/2C/0901/KT2C0901.ddl:4595, 32",
              "7A/2C/0901/KT2C0901.ddl:4596, 48", "7A/2C/0901/KT2C0901.ddl:4597, 48",
              "7A/2C/0901/KT2C0901.ddl:4598, 33"})},
      {"Sub_pardHartData", hart_data,
       Twice({"7A/2C/0901/KT2C0901.inc:1143, 39", "7A/2C/0901/KT2C0901.inc:1145, 39",
              "7A/2C/0901/KT2C0901.inc:1147, 39", "7A/2C/0901/KT2C0901.inc:1149, 40"})},
      {"Sub_pardHartData_OFFLINE", hart_data,
       Twice({"7A/2C/0901/KT2C0901.inc:1112, 36", "7A/2C/0901/KT2C0901.inc:1114, 36",
              "7A/2C/0901/KT2C0901.inc:1116, 36", "7A/2C/0901/KT2C0901.inc:1118, 37"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    const auto logged = sim.messages().size();
    EXPECT_EQ(Entries(c.menu), c.entries);
    EXPECT_EQ(
        Strings(sim.messages().begin() + static_cast<std::ptrdiff_t>(logged), sim.messages().end()),
        c.messages);
  }
}

TEST_F(RuntimeEntriesTest, TheArrayIsLookedUpAfreshForEachEntryAndEveryMessageReadsTheLog) {
  SelectNoElement();
  sim.ClearTrace();
  Compute("hot_key");
  EXPECT_EQ(PlainTrace(),
            (Strings{
                "DDMenu.Label = \"Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-\"",
                "new MenuItemList",
                "DDMenu.Items = MenuItemList",
                "new MenuItem",
                "new ItemRef",
                "ItemRef.Init(\"dynamic_variables\", 8)",
                "Kernel.GetArray(ItemRef) -> DDArray",
                "DDArray.AsItem -> DDArray",
                "DDArray.AsArray -> DDArray",
                "Kernel.GetArrayElement(DDArray, 1) -> Nothing",
                "ComponentModel.MessageLog -> MessageLog",
                "MessageLog.AddMessage(\"7A/2C/0901/KT2C0901.ddl:4612, 48" + std::string(kNothing) +
                    "\")",
                "ComponentModel.MessageLog -> MessageLog",
                "MessageLog.AddMessage(\"7A/2C/0901/KT2C0901.ddl:4612, 48" + std::string(kNothing) +
                    "\")",
                "MenuItem.Reference = Nothing",
                "DDMenu.Items -> MenuItemList",
                "MenuItemList.Add(MenuItem, 0, 0)",
            }));
}

TEST_F(RuntimeEntriesTest, HartDataInTheCommissioningViewLooksNothingUp) {
  SelectNoElement();
  sim.ClearTrace();
  EXPECT_EQ(Entries("Sub_pardHartData").size(), 3u);
  EXPECT_TRUE(sim.messages().empty());
  for (const auto& line : sim.trace()) EXPECT_EQ(line.find("GetArray"), std::string::npos) << line;
}

}  // namespace
}  // namespace menus_test
