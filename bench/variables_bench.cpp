// Computing every variable of a subsystem once, as a host asks for them:
// time per variable, and the simulated host's own share of it.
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

void ComputeAll(benchmark::State& state, const std::vector<variables::VariableDef>& defs) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  package::DDDataModel model;
  sim.RegisterAll(model);
  sim.SetValue("SWLock", host::Variant(std::int32_t{647}));
  std::vector<std::pair<std::string, host::Ref<host::IDDVariable>>> targets;
  for (const auto& def : defs) {
    targets.emplace_back(std::string(def.name),
                         sim.Find(std::string(def.name), host::KIND_VARIABLE)->AsVariable());
  }
  // Copied entries read their sources' entries: fill them once.
  for (auto& [name, obj] : targets) model.ComputeVarAttrs(sim.kernel(), sim.model(), name, obj);

  TimeRounds(state, sim, targets.size(), "variable", [&] {
    for (auto& [name, obj] : targets) {
      benchmark::DoNotOptimize(model.ComputeVarAttrs(sim.kernel(), sim.model(), name, obj));
    }
  });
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
