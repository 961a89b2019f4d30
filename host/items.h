/*
 * Declares how items are named and reached. An IItemRef pairs a name with an ItemKind, and the
 * item collection, the kernel's lookups and the lists here all take such references. Every typed
 * item interface derives from IItemView, which holds the item's reference and leads to the generic
 * IDDItem. IDDItem's As methods lead back to the typed views. The component model supplies the
 * item collection and the message log, and it hands out a method context for a given item and
 * name.
 */
#pragma once
// References, items, the kernel, the component model and their lists.
#include <cstdint>
#include <string>

#include "host/object.h"
#include "host/variant.h"

namespace host {

// The int32 that IItemRef::Init takes and that Kind returns. There is one value for each of the
// ten typed views that IDDItem offers.
enum ItemKind : std::int32_t {
  KIND_VARIABLE = 0,
  KIND_COMMAND = 1,
  KIND_MENU = 2,
  KIND_EDIT_DISPLAY = 3,
  KIND_METHOD = 4,
  KIND_REFRESH_RELATION = 5,
  KIND_UNIT_RELATION = 6,
  KIND_WRITE_AS_ONE_RELATION = 7,
  KIND_ARRAY = 8,
  KIND_COLLECTION = 9,
};

// These forward declarations let IDDItem and IComponentModel name the typed views without
// including their headers, which themselves include this one.
class IDDItem;
class IDDVariable;
class IDDHartCommand;
class IDDMenu;
class IDDEditDisplay;
class IDDMethod;
class IDDRefreshRelation;
class IDDUnitRelation;
class IDDWriteAsOneRelation;
class IDDArray;
class IDDMemberCollection;
class IMethodContext;

class IItemRef : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ItemRef";
  // host::New takes no arguments, so a reference made with New<IItemRef> gets its name and kind
  // only through Init.
  virtual void Init(const std::string& name, std::int32_t kind) = 0;
  virtual std::string Name() = 0;
  virtual std::int32_t Kind() = 0;
};

// The generic facet of every registered item, with one typed view per kind.
class IDDItem : public virtual IObject {
 public:
  // Each As method returns a shared pointer to one typed interface.
  virtual Ref<IItemRef> Reference() = 0;
  virtual Ref<IDDVariable> AsVariable() = 0;
  virtual Ref<IDDHartCommand> AsCommand() = 0;
  virtual Ref<IDDMenu> AsMenu() = 0;
  virtual Ref<IDDEditDisplay> AsEditDisplay() = 0;
  virtual Ref<IDDMethod> AsMethod() = 0;
  virtual Ref<IDDRefreshRelation> AsRefreshRelation() = 0;
  virtual Ref<IDDUnitRelation> AsUnitRelation() = 0;
  virtual Ref<IDDWriteAsOneRelation> AsWriteAsOneRelation() = 0;
  virtual Ref<IDDArray> AsArray() = 0;
  virtual Ref<IDDMemberCollection> AsCollection() = 0;
};

// What every item interface has: its reference (set at registration) and
// its generic facet.
class IItemView : public virtual IObject {
 public:
  virtual void SetReference(const Ref<IItemRef>& ref) = 0;
  // AsItem returns the generic facet, completing the round trip with IDDItem's As methods.
  virtual Ref<IDDItem> AsItem() = 0;
};

// These two interfaces add nothing to IItemView and have no kClassName, so host::New cannot create
// them.
class IDDEditDisplay : public IItemView {};
class IDDWriteAsOneRelation : public IItemView {};

// An ordered list of references: action lists, CommandList, RelationList.
// Add(ref, 0, 0) appends; Add(ref, 1, 0) places the reference before the
// others.
class IReferenceList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ReferenceList";
  // The int32 position arguments follow the rule in the comment on this class. For example,
  // Add(ref, 0, 0) called three times gives the references in call order.
  virtual void Add(const Ref<IItemRef>& ref, std::int32_t before, std::int32_t after) = 0;
};

class IRelationItemList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "RelationItemList";
  // Unlike IReferenceList, Add takes no position arguments.
  virtual void Add(const Ref<IItemRef>& ref) = 0;
};

class IDDRefreshRelation : public IItemView {
 public:
  static constexpr const char* kClassName = "DDRefreshRelation";
  // A refresh relation keeps two separate lists, update items and watch items. Each has a getter
  // for the current list and a setter to replace it.
  virtual Ref<IRelationItemList> UpdateItems() = 0;
  virtual void SetUpdateItems(const Ref<IRelationItemList>& list) = 0;
  virtual Ref<IRelationItemList> WatchItems() = 0;
  virtual void SetWatchItems(const Ref<IRelationItemList>& list) = 0;
};

class IDDUnitRelation : public IItemView {
 public:
  static constexpr const char* kClassName = "DDUnitRelation";
  // The unit variable is set as one reference, and the dependent items are kept as a list.
  virtual void SetUnitVariable(const Ref<IItemRef>& ref) = 0;
  virtual Ref<IRelationItemList> DependentItems() = 0;
  virtual void SetDependentItems(const Ref<IRelationItemList>& list) = 0;
};

class IItemCollection : public virtual IObject {
 public:
  virtual void Add(const Ref<IDDItem>& item) = 0;
  // Lookup takes an IItemRef, so it uses both the name and the kind.
  virtual Ref<IDDItem> Item(const Ref<IItemRef>& ref) = 0;
};

class IMessageLog : public virtual IObject {
 public:
  virtual void AddMessage(const std::string& text) = 0;
};

class IKernel : public virtual IObject {
 public:
  // Each Get method resolves a reference directly to its typed interface, without going through
  // IDDItem.
  virtual Ref<IDDVariable> GetVariable(const Ref<IItemRef>& ref) = 0;
  virtual Ref<IDDArray> GetArray(const Ref<IItemRef>& ref) = 0;
  virtual Ref<IDDMemberCollection> GetCollection(const Ref<IItemRef>& ref) = 0;
  virtual Ref<IDDMethod> GetMethod(const Ref<IItemRef>& ref) = 0;
  // Nothing when the array has no element of that index.
  virtual Ref<IDDItem> GetArrayElement(const Ref<IDDArray>& array, const Variant& index) = 0;
  // Nothing when the collection has no member of that name.
  virtual Ref<IDDItem> GetCollectionMember(const Ref<IDDMemberCollection>& collection,
                                           const Variant& member) = 0;
};

class IComponentModel : public virtual IObject {
 public:
  // The model gives access to the item collection and the message log.
  virtual Ref<IItemCollection> Items() = 0;
  virtual Ref<IMessageLog> MessageLog() = 0;
  // A context is requested for an item and a name together.
  virtual Ref<IMethodContext> GetMethodContext(const Ref<IDDItem>& item, const std::string& name) = 0;
};

}  // namespace host
