// Cost of finding an item's procedure by name, at both ends and the middle
// of the longest kind and for a name that matches nothing, against a plain
// run of comparisons in DD order; and the cost of a whole registration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "package/catalogue.h"
#include "package/classes.h"
#include "package/dispatch.h"
#include "simhost/sim_host.h"

namespace {

using host::Ref;

std::span<const package::CatalogueItem> Variables() {
  return package::Catalogue(host::KIND_VARIABLE);
}

// The request names: first, middle and last variable, and a name of the
// last one's length that matches nothing (the worst case for a scan).
std::string NameAt(int which) {
  auto vars = Variables();
  switch (which) {
    case 0: return std::string(vars.front().name);
    case 1: return std::string(vars[vars.size() / 2].name);
    case 2: return std::string(vars.back().name);
    default: {
      std::string name(vars.back().name);
      name.back() ^= 0x20;
      return name;
    }
  }
}

void NameArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"name"});
  for (int i = 0; i < 4; ++i) b->Arg(i);
}

// A procedure that does nothing, so that only the finding is measured.
Ref<host::IDDVariable> Nothing(package::KernelRef, package::ModelRef, Ref<host::IDDVariable>& obj) {
  return obj;
}

// The dispatch table the component uses, every variable bound. The two
// table benchmarks leave out the dispatcher's copy of the name (a heap
// allocation for names longer than 15 bytes), which both would pay alike.
const package::ServiceTable<host::IDDVariable>& HashedTable() {
  static const package::ServiceTable<host::IDDVariable> table = [] {
    std::vector<package::Binding<host::IDDVariable>> bindings;
    for (const auto& item : Variables()) bindings.push_back({item.name, &Nothing});
    return package::ServiceTable<host::IDDVariable>(host::KIND_VARIABLE, std::move(bindings));
  }();
  return table;
}

// The baseline: compare the name with each variable name in DD order.
struct LinearTable {
  std::vector<std::string_view> names;
  std::vector<package::ItemProcedure<host::IDDVariable>> procedures;
  LinearTable() {
    for (const auto& item : Variables()) {
      names.push_back(item.name);
      procedures.emplace_back(&Nothing);
    }
  }
  const package::ItemProcedure<host::IDDVariable>* Find(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return &procedures[i];
    }
    return nullptr;
  }
  void Dispatch(std::string_view name, Ref<host::IDDVariable>& obj) const {
    if (const auto* procedure = Find(name)) obj = (*procedure)(nullptr, nullptr, obj);
  }
};

void BM_HashedDispatch(benchmark::State& state) {
  const auto& table = HashedTable();
  const std::string name = NameAt(static_cast<int>(state.range(0)));
  Ref<host::IDDVariable> obj;
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    table.Dispatch(nullptr, nullptr, view, obj);
    benchmark::DoNotOptimize(obj);
  }
  state.SetLabel(name);
}
BENCHMARK(BM_HashedDispatch)->Apply(NameArgs);

void BM_LinearScanDispatch(benchmark::State& state) {
  static const LinearTable table;
  const std::string name = NameAt(static_cast<int>(state.range(0)));
  Ref<host::IDDVariable> obj;
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    table.Dispatch(view, obj);
    benchmark::DoNotOptimize(obj);
  }
  state.SetLabel(name);
}
BENCHMARK(BM_LinearScanDispatch)->Apply(NameArgs);

// The finding alone, without calling the procedure both variants call alike.
void BM_HashedFind(benchmark::State& state) {
  const auto& table = HashedTable();
  const std::string name = NameAt(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(table.Find(view));
  }
  state.SetLabel(name);
}
BENCHMARK(BM_HashedFind)->Apply(NameArgs);

void BM_LinearScanFind(benchmark::State& state) {
  static const LinearTable table;
  const std::string name = NameAt(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(table.Find(view));
  }
  state.SetLabel(name);
}
BENCHMARK(BM_LinearScanFind)->Apply(NameArgs);

// A whole ComputeVarAttrs request as a host makes it: the dispatcher's copy
// of the name, the dispatch and whatever the variable's procedure does
// (tracing off).
void BM_ComputeVarAttrs(benchmark::State& state) {
  simhost::SimHost sim;
  package::DDDataModel model;
  sim.SetTracing(false);
  sim.RegisterAll(model);
  const int which = static_cast<int>(state.range(0));
  const std::string name = NameAt(which);
  // The unmatched name is asked of the last variable's object.
  const auto target = std::dynamic_pointer_cast<host::IDDVariable>(
      sim.Find(NameAt(which == 3 ? 2 : which), host::KIND_VARIABLE));
  for (auto _ : state) {
    std::string n = name;
    Ref<host::IDDVariable> obj = target;
    benchmark::DoNotOptimize(model.ComputeVarAttrs(sim.kernel(), sim.model(), n, obj));
  }
  state.SetLabel(name);
}
BENCHMARK(BM_ComputeVarAttrs)->Apply(NameArgs);

// All eight Init members into a fresh simulated host (tracing off); making
// and dropping the host is not counted.
void BM_RegisterAll(benchmark::State& state) {
  package::DDDataModel model;
  for (auto _ : state) {
    state.PauseTiming();
    auto sim = std::make_unique<simhost::SimHost>();
    sim->SetTracing(false);
    state.ResumeTiming();
    sim->RegisterAll(model);
    state.PauseTiming();
    benchmark::DoNotOptimize(sim->items().size());
    sim.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 788);
}
BENCHMARK(BM_RegisterAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
