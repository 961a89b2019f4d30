// The display unit table.
#include <gmock/gmock.h>

#include "tests/methods/method_fixture.h"

namespace {

class UnitTableMethod : public testing_support::MethodFixture {
 protected:
  // Holds the first four AddUnit arguments: index, factor, offset and label.
  struct Unit {
    int index;
    double factor, offset;
    std::string label;
  };
  std::vector<Unit> Units() const {
    std::vector<Unit> units;
    // Scans the recorded session calls in order and keeps only AddUnit. It checks on the way that
    // every fifth argument is an empty string.
    for (const auto& call : sim.method_session().calls) {
      if (call["call"] != "AddUnit") continue;
      const auto& a = call["args"];
      EXPECT_EQ(a[4], "");
      units.push_back({a[0].get<int>(), a[1].get<double>(), a[2].get<double>(), a[3]});
    }
    return units;
  }
};

TEST_F(UnitTableMethod, HandsOverOneHundredUnitsInTableOrder) {
  for (bool in_abort : {false, true}) {
    Run("__QRV__init_unit_table", "{}", in_abort);
    auto units = Units();
    ASSERT_EQ(units.size(), 100u);
    std::vector<int> order;
    // Index 64 is handed over right after 33, so the 35th unit is index 64 and 34 to 63 follow it.
    // That makes 100 in all, and with the context call 101 calls.
    for (int i = 0; i <= 33; ++i) order.push_back(i);
    order.push_back(64);
    for (int i = 34; i <= 63; ++i) order.push_back(i);
    for (int i = 65; i <= 99; ++i) order.push_back(i);
    std::vector<int> indices;
    for (const auto& u : units) indices.push_back(u.index);
    EXPECT_EQ(indices, order);
    EXPECT_EQ(Calls().size(), 101u);  // the context and the units, nothing else
  }
}

TEST_F(UnitTableMethod, ConversionsFromTheBaseUnits) {
  Run("__QRV__init_unit_table");
  auto units = Units();
  // Applies (base + offset) * factor for the first unit with that index, and returns -1 when no
  // unit has it.
  auto convert = [&units](int index, double base) {
    for (const auto& u : units) {
      if (u.index == index) return (base + u.offset) * u.factor;
    }
    return -1.0;
  };
  EXPECT_NEAR(convert(1, 100), 212.00004, 1e-9);
  EXPECT_NEAR(convert(2, 100), 373.15, 1e-9);
  EXPECT_NEAR(convert(3, 100), 671.67, 1e-9);
  EXPECT_NEAR(convert(4, 100000), 1, 1e-12);
  EXPECT_NEAR(convert(5, 100000), 1000, 1e-9);
  EXPECT_NEAR(convert(14, 100000), 14.5033, 1e-9);
  EXPECT_EQ(units[0].label, "|en|°C");
  // units[34] is index 64, the one handed over out of numeric order.
  EXPECT_EQ(units[34].label, "|en|m³/s");
}

}  // namespace
