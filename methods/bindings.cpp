// The method attribute and validity procedures. Not built yet: method
// requests return the host's object as it came.
#include "package/bindings.h"

namespace package {

std::vector<Binding<host::IDDMethod>> MethodAttrBindings() { return {}; }
std::vector<Binding<host::IDDMethod>> MethodValidityBindings() { return {}; }

}  // namespace package
