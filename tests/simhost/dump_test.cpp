// The dump of every item: one document in registration order, built in
// time linear in the number of items.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/menus.h"
#include "host/variables.h"
#include "simhost/sim_host.h"
#include "tests/support/register_item.h"

namespace {

using testing_support::Register;

std::vector<std::string> Keys(const simhost::Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// A key missing from a const object, the very thing many checks look for,
// fails the check cleanly instead of reading past the object.
TEST(SimHostDumpTest, AMissingKeyOfAConstObjectThrows) {
  const simhost::Json object = {{"label", "x"}};
  EXPECT_EQ(object["label"], "x");
  EXPECT_THROW(static_cast<void>(object["missing"]), std::logic_error);
  const nlohmann::json plain = nlohmann::json::object();
  EXPECT_THROW(static_cast<void>(plain["missing"]), std::logic_error);
}

TEST(SimHostDumpTest, KeepsRegistrationOrderAndOneEntryPerItem) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  Register<host::IDDMenu>(sim, "zeta", host::KIND_MENU);
  Register<host::IDDVariable>(sim, "beta", host::KIND_VARIABLE);
  Register<host::IDDMenu>(sim, "alpha", host::KIND_MENU);
  // The same name as another kind is another item.
  Register<host::IDDVariable>(sim, "zeta", host::KIND_VARIABLE);
  // Registered again: one entry, at its first place.
  Register<host::IDDMenu>(sim, "zeta", host::KIND_MENU);
  const auto all = sim.DumpAll();
  EXPECT_EQ(Keys(all), (std::vector<std::string>{"menu", "variable"}));
  EXPECT_EQ(Keys(all["menu"]), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(Keys(all["variable"]), (std::vector<std::string>{"beta", "zeta"}));
}

TEST(SimHostDumpTest, IsLinearInTheNumberOfItems) {
  // Inserting each name by searching the names before it took seconds at
  // this size; indexed, it takes a fraction of one.
  constexpr int kItems = 100000;
  simhost::SimHost sim;
  sim.SetTracing(false);
  for (int i = 0; i < kItems; ++i) {
    Register<host::IDDVariable>(sim, "variable_" + std::to_string(i), host::KIND_VARIABLE);
  }
  const auto start = std::chrono::steady_clock::now();
  const auto all = sim.DumpAll();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(all["variable"].size(), static_cast<std::size_t>(kItems));
  EXPECT_EQ(Keys(all["variable"]).back(), "variable_" + std::to_string(kItems - 1));
  EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
