#pragma once
// How ddhost prints what the component set on an item's object. The
// commands decide what to print; how an object reads is decided here.
#include <ostream>
#include <string>

#include "simhost/sim_host.h"

namespace ddhost {

// A string as a JSON text: quoted and escaped.
std::string Text(const std::string& text);

// The item's kind and name, then a line per attribute.
void PrintReadable(std::ostream& out, const simhost::SimHost& sim,
                   const host::Ref<host::IDDItem>& item);

// What the component set on the item, as one JSON document.
void PrintJson(std::ostream& out, const simhost::SimHost& sim,
               const host::Ref<host::IDDItem>& item);

}  // namespace ddhost
