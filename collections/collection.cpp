/*
 * Turns collection records into host member-collection objects and binds each record to its name.
 * ComputeCollection sets the optional label, installs an empty member list and adds one member per
 * record entry, each pointing at its item through a reference of the record's kind. AllCollections
 * joins the device-variable and host lists, and CollectionBindings gives every record to
 * BindRecords with ComputeCollection as the routine.
 */
#include <string>

#include "collections/collection_def.h"
#include "commands/bind_records.h"
#include "variables/engine.h"
#include "variables/join.h"

namespace collections {

Ref<host::IDDMemberCollection> ComputeCollection(const CollectionDef& def,
                                                 const Ref<host::IKernel>&,
                                                 const Ref<host::IComponentModel>&,
                                                 Ref<host::IDDMemberCollection>& obj) {
  const auto& collection = host::Require(obj, "DDMemberCollection");
  if (def.label) collection->SetLabel(std::string(*def.label));
  // Replaces the members of any earlier evaluation.
  collection->SetMembers(host::New<host::IMemberList>());
  for (const auto& m : def.members) {
    auto member = host::New<host::ICollectionMember>();
    member->SetName(std::string(m.name));
    member->SetReference(variables::NewRef(m.item, m.kind));
    member->SetDescription(std::string(m.description));
    member->SetHelp(std::string(m.help));
    host::Require(collection->Members(), "Members")->Add(member);
  }
  return obj;
}

const std::vector<CollectionDef>& AllCollections() {
  // Kept for the program's life: BindRecords captures a pointer to each record in this vector, so
  // it must never be rebuilt or resized once bindings exist.
  static const std::vector<CollectionDef> kAll =
      variables::Join(DeviceVariableCollections, HostCollections);
  return kAll;
}

}  // namespace collections

namespace package {

std::vector<Binding<host::IDDMemberCollection>> CollectionBindings() {
  return commands::BindRecords(collections::AllCollections(), &collections::ComputeCollection);
}

}  // namespace package
