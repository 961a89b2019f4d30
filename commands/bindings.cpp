// The command procedures: one record each, walked by ComputeCommand.
#include "package/bindings.h"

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
  std::vector<Binding<host::IDDHartCommand>> out;
  for (const auto& def : commands::AllCommands()) {
    const commands::CommandDef* d = &def;
    out.push_back({def.name, [d](KernelRef k, ModelRef m, Ref<host::IDDHartCommand>& obj) {
                     return commands::ComputeCommand(*d, k, m, obj);
                   }});
  }
  return out;
}

}  // namespace package
