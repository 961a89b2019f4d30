// Entries found at the moment of the request: members of the elements of
// dynamic_variables, with their DD-source messages, and the members of
// DTMData.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/catalogue.h"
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
  // The arrays and collections as a host holds them, for the current codes.
  void SelectCodes(int primary, int secondary, int tertiary, int fourth) {
    Set({{"primary_variable_code", primary},
         {"secondary_variable_code", secondary},
         {"tertiary_variable_code", tertiary},
         {"fourth_variable_code", fourth}});
    sim.FillArraysAndCollections(model);
  }
  // The messages the next requests write.
  void Mark() { logged_ = sim.messages().size(); }
  Strings Messages() const {
    return {sim.messages().begin() + static_cast<std::ptrdiff_t>(logged_), sim.messages().end()};
  }
  // How often the trace reads the kind of a reference.
  std::size_t KindReads() const {
    std::size_t n = 0;
    for (const auto& line : sim.trace()) n += line.find(".Kind -> ") != std::string::npos;
    return n;
  }

 private:
  std::size_t logged_ = 0;
};

// The item that element 1, selected by code 0, gives its members: the
// pressure after damping.
constexpr const char* kPressure = "var_collection_Pressure1AfterDamping";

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

TEST_F(RuntimeEntriesTest, MembersOfTheSelectedElementsAreTheEntriesWithoutMessages) {
  Set({{"QRVsingleStorage___DTMvisibility", 1}});
  struct Case {
    std::vector<int> codes;
    std::string menu;
    Strings entries;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, "hot_key", {"MeasuredValuePercent"}},
      // The totalizer's analog value is the percent value, the others' the
      // current.
      {{5, 8, 6, 0},
       "offline_root_menu",
       {"SWLock", "Operating_Menu", "Sub_pardHartData", "FlowAfterSuppression dv ro",
        "CurrentValue dv ro", "MeasuredLevelAfterSimulation dv ro", "Totalizer1Float dv ro",
        "Pressure1AfterDamping dv ro"}},
      {{6, 0, 0, 0},
       "offline_root_menu",
       {"SWLock", "Operating_Menu", "Sub_pardHartData", "Totalizer1Float dv ro",
        "MeasuredValuePercent dv ro", "Pressure1AfterDamping dv ro", "Pressure1AfterDamping dv ro",
        "Pressure1AfterDamping dv ro"}},
      {{9, 3, 1, 7},
       "Sub_pardHartData",
       {"tag dv", "descriptor dv", "manufacturer_id", "PollingAddress", "DeviceType",
        "DeviceRevision", "NrOfPreambles", "message", "date", "primary_variable_code",
        "MeasuredTankContentAfterSimulation dv ro", "secondary_variable_code",
        "MeasuredTemperature1 dv ro", "tertiary_variable_code", "Pressure1AfterCalibration dv ro",
        "fourth_variable_code", "Totalizer2Float dv ro"}},
      {{2, 4, 5, 8},
       "Sub_pardHartData_OFFLINE",
       {"tag dv", "descriptor dv", "manufacturer_id", "PollingAddress", "DeviceType",
        "DeviceRevision", "NrOfPreambles", "message", "date", "primary_variable_code",
        "Pressure1AfterSensor dv ro", "secondary_variable_code", "MeasuredTemperature3 dv ro",
        "tertiary_variable_code", "FlowAfterSuppression dv ro", "fourth_variable_code",
        "MeasuredLevelAfterSimulation dv ro"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    SelectCodes(c.codes[0], c.codes[1], c.codes[2], c.codes[3]);
    Mark();
    EXPECT_EQ(Entries(c.menu), c.entries);
    EXPECT_EQ(Messages(), Strings{});
  }
}

// The host calls of hot_key's one entry: the array looked up afresh, then
// either the two messages of a missing element, each reading the log anew,
// or the member, whose kind is read once for each of the four comparisons.
TEST_F(RuntimeEntriesTest, TheEntryLooksUpTheArrayAfreshThenWritesOrTestsWhatItFinds) {
  const std::string message =
      "MessageLog.AddMessage(\"7A/2C/0901/KT2C0901.ddl:4612, 48" + std::string(kNothing) + "\")";
  struct Case {
    int code;
    Strings found;
  };
  const std::vector<Case> cases = {
      {250,
       {"Kernel.GetArrayElement(DDArray, 1) -> Nothing", "ComponentModel.MessageLog -> MessageLog",
        message, "ComponentModel.MessageLog -> MessageLog", message,
        "MenuItem.Reference = Nothing"}},
      {0,
       {"Kernel.GetArrayElement(DDArray, 1) -> DDMemberCollection "
        "\"var_collection_Pressure1AfterDamping\"",
        "DDMemberCollection.AsCollection -> DDMemberCollection",
        "Kernel.GetCollectionMember(DDMemberCollection, \"PERCENT_RANGE\") -> DDVariable "
        "\"MeasuredValuePercent\"",
        "DDVariable.Reference -> ItemRef", "ItemRef.Kind -> 0", "ItemRef.Kind -> 0",
        "ItemRef.Kind -> 0", "ItemRef.Kind -> 0", "MenuItem.Reference = ItemRef"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SelectCodes(c.code, 0, 0, 0);
    sim.ClearTrace();
    Compute("hot_key");
    Strings expected = {"DDMenu.Label = \"Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-\"",
                        "new MenuItemList",
                        "DDMenu.Items = MenuItemList",
                        "new MenuItem",
                        "new ItemRef",
                        "ItemRef.Init(\"dynamic_variables\", 8)",
                        "Kernel.GetArray(ItemRef) -> DDArray",
                        "DDArray.AsItem -> DDArray",
                        "DDArray.AsArray -> DDArray"};
    expected.insert(expected.end(), c.found.begin(), c.found.end());
    expected.insert(expected.end(),
                    {"DDMenu.Items -> MenuItemList", "MenuItemList.Add(MenuItem, 0, 0)"});
    EXPECT_EQ(PlainTrace(), expected);
  }
}

// Whatever the member refers to, its kind is read four times; a menu shows
// variables, menus, edit displays and methods, and leaves anything else
// empty with the kind message.
TEST_F(RuntimeEntriesTest, TheMemberKindDecidesBetweenTheItemAndTheKindMessage) {
  // The host holds no edit display of this device: it stands one in, an
  // item object registered under that kind.
  const std::string display = "some_edit_display";
  auto stand_in = host::New<host::IDDMenu>();
  auto display_ref = host::New<host::IItemRef>();
  display_ref->Init(display, host::KIND_EDIT_DISPLAY);
  stand_in->SetReference(display_ref);
  sim.model()->Items()->Add(stand_in->AsItem());

  const std::string kind_message =
      "7A/2C/0901/KT2C0901.ddl:4612, 48: reference must evaluate to variables, menus, edit "
      "displays, or methods ";
  auto first = [](host::ItemKind kind) {
    return std::string(package::Catalogue(kind).front().name);
  };
  struct Case {
    std::string target;
    host::ItemKind kind;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"MeasuredValuePercent", host::KIND_VARIABLE, true},
      {first(host::KIND_COMMAND), host::KIND_COMMAND, false},
      {"Operating_Menu", host::KIND_MENU, true},
      {display, host::KIND_EDIT_DISPLAY, true},
      {first(host::KIND_METHOD), host::KIND_METHOD, true},
      {first(host::KIND_REFRESH_RELATION), host::KIND_REFRESH_RELATION, false},
      {"dynamic_variables", host::KIND_ARRAY, false},
      {"DTMData", host::KIND_COLLECTION, false},
  };
  SelectCodes(0, 0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    SetMembers(kPressure, {{"PERCENT_RANGE", {c.target, c.kind}}});
    Mark();
    sim.ClearTrace();
    EXPECT_EQ(Entries("hot_key"), Strings{c.shown ? c.target : "-"});
    EXPECT_EQ(KindReads(), 4u);
    EXPECT_EQ(Messages(), c.shown ? Strings{} : Strings{kind_message});
  }
}

// A member of another kind and a missing member each write one message; the
// entry keeps its qualifiers and the next entries go on.
TEST_F(RuntimeEntriesTest, AMemberMissingOrOfAnotherKindWritesOneMessage) {
  SelectCodes(0, 0, 0, 0);
  const std::string command(package::Catalogue(host::KIND_COMMAND).front().name);
  SetMembers(kPressure, {{"DIGITAL_VALUE", {command, host::KIND_COMMAND}},
                         {"ANALOG_VALUE", {"CurrentValue", host::KIND_VARIABLE}}});
  Mark();
  EXPECT_EQ(Entries("offline_root_menu"),
            (Strings{"SWLock", "Operating_Menu", "Sub_pardHartData", "- dv ro",
                     "CurrentValue dv ro", "- dv ro", "- dv ro", "- dv ro"}));
  const std::string kind =
      ": reference must evaluate to variables, menus, edit displays, or methods ";
  EXPECT_EQ(Messages(), (Strings{"7A/2C/0901/KT2C0901.ddl:4594, 32" + kind,
                                 "7A/2C/0901/KT2C0901.ddl:4596, 48" + kind,
                                 "7A/2C/0901/KT2C0901.ddl:4597, 48" + kind,
                                 "7A/2C/0901/KT2C0901.ddl:4598, 33" + kind}));

  SetMembers(kPressure, {{"DIGITAL_VALUE", {"Pressure1AfterDamping", host::KIND_VARIABLE}}});
  Mark();
  EXPECT_EQ(Entries("hot_key"), Strings{"-"});
  EXPECT_EQ(Messages(), Strings{"7A/2C/0901/KT2C0901.ddl:4612, 48" + std::string(kNothing)});
}

TEST_F(RuntimeEntriesTest, ConnectionMenuTakesTheItemsOfDtmDataWithoutTestOrMessage) {
  sim.FillArraysAndCollections(model);
  Mark();
  EXPECT_EQ(Entries("__QRV__connection_menu"),
            (Strings{"tag", "polling_address ro", "__QRV__DynAvailTime", "__QRV__StaticAvailTime",
                     "__QRV__RefreshOnConnect"}));
  EXPECT_EQ(Messages(), Strings{});
  // Each entry makes the whole lookup again, and nothing reads a kind.
  std::size_t lookups = 0;
  for (const auto& line : sim.trace()) lookups += line.find("Kernel.GetCollection(") == 0;
  EXPECT_EQ(lookups, 2u);
  EXPECT_EQ(KindReads(), 0u);

  // Whatever the member refers to is the entry.
  SetMembers("DTMData", {{"TAG", {"Operating_Menu", host::KIND_MENU}},
                         {"ADDRESSNr", {"polling_address", host::KIND_VARIABLE}}});
  EXPECT_EQ(Entries("__QRV__connection_menu")[0], "Operating_Menu");
  EXPECT_EQ(Messages(), Strings{});
}

// A collection or member the host does not give ends the request with a
// host error at that point; the entries added before stay, and nothing is
// written to the log.
TEST_F(RuntimeEntriesTest, AMissingDtmDataOrMemberEndsTheRequest) {
  struct Case {
    std::string name;
    CollectionMembers members;
    Strings kept;
  };
  const std::vector<Case> cases = {
      {"no ADDRESSNr", {{"TAG", {"tag", host::KIND_VARIABLE}}}, {"tag"}},
      {"no TAG", {{"ADDRESSNr", {"polling_address", host::KIND_VARIABLE}}}, {}},
      {"no members", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetMembers("DTMData", c.members);
    Mark();
    EXPECT_THROW(Compute("__QRV__connection_menu"), host::Error);
    const auto menu = sim.Dump(MenuObject("__QRV__connection_menu"));
    EXPECT_EQ(menu.at("label"), "Communication|de|Kommunikation");
    EXPECT_EQ(Listing(menu), c.kept);
    EXPECT_EQ(Messages(), Strings{});
  }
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
