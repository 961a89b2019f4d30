// The command records as the host receives them: layout, host-call order,
// run-time references and what a failing host call leaves.
#include <gtest/gtest.h>

#include "commands/command_def.h"
#include "package/catalogue.h"
#include "tests/commands/kinds_fixture.h"
#include "tests/support/failing_host.h"

namespace {

using testing_support::KindsFixture;
using Strings = std::vector<std::string>;

// Uses KindsFixture's Command, Names, Messages, SetMembers and FillArraysAndCollections unchanged.
class CommandTest : public KindsFixture {};

// Response code values in the order the command holds them.
std::vector<int> Codes(const simhost::Json& command) {
  std::vector<int> codes;
  for (const auto& rc : command["responseCodes"]) codes.push_back(rc["code"]);
  return codes;
}

TEST_F(CommandTest, NamesMatchExactly) {
  // The exact name "read_pv" is not in this list. For each near miss, ComputeCmdAttrs returns the
  // given object, makes no host call and leaves its dump empty.
  for (const char* name : {"READ_PV", "Read_pv", "read_pv ", " read_pv", ""}) {
    std::string n = name;
    host::Ref<host::IDDHartCommand> obj =
        std::dynamic_pointer_cast<host::IDDHartCommand>(sim.Find("read_pv", host::KIND_COMMAND));
    sim.ClearTrace();
    auto result = model.ComputeCmdAttrs(sim.kernel(), sim.model(), n, obj);
    EXPECT_EQ(result, obj) << '"' << name << '"';
    EXPECT_TRUE(sim.trace().empty()) << '"' << name << '"';
    EXPECT_EQ(sim.Dump(sim.Find("read_pv", host::KIND_COMMAND)), simhost::Json::object());
  }
}

TEST_F(CommandTest, ReadMessageHasOneTransactionAndThreeCodes) {
  // Command number 12, a read operation, and a single transaction numbered 0 with an empty
  // request.
  auto c = Command("read_message");
  EXPECT_EQ(c["number"], 12);
  EXPECT_EQ(c["operation"], host::OPERATION_READ);
  ASSERT_EQ(c["transactions"].size(), 1u);
  EXPECT_EQ(c["transactions"][0]["number"], 0);
  EXPECT_EQ(c["transactions"][0]["request"], simhost::Json::array());
  EXPECT_EQ(Names(c["transactions"][0]["reply"]),
            (Strings{"response_code", "device_status", "message"}));
  // Three response codes without help; the third one has the error type.
  EXPECT_EQ(Codes(c), (std::vector<int>{0, 6, 16}));
  for (const auto& rc : c["responseCodes"]) EXPECT_EQ(rc["help"], "");
  EXPECT_EQ(c["responseCodes"][2]["codeType"], host::RC_MODE_ERROR);
}

// Each item is put in front of the others, so the last wire position is
// added first; the transaction reaches the command only when complete, and
// the response codes follow.
TEST_F(CommandTest, ItemsAreAddedLastWirePositionFirst) {
  // Keeps only the trace lines that set numbers, initialise references, add items or set the
  // response codes.
  Command("read_message");
  Strings calls;
  for (const auto& line : sim.trace()) {
    for (const char* marker : {".Init(", ".Add(", "Number = ", ".ResponseCodes = "}) {
      if (line.find(marker) != std::string::npos) calls.push_back(line);
    }
  }
  // The reply is message, then device_status, then response_code on the wire, yet message is added
  // first. The transaction is added only after its items, and the response code list is attached
  // before its codes are added.
  const Strings expected = {
      "DDHartCommand#7.Number = 12",
      "Transaction#1.Number = 0",
      "ItemRef#3056.Init(\"message\", 0)",
      "DataItemList#2.Add(DataItem#1, 1, 0)",
      "ItemRef#3057.Init(\"device_status\", 0)",
      "DataItemList#2.Add(DataItem#2, 1, 0)",
      "ItemRef#3058.Init(\"response_code\", 0)",
      "DataItemList#2.Add(DataItem#3, 1, 0)",
      "DDHartCommand#7.Transactions.Add(Transaction#1)",
      "DDHartCommand#7.ResponseCodes = ResponseCodeList#1",
      "ResponseCodeList#1.Add(ResponseCode#1)",
      "ResponseCodeList#1.Add(ResponseCode#2)",
      "ResponseCodeList#1.Add(ResponseCode#3)",
  };
  // Object serials depend on what registration made; compare from the
  // first line on, with the serials of this host.
  ASSERT_EQ(calls.size(), expected.size());
  // Compares the lines with the digits after each '#' removed, so serials left by registration do
  // not matter.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Keeps each '#' and erases the digits that follow it. For example,
    // "DataItemList#2.Add(DataItem#1, 1, 0)" becomes "DataItemList#.Add(DataItem#, 1, 0)".
    auto strip = [](std::string s) {
      for (auto at = s.find('#'); at != std::string::npos; at = s.find('#', at + 1)) {
        auto end = at + 1;
        while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
        // Erases nothing when no digit follows the '#'.
        s.erase(at + 1, end - at - 1);
      }
      return s;
    };
    EXPECT_EQ(strip(calls[i]), strip(expected[i])) << i;
  }
}

TEST_F(CommandTest, SecondEvaluationAppendsTransactionsAndReplacesCodes) {
  // Evaluated twice: each evaluation adds its 5 transactions, giving 10. Transaction 5 equals
  // transaction 0.
  Command("read_index_parameter");
  auto c = Command("read_index_parameter");
  ASSERT_EQ(c["transactions"].size(), 10u);
  EXPECT_EQ(c["transactions"][5], c["transactions"][0]);
  // The response codes are replaced rather than appended, so three remain.
  EXPECT_EQ(Codes(c), (std::vector<int>{0, 2, 5}));
}

TEST_F(CommandTest, IdentityRepliesCarryTheConstantAndTheSharedByte) {
  for (const char* name : {"read_unique_identifier", "read_unique_identifier_with_tag"}) {
    auto reply = Command(name)["transactions"][0]["reply"];
    ASSERT_EQ(reply.size(), 13u) << name;
    // Item 2 of both identity replies is the constant 254 rather than a reference.
    EXPECT_EQ(reply[2], (simhost::Json{{"itemType", host::DATA_ITEM_CONSTANT},
                                       {"value", {{"type", "Integer"}, {"value", 254}}}}))
        << name;
    for (std::size_t i = 0; i < reply.size(); ++i) {
      if (i == 2) continue;
      const auto& name_of = reply[i]["reference"]["name"];
      // hardware_revision and physical_signaling_code share one byte: 248 is 11111000 and 7 is
      // 00000111 in binary, so their masks do not overlap. Every other item has mask 0.
      int mask = name_of == "hardware_revision"         ? 248
                 : name_of == "physical_signaling_code" ? 7
                                                        : 0;
      EXPECT_EQ(reply[i]["mask"], mask) << name << " " << i;
      EXPECT_FALSE(reply[i].contains("indexFlag"));
    }
    EXPECT_EQ(reply[9]["reference"]["name"], "hardware_revision");
    EXPECT_EQ(reply[10]["reference"]["name"], "physical_signaling_code");
  }
  // The tagged variant sends the tag, has the command operation and has one more response code.
  auto with_tag = Command("read_unique_identifier_with_tag");
  EXPECT_EQ(Names(with_tag["transactions"][0]["request"]), Strings{"tag"});
  EXPECT_EQ(with_tag["operation"], host::OPERATION_COMMAND);
  EXPECT_EQ(Codes(with_tag), (std::vector<int>{0, 5, 6, 16}));
}

TEST_F(CommandTest, OnlyTheRequestIndexOfCommand142CarriesTheFlags) {
  FillArraysAndCollections();
  // 86 is the only index of format_table, so the reference through the index resolves.
  sim.SetValue("format_table_index", host::Variant(std::int32_t{86}));
  auto t = Command("read_display_format")["transactions"][0];
  ASSERT_EQ(t["request"].size(), 1u);
  // Only the request's index item carries indexFlag and infoFlag; no reply item does.
  EXPECT_EQ(t["request"][0]["indexFlag"], true);
  EXPECT_EQ(t["request"][0]["infoFlag"], true);
  EXPECT_EQ(Names(t["reply"]),
            (Strings{"response_code", "device_status", "format_table_index", "format"}));
  for (const auto& item : t["reply"]) {
    EXPECT_FALSE(item.contains("indexFlag"));
    EXPECT_FALSE(item.contains("infoFlag"));
  }
  EXPECT_TRUE(Messages().empty());

  // Index 3 is not in format_table, so the format item resolves to nothing and writes one message.
  // This evaluation's transaction is the second one, [1], because evaluating again appends.
  sim.SetValue("format_table_index", host::Variant(std::int32_t{3}));
  EXPECT_EQ(Names(Command("read_display_format")["transactions"][1]["reply"]),
            (Strings{"response_code", "device_status", "format_table_index", ""}));
  EXPECT_EQ(Messages(),
            Strings{"7A/2C/0901/KT2C0901.ddl:4306, 19: reference evaluates to Nothing"});
}

TEST_F(CommandTest, DynamicVariablesFollowTheCurrentCodes) {
  // The codes are set before the arrays are filled, and the reply items resolve through them at
  // evaluation time.
  sim.SetValue("primary_variable_code", host::Variant(std::int32_t{5}));
  sim.SetValue("secondary_variable_code", host::Variant(std::int32_t{8}));
  FillArraysAndCollections();
  auto reply = Command("read_dynamic_variables_and_pv_current")["transactions"][0]["reply"];
  EXPECT_EQ(
      Names(reply),
      (Strings{"response_code", "device_status", "CurrentValue", "dummy_unit",
               "FlowAfterSuppression", "dummy_unit", "MeasuredLevelAfterSimulation", "dummy_unit",
               "Pressure1AfterDamping", "dummy_unit", "Pressure1AfterDamping"}));
  EXPECT_TRUE(Messages().empty());
}

// The element is missing, so its member lookup fails too: each item writes
// its message twice, the last wire position first.
TEST_F(CommandTest, MissingElementWritesTwoMessagesPerItem) {
  // Code 250 selects no element. Each of the two items writes its message twice, and the item with
  // message 132 comes before the one with message 94.
  sim.SetValue("primary_variable_code", host::Variant(std::int32_t{250}));
  FillArraysAndCollections();
  auto reply = Command("read_pv")["transactions"][0]["reply"];
  EXPECT_EQ(Names(reply), (Strings{"response_code", "device_status", "", ""}));
  // Raw strings, so the doubled backslashes are part of the message text itself.
  const std::string k132 = R"(00\\02\\0501\\UNIV5.DDL: 668,132: reference evaluates to Nothing)";
  const std::string k94 = R"(00\\02\\0501\\UNIV5.DDL: 668, 94: reference evaluates to Nothing)";
  EXPECT_EQ(Messages(), (Strings{k132, k132, k94, k94}));

  // A request item's messages come before its echo's.
  Command("write_pv_damping_value");
  const std::string request =
      R"(00\\03\\0701\\COMMON7.DDL: 130, 48: reference evaluates to Nothing)";
  const std::string reply_msg =
      R"(00\\03\\0701\\COMMON7.DDL: 135, 78: reference evaluates to Nothing)";
  EXPECT_EQ(Messages(), (Strings{request, request, reply_msg, reply_msg}));
}

TEST_F(CommandTest, MissingMemberWritesOneMessage) {
  FillArraysAndCollections();
  // Replaces the collection's members with ANALOG_VALUE alone. Only the reply item that reads
  // another member fails, and it writes a single message.
  SetMembers("var_collection_Pressure1AfterDamping",
             {{"ANALOG_VALUE", {"CurrentValue", host::KIND_VARIABLE}}});
  auto reply = Command("read_pv_current_and_percent_range")["transactions"][0]["reply"];
  EXPECT_EQ(Names(reply), (Strings{"response_code", "device_status", "CurrentValue", ""}));
  EXPECT_EQ(Messages(),
            Strings{R"(00\\02\\0501\\UNIV5.DDL: 694,131: reference evaluates to Nothing)"});
}

TEST_F(CommandTest, MemberOfAnotherKindIsLeftEmpty) {
  FillArraysAndCollections();
  // The first catalogued method is used as a member of the wrong kind.
  const std::string method(package::Catalogue(host::KIND_METHOD).front().name);
  SetMembers("var_collection_Pressure1AfterDamping",
             {{"DIGITAL_UNITS", {method, host::KIND_METHOD}},
              {"DIGITAL_VALUE", {"Pressure1AfterDamping", host::KIND_VARIABLE}}});
  // The method member is left empty with a "must evaluate to variable" message. The variable
  // member still resolves.
  auto reply = Command("read_pv")["transactions"][0]["reply"];
  EXPECT_EQ(Names(reply), (Strings{"response_code", "device_status", "", "Pressure1AfterDamping"}));
  EXPECT_EQ(Messages(),
            Strings{R"(00\\02\\0501\\UNIV5.DDL: 668, 94: reference must evaluate to variable)"});
}

TEST_F(CommandTest, FailingHostCallKeepsWhatWasSet) {
  // From here on, creating a ResponseCode fails once one has been made, so Command throws
  // host::Error on the second code.
  testing_support::FailCreationAfter("ResponseCode", 1);
  EXPECT_THROW(Command("read_message"), host::Error);
  // Everything set before the failure stays: the number, the transaction and the first code.
  auto c = sim.Dump(sim.Find("read_message", host::KIND_COMMAND));
  EXPECT_EQ(c["number"], 12);
  EXPECT_EQ(c["transactions"].size(), 1u);
  EXPECT_EQ(Codes(c), std::vector<int>{0});
}

// A request without a kernel cannot resolve its references: it fails as a
// host call fails, after what it set before.
TEST_F(CommandTest, NoKernelEndsTheRequestWithAHostError) {
  std::string name = "read_pv";
  auto obj = std::dynamic_pointer_cast<host::IDDHartCommand>(sim.Find(name, host::KIND_COMMAND));
  // Without a kernel the command number is still set, then the call throws host::Error before any
  // transaction is added.
  EXPECT_THROW(model.ComputeCmdAttrs(nullptr, sim.model(), name, obj), host::Error);
  auto c = sim.Dump(sim.Find(name, host::KIND_COMMAND));
  EXPECT_EQ(c["number"], 1);
  EXPECT_FALSE(c.contains("transactions"));
}

TEST(CommandRecords, NameOnlyRegisteredItems) {
  // Every command and every item it names must be registered. Constant items are skipped, and an
  // index variable must be registered too.
  for (const auto& command : commands::AllCommands()) {
    EXPECT_TRUE(package::DDOrder(host::KIND_COMMAND, command.name) > 0) << command.name;
    for (const auto& t : command.transactions) {
      for (const auto* list : {&t.request, &t.reply}) {
        for (const auto& item : *list) {
          using Kind = commands::DataItemDef::Kind;
          if (item.kind == Kind::kConstant) continue;
          auto kind = item.kind == Kind::kVariable ? host::KIND_VARIABLE : host::KIND_ARRAY;
          EXPECT_TRUE(package::DDOrder(kind, item.name) > 0) << command.name << " " << item.name;
          if (!item.index.variable.empty()) {
            EXPECT_TRUE(package::DDOrder(host::KIND_VARIABLE, item.index.variable) > 0);
          }
        }
      }
      // Response codes must rise strictly within each command. This check runs inside the loop
      // over transactions, once per transaction.
      int last = -1;
      for (const auto& rc : command.response_codes) {
        EXPECT_GT(rc.code, last) << command.name;
        last = rc.code;
      }
    }
  }
}

}  // namespace
