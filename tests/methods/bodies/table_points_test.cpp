// The point loop both transfers and the download share: each point selected
// by Lin2index and moved through transaction 10, its number published after
// it, and an abort ending the loop at the point that failed.
#include "methods/bodies/table_points.h"

#include <gmock/gmock.h>

#include "tests/methods/method_fixture.h"

namespace {

using ::testing::ElementsAre;

class TablePoints : public testing_support::MethodFixture {};

// The calls of the loop for the point with number n, as the body makes them.
std::vector<std::string> PointCalls(int command, int k) {
  return {"iassign(\"Lin2index\", " + std::to_string(10019 + k) + ")",
          "send_command_trans(" + std::to_string(command) + ", 10)", "Aborted()",
          "lassign(\"ProgressCallback_00\", " + std::to_string(k) + ")", "save_values()"};
}

TEST_F(TablePoints, EachPointIsMovedThenPublished) {
  struct Case {
    const char* method;
    int command;
  };
  for (const auto& c : {Case{"ReadTableFromDevice_00", 174}, Case{"WriteTableToDevice_00", 175}}) {
    Run(c.method);
    const auto calls = Calls();
    std::vector<std::string> expected;
    for (int k = 1; k <= methods::kTablePoints; ++k) {
      auto point = PointCalls(c.command, k);
      expected.insert(expected.end(), point.begin(), point.end());
    }
    // The loop starts where the first point is selected, just before its exchange.
    auto first = std::find(calls.begin(), calls.end(), expected[1]);
    ASSERT_NE(first, calls.end()) << c.method;
    --first;
    ASSERT_GE(calls.end() - first, static_cast<long>(expected.size())) << c.method;
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected)
        << c.method;
  }
}

TEST_F(TablePoints, AnAbortEndsTheLoopAtThePointThatFailed) {
  for (int k : {1, 17, 32}) {
    const std::string script =
        R"({"abortAfter": {"call": "send_command_trans", "n": )" + std::to_string(k) + "}}";
    Run("ReadTableFromDevice_00", script);
    const auto progress = Assigned("ProgressCallback_00");
    // 1 .. k-1, then the abort method's 0.
    std::vector<double> expected;
    for (int i = 1; i < k; ++i) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(progress, expected) << k;
    EXPECT_EQ(Calls({"send_command_trans"}).size(), static_cast<std::size_t>(k)) << k;
  }
}

}  // namespace
