// The local display: the main line's contents per operating mode, the
// decimals, the automatic format's actions and the unsigned formats.
#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

class DisplayTest : public OutputDiagnosisTest {};

TEST_F(DisplayTest, MainLineContentsFollowTheOperatingMode) {
  struct Case {
    Json mode;
    Strings values;
  };
  // Every mode has 0, 1, 2, 7 and 8. Mode 1 adds 4 and 5, and mode 2 adds 3, 9 and 10. Mode 0,
  // mode 3 and the text "2" add nothing beyond those.
  const Case cases[] = {
      {0, {"0", "1", "2", "7", "8"}},
      {1, {"0", "1", "2", "4", "5", "7", "8"}},
      {2, {"0", "1", "2", "3", "7", "8", "9", "10"}},
      {3, {"0", "1", "2", "7", "8"}},
      {"2", {"0", "1", "2", "7", "8"}},  // a text is no mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode.dump());
    // A numeric mode is stored as a Long; the text case always stores the string "2".
    sim.SetValue("OperatingMode",
                 c.mode.is_number() ? host::Variant::Long(c.mode.get<int>()) : host::Variant("2"));
    // AddedValues returns the entry values in the order they were added, so order matters; for
    // mode 2, entry 3 must come before 7.
    EXPECT_EQ(AddedValues("DisplayMainlineContent"), c.values);
    // Three reads of the mode, one per conditional group, after the code.
    EXPECT_EQ(Reads(sim.trace()), (Strings{"SWLock", "SWLock", "SWLock", "OperatingMode",
                                           "OperatingMode", "OperatingMode"}));
  }
  // Checked once, after the loop, while the text mode from the last case is still set.
  const Json type = Attrs("DisplayMainlineContent")["type"];
  EXPECT_EQ(type["enumBound"], 18);
  EXPECT_EQ(type["entries"][1]["description"],
            "|en|Measured Value(%)|de|Hauptmesswert(%)|fr|Valeur Mesurée(%)|it|Valore Mesura(%)");
}

TEST_F(DisplayTest, MainLineDecimalsAndTheAutomaticChoice) {
  const Json format = Attrs("DisplayMainlineFormat");
  EXPECT_EQ(format["classes"], (Json{2, 9}));
  EXPECT_EQ(format["type"]["enumBound"], 5);
  const Json automatic = Attrs("AutomaticMainLineFormat");
  EXPECT_EQ(automatic["type"]["enumBound"], 6);
  // Both enumerations share these six decimal descriptions at indices 0 to 5. The automatic one
  // adds Auto at index 6, matching its bound of 6 against the format's 5.
  const Strings decimals = {"|en|x",     "|en|x.x",    "|en|x.xx",
                            "|en|x.xxx", "|en|x.xxxx", "|en|x.xxxxx"};
  // ASSERT stops the test before the loop indexes past the end of a shorter entry list.
  ASSERT_EQ(format["type"]["entries"].size(), 6u);
  ASSERT_EQ(automatic["type"]["entries"].size(), 7u);
  for (std::size_t i = 0; i < decimals.size(); ++i) {
    EXPECT_EQ(format["type"]["entries"][i]["description"], decimals[i]);
    EXPECT_EQ(automatic["type"]["entries"][i]["description"], decimals[i]);
  }
  EXPECT_EQ(automatic["type"]["entries"][6]["description"], "|en|Auto");
  // The device first takes the new choice, then reports the format it uses.
  EXPECT_EQ(automatic["actions"],
            (Json{{"postEdit", {"write_AutomaticMainlineFormat", "read_DisplayMainlineFormat"}}}));
}

TEST_F(DisplayTest, UnsignedSettingsKeepTheirLeadingBlank) {
  struct Case {
    const char* name;
    const char* display;
    const char* edit;
    bool limits;
  };
  // The display formats carry a leading blank before the width and the edit formats do not. Only
  // the contrast has limits.
  const Case cases[] = {{"DisplayContrast", " 2d", "3d", true},
                        {"DisplayHeadlineFormat", " 2d", "2d", false},
                        {"DisplayFootlineFormat", " 2d", "2d", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json type = Attrs(c.name)["type"];
    EXPECT_EQ(type["code"], 3);
    EXPECT_EQ(type["size"], 1);
    EXPECT_EQ(type["displayFormat"], c.display);
    EXPECT_EQ(type["editFormat"], c.edit);
    EXPECT_EQ(type.contains("minValue"), c.limits);
  }
  const Json contrast = Attrs("DisplayContrast")["type"];
  EXPECT_EQ(contrast["minValue"]["0"], Integer(4));
  EXPECT_EQ(contrast["maxValue"]["0"], Integer(13));
}

}  // namespace
}  // namespace output_diagnosis_test
