#pragma once
// The simulated host for the output and diagnosis variables, with helpers
// for whole-number current values and for the filled objects' parts.
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace output_diagnosis_test {

using simhost::Json;
using Strings = std::vector<std::string>;

class OutputDiagnosisTest : public testing_support::HostFixture {
 protected:
  // A 32-bit value, so that codes above 32767 keep their value.
  void Set(const std::string& name, std::int32_t value) {
    sim.SetValue(name, host::Variant::Long(value));
  }

  bool Writable(const std::string& name) { return Attrs(name)["handling"]["write"]; }

  // The entry values one computation added, in the order it added them.
  Strings AddedValues(const std::string& name) {
    TraceOf(name);
    return Sets("Value");
  }

  // The description of the entry of that value, or null when there is none.
  static Json DescriptionOf(const Json& entries, int value) {
    for (const auto& entry : entries) {
      if (entry["value"] == value) return entry["description"];
    }
    return nullptr;
  }

  static Json Integer(int value) { return Json{{"type", "Integer"}, {"value", value}}; }
  static Json Long(int value) { return Json{{"type", "Long"}, {"value", value}}; }
  static Json Double(double value) { return Json{{"type", "Double"}, {"value", value}}; }
};

}  // namespace output_diagnosis_test
