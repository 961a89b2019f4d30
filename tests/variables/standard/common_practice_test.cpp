/*
 * Tests the attributes that the common-practice variables build on the simulated host: the dynamic
 * and transmitter variable codes, the burst fields and output_transfer_function. Each test sets
 * operand values through the fixture, evaluates a variable with Attrs or TraceOf, and checks the
 * dumped JSON or the trace of reads and member writes. The helpers in CommonPractice turn trace
 * lines into entry values, block letters or language tags. output_transfer_function copies entry 0
 * of transfer_function_code, so any test that evaluates it must first call
 * SetTransferFunctionText; without that call the evaluation throws host::Error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

// The four dynamic codes share one entry rule and one bound, so the parameterised test checks each
// of them against the same key list.
const std::vector<std::string> kDynamicCodes = {"primary_variable_code", "secondary_variable_code",
                                                "tertiary_variable_code", "fourth_variable_code"};
// Index variables over the transmitter_variables array; the tests expect them to have no handling
// block and a validIndexes list that follows the array.
const std::vector<std::string> kTransmitterCodes = {
    "transmitter_variable_code_1", "transmitter_variable_code_2", "transmitter_variable_code_3",
    "transmitter_variable_code_4"};

class CommonPractice : public testing_support::HostFixture {
 protected:
  // Values set here are Int32 Variants, so they take part in the numeric comparisons of the
  // variables under test.
  void Set(const std::string& name, std::int32_t v) { sim.SetValue(name, host::Variant(v)); }

  // Collects the "key" of each dumped entry in the dump's order, so a comparison with a list also
  // checks that order.
  static std::vector<int> Keys(const simhost::Json& attrs) {
    std::vector<int> keys;
    for (const auto& e : attrs["type"]["entries"]) keys.push_back(e["key"].get<int>());
    return keys;
  }

  // The values of the entries set in a trace, in the order they were set.
  static std::vector<std::string> EntriesSet(const std::vector<std::string>& trace) {
    // Keeps only the stores of an entry: "TypeDescriptor#13.Entry(6) = EnumEntry#7" yields "6",
    // while a line with ".Entry(" but no ") = " after it is skipped; 7 is the length of ".Entry(".
    std::vector<std::string> out;
    for (const auto& line : trace) {
      auto at = line.find(".Entry(");
      if (at == std::string::npos || line.find(") = ", at) == std::string::npos) continue;
      out.push_back(line.substr(at + 7, line.find(')', at) - at - 7));
    }
    return out;
  }

  // Adds elements with these indexes to a registered array, in this order.
  void FillArray(const std::string& array, const std::vector<std::int16_t>& indexes) {
    // The elements go into the list in the order given, which lets a test pass unsorted indexes
    // such as {3, 0, 9} and check that the order survives.
    auto list = host::New<host::IElementList>();
    for (auto index : indexes) {
      auto element = host::New<host::IArrayElement>();
      element->SetIndex(index);
      list->Add(element, 0, 0);
    }
    auto object = std::dynamic_pointer_cast<host::IDDArray>(sim.Find(array, host::KIND_ARRAY));
    // In a void helper ASSERT_NE only ends the helper, so a missing array shows up as a failure
    // here and not as a null dereference.
    ASSERT_NE(object, nullptr);
    object->SetElements(list);
  }

  // The blocks of a variable's attribute procedure in the order it set them
  // (V, L, H, C, W, T), a run of lines of one block counted once.
  std::string BlocksOf(const std::string& name) {
    // Only lines that begin with the variable's own id count, so writes to its TypeDescriptor or
    // ClassFlags objects do not add letters; "Class " has a trailing space so that only the "Class
    // -> ..." line matches it.
    const std::string prefix = simhost::IdOf(Variable(name)) + ".";
    const std::vector<std::pair<std::string, char>> members = {
        {"Validity", 'V'}, {"Label", 'L'},    {"Help", 'H'},
        {"Class ", 'C'},   {"Handling", 'W'}, {"TypeInfo", 'T'}};
    std::string blocks;
    for (const auto& line : TraceOf(name)) {
      if (line.rfind(prefix, 0) != 0) continue;
      for (const auto& [member, block] : members) {
        // A letter is added only when it differs from the previous one: Help, Label, Label, Class,
        // TypeInfo, Handling gives "HLCTW".
        if (line.compare(prefix.size(), member.size(), member) == 0 &&
            (blocks.empty() || blocks.back() != block)) {
          blocks += block;
        }
      }
    }
    return blocks;
  }

  // The language tags of a text in their order, e.g. "fr de kt".
  static std::string TagsOf(const std::string& text) {
    std::string tags;
    // After a tag the search resumes at at + 4, past "|fr|", so the bar that closes the tag is not
    // read as a new one: "Help|fr|Aide|de|Hilfe" finds bars at 4 and 12 and gives "fr de".
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 4)) {
      if (!tags.empty()) tags += ' ';
      tags += text.substr(at + 1, 2);
    }
    return tags;
  }

  // Gives transfer_function_code an entry 0 as its own procedure would.
  void SetTransferFunctionText(const std::string& text) {
    // output_transfer_function reads entry 0 of this descriptor, so this must run before that
    // variable is evaluated.
    auto entry = host::New<host::IEnumEntry>();
    entry->SetValue(0);
    entry->SetDescription(text);
    Variable("transfer_function_code")->TypeInfo()->SetEntry(0, entry);
  }
};

struct EntriesCase {
  std::int32_t operating_mode;
  std::int32_t level_type;
  std::vector<int> keys;
};

// Lets gtest print a failing parameter as its mode, level type and expected keys instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const EntriesCase& c) {
  return os << "OperatingMode=" << c.operating_mode << " LevelType=" << c.level_type
            << " keys=" << ::testing::PrintToString(c.keys);
}

class DynamicCodeEntries : public CommonPractice,
                           public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(DynamicCodeEntries, FollowOperatingModeAndLevelType) {
  Set("OperatingMode", GetParam().operating_mode);
  Set("LevelType", GetParam().level_type);
  for (const auto& code : kDynamicCodes) {
    auto attrs = Attrs(code);
    EXPECT_EQ(Keys(attrs), GetParam().keys) << code;
    EXPECT_EQ(attrs["type"]["enumBound"], 24) << code;
  }
}

// Keys 0 to 4 always appear; mode 2 adds 5 to 7 whatever the level type; mode 1 adds 8 for
// LevelType 0 or 2 and 9 for LevelType 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    CommonPractice, DynamicCodeEntries,
    ::testing::Values(EntriesCase{0, 0, {0, 1, 2, 3, 4}}, EntriesCase{0, 2, {0, 1, 2, 3, 4}},
                      EntriesCase{2, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
                      // The level entries need level mode.
                      EntriesCase{2, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
                      EntriesCase{1, 0, {0, 1, 2, 3, 4, 8}}, EntriesCase{1, 1, {0, 1, 2, 3, 4, 9}},
                      EntriesCase{1, 2, {0, 1, 2, 3, 4, 8, 9}},
                      // Values that match no tested constant add nothing.
                      EntriesCase{3, 2, {0, 1, 2, 3, 4}}, EntriesCase{1, 3, {0, 1, 2, 3, 4}}),
    [](const auto& info) {
      // Each case has a distinct pair of values, so the names, for example
      // "OperatingMode1LevelType2", are unique as gtest requires.
      return "OperatingMode" + std::to_string(info.param.operating_mode) + "LevelType" +
             std::to_string(info.param.level_type);
    });

// Each variable's blocks in its item's order, its label, its one class and
// the language segments of its help (null: no label or no help).
TEST_F(CommonPractice, BlocksLabelsClassesAndHelp) {
  EmptyArrays();
  struct Case {
    const char* name;
    const char* blocks;
    const char* label;
    int class_index;
    const char* help_tags;
  };
  const std::vector<Case> cases = {
      {"response_preambles", "HLCTW",
       "|en|PREAMBLE NUMBER|de|ANZAHL PRÄAMBEL|fr|NBRE PREAMBULES|it|NUM. PREAMBOLI", 7,
       "fr de kt"},
      {"burst_command_number", "HLCTW",
       "|en|BURST OPTION|de|BURST OPTION|fr|OPTION BURST|it|OPZIONE BURST", 7, "fr de kt"},
      {"burst_mode_select", "HLCWT", "|en|BURST MODE|de|BURST MODE|fr|MODE BURST|it|MODALITA BURST",
       7, "fr de kt"},
      {"transmitter_variable_code_1", "HTC", nullptr, 12, "fr de"},
      {"transmitter_variable_code_2", "HTC", nullptr, 12, "fr de"},
      {"transmitter_variable_code_3", "HTC", nullptr, 12, "fr de"},
      {"transmitter_variable_code_4", "HTC", nullptr, 12, "fr de"},
      {"primary_variable_code", "CLWT",
       "|en|PRIMARY VALUE IS|de|1.PROZESSW.  IST|fr|PRIMARY VALUE IS|it|PRIMARY VALUE IS", 8,
       nullptr},
      {"secondary_variable_code", "CLWT",
       "|en|SECONDARY VAL.IS|de|2.PROZESSW.  IST|fr|SECONDARY VAL.IS|it|SECONDARY VAL.IS", 8,
       nullptr},
      {"tertiary_variable_code", "CLWT",
       "|en|THIRD VALUE IS|de|3.PROZESSW.  IST|fr|THIRD VALUE IS|it|THIRD VALUE IS", 8, nullptr},
      {"fourth_variable_code", "CLWT",
       "|en|4TH VALUE IS|de|4.PROZESSW.  IST|fr|4TH VALUE IS|it|4TH VALUE IS", 8, nullptr},
      {"output_transfer_function", "CLTW",
       "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu", 8, nullptr},
  };
  // Needed before output_transfer_function is evaluated in the loop; without it that case would
  // throw.
  SetTransferFunctionText("Linear");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BlocksOf(c.name), c.blocks);
    auto attrs = Attrs(c.name);
    EXPECT_EQ(attrs.value("label", simhost::Json()),
              c.label ? simhost::Json(c.label) : simhost::Json());
    // The class array must hold exactly one index; any other flag set would make the array longer.
    EXPECT_EQ(attrs["classes"], simhost::Json::array({c.class_index}));
    if (c.help_tags == nullptr) {
      EXPECT_FALSE(attrs.contains("help"));
    } else {
      const std::string help = attrs["help"];
      EXPECT_NE(help.front(), '|');  // the untagged English default first
      EXPECT_EQ(TagsOf(help), c.help_tags);
    }
    EXPECT_FALSE(attrs.contains("validity"));
    EXPECT_FALSE(attrs.contains("constantUnit"));
    EXPECT_FALSE(attrs.contains("actions"));
  }
}

// The same nine reads in every mode show that each condition reads its operands again instead of
// reusing an earlier value.
TEST_F(CommonPractice, DynamicCodeEntriesReadEveryOperandAfresh) {
  const std::vector<std::string> entry_reads = {"OperatingMode", "OperatingMode", "LevelType",
                                                "OperatingMode", "LevelType",     "OperatingMode",
                                                "LevelType",     "OperatingMode", "LevelType"};
  // LevelType is read even outside level mode.
  for (std::int32_t mode : {0, 1, 2}) {
    Set("OperatingMode", mode);
    Set("LevelType", 2);
    EXPECT_EQ(Reads(TraceOf("primary_variable_code")), entry_reads) << "mode " << mode;
  }
  // A W6 code decides its handling before its entries.
  Set("SWLock", 647);
  // With these operands the W6 codes are read-write, as the Handling test confirms, and the reads
  // of the handling block come before those of the entries.
  Set("SilLockStatus", 0);
  Set("SwitchStatus_DIAG", 0);
  std::vector<std::string> w6_reads = {"SWLock", "SilLockStatus", "SWLock", "SilLockStatus",
                                       "SwitchStatus_DIAG"};
  w6_reads.insert(w6_reads.end(), entry_reads.begin(), entry_reads.end());
  EXPECT_EQ(Reads(TraceOf("fourth_variable_code")), w6_reads);
}

TEST_F(CommonPractice, SecondEvaluationAddsItsEntriesAndRemovesNone) {
  // Mode 2 gives keys 0 to 7; the second evaluation stores only 0 to 4 and 9, yet 5 to 7 stay, so
  // the descriptor keeps the entries of earlier evaluations.
  Set("OperatingMode", 2);
  EXPECT_EQ(Keys(Attrs("secondary_variable_code")), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  Set("OperatingMode", 1);
  Set("LevelType", 1);
  auto trace = TraceOf("secondary_variable_code");
  EXPECT_EQ(EntriesSet(trace), (std::vector<std::string>{"0", "1", "2", "3", "4", "9"}));
  EXPECT_EQ(Keys(Attrs("secondary_variable_code")), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST_F(CommonPractice, Handling) {
  EmptyArrays();
  // Same operand values as in DynamicCodeEntriesReadEveryOperandAfresh, under which the three W6
  // codes are read-write while primary_variable_code stays read-only.
  Set("SWLock", 647);
  Set("SilLockStatus", 0);
  Set("SwitchStatus_DIAG", 0);
  const simhost::Json read_write = {{"read", true}, {"write", true}};
  const simhost::Json read_only = {{"read", true}, {"write", false}};
  const simhost::Json write_only = {{"read", false}, {"write", true}};
  for (const auto& code :
       {"secondary_variable_code", "tertiary_variable_code", "fourth_variable_code"}) {
    EXPECT_EQ(Attrs(code)["handling"], read_write) << code;
  }
  EXPECT_EQ(Attrs("primary_variable_code")["handling"], read_only);
  SetTransferFunctionText("Linear");
  EXPECT_EQ(Attrs("output_transfer_function")["handling"], read_only);
  for (const auto& name : {"response_preambles", "burst_command_number", "burst_mode_select"}) {
    EXPECT_EQ(Attrs(name)["handling"], write_only) << name;
  }
  // W6 does not accept the second code.
  Set("SWLock", 52904);
  EXPECT_EQ(Attrs("tertiary_variable_code")["handling"], read_only);
  // The index variables have no handling block.
  for (const auto& code : kTransmitterCodes) {
    EXPECT_FALSE(Attrs(code).contains("handling")) << code;
  }
}

TEST_F(CommonPractice, EntriesAreSetInTheItemsOrder) {
  // The entries are stored in the items' order, not by value: 1 before 0, and 241 before 240.
  EXPECT_EQ(EntriesSet(TraceOf("burst_mode_select")), (std::vector<std::string>{"1", "0"}));
  SetTransferFunctionText("Linear");
  EXPECT_EQ(EntriesSet(TraceOf("output_transfer_function")),
            (std::vector<std::string>{"0", "1", "241", "240"}));
}

TEST_F(CommonPractice, TransferFunctionEntryZeroFollowsTheCommonTable) {
  SetTransferFunctionText("Linear|fr|Linéaire");
  // Entry 0 takes its description from transfer_function_code's entry 0 and has an empty help.
  auto first = Attrs("output_transfer_function")["type"]["entries"][0];
  EXPECT_EQ(first["description"], "Linear|fr|Linéaire");
  EXPECT_EQ(first["help"], "");
  // A later change to the common entry appears at the next evaluation, so the text is looked up on
  // each evaluation and not kept from the first one.
  SetTransferFunctionText("Changed");
  EXPECT_EQ(Attrs("output_transfer_function")["type"]["entries"][0]["description"], "Changed");
}

TEST_F(CommonPractice, TransferFunctionFailsWithoutTheCommonTableEntry) {
  EXPECT_THROW(Attrs("output_transfer_function"), host::Error);
}

TEST_F(CommonPractice, TransmitterCodesOfferNoIndexWhileTheArrayIsEmpty) {
  EmptyArrays();
  for (const auto& code : kTransmitterCodes) {
    // With no elements, validIndexes is an empty array and is still present.
    auto type = Attrs(code)["type"];
    EXPECT_EQ(type["code"], host::TYPE_INDEX) << code;
    EXPECT_EQ(type["indexedArray"], "transmitter_variables") << code;
    EXPECT_EQ(type["validIndexes"], simhost::Json::array()) << code;
  }
}

TEST_F(CommonPractice, TransmitterCodesOfferTheArraysIndexesInItsOrder) {
  // Unsorted indexes show that validIndexes follows the array's order and not the order of the
  // values.
  FillArray("transmitter_variables", {3, 0, 9});
  const simhost::Json expected = {{{"type", "Integer"}, {"value", 3}},
                                  {{"type", "Integer"}, {"value", 0}},
                                  {{"type", "Integer"}, {"value", 9}}};
  for (const auto& code : kTransmitterCodes) {
    // The result of this first call is discarded; only the second call is checked.
    Attrs(code);
    // A new list on every call: the second call does not add to the first.
    EXPECT_EQ(Attrs(code)["type"]["validIndexes"], expected) << code;
  }
}

}  // namespace
