#pragma once
// Computing items once each, as a host asks for them: the time per item,
// and how it divides between the component and the simulated host. Every
// subsystem's benchmark measures its items with these.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "host/items.h"
#include "simhost/sim_host.h"
#include "variables/variable_def.h"

namespace bench {

struct ItemName {
  host::ItemKind kind;
  std::string name;
};

// Computes the items, each once per iteration in the order given, through
// the compute member of its kind. Reports per_item_us, host_per_item_us,
// component_per_item_us and the component's and host's shares in percent.
void ComputeItems(benchmark::State& state, const std::vector<ItemName>& items);

// Runs `round` (which computes `items` items) for every iteration with the
// host's timing on, and reports the time per item ("per_<unit>_us"), the
// host's time per item and the host's share.
void TimeRounds(benchmark::State& state, simhost::SimHost& sim, std::size_t items,
                const std::string& unit, const std::function<void()>& round);

// Every variable of the list.
void ComputeAll(benchmark::State& state, const std::vector<variables::VariableDef>& defs);

// Every registered item of every kind, in registration order.
void ComputeEveryItem(benchmark::State& state);

}  // namespace bench
