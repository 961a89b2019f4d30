// The level type and measurand selectors: validity per operating mode and
// level type with its exact reads, write protection, entries and the action
// lists in the order the host runs them.
#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

const Strings kSelectors = {"LevelType",         "MeasurandLinear", "MeasurandLinearized",
                            "MeasurandCombined", "LevelAdjustMode", "LevelMode"};

class LevelSelectionTest : public LevelFixture {};

TEST_F(LevelSelectionTest, ValidityFollowsModeAndLevelType) {
  struct Case {
    int mode;
    host::Variant level_type;
    Strings valid;
  };
  const std::vector<Case> cases = {
      {0, host::Variant::Integer(0), {}},
      {2, host::Variant::Integer(2), {}},
      {1, host::Variant::Integer(0), {"LevelType", "MeasurandLinear", "LevelAdjustMode"}},
      {1, host::Variant::Integer(1), {"LevelType", "MeasurandLinearized"}},
      {1,
       host::Variant::Integer(2),
       {"LevelType", "MeasurandCombined", "LevelAdjustMode", "LevelMode"}},
      // A type outside the enumeration, or one that is not a number, matches
      // none of the tests.
      {1, host::Variant::Integer(3), {"LevelType"}},
      {1, host::Variant("2"), {"LevelType"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "OperatingMode " << c.mode << ", LevelType " << c.level_type.ToString());
    Set("OperatingMode", c.mode);
    Set("LevelType", c.level_type);
    EXPECT_EQ(ValidAmong(kSelectors), c.valid);
  }
}

TEST_F(LevelSelectionTest, AConjunctionStopsAtItsFirstFalseTerm) {
  Set("OperatingMode", 0);
  for (const auto& name : kSelectors) {
    EXPECT_EQ(ValidityReads(name), Strings{"OperatingMode"}) << name;
  }
  Set("OperatingMode", 1);
  Set("LevelType", 0);
  EXPECT_EQ(ValidityReads("MeasurandCombined"), (Strings{"OperatingMode", "LevelType"}));
  // Both alternatives of "type 0 or type 2" are read, even when the first holds.
  EXPECT_EQ(ValidityReads("LevelAdjustMode"), (Strings{"OperatingMode", "LevelType", "LevelType"}));
  EXPECT_EQ(Sets("Validity"), (Strings{"True", "True"}));
}

TEST_F(LevelSelectionTest, WritableOnlyUnderTheWriteRule) {
  Set("OperatingMode", 0);  // invalid selectors keep their handling
  for (std::uint16_t code : {variables::Codes().user, variables::Codes().service}) {
    Unlock(code);
    for (const auto& name : kSelectors) EXPECT_EQ(Attrs(name)["handling"], Handling(true)) << name;
  }
  Unlock(1);
  for (const auto& name : kSelectors) EXPECT_EQ(Attrs(name)["handling"], Handling(false)) << name;
}

TEST_F(LevelSelectionTest, EntriesInAscendingOrderWithEmptyHelp) {
  struct Case {
    const char* name;
    int bound;
    Strings descriptions;
  };
  const Case cases[] = {
      {"MeasurandLinear",
       3,
       {"|en|Height|de|Füllhöhe|fr|Niveau|it|Altezza", "|en|Volume|de|Volumen|fr|Volume|it|Volume",
        "|en|Mass|de|Masse|fr|Masse|it|Mass",
        "|en|% (Height)|de|% (Füllhöhe)|fr|% (Niveau)|it|% (altezza)"}},
      {"LevelAdjustMode",
       1,
       {"|en|Wet|de|Nass|fr|Mouillé|it|Bagnata", "|en|Dry|de|Trocken|fr|Sec|it|Secco"}},
      {"LevelMode",
       1,
       {"|en|Height|de|Füllhöhe|fr|Niveau|it|Altezza",
        "|en|Tank content|de|Tankinhalt|fr|Contenu cuve|it|Contenuto serbatoio"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TraceOf(c.name);
    Strings quoted, values;
    for (std::size_t i = 0; i < c.descriptions.size(); ++i) {
      quoted.push_back("\"" + c.descriptions[i] + "\"");
      values.push_back(std::to_string(i));
    }
    EXPECT_EQ(Sets("Value"), values);
    EXPECT_EQ(Sets("Description"), quoted);
    EXPECT_EQ(Sets("Help"), Strings(values.size(), "\"\""));
    EXPECT_EQ(Sets("EnumBound"), Strings{std::to_string(c.bound)});
  }
  // The Italian text of combined measurand 2 keeps its two blanks.
  EXPECT_EQ(Attrs("MeasurandCombined")["type"]["entries"][2]["description"],
            "|en|Height and %|de|Höhe und %|fr|Niveau et %|it|Altezza e  %");
  EXPECT_EQ(Attrs("MeasurandCombined")["type"]["enumBound"], 5);
}

TEST_F(LevelSelectionTest, ActionListsInTheOrderTheHostRunsThem) {
  Set("OperatingMode", 0);  // set whether valid or not
  const Json level_type = Attrs("LevelType")["actions"];
  EXPECT_EQ(level_type["postWrite"],
            (Json{"read_command50", "read_DisplayMainlineFormat", "update_LevelParameter"}));
  EXPECT_EQ(level_type["postEdit"], Json{"post_edit_LevelType"});
  EXPECT_EQ(level_type.size(), 2u);
  for (const char* name : {"MeasurandLinear", "MeasurandLinearized", "MeasurandCombined"}) {
    const Json actions = Attrs(name)["actions"];
    EXPECT_EQ(actions["postWrite"], (Json{"read_DisplayMainlineFormat", "update_LevelParameter"}))
        << name;
    EXPECT_EQ(actions.size(), 1u) << name;
  }
  for (const char* name : {"LevelAdjustMode", "LevelMode"}) {
    EXPECT_FALSE(Attrs(name).contains("actions")) << name;
  }
  // The post-write list is built and set first; each reference goes in
  // front of the earlier ones.
  const Strings trace = TraceOf("LevelType");
  const int update = LineOf(trace, "Init(\"update_LevelParameter\", 4)");
  const int display = LineOf(trace, "Init(\"read_DisplayMainlineFormat\", 4)");
  const int command50 = LineOf(trace, "Init(\"read_command50\", 4)");
  const int post_write = LineOf(trace, ".PostWriteActions = ");
  const int post_edit = LineOf(trace, "Init(\"post_edit_LevelType\", 4)");
  EXPECT_LT(update, display);
  EXPECT_LT(display, command50);
  EXPECT_LT(command50, post_write);
  EXPECT_LT(post_write, post_edit);
  // A second request hands over new lists of the same length.
  EXPECT_EQ(Attrs("LevelType")["actions"], level_type);
}

}  // namespace
}  // namespace level_test
