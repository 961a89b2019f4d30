// ddhost: a command-line host for the device package. It loads the
// package's shared library through its exported entry points, as a real
// host does, registers every item into a simulated host and answers one
// command.
#include <iostream>

#include "tools/ddhost/cli.h"

namespace {

using namespace ddhost;

// Every command; a new one adds its function here.
constexpr AddCommandFn kCommands[] = {
    AddInfoCommand, AddItemsCommand, AddShowCommand, AddDumpCommand, AddTraceCommand, AddRunCommand,
};

// What was on the command line that no command took.
std::string Unexpected(const CLI::App& app) {
  const auto rest = app.remaining();
  const std::string& first = rest.front();
  if (first.rfind("-", 0) == 0) return "unknown option \"" + first + "\"";
  if (app.get_subcommands().empty()) return "unknown command \"" + first + "\"";
  return app.get_subcommands().front()->get_name() + ": unexpected argument \"" + first + "\"";
}

int Main(int argc, char** argv) {
  CLI::App app{"A command-line host for the device package: computes its items as a host does.",
               "ddhost"};
  // --library may stand after the command too; whatever no command takes
  // ends up with ddhost and is reported there.
  app.fallthrough();
  GlobalOptions global;
  app.add_option("--library", global.library, "the package's shared library")->type_name("FILE");
  std::vector<Command> commands;
  for (auto add : kCommands) commands.push_back(add(app, global));
  app.allow_extras();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    throw UsageError{e.what()};
  }
  if (!app.remaining().empty()) throw UsageError{Unexpected(app)};
  for (const auto& command : commands) {
    if (command.app->parsed()) return command.run();
  }
  throw UsageError{"no command given (ddhost --help lists them)"};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "ddhost: " << OneLine(e.message) << "\n";
    return 2;
  } catch (const host::Error& e) {
    std::cerr << "ddhost: " << OneLine(e.source()) << ": " << OneLine(e.description()) << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "ddhost: " << OneLine(e.what()) << "\n";
    return 1;
  }
}
