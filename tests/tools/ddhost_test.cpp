// The command-line host end to end: it loads the shared library as a host
// does, and its output is what scripts read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "package/catalogue.h"
#include "package/relations.h"
#include "simhost/sim_host.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the tool with the arguments (passed through the shell as written).
Outcome Ddhost(const std::string& args) {
  const fs::path err =
      fs::temp_directory_path() / ("ddhost-test-" + std::to_string(getpid()) + ".err");
  const std::string command = "'" DD_HOST_TOOL "' " + args + " 2>'" + err.string() + "'";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[65536];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(err);
  fs::remove(err);
  return run;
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
  for (const char* args :
       {"show nope", "trace nope", "show", "dump --set X", "dump --set =1",
        "dump --values /nonexistent", "items --kind nope", "frobnicate", "--bogus items", "",
        "dump --set", "info extra --set x=1", "items --set x=1", "info --json", "show a b",
        "trace SIL_START --json", "show 'SIL_\nSTART'", "dump --set 'X\n=1' --bogus",
        "run nope", "run loop_test --script /nonexistent", "run"}) {
    SCOPED_TRACE(args);
    Outcome run = Ddhost(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("ddhost: ", 0), 0u) << run.err;
  }
}

TEST(DdhostTest, EveryCommandHasItsOwnHelp) {
  for (const char* command : {"info", "items", "show", "dump", "trace", "run"}) {
    SCOPED_TRACE(command);
    Outcome help = Ddhost(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find(std::string("Usage: ddhost ") + command), std::string::npos)
        << help.out;
  }
  Outcome help = Ddhost("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"info", "items", "show", "dump", "trace"}) {
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  }
}

TEST(DdhostTest, RunPlaysTheScriptAndPrintsTheRunAsJson) {
  const fs::path script =
      fs::temp_directory_path() / ("ddhost-test-" + std::to_string(getpid()) + ".json");
  std::ofstream(script) << R"({"answers": [1, 3], "replies": [[3, 0, 0]]})";
  Outcome run = Ddhost("run loop_test --json --script '" + script.string() + "'");
  fs::remove(script);
  ASSERT_EQ(run.status, 0) << run.err;
  Json doc = Json::parse(run.out);
  EXPECT_EQ(doc["end"], "abort");
  std::vector<Json> shown;
  for (const auto& call : doc["calls"]) {
    if (call["call"] == "display_response_status") shown.push_back(call["args"]);
  }
  EXPECT_EQ(shown, std::vector<Json>{Json::array({40, 3})});
  EXPECT_EQ(doc["values"]["!Nothing!"]["value"], 20.0);

  Outcome plain = Ddhost("run write_FlowType");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(Lines(plain.out).back(), "end");
}

TEST(DdhostTest, TheLibraryMayBeNamedBeforeOrAfterTheCommand) {
  const std::string library = std::string("--library '") + DD_PACKAGE_LIBRARY + "'";
  Outcome before = Ddhost(library + " show SIL_START --set SilFlowmode=1");
  Outcome after = Ddhost("show SIL_START --set SilFlowmode=1 " + library);
  ASSERT_EQ(before.status, 0) << before.err;
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(before.out, after.out);
  EXPECT_EQ(Ddhost("--library /nonexistent/lib.so info").status, 1);
}

TEST(DdhostTest, ValuesFileThatIsNotAnObjectIsAUsageError) {
  const fs::path file =
      fs::temp_directory_path() / ("ddhost-values-" + std::to_string(getpid()) + ".json");
  for (const char* content : {"[1, 2]", "{not json", "{\"OperatingMode\": [1]}"}) {
    SCOPED_TRACE(content);
    std::ofstream(file) << content;
    Outcome run = Ddhost("dump --values '" + file.string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  }
  fs::remove(file);
}

}  // namespace
