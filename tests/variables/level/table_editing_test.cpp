// Editing the linearisation table line by line: validity per view and entry
// mode, the X and Y units, the line number's type and the action lists.
#include <algorithm>

#include "tests/variables/level/level_fixture.h"

namespace level_test {
namespace {

// The order here is the order ValidAmong reports and the order every expected list follows.
const Strings kEditing = {"LinearizationTablePreEdit",        "LinearisationTableXBuffer",
                          "LinearisationTableYBuffer",        "LinearisationTableIndex",
                          "ReadOnlyLinearisationTableXValue", "LinearisationTableMode",
                          "LinearisationTableYValue",         "LinearisationTableXValue",
                          "ValidateLinearisationTable",       "LinearizationTableSelection"};

class TableEditingTest : public LevelFixture {};

TEST_F(TableEditingTest, ValidityPerViewAndEntryMode) {
  struct Case {
    int selection, mode;
    Strings valid;
  };
  // Selection 0 shows the buffers, 1 the editable lines, and 2 neither. Mode 1 (semi-automatic)
  // swaps the entered X value for the read-only measured X in each view.
  const std::vector<Case> cases = {
      {0,
       0,
       {"LinearisationTableXBuffer", "LinearisationTableYBuffer", "LinearisationTableIndex",
        "LinearizationTableSelection"}},
      {0,
       1,
       {"LinearisationTableXBuffer", "LinearisationTableYBuffer", "LinearisationTableIndex",
        "ReadOnlyLinearisationTableXValue", "LinearizationTableSelection"}},
      {1,
       0,
       {"LinearizationTablePreEdit", "LinearisationTableIndex", "LinearisationTableMode",
        "LinearisationTableYValue", "LinearisationTableXValue", "ValidateLinearisationTable",
        "LinearizationTableSelection"}},
      {1,
       1,
       {"LinearizationTablePreEdit", "LinearisationTableIndex", "ReadOnlyLinearisationTableXValue",
        "LinearisationTableMode", "LinearisationTableYValue", "ValidateLinearisationTable",
        "LinearizationTableSelection"}},
      // A mode other than 0 or 1 counts as manual entry.
      {1,
       2,
       {"LinearizationTablePreEdit", "LinearisationTableIndex", "LinearisationTableMode",
        "LinearisationTableYValue", "LinearisationTableXValue", "ValidateLinearisationTable",
        "LinearizationTableSelection"}},
      // Neither view: only the selection, the line and a measured X remain.
      {2, 0, {"LinearisationTableIndex", "LinearizationTableSelection"}},
      {2,
       1,
       {"LinearisationTableIndex", "ReadOnlyLinearisationTableXValue",
        "LinearizationTableSelection"}},
  };
  // Both linearised level types, 1 and 2, must give the same validity table.
  for (int level_type : {1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "LevelType " << level_type << ", selection "
                                        << c.selection << ", mode " << c.mode);
      // All four values are set in every case, so no case inherits one from the case before.
      SetAll({{"OperatingMode", 1},
              {"LevelType", level_type},
              {"LinearizationTableSelection", c.selection},
              {"LinearisationTableMode", c.mode}});
      EXPECT_EQ(ValidAmong(kEditing), c.valid);
    }
  }
  // Without a linearised level type nothing is valid.
  for (auto [mode, level_type] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{2, 2}}) {
    // Each pair fails either the level-mode test or the linearised-type test, so even the
    // selection and the line number become invalid.
    SetAll({{"OperatingMode", mode},
            {"LevelType", level_type},
            {"LinearizationTableSelection", 1},
            {"LinearisationTableMode", 1}});
    EXPECT_EQ(ValidAmong(kEditing), Strings{}) << mode << ", " << level_type;
  }
  // A mode that is not a number is not semi-automatic: X is entered.
  SetAll({{"OperatingMode", 1}, {"LevelType", 1}, {"LinearizationTableSelection", 1}});
  // The string "1" is not the number 1, so the semi-automatic test fails.
  Set("LinearisationTableMode", host::Variant("1"));
  EXPECT_TRUE(Validity("LinearisationTableXValue"));
  EXPECT_FALSE(Validity("ReadOnlyLinearisationTableXValue"));
}

TEST_F(TableEditingTest, TermsAreReadLeftToRightWhileTheyHold) {
  SetAll({{"OperatingMode", 1}, {"LevelType", 2}, {"LinearizationTableSelection", 1}});
  // The two LevelType reads test type 1 and type 2 in turn. Selection 1 then holds, so the entry
  // mode is read last.
  EXPECT_EQ(ValidityReads("LinearisationTableXValue"),
            (Strings{"OperatingMode", "LevelType", "LevelType", "LinearizationTableSelection",
                     "LinearisationTableMode"}));
  // The measured X does not test the selection, so the entry mode follows the level type directly.
  EXPECT_EQ(ValidityReads("ReadOnlyLinearisationTableXValue"),
            (Strings{"OperatingMode", "LevelType", "LevelType", "LinearisationTableMode"}));
  Set("LinearizationTableSelection", 0);
  // Selection 0 fails, so the entry mode is not read.
  EXPECT_EQ(ValidityReads("LinearisationTableXValue"),
            (Strings{"OperatingMode", "LevelType", "LevelType", "LinearizationTableSelection"}));
  Set("LevelType", 0);
  // Type 0 fails both alternatives, so nothing after them is read.
  EXPECT_EQ(ValidityReads("LinearisationTableXValue"),
            (Strings{"OperatingMode", "LevelType", "LevelType"}));
}

TEST_F(TableEditingTest, XTakesTheInputUnitAndYTheContentUnit) {
  const Strings x = {"LinearisationTableXBuffer", "ReadOnlyLinearisationTableXValue",
                     "LinearisationTableXValue"};
  const Strings y = {"LinearisationTableYBuffer", "LinearisationTableYValue"};
  struct Case {
    Values values;
    std::string x_unit, y_unit;
  };
  // For type 1, X takes Pressure1Unit's text and Y takes the unit of the linearised measurand.
  // Measurand 3 gives neither, and Pressure1Unit 21 leaves X empty while Y still gets "%". For
  // type 2 with combined measurand 4, X comes from PercentUnit and Y from MassUnit, while
  // measurand 0 pairs HeightUnit with VolumeUnit.
  const std::vector<Case> cases = {
      {{{"LevelType", 1}, {"MeasurandLinearized", 1}, {"Pressure1Unit", 2}, {"MassUnit", 2}},
       "|en|bar",
       "|en|kg"},
      {{{"LevelType", 1}, {"MeasurandLinearized", 0}, {"Pressure1Unit", 0}, {"VolumeUnit", 1}},
       kUserUnit,
       "|en|l"},
      {{{"LevelType", 1}, {"MeasurandLinearized", 3}, {"Pressure1Unit", 2}}, "", ""},
      {{{"LevelType", 1}, {"MeasurandLinearized", 2}, {"Pressure1Unit", 21}}, "", "|en|%"},
      {{{"LevelType", 2}, {"MeasurandCombined", 4}, {"PercentUnit", 0}, {"MassUnit", 5}},
       "|en|%",
       "|en|lb"},
      {{{"LevelType", 2}, {"MeasurandCombined", 4}, {"PercentUnit", 1}, {"MassUnit", 5}},
       "",
       "|en|lb"},
      {{{"LevelType", 2}, {"MeasurandCombined", 0}, {"HeightUnit", 1}, {"VolumeUnit", 0}},
       "|en|mm",
       kUserUnit},
      {{{"LevelType", 0}, {"MeasurandLinear", 0}, {"HeightUnit", 1}}, "", ""},
  };
  for (const auto& c : cases) {
    // PercentUnit and the measurands start from 0 in every case, so a case only changes what it
    // lists.
    SetAll({{"PercentUnit", 0}, {"MeasurandCombined", 0}, {"MeasurandLinearized", 0}});
    SCOPED_TRACE(SetEach(c.values));
    for (const auto& name : x) EXPECT_EQ(Attrs(name)["constantUnit"], c.x_unit) << name;
    for (const auto& name : y) EXPECT_EQ(Attrs(name)["constantUnit"], c.y_unit) << name;
  }
}

TEST_F(TableEditingTest, TypesFormatsAndClasses) {
  const Json index = Attrs("LinearisationTableIndex")["type"];
  EXPECT_EQ(index["code"], 3);
  EXPECT_EQ(index["size"], 1);
  EXPECT_EQ(index["displayFormat"], "4d");
  EXPECT_EQ(index["editFormat"], "%G");
  // The line number is an integer from 1 to 32.
  EXPECT_EQ(index["minValue"]["0"], Limit("Integer", 1));
  EXPECT_EQ(index["maxValue"]["0"], Limit("Integer", 32));
  // The measured X follows the mainline format like the measured level does: 3 gives "7.3f".
  Set("DisplayMainlineFormat", 3);
  const Json measured_x = Attrs("ReadOnlyLinearisationTableXValue")["type"];
  EXPECT_EQ(measured_x["displayFormat"], "7.3f");
  EXPECT_EQ(measured_x["editFormat"], "%G");
  for (const char* name : {"LinearisationTableXValue", "LinearisationTableYValue",
                           "LinearisationTableXBuffer", "LinearisationTableYBuffer"}) {
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".7f") << name;
    EXPECT_EQ(type["editFormat"], ".7f") << name;
    EXPECT_EQ(type["minValue"]["0"], Limit("Double", -3.39e38)) << name;
  }
  EXPECT_EQ(Attrs("ValidateLinearisationTable")["classes"], Json::array({2, 9}));
  EXPECT_EQ(Attrs("LinearisationTableMode")["classes"], Json::array({2}));
  EXPECT_EQ(Attrs("LinearisationTableMode")["type"]["entries"][1]["description"],
            "|en|Semiautomatic|de|Halbautomatisch|fr|Semi-automatique|it|Semiautomatica");
  EXPECT_EQ(Attrs("LinearisationTableIndex")["label"],
            "|en|LINE-NUMB:|de|ZEILEN-NR:|fr|N°  LIGNE:|it|NUMERO RIGA");
}

TEST_F(TableEditingTest, HandlingAndActionLists) {
  // Under the user code, only the two buffers and the measured X stay read-only.
  Unlock(variables::Codes().user);
  const Strings read_only = {"LinearisationTableXBuffer", "LinearisationTableYBuffer",
                             "ReadOnlyLinearisationTableXValue"};
  for (const auto& name : kEditing) {
    const bool writable = std::find(read_only.begin(), read_only.end(), name) == read_only.end();
    EXPECT_EQ(Attrs(name)["handling"], Handling(writable)) << name;
  }
  struct Case {
    const char* name;
    Json actions;
  };
  // The X and Y values read their line before editing and mark the table modified afterwards. The
  // line number reloads the values after a write.
  const Case cases[] = {
      {"LinearizationTablePreEdit", {{"postEdit", {"method_table_modified_lin"}}}},
      {"LinearisationTableXBuffer", {{"preEdit", {"read_LinearisationTableXBuffer"}}}},
      {"LinearisationTableYBuffer", {{"preEdit", {"read_LinearisationTableYBuffer"}}}},
      {"LinearisationTableIndex", {{"postWrite", {"read_LinearisationTableValues"}}}},
      {"LinearisationTableYValue",
       {{"preEdit", {"read_LinearisationTableYValue"}}, {"postEdit", {"method_table_modified"}}}},
      {"LinearisationTableXValue",
       {{"preEdit", {"read_LinearisationTableXValue"}}, {"postEdit", {"method_table_modified"}}}},
      {"ValidateLinearisationTable", {{"preEdit", {"read_ValidateLinearisationTable"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Attrs(c.name)["actions"], c.actions) << c.name;
  for (const char* name : {"LinearizationTableSelection", "LinearisationTableMode",
                           "ReadOnlyLinearisationTableXValue"}) {
    EXPECT_FALSE(Attrs(name).contains("actions")) << name;
  }
  // With two lists the pre-edit list is set first.
  const Strings trace = TraceOf("LinearisationTableXValue");
  // The pre-edit list is set before the post-edit list.
  EXPECT_LT(LineOf(trace, ".PreEditActions = "), LineOf(trace, ".PostEditActions = "));
}

}  // namespace
}  // namespace level_test
