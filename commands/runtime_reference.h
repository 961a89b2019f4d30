#pragma once
// References that name an element of an array, or a member of such an
// element, resolved through the host at the moment of each call. Nothing is
// cached: every resolution repeats every lookup.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "commands/source_position.h"
#include "host/commands.h"

namespace commands {

using host::Ref;

// The element's index: a constant, or the current value of a variable read
// afresh.
struct ElementIndex {
  std::int16_t constant = 0;
  std::string_view variable;  // when set, its value is the index
};

constexpr std::uint32_t KindBit(host::ItemKind kind) { return 1u << kind; }

// What a place accepts once a member is found (a set of KindBit), and the
// text it writes for anything else.
struct AcceptedKinds {
  std::uint32_t kinds;
  std::string_view wrong_kind_text;
  bool Accepts(std::int32_t kind) const {
    return kind >= 0 && kind < 32 && (kinds & (1u << kind)) != 0;
  }
};
inline constexpr AcceptedKinds kVariablesOnly = {KindBit(host::KIND_VARIABLE), kMustBeVariable};

struct Lookup {
  const Ref<host::IKernel>& kernel;
  const Ref<host::IComponentModel>& model;
  // Appends one message to the host's message log (fetched anew).
  void Log(const std::string& message) const;
  // The diagnostic of that place: its position, then the text.
  void Report(const SourcePosition& at, std::string_view text) const;
};

// The element form: the reference of the array's element of that index, or
// Nothing after one "evaluates to Nothing" message. The kind of what is
// found is not tested. A missing array or index variable fails the call.
Ref<host::IItemRef> ResolveElement(const Lookup& lookup, std::string_view array,
                                   const ElementIndex& index, const SourcePosition& at);

// The lookup of the member form without its kind test: element, then the
// member of that name. A missing element calls `nothing` twice (the member
// lookup fails as well), a missing member once; either gives Nothing. The
// caller tests the kind of what is found, each place in its own way.
Ref<host::IItemRef> FindMember(const Lookup& lookup, std::string_view array, std::int16_t index,
                               std::string_view member, const std::function<void()>& nothing);

// The member form: element, then the member of that name. A missing element
// writes the "Nothing" message twice (the member lookup fails as well), a
// missing member once; a member of a kind the place does not accept writes
// the place's own text. Each of these gives Nothing.
Ref<host::IItemRef> ResolveMember(const Lookup& lookup, std::string_view array, std::int16_t index,
                                  std::string_view member, const SourcePosition& at,
                                  const AcceptedKinds& accepted = kVariablesOnly);

}  // namespace commands
