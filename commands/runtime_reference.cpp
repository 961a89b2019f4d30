/*
 * Resolves references to array elements and collection members through the host kernel on each
 * call: one helper fetches the array item, another turns the index into a host value, and the
 * public functions chain element lookup, member lookup and kind test, sending every failure to the
 * component model's message log as a positioned diagnostic.
 */
#include "commands/runtime_reference.h"

#include <string>

#include "variables/engine.h"

namespace commands {
namespace {

using variables::NewRef;

// The array's generic item, looked up afresh.
Ref<host::IDDItem> ArrayItem(const Lookup& lookup, std::string_view array) {
  // Both the kernel and the GetArray result pass through Require, so an unknown array name ends
  // the call rather than giving Nothing.
  auto found = host::Require(lookup.kernel, "Kernel")->GetArray(NewRef(array, host::KIND_ARRAY));
  return host::Require(host::Require(found, "GetArray")->AsItem(), "AsItem");
}

host::Variant IndexValue(const Lookup& lookup, const ElementIndex& index) {
  // An empty variable name selects the constant: {3, ""} gives Integer 3, while {0, "Lin2index"}
  // reads that variable's current value and ignores the 0.
  if (index.variable.empty()) return host::Variant::Integer(index.constant);
  auto variable = host::Require(lookup.kernel, "Kernel")
                      ->GetVariable(NewRef(index.variable, host::KIND_VARIABLE));
  return host::Require(variable, "GetVariable")->Value();
}

}  // namespace

void Lookup::Log(const std::string& message) const {
  auto log = host::Require(host::Require(model, "ComponentModel")->MessageLog(), "MessageLog");
  log->AddMessage(message);
}

void Lookup::Report(const SourcePosition& at, std::string_view text) const {
  Log(PositionMessage(at, text));
}

Ref<host::IItemRef> ResolveElement(const Lookup& lookup, std::string_view array,
                                   const ElementIndex& index, const SourcePosition& at) {
  auto item = ArrayItem(lookup, array);
  auto value = IndexValue(lookup, index);
  auto element = lookup.kernel->GetArrayElement(item->AsArray(), value);
  if (!element) {
    lookup.Report(at, kEvaluatesToNothing);
    return nullptr;
  }
  return element->Reference();
}

Ref<host::IItemRef> FindMember(const Lookup& lookup, std::string_view array, std::int16_t index,
                               std::string_view member, const std::function<void()>& nothing) {
  auto item = ArrayItem(lookup, array);
  auto element = lookup.kernel->GetArrayElement(item->AsArray(), host::Variant::Integer(index));
  Ref<host::IDDItem> found;
  // found stays empty on this branch, which is why the test below reports a second time.
  if (!element) {
    nothing();
  } else {
    found = lookup.kernel->GetCollectionMember(element->AsCollection(),
                                               host::Variant(std::string(member)));
  }
  if (!found) {
    nothing();
    return nullptr;
  }
  return host::Require(found->Reference(), "Reference");
}

Ref<host::IItemRef> ResolveMember(const Lookup& lookup, std::string_view array, std::int16_t index,
                                  std::string_view member, const SourcePosition& at,
                                  const AcceptedKinds& accepted) {
  auto ref =
      FindMember(lookup, array, index, member, [&] { lookup.Report(at, kEvaluatesToNothing); });
  // A null reference skips this test, so the place's own text never follows a Nothing message.
  if (ref && !accepted.Accepts(ref->Kind())) {
    lookup.Report(at, accepted.wrong_kind_text);
    return nullptr;
  }
  return ref;
}

}  // namespace commands
