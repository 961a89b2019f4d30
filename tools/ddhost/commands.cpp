// The commands that compute items: info, items, show, dump, trace.
#include <iostream>
#include <memory>

#include "simhost/input_text.h"
#include "tools/ddhost/cli.h"
#include "tools/ddhost/print.h"

namespace ddhost {

Command AddInfoCommand(CLI::App& ddhost, const GlobalOptions& global) {
  auto* app = ddhost.add_subcommand("info", "package identity and standard menu entries");
  return {app, [&global] {
            Session session(global);
            auto& ki = session.package().info();
            auto icon = [](const host::Ref<platform::IPicture>& p) {
              return std::to_string(p->Width()) + " x " + std::to_string(p->Height()) + ", " +
                     std::to_string(p->BitsPerPixel()) + " bits per pixel";
            };
            std::cout << "ManufacturerName: " << Text(ki.ManufacturerName()) << "\n"
                      << "ManufacturerIcon: " << icon(ki.ManufacturerIcon()) << "\n"
                      << "DeviceName: " << Text(ki.DeviceName()) << "\n"
                      << "DeviceIcon: " << icon(ki.DeviceIcon()) << "\n"
                      << "DeviceDescription: " << Text(ki.DeviceDescription()) << "\n"
                      << "ExternalHelpFile: " << Text(ki.ExternalHelpFile()) << "\n"
                      << "ServerPath: " << Text(ki.ServerPath()) << "\n"
                      << "ServerName: " << Text(ki.ServerName()) << "\n"
                      << "GetLocalVersion: " << Text(ki.GetLocalVersion()) << "\n";
            for (int id = 1; id <= 12; ++id) {
              std::cout << "StdMenuEntry(" << id << "): " << Text(ki.StdMenuEntry(id)) << "\n";
            }
            return 0;
          }};
}

namespace {

// The kinds of the package's items, in the order they are registered (and
// listed): the kinds --kind takes.
constexpr host::ItemKind kListedKinds[] = {
    host::KIND_VARIABLE,      host::KIND_COMMAND,          host::KIND_MENU,  host::KIND_METHOD,
    host::KIND_UNIT_RELATION, host::KIND_REFRESH_RELATION, host::KIND_ARRAY, host::KIND_COLLECTION};

std::string ListedKindNames() {
  std::string names;
  for (auto kind : kListedKinds) {
    names += (names.empty() ? "" : ", ") + simhost::SimHost::KindName(kind);
  }
  return names;
}

// The kind --kind names, if given: one of those `items` lists.
std::optional<host::ItemKind> ListedKind(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  for (auto kind : kListedKinds) {
    if (simhost::SimHost::KindName(kind) == *name) return kind;
  }
  throw UsageError{"--kind: unknown kind " + simhost::EchoQuoted(*name) + " (" + ListedKindNames() +
                   ")"};
}

}  // namespace

Command AddItemsCommand(CLI::App& ddhost, const GlobalOptions& global) {
  auto* app = ddhost.add_subcommand("items", "registered items in registration order, a line each");
  auto kind = std::make_shared<std::optional<std::string>>();
  app->add_option("--kind", *kind, "only items of this kind (" + ListedKindNames() + ")")
      ->type_name("KIND");
  return {app, [&global, kind] {
            const auto only = ListedKind(*kind);
            Session session(global);
            session.RegisterAll({});
            for (const auto& item : session.sim().items()) {
              auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
              if (only && s->kind() != *only) continue;
              std::cout << simhost::SimHost::KindName(s->kind()) << " " << Printable(s->name())
                        << "\n";
            }
            return 0;
          }};
}

Command AddDumpCommand(CLI::App& ddhost, const GlobalOptions& global) {
  auto* app = ddhost.add_subcommand(
      "dump", "every item computed, as one JSON document keyed by kind and name");
  auto values = std::make_shared<ValueOptions>();
  AddValueOptions(*app, *values);
  return {app, [&global, values] {
            Session session(global);
            session.RegisterAll(*values);
            auto& sim = session.sim();
            auto& model = session.package().model();
            // Each item keeps the messages its own request wrote.
            std::vector<std::pair<host::Ref<host::IDDItem>, simhost::Json>> messages;
            sim.ComputeAll(model, [&](const host::Ref<host::IDDItem>& item, std::size_t from) {
              if (sim.messages().size() > from)
                messages.emplace_back(item, MessagesJson(sim, from));
            });
            simhost::Json all = sim.DumpAll();
            for (auto& [item, list] : messages) {
              auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
              all[simhost::SimHost::KindName(s->kind())][s->name()]["messages"] = std::move(list);
            }
            std::cout << JsonText(all, 2) << "\n";
            return 0;
          }};
}

namespace {

struct OneItemOptions {
  std::string name;
  ValueOptions values;
  bool json = false;
};

std::shared_ptr<OneItemOptions> AddOneItemOptions(CLI::App& app) {
  auto options = std::make_shared<OneItemOptions>();
  app.add_option("NAME", options->name, "the item, of any kind")->required();
  AddValueOptions(app, options->values);
  return options;
}

// What a host holds before it asks for one item again: arrays and
// collections first (references resolve through them), then every other item
// but the commands, which no item reads and whose transactions each
// evaluation appends to.
void Prefill(simhost::SimHost& sim, host::IDDDataModel& model) {
  sim.FillArraysAndCollections(model);
  for (const auto& item : sim.items()) {
    auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
    if (s->kind() != host::KIND_COMMAND) sim.Compute(model, s->name());
  }
}

// Computes what a host holds, then the named item again with the trace on
// or off, and returns it; `logged` is where its messages begin.
host::Ref<host::IDDItem> ComputeOne(Session& session, const OneItemOptions& options, bool tracing,
                                    std::size_t& logged) {
  session.RegisterAll(options.values);
  auto& sim = session.sim();
  auto item = sim.FindAnyKind(options.name);
  if (!item) throw UsageError{"no registered item " + simhost::EchoQuoted(options.name)};
  // Items that copy texts from others, or resolve references through
  // arrays and collections, find them there.
  Prefill(sim, session.package().model());
  logged = sim.messages().size();
  sim.ClearTrace();
  sim.SetTracing(tracing);
  sim.Compute(session.package().model(), options.name);
  return item;
}

}  // namespace

Command AddShowCommand(CLI::App& ddhost, const GlobalOptions& global) {
  auto* app = ddhost.add_subcommand("show", "one item computed with the given current values");
  auto options = AddOneItemOptions(*app);
  AddFlag(*app, "--json", options->json, "print the filled object as JSON");
  return {app, [&global, options] {
            Session session(global);
            std::size_t logged = 0;
            auto item = ComputeOne(session, *options, false, logged);
            if (options->json) {
              PrintJson(std::cout, session.sim(), item, logged);
            } else {
              PrintReadable(std::cout, session.sim(), item);
              PrintMessages(std::cout, session.sim(), logged);
            }
            return 0;
          }};
}

Command AddTraceCommand(CLI::App& ddhost, const GlobalOptions& global) {
  auto* app = ddhost.add_subcommand("trace", "the host calls of computing one item, in order");
  auto options = AddOneItemOptions(*app);
  return {app, [&global, options] {
            Session session(global);
            std::size_t logged = 0;
            ComputeOne(session, *options, true, logged);
            for (const auto& line : session.sim().trace()) std::cout << Printable(line) << "\n";
            PrintMessages(std::cout, session.sim(), logged);
            return 0;
          }};
}

Command AddHelpCommand(CLI::App& ddhost, const GlobalOptions&) {
  auto* app = ddhost.add_subcommand("help", "this help, or the help of one command");
  auto command = std::make_shared<std::optional<std::string>>();
  app->add_option("COMMAND", *command, "the command whose options to print");
  return {app, [&ddhost, command] {
            // A command named here has mostly become COMMAND --help already
            // (main); after "--" it is this command's word.
            if (*command) {
              const CLI::App* named = CommandNamed(ddhost, **command);
              if (!named) {
                throw UsageError{"help: unknown command " + simhost::EchoQuoted(**command)};
              }
              std::cout << named->help(ddhost.get_name());
              return 0;
            }
            // Not ddhost.help(): that prints the help of the command chosen (this one).
            std::cout << ddhost.get_formatter()->make_help(&ddhost, ddhost.get_name(),
                                                           CLI::AppFormatMode::Normal);
            return 0;
          }};
}

}  // namespace ddhost
