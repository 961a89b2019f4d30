// ddhost run: runs a method body on the simulated host's method context,
// playing a script, and prints every call the body made and how it ended.
#include <iostream>
#include <memory>

#include "simhost/input_text.h"
#include "tools/ddhost/cli.h"
#include "tools/ddhost/input.h"
#include "tools/ddhost/method_run.h"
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
            const MethodRun run = RunMethod(sim, session.package().model(), options->method,
                                            std::move(script), options->in_abort, options->json);
            if (options->json) {
              std::cout << JsonText(RunDocument(sim, run), 2) << "\n";
            } else {
              PrintRun(std::cout, sim, run);
            }
            // Also where a run whose output goes elsewhere shows why it failed.
            if (!run.error.empty()) std::cerr << "ddhost: " << Printable(run.error) << "\n";
            return run.error.empty() ? 0 : 1;
          }};
}

}  // namespace ddhost
