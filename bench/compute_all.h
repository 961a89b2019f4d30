#pragma once
// Computing every variable of a list once, as a host asks for them: time per
// variable, and the simulated host's own share of it.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "simhost/sim_host.h"
#include "variables/variable_def.h"

namespace bench {

// Runs `round` (which computes `items` items) for every iteration with the
// host's timing on, and reports the time per item ("per_<unit>_us"), the
// host's time per item and the host's share.
void TimeRounds(benchmark::State& state, simhost::SimHost& sim, std::size_t items,
                const std::string& unit, const std::function<void()>& round);

void ComputeAll(benchmark::State& state, const std::vector<variables::VariableDef>& defs);

}  // namespace bench
