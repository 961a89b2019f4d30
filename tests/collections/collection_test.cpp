// The collections as the host receives them.
#include <gtest/gtest.h>

#include "collections/collection_def.h"
#include "package/catalogue.h"
#include "tests/commands/kinds_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class CollectionTest : public testing_support::KindsFixture {
 protected:
  // Collects member names in the order the host received the members.
  static Strings MemberNames(const Json& c) {
    Strings names;
    for (const auto& m : c["members"]) names.push_back(m["name"]);
    return names;
  }
  // Returns the first member with that name, or a null Json when there is none.
  static Json Member(const Json& c, const std::string& name) {
    for (const auto& m : c["members"]) {
      if (m["name"] == name) return m;
    }
    return Json();
  }
};

// A lower-cased name, a trailing space or an empty name is not a collection name.
// ComputeCollectionAttrs returns the object it was given and makes no host call.
TEST_F(CollectionTest, DispatchIsExact) {
  auto obj = std::dynamic_pointer_cast<host::IDDMemberCollection>(
      sim.Find("DTMData", host::KIND_COLLECTION));
  for (const char* name : {"dtmdata", "DTMData ", ""}) {
    std::string n = name;
    sim.ClearTrace();
    EXPECT_EQ(model.ComputeCollectionAttrs(sim.kernel(), sim.model(), n, obj), obj);
    EXPECT_TRUE(sim.trace().empty()) << '"' << name << '"';
  }
  // After the rejected names, DTMData still evaluates to its two members.
  EXPECT_EQ(MemberNames(Collection("DTMData")), (Strings{"TAG", "ADDRESSNr"}));
}

TEST_F(CollectionTest, DeviceVariableMembers) {
  const Strings kMembers = {"DIGITAL_UNITS",      "DIGITAL_VALUE",     "ANALOG_VALUE",
                            "PERCENT_RANGE",      "SENSOR_UNITS",      "UPPER_SENSOR_LIMIT",
                            "LOWER_SENSOR_LIMIT", "MINIMUM_SPAN",      "SENSOR_SERIAL_NUMBER",
                            "ALARM_CODE",         "TRANSFER_FUNCTION", "RANGE_UNITS",
                            "UPPER_RANGE_VALUE",  "LOWER_RANGE_VALUE", "DAMPING_VALUE"};
  // Evaluated twice; the second dump still lists the 15 members once each and in this order, so
  // members are not appended.
  Collection("var_collection_Totalizer2Float");
  auto t2 = Collection("var_collection_Totalizer2Float");
  EXPECT_EQ(MemberNames(t2), kMembers);
  EXPECT_EQ(t2["label"], "Mass flo|fr|Débit masse|de|Massefluß|kt|situryou ryuuryou");
  // The three unit members all refer to dummy_unit.
  for (const char* units : {"DIGITAL_UNITS", "SENSOR_UNITS", "RANGE_UNITS"}) {
    EXPECT_EQ(Member(t2, units)["reference"]["name"], "dummy_unit");
  }
  // Both texts are written, the empty description too.
  auto value = Member(t2, "DIGITAL_VALUE");
  EXPECT_EQ(value["description"], "");
  EXPECT_TRUE(value["help"].get<std::string>().starts_with("Field Device Variable Value- "));

  auto t1 = Collection("var_collection_Totalizer1Float");
  // The same member refers to a different variable in each collection.
  EXPECT_EQ(Member(t1, "ANALOG_VALUE")["reference"]["name"], "MeasuredValuePercent");
  EXPECT_EQ(Member(t2, "ANALOG_VALUE")["reference"]["name"], "CurrentValue");
  auto damping = Collection("var_collection_Pressure1AfterDamping");
  // This collection's ANALOG_VALUE has empty help but the same description as the Totalizer2 one,
  // so description and help are set independently.
  EXPECT_EQ(Member(damping, "ANALOG_VALUE")["help"], "");
  EXPECT_EQ(Member(damping, "ANALOG_VALUE")["description"],
            Member(t2, "ANALOG_VALUE")["description"]);
  EXPECT_TRUE(
      Member(t2, "ANALOG_VALUE")["help"].get<std::string>().starts_with("Analog Output Value- "));
  auto temp = Collection("var_collection_MeasuredTemperature3");
  // The temperature collection's range members refer to the pressure range variables, as written
  // in its record.
  EXPECT_EQ(Member(temp, "UPPER_RANGE_VALUE")["reference"]["name"], "PressureUpperRangeValue");
  EXPECT_EQ(Member(temp, "LOWER_RANGE_VALUE")["reference"]["name"], "PressureLowerRangeValue");
  EXPECT_EQ(Collection("var_collection_MeasuredLevelAfterSimulation")["label"],
            "|en|LEVEL_Collection");
  EXPECT_EQ(Member(Collection("var_collection_FlowAfterSupression"),
                   "DIGITAL_VALUE")["reference"]["name"],
            "FlowAfterSuppression");
}

TEST_F(CollectionTest, WithoutLabelTheHostsLabelStays) {
  // DTMData has no label of its own, so the label set on the host object survives evaluation.
  auto obj = std::dynamic_pointer_cast<host::IDDMemberCollection>(
      sim.Find("DTMData", host::KIND_COLLECTION));
  obj->SetLabel("held by the host");
  auto dtm = Collection("DTMData");
  EXPECT_EQ(dtm["label"], "held by the host");
  // A member without texts still carries empty description and help keys.
  EXPECT_EQ(dtm["members"][0], (Json{{"name", "TAG"},
                                     {"reference", {{"name", "tag"}, {"kind", "variable"}}},
                                     {"description", ""},
                                     {"help", ""}}));
  // VaultRecVariables has its own label, which overwrites the label set on the host object.
  auto vault = std::dynamic_pointer_cast<host::IDDMemberCollection>(
      sim.Find("VaultRecVariables", host::KIND_COLLECTION));
  vault->SetLabel("held by the host");
  EXPECT_EQ(Collection("VaultRecVariables")["label"], "Vaultrec specific variables");
}

TEST_F(CollectionTest, HostIntegrationCollections) {
  auto vault = Collection("VaultRecVariables");
  EXPECT_EQ(vault["members"].size(), 12u);
  // Help and description are separate texts: here the help has a leading space that the
  // description lacks.
  EXPECT_EQ(Member(vault, "DD_ResetIDs")["help"], " VaultREC Resets");
  EXPECT_EQ(Member(vault, "DD_ResetIDs")["description"], "VaultREC Resets");
  EXPECT_EQ(Member(vault, "DD_WexDeviceNameShort")["help"], "Wex compatibility");
  auto lin = Collection("LinearisationVariables_00_00");
  EXPECT_EQ(lin["label"], "Lin-Variables");
  EXPECT_EQ(lin["members"].size(), 38u);
  // Two members of one collection can share one reference.
  EXPECT_EQ(Member(lin, "DDLin_StatusCB")["reference"],
            Member(lin, "DDLin_Availability")["reference"]);
  EXPECT_EQ(Member(lin, "DD_WexDeviceNameShort")["help"], "");
  EXPECT_EQ(Member(lin, "DD_DistanceUnit")["reference"]["name"], "HeightUnit");
  EXPECT_EQ(Member(lin, "DD_WexDeviceChannelID")["reference"]["name"], "WexDeviceChannel1");
  auto names = MemberNames(lin);
  // Gives a member's position; a name that is missing gives names.size().
  auto pos = [&](const char* n) {
    return std::find(names.begin(), names.end(), n) - names.begin();
  };
  // The two Wex name members come in opposite orders in the two collections. Each collection
  // therefore keeps its own record's member order, not a shared one.
  EXPECT_LT(pos("DD_WexDeviceNameShort"), pos("DD_WexDeviceNameLong"));
  auto vnames = MemberNames(vault);
  auto vpos = [&](const char* n) {
    return std::find(vnames.begin(), vnames.end(), n) - vnames.begin();
  };
  EXPECT_GT(vpos("DD_WexDeviceNameShort"), vpos("DD_WexDeviceNameLong"));

  // Collections without a label whose members all refer to items of one kind.
  const std::pair<const char*, const char*> kinds[] = {{"LinMenu_00", "menu"},
                                                       {"LinearisationArray_00", "array"},
                                                       {"LinearisationMethods_00_00", "method"},
                                                       {"LinearisationMenus", "collection"},
                                                       {"LinearisationMethods", "collection"},
                                                       {"LinearisationTables", "collection"},
                                                       {"LinearisationVariables", "collection"},
                                                       {"LinearisationMethods_00", "collection"},
                                                       {"LinearisationVariables_00", "collection"}};
  for (auto [collection, kind] : kinds) {
    auto c = Collection(collection);
    EXPECT_FALSE(c.contains("label")) << collection;
    for (const auto& m : c["members"]) EXPECT_EQ(m["reference"]["kind"], kind) << collection;
  }
}

// Every collection record and every member item must be registered. There must be exactly as many
// records as catalogued collections.
TEST(CollectionRecords, NameOnlyRegisteredItems) {
  for (const auto& c : collections::AllCollections()) {
    EXPECT_GT(package::DDOrder(host::KIND_COLLECTION, c.name), 0u) << c.name;
    for (const auto& m : c.members) {
      EXPECT_GT(package::DDOrder(m.kind, m.item), 0u) << c.name << " " << m.item;
    }
  }
  EXPECT_EQ(collections::AllCollections().size(), package::Catalogue(host::KIND_COLLECTION).size());
}

}  // namespace
