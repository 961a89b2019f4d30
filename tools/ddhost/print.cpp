#include "tools/ddhost/print.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace ddhost {
namespace {

using simhost::Json;

// What no output shows as it is, beyond the C0 controls that the JSON
// form and Printable escape themselves: DEL, the C1 controls (U+0085 breaks
// a line, U+009B starts a control sequence), the bidirectional marks,
// embeddings, overrides and isolates (they reorder what a terminal shows
// after them), and the line and paragraph separators.
constexpr std::pair<char32_t, char32_t> kUnsafe[] = {
    {0x7F, 0x9F}, {0x061C, 0x061C}, {0x200E, 0x200F}, {0x2028, 0x202E}, {0x2066, 0x2069}};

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

std::string JsonText(const Json& json, int indent) { return EscapeUnsafe(Dumped(json, indent)); }

std::string Printable(std::string_view text) {
  // Made valid as the documents are: through the JSON form and back.
  const std::string valid = Json::parse(Dumped(Json(text), -1)).get<std::string>();
  std::string out;
  out.reserve(valid.size());
  for (char c : valid) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", u);
      out += code;
    } else {
      out += c;
    }
  }
  return EscapeUnsafe(out);
}

std::string EscapeUnsafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    const bool unsafe = std::any_of(std::begin(kUnsafe), std::end(kUnsafe), [code](auto range) {
      return code >= range.first && code <= range.second;
    });
    if (unsafe) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
      out += escaped;
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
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
  if (messages.size() <= from) return;
  out << "messages:\n";
  for (std::size_t i = from; i < messages.size(); ++i) {
    out << "  " << Printable(messages[i]) << "\n";
  }
}

}  // namespace ddhost
