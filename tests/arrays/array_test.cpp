// The arrays as the host receives them, and the index variables that take
// their valid indexes from them.
#include <gtest/gtest.h>

#include "arrays/array_def.h"
#include "package/catalogue.h"
#include "tests/commands/kinds_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The tests below use sim, model and the Array, Names, Messages, Attrs and
// FillArraysAndCollections helpers, all taken from KindsFixture.
class ArrayTest : public testing_support::KindsFixture {
 protected:
  // Stores the four variable codes as host Variants before an array is evaluated, so the next
  // Array call reads these values when it picks the dynamic elements.
  void SetCodes(int pv, int sv, int tv, int qv) {
    sim.SetValue("primary_variable_code", host::Variant(pv));
    sim.SetValue("secondary_variable_code", host::Variant(sv));
    sim.SetValue("tertiary_variable_code", host::Variant(tv));
    sim.SetValue("fourth_variable_code", host::Variant(qv));
  }
  // Collects each element's "index" in the order the host received the elements, so the
  // expectations also check element order.
  static std::vector<int> Indexes(const Json& array) {
    std::vector<int> indexes;
    for (const auto& e : array["elements"]) indexes.push_back(e["index"]);
    return indexes;
  }
};

TEST_F(ArrayTest, DynamicVariablesFollowTheCodes) {
  // transmitter_variables is evaluated before the codes are set and dynamic_variables is read.
  Array("transmitter_variables");
  SetCodes(0, 1, 2, 3);
  auto a = Array("dynamic_variables");
  // Codes 0, 1, 2 and 3 give one element per code, in code order, with indexes 1 to 4.
  EXPECT_EQ(Indexes(a), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(
      Names(a["elements"]),
      (Strings{"var_collection_Pressure1AfterDamping", "var_collection_Pressure1AfterCalibration",
               "var_collection_Pressure1AfterSensor", "var_collection_MeasuredTemperature1"}));
  // An element can refer to a collection as well as to a variable, and its kind is written with
  // the reference.
  EXPECT_EQ(a["elements"][0]["reference"]["kind"], "collection");
  EXPECT_EQ(a["elements"][0]["description"], "PV|fr|VP|de|PV|kt|.b.PV.e.");
  EXPECT_EQ(a["elements"][3]["description"], "4V|fr|Var 4|kt|4.b.V.e.");
  EXPECT_TRUE(Messages().empty());
  // An array without a label or help of its own gets neither key in its dump, not an empty text.
  EXPECT_FALSE(a.contains("label"));
  EXPECT_FALSE(a.contains("help"));
}

// A code that selects nothing keeps its element, without a reference.
TEST_F(ArrayTest, CodeWithoutElementLeavesTheElementUnreferenced) {
  Array("transmitter_variables");
  // Code 250 selects no element, while 5, 6 and 9 do. Element 0 keeps its help but loses its
  // reference, its name reads "-", and one message names the source position of the failed
  // reference.
  SetCodes(250, 5, 6, 9);
  auto a = Array("dynamic_variables");
  ASSERT_EQ(a["elements"].size(), 4u);
  EXPECT_FALSE(a["elements"][0].contains("reference"));
  EXPECT_TRUE(a["elements"][0]["help"].get<std::string>().starts_with("Primary Variable- "));
  EXPECT_EQ(Names(a["elements"]),
            (Strings{"-", "var_collection_FlowAfterSupression", "var_collection_Totalizer1Float",
                     "var_collection_MeasuredTankContentAfterSimulation"}));
  EXPECT_EQ(Messages(),
            Strings{"7A/2C/0901/KT2C0901.ddl:1541, 35: reference evaluates to Nothing"});

  // Four codes that each select nothing add four messages, one per source line. The earlier
  // message stays first, so the messages of both evaluations accumulate in order.
  SetCodes(-1, 10, 250, 65535);
  Array("dynamic_variables");
  EXPECT_EQ(Messages(),
            (Strings{"7A/2C/0901/KT2C0901.ddl:1541, 35: reference evaluates to Nothing",
                     "7A/2C/0901/KT2C0901.ddl:1542, 33: reference evaluates to Nothing",
                     "7A/2C/0901/KT2C0901.ddl:1543, 34: reference evaluates to Nothing",
                     "7A/2C/0901/KT2C0901.ddl:1544, 36: reference evaluates to Nothing"}));
}

TEST_F(ArrayTest, ParameterArrays) {
  // Evaluated twice; the second dump still has 348 elements, so evaluating again does not add
  // elements.
  Array("variable_array_val");
  auto a = Array("variable_array_val");
  ASSERT_EQ(a["elements"].size(), 348u);
  // The first element has index 92 and refers to FlowMax, which is also the first entry of the
  // parameter index table.
  EXPECT_EQ(a["elements"][0], (Json{{"index", 92},
                                    {"reference", {{"name", "FlowMax"}, {"kind", "variable"}}},
                                    {"description", ""},
                                    {"help", ""}}));
  // The _DIAG array holds the single index 159.
  auto diag = Array("variable_array_val_DIAG");
  EXPECT_EQ(Indexes(diag), std::vector<int>{159});
  EXPECT_EQ(Names(diag["elements"]), Strings{"SwitchStatus_DIAG"});
  // ParamLookupByIndices has one element that refers to the array variable_array_val, not to a
  // variable.
  auto lookup = Array("ParamLookupByIndices");
  EXPECT_EQ(Indexes(lookup), std::vector<int>{0});
  EXPECT_EQ(lookup["elements"][0]["reference"]["kind"], "array");
  EXPECT_EQ(Names(lookup["elements"]), Strings{"variable_array_val"});
}

TEST_F(ArrayTest, LinearisationPointsByPositionAndByNumber) {
  // The plain arrays are indexed by position and the _com arrays by number. Element 5 of both
  // refers to the same variable, and the _com index is 10020 + 5 = 10025.
  auto x = Array("XValue_00_00");
  auto x_com = Array("XValue_00_00_com");
  EXPECT_EQ(x["elements"][5]["reference"]["name"], "LEInputLevelManual_1_5");
  EXPECT_EQ(x_com["elements"][5]["index"], 10025);
  EXPECT_EQ(x_com["elements"][5]["reference"]["name"], "LEInputLevelManual_1_5");
  auto y = Array("YValue_00_00");
  auto y_com = Array("YValue_00_00_com");
  // Y runs over positions 0 to 31 and Y_com over 10020 to 10051, which is 32 elements in each.
  EXPECT_EQ(Indexes(y).front(), 0);
  EXPECT_EQ(Indexes(y).back(), 31);
  EXPECT_EQ(Indexes(y_com).front(), 10020);
  EXPECT_EQ(Indexes(y_com).back(), 10051);
  EXPECT_EQ(y_com["elements"][31]["reference"]["name"], "LE_InputVolume_1_31");
  // Looked up as a host does: by index, not position.
  auto yc =
      std::dynamic_pointer_cast<host::IDDArray>(sim.Find("YValue_00_00_com", host::KIND_ARRAY));
  auto yp = std::dynamic_pointer_cast<host::IDDArray>(sim.Find("YValue_00_00", host::KIND_ARRAY));
  // GetArrayElement matches the index value, not the position: 0 is not an index of the _com
  // array, and 10020 is not an index of the plain one.
  EXPECT_EQ(sim.kernel()->GetArrayElement(yc, host::Variant::Integer(0)), nullptr);
  EXPECT_EQ(sim.kernel()->GetArrayElement(yp, host::Variant::Integer(10020)), nullptr);
  EXPECT_NE(sim.kernel()->GetArrayElement(yc, host::Variant::Integer(10020)), nullptr);
}

TEST_F(ArrayTest, LabelsHelpsAndSingleElements) {
  // format_table has a label and the single index 86.
  auto format = Array("format_table");
  EXPECT_EQ(format["label"], "FORMAT_TABLE");
  EXPECT_EQ(Indexes(format), std::vector<int>{86});
  auto hart = Array("hart_var");
  EXPECT_EQ(Names(hart["elements"]), Strings{"device_id"});
  EXPECT_EQ(hart["elements"][0]["description"],
            "Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.");
  // transmitter_variables has help but no label, and its indexes are 0 to 9.
  auto tv = Array("transmitter_variables");
  EXPECT_FALSE(tv.contains("label"));
  EXPECT_TRUE(tv["help"].get<std::string>().starts_with("Field Device Variable- "));
  EXPECT_EQ(Indexes(tv), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ArrayTest, DispatchIsExact) {
  // Names that differ in case, by a trailing space or by a missing last character are not array
  // names. ComputeArrayAttrs makes no host call for them, even though it is handed a real array
  // object.
  for (const char* name : {"yvalue_00_00_com", "YValue_00_00_com ", "YValue_00_00_co"}) {
    std::string n = name;
    auto obj =
        std::dynamic_pointer_cast<host::IDDArray>(sim.Find("YValue_00_00", host::KIND_ARRAY));
    sim.ClearTrace();
    model.ComputeArrayAttrs(sim.kernel(), sim.model(), n, obj);
    EXPECT_TRUE(sim.trace().empty()) << name;
  }
  // The mismatched names set nothing that changes the real arrays, which still evaluate with their
  // own indexes.
  EXPECT_EQ(Indexes(Array("YValue_00_00_com")).front(), 10020);
  EXPECT_EQ(Indexes(Array("YValue_00_00")).front(), 0);
}

// The index variables offer the element indexes of their arrays once the
// host holds them.
TEST_F(ArrayTest, IndexVariablesListTheirArraysIndexes) {
  // The arrays must be held by the host before the index variables can list their indexes.
  FillArraysAndCollections();
  auto indexes = [&](const char* variable) {
    std::vector<int> out;
    const auto attrs = Attrs(variable);
    // Each validIndexes entry carries its index under "value".
    for (const auto& v : attrs["type"]["validIndexes"]) out.push_back(v["value"]);
    return out;
  };
  EXPECT_EQ(indexes("transmitter_variable_code_1"),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // transmitter_variable_code_4 offers the same indexes as transmitter_variable_code_1.
  EXPECT_EQ(indexes("transmitter_variable_code_4"), indexes("transmitter_variable_code_1"));
  EXPECT_EQ(indexes("format_table_index"), std::vector<int>{86});
  EXPECT_EQ(indexes("variable_array_index_DIAG"), std::vector<int>{159});
}

// Every array record and every item its elements name must have a DD order above 0. There must
// also be exactly as many array records as catalogued arrays.
TEST(ArrayRecords, NameOnlyRegisteredItems) {
  for (const auto& array : arrays::AllArrays()) {
    EXPECT_GT(package::DDOrder(host::KIND_ARRAY, array.name), 0u) << array.name;
    for (const auto& e : array.elements) {
      EXPECT_GT(package::DDOrder(e.kind, e.item), 0u) << array.name << " " << e.item;
    }
  }
  EXPECT_EQ(arrays::AllArrays().size(), package::Catalogue(host::KIND_ARRAY).size());
}

}  // namespace
