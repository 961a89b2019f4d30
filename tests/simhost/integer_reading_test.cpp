// A body that reads a number into a 16- or 32-bit integer gets what a host
// with integers of that width gets: the whole part toward zero, of which the
// width keeps the low bits; a number with no 64-bit integer reads 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "host/methods.h"
#include "simhost/sim_host.h"

namespace {

simhost::MethodScript Script(const std::string& text) {
  const auto none = [](const std::string&) { return false; };
  return simhost::MethodScript::FromJson(text, {none, none});
}

class IntegerReadingTest : public ::testing::Test {
 protected:
  host::Ref<host::IMethodContext> Context(const std::string& script = "{}") {
    sim.StartMethodRun(Script(script));
    return sim.model()->GetMethodContext(nullptr, "reader");
  }

  simhost::SimHost sim;
};

TEST_F(IntegerReadingTest, ValuesReadAsTheIntegerWidthKeepsThem) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    host::Variant value;
    std::int16_t sixteen;     // ivar_value and int_value
    std::int32_t thirty_two;  // lvar_value
  };
  const Case cases[] = {
      {host::Variant(std::int32_t{647}), 647, 647},
      {host::Variant(std::int32_t{40563}), -24973, 40563},
      {host::Variant(std::int32_t{70000}), 4464, 70000},
      {host::Variant(std::int32_t{-70000}), -4464, -70000},
      {host::Variant(70000.9), 4464, 70000},
      {host::Variant(-1.9), -1, -1},
      {host::Variant(3e9), 24064, -1294967296},
      {host::Variant(4294967301.0), 5, 5},
      {host::Variant(std::ldexp(1.0, 62) + 33792.0), -31744, 33792},
      {host::Variant(std::ldexp(1.0, 63)), 0, 0},
      {host::Variant(-std::ldexp(1.0, 63)), 0, 0},
      {host::Variant(1e300), 0, 0},
      {host::Variant(-1e300), 0, 0},
      {host::Variant(kInf), 0, 0},
      {host::Variant(-kInf), 0, 0},
      {host::Variant(std::numeric_limits<double>::quiet_NaN()), 0, 0},
      {host::Variant(true), -1, -1},
      {host::Variant(std::string("12")), 0, 0},
  };
  auto context = Context();
  for (const auto& c : cases) {
    sim.SetValue("Reading", c.value);
    EXPECT_EQ(context->ivar_value("Reading"), c.sixteen) << c.value.ToString();
    EXPECT_EQ(context->int_value("Reading"), c.sixteen) << c.value.ToString();
    EXPECT_EQ(context->lvar_value("Reading"), c.thirty_two) << c.value.ToString();
  }
}

// A choice is the whole part of the answer; an answer that no 32-bit
// integer holds is refused when the script is read.
TEST_F(IntegerReadingTest, AnswersReadAsThirtyTwoBitIntegers) {
  auto context =
      Context(R"({"answers": [2, 2.9, -2.9, 2147483647, -2147483648, {"result": 1, "value": 1}]})");
  for (std::int32_t expected : {2, 2, -2, 2147483647, -2147483647 - 1}) {
    EXPECT_EQ(context->select_from_list("Choose", {}, "a;b;c"), expected);
  }
  host::Variant entered;
  EXPECT_EQ(context->get_local_var_value("Enter", {}, entered), 1);
  for (const char* answer : {"1e300", "-1e300", "4294967297", "18446744073709551615",
                             R"({"result": 1e300, "value": 1})"}) {
    EXPECT_THROW(Script(std::string(R"({"answers": [)") + answer + "]}"), std::invalid_argument)
        << answer;
  }
}

}  // namespace
