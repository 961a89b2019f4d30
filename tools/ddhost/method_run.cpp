#include "tools/ddhost/method_run.h"

#include <memory>

#include "simhost/input_text.h"
#include "tools/ddhost/print.h"
#include "tools/ddhost/usage_error.h"

namespace ddhost {
namespace {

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

MethodRun RunMethod(simhost::SimHost& sim, host::IDDDataModel& model, const std::string& method,
                    simhost::MethodScript script, bool in_abort, bool record) {
  auto item = sim.Find(method, host::KIND_METHOD);
  if (!item) throw UsageError{NoMethod(sim, method)};
  // Bodies resolve references through the arrays and collections, which a
  // host holds before it runs any method.
  sim.FillArraysAndCollections(model);
  sim.StartMethodRun(std::move(script));
  sim.ClearTrace();
  sim.SetTracing(true);
  sim.SetRecording(record);
  std::string name = method;
  MethodRun run;
  try {
    model.ExecuteMethodBody(sim.kernel(), sim.model(), name, item, in_abort);
  } catch (const host::Error& e) {
    run.error = e.source() + ": " + e.description();
  }
  const auto& session = sim.method_session();
  run.end = run.error.empty() ? EndOf(session.calls) : "error";
  if (run.end == "end" && session.calls.empty()) run.end = "nothing";
  run.notes = session.UnmetTriggers();
  return run;
}

simhost::Json RunDocument(const simhost::SimHost& sim, const MethodRun& run) {
  simhost::Json doc = {{"calls", sim.recorded()}};
  if (!run.notes.empty()) doc["notes"] = run.notes;
  doc["end"] = run.end;
  if (!run.error.empty()) doc["error"] = run.error;
  simhost::Json values = simhost::Json::object();
  for (const auto& [var, value] : sim.Values()) {
    // An access code has one shape whatever it holds: its type would tell
    // text from number, and small from large.
    values[var] = simhost::HoldsAccessCode(var)
                      ? simhost::Json{{"type", "Long"}, {"value", simhost::kHiddenText}}
                      : simhost::VariantJson(value);
  }
  doc["values"] = values;
  return doc;
}

void PrintRun(std::ostream& out, const simhost::SimHost& sim, const MethodRun& run) {
  for (const auto& line : sim.trace()) out << Printable(line) << "\n";
  for (const auto& note : run.notes) out << "host: " << Printable(note) << "\n";
  out << run.end << (run.error.empty() ? "" : ": " + Printable(run.error)) << "\n";
}

}  // namespace ddhost
