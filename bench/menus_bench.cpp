// Computing every menu once, as a host asks for them, in the all-parameters
// view with level operation (the largest lists): time per menu, and the
// simulated host's own share of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/compute_all.h"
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

  bench::TimeRounds(state, sim, targets.size(), "menu", [&] {
    for (auto& [name, obj] : targets) {
      benchmark::DoNotOptimize(model.ComputeMenuAttrs(sim.kernel(), sim.model(), name, obj));
    }
  });
}
BENCHMARK(BM_ComputeAllMenus)->Unit(benchmark::kMicrosecond);

}  // namespace
