#pragma once
// What each subsystem contributes to the dispatch tables. A subsystem that
// has not landed yet contributes nothing, and requests for its items return
// the host's object as it came.
#include <vector>

#include "package/dispatch.h"

namespace package {

std::vector<VariableBinding> VariableBindings();
std::vector<Binding<host::IDDRefreshRelation>> RefreshRelationBindings();
std::vector<Binding<host::IDDUnitRelation>> UnitRelationBindings();
std::vector<Binding<host::IDDHartCommand>> CommandBindings();
std::vector<Binding<host::IDDArray>> ArrayBindings();
std::vector<Binding<host::IDDMemberCollection>> CollectionBindings();
std::vector<Binding<host::IDDMenu>> MenuBindings();
std::vector<Binding<host::IDDMethod>> MethodAttrBindings();
std::vector<Binding<host::IDDMethod>> MethodValidityBindings();
std::vector<BodyBinding> MethodBodyBindings();

}  // namespace package
