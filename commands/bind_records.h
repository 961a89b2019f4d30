#pragma once
// Binds each record of a kind to its name for the dispatcher: the item's
// procedure is the kind's one routine applied to the record.
#include <vector>

#include "package/bindings.h"

namespace commands {

using host::Ref;

template <class Obj, class Def>
std::vector<package::Binding<Obj>> BindRecords(
    const std::vector<Def>& defs,
    Ref<Obj> (*compute)(const Def&, const Ref<host::IKernel>&, const Ref<host::IComponentModel>&,
                        Ref<Obj>&)) {
  std::vector<package::Binding<Obj>> out;
  for (const auto& def : defs) {
    const Def* d = &def;
    out.push_back({def.name, [d, compute](package::KernelRef k, package::ModelRef m,
                                          Ref<Obj>& obj) { return compute(*d, k, m, obj); }});
  }
  return out;
}

}  // namespace commands
