// Current values as the host hands them out on each read.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_fixture.h"

namespace {

class SimHostValuesTest : public testing_support::HostFixture {};

TEST_F(SimHostValuesTest, ReadsOfATextShareItInsteadOfCopyingIt) {
  const std::string text(1 << 20, 'x');
  sim.SetValue("OperatingMode", host::Variant(text));
  auto variable = Variable("OperatingMode");
  const host::Variant first = variable->Value();
  const host::Variant second = variable->Value();
  EXPECT_EQ(first.AsString().data(), second.AsString().data());

  // A new value replaces the text; what was read keeps the old one.
  sim.SetValue("OperatingMode", host::Variant("new"));
  EXPECT_EQ(first.AsString(), text);
  EXPECT_EQ(variable->Value().AsString(), "new");
}

}  // namespace
