// Binds the method records to the attribute and validity services.
#include "package/bindings.h"

#include "methods/attributes.h"

namespace package {

std::vector<Binding<host::IDDMethod>> MethodAttrBindings() {
  std::vector<Binding<host::IDDMethod>> bindings;
  for (const auto& def : methods::MethodDefs()) {
    bindings.push_back({def.name, [&def](KernelRef k, ModelRef m, Ref<host::IDDMethod>& obj) {
                          return methods::ComputeMethodAttrs(def, k, m, obj);
                        }});
  }
  return bindings;
}

std::vector<Binding<host::IDDMethod>> MethodValidityBindings() {
  std::vector<Binding<host::IDDMethod>> bindings;
  for (const auto& def : methods::MethodDefs()) {
    if (!def.validity) continue;
    bindings.push_back({def.name, [&def](KernelRef k, ModelRef m, Ref<host::IDDMethod>& obj) {
                          return methods::ComputeMethodValidity(def, k, m, obj);
                        }});
  }
  return bindings;
}

}  // namespace package
