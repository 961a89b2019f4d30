#pragma once
// A collection as a declarative record: an optional label and its members
// in DD order. ComputeCollection (collection.cpp) turns a record into the
// host calls. Collections are constant: nothing is read or looked up.
#include <optional>
#include <string_view>
#include <vector>

#include "host/commands.h"

namespace collections {

using host::Ref;

struct MemberDef {
  std::string_view name;
  std::string_view item;
  host::ItemKind kind = host::KIND_VARIABLE;
  std::string_view description;
  std::string_view help;
};

struct CollectionDef {
  std::string_view name;
  std::optional<std::string_view> label;  // ten collections set none
  std::vector<MemberDef> members;
};

// Sets a new member list on the collection and fills it, in the record's
// order. The kernel and the model are not used: collections are constant.
Ref<host::IDDMemberCollection> ComputeCollection(const CollectionDef& def,
                                                 const Ref<host::IKernel>& kernel,
                                                 const Ref<host::IComponentModel>& model,
                                                 Ref<host::IDDMemberCollection>& obj);

const std::vector<CollectionDef>& AllCollections();
std::vector<CollectionDef> DeviceVariableCollections();
std::vector<CollectionDef> HostCollections();

}  // namespace collections
