#pragma once
// What the commands of ddhost share: the options every command may take,
// the package loaded into a simulated host, and the shape of a command. A
// command lives in its own function (its own file where it is large) that
// adds its subcommand and says how to run it; main() only lists them.
#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simhost/sim_host.h"
#include "tools/ddhost/package_library.h"
#include "tools/ddhost/usage_error.h"

namespace ddhost {

// Options of ddhost itself, before or after the command.
struct GlobalOptions {
  std::optional<std::string> library;
};

// Current values: --set VAR=VALUE (repeatable) and --values FILE.json.
struct ValueOptions {
  std::vector<std::string> sets;
  std::optional<std::string> values_file;
};
void AddValueOptions(CLI::App& command, ValueOptions& values);

// The command of that name, or none.
const CLI::App* CommandNamed(const CLI::App& ddhost, const std::string& name);

// A flag without a value, refused when given twice as every option is.
void AddFlag(CLI::App& command, const std::string& name, bool& flag,
             const std::string& description);

// The package as a host holds it: its library loaded and, once registered,
// every item in a simulated host (tracing off).
class Session {
 public:
  explicit Session(const GlobalOptions& global);
  // Registers every kind, then sets the given current values.
  void RegisterAll(const ValueOptions& values);
  simhost::SimHost& sim() { return sim_; }
  Package& package() { return package_; }

 private:
  // The host's classes are installed before the package makes anything.
  simhost::SimHost sim_;
  Package package_;
};

// One command: its subcommand, and what runs when the command line chose it
// (returns the exit status).
struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};
using AddCommandFn = Command (*)(CLI::App& ddhost, const GlobalOptions& global);

Command AddInfoCommand(CLI::App& ddhost, const GlobalOptions& global);
Command AddItemsCommand(CLI::App& ddhost, const GlobalOptions& global);
Command AddShowCommand(CLI::App& ddhost, const GlobalOptions& global);
Command AddDumpCommand(CLI::App& ddhost, const GlobalOptions& global);
Command AddTraceCommand(CLI::App& ddhost, const GlobalOptions& global);
Command AddRunCommand(CLI::App& ddhost, const GlobalOptions& global);
Command AddHelpCommand(CLI::App& ddhost, const GlobalOptions& global);

}  // namespace ddhost
