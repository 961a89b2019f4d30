// Any item of any kind, asked for by any name while the variables it reads
// hold any values (numbers of every kind, texts, Empty, huge values), is
// computed through the public data model as a host does: it fills the
// host's object or fails with a host error, and what it filled dumps as
// JSON.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "package/classes.h"
#include "simhost/sim_host.h"

namespace {

// The names of the registered items, the same in every host.
struct Names {
  Names() {
    simhost::SimHost sim;
    package::DDDataModel model;
    sim.SetTracing(false);
    sim.RegisterAll(model);
    for (const auto& item : sim.items()) {
      auto sim_item = std::dynamic_pointer_cast<simhost::SimItem>(item);
      items.push_back(sim_item->name());
      if (sim_item->kind() == host::KIND_VARIABLE) variables.push_back(sim_item->name());
    }
  }
  std::vector<std::string> items;
  std::vector<std::string> variables;
};

const Names& TheNames() {
  static const Names* names = new Names();
  return *names;
}

// A host with every item registered, new for each input: computing a
// command appends its transactions to the host's object, so a host kept
// across inputs would grow and slow down with every one.
struct World {
  World() {
    sim.SetTracing(false);
    sim.RegisterAll(model);
  }
  simhost::SimHost sim;
  package::DDDataModel model;
};

template <class T>
const T& Pick(FuzzedDataProvider& in, const std::vector<T>& from) {
  return from[in.ConsumeIntegralInRange<std::size_t>(0, from.size() - 1)];
}

host::Variant FuzzedValue(FuzzedDataProvider& in) {
  static const std::vector<double> kEdges = {std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::max(),
                                             std::numeric_limits<double>::lowest(),
                                             std::numeric_limits<double>::denorm_min(),
                                             -0.0,
                                             4294967296.0,
                                             -2147483649.0,
                                             65536.0};
  switch (in.ConsumeIntegralInRange<int>(0, 8)) {
    case 0: return host::Variant();
    case 1: return host::Variant(in.ConsumeBool());
    case 2: return host::Variant::Byte(in.ConsumeIntegral<std::uint8_t>());
    case 3: return host::Variant::Integer(in.ConsumeIntegral<std::int16_t>());
    case 4: return host::Variant::Long(in.ConsumeIntegral<std::int32_t>());
    case 5: return host::Variant::Double(in.ConsumeFloatingPoint<double>());
    case 6: return host::Variant::Double(Pick(in, kEdges));
    case 7: return host::Variant(in.ConsumeRandomLengthString(64));
    default: {
      // A huge text: a fuzzed head repeated to a quarter of a mebibyte.
      std::string head = in.ConsumeRandomLengthString(8);
      if (head.empty()) head = "9";
      std::string text;
      while (text.size() < (1u << 18)) text += head;
      return host::Variant(std::move(text));
    }
  }
}

std::string FuzzedName(FuzzedDataProvider& in, const Names& names) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
    case 1: return Pick(in, names.items);
    case 2: {
      // A registered name cut short or extended: the near misses.
      std::string name = Pick(in, names.items);
      name.resize(in.ConsumeIntegralInRange<std::size_t>(0, name.size()));
      return name + in.ConsumeRandomLengthString(4);
    }
    default: return in.ConsumeRandomLengthString(64);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Names& names = TheNames();
  World world;
  FuzzedDataProvider in(data, size);

  const int count = in.ConsumeIntegralInRange<int>(0, 8);
  for (int i = 0; i < count; ++i) {
    world.sim.SetValue(Pick(in, names.variables), FuzzedValue(in));
  }

  std::string name = FuzzedName(in, names);
  auto item = world.sim.FindAnyKind(name);
  try {
    world.sim.Compute(world.model, name);
    if (!item) __builtin_trap();  // an unregistered name must fail
    // What ddhost prints: a text the component set from a value must not
    // break the document.
    (void)world.sim.Dump(item).dump();
  } catch (const host::Error&) {
  }
  // The services a host asks of variables and methods besides attributes.
  auto variable = std::dynamic_pointer_cast<host::IDDVariable>(item);
  auto method = std::dynamic_pointer_cast<host::IDDMethod>(item);
  try {
    (void)world.model.ComputeVarValidity(world.sim.kernel(), world.sim.model(), name, variable);
    (void)world.model.ComputeVarType(world.sim.kernel(), world.sim.model(), name, variable);
    (void)world.model.ComputeMethodValidity(world.sim.kernel(), world.sim.model(), name, method);
  } catch (const host::Error&) {
  }
  return 0;
}
