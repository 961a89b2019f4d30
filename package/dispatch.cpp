/*
 * Implements the per-service procedure tables and the dispatchers that use them. A table turns a
 * name into the catalogue position that DDOrder gives it within one kind, and it keeps one
 * procedure slot per catalogue entry. Each table is a function-local static built on its
 * dispatcher's first call. A binding to an unknown name, or a second binding to one item, throws
 * std::logic_error from that call; because a static whose initialisation throws is not completed,
 * the next call tries again. Item dispatchers return obj, replaced by the procedure's result when
 * one is bound, and validity dispatchers then read Validity from obj.
 */
#include "package/dispatch.h"

#include <stdexcept>

#include "package/bindings.h"
#include "package/catalogue.h"

namespace package {

// Slots start as empty procedures, one per catalogue entry. DDOrder counts from 1 and gives 0 for
// no match, so order 3 lands in slot 2. A slot that is already filled means the name was bound
// before.
template <class Procedure>
ProcedureTable<Procedure>::ProcedureTable(host::ItemKind kind,
                                          std::vector<NamedProcedure<Procedure>> bindings)
    : kind_(kind), procedures_(Catalogue(kind).size()) {
  for (auto& b : bindings) {
    auto order = DDOrder(kind, b.name);
    if (order == 0) {
      throw std::logic_error("procedure bound to an item outside the catalogue: " +
                             std::string(b.name));
    }
    if (procedures_[order - 1]) {
      throw std::logic_error("two procedures bound to one item: " + std::string(b.name));
    }
    procedures_[order - 1] = std::move(b.procedure);
  }
}

// The pointer refers into procedures_; for the static tables below, it stays valid for the
// module's lifetime.
template <class Procedure>
const Procedure* ProcedureTable<Procedure>::Find(std::string_view name) const {
  auto order = DDOrder(kind_, name);
  if (order == 0 || !procedures_[order - 1]) return nullptr;
  return &procedures_[order - 1];
}

// The template is defined in this file, so only these Procedure types can be used elsewhere, and a
// new item type needs a line here. Write-as-one relations and edit displays have no line because
// their dispatchers use no table.
template class ProcedureTable<ItemProcedure<host::IDDVariable>>;
template class ProcedureTable<ItemProcedure<host::IDDRefreshRelation>>;
template class ProcedureTable<ItemProcedure<host::IDDUnitRelation>>;
template class ProcedureTable<ItemProcedure<host::IDDHartCommand>>;
template class ProcedureTable<ItemProcedure<host::IDDArray>>;
template class ProcedureTable<ItemProcedure<host::IDDMemberCollection>>;
template class ProcedureTable<ItemProcedure<host::IDDMenu>>;
template class ProcedureTable<ItemProcedure<host::IDDMethod>>;
template class ProcedureTable<BodyProcedure>;

namespace {

// Picks one of a variable's two procedures and drops the entries where that procedure is empty.
// For example, {"A", attrs, empty} and {"B", attrs, validity} give two attrs bindings but only one
// validity binding.
template <class Obj>
std::vector<Binding<Obj>> Split(const std::vector<VariableBinding>& all,
                                ItemProcedure<Obj> VariableBinding::*member) {
  std::vector<Binding<Obj>> out;
  for (const auto& b : all) {
    if (b.*member) out.push_back({b.name, b.*member});
  }
  return out;
}

// Variables keep both procedures in one binding list, so their two tables are built by splitting
// that list rather than through TableOf.
const ServiceTable<host::IDDVariable>& VarAttrsTable() {
  static const ServiceTable<host::IDDVariable> table(
      host::KIND_VARIABLE, Split(VariableBindings(), &VariableBinding::attrs));
  return table;
}
const ServiceTable<host::IDDVariable>& VarValidityTable() {
  static const ServiceTable<host::IDDVariable> table(
      host::KIND_VARIABLE, Split(VariableBindings(), &VariableBinding::validity));
  return table;
}

// There is one static per distinct set of template arguments. The method attrs and method validity
// tables share KIND_METHOD but differ in kBindings, so they are two separate tables.
template <class Obj, host::ItemKind kKind, std::vector<Binding<Obj>> (*kBindings)()>
const ServiceTable<Obj>& TableOf() {
  static const ServiceTable<Obj> table(kKind, kBindings());
  return table;
}

}  // namespace

Ref<host::IDDVariable> DispatchVarAttrs(KernelRef kernel, ModelRef model, std::string name,
                                        Ref<host::IDDVariable>& obj) {
  VarAttrsTable().Dispatch(kernel, model, name, obj);
  return obj;
}

// Validity is read from obj whether or not a procedure replaced it; the string names the caller to
// Require.
bool DispatchVarValidity(KernelRef kernel, ModelRef model, std::string name,
                         Ref<host::IDDVariable>& obj) {
  VarValidityTable().Dispatch(kernel, model, name, obj);
  return host::Require(obj, "DispatchVarValidity")->Validity();
}

Ref<host::IDDRefreshRelation> DispatchRefreshRelation(KernelRef kernel, ModelRef model,
                                                      std::string name,
                                                      Ref<host::IDDRefreshRelation>& obj) {
  TableOf<host::IDDRefreshRelation, host::KIND_REFRESH_RELATION, &RefreshRelationBindings>()
      .Dispatch(kernel, model, name, obj);
  return obj;
}

Ref<host::IDDUnitRelation> DispatchUnitRelation(KernelRef kernel, ModelRef model, std::string name,
                                                Ref<host::IDDUnitRelation>& obj) {
  TableOf<host::IDDUnitRelation, host::KIND_UNIT_RELATION, &UnitRelationBindings>().Dispatch(
      kernel, model, name, obj);
  return obj;
}

// Uses no table: the object is returned as passed for any name.
Ref<host::IDDWriteAsOneRelation> DispatchWriteAsOne(KernelRef, ModelRef, std::string,
                                                    Ref<host::IDDWriteAsOneRelation>& obj) {
  // The device description has no write-as-one relations.
  return obj;
}

Ref<host::IDDEditDisplay> DispatchEditDisplayAttrs(KernelRef, ModelRef, std::string,
                                                   Ref<host::IDDEditDisplay>& obj) {
  // The device description has no edit displays.
  return obj;
}

Ref<host::IDDHartCommand> DispatchCmdAttrs(KernelRef kernel, ModelRef model, std::string name,
                                           Ref<host::IDDHartCommand>& obj) {
  TableOf<host::IDDHartCommand, host::KIND_COMMAND, &CommandBindings>().Dispatch(kernel, model,
                                                                                 name, obj);
  return obj;
}

Ref<host::IDDArray> DispatchArrayAttrs(KernelRef kernel, ModelRef model, std::string name,
                                       Ref<host::IDDArray>& obj) {
  TableOf<host::IDDArray, host::KIND_ARRAY, &ArrayBindings>().Dispatch(kernel, model, name, obj);
  return obj;
}

Ref<host::IDDMemberCollection> DispatchCollectionAttrs(KernelRef kernel, ModelRef model,
                                                       std::string name,
                                                       Ref<host::IDDMemberCollection>& obj) {
  TableOf<host::IDDMemberCollection, host::KIND_COLLECTION, &CollectionBindings>().Dispatch(
      kernel, model, name, obj);
  return obj;
}

Ref<host::IDDMenu> DispatchMenuAttrs(KernelRef kernel, ModelRef model, std::string name,
                                     Ref<host::IDDMenu>& obj) {
  TableOf<host::IDDMenu, host::KIND_MENU, &MenuBindings>().Dispatch(kernel, model, name, obj);
  return obj;
}

Ref<host::IDDMethod> DispatchMethodAttrs(KernelRef kernel, ModelRef model, std::string name,
                                         Ref<host::IDDMethod>& obj) {
  TableOf<host::IDDMethod, host::KIND_METHOD, &MethodAttrBindings>().Dispatch(kernel, model, name,
                                                                              obj);
  return obj;
}

bool DispatchMethodValidity(KernelRef kernel, ModelRef model, std::string name,
                            Ref<host::IDDMethod>& obj) {
  TableOf<host::IDDMethod, host::KIND_METHOD, &MethodValidityBindings>().Dispatch(kernel, model,
                                                                                  name, obj);
  return host::Require(obj, "DispatchMethodValidity")->Validity();
}

// Bodies return nothing, so a plain ProcedureTable is used and Find is called directly. An unknown
// name, or one without a body, does nothing, and in_abort is handed to the body by value.
void DispatchMethodBody(KernelRef kernel, ModelRef model, std::string name, Ref<host::IDDItem>& obj,
                        bool& in_abort) {
  static const ProcedureTable<BodyProcedure> bodies(host::KIND_METHOD, MethodBodyBindings());
  if (const auto* body = bodies.Find(name)) (*body)(kernel, model, name, obj, in_abort);
}

}  // namespace package
