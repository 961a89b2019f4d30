// The procedures of commands, arrays and collections. Not built yet: their
// requests return the host's object as it came.
#include "package/bindings.h"

namespace package {

std::vector<Binding<host::IDDHartCommand>> CommandBindings() { return {}; }
std::vector<Binding<host::IDDArray>> ArrayBindings() { return {}; }
std::vector<Binding<host::IDDMemberCollection>> CollectionBindings() { return {}; }

}  // namespace package
