/*
 * Turns what the simulated host dumps for an item into ddhost's two forms: a readable one, with
 * kind and name and then an indented line per attribute, and a single JSON document. Every JSON
 * text goes through Dumped, which replaces invalid UTF-8, and then through platform::EscapeUnsafe.
 * The message functions start at position `from` of the host's message log, so only the messages
 * from that position on are printed.
 */
#include "tools/ddhost/print.h"

namespace ddhost {
namespace {

using simhost::Json;

// Recurses into a non-empty object that has no "type" key, indenting two more spaces. An object
// with "type" prints as one JSON line, as does each element of a non-empty array of objects. For
// example, {"a":{"b":1}} at indent "  " prints "  a:" and then "    b: 1".
void PrintAttributes(std::ostream& out, const Json& j, const std::string& indent) {
  for (auto& [k, v] : j.items()) {
    if (v.is_object() && !v.empty() && !v.contains("type")) {
      out << indent << k << ":\n";
      PrintAttributes(out, v, indent + "  ");
    } else if (v.is_array() && !v.empty() && v.front().is_object()) {
      out << indent << k << ":\n";
      for (const auto& e : v) out << indent << "  - " << JsonText(e) << "\n";
    } else {
      out << indent << k << ": " << JsonText(v) << "\n";
    }
  }
}

// The JSON text with each invalid UTF-8 sequence replaced by U+FFFD.
std::string Dumped(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string JsonText(const Json& json, int indent) {
  return platform::EscapeUnsafe(Dumped(json, indent));
}

std::string Text(const std::string& text) { return JsonText(Json(text)); }

void PrintReadable(std::ostream& out, const simhost::SimHost& sim,
                   const host::Ref<host::IDDItem>& item) {
  auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
  out << simhost::SimHost::KindName(s->kind()) << " " << Printable(s->name()) << "\n";
  PrintAttributes(out, sim.Dump(item), "  ");
}

void PrintJson(std::ostream& out, const simhost::SimHost& sim, const host::Ref<host::IDDItem>& item,
               std::size_t from) {
  Json json = sim.Dump(item);
  if (auto messages = MessagesJson(sim, from); !messages.empty()) json["messages"] = messages;
  out << JsonText(json, 2) << "\n";
}

Json MessagesJson(const simhost::SimHost& sim, std::size_t from) {
  Json messages = Json::array();
  for (std::size_t i = from; i < sim.messages().size(); ++i) messages.push_back(sim.messages()[i]);
  return messages;
}

void PrintMessages(std::ostream& out, const simhost::SimHost& sim, std::size_t from) {
  const auto& messages = sim.messages();
  // With `from` at or past the log's end nothing is printed, not even the heading.
  if (messages.size() <= from) return;
  out << "messages:\n";
  for (std::size_t i = from; i < messages.size(); ++i) {
    out << "  " << Printable(messages[i]) << "\n";
  }
}

}  // namespace ddhost
