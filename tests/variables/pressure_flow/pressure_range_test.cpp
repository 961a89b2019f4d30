// The operating mode, pressure unit, range, trigger, damping and minimum
// span variables: validity per mode, handling per access code, action lists
// and the reads behind each answer.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

class PressureRangeTest : public testing_support::HostFixture {
 protected:
  // The names the validity procedure reads, in order.
  // The values that the last traced request set on Validity, in order.
  Strings ValiditySets() const {
    // Collects what follows ".Validity = " (12 characters), which is the assigned value.
    Strings sets;
    for (const auto& line : sim.trace()) {
      auto at = line.find(".Validity = ");
      if (at != std::string::npos) sets.push_back(line.substr(at + 12));
    }
    return sets;
  }
  // Lines of the last traced request that contain the text.
  Strings Lines(const std::string& text) const {
    Strings lines;
    for (const auto& line : sim.trace()) {
      if (line.find(text) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
  // Sets SWLock to the service code, which opens writes that depend on the access code.
  void OpenWriteProtection() {
    sim.SetValue("SWLock", host::Variant::Long(variables::Codes().service));
  }
};

TEST_F(PressureRangeTest, RangeValuesAndPressureTriggersFollowTheModeWithExactReads) {
  struct Case {
    int mode;
    int flow_mode;
    bool range_valid;
    Strings range_reads;
    bool trigger_valid;
  };
  // Range values are valid in mode 0, and in mode 2 only when FlowMode is 0. In every mode but 0,
  // OperatingMode is read twice, and FlowMode is read as well only in mode 2. The triggers are
  // valid only in mode 0.
  const std::vector<Case> cases = {
      {0, 1, true, {"OperatingMode"}, true},  // FlowMode is not read in pressure mode
      {2, 0, true, {"OperatingMode", "OperatingMode", "FlowMode"}, false},
      {2, 1, false, {"OperatingMode", "OperatingMode", "FlowMode"}, false},
      {1, 0, false, {"OperatingMode", "OperatingMode"}, false},
      {3, 0, false, {"OperatingMode", "OperatingMode"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("OperatingMode " + std::to_string(c.mode) + ", FlowMode " +
                 std::to_string(c.flow_mode));
    sim.SetValue("OperatingMode", host::Variant::Byte(c.mode));
    sim.SetValue("FlowMode", host::Variant::Byte(c.flow_mode));
    for (const char* name : {"PressureLowerRangeValue", "PressureUpperRangeValue"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Attrs(name)["validity"], c.range_valid);
      EXPECT_EQ(Validity(name), c.range_valid);
      EXPECT_EQ(ValidityReads(name), c.range_reads);
      // True is written first, then the result.
      EXPECT_EQ(ValiditySets(), (Strings{"True", c.range_valid ? "True" : "False"}));
      // The attribute procedure opens with the same reads.
      Strings attr_reads = Reads(TraceOf(name));
      // Compares only the leading reads of the attribute procedure.
      attr_reads.resize(c.range_reads.size());
      EXPECT_EQ(attr_reads, c.range_reads);
    }
    for (const char* name : {"AcceptPressureLowerRangeValue", "AcceptPressureUpperRangeValue"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Attrs(name)["validity"], c.trigger_valid);
      // The triggers read OperatingMode once and nothing else.
      EXPECT_EQ(ValidityReads(name), Strings{"OperatingMode"});
      EXPECT_EQ(Validity(name), c.trigger_valid);
    }
  }
}

TEST_F(PressureRangeTest, UserUnitValuesAreValidOnlyForTheUserUnit) {
  // Unit 21 is one past the highest entry and is still just "not the user unit".
  for (int unit = 0; unit <= 21; ++unit) {
    SCOPED_TRACE("Pressure1Unit " + std::to_string(unit));
    sim.SetValue("Pressure1Unit", host::Variant::Byte(unit));
    for (const char* name : {"Pressure1UnitText", "Pressure1UnitScale"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Attrs(name)["validity"], unit == 0);
      EXPECT_EQ(ValidityReads(name), Strings{"Pressure1Unit"});
      EXPECT_EQ(ValiditySets(), (Strings{"True", unit == 0 ? "True" : "False"}));
    }
  }
}

TEST_F(PressureRangeTest, VariablesWithoutConditionNeverTouchValidity) {
  // These names have no validity condition in any mode.
  const Strings names = {"Pressure1Unit",         "ActivePressure1Damping", "OperatingMode",
                         "AcceptLowerRangeValue", "AcceptUpperRangeValue",  "MinSpan",
                         "dummy_parMinSpan"};
  for (int mode : {0, 1, 2, 3}) {
    sim.SetValue("OperatingMode", host::Variant::Byte(mode));
    for (const auto& name : names) {
      SCOPED_TRACE(name + " in mode " + std::to_string(mode));
      EXPECT_FALSE(Attrs(name).contains("validity"));
      EXPECT_TRUE(ValidityReads(name).empty());
      EXPECT_TRUE(ValiditySets().empty());
    }
  }
}

TEST_F(PressureRangeTest, PlainTriggersShareEverythingButValidityWithThePressureTriggers) {
  // Mode 1 makes the pressure triggers invalid; once that key is removed, they must equal the
  // plain triggers exactly.
  sim.SetValue("OperatingMode", host::Variant::Byte(1));
  const std::pair<const char*, const char*> pairs[] = {
      {"AcceptPressureLowerRangeValue", "AcceptLowerRangeValue"},
      {"AcceptPressureUpperRangeValue", "AcceptUpperRangeValue"}};
  for (const auto& [pressure, plain] : pairs) {
    SCOPED_TRACE(plain);
    Json a = Attrs(pressure);
    Json b = Attrs(plain);
    EXPECT_EQ(a["validity"], false);
    a.erase("validity");
    EXPECT_EQ(a, b);
    const Json& entries = b["type"]["entries"];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["description"], "|en|Abort|de|Abbrechen|fr|Interrompre|it|Interrompi");
    EXPECT_EQ(entries[1]["description"], "|en|Confirm|de|Uebernehmen|fr|Confirmer|it|Confirma");
    EXPECT_EQ(b["type"]["enumBound"], 1);
  }
  // The plain triggers declare their classes before their label.
  TraceOf("AcceptLowerRangeValue");
  const auto& trace = sim.trace();
  ASSERT_FALSE(trace.empty());
  EXPECT_NE(trace.front().find(".Class ->"), std::string::npos) << trace.front();
}

TEST_F(PressureRangeTest, WriteAccessFollowsTheAccessCode) {
  const auto& codes = variables::Codes();
  struct Case {
    std::int32_t code;
    bool writable;
  };
  // Any of the three known codes opens writing; 0 and the unknown 1234 do not.
  const Case cases[] = {
      {codes.user, true}, {codes.second, true}, {codes.service, true}, {0, false}, {1234, false}};
  for (const auto& c : cases) {
    sim.SetValue("SWLock", host::Variant::Long(c.code));
    for (const char* name : {"Pressure1Unit", "PressureLowerRangeValue", "ActivePressure1Damping",
                             "OperatingMode", "Pressure1UnitScale", "AcceptLowerRangeValue"}) {
      SCOPED_TRACE(std::string(name) + " with code " + std::to_string(c.code));
      const Json handling = Attrs(name)["handling"];
      EXPECT_EQ(handling["read"], true);
      EXPECT_EQ(handling["write"], c.writable);
    }
    // The minimum span values stay read-only under every code.
    for (const char* name : {"MinSpan", "dummy_parMinSpan"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Attrs(name)["handling"], (Json{{"read", true}, {"write", false}}));
    }
  }
}

// Nothing is kept between requests: the unit variable's own handling reads
// the operating mode afresh each time, and its entries stay whole.
TEST_F(PressureRangeTest, PressureUnitFollowsTheOperatingModeOfEachRequest) {
  OpenWriteProtection();
  // With SIL unlocked and the start code entered, only the operating mode decides the write
  // access.
  sim.SetValue("SilLock", host::Variant::Byte(0));
  sim.SetValue("SilPasswordStart", host::Variant::Long(variables::Codes().sil_start));
  // Modes are revisited in a different order, so an answer carried over from an earlier request
  // would show.
  for (int mode : {0, 1, 2, 3, 1, 0, 2}) {
    SCOPED_TRACE("OperatingMode " + std::to_string(mode));
    sim.SetValue("OperatingMode", host::Variant::Byte(mode));
    const Json attrs = Attrs("Pressure1Unit");
    // The SIL sequence blocks writes only in the modes that have one.
    EXPECT_EQ(attrs["handling"]["write"], mode != 0 && mode != 2);
    EXPECT_EQ(attrs["type"]["entries"].size(), 21u);
    Strings reads = Reads(TraceOf("Pressure1Unit"));
    // Exactly two OperatingMode reads in each request, whatever the mode.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), "OperatingMode"), 2);
  }
}

TEST_F(PressureRangeTest, PressureUnitOffersTheTwentyOneCodes) {
  const Json type = Attrs("Pressure1Unit")["type"];
  EXPECT_EQ(type["code"], 4);
  EXPECT_EQ(type["size"], 1);
  EXPECT_EQ(type["enumBound"], 20);
  const Json& entries = type["entries"];
  ASSERT_EQ(entries.size(), 21u);
  for (int code = 0; code <= 20; ++code) {
    SCOPED_TRACE(code);
    // Key and value both equal the code, and each entry has an empty help text.
    EXPECT_EQ(entries[code]["key"], code);
    EXPECT_EQ(entries[code]["value"], code);
    EXPECT_EQ(entries[code]["help"], "");
    const std::string text = entries[code]["description"];
    if (code > 0) {
      // A unit symbol in one language segment.
      EXPECT_EQ(text.rfind("|en|", 0), 0u) << text;
      EXPECT_EQ(text.find('|', 4), std::string::npos) << text;
    }
  }
  // The entry text of the user unit, not the six-language constant unit.
  EXPECT_EQ(entries[0]["description"],
            "|en|User unit|de|Benutzereinheit|fr|Unité utilisateur|it|LIMITI UTENTE");
  EXPECT_EQ(entries[1]["description"], "|en|mbar");
  EXPECT_EQ(entries[17]["description"], "|en|lb/ft²");
  EXPECT_EQ(entries[20]["description"], "|en|kgf/cm²");
  EXPECT_EQ(Attrs("Pressure1Unit")["actions"],
            (Json{{"postWrite", {"read_DisplayMainlineFormat"}}}));
}

TEST_F(PressureRangeTest, OperatingModeActionListsInRunOrder) {
  const Json attrs = Attrs("OperatingMode");
  EXPECT_EQ(attrs["actions"],
            (Json{{"postEdit", {"post_edit_OperatingMode"}},
                  {"postWrite",
                   {"read_command50", "read_SimulationMode", "read_DisplayMainlineFormat"}}}));
  EXPECT_EQ(attrs["type"]["enumBound"], 2);
  EXPECT_EQ(attrs["type"]["entries"].size(), 3u);

  // The post-write list is added last to first.
  TraceOf("OperatingMode");
  // The three post-write actions, in trace order.
  const Strings inits = Lines(".Init(\"read_");
  ASSERT_EQ(inits.size(), 3u);
  // The trace order is the reverse of the listed run order: DisplayMainlineFormat first, command50
  // last.
  EXPECT_NE(inits[0].find("read_DisplayMainlineFormat"), std::string::npos);
  EXPECT_NE(inits[2].find("read_command50"), std::string::npos);

  // A second request hands over new lists.
  const Strings first = Lines("Actions = ");
  TraceOf("OperatingMode");
  const Strings second = Lines("Actions = ");
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  // The list lines of the two requests differ, so neither list is the same one passed again.
  EXPECT_NE(first[0], second[0]);
  EXPECT_NE(first[1], second[1]);
}

TEST_F(PressureRangeTest, OperatingModeSetsPostWriteBeforePostEdit) {
  TraceOf("OperatingMode");
  const Strings lists = Lines("Actions = ");
  ASSERT_EQ(lists.size(), 2u);
  // PostWrite is assigned before PostEdit, the reverse of the order in the actions dump.
  EXPECT_NE(lists[0].find("PostWriteActions"), std::string::npos) << lists[0];
  EXPECT_NE(lists[1].find("PostEditActions"), std::string::npos) << lists[1];
}

TEST_F(PressureRangeTest, DampingHasIntegerLimitsAndTheOnlyConstantUnit) {
  const Json attrs = Attrs("ActivePressure1Damping");
  // Integer limits 0 to 999, unlike the Double limits of the other values.
  EXPECT_EQ(attrs["type"]["minValue"]["0"], (Json{{"type", "Integer"}, {"value", 0}}));
  EXPECT_EQ(attrs["type"]["maxValue"]["0"], (Json{{"type", "Integer"}, {"value", 999}}));
  EXPECT_EQ(attrs["type"]["displayFormat"], "7.1f");
  EXPECT_EQ(attrs["type"]["editFormat"], "7.1f");
  EXPECT_EQ(attrs["actions"], (Json{{"preEdit", {"read_ActivePressure1Damping"}}}));
  // Written once, with no empty unit before it.
  TraceOf("ActivePressure1Damping");
  const Strings units = Lines("ConstantUnit");
  // The only ConstantUnit assignment is "s"; no empty value is written before it.
  ASSERT_EQ(units.size(), 1u);
  EXPECT_NE(units[0].find("ConstantUnit = \"s\""), std::string::npos) << units[0];

  // None of the other range variables has a constant unit.
  for (const char* name :
       {"Pressure1Unit", "PressureLowerRangeValue", "PressureUpperRangeValue", "OperatingMode",
        "AcceptPressureLowerRangeValue", "AcceptPressureUpperRangeValue", "Pressure1UnitText",
        "Pressure1UnitScale", "AcceptLowerRangeValue", "AcceptUpperRangeValue", "MinSpan",
        "dummy_parMinSpan"}) {
    EXPECT_FALSE(Attrs(name).contains("constantUnit")) << name;
  }
}

TEST_F(PressureRangeTest, FloatFormatsAndLimits) {
  const Json lower = {{"type", "Double"}, {"value", -3.39e38}};
  const Json upper = {{"type", "Double"}, {"value", 3.39e38}};
  for (const char* name : {"PressureLowerRangeValue", "PressureUpperRangeValue"}) {
    const Json type = Attrs(name)["type"];
    EXPECT_EQ(type["displayFormat"], ".7f") << name;
    EXPECT_EQ(type["editFormat"], ".7f") << name;
    EXPECT_EQ(type["minValue"]["0"], lower) << name;
    EXPECT_EQ(type["maxValue"]["0"], upper) << name;
  }
  const Json scale = Attrs("Pressure1UnitScale")["type"];
  EXPECT_EQ(scale["displayFormat"], ".6f");
  EXPECT_EQ(scale["editFormat"], ".6f");
  // The same 1e-6 to 1e6 range as the flow unit scale.
  EXPECT_EQ(scale["minValue"]["0"], (Json{{"type", "Double"}, {"value", 0.000001}}));
  EXPECT_EQ(scale["maxValue"]["0"], (Json{{"type", "Double"}, {"value", 1000000.0}}));
  // The unit text type is exactly code and size, with no formats or limits.
  EXPECT_EQ(Attrs("Pressure1UnitText")["type"], (Json{{"code", 8}, {"size", 8}}));
}

TEST_F(PressureRangeTest, MinimumSpanTwinsAreIdenticalAndFollowTheMainLineFormat) {
  // The twins are compared under three settings, so a difference that depends on the format would
  // show.
  for (int format : {3, 0, 7}) {
    SCOPED_TRACE("DisplayMainlineFormat " + std::to_string(format));
    sim.SetValue("DisplayMainlineFormat", host::Variant::Byte(format));
    const Json a = Attrs("MinSpan");
    EXPECT_EQ(a, Attrs("dummy_parMinSpan"));
    EXPECT_EQ(Reads(TraceOf("MinSpan")), Reads(TraceOf("dummy_parMinSpan")));
    EXPECT_EQ(a["type"]["editFormat"], "%G");
    EXPECT_EQ(a["type"]["minValue"]["0"], (Json{{"type", "Double"}, {"value", -3.39e38}}));
    EXPECT_EQ(a["type"]["maxValue"]["0"], (Json{{"type", "Double"}, {"value", 3.39e38}}));
  }
  sim.SetValue("DisplayMainlineFormat", host::Variant::Byte(3));
  // At format 3 the minimum span shows 7.3f, read from DisplayMainlineFormat alone.
  EXPECT_EQ(Attrs("MinSpan")["type"]["displayFormat"], "7.3f");
  EXPECT_EQ(Reads(TraceOf("MinSpan")), Strings{"DisplayMainlineFormat"});
}

}  // namespace
