#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

class Helpers : public testing_support::HostFixture {
 protected:
  // Adds one element with this index to a registered array.
  void FillArray(const std::string& array, std::int16_t index) {
    auto element = host::New<host::IArrayElement>();
    element->SetIndex(index);
    auto list = host::New<host::IElementList>();
    list->Add(element, 0, 0);
    auto object = std::dynamic_pointer_cast<host::IDDArray>(sim.Find(array, host::KIND_ARRAY));
    ASSERT_NE(object, nullptr);
    object->SetElements(list);
  }
};

TEST_F(Helpers, FormatHasSixteenBitLimitsAndReadAlone) {
  // Whatever the host held before, the call leaves READ alone.
  Variable("format")->SetHandling(host::HANDLING_WRITE, true);
  auto attrs = Attrs("format");
  const simhost::Json min = {{"0", {{"type", "Integer"}, {"value", 0}}}};
  const simhost::Json max = {{"0", {{"type", "Integer"}, {"value", 9}}}};
  EXPECT_EQ(attrs["type"]["minValue"], min);
  EXPECT_EQ(attrs["type"]["maxValue"], max);
  EXPECT_EQ(attrs["handling"], (simhost::Json{{"read", true}, {"write", false}}));
}

TEST_F(Helpers, DummyUnitHasOneEntry) {
  auto type = Attrs("dummy_unit")["type"];
  EXPECT_EQ(type["enumBound"], 251);
  ASSERT_EQ(type["entries"].size(), 1u);
  EXPECT_EQ(type["entries"][0]["key"], 251);
  EXPECT_EQ(type["entries"][0]["value"], 251);
  EXPECT_EQ(type["entries"][0]["description"], "|en|None");
  EXPECT_EQ(type["entries"][0]["help"], "");
}

TEST_F(Helpers, VariableArrayIndexIsAPlainIntegerOnANewDescriptor) {
  Attrs("variable_array_index");
  auto before = Variable("variable_array_index")->type_info();
  auto type = Attrs("variable_array_index")["type"];
  EXPECT_NE(Variable("variable_array_index")->type_info(), before);
  EXPECT_EQ(type["code"], host::TYPE_INTEGER);
  EXPECT_EQ(type["size"], 2);
  for (const char* absent : {"minValue", "maxValue", "indexedArray", "validIndexes"}) {
    EXPECT_FALSE(type.contains(absent)) << absent;
  }
}

struct IndexCase {
  const char* variable;
  const char* array;
  std::int16_t index;
  std::int16_t size;
};

const IndexCase kIndexCases[] = {
    {"variable_array_index_DIAG", "variable_array_val_DIAG", 159, 2},
    {"format_table_index", "format_table", 86, 1},
};

TEST_F(Helpers, IndexTypesOfferNoIndexWhileTheArrayIsEmpty) {
  for (const auto& c : kIndexCases) {
    auto type = Attrs(c.variable)["type"];
    EXPECT_EQ(type["code"], host::TYPE_INDEX) << c.variable;
    EXPECT_EQ(type["size"], c.size) << c.variable;
    EXPECT_EQ(type["indexedArray"], c.array) << c.variable;
    EXPECT_EQ(type["validIndexes"], simhost::Json::array()) << c.variable;
  }
}

TEST_F(Helpers, IndexTypesOfferTheArraysIndexOncePerCall) {
  for (const auto& c : kIndexCases) {
    FillArray(c.array, c.index);
    Attrs(c.variable);
    const simhost::Json expected = {{{"type", "Integer"}, {"value", c.index}}};
    EXPECT_EQ(Attrs(c.variable)["type"]["validIndexes"], expected) << c.variable;
  }
}

}  // namespace
