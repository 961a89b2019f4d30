/*
 * Tests the engine's attribute and validity procedures against the simulated host of HostFixture.
 * Each test builds a VariableDef, runs it on the object of a registered variable, and checks
 * either the object's JSON dump or the trace of host calls that the simulation records. Several
 * tests run twice on the same object to check what a later call replaces and what it keeps. The
 * last test makes a host object creation fail part-way and checks that what was set before the
 * failure stays set.
 */
#include "variables/engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/failing_host.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace variables;

// Run looks up the variable's object again on each call, and the simulation keeps its state
// between calls within a test, so a second Run sees what the first one left.
class Engine : public testing_support::HostFixture {
 protected:
  // Runs a record's attribute procedure on the object of a registered
  // variable and returns what was set on it.
  simhost::Json Run(const VariableDef& def, const std::string& on = "tag") {
    host::Ref<host::IDDVariable> obj = Variable(on);
    ComputeAttrs(def, sim.kernel(), sim.model(), obj);
    return sim.Dump(sim.Find(on, host::KIND_VARIABLE));
  }
  // Stores the value as a 32-bit integer variant, which the rules' Eq reads then see.
  void Set(const char* name, std::int32_t v) { sim.SetValue(name, host::Variant(v)); }
};

// Keeps only the first step that Formats returns: the trace below shows DisplayFormat "7.1f" and
// no ".4f". The minimum and maximum follow in that order.
VariableDef FloatWithLimits(double lo, double hi) {
  VariableDef d{.name = "x", .blocks = "T"};
  d.type = {.code = host::TYPE_FLOAT, .steps = {Formats("7.1f", ".4f")[0], Min(lo), Max(hi)}};
  return d;
}

// The second run carries only a maximum. The missing minValue and the default formats show that
// the descriptor of the first run was replaced, not updated.
TEST_F(Engine, FloatGetsANewDescriptorEveryCall) {
  Run(FloatWithLimits(1, 2));
  auto j = Run(VariableDef{
      .name = "x", .blocks = "T", .type = {.code = host::TYPE_FLOAT, .steps = {Max(5.0)}}});
  // Only the second call's settings remain: no minimum, the default edit format.
  EXPECT_FALSE(j["type"].contains("minValue"));
  EXPECT_EQ(j["type"]["maxValue"]["0"]["value"], 5.0);
  EXPECT_EQ(j["type"]["displayFormat"], "%G");
  EXPECT_EQ(j["type"]["scalingFactor"]["type"], "Integer");
  EXPECT_FALSE(j["type"].contains("size"));

  sim.ClearTrace();
  Run(FloatWithLimits(1, 2));
  ASSERT_FALSE(sim.trace().empty());
  // Drops the leading "new " to keep the descriptor's id, which the expected lines are built from.
  const std::string td = sim.trace()[0].substr(4);  // "new <id>"
  // A fresh descriptor is created and attached, then defaults are written (code 0, scaling 1, both
  // formats "%G", arithmetic option 0), then the steps in listed order. "7.1f" therefore overrides
  // only the default display format.
  const std::vector<std::string> expected = {"new " + td,
                                             "DDVariable#31.TypeInfo = " + td,
                                             td + ".TypeCode = 0",
                                             td + ".ScalingFactor = 1 (Integer)",
                                             td + ".DisplayFormat = \"%G\"",
                                             td + ".EditFormat = \"%G\"",
                                             td + ".ArithmeticOption = 0",
                                             td + ".DisplayFormat = \"7.1f\"",
                                             td + ".MinValue(0) = 1 (Double)",
                                             td + ".MaxValue(0) = 2 (Double)"};
  EXPECT_EQ(sim.trace(), expected);
}

// Integer 0 and Long 70000 reach the host as the variant types they were given, not converted to
// one type for the unsigned two-byte variable.
TEST_F(Engine, LimitsKeepTheirVariantType) {
  VariableDef d{.name = "x", .blocks = "T"};
  d.type = {.code = host::TYPE_UNSIGNED_INTEGER,
            .size = 2,
            .steps = {Min(host::Variant::Integer(0)), Max(host::Variant::Long(70000))}};
  auto j = Run(d);
  EXPECT_EQ(j["type"]["minValue"]["0"]["type"], "Integer");
  EXPECT_EQ(j["type"]["maxValue"]["0"]["type"], "Long");
  EXPECT_EQ(j["type"]["size"], 2);
}

// Adds at most one entry: 0 for mode 0, 5 for mode 2, and nothing for any other mode.
void ModeEntries(VarContext& ctx) {
  if (ctx.Eq("OperatingMode", 0)) {
    ctx.AddEntry(0, "|en|Pressure");
  } else if (ctx.Eq("OperatingMode", 2)) {
    ctx.AddEntry(5, "|en|Flow");
  }
}

// Mode 0, then mode 2, on one object: three entries remain, Pressure from the first run and Flow
// from the second. The enum bound of 24 is passed through.
TEST_F(Engine, ConditionalEntriesOfAnEarlierCallStay) {
  VariableDef d{.name = "x", .blocks = "T"};
  d.type = {.code = host::TYPE_ENUMERATED,
            .size = 1,
            .enum_bound = 24,
            .entries = {Entry(9, "|en|Always"), EntryRule(ModeEntries)}};
  Set("OperatingMode", 0);
  Run(d);
  Set("OperatingMode", 2);
  auto j = Run(d);
  ASSERT_EQ(j["type"]["entries"].size(), 3u);
  EXPECT_EQ(j["type"]["entries"][0]["description"], "|en|Pressure");
  EXPECT_EQ(j["type"]["entries"][1]["description"], "|en|Flow");
  EXPECT_EQ(j["type"]["entries"][2]["help"], "");
  EXPECT_EQ(j["type"]["enumBound"], 24);
  // The nested test reads only when the outer one failed.
  sim.ClearTrace();
  Set("OperatingMode", 0);
  Run(d);
  // With mode 0 the outer test succeeds, so only one read of OperatingMode is traced.
  EXPECT_EQ(Reads(sim.trace()), std::vector<std::string>{"OperatingMode"});
}

// The copy takes the description of entry 1 from the source's descriptor each time it runs, so it
// follows a change to the source: "Yes" first, then "Ja" after the source is run again.
TEST_F(Engine, CopiedEntriesFollowTheirSource) {
  // Fill the source's descriptor as its own record would.
  VariableDef source{.name = "write_protect_code", .blocks = "T"};
  source.type = {.code = host::TYPE_ENUMERATED,
                 .size = 1,
                 .enum_bound = 1,
                 .entries = {Entry(0, "No"), Entry(1, "Yes")}};
  Run(source, "write_protect_code");
  VariableDef copy{.name = "x", .blocks = "T"};
  copy.type = {.code = host::TYPE_ENUMERATED,
               .size = 1,
               .enum_bound = 1,
               .entries = {CopiedEntry(1, "write_protect_code")}};
  EXPECT_EQ(Run(copy)["type"]["entries"][0]["description"], "Yes");
  source.type.entries = {Entry(1, "Ja")};
  Run(source, "write_protect_code");
  EXPECT_EQ(Run(copy)["type"]["entries"][0]["description"], "Ja");
}

// write_protect_code is never filled here, so entry 7 cannot be copied. Entry 2 comes first in the
// list and stays, along with the label, after the host::Error.
TEST_F(Engine, MissingSourceEntryEndsTheRequestKeepingWhatWasSet) {
  VariableDef copy{.name = "x", .blocks = "LT", .label = "|en|Copy"};
  copy.type = {.code = host::TYPE_ENUMERATED,
               .size = 1,
               .enum_bound = 7,
               .entries = {Entry(2, "two"), CopiedEntry(7, "write_protect_code")}};
  EXPECT_THROW(Run(copy), host::Error);
  auto j = sim.Dump(sim.Find("tag", host::KIND_VARIABLE));
  EXPECT_EQ(j["label"], "|en|Copy");
  ASSERT_EQ(j["type"]["entries"].size(), 1u);
  EXPECT_EQ(j["type"]["entries"][0]["value"], 2);
}

// Validity is set to true before the rule reads, as the trace in ValidityBlock shows, so the
// failing read of an unregistered name leaves it true.
TEST_F(Engine, ReadingAnUnregisteredVariableFails) {
  VariableDef d{.name = "x", .blocks = "LV", .label = "|en|L"};
  d.validity = [](VarContext& c) { c.SetValidity(c.Eq("NoSuchVariable", 1)); };
  EXPECT_THROW(Run(d), host::Error);
  auto j = sim.Dump(sim.Find("tag", host::KIND_VARIABLE));
  EXPECT_EQ(j["label"], "|en|L");
  EXPECT_EQ(j["validity"], true);
}

// The rule only ever sets false, when the mode is 2. With mode 1 the earlier true stands.
TEST_F(Engine, ValidityBlock) {
  VariableDef d{.name = "x", .blocks = "VL", .label = "|en|L"};
  d.validity = [](VarContext& c) {
    if (c.Eq("OperatingMode", 2)) c.SetValidity(false);
  };
  Set("OperatingMode", 1);
  EXPECT_EQ(Run(d)["validity"], true);  // the rule did not decide
  Set("OperatingMode", 2);
  EXPECT_EQ(Run(d)["validity"], false);

  // The validity procedure repeats block V alone, with the same reads.
  sim.ClearTrace();
  host::Ref<host::IDDVariable> obj = Variable("tag");
  Set("OperatingMode", 1);
  ComputeValidity(d, sim.kernel(), sim.model(), obj);
  EXPECT_EQ(Reads(sim.trace()), std::vector<std::string>{"OperatingMode"});
  // The first call sets validity true, before the OperatingMode read; the call makes five host
  // calls in all.
  EXPECT_EQ(sim.trace().front(), "DDVariable#31.Validity = True");
  EXPECT_EQ(sim.trace().size(), 5u);

  // Without a V block it sets nothing.
  sim.ClearTrace();
  // A record without a V block makes no host call at all, so the trace stays empty.
  ComputeValidity(VariableDef{.name = "y", .blocks = "L"}, sim.kernel(), sim.model(), obj);
  EXPECT_TRUE(sim.trace().empty());
}

// Blocks run in the order of the block string, help before label. The classes are first cleared
// flag by flag over 13 flags, then flags 8 and 10 are set. The handling flags are both cleared
// before H1 sets flag 1.
TEST_F(Engine, BlocksInTheItemsOrder) {
  VariableDef d{.name = "x",
                .blocks = "HLCTW",
                .label = "L",
                .help = "H",
                .classes = {host::CLASS_DEVICE, host::CLASS_DIAGNOSTIC},
                .handling = Handling::H1};
  d.type = {.code = host::TYPE_PACKED_ASCII, .size = 8};
  Run(d);
  const auto& t = sim.trace();
  std::vector<std::string> expected = {"DDVariable#31.Help = \"H\"", "DDVariable#31.Label = \"L\"",
                                       "DDVariable#31.Class -> ClassFlags#31"};
  for (int i = 0; i < 13; ++i)
    expected.push_back("ClassFlags#31.Flag(" + std::to_string(i) + ") = False");
  expected.insert(expected.end(),
                  {"ClassFlags#31.Flag(8) = True", "ClassFlags#31.Flag(10) = True",
                   "DDVariable#31.TypeInfo -> TypeDescriptor#31", "TypeDescriptor#31.TypeCode = 8",
                   "TypeDescriptor#31.Size = 8", "DDVariable#31.Handling(0) = False",
                   "DDVariable#31.Handling(1) = False", "DDVariable#31.Handling(1) = True"});
  EXPECT_EQ(t, expected);
}

// The dump keeps the listed order. The trace shows the last name initialised and added first, each
// new reference going in front of the earlier ones.
TEST_F(Engine, ActionListsRunInTheListedOrder) {
  VariableDef d{.name = "x", .blocks = "A"};
  d.actions = {
      .post_write = {"read_DisplayMainlineFormat", "read_SimulationMode", "read_command50"}};
  auto j = Run(d);
  EXPECT_EQ(j["actions"]["postWrite"],
            (simhost::Json{"read_DisplayMainlineFormat", "read_SimulationMode", "read_command50"}));
  EXPECT_FALSE(j["actions"].contains("preEdit"));
  // Added last first, each in front of the earlier ones, as methods.
  EXPECT_EQ(sim.trace()[2], "ItemRef#789.Init(\"read_command50\", 4)");
  EXPECT_EQ(sim.trace()[3], "ReferenceList#1.Add(ItemRef#789, 1, 0)");
  // A second evaluation hands over a fresh list.
  sim.ClearTrace();
  Run(d);
  // The second run begins by creating ReferenceList#2 rather than reusing #1.
  EXPECT_EQ(sim.trace()[0], "new ReferenceList#2");
}

// Valid indexes come from the named array's elements at the time of each run: none at first, then
// those added below.
TEST_F(Engine, IndexTypeTakesTheIndexesOfItsArray) {
  VariableDef d{.name = "x", .blocks = "T"};
  d.type = {.code = host::TYPE_INDEX, .size = 1, .indexed_array = "format_table"};
  auto j = Run(d);
  EXPECT_EQ(j["type"]["indexedArray"], "format_table");
  EXPECT_TRUE(j["type"]["validIndexes"].empty());

  // Give the array two elements, as its own procedure would.
  auto array = sim.Find("format_table", host::KIND_ARRAY)->AsArray();
  auto list = host::New<host::IElementList>();
  // 86 before 3 checks that the indexes keep the elements' order and are not sorted.
  for (std::int16_t index : {86, 3}) {
    auto e = host::New<host::IArrayElement>();
    e->SetIndex(index);
    list->Add(e, 0, 0);
  }
  array->SetElements(list);
  j = Run(d);
  ASSERT_EQ(j["type"]["validIndexes"].size(), 2u);
  EXPECT_EQ(j["type"]["validIndexes"][0]["value"], 86);
  EXPECT_EQ(j["type"]["validIndexes"][0]["type"], "Integer");
  EXPECT_EQ(j["type"]["validIndexes"][1]["value"], 3);
}

// The dump shows the status class and output kind as numeric codes (5 and 2) and the enum bound as
// bitEnumBound. A bit entry without an action dumps as null.
TEST_F(Engine, BitEntriesWithStatuses) {
  VariableDef d{.name = "x", .blocks = "T"};
  d.type = {.code = host::TYPE_BIT_ENUMERATED,
            .size = 1,
            .enum_bound = 8,
            .bit_entries = {{.mask = 8,
                             .description = "fixed",
                             .status_classes = {host::STATUS_MISC},
                             .output_statuses = {{host::OUTPUT_ANALOG_OUTPUT, true, false}}}}};
  auto j = Run(d);
  auto bit = j["type"]["bitEntries"][0];
  EXPECT_EQ(bit["mask"], 8);
  EXPECT_EQ(j["type"]["bitEnumBound"], 8);
  EXPECT_EQ(bit["status"]["statusClasses"], simhost::Json{5});
  EXPECT_EQ(bit["status"]["outputStatuses"][0]["kind"], 2);
  EXPECT_EQ(bit["status"]["outputStatuses"][0]["flags"]["0"], true);
  EXPECT_EQ(bit["status"]["outputStatuses"][0]["flags"]["1"], false);
  EXPECT_TRUE(bit["action"].is_null());

  // The status is handed to the host first; its classes and output statuses
  // are then set on the host's status, reached through the entry each time.
  sim.ClearTrace();
  Run(d);
  const auto& t = sim.trace();
  // Returns the position of the first line equal to the given one, or the trace's size when there
  // is none.
  auto at = [&t](const std::string& line) {
    return std::find(t.begin(), t.end(), line) - t.begin();
  };
  const auto set_status = at("BitEnumEntry#2.Status = BitStatus#2");
  ASSERT_LT(set_status + 3, static_cast<long>(t.size()));
  EXPECT_EQ(t[set_status + 1], "BitEnumEntry#2.Status -> BitStatus#2");
  EXPECT_EQ(t[set_status + 3], "BitStatus#2.OutputStatuses = OutputStatusList#2");
  EXPECT_EQ(t[set_status + 4], "BitEnumEntry#2.Status -> BitStatus#2");
  EXPECT_EQ(t[set_status + 5], "BitStatus#2.StatusClass(5) = True");
  EXPECT_EQ(t[set_status + 6 + 4], "BitEnumEntry#2.Status -> BitStatus#2");
  EXPECT_EQ(t[set_status + 6 + 5], "BitStatus#2.OutputStatuses -> OutputStatusList#2");
}

}  // namespace

namespace {

// A host call failing in the middle of a procedure ends it; what was set
// before stays set: here the classes (cleared, then set) and the handling
// (cleared, before the failing read of the write rule's first operand).
TEST_F(Engine, FailingHostCallKeepsWhatWasSetBefore) {
  // The object starts with read and write handling on and every class flag set, so the test can
  // see which of them the procedure cleared before it failed.
  const auto obj = Variable("FlowMode");
  obj->SetHandling(host::HANDLING_READ, true);
  obj->SetHandling(host::HANDLING_WRITE, true);
  for (int i = 0; i < host::kClassFlagCount; ++i) obj->Class()->SetFlag(i, true);
  Set("OperatingMode", 2);
  // The validity read gets its reference; the first read of the rule fails.
  testing_support::FailCreationAfter("ItemRef", 1);
  std::string name = "FlowMode";
  host::Ref<host::IDDVariable> target = obj;
  // Goes through the catalogue model by name, so the record used is FlowMode's own. Name and
  // target are passed as named locals.
  EXPECT_THROW(model.ComputeVarAttrs(sim.kernel(), sim.model(), name, target), host::Error);

  auto j = sim.Dump(sim.Find("FlowMode", host::KIND_VARIABLE));
  EXPECT_EQ(j["validity"], true);
  EXPECT_EQ(j["label"], "|en|LINEAR/SQROOT|de|LINEAR/RADIZ.|fr|LINEAIRE/RACINE|it|LINEARE/RADICE");
  // After the record clears every flag and sets its one class, only flag 2 is left.
  for (int i = 0; i < host::kClassFlagCount; ++i) EXPECT_EQ(obj->Class()->Flag(i), i == 2) << i;
  EXPECT_EQ(obj->handling(host::HANDLING_READ), false);
  EXPECT_EQ(obj->handling(host::HANDLING_WRITE), false);
  // The failure comes before the type block, so no type descriptor is attached.
  EXPECT_FALSE(j.contains("type"));
}

}  // namespace
