// Evaluating each command and each array as a host asks for them, with the
// simulated host: time per evaluation and the component's own share of it
// beside the host's (object creations, property sets, lookups).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "package/catalogue.h"
#include "package/classes.h"
#include "simhost/sim_host.h"

namespace {

// A host that holds every item, its arrays and collections filled, with
// current values under which every run-time reference resolves (so that no
// message log grows while measuring).
struct Host {
  Host() {
    sim.SetTracing(false);
    sim.RegisterAll(model);
    for (auto [name, value] : {std::pair{"primary_variable_code", 0},
                               {"secondary_variable_code", 5},
                               {"tertiary_variable_code", 8},
                               {"fourth_variable_code", 9},
                               {"format_table_index", 86},
                               {"variable_array_index", 156},
                               {"variable_array_index_DIAG", 159},
                               {"Lin2index", 10020}}) {
      sim.SetValue(name, host::Variant(value));
    }
    sim.FillArraysAndCollections(model);
  }
  simhost::SimHost sim;
  package::DDDataModel model;
};

template <class Evaluate>
void Measure(benchmark::State& state, Host& h, const std::string& name, Evaluate evaluate) {
  state.SetLabel(name);
  h.sim.SetTiming(true);
  h.sim.ResetHostTime();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) evaluate();
  auto elapsed = std::chrono::steady_clock::now() - start;
  h.sim.SetTiming(false);
  const double calls = static_cast<double>(state.iterations());
  auto us = [calls](auto d) {
    return std::chrono::duration<double, std::micro>(d).count() / calls;
  };
  state.counters["per_call_us"] = us(elapsed);
  state.counters["component_per_call_us"] = us(elapsed - h.sim.host_time());
  state.counters["host_per_call_us"] = us(h.sim.host_time());
  state.counters["host_share_pct"] =
      100.0 * static_cast<double>(h.sim.host_time().count()) / static_cast<double>(elapsed.count());
}

void BM_Command(benchmark::State& state) {
  static Host h;
  std::string name(package::Catalogue(host::KIND_COMMAND)[state.range(0)].name);
  Measure(state, h, name, [&] {
    // Each evaluation appends its transactions: the host hands over a fresh
    // object, as for a command it has not built before.
    auto obj = host::New<host::IDDHartCommand>();
    benchmark::DoNotOptimize(h.model.ComputeCmdAttrs(h.sim.kernel(), h.sim.model(), name, obj));
  });
}
BENCHMARK(BM_Command)->DenseRange(0, 30)->Unit(benchmark::kMicrosecond);

void BM_Array(benchmark::State& state) {
  static Host h;
  std::string name(package::Catalogue(host::KIND_ARRAY)[state.range(0)].name);
  auto obj = std::dynamic_pointer_cast<host::IDDArray>(h.sim.Find(name, host::KIND_ARRAY));
  Measure(state, h, name, [&] {
    benchmark::DoNotOptimize(h.model.ComputeArrayAttrs(h.sim.kernel(), h.sim.model(), name, obj));
  });
}
BENCHMARK(BM_Array)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
