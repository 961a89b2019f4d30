#pragma once
// A method run as ddhost makes and shows it: `ddhost run` and the fuzz
// target that plays any script both run and print through here.
#include <ostream>
#include <string>
#include <vector>

#include "simhost/sim_host.h"

namespace ddhost {

// How a run ended.
struct MethodRun {
  // "end", "return", "abort", "nothing" or "error".
  std::string end;
  // After "error": the failed call's source and description.
  std::string error;
  // The script's entries the run never reached.
  std::vector<std::string> notes;
};

// Runs the method's body on the host (every item registered, the current
// values set), playing the script, with every call traced; `record` keeps
// each as JSON for the document too. A name that is no method is a
// UsageError.
MethodRun RunMethod(simhost::SimHost& sim, host::IDDDataModel& model, const std::string& method,
                    simhost::MethodScript script, bool in_abort, bool record);

// The run as one JSON document: its calls (recorded), notes, end, error and
// the current values after it.
simhost::Json RunDocument(const simhost::SimHost& sim, const MethodRun& run);

// The run as text: a line per call, the notes, then how it ended.
void PrintRun(std::ostream& out, const simhost::SimHost& sim, const MethodRun& run);

}  // namespace ddhost
