#pragma once
// Computing menus as a host asks for them, and reading back what the
// component set: each entry as its item's name with its qualifiers.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace menus_test {

using Strings = std::vector<std::string>;
using Values = std::map<std::string, std::int32_t>;

class MenuFixture : public testing_support::HostFixture {
 protected:
  void Set(const Values& values) {
    for (const auto& [name, value] : values) sim.SetValue(name, host::Variant(value));
  }
  std::shared_ptr<simhost::SimMenu> MenuObject(const std::string& name) {
    return std::dynamic_pointer_cast<simhost::SimMenu>(sim.Find(name, host::KIND_MENU));
  }
  // Computes the menu and returns what the component set on it.
  simhost::Json Compute(const std::string& name) {
    std::string n = name;
    host::Ref<host::IDDMenu> obj = MenuObject(name);
    model.ComputeMenuAttrs(sim.kernel(), sim.model(), n, obj);
    return sim.Dump(sim.Find(name, host::KIND_MENU));
  }
  // The entries: "name", "name dv", "name ro", "name dv ro"; "-" for an
  // empty reference.
  static Strings Listing(const simhost::Json& menu) {
    Strings out;
    for (const auto& item : menu.at("items")) {
      const auto& ref = item.at("reference");
      std::string line = ref.is_null() ? "-" : ref.at("name").get<std::string>();
      if (item.contains("qualifiers")) {
        for (int q : item.at("qualifiers")) line += q == 0 ? " dv" : " ro";
      }
      out.push_back(line);
    }
    return out;
  }
  Strings Entries(const std::string& name) { return Listing(Compute(name)); }
  // The variables read while computing the menu, in order.
  Strings MenuReads(const std::string& name) {
    sim.ClearTrace();
    Compute(name);
    return Reads(sim.trace());
  }
  // The trace with object serial numbers taken out.
  Strings PlainTrace() const {
    static const std::regex kSerial("#[0-9]+");
    Strings out;
    for (const auto& line : sim.trace()) out.push_back(std::regex_replace(line, kSerial, ""));
    return out;
  }
};

}  // namespace menus_test
