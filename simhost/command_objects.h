/*
 * Declares those objects: each pairs the SimObject base, or SimItem for the command and the
 * collection, with the host interface it implements, keeps every setter's value in a private field
 * and offers read accessors that the lookups use. SimCommand and SimCollection forward
 * SetReference and AsItem to SimItem's implementations. The lookups take State by const reference.
 */
#pragma once
// The simulated host's command and collection objects, and its answers to
// the run-time lookups of array elements and collection members.
#include <optional>
#include <string>
#include <vector>

#include "simhost/objects.h"

namespace simhost {

class SimDataItem final : public SimObject, public host::IDataItem {
 public:
  explicit SimDataItem(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetItemType(std::int32_t type) override;
  void SetReference(const Ref<host::IItemRef>& ref) override;
  void SetMask(std::int32_t mask) override;
  void SetValue(const host::Variant& value) override;
  void SetIndexFlag(bool value) override;
  void SetInfoFlag(bool value) override;
  Json ToJson() const override;

 private:
  // Each field stays empty until its setter runs, so ToJson can leave out what was never set while
  // still writing a 0 or false that was.
  std::optional<std::int32_t> item_type_;
  // An optional around a Ref, so a reference set to Nothing is told apart from one never set.
  std::optional<Ref<host::IItemRef>> reference_;
  std::optional<std::int32_t> mask_;
  std::optional<host::Variant> value_;
  std::optional<bool> index_flag_;
  std::optional<bool> info_flag_;
};

class SimDataItemList final : public SimObject, public host::IDataItemList {
 public:
  explicit SimDataItemList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IDataItem>& item, std::int32_t before, std::int32_t after) override;
  Json ToJson() const override;

 private:
  // Kept in whatever order InsertAt places items, which ToJson reproduces.
  std::vector<Ref<host::IDataItem>> items_;
};

class SimTransaction final : public SimObject, public host::ITransaction {
 public:
  explicit SimTransaction(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetNumber(std::int16_t number) override;
  Ref<host::IDataItemList> Request() override;
  void SetRequest(const Ref<host::IDataItemList>& list) override;
  Ref<host::IDataItemList> Reply() override;
  void SetReply(const Ref<host::IDataItemList>& list) override;
  Json ToJson() const override;

 private:
  std::optional<std::int16_t> number_;
  // request_ and reply_ are optional Refs for the same reason as reference_ above: a SetRequest
  // with Nothing still counts as set.
  std::optional<Ref<host::IDataItemList>> request_;
  std::optional<Ref<host::IDataItemList>> reply_;
};

class SimTransactionList final : public SimObject, public host::ITransactionList {
 public:
  // Its class name is given here as text, where the other classes pass kClassName.
  explicit SimTransactionList(std::shared_ptr<State> s)
      : SimObject(std::move(s), "TransactionList") {}
  void Add(const Ref<host::ITransaction>& transaction) override;
  Json ToJson() const override;
  // Lets SimCommand::ToJson leave out a command whose transaction list is empty.
  std::size_t size() const { return transactions_.size(); }

 private:
  std::vector<Ref<host::ITransaction>> transactions_;
};

class SimResponseCode final : public SimObject, public host::IResponseCode {
 public:
  explicit SimResponseCode(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetCode(std::int16_t code) override;
  void SetCodeType(std::int32_t type) override;
  void SetDescription(const std::string& text) override;
  void SetHelp(const std::string& text) override;
  Json ToJson() const override;

 private:
  std::optional<std::int16_t> code_;
  std::optional<std::int32_t> code_type_;
  std::optional<std::string> description_;
  std::optional<std::string> help_;
};

class SimResponseCodeList final : public SimObject, public host::IResponseCodeList {
 public:
  explicit SimResponseCodeList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::IResponseCode>& code) override;
  Json ToJson() const override;

 private:
  std::vector<Ref<host::IResponseCode>> codes_;
};

class SimCommand final : public SimItem, public host::IDDHartCommand {
 public:
  explicit SimCommand(std::shared_ptr<State> s);
  // Both forward to SimItem's implementations, as SimCollection's do.
  void SetReference(const Ref<host::IItemRef>& ref) override { SetReferenceImpl(ref); }
  Ref<host::IDDItem> AsItem() override { return AsItemImpl(); }
  void SetNumber(std::int16_t number) override;
  void SetOperation(std::int32_t operation) override;
  Ref<host::ITransactionList> Transactions() override;
  Ref<host::IResponseCodeList> ResponseCodes() override;
  void SetResponseCodes(const Ref<host::IResponseCodeList>& list) override;
  Json ToJson() const override;

 private:
  std::optional<std::int16_t> number_;
  std::optional<std::int32_t> operation_;
  // Made in the constructor and never replaced, so Transactions never returns Nothing.
  std::shared_ptr<SimTransactionList> transactions_;
  // Empty until SetResponseCodes, unlike the transaction list.
  std::optional<Ref<host::IResponseCodeList>> response_codes_;
};

class SimCollectionMember final : public SimObject, public host::ICollectionMember {
 public:
  explicit SimCollectionMember(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetName(const std::string& name) override;
  void SetReference(const Ref<host::IItemRef>& ref) override;
  void SetDescription(const std::string& text) override;
  void SetHelp(const std::string& text) override;
  Json ToJson() const override;
  // Empty when no name was set; FindCollectionMember's comparison with a string is then false.
  const std::optional<std::string>& name() const { return name_; }
  // Nothing both when no reference was set and when Nothing was set, and the lookup then answers
  // Nothing.
  Ref<host::IItemRef> reference() const { return reference_.value_or(nullptr); }

 private:
  std::optional<std::string> name_;
  std::optional<Ref<host::IItemRef>> reference_;
  std::optional<std::string> description_;
  std::optional<std::string> help_;
};

class SimMemberList final : public SimObject, public host::IMemberList {
 public:
  explicit SimMemberList(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void Add(const Ref<host::ICollectionMember>& member) override;
  // Members in Add order, which is the order FindCollectionMember searches them.
  const std::vector<Ref<host::ICollectionMember>>& members() const { return members_; }
  Json ToJson() const override;

 private:
  std::vector<Ref<host::ICollectionMember>> members_;
};

class SimCollection final : public SimItem, public host::IDDMemberCollection {
 public:
  explicit SimCollection(std::shared_ptr<State> s) : SimItem(std::move(s), kClassName) {}
  void SetReference(const Ref<host::IItemRef>& ref) override { SetReferenceImpl(ref); }
  Ref<host::IDDItem> AsItem() override { return AsItemImpl(); }
  void SetLabel(const std::string& text) override;
  Ref<host::IMemberList> Members() override;
  void SetMembers(const Ref<host::IMemberList>& list) override;
  // Nothing before SetMembers; FindCollectionMember's cast then fails and it answers Nothing.
  const Ref<host::IMemberList>& members() const { return members_; }
  Json ToJson() const override;

 private:
  std::optional<std::string> label_;
  Ref<host::IMemberList> members_;
  // Set by SetMembers alone; members_ cannot show a call that set Nothing.
  bool members_set_ = false;
};

// What the kernel answers from the objects as the component filled them:
// the registered item that the element of that index (or the member of that
// name) refers to, or Nothing when there is no such element or member, when
// it has no reference, or when nothing is registered under it.
Ref<host::IDDItem> FindArrayElement(const State& state, const Ref<host::IDDArray>& array,
                                    const host::Variant& index);
// The member's name must come as a String variant; any other kind of Variant finds nothing.
Ref<host::IDDItem> FindCollectionMember(const State& state,
                                        const Ref<host::IDDMemberCollection>& collection,
                                        const host::Variant& member);

}  // namespace simhost
