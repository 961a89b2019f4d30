// The command-line host end to end: it loads the shared library as a host
// does, and its output is what scripts read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "package/catalogue.h"
#include "package/relations.h"
#include "platform/descriptor.h"
#include "simhost/input_text.h"
#include "simhost/sim_host.h"
#include "tests/support/dynamic_loader.h"
#include "tests/support/in_folder.h"
#include "tests/support/process_state.h"
#include "tests/support/shell.h"
#include "tools/ddhost/input.h"
#include "tools/ddhost/package_library.h"
#include "tools/ddhost/usage_error.h"
#include "tools/ddhost/values.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace testing_support;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The command line that runs the tool with the arguments (read by the shell
// as written), after `prefix` (variables of its environment, a command that
// runs it).
std::string DdhostCommand(const std::string& args, const std::string& prefix = "") {
  return prefix + ShellQuoted(DD_HOST_TOOL) + " " + args;
}

Outcome Ddhost(const std::string& args, const std::string& prefix = "") {
  return Shell(DdhostCommand(args, prefix)).Wait();
}

// A usage error: exit status 2, nothing printed, one line on stderr that
// holds the reason.
void ExpectRefused(const Outcome& run, const std::string& reason) {
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
}

std::vector<std::string> ExpectedItems(std::optional<host::ItemKind> only = {}) {
  // Registration order: variables, commands, menus, methods, unit then
  // refresh relations, arrays, collections.
  const host::ItemKind kOrder[] = {host::KIND_VARIABLE,      host::KIND_COMMAND,
                                   host::KIND_MENU,          host::KIND_METHOD,
                                   host::KIND_UNIT_RELATION, host::KIND_REFRESH_RELATION,
                                   host::KIND_ARRAY,         host::KIND_COLLECTION};
  std::vector<std::string> lines;
  for (auto kind : kOrder) {
    if (only && kind != *only) continue;
    for (const auto& item : package::Catalogue(kind)) {
      lines.push_back(simhost::SimHost::KindName(kind) + " " + std::string(item.name));
    }
  }
  return lines;
}

TEST(DdhostTest, ItemsListsEveryRegisteredItemWithItsKind) {
  Outcome all = Ddhost("items");
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");
  const auto lines = Lines(all.out);
  EXPECT_EQ(lines.size(), 788u);
  EXPECT_EQ(lines, ExpectedItems());

  Outcome refresh = Ddhost("items --kind refresh-relation");
  ASSERT_EQ(refresh.status, 0) << refresh.err;
  EXPECT_EQ(Lines(refresh.out).size(), 17u);
  EXPECT_EQ(Lines(refresh.out), ExpectedItems(host::KIND_REFRESH_RELATION));
}

TEST(DdhostTest, InfoShowsTheTwelveStandardMenuEntries) {
  Outcome info = Ddhost("info");
  ASSERT_EQ(info.status, 0) << info.err;
  const std::vector<std::string> kEntries = {
      "StdMenuEntry(1): \"upload_variables\"",
      "StdMenuEntry(2): \"menu_Print_Offline\"",
      "StdMenuEntry(3): \"menu_Print_Online\"",
      "StdMenuEntry(4): \"menuObserveTrend\"",
      "StdMenuEntry(5): \"menuObserveTrend\"",
      "StdMenuEntry(6): \"__QRV__status_display\"",
      "StdMenuEntry(7): \"\"",
      "StdMenuEntry(8): \"\"",
      "StdMenuEntry(9): \"\"",
      "StdMenuEntry(10): \"\"",
      "StdMenuEntry(11): \"menu_Simulation\"",
      "StdMenuEntry(12): \"__QRV__connection_menu\"",
  };
  std::vector<std::string> entries;
  for (const auto& line : Lines(info.out)) {
    if (line.rfind("StdMenuEntry(", 0) == 0) entries.push_back(line);
  }
  EXPECT_EQ(entries, kEntries);
  EXPECT_NE(info.out.find("ServerName: \"QRVKTS_H7A2C0901.dll\""), std::string::npos);
  EXPECT_NE(info.out.find("GetLocalVersion: \" 1.4.188.39\""), std::string::npos);
  // The library is loaded from the build's lib folder.
  const std::string folder = fs::canonical(DD_PACKAGE_LIBRARY).parent_path().string();
  EXPECT_NE(info.out.find("ServerPath: " + Json(folder).dump()), std::string::npos) << info.out;
}

TEST(DdhostTest, DumpIsOneJsonDocumentWithTheRelationLists) {
  Outcome dump = Ddhost("dump");
  ASSERT_EQ(dump.status, 0) << dump.err;
  Json j;
  ASSERT_NO_THROW(j = Json::parse(dump.out));
  std::size_t total = 0;
  for (const auto& [kind, items] : j.items()) total += items.size();
  EXPECT_EQ(total, 788u);

  auto names = [](std::span<const std::string_view> list) {
    Json a = Json::array();
    for (auto n : list) a.push_back(std::string(n));
    return a;
  };
  ASSERT_TRUE(j.contains("refresh-relation"));
  EXPECT_EQ(j["refresh-relation"].size(), 17u);
  for (const auto& def : package::RefreshRelations()) {
    EXPECT_EQ(
        j["refresh-relation"][std::string(def.name)],
        (Json{{"updateItems", names(def.update_items)}, {"watchItems", names(def.watch_items)}}))
        << def.name;
  }
  ASSERT_TRUE(j.contains("unit-relation"));
  EXPECT_EQ(j["unit-relation"].size(), 2u);
  for (const auto& def : package::UnitRelations()) {
    EXPECT_EQ(j["unit-relation"][std::string(def.name)],
              (Json{{"unitVariable", std::string(def.unit_variable)},
                    {"dependentItems", names(def.dependent_items)}}))
        << def.name;
  }
}

TEST(DdhostTest, TraceOfARelationStartsWithItsNewList) {
  Outcome trace = Ddhost("trace SIL_START");
  ASSERT_EQ(trace.status, 0) << trace.err;
  const auto lines = Lines(trace.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("new RelationItemList#", 0), 0u) << lines.front();
  EXPECT_EQ(lines.size(), 60u);
}

TEST(DdhostTest, UsageErrorsExitWithTwoAndOneLineOnStandardError) {
  // Arguments a command does not take are errors, not ignored; an item name
  // with a line break stays on the one line.
  for (const char* args : {"show nope",
                           "trace nope",
                           "show",
                           "dump --set X",
                           "dump --set =1",
                           "dump --values /nonexistent",
                           "items --kind nope",
                           "frobnicate",
                           "--bogus items",
                           "",
                           "dump --set",
                           "info extra --set x=1",
                           "items --set x=1",
                           "info --json",
                           "show a b",
                           "trace SIL_START --json",
                           "show 'SIL_\nSTART'",
                           "dump --set 'X\n=1' --bogus",
                           "run nope",
                           "run loop_test --script /nonexistent",
                           "run"}) {
    SCOPED_TRACE(args);
    Outcome run = Ddhost(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("ddhost: ", 0), 0u) << run.err;
  }
}

TEST(DdhostTest, EveryCommandHasItsOwnHelp) {
  for (const char* command : {"info", "items", "show", "dump", "trace", "run", "help"}) {
    SCOPED_TRACE(command);
    Outcome help = Ddhost(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find(std::string("Usage: ddhost ") + command), std::string::npos)
        << help.out;
    // `ddhost help COMMAND` says the same, wherever --library stands.
    EXPECT_EQ(Ddhost(std::string("help ") + command).out, help.out);
    EXPECT_EQ(Ddhost(std::string("--library x help ") + command).out, help.out);
    EXPECT_EQ(Ddhost(std::string("help --library x ") + command).out, help.out);
    EXPECT_EQ(Ddhost(std::string("help -- ") + command).out, help.out);
  }
  Outcome help = Ddhost("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"info", "items", "show", "dump", "trace", "run", "help"}) {
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  }
  Outcome bare = Ddhost("help");
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out, help.out);
  // An option taken once per setting reads as one value, not a list.
  Outcome show = Ddhost("show --help");
  EXPECT_NE(show.out.find("--set VAR=VALUE "), std::string::npos) << show.out;
  EXPECT_EQ(show.out.find("VAR=VALUE ..."), std::string::npos) << show.out;
}

TEST(DdhostTest, KindTakesExactlyTheKindsItemsListsInTheirOrder) {
  // The kinds as `items` lists them, each once, in order of first appearance.
  std::vector<std::string> listed;
  for (const auto& line : Lines(Ddhost("items").out)) {
    const std::string kind = line.substr(0, line.find(' '));
    if (listed.empty() || listed.back() != kind) listed.push_back(kind);
  }
  std::string names;
  for (const auto& kind : listed) {
    names += (names.empty() ? "" : ", ") + kind;
    Outcome only = Ddhost("items --kind " + kind);
    EXPECT_EQ(only.status, 0) << kind;
    EXPECT_FALSE(only.out.empty()) << kind;
  }
  EXPECT_EQ(listed.size(), 8u);
  EXPECT_NE(Ddhost("items --help").out.find("(" + names + ")"), std::string::npos) << names;
  // Kinds of the host's model that the package has no item of.
  for (const char* kind : {"edit-display", "write-as-one-relation", "unknown", "Variable"}) {
    Outcome run = Ddhost(std::string("items --kind ") + kind);
    EXPECT_EQ(run.status, 2) << kind;
    EXPECT_EQ(run.out, "") << kind;
    EXPECT_EQ(run.err,
              "ddhost: --kind: unknown kind \"" + std::string(kind) + "\" (" + names + ")\n");
  }
}

TEST(DdhostTest, CommandLineErrorsAreInTheToolsOwnWords) {
  const std::pair<const char*, const char*> kCases[] = {
      {"show", "show: no NAME given (ddhost show --help)"},
      {"trace --set SWLock=1", "trace: no NAME given (ddhost trace --help)"},
      {"run", "run: no METHOD given (ddhost run --help)"},
      {"items --kind", "--kind: no value given"},
      {"--library", "--library: no value given"},
      {"show tag --set", "--set: no value given"},
      {"run loop_test --script", "--script: no value given"},
      {"items --kind menu --kind method", "--kind: given more than once"},
      {"--library a --library b info", "--library: given more than once"},
      {"show tag --values a.json --values b.json", "--values: given more than once"},
      {"help nope", "help: unknown command \"nope\""},
      // Flags without a value are options too.
      {"show OperatingMode --json --json", "--json: given more than once"},
      {"run loop_test --in-abort --in-abort", "--in-abort: given more than once"},
      {"--library info", "--library: no value given (\"info\" is a command)"},
      {"--library '' info", "--library: the value is empty"},
      {"help info --library x items", "help: unexpected argument \"items\""},
      {"help show extra", "help: unexpected argument \"extra\""},
      {"items --json", "items: unknown option \"--json\" (ddhost items --help)"},
      {"run read_pv", "no registered method \"read_pv\" (it is a command)"},
      {"run dynamic_variables", "no registered method \"dynamic_variables\" (it is an array)"},
      // A word before the command is ddhost's to refuse, not the command's.
      {"'' info", "unknown command \"\""},
      {"frobnicate info", "unknown command \"frobnicate\""},
      {"--json show tag", "unknown option \"--json\""},
      {"help -- nope", "help: unknown command \"nope\""},
  };
  for (const auto& [args, message] : kCases) {
    SCOPED_TRACE(args);
    Outcome run = Ddhost(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ddhost: " + std::string(message) + "\n");
  }
}

// "--name=" is "--name ''" for every option, wherever it stands; the word
// after it is never taken for its value.
TEST(DdhostTest, AnEmptyValueAfterTheEqualsSignIsAnEmptyValue) {
  const std::pair<const char*, const char*> kForms[] = {
      {"--library= help info", "--library '' help info"},
      {"--library= items info", "--library '' items info"},
      {"help --library= show", "help --library '' show"},
      {"info --library=", "info --library ''"},
      {"items --kind= method", "items --kind '' method"},
      {"items --kind=", "items --kind ''"},
      {"show --set= tag=1 tag", "show --set '' tag=1 tag"},
      {"show tag --values=", "show tag --values ''"},
      {"dump --values= --set tag=1", "dump --values '' --set tag=1"},
      {"run loop_test --script=", "run loop_test --script ''"},
  };
  for (const auto& [equals, spaced] : kForms) {
    SCOPED_TRACE(equals);
    const Outcome run = Ddhost(equals);
    ExpectRefused(run, "");
    const Outcome expected = Ddhost(spaced);
    EXPECT_EQ(run.err, expected.err);
  }
}

// A flag takes no value, in any form: the parser would read some values as
// the flag's setting and refuse others in its own words.
TEST(DdhostTest, AFlagGivenAValueIsRefused) {
  const std::pair<const char*, const char*> kFlags[] = {
      {"show tag ", "--json"},      {"run loop_test ", "--in-abort"},
      {"run loop_test ", "--json"}, {"", "--help"},
      {"items ", "--help"},         {"show tag ", "-h"},
  };
  for (const auto& [command, flag] : kFlags) {
    for (const char* value : {"off", "0", "no", "true", "info", ""}) {
      const std::string args = std::string(command) + flag + (flag[1] == '-' ? "=" : "") + value;
      if (flag[1] != '-' && !*value) continue;
      SCOPED_TRACE(args);
      ExpectRefused(Ddhost(args), std::string(flag) + ": takes no value");
    }
  }
}

// One command per invocation: another command's name after the first is a
// word the first does not take, never a command that runs in its place.
TEST(DdhostTest, ASecondCommandWordIsAnUnexpectedArgument) {
  const std::pair<const char*, const char*> kFirst[] = {
      {"info", "info"},       {"items", "items"},       {"show", "show tag"}, {"dump", "dump"},
      {"trace", "trace tag"}, {"run", "run loop_test"}, {"help", "help info"}};
  for (const auto& [command, words] : kFirst) {
    for (const auto& [second, unused] : kFirst) {
      const std::string args = std::string(words) + " " + second;
      SCOPED_TRACE(args);
      const Outcome run = Ddhost(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err,
                "ddhost: " + std::string(command) + ": unexpected argument \"" + second + "\"\n");
    }
  }
  // Also where the first's error would have been lost.
  ExpectRefused(Ddhost("show nosuch info"), "show: unexpected argument \"info\"");
}

// "--" ends every option, ddhost's own included: a word after it is an
// argument of the command where it takes one more, and refused otherwise;
// a library named there is never loaded.
TEST(DdhostTest, NothingAfterTheDoubleDashIsAnOption) {
  TempFile never("never-loaded.so");
  const std::string library = never.Quoted();
  const std::pair<std::string, std::string> kRefused[] = {
      {"info -- --library " + library, "info: unexpected argument \"--library\""},
      {"info -- --library=" + library, "info: unexpected argument \"--library="},
      {"show tag -- --library=" + library, "show: unexpected argument \"--library="},
      {"items -- --library " + library, "items: unexpected argument \"--library\""},
      {"dump -- --library " + library, "dump: unexpected argument \"--library\""},
      {"trace tag -- --library " + library, "trace: unexpected argument \"--library\""},
      {"run loop_test -- --library " + library, "run: unexpected argument \"--library\""},
      {"-- info --library " + library, "info: unexpected argument \"--library\""},
      {"info -- --help", "info: unexpected argument \"--help\""},
      {"show tag -- --json", "show: unexpected argument \"--json\""},
      {"help show -- info", "help: unexpected argument \"info\""},
      {"show a b -- c", "show: unexpected argument \"b\""},
      {"-- --help", "unknown command \"--help\""},
      // A second "--" is a word like any other.
      {"-- show -- tag", "show: unexpected argument \"tag\""},
  };
  for (const auto& [args, message] : kRefused) {
    SCOPED_TRACE(args);
    ExpectRefused(Ddhost(args), "ddhost: " + message);
  }
  // Where the command takes the word, it is the command's, options or not.
  ExpectRefused(Ddhost("show -- --json"), "no registered item \"--json\"");
  const Outcome plain = Ddhost("show tag");
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const char* args : {"show -- tag", "-- show tag", "show tag --"}) {
    SCOPED_TRACE(args);
    const Outcome run = Ddhost(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
  }
}

// A separate word that begins with "-" is never an option's value: an
// option right before it was given none. Each run has a library named as
// each such word on its search path and a values file and script named so
// in its folder, all of which work: taking a word for a value would show as
// a run that loaded or read one.
TEST(DdhostTest, AWordThatReadsAsAnOptionIsNoOptionsValue) {
  const std::vector<std::string> kWords = {"--", "-", "-x", "-h", "--help", "--json", "--library"};
  TempFile root("dash");
  fs::remove(root.path);
  fs::create_directories(root.path / "lib");
  fs::create_directories(root.path / "work");
  for (const auto& word : kWords) {
    fs::create_symlink(DD_PACKAGE_LIBRARY, root.path / "lib" / word);
    std::ofstream(root.path / "work" / word) << "{}";
  }
  const std::string where = "cd " + ShellQuoted((root.path / "work").string()) +
                            " && LD_LIBRARY_PATH=" + ShellQuoted((root.path / "lib").string()) +
                            " ";
  // Joined to its option by "=", the word is the value written.
  for (const char* word : {"--", "-x"}) {
    for (const char* option :
         {"info --library=", "show tag --values=", "run loop_test --script="}) {
      const std::string args = option + ShellQuoted(word);
      SCOPED_TRACE(args);
      const Outcome run = Ddhost(args, where);
      EXPECT_EQ(run.status, 0) << run.err;
    }
  }
  // Each command, its argument where it takes one, and its options that take
  // a value besides ddhost's own --library.
  struct Command {
    std::string name;
    std::string argument;
    std::vector<std::string> options;
  };
  const Command kCommands[] = {
      {"info", "", {}},
      {"items", "", {"--kind"}},
      {"show", "tag", {"--set", "--values"}},
      {"trace", "tag", {"--set", "--values"}},
      {"dump", "", {"--set", "--values"}},
      {"run", "loop_test", {"--set", "--values", "--script"}},
      {"help", "info", {}},
  };
  // Where an option stands: the words before it and after its value.
  struct Place {
    std::string before;
    std::string option;
    std::string after;
  };
  std::vector<Place> places = {{"", "--library", ""}};
  for (const auto& [command, argument, options] : kCommands) {
    const std::string with_argument = argument.empty() ? command : command + " " + argument;
    places.push_back({"", "--library", " " + with_argument});
    std::vector<std::string> all = options;
    all.push_back("--library");
    for (const auto& option : all) {
      places.push_back({with_argument + " ", option, ""});
      if (!argument.empty()) places.push_back({command + " ", option, " " + argument});
    }
  }
  for (const auto& word : kWords) {
    for (const auto& [before, option, after] : places) {
      const std::string args = before + option + " " + ShellQuoted(word) + after;
      SCOPED_TRACE(args);
      const Outcome run = Ddhost(args, where);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "ddhost: " + option + ": no value given\n");
    }
  }
}

TEST(DdhostTest, RunPlaysTheScriptAndPrintsTheRunAsJson) {
  const fs::path script =
      fs::temp_directory_path() / ("ddhost-test-" + std::to_string(getpid()) + ".json");
  std::ofstream(script) << R"({"answers": [1, 3], "replies": [[3, 0, 0]]})";
  Outcome run = Ddhost("run loop_test --json --script " + ShellQuoted(script.string()));
  fs::remove(script);
  ASSERT_EQ(run.status, 0) << run.err;
  Json doc = Json::parse(run.out);
  EXPECT_EQ(doc["end"], "abort");
  std::vector<Json> shown;
  for (const auto& call : doc["calls"]) {
    if (call["call"] == "display_response_status") shown.push_back(call["args"]);
  }
  EXPECT_EQ(shown, std::vector<Json>{Json::array({40, 3})});
  // The arrays are filled before the body runs: the analog value is the
  // variable the primary variable's code (0) selects.
  EXPECT_EQ(doc["values"]["CurrentValue"]["value"], 20.0);
  EXPECT_FALSE(doc["values"].contains("!Nothing!"));

  Outcome plain = Ddhost("run write_FlowType");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(Lines(plain.out).back(), "end");

  // An abort run's checks never fire: Aborted read true is not an abort path.
  std::ofstream(script) << R"({"abortAfter": {"call": "send_command"}})";
  Outcome in_abort = Ddhost("run read_LinearisationTableValues --in-abort --script " +
                            ShellQuoted(script.string()));
  fs::remove(script);
  EXPECT_EQ(in_abort.status, 0) << in_abort.err;
  EXPECT_EQ(Lines(in_abort.out).back(), "end");
}

// The document holds every call the text shows, in the same order, each
// with the object it was made on; the host's notes stay with their call.
TEST(DdhostTest, RunsDocumentHoldsEveryCallOfTheText) {
  TempFile script("every-call.json", R"({"answers": [1], "fail": {"call": "acknowledge"}})");
  const Outcome text = Ddhost("run loop_test --script " + script.Quoted());
  const Outcome json = Ddhost("run loop_test --json --script " + script.Quoted());
  // A run that ends in error says why on stderr too.
  for (const Outcome* run : {&text, &json}) {
    EXPECT_EQ(run->status, 1);
    EXPECT_EQ(run->err, "ddhost: MethodContext.acknowledge: the host failed the call\n");
  }
  std::vector<std::string> objects;
  for (const auto& line : Lines(text.out)) {
    if (line.rfind("  host: ", 0) == 0 || line.rfind("error: ", 0) == 0) continue;
    objects.push_back(line.rfind("new ", 0) == 0 ? line.substr(4) : line.substr(0, line.find('.')));
  }
  const Json doc = Json::parse(json.out);
  std::vector<std::string> recorded;
  for (const auto& call : doc["calls"]) recorded.push_back(call["object"]);
  EXPECT_EQ(recorded, objects);
  EXPECT_EQ(doc["calls"][1],
            (Json{{"object", "CharArray#1"}, {"call", "Size"}, {"text", "Size = 3"}}));
  EXPECT_EQ(doc["calls"].back()["object"], "MethodContext#1");
  EXPECT_EQ(doc["calls"].back()["call"], "acknowledge");
  // The model's answer is a record like the builtins', its result as well.
  const auto context = std::find_if(doc["calls"].begin(), doc["calls"].end(), [](const Json& call) {
    return call["call"] == "GetMethodContext";
  });
  ASSERT_NE(context, doc["calls"].end());
  EXPECT_EQ(context->at("object"), "ComponentModel");
  EXPECT_EQ(context->at("args").at(1), "loop_test");
  EXPECT_EQ(context->at("result"), "MethodContext#1");
}

// A "fail" or "abortAfter" that the run never reaches is named at its end.
TEST(DdhostTest, RunNamesTheScriptsEntriesItNeverMet) {
  TempFile script("unmet.json", R"({"fail": {"call": "send_command_trans"},
                                     "abortAfter": {"call": "acknowledge", "n": 3},
                                     "maxCalls": 0})");
  const Outcome text = Ddhost("run loop_test --script " + script.Quoted());
  ASSERT_EQ(text.status, 0) << text.err;
  const auto lines = Lines(text.out);
  ASSERT_GE(lines.size(), 3u);
  const std::vector<std::string> kNotes = {
      "abortAfter at call 3 of acknowledge never met: the run made 1 such call",
      "fail at call 1 of send_command_trans never met: the run made 0 such calls"};
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"host: " + kNotes[0], "host: " + kNotes[1], "abort"}));
  // maxCalls 0: cancelled after the first counted call.
  EXPECT_NE(text.out.find("\n  host: run cancelled after 1 call\n"), std::string::npos) << text.out;
  const Outcome json = Ddhost("run loop_test --json --script " + script.Quoted());
  EXPECT_EQ(Json::parse(json.out)["notes"], Json(kNotes));
}

// A write that fails is a failure, said on one line; a reader that stops
// early ends the tool without a word.
TEST(DdhostTest, OutputThatCannotBeWrittenIsAFailure) {
  for (const char* command :
       {"info", "items", "dump", "show tag --json", "trace tag", "run loop_test", "help"}) {
    SCOPED_TRACE(command);
    const Outcome full = Ddhost(std::string(command) + " >/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "ddhost: cannot write the output: No space left on device\n");
  }
  // The reader takes one byte of a dump far larger than a pipe holds: the
  // tool ends by SIGPIPE (status 128 + 13 in the shell), or, with SIGPIPE
  // ignored as some parents leave it, exits 1 when the write fails with
  // EPIPE; quiet either way. The same whatever this test's own parent left
  // set: the shell starts with every signal at its default.
  TempFile err("closed.err");
  TempFile status("closed.status");
  const auto closed_pipe = [&] {
    for (const auto& [signal, expected] :
         {std::pair<std::string, std::string>{"", "141\n"}, {"trap '' PIPE; ", "1\n"}}) {
      SCOPED_TRACE(signal);
      const std::string command = "(" + signal + DdhostCommand("dump") + " 2>" + err.Quoted() +
                                  "; echo $? >" + status.Quoted() + ") | head -c 1 >/dev/null";
      EXPECT_EQ(Shell(command).Wait().status, 0);
      EXPECT_EQ(ReadFile(status.path), expected);
      EXPECT_EQ(ReadFile(err.path), "");
    }
  };
  closed_pipe();
  {
    SCOPED_TRACE("SIGPIPE ignored and blocked here");
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    sigset_t pipe_signal, mask_before;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_signal, &mask_before);
    closed_pipe();
    sigprocmask(SIG_SETMASK, &mask_before, nullptr);
    sigaction(SIGPIPE, &before, nullptr);
  }
}

TEST(DdhostTest, TheLibraryMayBeNamedBeforeOrAfterTheCommand) {
  const std::string library = "--library " + ShellQuoted(DD_PACKAGE_LIBRARY);
  Outcome before = Ddhost(library + " show SIL_START --set SilFlowmode=1");
  Outcome after = Ddhost("show SIL_START --set SilFlowmode=1 " + library);
  ASSERT_EQ(before.status, 0) << before.err;
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(before.out, after.out);
  EXPECT_EQ(Ddhost("--library /nonexistent/lib.so info").status, 1);
  // A command's name is a library's name where a command follows: looked
  // up on the search path, where there is none.
  const Outcome named_info = Ddhost("--library info items");
  EXPECT_EQ(named_info.status, 1);
  EXPECT_NE(named_info.err.find("cannot load package: info: "), std::string::npos)
      << named_info.err;
  // A path taken as written that is no file would never load: refused at
  // once, as a script or values file is.
  TempFile fifo("lib.so");
  fs::remove(fifo.path);
  ASSERT_EQ(mkfifo(fifo.path.c_str(), 0600), 0);
  ExpectRefused(Ddhost("info --library " + fifo.Quoted()),
                "library \"" + fifo.path.string() + "\" is not a regular file");
  ExpectRefused(Ddhost("info --library " + ShellQuoted(fifo.path.parent_path().string() + "/")),
                "\" is a folder, not a file");
}

// Only a '$' that begins one of the loader's tokens leaves the path to the
// loader; any other is a character of a name, and the path is looked at
// before the load as written. The look is made in a folder that holds
// every path below as a pipe, so that a path looked at is refused.
TEST(DdhostTest, OnlyTheLoadersTokensLeaveALibraryPathUnlookedAt) {
  TempFile here("dollar $x");
  fs::remove(here.path);
  const std::pair<const char*, bool> kPaths[] = {
      {"$ORIGIN/l.so", false},     {"${ORIGIN}/l.so", false}, {"$LIB/l.so", false},
      {"${PLATFORM}/l.so", false}, {"a/$ORIGIN/l.so", false}, {"d$x/l.so", true},
      {"$ORIGINAL/l.so", true},    {"$ORIGIN_1/l.so", true},  {"${ORIGIN/l.so", true},
      {"$origin/l.so", true},      {"$/l.so", true},
  };
  for (const auto& [path, looked_at] : kPaths) {
    fs::create_directories((here.path / path).parent_path());
    ASSERT_EQ(mkfifo((here.path / path).c_str(), 0600), 0) << path;
  }
  testing_support::InFolder in_here(here.path);
  for (const auto& [path, looked_at] : kPaths) {
    SCOPED_TRACE(path);
    try {
      ddhost::RequireLibraryFile(path);
      EXPECT_FALSE(looked_at);
    } catch (const ddhost::UsageError& e) {
      EXPECT_TRUE(looked_at) << e.message;
      EXPECT_EQ(e.message, "library \"" + std::string(path) + "\" is not a regular file");
    }
  }
  // End to end, from a folder whose name holds a '$': refused at once.
  const std::string fifo = (here.path / "d$x/l.so").string();
  ExpectRefused(Ddhost("info --library " + ShellQuoted(fifo)),
                "library " + simhost::EchoQuoted(fifo) + " is not a regular file");
}

// The library names the file it was loaded from, however ddhost was given
// it: not another copy that the process bound first, and by a path any
// process can open, not the descriptor it was loaded through. A file no
// path reaches has no folder to show: the command fails after the lines it
// finished, with no half line.
TEST(DdhostTest, TheLibraryNamesTheFileItWasLoadedFrom) {
  TempFile root("named");
  fs::remove(root.path);
  const auto copy = [&](const std::string& name) {
    fs::create_directories(root.path / name);
    fs::copy_file(DD_PACKAGE_LIBRARY, root.path / name / "libddpackage.so");
    return root.path / name / "libddpackage.so";
  };
  const fs::path first = copy("preloaded");
  const fs::path second = copy("second");
  const fs::path by_descriptor = copy("descriptor");
  const fs::path deleted = copy("deleted");
  // The sanitizers' runtime would refuse a library loaded before its own.
  const Outcome preloaded = Ddhost(
      "info --library " + ShellQuoted(second.string()),
      "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" + ShellQuoted(first.string()) + " ");
  const Outcome descriptor =
      Ddhost("info --library /dev/fd/3 3<" + ShellQuoted(by_descriptor.string()));
  for (const auto& [run, file] : {std::pair{&preloaded, &second}, {&descriptor, &by_descriptor}}) {
    SCOPED_TRACE(file->string());
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_NE(run->out.find("ServerPath: " + Json(file->parent_path().string()).dump() + "\n"),
              std::string::npos)
        << run->out;
  }
  const Outcome gone =
      Shell("exec 3<" + ShellQuoted(deleted.string()) + " && rm " + ShellQuoted(deleted.string()) +
            " && " + DdhostCommand("info --library /dev/fd/3"))
          .Wait();
  EXPECT_EQ(gone.status, 1);
  EXPECT_EQ(gone.err, "ddhost: KernelInformation.ServerPath: the server's file cannot be named\n");
  const auto lines = Lines(gone.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("ExternalHelpFile: ", 0), 0u) << gone.out;
  EXPECT_EQ(gone.out.back(), '\n');
}

// Whatever the loader opens for a --library value, ddhost loads what it
// loads or ends on one line within the load's time limit: it never hangs,
// and never refuses a library the loader would load.
TEST(DdhostTest, ALibraryLoadsOrTheLoadEndsOnOneLine) {
  TempFile root("search");
  fs::remove(root.path);
  const auto folder = [&](const std::string& name) {
    fs::create_directories(root.path / name);
    return root.path / name;
  };
  const auto library = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    fs::create_symlink(DD_PACKAGE_LIBRARY, file);
  };
  const auto pipe = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  };
  const auto stuck = [](const std::string& value) {
    return "ddhost: library " + simhost::EchoQuoted(value) +
           ": loading did not end within 5 s (a pipe or a device where the loader looks for "
           "it?)\n";
  };
  // The shell's timeout stops a load that the limit does not end from
  // hanging the suite: far past the limit, so that a loaded machine's slow
  // start is never taken for a hang.
  const auto start = [](const std::string& args, const std::string& search,
                        const std::string& run = "timeout 30 ") {
    const std::string path = search.empty() ? "" : "LD_LIBRARY_PATH=" + ShellQuoted(search) + " ";
    return std::make_unique<Shell>(DdhostCommand(args, path + run));
  };

  // A load stopped for longer than the limit (Ctrl-Z, a debugger) and then
  // continued is not one that did not end: once the pipe it waits on
  // answers, the loader says what it read. It is stopped where it waits:
  // the pipe's writer end opens once the loader waits at the other, which
  // ends the loader's open (a process still in its open shows no descriptor
  // in /proc; now it shows the pipe), and nothing is written before the
  // process is stopped and continued.
  const fs::path stopped_folder = folder("stopped");
  const fs::path stopped_pipe = stopped_folder / "libs.so";
  pipe(stopped_pipe);
  auto stopped = start("info --library libs.so", stopped_folder.string(), "exec ");
  int writer_end = -1;
  ASSERT_TRUE(WaitForState([&] {
    writer_end = open(stopped_pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return writer_end >= 0;
  })) << "no load opened the pipe to read it";
  platform::Descriptor writer(writer_end);
  pid_t loading = 0;
  ASSERT_TRUE(WaitForState([&] {
    loading = ProcessWithOpen(stopped->pid(), stopped_pipe);
    return loading != 0;
  }));
  // Continued on every way out, so that waiting for the shell ends.
  struct Continued {
    pid_t pid;
    ~Continued() {
      if (pid > 0) kill(pid, SIGCONT);
    }
  } continued{loading};
  ASSERT_EQ(kill(loading, SIGSTOP), 0);
  ASSERT_TRUE(WaitForState([&] { return ThreadState(loading) == 'T'; }));
  const auto stopped_at = std::chrono::steady_clock::now();

  // The only file the loader may open is a pipe: the load cannot end.
  const fs::path only_folder = folder("only");
  pipe(only_folder / "libq.so");
  auto only = start("info --library libq.so", only_folder.string());
  pipe(folder("origin") / "f.so");
  // Whatever folder the loader takes $ORIGIN for (the caller's, which a
  // sanitizer's interceptor of dlopen changes), climbed up to the root.
  std::string origin = "$ORIGIN";
  for (int i = 0; i < 64; ++i) origin += "/..";
  origin += (root.path / "origin" / "f.so").string();
  auto expanded = start("info --library " + ShellQuoted(origin), "");
  // A library before a pipe on the search path: loaded.
  const fs::path p1 = folder("p1");
  const fs::path p2 = folder("p2");
  library(p1 / "libw.so");
  pipe(p2 / "libw.so");
  auto first = start("info --library libw.so", p1.string() + ":" + p2.string());
  // A pipe in a subfolder the loader may search before the folder itself:
  // loaded, or the load ends on its line, as this machine's loader goes.
  std::vector<std::pair<fs::path, std::unique_ptr<Shell>>> subfolders;
  for (const char* sub : {"tls", "x86_64", "glibc-hwcaps/x86-64-v2", "glibc-hwcaps/x86-64-v3",
                          "glibc-hwcaps/x86-64-v4"}) {
    const fs::path search = folder(std::string("sub-") + std::to_string(subfolders.size()));
    library(search / "libq.so");
    pipe(search / sub / "libq.so");
    subfolders.emplace_back(search, start("info --library libq.so", search.string()));
  }

  // Stopped for longer than the limit, from the moment it stopped.
  std::this_thread::sleep_until(stopped_at + std::chrono::seconds(6));
  ASSERT_EQ(kill(loading, SIGCONT), 0);
  continued.pid = 0;
  // The pipe answers once the process has looked at its time again: its
  // main thread, woken running, is back asleep in its wait (or the process
  // gave up and ended).
  ASSERT_TRUE(WaitForState([&] {
    const char state = ThreadState(loading);
    return state == 'S' || state == 'Z' || state == '\0';
  }));
  // Where the load already ended, no reader is left: the write fails, with
  // SIGPIPE ignored for it.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  const bool answered = write(writer.get(), "junk", 4) == 4;
  sigaction(SIGPIPE, &before, nullptr);
  writer.Close();
  const Outcome stopped_run = stopped->Wait();
  EXPECT_TRUE(answered);
  EXPECT_EQ(stopped_run.status, 1);
  EXPECT_NE(stopped_run.err.find("cannot load package: "), std::string::npos) << stopped_run.err;

  const Outcome only_run = only->Wait();
  EXPECT_EQ(only_run.status, 1);
  EXPECT_EQ(only_run.out, "");
  EXPECT_EQ(only_run.err, stuck("libq.so"));
  const Outcome expanded_run = expanded->Wait();
  EXPECT_EQ(expanded_run.status, 1);
  EXPECT_EQ(expanded_run.err, stuck(origin));
  const Outcome first_run = first->Wait();
  EXPECT_EQ(first_run.status, 0) << first_run.err;
  EXPECT_NE(first_run.out.find("ServerPath: " + Json(p1.string()).dump() + "\n"), std::string::npos)
      << first_run.out;
  for (auto& [search, shell] : subfolders) {
    SCOPED_TRACE(search.string());
    const Outcome run = shell->Wait();
    if (run.status == 0) {
      EXPECT_NE(run.out.find("ServerPath: " + Json(search.string()).dump() + "\n"),
                std::string::npos)
          << run.out;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, stuck("libq.so"));
    }
  }
  // All at once, each within the limit: they started as the stop began.
  EXPECT_LT(std::chrono::steady_clock::now() - stopped_at, std::chrono::seconds(30));
}

// ddhost loads the library beside its own file, however it was started:
// by a link elsewhere, by its bare name through PATH from another folder,
// through the dynamic loader. Where it cannot tell its own folder, it says
// to give --library; the current folder is never taken in its place.
TEST(DdhostTest, TheDefaultLibraryIsBesideTheToolOrNone) {
  const fs::path tool = fs::canonical(DD_HOST_TOOL);
  TempFile elsewhere("elsewhere");
  fs::remove(elsewhere.path);
  fs::create_directories(elsewhere.path / "lib");
  fs::create_symlink(tool, elsewhere.path / "ddhost-link");
  // What the tool would find in the folder it is started from.
  std::ofstream(elsewhere.path / "lib" / fs::path(DD_PACKAGE_LIBRARY).filename())
      << "not a library";
  const std::string loader = testing_support::DynamicLoader();
  ASSERT_FALSE(loader.empty());
  const std::string in_elsewhere = "cd " + elsewhere.Quoted() + " && ";
  const std::pair<const char*, std::string> kStarts[] = {
      {"by a link", in_elsewhere + "./ddhost-link info"},
      {"through PATH",
       in_elsewhere + "PATH=" + ShellQuoted(tool.parent_path().string()) + " ddhost info"},
      {"through the loader", in_elsewhere + ShellQuoted(loader) + " " +
                                 ShellQuoted(tool.lexically_relative(elsewhere.path).string()) +
                                 " info"},
  };
  const std::string folder = fs::canonical(DD_PACKAGE_LIBRARY).parent_path().string();
  for (const auto& [how, command] : kStarts) {
    SCOPED_TRACE(how);
    const Outcome run = Shell(command).Wait();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ServerPath: " + Json(folder).dump() + "\n"), std::string::npos)
        << run.out;
  }
  // In this test, the tool's code is linked into the test's own file.
  EXPECT_TRUE(fs::equivalent(ddhost::OwnFile(), DD_TEST_BINARY));
  EXPECT_TRUE(fs::equivalent(ddhost::DefaultLibraryBeside(tool), DD_PACKAGE_LIBRARY));
  try {
    ddhost::DefaultLibraryBeside({});
    ADD_FAILURE() << "a library was chosen";
  } catch (const ddhost::UsageError& e) {
    EXPECT_EQ(e.message,
              "cannot find ddhost's own folder to load its library from: give --library");
  }
}

// The same end to end, where this machine lets a process hide /proc from
// itself: a library in the current folder's lib/ is not the one loaded.
TEST(DdhostTest, WithoutProcTheLibraryBesideTheToolIsLoaded) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime reads its options and threads from /proc";
#endif
  if (Shell("unshare -rm sh -c 'mount -t tmpfs none /proc'").Wait().status != 0) {
    GTEST_SKIP() << "no mount namespace here to hide /proc in";
  }
  TempFile here("current-folder");
  fs::remove(here.path);
  fs::create_directories(here.path / "lib");
  std::ofstream(here.path / "lib" / fs::path(DD_PACKAGE_LIBRARY).filename()) << "not a library";
  const Outcome run =
      Shell("cd " + here.Quoted() + " && unshare -rm sh -c " +
            ShellQuoted("mount -t tmpfs none /proc && test ! -e /proc/self/exe && " +
                        DdhostCommand("info")))
          .Wait();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string folder = fs::canonical(DD_PACKAGE_LIBRARY).parent_path().string();
  EXPECT_NE(run.out.find("ServerPath: " + Json(folder).dump() + "\n"), std::string::npos)
      << run.out;
}

TEST(DdhostTest, ValuesFileThatIsNotAnObjectIsAUsageError) {
  const fs::path file =
      fs::temp_directory_path() / ("ddhost-values-" + std::to_string(getpid()) + ".json");
  for (const char* content : {"[1, 2]", "{not json", "{\"OperatingMode\": [1]}"}) {
    SCOPED_TRACE(content);
    std::ofstream(file) << content;
    Outcome run = Ddhost("dump --values " + ShellQuoted(file.string()));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  }
  fs::remove(file);
}

// The first read of SilLockStatus's current value when `tag` is computed:
// the value as the component receives it.
std::string SilLockStatusAsRead(const std::string& value_args) {
  Outcome run = Ddhost("trace tag " + value_args);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string prefix = "DDVariable#278.Value -> ";
  for (const auto& line : Lines(run.out)) {
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  ADD_FAILURE() << "SilLockStatus is not read: " << run.out;
  return "";
}

TEST(DdhostValuesTest, ValueTextIsTheNumberItSpellsOrText) {
  const double kInf = std::numeric_limits<double>::infinity();
  const std::pair<const char*, host::Variant> kCases[] = {
      {"16", host::Variant(std::int32_t{16})},
      {"+5", host::Variant(std::int32_t{5})},
      {"0x10", host::Variant(std::int32_t{16})},
      {"0XfF", host::Variant(std::int32_t{255})},
      {"-0x80000000", host::Variant(std::int32_t{-2147483647 - 1})},
      {"-2147483648", host::Variant(std::int32_t{-2147483647 - 1})},
      {"2147483648", host::Variant(2147483648.0)},
      {"4294967295", host::Variant(4294967295.0)},
      {"9007199254740992", host::Variant(9007199254740992.0)},
      {"-1.5", host::Variant(-1.5)},
      {".5", host::Variant(0.5)},
      {"1e5", host::Variant(1e5)},
      {"5e-324", host::Variant(5e-324)},
      {"inf", host::Variant(kInf)},
      {"-INF", host::Variant(-kInf)},
      // Not numbers as a whole: text, as they stand.
      {"abc", host::Variant("abc")},
      {"1e5x", host::Variant("1e5x")},
      {"0x1p4", host::Variant("0x1p4")},
      {"0x", host::Variant("0x")},
      {" 5", host::Variant(" 5")},
      {"-", host::Variant("-")},
      {"", host::Variant("")},
  };
  for (const auto& [text, expected] : kCases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ddhost::ParseValue(text), expected);
  }
  for (const char* text : {"nan", "NaN", "-nan"}) {
    auto v = ddhost::ParseValue(text);
    ASSERT_EQ(v.kind(), host::Variant::Kind::kDouble) << text;
    EXPECT_TRUE(std::isnan(v.AsDouble())) << text;
  }
}

TEST(DdhostValuesTest, NumbersTheVariantCannotHoldAreRefused) {
  for (const char* text :
       {"1e400", "-1e400", "1e-400", "18446744073709551615", "18446744073709551616",
        "9007199254740993", "-9007199254740993", "0x20000000000001", "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ddhost::ParseValue(text), ddhost::UsageError);
    EXPECT_THROW(ddhost::ParseSetting(std::string("SWLock=") + text), ddhost::UsageError);
  }
}

TEST(DdhostValuesTest, ValuesFileKeepsItsOrderAndReadsLargeIntegersExactly) {
  const auto values = ddhost::ParseValuesText(
      R"({"a": 4294967295, "b": -2147483648, "c": 9007199254740992, "d": 1.5, "e": true,
          "f": "x\ny", "a": 2, "g": -0, "h": 1E2})",
      "v.json");
  const ddhost::Values expected = {{"a", host::Variant(4294967295.0)},
                                   {"b", host::Variant(std::int32_t{-2147483647 - 1})},
                                   {"c", host::Variant(9007199254740992.0)},
                                   {"d", host::Variant(1.5)},
                                   {"e", host::Variant(true)},
                                   {"f", host::Variant("x\ny")},
                                   // A name given again: applied later, so its later value holds.
                                   {"a", host::Variant(std::int32_t{2})},
                                   {"g", host::Variant(std::int32_t{0})},
                                   {"h", host::Variant(100.0)}};
  EXPECT_EQ(values, expected);
  EXPECT_TRUE(ddhost::ParseValuesText("{}", "v.json").empty());
}

TEST(DdhostValuesTest, MalformedValuesFilesAreUsageErrorsNamingTheFile) {
  for (const char* text : {R"({"a": 18446744073709551615})", R"({"a": 9007199254740993})",
                           R"({"a": -9223372036854775808})", R"({"a": 1e400})", R"({"a": 1e-400})",
                           R"({"a": 123456789012345678901234567890})", R"({"a": null})",
                           R"({"a": {"b": 1}})", R"({"a": [1]})", "[1]", "5", "\"a\"", "", "{",
                           R"({"a": 1} x)", R"({"a": 1}{})", R"({"a" 1})", "\xff"}) {
    SCOPED_TRACE(text);
    try {
      ddhost::ParseValuesText(text, "v.json");
      ADD_FAILURE() << "accepted";
    } catch (const ddhost::UsageError& e) {
      EXPECT_EQ(e.message.rfind("values file \"v.json\"", 0), 0u) << e.message;
    }
  }
}

TEST(DdhostValuesTest, ValuesFileReadingIsLinearInItsKeys) {
  // Searching the keys read so far for every new one took seconds for
  // 80,000 keys; 200,000 must stay well under that.
  constexpr int kKeys = 200000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  text += "}";
  const auto start = std::chrono::steady_clock::now();
  const auto values = ddhost::ParseValuesText(text, "v.json");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(values.size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(values.back().first, "k" + std::to_string(kKeys - 1));
  EXPECT_LT(elapsed, std::chrono::seconds(10));
}

TEST(DdhostTest, CurrentValuesReachTheComponentAsTheyAreSpelled) {
  EXPECT_EQ(SilLockStatusAsRead("--set SilLockStatus=0x10"), "16");
  EXPECT_EQ(SilLockStatusAsRead("--set SilLockStatus=nan"), "nan");
  EXPECT_EQ(SilLockStatusAsRead("--set SilLockStatus=-inf"), "-inf");
  EXPECT_EQ(SilLockStatusAsRead("--set SilLockStatus=0x1p4"), "\"0x1p4\"");
  TempFile file("values.json", R"({"SilLockStatus": 4294967295})");
  EXPECT_EQ(SilLockStatusAsRead("--values " + file.Quoted()), "4294967295");
  // The file's values are set after the --set ones.
  EXPECT_EQ(SilLockStatusAsRead("--set SilLockStatus=7 --values " + file.Quoted()), "4294967295");
}

TEST(DdhostTest, BadValuesAreOneLineErrorsThatSayWhy) {
  TempFile u64("u64.json", R"({"SWLock": 18446744073709551615})");
  TempFile unknown("unknown.json", "{\"SWLock\": 1, \"no_such\\nvariable\": 2}");
  TempFile folder("folder.json");
  fs::remove(folder.path);
  fs::create_directory(folder.path);
  // What follows a NUL byte is read too, and refused.
  TempFile nul("nul.json", std::string("{\"SWLock\":1}\0 garbage", 21));
  const std::pair<std::string, std::string> kCases[] = {
      {"dump --set SWLock=1e400", "--set: \"SWLock=1e400\": number \"1e400\" is out of range"},
      {"show tag --set SWLock=18446744073709551615", "is out of range"},
      {"dump --values " + u64.Quoted(), "\": value of \"SWLock\" is out of range"},
      {"dump --set no_such_variable=1", "--set: no variable \"no_such_variable\""},
      // A name that is registered, but not as a variable.
      {"dump --set SIL_START=1", "--set: no variable \"SIL_START\""},
      {"trace tag --set 'SW\nLock=1'", "--set: no variable \"SW\\nLock\""},
      // Not UTF-8: replaced, as in every output.
      {"trace tag --set 'SW\xffLock=1'", "--set: no variable \"SW\uFFFDLock\""},
      {"dump --values " + unknown.Quoted(), "\": no variable \"no_such\\nvariable\""},
      {"dump --values " + folder.Quoted(), "\" is a folder, not a file"},
      {"show tag --set tag=1e-400",
       "number \"1e-400\" is out of range (too close to 0: the host's variant holds nonzero "
       "numbers from about 4.9e-324)"},
      {"dump --values " + nul.Quoted(), "\" is not valid JSON (at byte 13)"},
  };
  for (const auto& [args, reason] : kCases) {
    SCOPED_TRACE(args);
    ExpectRefused(Ddhost(args), reason);
  }
}

TEST(DdhostTest, BadScriptsAreRefusedOnOneLineNamingThePlace) {
  std::string deep = R"({"answers": [{"value": )";
  for (int i = 0; i < 1000000; ++i) deep += "[";
  TempFile nested("deep.json", deep);
  TempFile large("large.json");
  fs::resize_file(large.path, (std::uintmax_t{16} << 20) + 1);
  TempFile folder("script-folder");
  fs::remove(folder.path);
  fs::create_directory(folder.path);
  TempFile empty("empty.json");
  const std::pair<std::string, std::string> kCases[] = {
      {R"({"answers": [{"result": "x"}]})", "\": answers[0].result: "},
      {R"({"answers": [1e20]})", "\": answers[0]: "},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": 1e400}}]})",
       "\": changes[0].set.OperatingMode: number out of range"},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"no_such_variable": 1}}]})",
       "\": changes[0].set.no_such_variable: no variable \"no_such_variable\""},
      {R"({"abortAfter": {"call": "sendcommand"}})", "\": abortAfter.call: "},
      {R"({"replies": [{"comFailure": true}]})", "\": replies[0].comFailure: unknown key"},
      {R"({"maxCalls": 2147483647})", "\": maxCalls: "},
      {"{\"answers\": [", "\": not valid JSON"},
      {R"({"abortMethods": ["return_to_nromal"]})",
       "\": abortMethods[0]: no method \"return_to_nromal\""},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": 1,
                                                            "OperatingMode": 2}}]})",
       "\": changes[0].set.OperatingMode: given twice"},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": [1]}}]})",
       "\": changes[0].set.OperatingMode: expected a number, a boolean or a text"},
      // The whole key, NUL and all, escaped; what follows a NUL byte too.
      {R"({"max\u0000Calls": 5})", "\": max\\x00Calls: unknown key"},
      {std::string("{\"maxCalls\": 5}\0{\"maxCalls\": 7} garbage", 38),
       "\": not valid JSON (at byte 16)"},
  };
  for (const auto& [script, reason] : kCases) {
    SCOPED_TRACE(script);
    TempFile file("script.json", script);
    ExpectRefused(Ddhost("run loop_test --script " + file.Quoted()),
                  "script \"" + file.path.string() + reason);
  }
  // Nothing endless or huge is read, and no nesting reaches the stack.
  const std::pair<std::string, std::string> kFiles[] = {
      {"run loop_test --script " + nested.Quoted(),
       "answers[0].value: expected a number, a boolean or a text"},
      {"run loop_test --script /dev/zero", "script \"/dev/zero\" is not a regular file"},
      {"dump --values /dev/zero", "values file \"/dev/zero\" is not a regular file"},
      {"run loop_test --script " + large.Quoted(), "\" is larger than 16 MiB"},
      {"dump --values " + large.Quoted(), "\" is larger than 16 MiB"},
      {"run loop_test --script " + folder.Quoted(), "\" is a folder, not a file"},
      {"run loop_test --script /nonexistent/s.json",
       "cannot read script \"/nonexistent/s.json\": No such file or directory"},
      {"dump --values /nonexistent/v.json",
       "cannot read values file \"/nonexistent/v.json\": No such file or directory"},
      {"run loop_test --script " + empty.Quoted(),
       "script \"" + empty.path.string() + "\" is empty"},
      {"dump --values " + empty.Quoted(), "values file \"" + empty.path.string() + "\" is empty"},
  };
  for (const auto& [args, reason] : kFiles) {
    SCOPED_TRACE(args);
    ExpectRefused(Ddhost(args), reason);
  }
}

// A file looked at and then swapped, before it is opened, for a pipe (which
// would never end) or a folder is refused as what opened.
TEST(DdhostTest, AnInputFileSwappedAfterItsLookIsCheckedAgainOnceOpen) {
  const std::pair<const char*, std::function<void(const fs::path&)>> kSwaps[] = {
      {" is not a regular file", [](const fs::path& file) { mkfifo(file.c_str(), 0600); }},
      {" is a folder, not a file", [](const fs::path& file) { fs::create_directory(file); }},
  };
  for (const auto& [reason, swap] : kSwaps) {
    SCOPED_TRACE(reason);
    TempFile file("swapped.json", "{}");
    ASSERT_NO_THROW(ddhost::LookAtInputFile(file.path, "script"));
    fs::remove(file.path);
    swap(file.path);
    try {
      ddhost::ReadOpenedInputFile(file.path, "script");
      ADD_FAILURE() << "read";
    } catch (const ddhost::UsageError& e) {
      EXPECT_EQ(e.message, "script \"" + file.path.string() + "\"" + reason);
    }
  }
}

// An error line quotes a huge input by its first bytes and its length.
TEST(DdhostTest, ErrorLinesQuoteLongInputsCut) {
  const std::string name(100000, 'n');
  TempFile values("long.json", "{\"" + std::string(std::size_t{1} << 20, 'k') + "\": 1}");
  TempFile script("long-script.json", R"({"changes": [{"after": {"call": "send"}, "set": {")" +
                                          std::string(std::size_t{15} << 20, 's') + R"(": 1}}]})");
  const std::pair<std::string, std::string> kCases[] = {
      {"show " + name, "no registered item \"nnnn"},
      {"dump --set " + name + "=1", "--set: no variable \"nnnn"},
      {"dump --values " + values.Quoted(), ": no variable \"kkkk"},
      {"run loop_test --script " + script.Quoted(), ": changes[0].set.ssss"},
  };
  for (const auto& [args, reason] : kCases) {
    SCOPED_TRACE(args.substr(0, 40));
    const Outcome run = Ddhost(args);
    ExpectRefused(run, reason);
    EXPECT_NE(run.err.find(" more bytes]"), std::string::npos);
    EXPECT_LT(run.err.size(), 700u);
  }
  // One byte past the limit is one byte.
  const std::string just_over(simhost::kMaxEchoBytes + 1, 'n');
  ExpectRefused(Ddhost("show " + just_over), "[... 1 more byte]\"\n");
}

// No text a script, a value or a name brings reaches the terminal as a
// control sequence: it is escaped as the error lines are.
TEST(DdhostTest, NoOutputCarriesAControlCharacter) {
  TempFile script("escape.json", R"({"changes": [{"after": {"call": "send_command"},
                                                  "set": {"tag": "\u001b[2Jx"}}]})");
  // The shell of popen has no $'...': printf writes the bytes.
  const std::string set = " --set \"$(printf 'SilLockStatus=\\033[2J\\007')\"";
  for (const std::string& args : {"run read_FlowUnit --script " + script.Quoted(),
                                  "run read_FlowUnit" + set, "trace tag" + set, "show tag" + set,
                                  "run read_FlowUnit --json --script " + script.Quoted()}) {
    SCOPED_TRACE(args);
    const Outcome run = Ddhost(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count_if(run.out.begin(), run.out.end(),
                            [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7f; }),
              0);
  }
  const Outcome run = Ddhost("run read_FlowUnit --script " + script.Quoted());
  EXPECT_NE(run.out.find("  host: tag = \"\\x1b[2Jx\"\n"), std::string::npos) << run.out;
}

// Beyond the C0 controls, what a terminal acts on is escaped as \uXXXX in
// every output and error line: DEL, the C1 controls, the bidirectional
// controls and the line and paragraph separators. A document reads back
// the exact text.
TEST(DdhostTest, NoOutputCarriesACharacterATerminalActsOn) {
  const std::pair<std::string, std::string> kCharacters[] = {
      {"\x7f", "\\u007f"},         {"\xc2\x80", "\\u0080"},     {"\xc2\x85", "\\u0085"},
      {"\xc2\x9b", "\\u009b"},     {"\xc2\x9f", "\\u009f"},     {"\xd8\x9c", "\\u061c"},
      {"\xe2\x80\x8e", "\\u200e"}, {"\xe2\x80\x8f", "\\u200f"}, {"\xe2\x80\xa8", "\\u2028"},
      {"\xe2\x80\xa9", "\\u2029"}, {"\xe2\x80\xaa", "\\u202a"}, {"\xe2\x80\xae", "\\u202e"},
      {"\xe2\x81\xa6", "\\u2066"}, {"\xe2\x81\xa9", "\\u2069"},
  };
  for (const auto& [raw, escaped] : kCharacters) {
    SCOPED_TRACE(escaped);
    const std::string text = "x" + raw + "2J";
    const std::string set = " --set 'tag=" + text + "'";
    // In a text line DEL keeps the form of the other single-byte controls.
    const std::string in_text = raw == "\x7f" ? "\\x7f" : escaped;
    // Computing tag reads SilLockStatus's value into the trace.
    const Outcome trace = Ddhost("trace tag --set 'SilLockStatus=" + text + "'");
    const Outcome json = Ddhost("run __QRV__ResetCCFMethod --json" + set);
    const Outcome error = Ddhost("show '" + text + "'");
    for (const Outcome* run : {&trace, &json, &error}) {
      EXPECT_EQ((run->out + run->err).find(raw), std::string::npos) << run->out << run->err;
    }
    EXPECT_NE(trace.out.find("DDVariable#278.Value -> \"x" + in_text + "2J\"\n"), std::string::npos)
        << trace.out;
    EXPECT_EQ(error.err, "ddhost: no registered item \"x" + in_text + "2J\"\n");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"x" + escaped + "2J\""), std::string::npos);
    EXPECT_EQ(Json::parse(json.out)["values"]["tag"]["value"], text);
  }
}

TEST(DdhostTest, ScriptChangesFollowTheValueRules) {
  // 5000000000 is no Long: the change sets it as a Double, not wrapped.
  TempFile file("changes.json",
                R"({"answers": [3], "changes": [{"after": {"call": "select_from_list"},
                                                  "set": {"SwitchStatus": 5000000000}}]})");
  Outcome run = Ddhost("run loop_test --json --script " + file.Quoted());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Json::parse(run.out)["values"]["SwitchStatus"]["value"], 5e9) << run.out;
}

// Arrays and collections are filled before what resolves through them, so a
// dump shows the dynamic variables chosen by the codes given.
TEST(DdhostTest, DumpResolvesThroughArraysAndCollections) {
  Outcome dump = Ddhost("dump --set primary_variable_code=2 --set secondary_variable_code=9");
  ASSERT_EQ(dump.status, 0) << dump.err;
  Json j = Json::parse(dump.out);
  EXPECT_EQ(j["command"].size(), 31u);
  EXPECT_EQ(j["array"].size(), 11u);
  EXPECT_EQ(j["collection"].size(), 22u);
  const auto& elements = j["array"]["dynamic_variables"]["elements"];
  EXPECT_EQ(elements[0]["reference"]["name"], "var_collection_Pressure1AfterSensor");
  EXPECT_EQ(elements[1]["reference"]["name"], "var_collection_MeasuredTankContentAfterSimulation");
  const auto& read_pv = j["command"]["read_pv"]["transactions"];
  ASSERT_EQ(read_pv.size(), 1u);
  EXPECT_EQ(read_pv[0]["reply"][3]["reference"],
            (Json{{"name", "Pressure1AfterSensor"}, {"kind", "variable"}}));
}

TEST(DdhostTest, TraceEndsWithTheMessagesOfTheRequest) {
  Outcome trace = Ddhost("trace read_pv --set primary_variable_code=250");
  ASSERT_EQ(trace.status, 0) << trace.err;
  auto lines = Lines(trace.out);
  ASSERT_GE(lines.size(), 5u);
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(
      tail,
      (std::vector<std::string>{
          "messages:", R"(  00\\02\\0501\\UNIV5.DDL: 668,132: reference evaluates to Nothing)",
          R"(  00\\02\\0501\\UNIV5.DDL: 668,132: reference evaluates to Nothing)",
          R"(  00\\02\\0501\\UNIV5.DDL: 668, 94: reference evaluates to Nothing)",
          R"(  00\\02\\0501\\UNIV5.DDL: 668, 94: reference evaluates to Nothing)"}));

  Outcome show = Ddhost("show transmitter_variable_code_1 --json");
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(Json::parse(show.out)["type"]["validIndexes"].size(), 10u);
}

// A current value may hold any bytes: every document stays valid JSON and
// every line of text valid UTF-8, each invalid sequence becoming U+FFFD.
TEST(DdhostTest, EveryOutputStaysValidWhateverTheValuesHold) {
  // A byte no UTF-8 has, a lone continuation byte, a sequence cut short
  // (split, so that no letter after them reads as a hex digit).
  const std::string kBytes =
      "a\xff"
      "b\x80"
      "c\xe2\x82";
  const std::string kReplaced =
      "a\uFFFD"
      "b\uFFFD"
      "c\uFFFD";
  for (const char* variable : {"tag", "SilLockStatus"}) {
    const std::string set = std::string(" --set '") + variable + "=" + kBytes + "'";
    for (const char* command : {"run __QRV__ResetCCFMethod --json", "show tag --json", "dump"}) {
      SCOPED_TRACE(std::string(command) + " " + variable);
      Outcome run = Ddhost(command + set);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(Json::accept(run.out));
    }
    Outcome run = Ddhost("run __QRV__ResetCCFMethod --json" + set);
    EXPECT_EQ(Json::parse(run.out)["values"][variable]["value"], kReplaced);
  }
  // The text a trace prints: the value as read, replaced the same way.
  Outcome trace = Ddhost("trace tag --set 'SilLockStatus=" + kBytes + "'");
  ASSERT_EQ(trace.status, 0) << trace.err;
  // Dumping checks the text is UTF-8 throughout.
  std::string dumped;
  EXPECT_NO_THROW(dumped = Json(trace.out).dump());
  EXPECT_NE(trace.out.find("DDVariable#278.Value -> \"" + kReplaced + "\"\n"), std::string::npos);
}

TEST(DdhostTest, RunShowsEachExchangesReplyAndTheHostsNotesAfterTheirCall) {
  TempFile script("notes.json", R"({
    "replies": [[6, 0, 0]],
    "changes": [{"after": {"call": "send_command", "n": 1}, "set": {"OperatingMode": 2}}],
    "abortAfter": {"call": "send_command"}})");
  Outcome text = Ddhost("run read_SimulationMode --script " + script.Quoted());
  ASSERT_EQ(text.status, 0) << text.err;
  const auto lines = Lines(text.out);
  auto at = std::find(lines.begin(), lines.end(),
                      "MethodContext#1.send_command(174) -> 0; reply [6, 0, 0]");
  ASSERT_GE(lines.end() - at, 3) << text.out;
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 3),
            (std::vector<std::string>{"  host: OperatingMode = 2", "  host: run aborted"}));

  Outcome json = Ddhost("run read_SimulationMode --json --script " + script.Quoted());
  ASSERT_EQ(json.status, 0) << json.err;
  const Json doc = Json::parse(json.out);
  std::vector<Json> sends;
  for (const auto& call : doc["calls"]) {
    if (call["call"] == "send_command") sends.push_back(call);
  }
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0]["reply"], (Json{{"status", {6, 0, 0}}}));
  EXPECT_EQ(sends[0]["notes"], (Json{"OperatingMode = 2", "run aborted"}));
}

TEST(DdhostTest, TheAccessCodesAreHiddenWhereverAValueIsPrinted) {
  const std::string set = " --set SWLock=98765 --set SWLock_BACKUP=98764";
  for (const char* command :
       {"trace tag", "show tag", "show tag --json", "dump", "run __QRV__pre_download",
        "run __QRV__pre_download --json", "run method_Pressure1AcceptZeroInstallOffset",
        "run method_Pressure1AcceptZeroInstallOffset --json"}) {
    SCOPED_TRACE(command);
    Outcome run = Ddhost(command + set);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("9876"), std::string::npos);
  }
  // Where the codes are read, the reads are there, without their values.
  Outcome trace = Ddhost("trace tag" + set);
  EXPECT_NE(trace.out.find("DDVariable#72.Value -> (hidden)\n"), std::string::npos);
  Outcome run = Ddhost("run method_Pressure1AcceptZeroInstallOffset" + set);
  EXPECT_NE(run.out.find("int_value(\"SWLock\") -> (hidden)"), std::string::npos);
  // A hidden value keeps the shape of every value in run's document.
  Outcome json = Ddhost("run __QRV__pre_download --json" + set);
  const Json values = Json::parse(json.out)["values"];
  EXPECT_EQ(values["SWLock"], (Json{{"type", "Long"}, {"value", "(hidden)"}}));
  EXPECT_EQ(values["SWLock_BACKUP"], (Json{{"type", "Long"}, {"value", "(hidden)"}}));
  // One shape whatever the code holds: its type would tell text from number
  // and small from large.
  for (const char* code : {"abc", "5000000000", "1.5", "nan"}) {
    SCOPED_TRACE(code);
    const Outcome hidden =
        Ddhost(std::string("run __QRV__ResetCCFMethod --json --set SWLock=") + code);
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    EXPECT_EQ(Json::parse(hidden.out)["values"]["SWLock"],
              (Json{{"type", "Long"}, {"value", "(hidden)"}}));
  }
}

// nan and the infinities have no JSON number: each is its own text, and
// null stays an empty value's.
TEST(DdhostTest, RunsDocumentTellsNanAndTheInfinitiesApart) {
  const Outcome run = Ddhost(
      "run __QRV__ResetCCFMethod --json --set tag=nan --set SilLockStatus=inf --set "
      "LinMode=-inf");
  ASSERT_EQ(run.status, 0) << run.err;
  const Json values = Json::parse(run.out)["values"];
  EXPECT_EQ(values["tag"], (Json{{"type", "Double"}, {"value", "nan"}}));
  EXPECT_EQ(values["SilLockStatus"], (Json{{"type", "Double"}, {"value", "inf"}}));
  EXPECT_EQ(values["LinMode"], (Json{{"type", "Double"}, {"value", "-inf"}}));
}

TEST(DdhostTest, ShowJsonAndDumpCarryTheMessagesOfEachRequest) {
  const std::vector<std::string> kMessages = {
      R"(00\\02\\0501\\UNIV5.DDL: 668,132: reference evaluates to Nothing)",
      R"(00\\02\\0501\\UNIV5.DDL: 668,132: reference evaluates to Nothing)",
      R"(00\\02\\0501\\UNIV5.DDL: 668, 94: reference evaluates to Nothing)",
      R"(00\\02\\0501\\UNIV5.DDL: 668, 94: reference evaluates to Nothing)"};
  const std::string set = " --set primary_variable_code=250";
  Outcome show = Ddhost("show read_pv --json" + set);
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(Json::parse(show.out)["messages"], Json(kMessages));
  // The text form prints the same after the object.
  const auto lines = Lines(Ddhost("show read_pv" + set).out);
  ASSERT_GE(lines.size(), 5u);
  std::vector<std::string> text;
  for (auto it = lines.end() - 4; it != lines.end(); ++it) text.push_back(it->substr(2));
  EXPECT_EQ(text, kMessages);

  Outcome dump = Ddhost("dump" + set);
  ASSERT_EQ(dump.status, 0) << dump.err;
  const Json all = Json::parse(dump.out);
  EXPECT_EQ(all["command"]["read_pv"]["messages"], Json(kMessages));
  EXPECT_FALSE(all["command"]["read_unique_identifier"].contains("messages"));
  // A request that writes none has no "messages".
  EXPECT_FALSE(Json::parse(Ddhost("show read_pv --json").out).contains("messages"));
}

}  // namespace
