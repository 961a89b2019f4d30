// Process connection and remote seals: each list complete from 0 to its
// bound, the two seal-type lists that differ at three pairs of values, and
// the common write rule with independent variables.
#include <string>
#include <vector>

#include "tests/variables/safety_info/sil_fixture.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

// Each setting paired with its enum bound; every value from 0 up to that bound must appear in its
// list.
const std::vector<std::pair<std::string, int>> kSettings = {
    {"ProcessConnectionBoltsMaterial", 4},
    {"ProcessConnectionNutsMaterial", 4},
    {"ProcessConnectionDrainVentMaterial", 5},
    {"ProcessConnectionDrainVentPosition", 4},
    {"ProcessConnectionThread", 9},
    {"ProcessConnectionMountingThread", 5},
    {"ProcessConnectionRemoteseal1Type", 73},
    {"ProcessConnectionRemoteseal2Type", 73},
    {"ProcessConnectionNrOffRemoteSeals", 2},
    {"ProcessRemoteSealFillFluid", 7},
    {"ProcessRemoteseal1DiaphragmMaterial", 8},
    {"ProcessRemoteseal2DiaphragmMaterial", 8},
};

class ProcessConnectionTest : public testing_support::SilFixture {
 protected:
  void SetUp() override { LevelModeWith({}); }
};

TEST_F(ProcessConnectionTest, ListsRunFromZeroToTheirBound) {
  for (const auto& [name, bound] : kSettings) {
    SCOPED_TRACE(name);
    const Json attrs = Attrs(name);
    EXPECT_EQ(attrs["classes"], (Json{2}));
    EXPECT_EQ(attrs["type"]["code"], 4);
    EXPECT_EQ(attrs["type"]["size"], 1);
    EXPECT_EQ(attrs["type"]["enumBound"], bound);
    const Json& entries = attrs["type"]["entries"];
    // A list needs bound + 1 entries, e.g. 74 for the seal types with bound 73. The assert stops
    // the test before the loop could index past a short list.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(bound) + 1);
    for (int v = 0; v <= bound; ++v) {
      EXPECT_EQ(entries[v]["value"], v);
      EXPECT_EQ(entries[v]["help"], "");
    }
    // Entries are added in ascending order.
    TraceOf(name);
    Strings values;
    for (int v = 0; v <= bound; ++v) values.push_back(std::to_string(v));
    EXPECT_EQ(Sets("Value"), values);
  }
}

TEST_F(ProcessConnectionTest, SealTypesDifferAtThreeExchangedPairs) {
  const Json plus = Attrs("ProcessConnectionRemoteseal1Type")["type"]["entries"];
  const Json minus = Attrs("ProcessConnectionRemoteseal2Type")["type"]["entries"];
  // The swaps are symmetric. For example, the second seal list at 50 shows the first list's text
  // at 53, and at 53 the text at 50. Every other value maps to itself.
  const std::map<int, int> exchanged = {{50, 53}, {53, 50}, {54, 55}, {55, 54}, {56, 58}, {58, 56}};
  for (int v = 0; v <= 73; ++v) {
    auto it = exchanged.find(v);
    const int source = it == exchanged.end() ? v : it->second;
    EXPECT_EQ(minus[v]["description"], plus[source]["description"]) << v;
  }
  EXPECT_EQ(plus[50]["description"],
            "|en|Separ 1/2MNPT PN40|de|Trenn 1/2MNPT PN40|fr|Separ 1/2MNPT PN40|it|Separ 1/2MNPT "
            "PN40");
  EXPECT_EQ(minus[54]["description"], "|en|1'' NPT Off line");
  EXPECT_EQ(Attrs("ProcessRemoteseal1DiaphragmMaterial")["type"],
            Attrs("ProcessRemoteseal2DiaphragmMaterial")["type"]);
  EXPECT_EQ(Attrs("ProcessConnectionBoltsMaterial")["type"],
            Attrs("ProcessConnectionNutsMaterial")["type"]);
}

TEST_F(ProcessConnectionTest, WritableUnderTheCommonRuleWhateverTheNumberOfSeals) {
  struct Case {
    const char* what;
    std::map<std::string, double> values;
    const char* handling;
  };
  const double s = variables::Codes().sil_start;
  // The number of seals, here 0, does not affect writing. The switch copy, or a running sequence
  // even in flow mode (2), makes every setting read-only.
  const std::vector<Case> cases = {
      {"open, no seals", {{"ProcessConnectionNrOffRemoteSeals", 0}}, "RW"},
      {"switch copy on", {{"SwitchStatus_DIAG", 1}}, "R"},
      {"sequence running in flow mode",
       {{"OperatingMode", 2}, {"SilLock", 0}, {"SilPasswordStart", s}},
       "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelModeWith(c.values);
    for (const auto& [name, bound] : kSettings) {
      EXPECT_EQ(Handling(name), c.handling) << name;
      // None of these settings reports a validity of its own in its attributes, in any case.
      EXPECT_FALSE(Attrs(name).contains("validity")) << name;
    }
  }
  // Without a code nothing beyond the first group is looked up.
  Set("SWLock", 0);
  // With no code, the trace stops after three SWLock reads and SilLockStatus.
  EXPECT_EQ(Reads(TraceOf("ProcessRemoteSealFillFluid")),
            (Strings{"SWLock", "SWLock", "SWLock", "SilLockStatus"}));
}

}  // namespace
