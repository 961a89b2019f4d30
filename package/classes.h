/*
 * Declares the two host-facing classes: KernelInformation reports the package's identity, icons
 * and menu names, and DDDataModel registers and evaluates the device description's items. It also
 * declares a module-wide count of live objects. Both classes inherit LiveObject privately, so each
 * instance adds one to the count when constructed and removes it when destroyed. The count
 * therefore reaches zero only when no instance of either class is left.
 */
#pragma once
// The two creatable classes of the package and the count of its live objects.
#include "host/component.h"

namespace package {

// The full path of the server's file, as it was loaded.
std::string ServerFile(const char* source);

// Objects and server locks alive in this module; the server may be
// unloaded only at zero.
long LiveObjects();
// Add and release must pair: each AddLiveObject needs exactly one ReleaseLiveObject, or
// LiveObjects never returns to zero.
void AddLiveObject();
void ReleaseLiveObject();

// Counts itself among the live objects for as long as it exists.
class LiveObject {
 public:
  LiveObject() { AddLiveObject(); }
  // A copy is a new object, so this delegates to the default constructor and the copy is counted
  // once more; copying one object to make two raises the count by one.
  LiveObject(const LiveObject&) : LiveObject() {}
  // Assignment leaves the count alone, because both sides already exist and are already counted.
  LiveObject& operator=(const LiveObject&) = default;
  ~LiveObject() { ReleaseLiveObject(); }
};

// Private inheritance of LiveObject adds the counting without exposing it through the host
// interface.
class KernelInformation final : public host::IKernelInformation, private LiveObject {
 public:
  host::Ref<platform::IPicture> ManufacturerIcon() override;
  std::string ManufacturerName() override;
  host::Ref<platform::IPicture> DeviceIcon() override;
  std::string DeviceName() override;
  std::string DeviceDescription() override;
  std::string ExternalHelpFile() override;
  // Gives a menu name for a standard menu id, or an empty string for any id that is not mapped.
  std::string StdMenuEntry(std::int32_t menu_id) override;
  std::string ExtMenuEntry(std::int32_t index) override;
  // Output parameters; the implementation leaves all three unchanged for any index.
  void GetExtMenuDescription(std::int32_t index, std::int32_t& application_id, std::string& name,
                             std::string& description) override;
  // Gives the directory of the loaded server file, not the file itself.
  std::string ServerPath() override;
  std::string ServerName() override;
  std::string GetLocalVersion() override;
};

// Each Init method forwards to a registration procedure; each Compute method and ExecuteMethodBody
// forwards to a name dispatcher.
class DDDataModel final : public host::IDDDataModel, private LiveObject {
 public:
  host::Ref<platform::ICollection> GetCompilerAttrs() override;
  void InitVariables(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitCommands(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitCollections(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitMenus(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitEditDisplays(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitMethods(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitRelations(ModelRef model, ListRef command_list, ListRef relation_list) override;
  void InitArrays(ModelRef model, ListRef command_list, ListRef relation_list) override;
  // obj is in and out: it is replaced when a procedure is bound to name, and it is returned either
  // way. The other Compute methods that return an object follow the same rule.
  host::Ref<host::IDDArray> ComputeArrayAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                              host::Ref<host::IDDArray>& obj) override;
  host::Ref<host::IDDHartCommand> ComputeCmdAttrs(KernelRef kernel, ModelRef model,
                                                  std::string& name,
                                                  host::Ref<host::IDDHartCommand>& obj) override;
  host::Ref<host::IDDMemberCollection> ComputeCollectionAttrs(
      KernelRef kernel, ModelRef model, std::string& name,
      host::Ref<host::IDDMemberCollection>& obj) override;
  host::Ref<host::IDDEditDisplay> ComputeEditDisplayAttrs(
      KernelRef kernel, ModelRef model, std::string& name,
      host::Ref<host::IDDEditDisplay>& obj) override;
  host::Ref<host::IDDMenu> ComputeMenuAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                            host::Ref<host::IDDMenu>& obj) override;
  host::Ref<host::IDDMethod> ComputeMethodAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                                host::Ref<host::IDDMethod>& obj) override;
  host::Ref<host::IDDRefreshRelation> ComputeRefreshSpecifier(
      KernelRef kernel, ModelRef model, std::string& name,
      host::Ref<host::IDDRefreshRelation>& obj) override;
  host::Ref<host::IDDUnitRelation> ComputeUnitSpecifier(
      KernelRef kernel, ModelRef model, std::string& name,
      host::Ref<host::IDDUnitRelation>& obj) override;
  host::Ref<host::IDDVariable> ComputeVarAttrs(KernelRef kernel, ModelRef model, std::string& name,
                                               host::Ref<host::IDDVariable>& obj) override;
  host::Ref<host::IDDWriteAsOneRelation> ComputeWriteAsOneSpecifier(
      KernelRef kernel, ModelRef model, std::string& name,
      host::Ref<host::IDDWriteAsOneRelation>& obj) override;
  void ExecuteMethodBody(KernelRef kernel, ModelRef model, std::string& name,
                         host::Ref<host::IDDItem>& obj, bool& in_abort) override;
  bool ComputeMethodValidity(KernelRef kernel, ModelRef model, std::string& name,
                             host::Ref<host::IDDMethod>& obj) override;
  // Answered by the variable attrs table, not by a table of its own.
  host::Ref<host::IDDVariable> ComputeVarType(KernelRef kernel, ModelRef model, std::string& name,
                                              host::Ref<host::IDDVariable>& obj) override;
  bool ComputeVarValidity(KernelRef kernel, ModelRef model, std::string& name,
                          host::Ref<host::IDDVariable>& obj) override;
};

}  // namespace package
