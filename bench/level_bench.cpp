// Computing every level and linearisation variable once, as a host asks for
// them: time per variable beside the simulated host's share.
#include <benchmark/benchmark.h>

#include "bench/compute_all.h"
#include "variables/catalogue.h"

namespace {

void BM_ComputeLevelVariables(benchmark::State& state) {
  bench::ComputeAll(state, variables::LevelVariables());
}
BENCHMARK(BM_ComputeLevelVariables)->Unit(benchmark::kMicrosecond);

}  // namespace
