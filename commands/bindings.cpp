// The command procedures: one record each, walked by ComputeCommand.
#include "commands/bind_records.h"
#include "commands/command_def.h"
#include "variables/join.h"

namespace commands {

const std::vector<CommandDef>& AllCommands() {
  static const std::vector<CommandDef> kAll =
      variables::Join(UniversalCommands, CommonPracticeCommands, IndexAccessCommands);
  return kAll;
}

}  // namespace commands

namespace package {

std::vector<Binding<host::IDDHartCommand>> CommandBindings() {
  return commands::BindRecords(commands::AllCommands(), &commands::ComputeCommand);
}

}  // namespace package
