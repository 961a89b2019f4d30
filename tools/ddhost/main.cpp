// ddhost: a command-line host for the device package. It loads the
// package's shared library through its exported entry points, as a real
// host does, registers every item into a simulated host and answers one
// command.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "simhost/input_text.h"
#include "tools/ddhost/cli.h"
#include "tools/ddhost/input.h"
#include "tools/ddhost/output.h"
#include "tools/ddhost/print.h"

namespace {

using namespace ddhost;

// Every command; a new one adds its function here.
constexpr AddCommandFn kCommands[] = {
    AddInfoCommand,  AddItemsCommand, AddShowCommand, AddDumpCommand,
    AddTraceCommand, AddRunCommand,   AddHelpCommand,
};

// The option a "--name" word names where it stands: one of the command's
// own, or ddhost's, which stand anywhere.
const CLI::Option* OptionNamed(const std::string& name, const CLI::App& context,
                               const CLI::App& app) {
  for (const CLI::App* owner : {&context, &app}) {
    for (const CLI::Option* option : owner->get_options()) {
      if (option->check_name(name)) return option;
    }
  }
  return nullptr;
}

bool IsFlag(const CLI::Option& option) { return option.get_expected_max() == 0; }

// The usage messages said from more than one place, each worded here once.
std::string NoValueGiven(const std::string& option) { return option + ": no value given"; }
std::string UnknownCommand(const std::string& word) {
  return "unknown command " + simhost::EchoQuoted(word);
}
std::string UnexpectedArgument(const std::string& command, const std::string& word) {
  return command + ": unexpected argument " + simhost::EchoQuoted(word);
}

// How many words a command takes beside its options.
std::size_t ArgumentRoom(const CLI::App& command) {
  std::size_t room = 0;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) room += static_cast<std::size_t>(option->get_expected_max());
  }
  return room;
}

// The words as the parser must read them, and where the command and its
// arguments stand before any "--" (`plain`, indexes into `args`).
struct Words {
  std::vector<std::string> args;
  std::vector<std::size_t> plain;
};

// The parser reads "--name=" as "--name" and takes the next word for its
// value, and gives a flag the value of "--flag=value"; here "--name=" is
// "--name" with an empty value, as "--name ''" gives it, and a flag given a
// value is refused. An option's value is the word joined to it by "=",
// whatever it reads, or else its next word, which may not begin with "-".
// A word before the command that is no option of ddhost's is refused in
// ddhost's words, not blamed on the command that follows. Nothing after
// "--" is an option, ddhost's own included: each word is an argument of
// the command, where it takes one more, and refused otherwise (the parser
// would hand it on to ddhost as an option).
Words OptionWords(const std::vector<std::string>& words, const CLI::App& app) {
  Words read;
  auto& args = read.args;
  const CLI::App* context = &app;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") {
      auto rest = words.begin() + static_cast<std::ptrdiff_t>(i) + 1;
      // Before the command, the first word after it is the command.
      if (context == &app && rest != words.end()) {
        context = CommandNamed(app, *rest);
        if (!context) throw UsageError{UnknownCommand(*rest)};
        read.plain.push_back(args.size());
        args.push_back(*rest++);
      }
      if (context != &app) {
        // The command's arguments before "--" and after it, in order.
        std::vector<std::string> arguments;
        for (std::size_t k = 1; k < read.plain.size(); ++k)
          arguments.push_back(args[read.plain[k]]);
        arguments.insert(arguments.end(), rest, words.end());
        const std::size_t room = ArgumentRoom(*context);
        if (arguments.size() > room)
          throw UsageError{UnexpectedArgument(context->get_name(), arguments[room])};
        args.push_back(word);
        args.insert(args.end(), rest, words.end());
      }
      break;
    }
    const bool option_word = word.size() > 1 && word[0] == '-';
    // What the word names: "--name" of "--name=value", "-h" of "-hx".
    const std::string name = !option_word     ? word
                             : word[1] == '-' ? word.substr(0, word.find('='))
                                              : word.substr(0, 2);
    const CLI::Option* option = option_word ? OptionNamed(name, *context, app) : nullptr;
    if (context == &app && !option) {
      const CLI::App* command = option_word ? nullptr : CommandNamed(app, word);
      if (!command) {
        throw UsageError{option_word ? "unknown option " + simhost::EchoQuoted(word)
                                     : UnknownCommand(word)};
      }
      context = command;
    }
    if (option && name != word) {
      if (IsFlag(*option)) throw UsageError{name + ": takes no value"};
      if (word == name + "=") {
        args.push_back(name);
        args.emplace_back();
        continue;
      }
    }
    const bool takes_next = option && name == word && !IsFlag(*option) && i + 1 < words.size();
    // A separate word that begins with "-" ("-" and "--" too) is never an
    // option's value: the option was given none. The parser would take it
    // whatever it reads, and load or read a file named "--help" or "-x".
    if (takes_next && words[i + 1].rfind('-', 0) == 0) throw UsageError{NoValueGiven(name)};
    if (!option_word) read.plain.push_back(args.size());
    args.push_back(word);
    if (takes_next) args.push_back(words[++i]);
  }
  return read;
}

// `ddhost help COMMAND` is `ddhost COMMAND --help`: the command's own help
// parser prints it. (Left to the parser, COMMAND would start that command.)
// Options may stand anywhere around them.
std::vector<std::string> Arguments(int argc, char** argv, const CLI::App& app) {
  auto [args, plain] = OptionWords(std::vector<std::string>(argv + 1, argv + argc), app);
  if (plain.size() >= 2 && args[plain[0]] == "help" && CommandNamed(app, args[plain[1]])) {
    // help takes one word.
    if (plain.size() > 2) throw UsageError{UnexpectedArgument("help", args[plain[2]])};
    args[plain[0]] = args[plain[1]];
    args[plain[1]] = "--help";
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
    return NoValueGiven(option);
  }
  return what;
}

// What was on the command line that no command took.
std::string Unexpected(const CLI::App& app) {
  const auto rest = app.remaining();
  const std::string& first = rest.front();
  const auto chosen = app.get_subcommands();
  if (chosen.empty()) {
    return first.rfind("-", 0) == 0 ? "unknown option " + simhost::EchoQuoted(first)
                                    : UnknownCommand(first);
  }
  const std::string command = chosen.front()->get_name();
  if (first.rfind("-", 0) == 0) {
    return command + ": unknown option " + simhost::EchoQuoted(first) + " (ddhost " + command +
           " --help)";
  }
  return UnexpectedArgument(command, first);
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
      ->type_name("FILE")
      // Refused whatever the command, as every malformed value is.
      ->check(CLI::Validator(
          [](const std::string& file) { return file.empty() ? "the value is empty" : ""; }, ""));
  // One command per invocation: another command's name after it is a word
  // that command does not take, not a second command.
  app.require_subcommand(0, 1);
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
  for (const auto& command : commands) {
    if (command.app->parsed()) {
      if (global.library) RequireLibraryFile(*global.library);
      return command.run();
    }
  }
  // "--library info" with no command: the command was taken for the
  // library, whose value was left out.
  if (global.library && CommandNamed(app, *global.library)) {
    throw UsageError{NoValueGiven("--library") + " (" + simhost::EchoQuoted(*global.library) +
                     " is a command)"};
  }
  throw UsageError{"no command given (ddhost --help lists them)"};
}

int Answered(int argc, char** argv, bool& stuck) {
  try {
    return Main(argc, argv);
  } catch (const LoadDidNotEnd& e) {
    std::cerr << "ddhost: " << Printable(e.what()) << "\n";
    stuck = true;
    return 1;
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

// The exit status once the output is written. A command that failed
// leaves the lines it finished, not the one it was writing. Output that
// could not be written is lost: a failure, said on one line. A reader that
// closed the pipe wanted no more, and the tool ends without a word.
int Written(int status, Output& output) {
  const int error = output.Finish(status != 0);
  if (error == 0) return status;
  if (error != EPIPE)
    std::cerr << "ddhost: cannot write the output: " << std::strerror(error) << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Output output;
  std::cout.rdbuf(&output);
  bool stuck = false;
  const int status = Written(Answered(argc, argv, stuck), output);
  std::cout.rdbuf(nullptr);
  // A load that never ended holds the loader's lock, which a normal exit
  // takes to unload the libraries: it would wait for ever.
  if (stuck) std::_Exit(status);
  return status;
}
