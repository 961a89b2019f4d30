#include "package/bindings.h"

#include "variables/catalogue.h"
#include "variables/engine.h"

namespace package {

// The variables of every subsystem are bound here; each other kind binds its
// procedures in its own folder (commands/, menus/, methods/).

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

}  // namespace package
