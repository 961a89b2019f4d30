/*
 * Declares the two interfaces the component answers for the host. IKernelInformation reports the
 * package: its icons, names, description, help file, menu entries, server path and name, and
 * version. IDDDataModel builds and evaluates the item model. Its Init methods each receive the
 * component model together with the command and relation reference lists. Its Compute methods each
 * receive the kernel, the model, the item's name and the current item object, and return an object
 * of that item's interface. Method bodies run through ExecuteMethodBody, and the validity of
 * methods and variables is computed on request.
 */
#pragma once
// The two interfaces the component implements for the host: the package
// identity and the data-model facade.
#include <cstdint>
#include <string>

#include "host/commands.h"
#include "host/items.h"
#include "host/menus.h"
#include "host/methods.h"
#include "host/variables.h"
#include "platform/collection.h"
#include "platform/picture.h"

namespace host {

class IKernelInformation : public virtual IObject {
 public:
  // Both icons are returned as platform pictures, and the names and description as plain strings.
  virtual Ref<platform::IPicture> ManufacturerIcon() = 0;
  virtual std::string ManufacturerName() = 0;
  virtual Ref<platform::IPicture> DeviceIcon() = 0;
  virtual std::string DeviceName() = 0;
  virtual std::string DeviceDescription() = 0;
  virtual std::string ExternalHelpFile() = 0;
  // Standard entries are looked up by menu id, and extension entries by index.
  virtual std::string StdMenuEntry(std::int32_t menu_id) = 0;
  virtual std::string ExtMenuEntry(std::int32_t index) = 0;
  // Returns its results through three out parameters rather than a return value, so the caller's
  // variables are overwritten.
  virtual void GetExtMenuDescription(std::int32_t index, std::int32_t& application_id,
                                     std::string& name, std::string& description) = 0;
  virtual std::string ServerPath() = 0;
  virtual std::string ServerName() = 0;
  // Reported as a string, with no numeric parts.
  virtual std::string GetLocalVersion() = 0;
};

// The aliases pass every shared pointer as a const reference, so a call does not change its
// reference count on the way in.
class IDDDataModel : public virtual IObject {
 public:
  using KernelRef = const Ref<IKernel>&;
  using ModelRef = const Ref<IComponentModel>&;
  using ListRef = const Ref<IReferenceList>&;

  // Returns a platform collection rather than a host interface.
  virtual Ref<platform::ICollection> GetCompilerAttrs() = 0;
  // Each Init method has the same signature: the model and the two reference lists. Only the
  // method name tells which kind of item it sets up.
  virtual void InitVariables(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitCommands(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitCollections(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitMenus(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitEditDisplays(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitMethods(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitRelations(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  virtual void InitArrays(ModelRef model, ListRef command_list, ListRef relation_list) = 0;
  // name and obj are non-const references, so the signature allows the component to rewrite them.
  // The result is a separate return value of the same interface as obj.
  virtual Ref<IDDArray> ComputeArrayAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                          Ref<IDDArray>& obj) = 0;
  virtual Ref<IDDHartCommand> ComputeCmdAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                              Ref<IDDHartCommand>& obj) = 0;
  virtual Ref<IDDMemberCollection> ComputeCollectionAttrs(KernelRef kernel, ModelRef model,
                                                          std::string& name,
                                                          Ref<IDDMemberCollection>& obj) = 0;
  virtual Ref<IDDEditDisplay> ComputeEditDisplayAttrs(KernelRef kernel, ModelRef model,
                                                      std::string& name,
                                                      Ref<IDDEditDisplay>& obj) = 0;
  virtual Ref<IDDMenu> ComputeMenuAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                        Ref<IDDMenu>& obj) = 0;
  virtual Ref<IDDMethod> ComputeMethodAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                            Ref<IDDMethod>& obj) = 0;
  // Relations follow the same pattern as items: a specifier object of the relation's own interface
  // is returned.
  virtual Ref<IDDRefreshRelation> ComputeRefreshSpecifier(KernelRef kernel, ModelRef model,
                                                          std::string& name,
                                                          Ref<IDDRefreshRelation>& obj) = 0;
  virtual Ref<IDDUnitRelation> ComputeUnitSpecifier(KernelRef kernel, ModelRef model,
                                                    std::string& name,
                                                    Ref<IDDUnitRelation>& obj) = 0;
  virtual Ref<IDDVariable> ComputeVarAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                           Ref<IDDVariable>& obj) = 0;
  virtual Ref<IDDWriteAsOneRelation> ComputeWriteAsOneSpecifier(KernelRef kernel, ModelRef model,
                                                                std::string& name,
                                                                Ref<IDDWriteAsOneRelation>& obj) = 0;
  // The item is passed as the generic IDDItem, not as IDDMethod. in_abort is passed by reference,
  // so the call can report through it.
  virtual void ExecuteMethodBody(KernelRef kernel, ModelRef model, std::string& name,
                                 Ref<IDDItem>& obj, bool& in_abort) = 0;
  // Returns validity as a bool, apart from the Validity flag that IDDMethod stores through
  // SetValidity.
  virtual bool ComputeMethodValidity(KernelRef kernel, ModelRef model, std::string& name,
                                     Ref<IDDMethod>& obj) = 0;
  // Returns an IDDVariable, like ComputeVarAttrs, rather than a type descriptor.
  virtual Ref<IDDVariable> ComputeVarType(KernelRef kernel, ModelRef model, std::string& name,
                                          Ref<IDDVariable>& obj) = 0;
  // Returns validity as a bool, apart from the flag that IDDVariable stores through SetValidity.
  virtual bool ComputeVarValidity(KernelRef kernel, ModelRef model, std::string& name,
                                  Ref<IDDVariable>& obj) = 0;
};

}  // namespace host
