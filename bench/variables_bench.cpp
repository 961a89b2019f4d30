// Computing every variable of a subsystem once, as a host asks for them:
// time per variable, and the component's and the simulated host's shares.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/compute_all.h"
#include "package/classes.h"
#include "simhost/sim_host.h"
#include "variables/catalogue.h"

namespace bench {

void TimeRounds(benchmark::State& state, simhost::SimHost& sim, std::size_t items,
                const std::string& unit, const std::function<void()>& round) {
  sim.SetTiming(true);
  sim.ResetHostTime();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) round();
  auto elapsed = std::chrono::steady_clock::now() - start;
  sim.SetTiming(false);
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(items);
  state.counters["per_" + unit + "_us"] =
      std::chrono::duration<double, std::micro>(elapsed).count() / calls;
  state.counters["host_per_" + unit + "_us"] =
      std::chrono::duration<double, std::micro>(sim.host_time()).count() / calls;
  state.counters["host_share_pct"] =
      100.0 * static_cast<double>(sim.host_time().count()) / static_cast<double>(elapsed.count());
  state.SetItemsProcessed(static_cast<std::int64_t>(calls));
}

}  // namespace bench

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
