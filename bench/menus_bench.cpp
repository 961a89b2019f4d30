// Computing every menu once, as a host asks for them, in the all-parameters
// view with level operation (the largest lists): time per menu, and the
// simulated host's own share of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "menus/menu_def.h"
#include "package/classes.h"
#include "simhost/sim_host.h"

namespace {

void BM_ComputeAllMenus(benchmark::State& state) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  package::DDDataModel model;
  sim.RegisterAll(model);
  sim.SetValue("QRVsingleStorage___DTMvisibility", host::Variant(std::int32_t{1}));
  sim.SetValue("OperatingMode", host::Variant(std::int32_t{1}));
  std::vector<std::pair<std::string, host::Ref<host::IDDMenu>>> targets;
  for (const auto& def : menus::AllMenus()) {
    targets.emplace_back(def.name, sim.Find(def.name, host::KIND_MENU)->AsMenu());
  }

  sim.SetTiming(true);
  sim.ResetHostTime();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (auto& [name, obj] : targets) {
      benchmark::DoNotOptimize(model.ComputeMenuAttrs(sim.kernel(), sim.model(), name, obj));
    }
  }
  auto elapsed = std::chrono::steady_clock::now() - start;
  sim.SetTiming(false);
  const double calls = static_cast<double>(state.iterations()) * targets.size();
  state.counters["per_menu_us"] =
      std::chrono::duration<double, std::micro>(elapsed).count() / calls;
  state.counters["host_per_menu_us"] =
      std::chrono::duration<double, std::micro>(sim.host_time()).count() / calls;
  state.counters["host_share_pct"] =
      100.0 * static_cast<double>(sim.host_time().count()) / static_cast<double>(elapsed.count());
  state.SetItemsProcessed(static_cast<std::int64_t>(calls));
}
BENCHMARK(BM_ComputeAllMenus)->Unit(benchmark::kMicrosecond);

}  // namespace
