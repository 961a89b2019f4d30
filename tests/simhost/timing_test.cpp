// The host's share is estimated from a sample: every outermost host call is
// counted, a few are timed, and nothing is counted while timing is off.
#include <gtest/gtest.h>

#include "simhost/state.h"

namespace {

TEST(SimHostTimingTest, CountsEveryOutermostCallAndTimesAFewOfThem) {
  simhost::State state;
  constexpr std::uint64_t kCalls = 64000;
  auto call = [&state] {
    simhost::HostCallTimer outer(state);
    // A call the host makes while answering one is part of that one.
    simhost::HostCallTimer inner(state);
  };
  for (std::uint64_t i = 0; i < kCalls; ++i) call();
  EXPECT_EQ(state.host_calls, 0u);
  EXPECT_EQ(state.timed_calls, 0u);

  state.timing = true;
  for (std::uint64_t i = 0; i < kCalls; ++i) call();
  EXPECT_EQ(state.call_depth, 0);
  EXPECT_EQ(state.host_calls, kCalls);
  // About one in kTimingSample, drawn at random.
  const auto expected = kCalls / simhost::State::kTimingSample;
  EXPECT_GT(state.timed_calls, expected / 2);
  EXPECT_LT(state.timed_calls, expected * 2);
}

}  // namespace
