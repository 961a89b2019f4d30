/*
 * Implements the simulated host's data items, transactions, response codes, commands and
 * collections, which record what a component sets on them, and the two run-time lookups over them.
 * Each setter holds a HostCallTimer on the shared State for the whole call, logs one line naming
 * what was set and stores the value in an optional, so ToJson writes only the fields a component
 * actually set. Lists keep references to child objects and serialise them through JsonOf in their
 * stored order. The lookups walk lists the component filled and resolve a found reference through
 * State::item_index, keyed by the reference's name and kind.
 */
#include "simhost/command_objects.h"

#include "simhost/sim_host.h"

namespace simhost {
namespace {

// Spells booleans as True and False, the same words Variant::ToString uses for a Boolean.
std::string Flag(bool b) { return b ? "True" : "False"; }

// One JSON array entry per element in list order, each from JsonOf; an empty list gives an empty
// array.
template <class T>
Json ListJson(const std::vector<Ref<T>>& list) {
  Json j = Json::array();
  for (const auto& e : list) j.push_back(JsonOf(e));
  return j;
}

// The registered item that a reference names, or Nothing.
Ref<host::IDDItem> Registered(const State& state, const Ref<host::IItemRef>& ref) {
  // Only a SimItemRef carries a name and kind to look up; any other implementation, and a null
  // reference, yields Nothing.
  auto r = std::dynamic_pointer_cast<SimItemRef>(ref);
  if (!r) return nullptr;
  // The index is keyed by name and kind together, so an item of the same name but another kind
  // does not match.
  auto it = state.item_index.find({r->name(), r->kind()});
  return it == state.item_index.end() ? nullptr : it->second;
}

}  // namespace

Json ReferenceJson(const Ref<host::IItemRef>& ref) {
  auto r = std::dynamic_pointer_cast<SimItemRef>(ref);
  // A reference that is not a SimItemRef, or is null, serialises as JSON null.
  if (!r) return Json();
  return Json{{"name", r->name()}, {"kind", SimHost::KindName(r->kind())}};
}

// Data items ------------------------------------------------------------------

void SimDataItem::SetItemType(std::int32_t type) {
  HostCallTimer timer(*state_);
  Log([&] { return "ItemType = " + std::to_string(type); });
  item_type_ = type;
}
void SimDataItem::SetReference(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Reference = " + IdOf(ref); });
  reference_ = ref;
}
void SimDataItem::SetMask(std::int32_t mask) {
  HostCallTimer timer(*state_);
  Log([&] { return "Mask = " + std::to_string(mask); });
  mask_ = mask;
}
void SimDataItem::SetValue(const host::Variant& value) {
  HostCallTimer timer(*state_);
  Log([&] { return "Value = " + value.ToString() + " (" + value.KindName() + ")"; });
  value_ = value;
}
void SimDataItem::SetIndexFlag(bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "IndexFlag = " + Flag(value); });
  index_flag_ = value;
}
void SimDataItem::SetInfoFlag(bool value) {
  HostCallTimer timer(*state_);
  Log([&] { return "InfoFlag = " + Flag(value); });
  info_flag_ = value;
}
Json SimDataItem::ToJson() const {
  Json j = Json::object();
  // The test is whether the optional is engaged, not its value: an item type of 0 or an index flag
  // of false set by the component still appears, while an unset field is left out.
  if (item_type_) j["itemType"] = *item_type_;
  // A reference set to Nothing still engages the optional, so it is written as a "reference" entry
  // holding null.
  if (reference_) j["reference"] = ReferenceJson(*reference_);
  if (mask_) j["mask"] = *mask_;
  if (value_) j["value"] = VariantJson(*value_);
  if (index_flag_) j["indexFlag"] = *index_flag_;
  if (info_flag_) j["infoFlag"] = *info_flag_;
  return j;
}

void SimDataItemList::Add(const Ref<host::IDataItem>& item, std::int32_t before,
                          std::int32_t after) {
  HostCallTimer timer(*state_);
  Log([&] {
    return "Add(" + IdOf(item) + ", " + std::to_string(before) + ", " + std::to_string(after) + ")";
  });
  // Where the item lands among the existing entries is left to InsertAt, which is given the before
  // and after arguments as passed.
  InsertAt(items_, item, before, after);
}
Json SimDataItemList::ToJson() const { return ListJson(items_); }

// Transactions ----------------------------------------------------------------

void SimTransaction::SetNumber(std::int16_t number) {
  HostCallTimer timer(*state_);
  Log([&] { return "Number = " + std::to_string(number); });
  number_ = number;
}
Ref<host::IDataItemList> SimTransaction::Request() {
  HostCallTimer timer(*state_);
  // Returns Nothing both when no request was set and when Nothing was set.
  auto list = request_.value_or(nullptr);
  Log([&] { return "Request -> " + IdOf(list); });
  return list;
}
void SimTransaction::SetRequest(const Ref<host::IDataItemList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "Request = " + IdOf(list); });
  request_ = list;
}
Ref<host::IDataItemList> SimTransaction::Reply() {
  HostCallTimer timer(*state_);
  auto list = reply_.value_or(nullptr);
  Log([&] { return "Reply -> " + IdOf(list); });
  return list;
}
void SimTransaction::SetReply(const Ref<host::IDataItemList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "Reply = " + IdOf(list); });
  reply_ = list;
}
Json SimTransaction::ToJson() const {
  Json j = Json::object();
  if (number_) j["number"] = *number_;
  // An engaged request or reply is written even when it holds Nothing.
  if (request_) j["request"] = JsonOf(*request_);
  if (reply_) j["reply"] = JsonOf(*reply_);
  return j;
}

void SimTransactionList::Add(const Ref<host::ITransaction>& transaction) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(transaction) + ")"; });
  // Transactions are only appended, so the JSON array keeps the order of Add calls, with no
  // before/after placement as in SimDataItemList.
  transactions_.push_back(transaction);
}
Json SimTransactionList::ToJson() const { return ListJson(transactions_); }

// Response codes --------------------------------------------------------------

void SimResponseCode::SetCode(std::int16_t code) {
  HostCallTimer timer(*state_);
  Log([&] { return "Code = " + std::to_string(code); });
  code_ = code;
}
void SimResponseCode::SetCodeType(std::int32_t type) {
  HostCallTimer timer(*state_);
  Log([&] { return "CodeType = " + std::to_string(type); });
  code_type_ = type;
}
void SimResponseCode::SetDescription(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Description = " + Quote(text); });
  description_ = text;
}
void SimResponseCode::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
Json SimResponseCode::ToJson() const {
  Json j = Json::object();
  if (code_) j["code"] = *code_;
  if (code_type_) j["codeType"] = *code_type_;
  if (description_) j["description"] = *description_;
  if (help_) j["help"] = *help_;
  return j;
}

void SimResponseCodeList::Add(const Ref<host::IResponseCode>& code) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(code) + ")"; });
  codes_.push_back(code);
}
Json SimResponseCodeList::ToJson() const { return ListJson(codes_); }

// Commands --------------------------------------------------------------------

SimCommand::SimCommand(std::shared_ptr<State> s)
    : SimItem(s, kClassName), transactions_(std::make_shared<SimTransactionList>(s)) {
  // The command's own list is named after it.
  transactions_->set_id(id_ + ".Transactions");
}
void SimCommand::SetNumber(std::int16_t number) {
  HostCallTimer timer(*state_);
  Log([&] { return "Number = " + std::to_string(number); });
  number_ = number;
}
void SimCommand::SetOperation(std::int32_t operation) {
  HostCallTimer timer(*state_);
  Log([&] { return "Operation = " + std::to_string(operation); });
  operation_ = operation;
}
Ref<host::ITransactionList> SimCommand::Transactions() {
  HostCallTimer timer(*state_);
  // Always the list made in the constructor, whose id is the command's id plus ".Transactions"; a
  // component adds transactions to it rather than setting a list.
  Log([&] { return "Transactions -> " + transactions_->id(); });
  return transactions_;
}
Ref<host::IResponseCodeList> SimCommand::ResponseCodes() {
  HostCallTimer timer(*state_);
  // Unlike Transactions, there is no response code list until SetResponseCodes, so Nothing comes
  // back before that.
  auto list = response_codes_.value_or(nullptr);
  Log([&] { return "ResponseCodes -> " + IdOf(list); });
  return list;
}
void SimCommand::SetResponseCodes(const Ref<host::IResponseCodeList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "ResponseCodes = " + IdOf(list); });
  response_codes_ = list;
}
Json SimCommand::ToJson() const {
  Json j = Json::object();
  if (number_) j["number"] = *number_;
  if (operation_) j["operation"] = *operation_;
  // An empty transaction list is left out, as the list always exists and its presence cannot mark
  // it as set.
  if (transactions_->size() > 0) j["transactions"] = transactions_->ToJson();
  if (response_codes_) j["responseCodes"] = JsonOf(*response_codes_);
  return j;
}

// Collections -----------------------------------------------------------------

void SimCollectionMember::SetName(const std::string& name) {
  HostCallTimer timer(*state_);
  Log([&] { return "Name = " + Quote(name); });
  name_ = name;
}
void SimCollectionMember::SetReference(const Ref<host::IItemRef>& ref) {
  HostCallTimer timer(*state_);
  Log([&] { return "Reference = " + IdOf(ref); });
  reference_ = ref;
}
void SimCollectionMember::SetDescription(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Description = " + Quote(text); });
  description_ = text;
}
void SimCollectionMember::SetHelp(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Help = " + Quote(text); });
  help_ = text;
}
Json SimCollectionMember::ToJson() const {
  Json j = Json::object();
  if (name_) j["name"] = *name_;
  if (reference_) j["reference"] = ReferenceJson(*reference_);
  if (description_) j["description"] = *description_;
  if (help_) j["help"] = *help_;
  return j;
}

void SimMemberList::Add(const Ref<host::ICollectionMember>& member) {
  HostCallTimer timer(*state_);
  Log([&] { return "Add(" + IdOf(member) + ")"; });
  members_.push_back(member);
}
Json SimMemberList::ToJson() const { return ListJson(members_); }

void SimCollection::SetLabel(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Label = " + Quote(text); });
  label_ = text;
}
Ref<host::IMemberList> SimCollection::Members() {
  HostCallTimer timer(*state_);
  // members_ is Nothing until SetMembers, and is returned as stored.
  Log([&] { return "Members -> " + IdOf(members_); });
  return members_;
}
void SimCollection::SetMembers(const Ref<host::IMemberList>& list) {
  HostCallTimer timer(*state_);
  Log([&] { return "Members = " + IdOf(list); });
  members_ = list;
  // The flag tells a list set to Nothing apart from no call at all, which members_ alone cannot.
  members_set_ = true;
}
Json SimCollection::ToJson() const {
  Json j = Json::object();
  if (label_) j["label"] = *label_;
  if (members_set_) j["members"] = JsonOf(members_);
  return j;
}

// Lookups ---------------------------------------------------------------------

Ref<host::IDDItem> FindArrayElement(const State& state, const Ref<host::IDDArray>& array,
                                    const host::Variant& index) {
  auto sim = std::dynamic_pointer_cast<SimArray>(array);
  auto list = sim ? std::dynamic_pointer_cast<SimElementList>(sim->elements()) : nullptr;
  // The index is read as a number, so a Byte, Integer, Long or Double index matches alike, a true
  // Boolean looks for index -1, and a String or Empty index finds nothing.
  auto wanted = index.AsNumber();
  // Also Nothing when the array is not a SimArray or its element list is not a SimElementList.
  if (!list || !wanted) return nullptr;
  for (const auto& e : list->elements()) {
    auto element = std::dynamic_pointer_cast<SimArrayElement>(e);
    // Indexes are compared as doubles, exactly; an element with no index set never matches.
    if (element && element->index() && *element->index() == *wanted) {
      // The first element with the index decides: if its reference is unset or unregistered, the
      // result is Nothing even when a later element has the same index.
      return Registered(state, element->reference());
    }
  }
  return nullptr;
}

Ref<host::IDDItem> FindCollectionMember(const State& state,
                                        const Ref<host::IDDMemberCollection>& collection,
                                        const host::Variant& member) {
  auto sim = std::dynamic_pointer_cast<SimCollection>(collection);
  auto list = sim ? std::dynamic_pointer_cast<SimMemberList>(sim->members()) : nullptr;
  // Only a String variant names a member; any other kind, a collection that is not a
  // SimCollection, or a member list that is not a SimMemberList gives Nothing.
  if (!list || !member.IsString()) return nullptr;
  for (const auto& m : list->members()) {
    auto entry = std::dynamic_pointer_cast<SimCollectionMember>(m);
    // Names are compared byte for byte, so case matters; a member with no name set never matches.
    if (entry && entry->name() == member.AsString()) {
      // As in FindArrayElement, the first member of that name decides, whether or not its
      // reference resolves.
      return Registered(state, entry->reference());
    }
  }
  return nullptr;
}

}  // namespace simhost
