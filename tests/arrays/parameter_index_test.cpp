// The parameter index table against the device's numbering.
#include "arrays/parameter_index.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "package/catalogue.h"
#include "variables/placeholders/placeholders.h"

namespace {

using arrays::ParameterIndexTable;
using arrays::ParameterVariable;

TEST(ParameterIndex, NumbersAreExactlyTheDevicesRanges) {
  // The expected set is 0 plus the ranges below. 1 + 114 + 89 + 51 + 13 + 51 + 8 + 11 + 4 + 6
  // gives the 348 entries checked further down.
  std::set<int> expected = {0};
  auto range = [&](int from, int to) {
    for (int n = from; n <= to; ++n) expected.insert(n);
  };
  range(9, 122);
  range(124, 212);
  range(214, 264);
  range(1000, 1012);
  range(1014, 1064);
  range(10000, 10007);
  range(10009, 10019);
  range(10052, 10055);
  range(10057, 10062);
  std::set<int> numbers;
  // insert returns false in .second for a number that is already present, which flags a repeat.
  for (const auto& p : ParameterIndexTable()) {
    EXPECT_TRUE(numbers.insert(p.number).second) << "twice: " << p.number;
  }
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(ParameterIndexTable().size(), 348u);
}

TEST(ParameterIndex, OrderAndKnownNumbers) {
  auto table = ParameterIndexTable();
  // The table is not in numeric order: it starts at 92 and ends at 10062.
  EXPECT_EQ(table.front().number, 92);
  EXPECT_EQ(table.front().variable, "FlowMax");
  EXPECT_EQ(table.back().number, 10062);
  EXPECT_EQ(table.back().variable, "VirtualSilDigitsTestString_GHOST");
  // Fixed positions within the table, which pin its order.
  EXPECT_EQ(table[95].variable, "DisplayLanguage");
  EXPECT_EQ(table[328].variable, "MeasuredValue");
  const std::pair<int, const char*> known[] = {{156, "SWLock"},
                                               {255, "SilLockStatus"},
                                               {115, "HighLevel"},
                                               {159, "SwitchStatus"},
                                               {142, "OperatingMode"},
                                               {81, "Pressure1Unit"},
                                               {71, "ActivePressure1Damping"}};
  for (auto [number, variable] : known) EXPECT_EQ(ParameterVariable(number), variable);
  // Numbers in the gaps between the ranges, and numbers outside all of them, map to an empty
  // string.
  for (int absent : {123, 213, 1013, 10008, 10020, 10051, 10056, 500, -1}) {
    EXPECT_EQ(ParameterVariable(absent), "") << absent;
  }
  EXPECT_EQ(arrays::ParameterNumber("SWLock"), 156);
  // A name that is not in the table yields nullopt rather than a number.
  EXPECT_EQ(arrays::ParameterNumber("MeasuredValue_GHOST"), std::nullopt);
}

// Every variable of the table is registered; the placeholders of the table
// are those with a number, each under that number, and all but three
// placeholders are in it.
TEST(ParameterIndex, VariablesAndPlaceholdersAgree) {
  std::size_t ghosts = 0;
  // Each table variable must be registered. 112 of the 348 end in _GHOST.
  for (const auto& p : ParameterIndexTable()) {
    EXPECT_GT(package::DDOrder(host::KIND_VARIABLE, p.variable), 0u) << p.variable;
    if (p.variable.ends_with("_GHOST")) ++ghosts;
  }
  EXPECT_EQ(ghosts, 112u);
  std::size_t unnumbered = 0;
  for (const auto& ph : variables::placeholders::Placeholders()) {
    // A placeholder without a parameter must not appear in the table. Every other placeholder must
    // map back from its number to its own name.
    if (ph.parameter == variables::placeholders::kNoParameter) {
      ++unnumbered;
      EXPECT_EQ(arrays::ParameterNumber(ph.name), std::nullopt) << ph.name;
    } else {
      EXPECT_EQ(ParameterVariable(ph.parameter), ph.name) << ph.parameter;
    }
  }
  EXPECT_EQ(unnumbered, 3u);
}

}  // namespace
