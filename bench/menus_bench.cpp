// Computing every menu once, as a host asks for them, in the all-parameters
// view with level operation (the largest lists): time per menu, and the
// component's and the simulated host's shares of it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/compute_all.h"
#include "menus/menu_def.h"

namespace {

void BM_ComputeAllMenus(benchmark::State& state) {
  std::vector<bench::ItemName> menus;
  for (const auto& def : menus::AllMenus()) menus.push_back({host::KIND_MENU, def.name});
  bench::ComputeItems(state, menus,
                      {{"QRVsingleStorage___DTMvisibility", host::Variant(std::int32_t{1})},
                       {"OperatingMode", host::Variant(std::int32_t{1})}});
}
BENCHMARK(BM_ComputeAllMenus)->Unit(benchmark::kMicrosecond);

}  // namespace
