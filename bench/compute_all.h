#pragma once
// Computing every variable of a list once, as a host asks for them: time per
// variable, and the simulated host's own share of it.
#include <benchmark/benchmark.h>

#include <vector>

#include "variables/variable_def.h"

namespace bench {

void ComputeAll(benchmark::State& state, const std::vector<variables::VariableDef>& defs);

}  // namespace bench
