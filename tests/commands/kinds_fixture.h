#pragma once
// A registered host for commands, arrays and collections: computes them as a
// host asks for them and gives back what the component set, and the messages
// each request wrote.
#include <string>
#include <vector>

#include "simhost/command_objects.h"
#include "tests/support/host_fixture.h"

namespace testing_support {

class KindsFixture : public HostFixture {
 protected:
  using Json = simhost::Json;

  // What a host holds before it builds a command: every array and
  // collection, filled once with the current values.
  void FillArraysAndCollections() { sim.FillArraysAndCollections(model); }

  // Computes the item as a host asks for it and returns what the component
  // set on its object.
  Json Compute(const std::string& name, host::ItemKind kind) {
    Mark();
    sim.Compute(model, name);
    return sim.Dump(sim.Find(name, kind));
  }
  Json Command(const std::string& name) { return Compute(name, host::KIND_COMMAND); }
  Json Array(const std::string& name) { return Compute(name, host::KIND_ARRAY); }
  Json Collection(const std::string& name) { return Compute(name, host::KIND_COLLECTION); }

  // The messages written since the last request began.
  std::vector<std::string> Messages() const {
    return {sim.messages().begin() + static_cast<std::ptrdiff_t>(logged_), sim.messages().end()};
  }

  // The names that a list of data items, elements or members refers to, in
  // order ("" for an empty reference, "-" for none set).
  static std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const auto& e : list) {
      if (!e.contains("reference")) {
        names.push_back(e.contains("value") ? "254" : "-");
      } else {
        names.push_back(e["reference"].is_null() ? "" : e["reference"]["name"].get<std::string>());
      }
    }
    return names;
  }

 private:
  void Mark() {
    logged_ = sim.messages().size();
    sim.ClearTrace();
  }
  std::size_t logged_ = 0;
};

}  // namespace testing_support
