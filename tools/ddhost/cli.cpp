/*
 * Adds the shared value options to a CLI11 subcommand and loads the package, with its current
 * values, into a session. Each --set is checked by ParseSetting while CLI11 parses and is parsed
 * again in RegisterAll. RegisterAll appends any values file, registers the package model in the
 * simulated host with tracing off, and rejects names that no variable has. Only then does it set
 * the values, the --set ones first.
 */
#include "tools/ddhost/cli.h"

#include "simhost/input_text.h"
#include "tools/ddhost/print.h"
#include "tools/ddhost/values.h"

namespace ddhost {

void AddValueOptions(CLI::App& command, ValueOptions& values) {
  command
      .add_option("--set", values.sets,
                  "current value of a variable (a number where VALUE parses as one, text "
                  "otherwise); repeatable")
      ->type_name("VAR=VALUE")
      ->check(CLI::Validator(
          [](std::string& setting) {
            // A CLI11 validator accepts on an empty string and reports any other string; a
            // UsageError from ParseSetting becomes that report, and the parsed result is dropped
            // here.
            try {
              ParseSetting(setting);
              return std::string();
            } catch (const UsageError& e) {
              return e.message;
            }
          },
          ""))
      // One setting per --set, so that a positional after it stays one.
      ->allow_extra_args(false)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command.add_option("--values", values.values_file, "current values from one JSON object")
      ->type_name("FILE.json");
}

const CLI::App* CommandNamed(const CLI::App& ddhost, const std::string& name) {
  const auto commands =
      ddhost.get_subcommands([&](const CLI::App* command) { return command->get_name() == name; });
  // get_subcommands filters by name; the first match is returned, or nullptr when none matches.
  return commands.empty() ? nullptr : commands.front();
}

void AddFlag(CLI::App& command, const std::string& name, bool& flag,
             const std::string& description) {
  command.add_flag(name, flag, description)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

Session::Session(const GlobalOptions& global)
    : package_(global.library ? *global.library : DefaultLibrary()) {}

void Session::RegisterAll(const ValueOptions& values) {
  Values settings;
  for (const auto& setting : values.sets) settings.push_back(ParseSetting(setting));
  // This is the index boundary between the two sources. With two --set options and three file
  // values, from_file is 2, and a bad name at index 3 is reported against the values file.
  const std::size_t from_file = settings.size();
  if (values.values_file) {
    for (auto& value : ReadValuesFile(*values.values_file)) settings.push_back(std::move(value));
  }
  sim_.SetTracing(false);
  sim_.RegisterAll(package_.model());
  // A value for a name no variable has would never be read: a typing error.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const std::string& name = settings[i].first;
    if (sim_.Find(name, host::KIND_VARIABLE)) continue;
    const std::string where =
        i < from_file ? "--set" : "values file " + simhost::EchoQuoted(*values.values_file);
    throw UsageError{where + ": no variable " + simhost::EchoQuoted(name)};
  }
  for (auto& [name, value] : settings) sim_.SetValue(name, std::move(value));
}

}  // namespace ddhost
