#include "package/bindings.h"

#include "variables/catalogue.h"
#include "variables/engine.h"

namespace package {

// Items of the subsystems that have not landed yet have no procedures here:
// their requests return the host's object as it came.

namespace {

void BindAll(const std::vector<variables::VariableDef>& defs, std::vector<VariableBinding>& out) {
  for (const auto& def : defs) {
    const variables::VariableDef* d = &def;
    out.push_back({def.name,
                   [d](KernelRef k, ModelRef m, Ref<host::IDDVariable>& obj) {
                     return variables::ComputeAttrs(*d, k, m, obj);
                   },
                   [d](KernelRef k, ModelRef m, Ref<host::IDDVariable>& obj) {
                     return variables::ComputeValidity(*d, k, m, obj);
                   }});
  }
}

}  // namespace

std::vector<VariableBinding> VariableBindings() {
  std::vector<VariableBinding> out;
  BindAll(variables::StandardVariables(), out);
  BindAll(variables::PressureFlowVariables(), out);
  BindAll(variables::PlaceholderVariables(), out);
  BindAll(variables::OutputDiagnosisVariables(), out);
  BindAll(variables::LevelVariables(), out);
  BindAll(variables::SafetyInfoVariables(), out);
  return out;
}
std::vector<Binding<host::IDDHartCommand>> CommandBindings() { return {}; }
std::vector<Binding<host::IDDArray>> ArrayBindings() { return {}; }
std::vector<Binding<host::IDDMemberCollection>> CollectionBindings() { return {}; }
std::vector<Binding<host::IDDMenu>> MenuBindings() { return {}; }
std::vector<Binding<host::IDDMethod>> MethodAttrBindings() { return {}; }
std::vector<Binding<host::IDDMethod>> MethodValidityBindings() { return {}; }

}  // namespace package
