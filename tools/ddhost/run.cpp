// ddhost run: runs a method body on the simulated host's method context,
// playing a script, and prints every call the body made and how it ended.
#include <iostream>
#include <memory>

#include "simhost/input_text.h"
#include "tools/ddhost/cli.h"
#include "tools/ddhost/input.h"
#include "tools/ddhost/print.h"

namespace ddhost {
namespace {

struct RunOptions {
  std::string method;
  ValueOptions values;
  std::optional<std::string> script_file;
  bool in_abort = false;
  bool json = false;
};

// How the run ended, as the host sees it: down the abort path ("abort"),
// early after a cancelled entry ("return"), or after its last statement
// ("end"). An abort run's checks never fire, so an Aborted that reads true
// there is not an abort path.
std::string EndOf(const simhost::Json& calls) {
  for (const auto& call : calls) {
    if (call["call"] == "AbortMethods") return "abort";
  }
  // A cancelled entry makes a body return early.
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if ((*it)["call"] == "Aborted") continue;
    if ((*it)["call"] == "get_local_var_value" && (*it)["result"] != 0) return "return";
    break;
  }
  return "end";
}

const simhost::Json kHiddenValue = {{"type", "Long"}, {"value", "(hidden)"}};

// Why there is no method of that name, and what the name is if it names
// another item.
std::string NoMethod(const simhost::SimHost& sim, const std::string& name) {
  std::string why = "no registered method " + simhost::EchoQuoted(name);
  if (auto other = sim.FindAnyKind(name)) {
    auto item = std::dynamic_pointer_cast<simhost::SimItem>(other);
    const std::string kind = simhost::SimHost::KindName(item->kind());
    why += std::string(" (it is ") + (kind.front() == 'a' ? "an " : "a ") + kind + ")";
  }
  return why;
}

}  // namespace

Command AddRunCommand(CLI::App& ddhost, const GlobalOptions& global) {
  auto* app = ddhost.add_subcommand(
      "run", "runs a method body on the simulated method context and prints its calls");
  auto options = std::make_shared<RunOptions>();
  app->add_option("METHOD", options->method, "the method")->required();
  AddValueOptions(*app, options->values);
  app->add_option("--script", options->script_file,
                  "dialog answers, device replies, value changes, abort and failure points")
      ->type_name("FILE.json");
  AddFlag(*app, "--in-abort", options->in_abort, "run the body as an abort method");
  AddFlag(*app, "--json", options->json, "print the run as one JSON document");
  return {app, [&global, options] {
            // Read before the library loads; checked once the variables
            // a change may set are registered.
            const std::string script_text =
                options->script_file ? ReadInputFile(*options->script_file, "script") : "";
            Session session(global);
            session.RegisterAll(options->values);
            auto& sim = session.sim();
            auto script = options->script_file
                              ? ParseScript(script_text, *options->script_file, sim)
                              : simhost::MethodScript{};
            auto item = sim.Find(options->method, host::KIND_METHOD);
            if (!item) throw UsageError{NoMethod(sim, options->method)};
            // Bodies resolve references through the arrays and collections,
            // which a host holds before it runs any method.
            sim.FillArraysAndCollections(session.package().model());
            sim.StartMethodRun(std::move(script));
            sim.ClearTrace();
            sim.SetTracing(true);
            // The document lists every call the text would show.
            sim.SetRecording(options->json);
            std::string name = options->method;
            bool in_abort = options->in_abort;
            std::string end;
            std::string error;
            try {
              session.package().model().ExecuteMethodBody(sim.kernel(), sim.model(), name, item,
                                                          in_abort);
            } catch (const host::Error& e) {
              error = e.source() + ": " + e.description();
            }
            const auto& run = sim.method_session();
            end = error.empty() ? EndOf(run.calls) : "error";
            if (end == "end" && run.calls.empty()) end = "nothing";
            const auto unmet = run.UnmetTriggers();
            if (options->json) {
              simhost::Json doc = {{"calls", sim.recorded()}};
              if (!unmet.empty()) doc["notes"] = unmet;
              doc["end"] = end;
              if (!error.empty()) doc["error"] = error;
              simhost::Json values = simhost::Json::object();
              for (const auto& [var, value] : sim.Values()) {
                // An access code has one shape whatever it holds: its type
                // would tell text from number, and small from large.
                values[var] =
                    simhost::HoldsAccessCode(var) ? kHiddenValue : simhost::VariantJson(value);
              }
              doc["values"] = values;
              std::cout << JsonText(doc, 2) << "\n";
            } else {
              for (const auto& line : sim.trace()) std::cout << Printable(line) << "\n";
              for (const auto& note : unmet) std::cout << "host: " << Printable(note) << "\n";
              std::cout << end << (error.empty() ? "" : ": " + Printable(error)) << "\n";
            }
            // Also where a run whose output goes elsewhere shows why it failed.
            if (!error.empty()) std::cerr << "ddhost: " << Printable(error) << "\n";
            return error.empty() ? 0 : 1;
          }};
}

}  // namespace ddhost
