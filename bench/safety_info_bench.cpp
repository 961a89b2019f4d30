// Computing the safety-lock, identification and host-state variables, and
// every variable the catalogue serves, once per iteration.
#include <benchmark/benchmark.h>

#include "bench/compute_all.h"
#include "variables/catalogue.h"

namespace {

void BM_ComputeSafetyInfoVariables(benchmark::State& state) {
  bench::ComputeAll(state, variables::SafetyInfoVariables());
}
BENCHMARK(BM_ComputeSafetyInfoVariables)->Unit(benchmark::kMicrosecond);

// Every subsystem's records, one list after the other; all variables once every
// subsystem has its records.
void BM_ComputeAllVariables(benchmark::State& state) {
  static const std::vector<variables::VariableDef> kAll = [] {
    std::vector<variables::VariableDef> all;
    for (const auto* defs :
         {&variables::StandardVariables(), &variables::PressureFlowVariables(),
          &variables::PlaceholderVariables(), &variables::OutputDiagnosisVariables(),
          &variables::LevelVariables(), &variables::SafetyInfoVariables()}) {
      all.insert(all.end(), defs->begin(), defs->end());
    }
    return all;
  }();
  state.counters["variables"] = static_cast<double>(kAll.size());
  bench::ComputeAll(state, kAll);
}
BENCHMARK(BM_ComputeAllVariables)->Unit(benchmark::kMicrosecond);

}  // namespace
