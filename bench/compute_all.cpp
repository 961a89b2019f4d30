#include "bench/compute_all.h"

#include <chrono>
#include <functional>

#include "host/commands.h"
#include "host/menus.h"
#include "host/methods.h"
#include "package/classes.h"
#include "simhost/sim_host.h"
#include "variables/access_codes.h"

namespace bench {
namespace {

using host::Ref;
using Model = host::IDDDataModel;

// One item's compute request, with its object found before the measurement
// so that the sweep makes no lookups of its own.
struct Target {
  std::string name;
  std::function<void(std::string&)> compute;
};

template <class View>
using ComputeMember = Ref<View> (Model::*)(Model::KernelRef, Model::ModelRef, std::string&,
                                           Ref<View>&);

template <class View>
std::function<void(std::string&)> Bind(Model& model, const simhost::SimHost& sim, Ref<View> view,
                                       ComputeMember<View> member) {
  return [&model, &sim, view = std::move(view), member](std::string& name) mutable {
    benchmark::DoNotOptimize((model.*member)(sim.kernel(), sim.model(), name, view));
  };
}

// The compute member of the item's kind, bound to its typed view.
std::function<void(std::string&)> ComputeOf(Model& model, const simhost::SimHost& sim,
                                            const Ref<host::IDDItem>& item, host::ItemKind kind) {
  switch (kind) {
    case host::KIND_VARIABLE: return Bind(model, sim, item->AsVariable(), &Model::ComputeVarAttrs);
    case host::KIND_COMMAND: return Bind(model, sim, item->AsCommand(), &Model::ComputeCmdAttrs);
    case host::KIND_MENU: return Bind(model, sim, item->AsMenu(), &Model::ComputeMenuAttrs);
    case host::KIND_EDIT_DISPLAY:
      return Bind(model, sim, item->AsEditDisplay(), &Model::ComputeEditDisplayAttrs);
    case host::KIND_METHOD: return Bind(model, sim, item->AsMethod(), &Model::ComputeMethodAttrs);
    case host::KIND_REFRESH_RELATION:
      return Bind(model, sim, item->AsRefreshRelation(), &Model::ComputeRefreshSpecifier);
    case host::KIND_UNIT_RELATION:
      return Bind(model, sim, item->AsUnitRelation(), &Model::ComputeUnitSpecifier);
    case host::KIND_WRITE_AS_ONE_RELATION:
      return Bind(model, sim, item->AsWriteAsOneRelation(), &Model::ComputeWriteAsOneSpecifier);
    case host::KIND_ARRAY: return Bind(model, sim, item->AsArray(), &Model::ComputeArrayAttrs);
    case host::KIND_COLLECTION:
      return Bind(model, sim, item->AsCollection(), &Model::ComputeCollectionAttrs);
  }
  return nullptr;
}

// The items registered in the host, or none when one is missing (reported
// as the benchmark's error).
std::vector<Target> Targets(benchmark::State& state, Model& model, const simhost::SimHost& sim,
                            const std::vector<ItemName>& items) {
  std::vector<Target> targets;
  for (const auto& [kind, name] : items) {
    auto item = sim.Find(name, kind);
    auto compute = item ? ComputeOf(model, sim, item, kind) : nullptr;
    if (!compute) {
      state.SkipWithError(("not registered: " + name).c_str());
      return {};
    }
    targets.push_back({name, std::move(compute)});
  }
  return targets;
}

}  // namespace

void ComputeItems(benchmark::State& state, const std::vector<ItemName>& items,
                  const Settings& settings) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  package::DDDataModel model;
  sim.RegisterAll(model);
  // Write protection open, so that the rules that depend on it take their
  // longer way.
  sim.SetValue("SWLock", host::Variant(static_cast<std::int32_t>(variables::Codes().user)));
  for (const auto& [name, value] : settings) sim.SetValue(name, value);
  auto targets = Targets(state, model, sim, items);
  if (state.error_occurred()) return;
  // A host holds every item computed before it asks again: items that copy
  // from others find their sources filled.
  sim.ComputeAll(model);

  // The host's share: every host call is counted and a random sample of
  // them timed (see simhost's State), so the clock is read a few times per
  // item rather than around each of its host calls.
  sim.ResetHostTime();
  sim.SetTiming(true);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (auto& t : targets) t.compute(t.name);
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
