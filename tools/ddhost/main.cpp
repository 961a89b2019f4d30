// ddhost: a command-line host for the device package. It loads the
// package's shared library through its exported entry points, as a real
// host does, registers every item into a simulated host and answers one
// command.
#include <algorithm>
#include <iostream>

#include "simhost/input_text.h"
#include "tools/ddhost/cli.h"
#include "tools/ddhost/print.h"

namespace {

using namespace ddhost;

// Every command; a new one adds its function here.
constexpr AddCommandFn kCommands[] = {
    AddInfoCommand,  AddItemsCommand, AddShowCommand, AddDumpCommand,
    AddTraceCommand, AddRunCommand,   AddHelpCommand,
};

// `ddhost help COMMAND` is `ddhost COMMAND --help`: the command's own help
// parser prints it. (Left to the parser, COMMAND would start that command.)
std::vector<std::string> Arguments(int argc, char** argv, const CLI::App& app) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  while (i < args.size() && (args[i] == "--library" || args[i].rfind("--library=", 0) == 0)) {
    i += args[i] == "--library" ? 2 : 1;
  }
  if (i + 1 < args.size() && args[i] == "help") {
    for (const auto* command : app.get_subcommands({})) {
      if (command->get_name() != args[i + 1]) continue;
      args[i] = args[i + 1];
      args[i + 1] = "--help";
      break;
    }
  }
  return args;
}

// A parser error in the tool's own words: what is wrong, and where.
std::string Reworded(const CLI::ParseError& e, const CLI::App& app) {
  const std::string what = e.what();
  const auto commands = app.get_subcommands();
  const std::string command = commands.empty() ? "" : commands.back()->get_name();
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    // "NAME is required": a positional the command needs.
    const std::string name = what.substr(0, what.find(' '));
    const std::string help = "ddhost " + (command.empty() ? "" : command + " ") + "--help";
    return (command.empty() ? "" : command + ": ") + "no " + name + " given (" + help + ")";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    // Each of its forms begins with the option's name.
    const std::string option = what.substr(0, what.find_first_of(": "));
    if (what.find("At Most") != std::string::npos) return option + ": given more than once";
    if (what.find("flag override") != std::string::npos) return option + ": takes no value";
    return option + ": no value given";
  }
  return what;
}

// What was on the command line that no command took.
std::string Unexpected(const CLI::App& app) {
  const auto rest = app.remaining();
  const std::string& first = rest.front();
  if (first.rfind("-", 0) == 0) return "unknown option " + simhost::EchoQuoted(first);
  if (app.get_subcommands().empty()) return "unknown command " + simhost::EchoQuoted(first);
  return app.get_subcommands().front()->get_name() + ": unexpected argument " +
         simhost::EchoQuoted(first);
}

int Main(int argc, char** argv) {
  CLI::App app{"A command-line host for the device package: computes its items as a host does.",
               "ddhost"};
  // --library may stand after the command too; whatever no command takes
  // ends up with ddhost and is reported there.
  app.fallthrough();
  GlobalOptions global;
  app.add_option("--library", global.library,
                 "the package's shared library: a path, or a bare name looked up on the library "
                 "search path")
      ->type_name("FILE");
  std::vector<Command> commands;
  for (auto add : kCommands) commands.push_back(add(app, global));
  app.allow_extras();
  auto args = Arguments(argc, argv, app);
  // The parser takes its arguments from the back.
  std::reverse(args.begin(), args.end());
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    throw UsageError{Reworded(e, app)};
  }
  if (!app.remaining().empty()) throw UsageError{Unexpected(app)};
  // A command's name as the library is a command whose library was left
  // out ("--library info"); a library so named is given as ./info.
  for (const auto& command : commands) {
    if (global.library && command.app->get_name() == *global.library) {
      throw UsageError{"--library: no value given (" + simhost::EchoQuoted(*global.library) +
                       " is a command; a library of that name is ./" + *global.library + ")"};
    }
  }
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
    std::cerr << "ddhost: " << Printable(e.message) << "\n";
    return 2;
  } catch (const host::Error& e) {
    std::cerr << "ddhost: " << Printable(e.source()) << ": " << Printable(e.description()) << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "ddhost: " << Printable(e.what()) << "\n";
    return 1;
  }
}
