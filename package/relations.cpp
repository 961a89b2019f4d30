/*
 * Turns the fixed relation definitions into bindings for the dispatch tables. Each binding's
 * procedure fills the relation object it is given. For refresh relations it installs new update
 * and watch lists and adds a new variable reference for each name. For unit relations it sets the
 * unit variable and fills a new dependent list the same way. New references are made on every
 * call.
 */
#include "package/relations.h"

#include "package/bindings.h"

namespace package {
namespace {

Ref<host::IItemRef> VariableRef(std::string_view name) {
  auto ref = host::New<host::IItemRef>();
  ref->Init(std::string(name), host::KIND_VARIABLE);
  return ref;
}

// Adds one fresh reference per name, reading the list from the relation
// before every addition, as the host expects.
template <class Getter>
void AddAll(std::span<const std::string_view> names, Getter list) {
  for (auto name : names) {
    auto ref = VariableRef(name);
    host::Require(list(), "RelationItemList")->Add(ref);
  }
}

Ref<host::IDDRefreshRelation> FillRefresh(const RefreshRelationDef& def,
                                          Ref<host::IDDRefreshRelation>& obj) {
  // Require's result is bound by reference and used for every step below.
  const auto& relation = host::Require(obj, "RefreshRelation");
  // A new list is installed before anything is added, so the names land only in a list made by
  // this call.
  relation->SetUpdateItems(host::New<host::IRelationItemList>());
  AddAll(def.update_items, [&] { return relation->UpdateItems(); });
  relation->SetWatchItems(host::New<host::IRelationItemList>());
  AddAll(def.watch_items, [&] { return relation->WatchItems(); });
  return obj;
}

Ref<host::IDDUnitRelation> FillUnit(const UnitRelationDef& def, Ref<host::IDDUnitRelation>& obj) {
  const auto& relation = host::Require(obj, "UnitRelation");
  relation->SetUnitVariable(VariableRef(def.unit_variable));
  relation->SetDependentItems(host::New<host::IRelationItemList>());
  AddAll(def.dependent_items, [&] { return relation->DependentItems(); });
  return obj;
}

}  // namespace

std::vector<Binding<host::IDDRefreshRelation>> RefreshRelationBindings() {
  std::vector<Binding<host::IDDRefreshRelation>> out;
  for (const auto& def : RefreshRelations()) {
    // The lambda captures def by reference. def is an element of the namespace-scope array behind
    // RefreshRelations, so it outlives the static table that holds the lambda.
    out.push_back({def.name, [&def](KernelRef, ModelRef, Ref<host::IDDRefreshRelation>& obj) {
                     return FillRefresh(def, obj);
                   }});
  }
  return out;
}

std::vector<Binding<host::IDDUnitRelation>> UnitRelationBindings() {
  std::vector<Binding<host::IDDUnitRelation>> out;
  for (const auto& def : UnitRelations()) {
    // Same capture as the refresh bindings, over the array behind UnitRelations.
    out.push_back({def.name, [&def](KernelRef, ModelRef, Ref<host::IDDUnitRelation>& obj) {
                     return FillUnit(def, obj);
                   }});
  }
  return out;
}

}  // namespace package
