/*
 * Adapts the host's data-model interface to the package's own procedures. Each Init method hands
 * the model and the two reference lists to the registration procedure for one kind. Each Compute
 * or Execute method hands the kernel, model, name and object to the dispatcher for one service.
 * Nothing is kept between calls here; the state lives in the dispatchers' tables, which are built
 * on first use.
 */
#include "package/classes.h"
#include "package/dispatch.h"
#include "package/registration.h"

namespace package {

// A new collection is made on each call, and nothing is added to it here.
host::Ref<platform::ICollection> DDDataModel::GetCompilerAttrs() {
  return platform::NewCollection();
}

// Variables are registered without either list, and RegisterVariables ignores both.
void DDDataModel::InitVariables(ModelRef m, ListRef c, ListRef r) { RegisterVariables(m, c, r); }
// Only two kinds use a list: commands go into the command list and relations into the relation
// list.
void DDDataModel::InitCommands(ModelRef m, ListRef c, ListRef r) { RegisterCommands(m, c, r); }
void DDDataModel::InitCollections(ModelRef m, ListRef c, ListRef r) {
  RegisterCollections(m, c, r);
}
void DDDataModel::InitMenus(ModelRef m, ListRef c, ListRef r) { RegisterMenus(m, c, r); }
// Registers nothing. This matches the edit-display dispatcher, which returns its object untouched.
void DDDataModel::InitEditDisplays(ModelRef m, ListRef c, ListRef r) {
  RegisterEditDisplays(m, c, r);
}
void DDDataModel::InitMethods(ModelRef m, ListRef c, ListRef r) { RegisterMethods(m, c, r); }
// Unit relations are registered before refresh relations, and all of them go into the relation
// list.
void DDDataModel::InitRelations(ModelRef m, ListRef c, ListRef r) { RegisterRelations(m, c, r); }
void DDDataModel::InitArrays(ModelRef m, ListRef c, ListRef r) { RegisterArrays(m, c, r); }

// name is copied into the dispatcher's by-value parameter. obj comes back replaced if a procedure
// is bound to name, otherwise as it came.
host::Ref<host::IDDArray> DDDataModel::ComputeArrayAttrs(KernelRef k, ModelRef m, std::string& name,
                                                         host::Ref<host::IDDArray>& obj) {
  return DispatchArrayAttrs(k, m, name, obj);
}
host::Ref<host::IDDHartCommand> DDDataModel::ComputeCmdAttrs(KernelRef k, ModelRef m,
                                                             std::string& name,
                                                             host::Ref<host::IDDHartCommand>& obj) {
  return DispatchCmdAttrs(k, m, name, obj);
}
host::Ref<host::IDDMemberCollection> DDDataModel::ComputeCollectionAttrs(
    KernelRef k, ModelRef m, std::string& name, host::Ref<host::IDDMemberCollection>& obj) {
  return DispatchCollectionAttrs(k, m, name, obj);
}
host::Ref<host::IDDEditDisplay> DDDataModel::ComputeEditDisplayAttrs(
    KernelRef k, ModelRef m, std::string& name, host::Ref<host::IDDEditDisplay>& obj) {
  return DispatchEditDisplayAttrs(k, m, name, obj);
}
host::Ref<host::IDDMenu> DDDataModel::ComputeMenuAttrs(KernelRef k, ModelRef m, std::string& name,
                                                       host::Ref<host::IDDMenu>& obj) {
  return DispatchMenuAttrs(k, m, name, obj);
}
host::Ref<host::IDDMethod> DDDataModel::ComputeMethodAttrs(KernelRef k, ModelRef m,
                                                           std::string& name,
                                                           host::Ref<host::IDDMethod>& obj) {
  return DispatchMethodAttrs(k, m, name, obj);
}
host::Ref<host::IDDRefreshRelation> DDDataModel::ComputeRefreshSpecifier(
    KernelRef k, ModelRef m, std::string& name, host::Ref<host::IDDRefreshRelation>& obj) {
  return DispatchRefreshRelation(k, m, name, obj);
}
host::Ref<host::IDDUnitRelation> DDDataModel::ComputeUnitSpecifier(
    KernelRef k, ModelRef m, std::string& name, host::Ref<host::IDDUnitRelation>& obj) {
  return DispatchUnitRelation(k, m, name, obj);
}
host::Ref<host::IDDVariable> DDDataModel::ComputeVarAttrs(KernelRef k, ModelRef m,
                                                          std::string& name,
                                                          host::Ref<host::IDDVariable>& obj) {
  return DispatchVarAttrs(k, m, name, obj);
}
host::Ref<host::IDDWriteAsOneRelation> DDDataModel::ComputeWriteAsOneSpecifier(
    KernelRef k, ModelRef m, std::string& name, host::Ref<host::IDDWriteAsOneRelation>& obj) {
  return DispatchWriteAsOne(k, m, name, obj);
}
// Method bodies go through their own table; a name with no body makes this call do nothing.
void DDDataModel::ExecuteMethodBody(KernelRef k, ModelRef m, std::string& name,
                                    host::Ref<host::IDDItem>& obj, bool& in_abort) {
  DispatchMethodBody(k, m, name, obj, in_abort);
}
// The result is read from the method object after its validity procedure, if any, has run.
bool DDDataModel::ComputeMethodValidity(KernelRef k, ModelRef m, std::string& name,
                                        host::Ref<host::IDDMethod>& obj) {
  return DispatchMethodValidity(k, m, name, obj);
}
// Dispatch goes through the attrs table, so a variable's type comes from the same procedure as
// ComputeVarAttrs.
host::Ref<host::IDDVariable> DDDataModel::ComputeVarType(KernelRef k, ModelRef m, std::string& name,
                                                         host::Ref<host::IDDVariable>& obj) {
  // A variable's type is computed together with all its other attributes.
  return ComputeVarAttrs(k, m, name, obj);
}
// Uses the validity table, which holds only the variables whose validity procedure is set.
bool DDDataModel::ComputeVarValidity(KernelRef k, ModelRef m, std::string& name,
                                     host::Ref<host::IDDVariable>& obj) {
  return DispatchVarValidity(k, m, name, obj);
}

}  // namespace package
