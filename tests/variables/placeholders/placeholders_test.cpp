// The placeholder variables: a plain fixed layout, whatever the device state
// and whatever the host object held.
#include "variables/placeholders/placeholders.h"

#include <gtest/gtest.h>

#include "tests/support/host_fixture.h"
#include "tests/support/record_coverage.h"
#include "variables/catalogue.h"

namespace {

// Adds nothing to HostFixture; the tests use its sim, model and lookup helpers as they stand.
class PlaceholderTest : public testing_support::HostFixture {};

TEST(PlaceholderRecords, CoverTheSubsystem) {
  testing_support::ExpectRecordsCover(4, variables::PlaceholderVariables(), 115);
}

TEST_F(PlaceholderTest, OneByteLayoutOnANewDescriptor) {
  // Keeps the descriptor object the variable holds before the request, so the check after it can
  // show that this layout replaces the object rather than editing it.
  auto before = Variable("DeviceTypeQuodra_GHOST")->type_info();
  // Cleared here so that Sets below sees only what the Attrs request wrote.
  sim.ClearTrace();
  auto j = Attrs("DeviceTypeQuodra_GHOST");
  // The label is the variable name with its _GHOST suffix removed; SilConfigSegCrc_GHOST at the
  // end gives the same result for a second name.
  EXPECT_EQ(j["label"], "DeviceTypeQuodra");
  EXPECT_EQ(j["classes"], simhost::Json::array({12}));
  // A pointer comparison: the one-byte layout installs a new descriptor, unlike the text layout in
  // the next test, which keeps the held one.
  EXPECT_NE(Variable("DeviceTypeQuodra_GHOST")->type_info(), before);
  EXPECT_EQ(j["type"], (simhost::Json{{"code", host::TYPE_INTEGER},
                                      {"size", 1},
                                      {"arithmeticOption", 0},
                                      {"scalingFactor", {{"type", "Integer"}, {"value", 1}}},
                                      {"displayFormat", "%G"},
                                      {"editFormat", "%G"}}));
  // Exactly one scaling factor is written, the integer 1, with no default set before it.
  EXPECT_EQ(Sets("ScalingFactor"), std::vector<std::string>{"1 (Integer)"});
  // The placeholder layout sets no handling, help or validity, so none of these keys appears in
  // the dump.
  EXPECT_FALSE(j.contains("handling"));
  EXPECT_FALSE(j.contains("help"));
  EXPECT_FALSE(j.contains("validity"));
  EXPECT_EQ(Attrs("SilConfigSegCrc_GHOST")["label"], "SilConfigSegCrc");
}

TEST_F(PlaceholderTest, TextLayoutChangesTheHeldDescriptor) {
  auto variable = Variable("tag_GHOST");
  auto held = variable->type_info();
  // Earlier state is planted on the held descriptor, the class and the validity, to show which
  // parts the request leaves alone.
  held->SetDisplayFormat("kept");
  variable->Class()->SetFlag(host::CLASS_HART, true);
  variable->SetValidity(false);
  auto j = Attrs("tag_GHOST");
  EXPECT_EQ(j["label"], "|en|CUST. TAG NUMBER|de|MESSSTELLE|fr|N° REPÈRE|it|DEFINIZ. MISURA");
  // The same descriptor object is still held, so the display format planted on it is still "kept"
  // below.
  EXPECT_EQ(variable->type_info(), held);
  EXPECT_EQ(j["type"]["code"], host::TYPE_ASCII);
  EXPECT_EQ(j["type"]["size"], 16);
  EXPECT_EQ(j["type"]["displayFormat"], "kept");
  // Only class 12 is reported, even though the HART flag was set on the class before the request.
  EXPECT_EQ(j["classes"], simhost::Json::array({12}));
  // The false validity planted earlier stays, because the placeholder layout never writes
  // Validity.
  EXPECT_EQ(j["validity"], false);
  EXPECT_FALSE(Validity("tag_GHOST"));
  EXPECT_EQ(Attrs("manufacturer_id_GHOST")["label"],
            "|en|MANUFACTOR ID|de|HERSTELLERNR.|fr|NR. FABRICANT|it|NUM.DI FABBR.");
}

TEST_F(PlaceholderTest, SameAttributesWhateverTheState) {
  auto first = Attrs("MeasuredValue_GHOST");
  // These values drive other variables' answers; here they must change nothing, and no read of
  // them may appear in the trace.
  sim.SetValue("SWLock", host::Variant(std::int32_t{647}));
  sim.SetValue("OperatingMode", host::Variant(std::int32_t{2}));
  sim.ClearTrace();
  EXPECT_EQ(Attrs("MeasuredValue_GHOST"), first);
  EXPECT_TRUE(Reads(sim.trace()).empty());
  EXPECT_EQ(Attrs("LinearisationTableXYWexLast_GHOST")["label"], "LinearisationTableXYWexLast");
}

TEST_F(PlaceholderTest, SuffixIsUpperCase) {
  // A lower-case suffix: the request must not match it, so nothing at all is traced.
  std::string name = "tag_ghost";
  host::Ref<host::IDDVariable> obj = Variable("tag_GHOST");
  sim.ClearTrace();
  // ComputeVarAttrs is called directly with the kernel, the model, the name and the object,
  // bypassing the fixture's Attrs helper.
  model.ComputeVarAttrs(sim.kernel(), sim.model(), name, obj);
  EXPECT_TRUE(sim.trace().empty());
}

}  // namespace
