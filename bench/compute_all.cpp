#include "bench/compute_all.h"

#include <chrono>
#include <variant>

#include "host/commands.h"
#include "host/menus.h"
#include "host/methods.h"
#include "package/classes.h"
#include "simhost/sim_host.h"
#include "variables/access_codes.h"

namespace bench {
namespace {

using host::Ref;

// An item's object as the compute member of its kind takes it, found once
// before the measurement so that the sweep makes no lookups of its own.
using View =
    std::variant<Ref<host::IDDVariable>, Ref<host::IDDHartCommand>, Ref<host::IDDMenu>,
                 Ref<host::IDDMethod>, Ref<host::IDDRefreshRelation>, Ref<host::IDDUnitRelation>,
                 Ref<host::IDDArray>, Ref<host::IDDMemberCollection>>;

struct Target {
  std::string name;
  View view;
};

// The typed view of a registered item; false for kinds no compute member takes.
bool ViewOf(const Ref<host::IDDItem>& item, host::ItemKind kind, View& view) {
  switch (kind) {
    case host::KIND_VARIABLE: view = item->AsVariable(); return true;
    case host::KIND_COMMAND: view = item->AsCommand(); return true;
    case host::KIND_MENU: view = item->AsMenu(); return true;
    case host::KIND_METHOD: view = item->AsMethod(); return true;
    case host::KIND_REFRESH_RELATION: view = item->AsRefreshRelation(); return true;
    case host::KIND_UNIT_RELATION: view = item->AsUnitRelation(); return true;
    case host::KIND_ARRAY: view = item->AsArray(); return true;
    case host::KIND_COLLECTION: view = item->AsCollection(); return true;
    default: return false;
  }
}

class Sweep {
 public:
  Sweep(package::DDDataModel& model, simhost::SimHost& sim) : model_(model), sim_(sim) {}
  void operator()(Target& t) {
    std::visit([&](auto& view) { Compute(t.name, view); }, t.view);
  }

 private:
  void Compute(std::string& n, Ref<host::IDDVariable>& v) {
    benchmark::DoNotOptimize(model_.ComputeVarAttrs(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDHartCommand>& v) {
    benchmark::DoNotOptimize(model_.ComputeCmdAttrs(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDMenu>& v) {
    benchmark::DoNotOptimize(model_.ComputeMenuAttrs(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDMethod>& v) {
    benchmark::DoNotOptimize(model_.ComputeMethodAttrs(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDRefreshRelation>& v) {
    benchmark::DoNotOptimize(model_.ComputeRefreshSpecifier(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDUnitRelation>& v) {
    benchmark::DoNotOptimize(model_.ComputeUnitSpecifier(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDArray>& v) {
    benchmark::DoNotOptimize(model_.ComputeArrayAttrs(sim_.kernel(), sim_.model(), n, v));
  }
  void Compute(std::string& n, Ref<host::IDDMemberCollection>& v) {
    benchmark::DoNotOptimize(model_.ComputeCollectionAttrs(sim_.kernel(), sim_.model(), n, v));
  }
  package::DDDataModel& model_;
  simhost::SimHost& sim_;
};

// The items registered in the host, or none when one is missing (reported
// as the benchmark's error).
std::vector<Target> Targets(benchmark::State& state, const simhost::SimHost& sim,
                            const std::vector<ItemName>& items) {
  std::vector<Target> targets;
  for (const auto& [kind, name] : items) {
    Target t{name, {}};
    auto item = sim.Find(name, kind);
    if (!item) {
      state.SkipWithError(("not registered: " + name).c_str());
      return {};
    }
    if (ViewOf(item, kind, t.view)) targets.push_back(std::move(t));
  }
  return targets;
}

}  // namespace

void ComputeItems(benchmark::State& state, const std::vector<ItemName>& items) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  package::DDDataModel model;
  sim.RegisterAll(model);
  // Write protection open, so that the rules that depend on it take their
  // longer way.
  sim.SetValue("SWLock", host::Variant(static_cast<std::int32_t>(variables::Codes().user)));
  auto targets = Targets(state, sim, items);
  if (state.error_occurred()) return;
  // A host holds every item computed before it asks again: items that copy
  // from others find their sources filled.
  sim.ComputeAll(model);

  // The host's share: every host call is counted and a random sample of
  // them timed (see simhost's State), so the clock is read a few times per
  // item rather than around each of its host calls.
  Sweep sweep(model, sim);
  sim.ResetHostTime();
  sim.SetTiming(true);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (auto& t : targets) sweep(t);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start - sim.timing_overhead();
  sim.SetTiming(false);

  using Us = std::chrono::duration<double, std::micro>;
  const double computed = static_cast<double>(state.iterations()) * targets.size();
  const double total_us = Us(elapsed).count();
  const double host_us = std::min(Us(sim.host_time()).count(), total_us);
  state.counters["per_item_us"] = total_us / computed;
  state.counters["host_per_item_us"] = host_us / computed;
  state.counters["component_per_item_us"] = (total_us - host_us) / computed;
  state.counters["host_calls_per_item"] = static_cast<double>(sim.host_calls()) / computed;
  state.counters["host_share_pct"] = 100.0 * host_us / total_us;
  state.counters["component_share_pct"] = 100.0 * (total_us - host_us) / total_us;
  state.SetItemsProcessed(static_cast<std::int64_t>(computed));
}

void ComputeAll(benchmark::State& state, const std::vector<variables::VariableDef>& defs) {
  std::vector<ItemName> items;
  items.reserve(defs.size());
  for (const auto& def : defs) items.push_back({host::KIND_VARIABLE, std::string(def.name)});
  ComputeItems(state, items);
}

void ComputeEveryItem(benchmark::State& state) {
  std::vector<ItemName> items;
  {
    simhost::SimHost sim;
    sim.SetTracing(false);
    package::DDDataModel model;
    sim.RegisterAll(model);
    for (const auto& item : sim.items()) {
      auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
      items.push_back({static_cast<host::ItemKind>(s->kind()), s->name()});
    }
  }
  ComputeItems(state, items);
}

}  // namespace bench
