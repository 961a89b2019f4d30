// The menu procedures. Not built yet: menu requests return the host's object
// as it came.
#include "package/bindings.h"

namespace package {

std::vector<Binding<host::IDDMenu>> MenuBindings() { return {}; }

}  // namespace package
