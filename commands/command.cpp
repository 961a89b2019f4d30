/*
 * Turns a command record into the host's command object. ComputeCommand sets the number and
 * operation, then builds request and reply lists for each transaction through FillList. FillList
 * walks the items backwards so that AddItem's front insertion leaves them in wire order. Array
 * member and element references are resolved at call time through a Lookup built from the kernel
 * and the model. The response codes go into a new list.
 */
#include <string>

#include "commands/command_def.h"
#include "variables/engine.h"

namespace commands {
namespace {

using variables::NewRef;

// Member and element items go through the run-time resolvers. The kVariable kind falls to the
// default and becomes a direct variable reference. kConstant never reaches this function, because
// AddItem handles it separately.
Ref<host::IItemRef> ReferenceOf(const DataItemDef& def, const Lookup& lookup) {
  switch (def.kind) {
    case DataItemDef::Kind::kMember:
      return ResolveMember(lookup, def.name, def.index.constant, def.member, def.at);
    case DataItemDef::Kind::kElement: return ResolveElement(lookup, def.name, def.index, def.at);
    default: return NewRef(def.name, host::KIND_VARIABLE);
  }
}

void AddItem(const DataItemDef& def, const Lookup& lookup, const Ref<host::ITransaction>& t,
             Ref<host::IDataItemList> (host::ITransaction::*list)()) {
  auto item = host::New<host::IDataItem>();
  if (def.kind == DataItemDef::Kind::kConstant) {
    item->SetItemType(host::DATA_ITEM_CONSTANT);
    item->SetValue(host::Variant::Integer(def.constant));
  } else {
    item->SetItemType(host::DATA_ITEM_REFERENCE);
    // Added whether or not a run-time reference was found.
    item->SetReference(ReferenceOf(def, lookup));
    item->SetMask(def.mask);
    if (def.index_item) {
      item->SetIndexFlag(true);
      item->SetInfoFlag(true);
    }
  }
  // (1, 0) puts the item in front, so the list is filled from its last wire
  // position to its first.
  host::Require((t.get()->*list)(), "DataItemList")->Add(item, 1, 0);
}

void FillList(const std::vector<DataItemDef>& items, const Lookup& lookup,
              const Ref<host::ITransaction>& t,
              Ref<host::IDataItemList> (host::ITransaction::*list)()) {
  // The reverse walk pairs with the front insertion in AddItem. For items {a, b, c}, c is added
  // first, then b, then a, which leaves a in front.
  for (auto it = items.rbegin(); it != items.rend(); ++it) AddItem(*it, lookup, t, list);
}

}  // namespace

Ref<host::IDDHartCommand> ComputeCommand(const CommandDef& def, const Ref<host::IKernel>& kernel,
                                         const Ref<host::IComponentModel>& model,
                                         Ref<host::IDDHartCommand>& obj) {
  const auto& command = host::Require(obj, "DDHartCommand");
  const Lookup lookup{kernel, model};
  command->SetNumber(def.number);
  command->SetOperation(def.operation);
  for (const auto& t : def.transactions) {
    auto transaction = host::New<host::ITransaction>();
    transaction->SetNumber(t.number);
    transaction->SetRequest(host::New<host::IDataItemList>());
    FillList(t.request, lookup, transaction, &host::ITransaction::Request);
    transaction->SetReply(host::New<host::IDataItemList>());
    FillList(t.reply, lookup, transaction, &host::ITransaction::Reply);
    // Appended, never replacing: a second evaluation adds a second set.
    host::Require(command->Transactions(), "Transactions")->Add(transaction);
  }
  // Unlike the transaction list, the response-code list is replaced on each call, so a repeated
  // evaluation leaves only this record's codes.
  command->SetResponseCodes(host::New<host::IResponseCodeList>());
  for (const auto& rc : def.response_codes) {
    auto code = host::New<host::IResponseCode>();
    code->SetCode(rc.code);
    code->SetCodeType(rc.type);
    code->SetDescription(std::string(rc.description));
    code->SetHelp("");
    host::Require(command->ResponseCodes(), "ResponseCodes")->Add(code);
  }
  return obj;
}

}  // namespace commands
