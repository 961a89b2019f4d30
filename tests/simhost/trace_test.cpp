// The trace costs nothing while it is off: the host builds no line at all,
// and the lines it records when on are the same as ever.
#include <gtest/gtest.h>

#include <string>

#include "simhost/state.h"
#include "tests/support/host_fixture.h"

namespace {

TEST(SimHostTraceTest, MakesNoLineWhileTracingIsOff) {
  simhost::State state;
  int made = 0;
  auto line = [&] {
    ++made;
    return std::string("Kernel.GetVariable(ItemRef#1) -> DDVariable#1");
  };
  state.tracing = false;
  state.Log(line);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(state.trace.empty());

  state.tracing = true;
  state.Log(line);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(state.trace, std::vector<std::string>{"Kernel.GetVariable(ItemRef#1) -> DDVariable#1"});
}

class SimHostValueTraceTest : public testing_support::HostFixture {};

TEST_F(SimHostValueTraceTest, ALongTextValueIsTracedWholeOnlyWhenTracing) {
  const std::string text(1 << 20, 'x');
  sim.SetValue("OperatingMode", host::Variant(text));
  auto variable = Variable("OperatingMode");

  sim.SetTracing(false);
  EXPECT_EQ(variable->Value().AsString(), text);
  EXPECT_TRUE(sim.trace().empty());

  sim.SetTracing(true);
  EXPECT_EQ(variable->Value().AsString(), text);
  ASSERT_EQ(sim.trace().size(), 1u);
  EXPECT_EQ(sim.trace()[0], variable->id() + ".Value -> " + host::Variant(text).ToString());
}

}  // namespace
