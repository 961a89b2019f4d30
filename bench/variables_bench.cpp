// Computing every variable of a subsystem once, as a host asks for them:
// time per variable, and the component's and the simulated host's shares.
#include <benchmark/benchmark.h>

#include "bench/compute_all.h"
#include "package/classes.h"
#include "simhost/sim_host.h"
#include "variables/catalogue.h"

namespace {
using bench::ComputeAll;

void BM_ComputeStandardVariables(benchmark::State& state) {
  ComputeAll(state, variables::StandardVariables());
}
BENCHMARK(BM_ComputeStandardVariables)->Unit(benchmark::kMicrosecond);

void BM_ComputePressureFlowVariables(benchmark::State& state) {
  ComputeAll(state, variables::PressureFlowVariables());
}
BENCHMARK(BM_ComputePressureFlowVariables)->Unit(benchmark::kMicrosecond);

}  // namespace
