#include "tools/ddhost/print.h"

namespace ddhost {
namespace {

using simhost::Json;

void PrintAttributes(std::ostream& out, const Json& j, const std::string& indent) {
  for (auto& [k, v] : j.items()) {
    if (v.is_object() && !v.empty() && !v.contains("type")) {
      out << indent << k << ":\n";
      PrintAttributes(out, v, indent + "  ");
    } else if (v.is_array() && !v.empty() && v.front().is_object()) {
      out << indent << k << ":\n";
      for (const auto& e : v) out << indent << "  - " << e.dump() << "\n";
    } else {
      out << indent << k << ": " << v.dump() << "\n";
    }
  }
}

}  // namespace

std::string Text(const std::string& text) { return Json(text).dump(); }

void PrintReadable(std::ostream& out, const simhost::SimHost& sim,
                   const host::Ref<host::IDDItem>& item) {
  auto s = std::dynamic_pointer_cast<simhost::SimItem>(item);
  out << simhost::SimHost::KindName(s->kind()) << " " << s->name() << "\n";
  PrintAttributes(out, sim.Dump(item), "  ");
}

void PrintJson(std::ostream& out, const simhost::SimHost& sim,
               const host::Ref<host::IDDItem>& item) {
  out << sim.Dump(item).dump(2) << "\n";
}

}  // namespace ddhost
