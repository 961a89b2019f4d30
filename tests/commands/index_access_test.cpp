// Commands 174 and 175: the parameter travels as the element that the
// number in the index variable selects, resolved at each request.
#include <gtest/gtest.h>

#include "tests/commands/kinds_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture for the two index-access commands: the constructor gives every index variable a value
// that selects an element, and each test overwrites one with Set before calling Command, so the
// next request resolves against the new number.
class IndexAccessTest : public testing_support::KindsFixture {
 protected:
  // Every index selects an element unless a test says otherwise.
  IndexAccessTest() {
    // Arrays and collections are filled first, as a host would do before building a command, so
    // the element lookups in later requests find their tables.
    FillArraysAndCollections();
    Set("variable_array_index", 156);
    Set("variable_array_index_DIAG", 159);
    Set("Lin2index", 10020);
  }
  void Set(const char* variable, int value) { sim.SetValue(variable, host::Variant(value)); }
  // Pass the position with its leading padding, as in " 471, 32", so the result matches the logged
  // text for an unresolved reference in the include source.
  static std::string Inc(const char* position) {
    return std::string("7A/2C/0901/KT2C0901.inc:") + position + ": reference evaluates to Nothing";
  }
};

TEST_F(IndexAccessTest, TransactionsInOrder) {
  Set("variable_array_index", 115);
  Set("variable_array_index_DIAG", 159);
  Set("Lin2index", 10025);
  auto read = Command("read_index_parameter");
  std::vector<int> numbers;
  for (const auto& t : read["transactions"]) numbers.push_back(t["number"]);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 5, 10}));
  auto reply = [&](std::size_t t) { return Names(read["transactions"][t]["reply"]); };
  EXPECT_EQ(reply(0), (Strings{"response_code", "device_status", "HighLevel"}));
  EXPECT_EQ(reply(1), (Strings{"response_code", "device_status", "SilLockStatus_DIAGNOSTIC"}));
  EXPECT_EQ(reply(2), (Strings{"response_code", "device_status", "HighLevel_DIAGNOSTIC"}));
  EXPECT_EQ(reply(3), (Strings{"response_code", "device_status", "SwitchStatus_DIAG"}));
  EXPECT_EQ(reply(4), (Strings{"response_code", "device_status", "LEInputLevelManual_1_5",
                               "LE_InputVolume_1_5"}));
  // Each read request carries exactly one item, the index variable, flagged both as index and as
  // info.
  for (const auto& t : read["transactions"]) {
    ASSERT_EQ(t["request"].size(), 1u);
    EXPECT_EQ(t["request"][0]["indexFlag"], true);
    EXPECT_EQ(t["request"][0]["infoFlag"], true);
  }
  // Transaction 5, at position 3, sends the diagnostic index variable rather than the plain one.
  EXPECT_EQ(Names(read["transactions"][3]["request"]), Strings{"variable_array_index_DIAG"});
  EXPECT_TRUE(Messages().empty());

  auto write = Command("write_index_parameter");
  ASSERT_EQ(write["transactions"].size(), 2u);
  EXPECT_EQ(write["transactions"][0]["number"], 1);
  EXPECT_EQ(write["transactions"][1]["number"], 10);
  EXPECT_EQ(Names(write["transactions"][0]["request"]),
            (Strings{"variable_array_index", "HighLevel"}));
  // The written element carries no indexFlag key at all, not even a false one.
  EXPECT_FALSE(write["transactions"][0]["request"][1].contains("indexFlag"));
  EXPECT_EQ(Names(write["transactions"][1]["request"]),
            (Strings{"Lin2index", "LEInputLevelManual_1_5", "LE_InputVolume_1_5"}));
}

TEST_F(IndexAccessTest, ElementFollowsTheLastNumberWritten) {
  for (auto [number, variable] : {std::pair{156, "SWLock"},
                                  {0, "DisplayLanguage"},
                                  {197, "OperatingHours_GHOST"},
                                  {10004, "MeasuredValue"}}) {
    Set("variable_array_index", number);
    // Each request appends its two transactions: transaction 1 is the
    // last but one.
    auto all = Command("write_index_parameter")["transactions"];
    auto t = all[all.size() - 2];
    // In the request, position 0 is the index variable, so 1 is the element; in the reply, 0 and 1
    // are response_code and device_status, so 2 is the element.
    EXPECT_EQ(Names(t["request"])[1], variable) << number;
    EXPECT_EQ(Names(t["reply"])[2], variable) << number;
  }
}

// 123 selects no element, so the reply item has a null reference, which Names shows as "", and one
// message is logged for it.
TEST_F(IndexAccessTest, NumberOutsideTheTableLeavesTheItemEmpty) {
  Set("variable_array_index", 123);
  auto read = Command("read_index_parameter");
  EXPECT_EQ(Names(read["transactions"][0]["reply"]),
            (Strings{"response_code", "device_status", ""}));
  // Transactions 2 and 3 return into fixed variables: no message.
  EXPECT_EQ(Messages(), Strings{Inc(" 471, 32")});
  // Messages covers only this request, because Command marks the message count first, so the
  // read's message does not appear again.
  Command("write_index_parameter");
  EXPECT_EQ(Messages(), (Strings{Inc(" 551, 32"), Inc(" 557, 32")}));
}

// Each unresolved table point logs two messages at the same line, column 59 before column 30.
TEST_F(IndexAccessTest, PointOutsideTheTableResolvesYBeforeX) {
  Set("Lin2index", 10052);
  Command("read_index_parameter");
  EXPECT_EQ(Messages(), (Strings{Inc(" 529, 59"), Inc(" 529, 30")}));
  Command("write_index_parameter");
  EXPECT_EQ(Messages(),
            (Strings{Inc(" 567, 59"), Inc(" 567, 30"), Inc(" 573, 59"), Inc(" 573, 30")}));
}

// Positions follow the listed codes: index 5 is code 6, index 7 is code 8, and indexes 8 and 11
// are codes 9 and 12, which share one description.
TEST_F(IndexAccessTest, WriteCarriesSixteenCodes) {
  auto codes = Command("write_index_parameter")["responseCodes"];
  std::vector<int> numbers;
  for (const auto& rc : codes) {
    numbers.push_back(rc["code"]);
    EXPECT_EQ(rc["help"], "");
  }
  EXPECT_EQ(numbers, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 29}));
  // Code 6 is a data-entry error here, code 8 a warning with the English
  // text only.
  EXPECT_EQ(codes[5]["codeType"], host::RC_DATA_ENTRY_ERROR);
  EXPECT_EQ(codes[5]["description"], "Tansmitter spec command error");
  EXPECT_EQ(codes[7]["description"], "Set to nearest possible value");
  EXPECT_EQ(codes[8]["description"], codes[11]["description"]);
}

}  // namespace
