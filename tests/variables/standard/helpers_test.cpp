/*
 * Tests the attribute procedures of a few helper variables through the host fixture. Each test
 * computes a variable with Attrs or TraceOf, then checks either the dumped descriptor or the
 * recorded trace of calls on the variable. FillArray registers one element into a named array so
 * that the index-typed variables have an index to offer, and EmptyArrays clears them. Trace checks
 * reduce each line set on the variable to one block letter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

class Helpers : public testing_support::HostFixture {
 protected:
  // Adds one element with this index to a registered array.
  void FillArray(const std::string& array, std::int16_t index) {
    // The element gets its index before it is wrapped in a list at position 0, 0; the array is
    // then looked up by name and kind.
    auto element = host::New<host::IArrayElement>();
    element->SetIndex(index);
    auto list = host::New<host::IElementList>();
    list->Add(element, 0, 0);
    auto object = std::dynamic_pointer_cast<host::IDDArray>(sim.Find(array, host::KIND_ARRAY));
    // A failed ASSERT in this void helper returns only from FillArray, so the calling test keeps
    // running.
    ASSERT_NE(object, nullptr);
    object->SetElements(list);
  }
};

// Each variable's blocks in its item's order (read from the trace: the
// variable's own Label, Class, Handling and TypeInfo calls), label and class.
TEST_F(Helpers, BlocksLabelsAndClasses) {
  // With empty arrays the index-typed variables build their type without reading any element.
  EmptyArrays();
  struct Case {
    const char* name;
    const char* blocks;
    const char* label;
    int class_index;
  };
  const Case cases[] = {
      {"format", "LTWC", "FORMAT", 9},
      {"dummy_unit", "LCT", "|en|Dummy unit", 12},
      {"variable_array_index", "LTC", "VARIABLE_ARRAY_INDEX", 12},
      {"variable_array_index_DIAG", "LTC", "VARIABLE_ARRAY_INDEX", 12},
      {"format_table_index", "LTC", "FORMAT_TABLE_INDEX", 12},
  };
  // Maps a member name to its block letter; the trailing space in "Class " matches only lines
  // where Class is followed by a space, as in "Class -> ".
  const std::vector<std::pair<std::string, char>> members = {
      {"Label", 'L'}, {"Class ", 'C'}, {"Handling", 'W'}, {"TypeInfo", 'T'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines on the class or type descriptors carry other ids, so this prefix keeps only the
    // variable's own calls.
    const std::string prefix = simhost::IdOf(Variable(c.name)) + ".";
    std::string blocks;
    for (const auto& line : TraceOf(c.name)) {
      if (line.rfind(prefix, 0) != 0) continue;
      for (const auto& [member, block] : members) {
        // A run of lines on one member counts once, so Handling(0), Handling(1), Handling(1) give
        // a single W; "LTWC" then reads label, type, handling, class.
        if (line.compare(prefix.size(), member.size(), member) == 0 &&
            (blocks.empty() || blocks.back() != block)) {
          blocks += block;
        }
      }
    }
    EXPECT_EQ(blocks, c.blocks);
    auto attrs = sim.Dump(sim.Find(c.name, host::KIND_VARIABLE));
    EXPECT_EQ(attrs["label"], c.label);
    // Each of these variables is in exactly one class.
    EXPECT_EQ(attrs["classes"], simhost::Json::array({c.class_index}));
    for (const char* absent : {"help", "validity", "constantUnit", "actions"}) {
      EXPECT_FALSE(attrs.contains(absent)) << absent;
    }
  }
}

TEST_F(Helpers, FormatHasSixteenBitLimitsAndReadAlone) {
  // Whatever the host held before, the call leaves READ alone.
  Variable("format")->SetHandling(host::HANDLING_WRITE, true);
  // WRITE was set true just above.
  auto attrs = Attrs("format");
  // Each limit is an object keyed "0" holding a typed Integer; format runs from 0 to 9.
  const simhost::Json min = {{"0", {{"type", "Integer"}, {"value", 0}}}};
  const simhost::Json max = {{"0", {{"type", "Integer"}, {"value", 9}}}};
  EXPECT_EQ(attrs["type"]["minValue"], min);
  EXPECT_EQ(attrs["type"]["maxValue"], max);
  // Write reads back false here although it was true before the call, so the procedure sets write
  // itself.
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
  // Taken after a first computation, so the comparison below shows that a second computation
  // installs a new type descriptor instead of reusing this one.
  auto before = Variable("variable_array_index")->type_info();
  auto type = Attrs("variable_array_index")["type"];
  EXPECT_NE(Variable("variable_array_index")->type_info(), before);
  EXPECT_EQ(type["code"], host::TYPE_INTEGER);
  EXPECT_EQ(type["size"], 2);
  // A plain integer carries neither limits nor any index data.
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

// Each case names the index variable, the array it indexes, the index FillArray registers and the
// expected type size.
const IndexCase kIndexCases[] = {
    {"variable_array_index_DIAG", "variable_array_val_DIAG", 159, 2},
    {"format_table_index", "format_table", 86, 1},
};

TEST_F(Helpers, IndexTypesOfferNoIndexWhileTheArrayIsEmpty) {
  EmptyArrays();
  for (const auto& c : kIndexCases) {
    auto type = Attrs(c.variable)["type"];
    EXPECT_EQ(type["code"], host::TYPE_INDEX) << c.variable;
    EXPECT_EQ(type["size"], c.size) << c.variable;
    EXPECT_EQ(type["indexedArray"], c.array) << c.variable;
    // An empty array yields an empty list rather than a missing key.
    EXPECT_EQ(type["validIndexes"], simhost::Json::array()) << c.variable;
  }
}

TEST_F(Helpers, IndexTypesOfferTheArraysIndexOncePerCall) {
  for (const auto& c : kIndexCases) {
    FillArray(c.array, c.index);
    // This first result is discarded: after two computations validIndexes must still hold exactly
    // one entry, so entries do not pile up across calls.
    Attrs(c.variable);
    const simhost::Json expected = {{{"type", "Integer"}, {"value", c.index}}};
    EXPECT_EQ(Attrs(c.variable)["type"]["validIndexes"], expected) << c.variable;
  }
}

}  // namespace
