/*
 * Registers every catalogue item of a kind with the host model. For each entry it creates the
 * item's object and an item reference holding the entry's name and kind. It attaches the reference
 * to the object and adds the object to the model's Items. Commands and relations also add the
 * reference to the list the host passed in.
 */
#include "package/registration.h"

#include "package/catalogue.h"

namespace package {
namespace {

// One item: object, reference, Init, the kind's list (commands and
// relations), Reference, AsItem, Items.Add, in this order.
template <class Obj>
void RegisterItem(ModelArg model, std::string_view name, host::ItemKind kind,
                  const Ref<host::IReferenceList>* list) {
  auto obj = host::New<Obj>();
  auto ref = host::New<host::IItemRef>();
  ref->Init(std::string(name), kind);
  // A null list pointer means the kind is not put in any list.
  if (list) host::Require(*list, "Register")->Add(ref, 0, 0);
  obj->SetReference(ref);
  auto item = obj->AsItem();
  host::Require(host::Require(model, "Register")->Items(), "Items")->Add(item);
}

template <class Obj>
void RegisterKind(ModelArg model, host::ItemKind kind, const Ref<host::IReferenceList>* list) {
  // Items are registered in catalogue order, one per entry.
  for (const auto& entry : Catalogue(kind)) RegisterItem<Obj>(model, entry.name, kind, list);
}

}  // namespace

// Registers one variable by name; variables are never added to a list.
void RegisterVariable(ModelArg model, std::string_view name) {
  RegisterItem<host::IDDVariable>(model, name, host::KIND_VARIABLE, nullptr);
}

void RegisterVariables(ModelArg model, ListRef, ListRef) {
  for (const auto& entry : Catalogue(host::KIND_VARIABLE)) RegisterVariable(model, entry.name);
}

// The list's address is passed so that RegisterItem can tell listed kinds from unlisted ones by
// null; the pointer is used only during this call.
void RegisterCommands(ModelArg model, ListRef command_list, ListRef) {
  RegisterKind<host::IDDHartCommand>(model, host::KIND_COMMAND, &command_list);
}

void RegisterMenus(ModelArg model, ListRef, ListRef) {
  RegisterKind<host::IDDMenu>(model, host::KIND_MENU, nullptr);
}

void RegisterEditDisplays(ModelArg, ListRef, ListRef) {}

void RegisterMethods(ModelArg model, ListRef, ListRef) {
  RegisterKind<host::IDDMethod>(model, host::KIND_METHOD, nullptr);
}

// Both relation kinds share the relation list, and unit relations go in first.
void RegisterRelations(ModelArg model, ListRef, ListRef relation_list) {
  RegisterKind<host::IDDUnitRelation>(model, host::KIND_UNIT_RELATION, &relation_list);
  RegisterKind<host::IDDRefreshRelation>(model, host::KIND_REFRESH_RELATION, &relation_list);
}

void RegisterArrays(ModelArg model, ListRef, ListRef) {
  RegisterKind<host::IDDArray>(model, host::KIND_ARRAY, nullptr);
}

void RegisterCollections(ModelArg model, ListRef, ListRef) {
  RegisterKind<host::IDDMemberCollection>(model, host::KIND_COLLECTION, nullptr);
}

}  // namespace package
