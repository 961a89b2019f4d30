#pragma once
// Name dispatch: every dispatcher maps a requested name to the procedure of
// that item for its service. The names come from the catalogue; a table
// per service, built once, binds each catalogue position to a procedure.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"

namespace package {

using host::Ref;
using KernelRef = const Ref<host::IKernel>&;
using ModelRef = const Ref<host::IComponentModel>&;

// An item procedure: fills the object it is given and returns it.
template <class Obj>
using ItemProcedure = std::function<Ref<Obj>(KernelRef, ModelRef, Ref<Obj>&)>;

// A method body: runs the method on the host's method context.
using BodyProcedure = std::function<void(KernelRef, ModelRef, const std::string& name,
                                         Ref<host::IDDItem>& obj, bool in_abort)>;

template <class Procedure>
struct NamedProcedure {
  std::string_view name;
  Procedure procedure;
};

template <class Obj>
using Binding = NamedProcedure<ItemProcedure<Obj>>;
using BodyBinding = NamedProcedure<BodyProcedure>;

// The procedures of one service, by DD order within one kind.
template <class Procedure>
class ProcedureTable {
 public:
  // Every binding must name an item of the kind; a name outside the
  // catalogue is a fault of the component and is refused here.
  ProcedureTable(host::ItemKind kind, std::vector<NamedProcedure<Procedure>> bindings);

  // The procedure bound to the name, or null when the name matches no item
  // of the kind or the item has no procedure for this service yet.
  const Procedure* Find(std::string_view name) const;

 private:
  host::ItemKind kind_;
  std::vector<Procedure> procedures_;
};

template <class Obj>
class ServiceTable : public ProcedureTable<ItemProcedure<Obj>> {
 public:
  using ProcedureTable<ItemProcedure<Obj>>::ProcedureTable;

  // The dispatch rule: at the first (only) equal name, call the procedure
  // and store its result into obj; otherwise leave obj as it came.
  void Dispatch(KernelRef kernel, ModelRef model, std::string_view name, Ref<Obj>& obj) const {
    if (const auto* procedure = this->Find(name)) obj = (*procedure)(kernel, model, obj);
  }
};

// The variables' two procedures.
struct VariableBinding {
  std::string_view name;
  ItemProcedure<host::IDDVariable> attrs;
  ItemProcedure<host::IDDVariable> validity;
};

// Dispatchers -----------------------------------------------------------------
// Each takes its own copy of the name, as the host's request hands it over.

Ref<host::IDDVariable> DispatchVarAttrs(KernelRef kernel, ModelRef model, std::string name,
                                        Ref<host::IDDVariable>& obj);
bool DispatchVarValidity(KernelRef kernel, ModelRef model, std::string name,
                         Ref<host::IDDVariable>& obj);
Ref<host::IDDRefreshRelation> DispatchRefreshRelation(KernelRef kernel, ModelRef model,
                                                      std::string name,
                                                      Ref<host::IDDRefreshRelation>& obj);
Ref<host::IDDUnitRelation> DispatchUnitRelation(KernelRef kernel, ModelRef model, std::string name,
                                                Ref<host::IDDUnitRelation>& obj);
Ref<host::IDDWriteAsOneRelation> DispatchWriteAsOne(KernelRef kernel, ModelRef model,
                                                    std::string name,
                                                    Ref<host::IDDWriteAsOneRelation>& obj);
Ref<host::IDDEditDisplay> DispatchEditDisplayAttrs(KernelRef kernel, ModelRef model,
                                                   std::string name,
                                                   Ref<host::IDDEditDisplay>& obj);
Ref<host::IDDHartCommand> DispatchCmdAttrs(KernelRef kernel, ModelRef model, std::string name,
                                           Ref<host::IDDHartCommand>& obj);
Ref<host::IDDArray> DispatchArrayAttrs(KernelRef kernel, ModelRef model, std::string name,
                                       Ref<host::IDDArray>& obj);
Ref<host::IDDMemberCollection> DispatchCollectionAttrs(KernelRef kernel, ModelRef model,
                                                       std::string name,
                                                       Ref<host::IDDMemberCollection>& obj);
Ref<host::IDDMenu> DispatchMenuAttrs(KernelRef kernel, ModelRef model, std::string name,
                                     Ref<host::IDDMenu>& obj);
Ref<host::IDDMethod> DispatchMethodAttrs(KernelRef kernel, ModelRef model, std::string name,
                                         Ref<host::IDDMethod>& obj);
bool DispatchMethodValidity(KernelRef kernel, ModelRef model, std::string name,
                            Ref<host::IDDMethod>& obj);
void DispatchMethodBody(KernelRef kernel, ModelRef model, std::string name, Ref<host::IDDItem>& obj,
                        bool& in_abort);

}  // namespace package
