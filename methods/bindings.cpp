// Binds the method records to the attribute and validity services and the
// bodies to the body service.
#include "package/bindings.h"

#include "methods/attributes.h"
#include "methods/protocol.h"

namespace package {

// Makes one attribute binding per record, in the order MethodDefs() returns them, each keyed by
// the record's name; the lambda keeps a reference to the record, so the records must outlive the
// bindings.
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
    // Records without a validity rule get no validity binding at all.
    if (!def.validity) continue;
    bindings.push_back({def.name, [&def](KernelRef k, ModelRef m, Ref<host::IDDMethod>& obj) {
                          return methods::ComputeMethodValidity(def, k, m, obj);
                        }});
  }
  return bindings;
}

std::vector<BodyBinding> MethodBodyBindings() {
  std::vector<BodyBinding> bindings;
  // Bodies are appended group by group in this fixed order.
  for (auto group :
       {methods::CommonPracticeBodies(), methods::ParameterBodies(), methods::CalibrationBodies(),
        methods::UnitTableBodies(), methods::SilLockBodies(), methods::StateKeepingBodies(),
        methods::UploadBodies(), methods::TableTransferBodies(), methods::DownloadBodies()}) {
    for (const auto& body : group) {
      // Each group span is copied, but `body` refers into the array the span views, not into the
      // copy, so the captured reference stays valid while that array lives.
      bindings.push_back({body.name, [&body](KernelRef k, ModelRef m, const std::string& name,
                                             Ref<host::IDDItem>& obj, bool in_abort) {
                            methods::RunBody(body, k, m, name, obj, in_abort);
                          }});
    }
  }
  return bindings;
}

}  // namespace package
