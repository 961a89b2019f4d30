/*
 * Checks the Variant shift functions RShift and LShift, and IsNanOrInfinity, against fixed tables
 * of cases. Byte, Integer and Long values shift within their own width: bits shifted past the
 * width are lost, and a right shift fills with zeros instead of copying the sign. A negative count
 * shifts the other way. A count of zero returns any value unchanged, while other subtypes with a
 * non-zero count throw host::Error. The error names the function that does the shift after a
 * negative count flips the direction.
 */
#include "package/binary_shift.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/variant.h"

namespace package {
namespace {

using host::Variant;

using ShiftFn = Variant (*)(const Variant&, std::int32_t);

// One call of a shift function, with the exact Variant it must return, subtype included.
struct ShiftCase {
  const char* label;
  ShiftFn fn;
  Variant value;
  std::int32_t count;
  Variant expected;
};

// Used both as the lowest Long value and as the most negative count. Its negation does not fit in
// std::int32_t, yet the cases expect it to shift every bit out in either direction.
constexpr std::int32_t kMinCount = std::numeric_limits<std::int32_t>::min();

// Expected values carry their subtype, so a result of the right number but
// the wrong width fails the comparison.
const std::vector<ShiftCase>& ShiftCases() {
  // Worked examples: Byte 200 (11001000) >> 3 gives 00011001 = 25. Integer -1 is sixteen set bits,
  // so >> 1 gives 0x7FFF, not -1. Integer 0x4001 << 1 gives 0x8002, read back as signed 16-bit
  // -32766. Byte 0x81 << 1 keeps only the low byte, 0x02.
  static const std::vector<ShiftCase> cases = {
      {"RShift Byte 200 by 3", RShift, Variant::Byte(200), 3, Variant::Byte(25)},
      {"RShift Byte 200 by 8", RShift, Variant::Byte(200), 8, Variant::Byte(0)},
      {"RShift Integer -1 by 1", RShift, Variant::Integer(-1), 1, Variant::Integer(0x7FFF)},
      {"RShift Integer -1 by 15", RShift, Variant::Integer(-1), 15, Variant::Integer(1)},
      {"RShift Integer -1 by 16", RShift, Variant::Integer(-1), 16, Variant::Integer(0)},
      {"RShift Integer 7 by 1", RShift, Variant::Integer(7), 1, Variant::Integer(3)},
      {"RShift Integer min by 1", RShift, Variant::Integer(-32768), 1, Variant::Integer(0x4000)},
      {"RShift Long min by 31", RShift, Variant::Long(kMinCount), 31, Variant::Long(1)},
      {"RShift Long -1 by 1", RShift, Variant::Long(-1), 1,
       Variant::Long(std::numeric_limits<std::int32_t>::max())},
      {"RShift Long -1 by 32", RShift, Variant::Long(-1), 32, Variant::Long(0)},
      {"LShift Integer 0x4001 by 1", LShift, Variant::Integer(0x4001), 1, Variant::Integer(-32766)},
      {"LShift Integer 1 by 15", LShift, Variant::Integer(1), 15, Variant::Integer(-32768)},
      {"LShift Integer -1 by 1", LShift, Variant::Integer(-1), 1, Variant::Integer(-2)},
      {"LShift Integer 1 by 16", LShift, Variant::Integer(1), 16, Variant::Integer(0)},
      {"LShift Long 1 by 31", LShift, Variant::Long(1), 31, Variant::Long(kMinCount)},
      {"LShift Long -1 by 32", LShift, Variant::Long(-1), 32, Variant::Long(0)},
      {"LShift Long 0x40000001 by 1", LShift, Variant::Long(0x40000001), 1,
       Variant::Long(static_cast<std::int32_t>(0x80000002u))},
      {"LShift Byte 0x81 by 1", LShift, Variant::Byte(0x81), 1, Variant::Byte(2)},
      {"LShift Byte 1 by 8", LShift, Variant::Byte(1), 8, Variant::Byte(0)},
      // A negative count shifts the other way.
      {"RShift Integer 1 by -15", RShift, Variant::Integer(1), -15, Variant::Integer(-32768)},
      {"LShift Integer -1 by -1", LShift, Variant::Integer(-1), -1, Variant::Integer(0x7FFF)},
      {"LShift Byte 200 by -3", LShift, Variant::Byte(200), -3, Variant::Byte(25)},
      // A count of INT32_MIN shifts everything out.
      {"RShift Long -1 by INT32_MIN", RShift, Variant::Long(-1), kMinCount, Variant::Long(0)},
      {"LShift Integer -1 by INT32_MIN", LShift, Variant::Integer(-1), kMinCount,
       Variant::Integer(0)},
      {"LShift Byte 255 by INT32_MIN", LShift, Variant::Byte(255), kMinCount, Variant::Byte(0)},
  };
  return cases;
}

// Compares whole Variants, so a correct number in the wrong subtype still fails. The label names
// the case that broke.
TEST(BinaryShiftTest, ShiftsWithinTheSubtype) {
  for (const ShiftCase& c : ShiftCases()) {
    EXPECT_EQ(c.fn(c.value, c.count), c.expected) << c.label;
  }
}

// A zero count returns the value unchanged before any type check. Empty, String, Double and
// Boolean pass here, though the same values with a non-zero count throw in the next test.
TEST(BinaryShiftTest, CountZeroReturnsAnyValueUnchanged) {
  const std::vector<Variant> values = {Variant(), Variant(std::string("abc")), Variant::Double(2.5),
                                       Variant(true), Variant::Integer(-5)};
  for (const Variant& v : values) {
    EXPECT_EQ(RShift(v, 0), v);
    EXPECT_EQ(LShift(v, 0), v);
  }
}

// One call expected to throw, with the source the error must report.
struct FailureCase {
  const char* label;
  ShiftFn fn;
  Variant value;
  std::int32_t count;
  const char* source;
};

// With a negative count the error names the opposite function: RShift by -1 reports
// BinaryShift.LShift, and LShift by -3 reports BinaryShift.RShift. INT32_MIN counts as negative
// too. Every failure has code kInvalidArgument and the text "wrong data type".
TEST(BinaryShiftTest, OtherSubtypesFailNamingTheTestingFunction) {
  const std::vector<FailureCase> cases = {
      {"RShift Double by 2", RShift, Variant::Double(1.0), 2, "BinaryShift.RShift"},
      {"RShift Double by -1", RShift, Variant::Double(1.0), -1, "BinaryShift.LShift"},
      {"LShift String by 1", LShift, Variant(std::string("8")), 1, "BinaryShift.LShift"},
      {"LShift Empty by -3", LShift, Variant(), -3, "BinaryShift.RShift"},
      {"RShift Boolean by 1", RShift, Variant(true), 1, "BinaryShift.RShift"},
      {"RShift Double by INT32_MIN", RShift, Variant::Double(1.0), kMinCount, "BinaryShift.LShift"},
  };
  for (const FailureCase& c : cases) {
    try {
      c.fn(c.value, c.count);
      // Reached only when the call returns without throwing. Any exception other than host::Error
      // leaves the test uncaught.
      ADD_FAILURE() << c.label << ": no error";
    } catch (const host::Error& e) {
      EXPECT_EQ(e.code(), host::kInvalidArgument) << c.label;
      EXPECT_EQ(e.source(), c.source) << c.label;
      EXPECT_EQ(e.description(), "wrong data type") << c.label;
    }
  }
}

// True for quiet and signaling NaN of either sign and for both infinities. False for zero of
// either sign, for the largest finite values, and for the smallest normal (min) and subnormal
// (denorm_min) values.
TEST(BinaryShiftTest, IsNanOrInfinityTestsTheExponentOnly) {
  using L = std::numeric_limits<double>;
  for (double x :
       {L::quiet_NaN(), -L::quiet_NaN(), L::signaling_NaN(), L::infinity(), -L::infinity()}) {
    EXPECT_TRUE(IsNanOrInfinity(x)) << x;
  }
  for (double x : {0.0, -0.0, L::max(), L::lowest(), L::denorm_min(), L::min(), 1.0}) {
    EXPECT_FALSE(IsNanOrInfinity(x)) << x;
  }
}

}  // namespace
}  // namespace package
