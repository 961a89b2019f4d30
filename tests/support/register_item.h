#pragma once
// Registers one item on a simulated host the way the component does: its
// object, its reference, then Add on the host's item collection.
#include <string>

#include "host/items.h"
#include "simhost/sim_host.h"

namespace testing_support {

template <class View>
void Register(simhost::SimHost& sim, const std::string& name, host::ItemKind kind) {
  auto view = host::New<View>();
  auto ref = host::New<host::IItemRef>();
  ref->Init(name, kind);
  view->SetReference(ref);
  sim.model()->Items()->Add(view->AsItem());
}

}  // namespace testing_support
