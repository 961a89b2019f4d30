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

TEST_F(SimHostValueTraceTest, TheAccessCodesAreHiddenInTheTraceButReachTheComponent) {
  for (const char* name : {"SWLock", "SWLock_BACKUP"}) {
    SCOPED_TRACE(name);
    sim.SetValue(name, std::int32_t{98765});
    auto variable = Variable(name);
    sim.ClearTrace();
    EXPECT_EQ(variable->Value(), host::Variant(std::int32_t{98765}));
    EXPECT_EQ(sim.trace(), std::vector<std::string>{variable->id() + ".Value -> (hidden)"});
  }
  // Any other variable's value is traced as it is.
  sim.SetValue("OperatingMode", std::int32_t{98765});
  sim.ClearTrace();
  Variable("OperatingMode")->Value();
  EXPECT_EQ(sim.trace(),
            std::vector<std::string>{Variable("OperatingMode")->id() + ".Value -> 98765"});
}

}  // namespace
