#pragma once
// A simulated host for the level variables: current values by name, and the
// variables a request calls valid.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"

namespace level_test {

using simhost::Json;
using Strings = std::vector<std::string>;

constexpr const char* kUserUnit =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|Limiti Utente|es|Unidad "
    "usuario|nl|Eenheid";
constexpr const char* kUserUnitEntry =
    "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|LIMITI UTENTE";

class LevelFixture : public testing_support::HostFixture {
 protected:
  void Set(const std::string& name, host::Variant value) { sim.SetValue(name, std::move(value)); }
  void Set(const std::string& name, int value) {
    sim.SetValue(name, host::Variant::Integer(static_cast<std::int16_t>(value)));
  }
  void SetAll(std::initializer_list<std::pair<const char*, int>> values) {
    for (const auto& [name, value] : values) Set(name, value);
  }
  using Values = std::vector<std::pair<const char*, int>>;
  // Sets the values of one case and describes them for its trace.
  std::string SetEach(const Values& values) {
    std::string description;
    for (const auto& [name, value] : values) {
      Set(name, value);
      description += std::string(name) + " " + std::to_string(value) + " ";
    }
    return description;
  }
  // Opens the write protection with the access code of that role.
  void Unlock(std::uint16_t code) { Set("SWLock", host::Variant::Long(code)); }

  // The names the validity service calls valid; the attribute procedure must
  // set the same validity.
  Strings ValidAmong(const Strings& names) {
    Strings valid;
    for (const auto& name : names) {
      const bool by_validity = Validity(name);
      EXPECT_EQ(Attrs(name)["validity"], by_validity) << name;
      if (by_validity) valid.push_back(name);
    }
    return valid;
  }

  // The method names of one action list, in the order the host runs them.
  Json Actions(const std::string& name, const std::string& list) {
    return Attrs(name)["actions"][list];
  }

  // The position of the first trace line that contains `text`, or -1.
  static int LineOf(const Strings& trace, const std::string& text) {
    for (std::size_t i = 0; i < trace.size(); ++i) {
      if (trace[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  static Json Handling(bool write) { return Json{{"read", true}, {"write", write}}; }
  static Json Limit(const char* type, double value) {
    return Json{{"type", type}, {"value", value}};
  }
};

}  // namespace level_test
