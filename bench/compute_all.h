#pragma once
// Computing items once each, as a host asks for them: the time per item,
// and how it divides between the component and the simulated host. Every
// subsystem's benchmark measures its items with these.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "host/items.h"
#include "simhost/sim_host.h"
#include "variables/variable_def.h"

namespace bench {

struct ItemName {
  host::ItemKind kind;
  std::string name;
};

// Current values set before the sweep (name, value).
using Settings = std::vector<std::pair<std::string, host::Variant>>;

// Computes the items, each once per iteration in the order given, through
// the compute member of its kind, with the write protection open and the
// settings given. Reports per_item_us, host_per_item_us,
// component_per_item_us and the component's and host's shares in percent.
void ComputeItems(benchmark::State& state, const std::vector<ItemName>& items,
                  const Settings& settings = {});

// Every variable of the list.
void ComputeAll(benchmark::State& state, const std::vector<variables::VariableDef>& defs);

// Every registered item of every kind, in registration order.
void ComputeEveryItem(benchmark::State& state);

}  // namespace bench
