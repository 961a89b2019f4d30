// The position adjustment and sensor trim variables: the service validity
// with its reads, the second-code write rule of the trim values, and the
// copies that must stay identical to what they copy.
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

// The six trim values: two written values, their two dummy_par copies, and the two measured
// values.
const Strings kTrimValues = {"Pressure1LowerCalWritten",  "dummy_parPressure1LowerCalWritten",
                             "Pressure1UpperCalWritten",  "dummy_parPressure1UpperCalWritten",
                             "Pressure1LowerCalMeasured", "Pressure1UpperCalMeasured"};
// The written values and their copies, which share one write rule.
const Strings kWritten = {"Pressure1LowerCalWritten", "dummy_parPressure1LowerCalWritten",
                          "Pressure1UpperCalWritten", "dummy_parPressure1UpperCalWritten"};
// The measured values, which are never writable.
const Strings kMeasured = {"Pressure1LowerCalMeasured", "Pressure1UpperCalMeasured"};
// The position adjustment values, which have no validity condition.
const Strings kPositionValues = {"Pressure1InstallOffset", "Pressure1AcceptInstallOffset",
                                 "Pressure1AcceptZeroInstallOffset"};

class AdjustmentTest : public testing_support::HostFixture {
 protected:
  // Scans the trace of the last traced request and returns true at the first line that assigns
  // Validity.
  bool TraceSetsValidity() const {
    for (const auto& line : sim.trace()) {
      if (line.find(".Validity = ") != std::string::npos) return true;
    }
    return false;
  }
  // SWLock is written as a Long, the type under which the rules read the access code.
  void SetCode(std::int32_t code) { sim.SetValue("SWLock", host::Variant::Long(code)); }
};

TEST_F(AdjustmentTest, TrimValuesAreServiceValuesAndReadBothOperands) {
  const auto& codes = variables::Codes();
  struct Case {
    std::int32_t sw_lock;
    int print;
    bool valid;
  };
  // In these cases a trim value is valid with the service code or a positive PrintActivate; the
  // user and second codes alone give false, and so do 0 and -1 without the service code.
  const Case cases[] = {
      {codes.service, 0, true},
      {codes.user, 0, false},
      {codes.second, 0, false},
      {0, 1, true},
      {0, 0, false},
      {codes.service, 1, true},
      {0, -1, false},
      {codes.second, 2, true},
  };
  for (const auto& c : cases) {
    SetCode(c.sw_lock);
    // PrintActivate is written as a 16-bit Integer, so the int case values are narrowed here.
    sim.SetValue("PrintActivate", host::Variant::Integer(static_cast<std::int16_t>(c.print)));
    for (const auto& name : kTrimValues) {
      SCOPED_TRACE(name + " SWLock " + std::to_string(c.sw_lock) + " PrintActivate " +
                   std::to_string(c.print));
      EXPECT_EQ(Attrs(name)["validity"], c.valid);
      EXPECT_EQ(Validity(name), c.valid);
      // Both terms are read even when the first already holds.
      EXPECT_EQ(ValidityReads(name), (Strings{"SWLock", "PrintActivate"}));
      // The attribute procedure reads more after its validity test. Only its first two reads are
      // compared; if there were fewer, resize would pad with empty strings and the check would
      // fail.
      Strings attr_reads = Reads(TraceOf(name));
      attr_reads.resize(2);
      EXPECT_EQ(attr_reads, (Strings{"SWLock", "PrintActivate"}));
    }
  }
}

TEST_F(AdjustmentTest, PositionValuesNeverTouchValidity) {
  // Both a closed state (code 0) and the service code, each with and without a printout, show the
  // position values never gain a validity.
  for (std::int32_t code : {std::int32_t{0}, std::int32_t{variables::Codes().service}}) {
    for (int print : {0, 1}) {
      SetCode(code);
      sim.SetValue("PrintActivate", host::Variant::Integer(static_cast<std::int16_t>(print)));
      for (const auto& name : kPositionValues) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Attrs(name).contains("validity"));
        EXPECT_TRUE(ValidityReads(name).empty());
        // Checks the trace left by the ValidityReads request just above.
        EXPECT_FALSE(TraceSetsValidity());
      }
    }
  }
}

TEST_F(AdjustmentTest, TrimValuesNeedTheSecondOrServiceCode) {
  const auto& codes = variables::Codes();
  struct Case {
    std::int32_t code;
    bool written_writable;   // W2
    bool position_writable;  // W1
  };
  // The user code opens only the position values (W1). The second and service codes also open the
  // written trim values (W2). Code 0 opens neither.
  const Case cases[] = {{codes.user, false, true},
                        {codes.second, true, true},
                        {codes.service, true, true},
                        {0, false, false}};
  for (const auto& c : cases) {
    SetCode(c.code);
    for (const auto& name : kWritten) {
      SCOPED_TRACE(name + " with code " + std::to_string(c.code));
      EXPECT_EQ(Attrs(name)["handling"], (Json{{"read", true}, {"write", c.written_writable}}));
    }
    // The measured values stay read-only under every code in the table.
    for (const auto& name : kMeasured) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Attrs(name)["handling"], (Json{{"read", true}, {"write", false}}));
    }
    for (const auto& name : kPositionValues) {
      SCOPED_TRACE(name + " with code " + std::to_string(c.code));
      EXPECT_EQ(Attrs(name)["handling"], (Json{{"read", true}, {"write", c.position_writable}}));
    }
  }
  // Writable with the second code, yet not shown without a printout.
  SetCode(codes.second);
  EXPECT_EQ(Attrs("dummy_parPressure1UpperCalWritten")["validity"], false);
}

TEST_F(AdjustmentTest, CopiesEqualTheirOriginals) {
  // Each written trim value with its dummy_par copy.
  const std::pair<const char*, const char*> pairs[] = {
      {"Pressure1LowerCalWritten", "dummy_parPressure1LowerCalWritten"},
      {"Pressure1UpperCalWritten", "dummy_parPressure1UpperCalWritten"}};
  struct Values {
    std::int32_t code;
    int print;
  };
  const auto& codes = variables::Codes();
  // Four states with different validity and write outcomes, so the copies are compared with both
  // true and false answers.
  for (const Values v :
       {Values{0, 0}, Values{codes.service, 0}, Values{codes.second, 1}, Values{codes.user, 0}}) {
    SetCode(v.code);
    sim.SetValue("PrintActivate", host::Variant::Integer(static_cast<std::int16_t>(v.print)));
    for (const auto& [original, copy] : pairs) {
      SCOPED_TRACE(copy);
      // Whole-dump equality, so a copy carries its original's label, type, handling and validity.
      EXPECT_EQ(Attrs(original), Attrs(copy));
      // The copies must also read the same names in the same order.
      EXPECT_EQ(Reads(TraceOf(original)), Reads(TraceOf(copy)));
      EXPECT_EQ(Validity(original), Validity(copy));
    }
  }
  // The lower and upper labels differ, so the copies cannot pass by all trim values sharing one
  // answer.
  EXPECT_NE(Attrs("Pressure1LowerCalWritten")["label"], Attrs("Pressure1UpperCalWritten")["label"]);
}

TEST_F(AdjustmentTest, FormatsAndLimits) {
  // Both limits are Doubles under the key "0".
  const Json lower = {{"type", "Double"}, {"value", -3.39e38}};
  const Json upper = {{"type", "Double"}, {"value", 3.39e38}};
  // Every trim value, plus AcceptInstallOffset, shares these formats and limits.
  Strings limited = kTrimValues;
  limited.push_back("Pressure1AcceptInstallOffset");
  for (const auto& name : limited) {
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".7f") << name;
    EXPECT_EQ(type["editFormat"], ".7f") << name;
    EXPECT_EQ(type["minValue"]["0"], lower) << name;
    EXPECT_EQ(type["maxValue"]["0"], upper) << name;
  }
  // The install offset has the same formats but no limits.
  const Json offset = Attrs("Pressure1InstallOffset")["type"];
  EXPECT_EQ(offset["displayFormat"], ".7f");
  EXPECT_EQ(offset["editFormat"], ".7f");
  EXPECT_FALSE(offset.contains("minValue"));
  EXPECT_FALSE(offset.contains("maxValue"));
  for (const auto& name : kTrimValues) EXPECT_FALSE(Attrs(name).contains("constantUnit")) << name;
}

TEST_F(AdjustmentTest, ZeroAdjustmentIsAnAbortConfirmTrigger) {
  const Json type = Attrs("Pressure1AcceptZeroInstallOffset")["type"];
  // A one-byte enumeration; as elsewhere in these tests, enumBound is the highest key, one less
  // than the entry count.
  EXPECT_EQ(type["code"], 4);
  EXPECT_EQ(type["size"], 1);
  EXPECT_EQ(type["enumBound"], 1);
  // It shares the Abort/Confirm entries of the pressure range trigger.
  EXPECT_EQ(type["entries"], Attrs("AcceptPressureLowerRangeValue")["type"]["entries"]);
  ASSERT_EQ(type["entries"].size(), 2u);
  EXPECT_EQ(type["entries"][1]["description"],
            "|en|Confirm|de|Uebernehmen|fr|Confirmer|it|Confirma");
}

}  // namespace
