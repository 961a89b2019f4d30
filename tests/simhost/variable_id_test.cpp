// VARID answers from the host's registrations: a variable's position among
// all registered items, from 1, where it was first registered; 0 otherwise.
#include <gtest/gtest.h>

#include <string>

#include "host/menus.h"
#include "host/methods.h"
#include "host/variables.h"
#include "simhost/sim_host.h"
#include "tests/support/register_item.h"

namespace {

using testing_support::Register;

TEST(SimHostVariableIdTest, IsTheFirstPositionOfAVariableOfThatName) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  Register<host::IDDMenu>(sim, "speed", host::KIND_MENU);
  Register<host::IDDVariable>(sim, "level", host::KIND_VARIABLE);
  Register<host::IDDVariable>(sim, "speed", host::KIND_VARIABLE);
  Register<host::IDDMethod>(sim, "reset", host::KIND_METHOD);
  Register<host::IDDVariable>(sim, "level", host::KIND_VARIABLE);
  sim.SetTracing(true);
  sim.StartMethodRun();
  sim.ClearTrace();
  auto ctx = sim.model()->GetMethodContext(nullptr, "m");

  const struct {
    const char* name;
    std::int16_t id;
  } cases[] = {
      {"speed", 3},  // the variable, not the menu of the same name before it
      {"level", 2},  // registered again later: its first place counts
      {"reset", 0},  // a method
      {"Level", 0},  // names match exactly
      {"", 0},      {"unknown", 0},
  };
  for (const auto& c : cases) {
    sim.ClearTrace();
    EXPECT_EQ(ctx->VARID(c.name), c.id) << c.name;
    ASSERT_EQ(sim.trace().size(), 1u) << c.name;
    EXPECT_EQ(sim.trace()[0],
              "MethodContext#1.VARID(\"" + std::string(c.name) + "\") -> " + std::to_string(c.id));
  }
}

// The positions are taken from the registrations when VARID asks: items
// registered after an earlier call count as well.
TEST(SimHostVariableIdTest, SeesItemsRegisteredAfterAnEarlierCall) {
  simhost::SimHost sim;
  sim.SetTracing(false);
  Register<host::IDDVariable>(sim, "level", host::KIND_VARIABLE);
  sim.StartMethodRun();
  auto ctx = sim.model()->GetMethodContext(nullptr, "m");
  EXPECT_EQ(ctx->VARID("speed"), 0);

  Register<host::IDDMenu>(sim, "level", host::KIND_MENU);
  Register<host::IDDVariable>(sim, "speed", host::KIND_VARIABLE);
  Register<host::IDDVariable>(sim, "level", host::KIND_VARIABLE);
  EXPECT_EQ(ctx->VARID("speed"), 3);
  EXPECT_EQ(ctx->VARID("level"), 1);
}

}  // namespace
