#pragma once
// How ddhost prints what the component set on an item's object. The
// commands decide what to print; how an object reads is decided here.
#include <ostream>
#include <string>
#include <string_view>

#include "platform/printable.h"
#include "simhost/sim_host.h"

namespace ddhost {

// Every text line goes through the project's one escaping.
using platform::Printable;

// A JSON document as ddhost prints it (indented by `indent`, or on one line
// when it is -1). Texts that are not valid UTF-8 (a current value may be any
// bytes) get U+FFFD for each invalid sequence, so the document stays valid,
// and characters that could act on a terminal are \u escapes
// (platform::EscapeUnsafe).
std::string JsonText(const simhost::Json& json, int indent = -1);

// A string as a JSON text: quoted and escaped.
std::string Text(const std::string& text);

// The item's kind and name, then a line per attribute.
void PrintReadable(std::ostream& out, const simhost::SimHost& sim,
                   const host::Ref<host::IDDItem>& item);

// What the component set on the item, as one JSON document, with the
// messages its request wrote (those from position `from` on) as "messages".
void PrintJson(std::ostream& out, const simhost::SimHost& sim, const host::Ref<host::IDDItem>& item,
               std::size_t from);

// The messages from position `from` on, as a JSON array.
simhost::Json MessagesJson(const simhost::SimHost& sim, std::size_t from);

// The messages a request wrote to the host's message log (those from
// position `from` on), as written; nothing when there are none.
void PrintMessages(std::ostream& out, const simhost::SimHost& sim, std::size_t from);

}  // namespace ddhost
