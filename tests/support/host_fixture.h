#pragma once
// A simulated host with every item of the package registered, for tests
// that compute items the way a host asks for them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/commands.h"
#include "package/classes.h"
#include "simhost/sim_host.h"

namespace testing_support {

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() {
    sim.SetTracing(false);
    sim.RegisterAll(model);
    sim.ClearTrace();
    sim.SetTracing(true);
  }

  // The registered variable's simulated object.
  std::shared_ptr<simhost::SimVariable> Variable(const std::string& name) {
    return std::dynamic_pointer_cast<simhost::SimVariable>(sim.Find(name, host::KIND_VARIABLE));
  }

  // Gives every array an empty element list, as a host does before the
  // arrays' own procedures fill them (an index variable needs the list).
  void EmptyArrays() {
    for (const auto& item : sim.items()) {
      if (auto array = item->AsArray()) array->SetElements(host::New<host::IElementList>());
    }
  }

  // Replaces the members of a collection the host holds (name, then the
  // name and kind of the item each refers to), as a host whose collection
  // differs would hold it.
  using CollectionMembers = std::vector<std::pair<std::string, std::pair<std::string, int>>>;
  void SetMembers(const std::string& collection, const CollectionMembers& members) {
    auto c = std::dynamic_pointer_cast<host::IDDMemberCollection>(
        sim.Find(collection, host::KIND_COLLECTION));
    auto list = host::New<host::IMemberList>();
    for (const auto& [name, target] : members) {
      auto member = host::New<host::ICollectionMember>();
      member->SetName(name);
      auto ref = host::New<host::IItemRef>();
      ref->Init(target.first, target.second);
      member->SetReference(ref);
      list->Add(member);
    }
    c->SetMembers(list);
  }

  // Computes the variable's attributes as a host does and returns what the
  // component set on it.
  simhost::Json Attrs(const std::string& name) {
    std::string n = name;
    host::Ref<host::IDDVariable> obj = Variable(name);
    model.ComputeVarAttrs(sim.kernel(), sim.model(), n, obj);
    return sim.Dump(sim.Find(name, host::KIND_VARIABLE));
  }

  // The validity service's answer.
  bool Validity(const std::string& name) {
    std::string n = name;
    host::Ref<host::IDDVariable> obj = Variable(name);
    return model.ComputeVarValidity(sim.kernel(), sim.model(), n, obj);
  }

  // The trace of computing the variable's attributes once.
  std::vector<std::string> TraceOf(const std::string& name) {
    sim.ClearTrace();
    Attrs(name);
    return sim.trace();
  }

  // The reads of one validity request, in order.
  std::vector<std::string> ValidityReads(const std::string& name) {
    sim.ClearTrace();
    Validity(name);
    return Reads(sim.trace());
  }

  // The values set on one member in the last trace, in order (e.g. "Validity"
  // gives "True", "False").
  std::vector<std::string> Sets(const std::string& member) const {
    std::vector<std::string> sets;
    const std::string marker = "." + member + " = ";
    for (const auto& line : sim.trace()) {
      auto at = line.find(marker);
      if (at != std::string::npos) sets.push_back(line.substr(at + marker.size()));
    }
    return sets;
  }

  // The names read through the kernel in a trace, in order.
  static std::vector<std::string> Reads(const std::vector<std::string>& trace) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
      auto init = trace[i].find(".Init(\"");
      if (init == std::string::npos) continue;
      // A read is an Init of kind 0 followed (after the lookup) by Value.
      if (trace[i].size() < 4 || trace[i].compare(trace[i].size() - 4, 4, ", 0)") != 0) continue;
      for (std::size_t j = i + 1; j < trace.size() && j <= i + 3; ++j) {
        if (trace[j].find(".Value -> ") != std::string::npos) {
          auto start = init + 7;
          names.push_back(trace[i].substr(start, trace[i].find('"', start) - start));
          break;
        }
      }
    }
    return names;
  }

  simhost::SimHost sim;
  package::DDDataModel model;
};

}  // namespace testing_support
