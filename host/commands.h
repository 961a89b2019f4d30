/*
 * Declares the interfaces that describe a HART command, an array and a member collection to the
 * host. A command holds a transaction list and a response code list. Each transaction carries a
 * request list and a reply list of data items. An array holds an element list and a collection
 * holds a member list, and each entry names an item through an IItemRef. Interfaces with a
 * kClassName are made with host::New, which takes no arguments, so each object is filled through
 * its setters after it is created.
 */
#pragma once
// Commands, arrays and collections: the host objects their procedures fill
// and what the run-time lookups use of them.
#include <cstdint>
#include <string>

#include "host/items.h"

namespace host {

// Commands -------------------------------------------------------------------

enum CommandOperation : std::int32_t {
  // Passed to IDDHartCommand::SetOperation as a plain int32, which matches this enum's underlying
  // type.
  OPERATION_READ = 0,
  OPERATION_WRITE = 1,
  OPERATION_COMMAND = 2,
};

// Values passed to IDataItem::SetItemType.
enum DataItemType : std::int32_t {
  DATA_ITEM_CONSTANT = 0,
  DATA_ITEM_REFERENCE = 1,
};

// Values passed to IResponseCode::SetCodeType. The code itself is set separately, as a 16-bit
// number, through SetCode.
enum ResponseCodeType : std::int32_t {
  RC_SUCCESS = 0,
  RC_DATA_ENTRY_WARNING = 1,
  RC_MISC_WARNING = 2,
  RC_DATA_ENTRY_ERROR = 3,
  RC_MODE_ERROR = 4,
  RC_PROCESS_ERROR = 5,
  RC_MISC_ERROR = 6,
};

// One field of a request or reply frame.
class IDataItem : public virtual IObject {
 public:
  static constexpr const char* kClassName = "DataItem";
  // Each setter takes a plain int32 or bool, so the enums above are passed as their numbers.
  virtual void SetItemType(std::int32_t type) = 0;
  virtual void SetReference(const Ref<IItemRef>& ref) = 0;
  virtual void SetMask(std::int32_t mask) = 0;
  // The value is a host Variant, so a field can keep the kind of its value, such as an integer or
  // a text.
  virtual void SetValue(const Variant& value) = 0;
  virtual void SetIndexFlag(bool value) = 0;
  virtual void SetInfoFlag(bool value) = 0;
};

// Add(item, 1, 0) places the item before the others; (0, 0) appends.
class IDataItemList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "DataItemList";
  // The before and after arguments select the position, as the comment on this class shows.
  virtual void Add(const Ref<IDataItem>& item, std::int32_t before, std::int32_t after) = 0;
};

// A transaction has no identity beyond its 16-bit number and its two lists.
class ITransaction : public virtual IObject {
 public:
  static constexpr const char* kClassName = "Transaction";
  virtual void SetNumber(std::int16_t number) = 0;
  // Request and Reply read the lists the transaction holds. The setters let a list built with
  // New<IDataItemList> take their place.
  virtual Ref<IDataItemList> Request() = 0;
  virtual void SetRequest(const Ref<IDataItemList>& list) = 0;
  virtual Ref<IDataItemList> Reply() = 0;
  virtual void SetReply(const Ref<IDataItemList>& list) = 0;
};

// The command's own list of transactions; the host makes it with the command.
class ITransactionList : public virtual IObject {
 public:
  // This interface has no kClassName, so host::New<ITransactionList> does not compile, and a list
  // is reached only through IDDHartCommand::Transactions.
  virtual void Add(const Ref<ITransaction>& transaction) = 0;
};

class IResponseCode : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ResponseCode";
  // The response code is a 16-bit number, separate from its type, description and help text.
  virtual void SetCode(std::int16_t code) = 0;
  virtual void SetCodeType(std::int32_t type) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

class IResponseCodeList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ResponseCodeList";
  virtual void Add(const Ref<IResponseCode>& code) = 0;
};

// A command is one of the typed views over an item, so it also carries the reference and generic
// facet of IItemView.
class IDDHartCommand : public IItemView {
 public:
  static constexpr const char* kClassName = "DDHartCommand";
  virtual void SetNumber(std::int16_t number) = 0;
  virtual void SetOperation(std::int32_t operation) = 0;
  // Transactions has no setter, unlike ResponseCodes, so transactions go into the list the command
  // already holds.
  virtual Ref<ITransactionList> Transactions() = 0;
  virtual Ref<IResponseCodeList> ResponseCodes() = 0;
  virtual void SetResponseCodes(const Ref<IResponseCodeList>& list) = 0;
};

// Arrays ---------------------------------------------------------------------

class IArrayElement : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ArrayElement";
  // The index is read back as well as set, so an element knows its own index apart from its
  // position in the list.
  virtual std::int16_t Index() = 0;
  virtual void SetIndex(std::int16_t index) = 0;
  virtual void SetReference(const Ref<IItemRef>& ref) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

class IElementList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "ElementList";
  virtual void Add(const Ref<IArrayElement>& element, std::int32_t before, std::int32_t after) = 0;
  // Valid positions for Item run from 1 through Count(). With Count() equal to 3, Item(3) is the
  // last element.
  virtual std::int32_t Count() = 0;
  // 1-based, in the list's order.
  virtual Ref<IArrayElement> Item(std::int32_t position) = 0;
};

class IDDArray : public IItemView {
 public:
  static constexpr const char* kClassName = "DDArray";
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ref<IElementList> Elements() = 0;
  // Elements and SetElements work like the request and reply lists of a transaction: they read the
  // current list or replace it.
  virtual void SetElements(const Ref<IElementList>& list) = 0;
};

// Collections ----------------------------------------------------------------

class ICollectionMember : public virtual IObject {
 public:
  static constexpr const char* kClassName = "CollectionMember";
  // A member is identified by its name within the collection, and it refers to an item through
  // SetReference.
  virtual void SetName(const std::string& name) = 0;
  virtual void SetReference(const Ref<IItemRef>& ref) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
};

// Add appends.
class IMemberList : public virtual IObject {
 public:
  static constexpr const char* kClassName = "MemberList";
  virtual void Add(const Ref<ICollectionMember>& member) = 0;
};

class IDDMemberCollection : public IItemView {
 public:
  static constexpr const char* kClassName = "DDMemberCollection";
  virtual void SetLabel(const std::string& text) = 0;
  virtual Ref<IMemberList> Members() = 0;
  // Members reads the current list, and SetMembers replaces it.
  virtual void SetMembers(const Ref<IMemberList>& list) = 0;
};

}  // namespace host
