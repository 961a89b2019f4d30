// Any text given to `ddhost run` as a script is refused with a usage error
// or played: the method the input's first byte picks runs on it (as an
// abort method when the second byte is odd) on a host of its own, as the
// run does, and ends or fails with a host error; the run is then printed
// as run prints it, as text and as its JSON document.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "package/catalogue.h"
#include "package/classes.h"
#include "simhost/sim_host.h"
#include "tools/ddhost/input.h"
#include "tools/ddhost/method_run.h"
#include "tools/ddhost/print.h"
#include "tools/ddhost/usage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string>* methods = [] {
    auto* names = new std::vector<std::string>();
    for (const auto& item : package::Catalogue(host::KIND_METHOD)) {
      names->emplace_back(item.name);
    }
    return names;
  }();
  if (size < 2) return 0;
  const std::string& name = (*methods)[data[0] % methods->size()];
  const bool in_abort = (data[1] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  simhost::SimHost sim;
  package::DDDataModel model;
  sim.SetTracing(false);
  sim.RegisterAll(model);
  simhost::MethodScript script;
  try {
    script = ddhost::ParseScript(text, "fuzz.json", sim);
  } catch (const ddhost::UsageError&) {
    return 0;
  }
  // Every method of the catalogue is registered: a refusal here is a fault.
  ddhost::MethodRun run;
  try {
    run = ddhost::RunMethod(sim, model, name, std::move(script), in_abort, true);
  } catch (const ddhost::UsageError&) {
    __builtin_trap();
  }
  std::ostringstream out;
  ddhost::PrintRun(out, sim, run);
  out << ddhost::JsonText(ddhost::RunDocument(sim, run), 2);
  return 0;
}
