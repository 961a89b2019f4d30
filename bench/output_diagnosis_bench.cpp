// Computing every output, display, operation and diagnosis variable once:
// time per variable beside the simulated host's share.
#include <benchmark/benchmark.h>

#include "bench/compute_all.h"
#include "variables/catalogue.h"

namespace {

void BM_ComputeOutputDiagnosisVariables(benchmark::State& state) {
  bench::ComputeAll(state, variables::OutputDiagnosisVariables());
}
BENCHMARK(BM_ComputeOutputDiagnosisVariables)->Unit(benchmark::kMicrosecond);

}  // namespace
