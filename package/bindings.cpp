#include "package/bindings.h"

namespace package {

// Items of the subsystems that have not landed yet have no procedures here:
// their requests return the host's object as it came.

std::vector<VariableBinding> VariableBindings() { return {}; }
std::vector<Binding<host::IDDHartCommand>> CommandBindings() { return {}; }
std::vector<Binding<host::IDDArray>> ArrayBindings() { return {}; }
std::vector<Binding<host::IDDMemberCollection>> CollectionBindings() { return {}; }
std::vector<Binding<host::IDDMenu>> MenuBindings() { return {}; }
std::vector<Binding<host::IDDMethod>> MethodAttrBindings() { return {}; }
std::vector<Binding<host::IDDMethod>> MethodValidityBindings() { return {}; }

}  // namespace package
