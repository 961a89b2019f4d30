// A full sweep: every registered item of every kind computed once, as a
// host refreshes its whole view; the component's share of it.
#include <benchmark/benchmark.h>

#include "bench/compute_all.h"

namespace {

void BM_ComputeEveryItem(benchmark::State& state) { bench::ComputeEveryItem(state); }
BENCHMARK(BM_ComputeEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
