#pragma once
// A HART command as a declarative record: its number, operation,
// transactions with request and reply items in wire order, and response
// codes. ComputeCommand (command.cpp) turns a record into the host calls.
#include <cstdint>
#include <string_view>
#include <vector>

#include "commands/runtime_reference.h"

namespace commands {

// One field of a frame.
struct DataItemDef {
  enum class Kind : std::uint8_t { kVariable, kConstant, kMember, kElement };
  Kind kind = Kind::kVariable;
  std::string_view name;  // the variable, or the array of a run-time reference
  std::int32_t mask = 0;
  bool index_item = false;  // carries an array index: IndexFlag and InfoFlag
  std::int16_t constant = 0;
  ElementIndex index;       // run-time references
  std::string_view member;  // member form
  SourcePosition at;        // run-time references
};

inline DataItemDef Var(std::string_view name, std::int32_t mask = 0) {
  return {.kind = DataItemDef::Kind::kVariable, .name = name, .mask = mask};
}
// The variable that carries the array index of the request.
inline DataItemDef IndexVar(std::string_view name) {
  return {.kind = DataItemDef::Kind::kVariable, .name = name, .index_item = true};
}
inline DataItemDef Constant(std::int16_t value) {
  return {.kind = DataItemDef::Kind::kConstant, .constant = value};
}
// Member `member` of element `index` of `array`.
inline DataItemDef Member(std::string_view array, std::int16_t index, std::string_view member,
                          SourcePosition at) {
  return {.kind = DataItemDef::Kind::kMember,
          .name = array,
          .index = {.constant = index},
          .member = member,
          .at = at};
}
// The element of `array` that the current value of `index_variable` selects.
inline DataItemDef Element(std::string_view array, std::string_view index_variable,
                           SourcePosition at) {
  return {.kind = DataItemDef::Kind::kElement,
          .name = array,
          .index = {.variable = index_variable},
          .at = at};
}

struct TransactionDef {
  std::int16_t number = 0;
  std::vector<DataItemDef> request;  // wire order
  std::vector<DataItemDef> reply;    // wire order
};

struct ResponseCodeDef {
  std::int16_t code;
  host::ResponseCodeType type;
  std::string_view description;
};

struct CommandDef {
  std::string_view name;
  std::int16_t number;
  host::CommandOperation operation;
  std::vector<TransactionDef> transactions;
  std::vector<ResponseCodeDef> response_codes;  // ascending code
};

// Every reply opens with the two status bytes.
inline std::vector<DataItemDef> Reply(std::vector<DataItemDef> data) {
  data.insert(data.begin(), {Var("response_code"), Var("device_status")});
  return data;
}

// Fills the command object: number, operation, the record's transactions
// appended to the host's list, then a fresh response-code list.
Ref<host::IDDHartCommand> ComputeCommand(const CommandDef& def, const Ref<host::IKernel>& kernel,
                                         const Ref<host::IComponentModel>& model,
                                         Ref<host::IDDHartCommand>& obj);

// The records of every command, in DD order.
const std::vector<CommandDef>& AllCommands();
std::vector<CommandDef> UniversalCommands();
std::vector<CommandDef> CommonPracticeCommands();
std::vector<CommandDef> IndexAccessCommands();

}  // namespace commands
