// Methods as a host runs them: the attributes of all 85 methods, and the
// run of straight-line bodies (a group read of thirteen parameters, the
// unit table), each with the simulated host's own share of the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>

#include "package/catalogue.h"
#include "package/classes.h"
#include "simhost/sim_host.h"

namespace {

// Times the loop, and reports per-request time and the host's share.
template <class Request>
void Measure(benchmark::State& state, simhost::SimHost& sim, std::size_t requests,
             Request request) {
  // Timing goes on before the clock starts and off after it stops, and host time is reset first.
  // This keeps the host share to calls made inside the measured loop, not during registration.
  sim.SetTiming(true);
  sim.ResetHostTime();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) request();
  auto elapsed = std::chrono::steady_clock::now() - start;
  sim.SetTiming(false);
  // Iterations times requests per iteration. For example, 85 methods over 1000 iterations gives
  // 85000 requests, which all per-request figures divide by.
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(requests);
  state.counters["per_request_us"] =
      std::chrono::duration<double, std::micro>(elapsed).count() / calls;
  state.counters["host_per_request_us"] =
      std::chrono::duration<double, std::micro>(sim.host_time()).count() / calls;
  state.counters["host_share_pct"] =
      100.0 * static_cast<double>(sim.host_time().count()) / static_cast<double>(elapsed.count());
  state.SetItemsProcessed(static_cast<std::int64_t>(calls));
}

void BM_ComputeMethodAttrs(benchmark::State& state) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  package::DDDataModel model;
  sim.RegisterAll(model);
  // Objects are found before measuring, so the loop times ComputeMethodAttrs alone, without
  // lookups.
  std::vector<std::pair<std::string, host::Ref<host::IDDMethod>>> targets;
  for (const auto& item : package::Catalogue(host::KIND_METHOD)) {
    std::string name(item.name);
    targets.emplace_back(name, sim.Find(name, host::KIND_METHOD)->AsMethod());
  }
  Measure(state, sim, targets.size(), [&] {
    for (auto& [name, obj] : targets) {
      benchmark::DoNotOptimize(model.ComputeMethodAttrs(sim.kernel(), sim.model(), name, obj));
    }
  });
}
BENCHMARK(BM_ComputeMethodAttrs)->Unit(benchmark::kMicrosecond);

void RunBody(benchmark::State& state, const char* method) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  package::DDDataModel model;
  sim.RegisterAll(model);
  sim.SetValue("OperatingMode", std::int32_t{2});
  simhost::MethodScript script;
  // The script is started before any body runs. Its max_calls is set to the largest int because
  // the body runs once per iteration, an unbounded number of times.
  script.max_calls = INT_MAX;
  sim.StartMethodRun(script);
  std::string name = method;
  host::Ref<host::IDDItem> obj = sim.Find(name, host::KIND_METHOD);
  bool in_abort = false;
  // One request per iteration. in_abort is passed by reference and is not reset between
  // iterations.
  Measure(state, sim, 1,
          [&] { model.ExecuteMethodBody(sim.kernel(), sim.model(), name, obj, in_abort); });
}

// Each body benchmark builds its own host, so values one run leaves behind never reach the other.
void BM_RunConfirmParameter(benchmark::State& state) { RunBody(state, "read_ConfirmParameter"); }
BENCHMARK(BM_RunConfirmParameter)->Unit(benchmark::kMicrosecond);

void BM_RunInitUnitTable(benchmark::State& state) { RunBody(state, "__QRV__init_unit_table"); }
BENCHMARK(BM_RunInitUnitTable)->Unit(benchmark::kMicrosecond);

}  // namespace
