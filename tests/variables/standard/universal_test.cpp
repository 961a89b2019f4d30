/*
 * Tests the variables of the universal commands as their attribute procedures compute them. The
 * fixture stores host values with Set, computes the four common-table source variables with
 * ComputeSources and keeps their entries in sources, looks up a source's text with SourceText and
 * reduces a trace to block letters with BlocksOf. Tests set lock and status values before TraceOf,
 * then compare the dump's handling, validity and types and the trace's reads with case tables.
 * SourceText needs ComputeSources to have filled sources first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/access_codes.h"
#include "variables/standard/standard.h"

namespace {

using simhost::Json;
using variables::Codes;

class Universal : public testing_support::HostFixture {
 protected:
  // Wraps the int32 in a Variant and stores it under that name in the host.
  void Set(const char* name, std::int32_t value) { sim.SetValue(name, host::Variant(value)); }

  // Computes the common-table variables whose entries the copied entries
  // read, so that their descriptors hold what their own records set.
  void ComputeSources() {
    // Tracing is off so that computing the sources adds no lines to the host trace; it is switched
    // back on afterwards.
    sim.SetTracing(false);
    for (const char* source : {"physical_signaling_codes", "flag_assignment", "write_protect_code",
                               "company_identification_code"}) {
      // Only the entries array of each source is kept.
      sources[source] = Attrs(source)["type"]["entries"];
    }
    sim.SetTracing(true);
  }

  // The description of the source's entry of that value.
  std::string SourceText(const std::string& source, std::int32_t value) {
    // The first entry with that value wins; sources.at throws std::out_of_range if ComputeSources
    // has not run.
    for (const auto& e : sources.at(source)) {
      if (e["value"] == value) return e["description"];
    }
    // A non-fatal failure; the empty text then also fails the caller's comparison.
    ADD_FAILURE() << source << " has no entry " << value;
    return {};
  }

  // The blocks of a computed trace in the order they were set: V, L, H, C,
  // W, T, A, a run of lines of one block counted once.
  std::string BlocksOf(const std::string& name, const std::vector<std::string>& trace) {
    const std::string prefix = simhost::IdOf(Variable(name)) + ".";
    const std::vector<std::pair<std::string, char>> members = {
        {"Validity", 'V'}, {"Label", 'L'},    {"Help", 'H'},           {"Class ", 'C'},
        {"Handling", 'W'}, {"TypeInfo", 'T'}, {"PostReadActions", 'A'}};
    std::string blocks;
    for (const auto& line : trace) {
      if (line.rfind(prefix, 0) != 0) continue;
      for (const auto& [member, block] : members) {
        // A run of lines on one member counts once, so Handling(0), Handling(1), Handling(1) give
        // one W and polling_address reads "VHLWCT".
        if (line.compare(prefix.size(), member.size(), member) == 0 &&
            (blocks.empty() || blocks.back() != block)) {
          blocks += block;
        }
      }
    }
    return blocks;
  }

  // Filled by ComputeSources and keyed by source name.
  std::map<std::string, Json> sources;
};

TEST_F(Universal, BlocksClassesHandlingAndHelpSegments) {
  struct Case {
    const char* name;
    const char* blocks;
    Json classes;
    Json handling;  // null: no handling block
    bool kt;        // whether the help has a kt segment
  };
  const Json ro = {{"read", true}, {"write", false}};
  const Json wo = {{"read", false}, {"write", true}};
  const Json rw = {{"read", true}, {"write", true}};
  // A null Json marks that the dump must have no handling key at all.
  const Json none;
  // Block orders differ by variable: tag and the other user texts set handling last, after the
  // type, and final_assembly_number sets none.
  const std::vector<Case> cases = {
      {"response_code", "HCT", {10, 12}, none, false},
      {"comm_status", "HCT", {7, 9, 10}, none, true},
      {"device_status", "LHWCT", {7, 9, 10}, ro, true},
      {"manufacturer_id", "HLWCT", {7}, ro, true},
      {"device_type", "HLWCTA", {7}, ro, true},
      {"request_preambles", "HLWCT", {7}, ro, true},
      {"universal_revision", "HLWCT", {7}, ro, true},
      {"transmitter_revision", "HLWCT", {7}, ro, true},
      {"software_revision", "HLWCT", {8}, ro, true},
      {"hardware_revision", "HLWCT", {8}, ro, true},
      {"physical_signaling_code", "HLWCT", {8}, ro, true},
      {"device_flags", "HLWCT", {7}, ro, false},
      {"device_id", "HLWCT", {7}, ro, true},
      {"polling_address", "VHLWCT", {7}, wo, true},
      {"tag", "HLCTW", {8}, rw, true},
      {"message", "HLCTW", {8}, rw, true},
      {"descriptor", "HLCTW", {8}, rw, true},
      {"date", "HLCTW", {8}, rw, true},
      {"write_protect", "HLWCT", {8}, ro, true},
      {"private_label_distributor", "HLWCT", {8}, ro, true},
      {"final_assembly_number", "HLCT", {8}, none, true},
  };
  ComputeSources();
  // The values that open W6 and make polling_address valid.
  Set("SWLock", Codes().user);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto trace = TraceOf(c.name);
    EXPECT_EQ(BlocksOf(c.name, trace), c.blocks);
    auto j = sim.Dump(sim.Find(c.name, host::KIND_VARIABLE));
    EXPECT_EQ(j["classes"], c.classes);
    // With no handling block the dump has no handling key.
    if (c.handling.is_null()) {
      EXPECT_FALSE(j.contains("handling"));
    } else {
      EXPECT_EQ(j["handling"], c.handling);
    }
    EXPECT_FALSE(j.contains("constantUnit"));
    const std::string help = j["help"];
    ASSERT_FALSE(help.empty());
    EXPECT_NE(help.front(), '|');  // the untagged English default first
    // Help segments come in the order default, fr, de and, where present, kt.
    const auto fr = help.find("|fr|"), de = help.find("|de|"), kt = help.find("|kt|");
    EXPECT_NE(fr, std::string::npos);
    EXPECT_LT(fr, de);
    EXPECT_NE(de, std::string::npos);
    EXPECT_EQ(kt != std::string::npos, c.kt);
    if (c.kt) {
      EXPECT_LT(de, kt);
    }
  }
}

TEST_F(Universal, ReplyStatusHasNoLabel) {
  auto rc = Attrs("response_code");
  EXPECT_FALSE(rc.contains("label"));
  // One entry with a bound of 0.
  EXPECT_EQ(rc["type"]["enumBound"], 0);
  ASSERT_EQ(rc["type"]["entries"].size(), 1u);
  EXPECT_EQ(rc["type"]["entries"][0]["description"], "Success|fr|Succès|de|Erfolg|kt|seikou");
  EXPECT_FALSE(Attrs("comm_status").contains("label"));
  EXPECT_EQ(Attrs("final_assembly_number")["label"], "Assembly Number");
  // device_id and device_type share a label.
  EXPECT_EQ(Attrs("device_id")["label"], Attrs("device_type")["label"]);
}

TEST_F(Universal, CommStatusHasFiveHardwareCorrectableBits) {
  auto type = Attrs("comm_status")["type"];
  // The bound 64 equals the highest mask 0x40; masks 0x01 and 0x04 have no entry.
  EXPECT_EQ(type["bitEnumBound"], 64);
  std::vector<int> masks;
  for (const auto& bit : type["bitEntries"]) {
    masks.push_back(bit["mask"]);
    // Every bit has the same two status classes.
    EXPECT_EQ(bit["status"]["statusClasses"], (Json{0, 9}));
    EXPECT_EQ(bit["status"]["outputStatuses"], Json::array());
  }
  EXPECT_EQ(masks, (std::vector<int>{0x02, 0x08, 0x10, 0x20, 0x40}));
  EXPECT_EQ(type["bitEntries"][1]["description"],
            "Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler");
}

TEST_F(Universal, DeviceStatusClassesAndOutputStatuses) {
  auto bits = Attrs("device_status")["type"]["bitEntries"];
  ASSERT_EQ(bits.size(), 8u);
  // Builds a one-element outputStatuses array of a kind and two flags keyed "0" and "1".
  auto output = [](int kind, bool manual, bool bad) {
    return Json::array({{{"kind", kind}, {"flags", {{"0", manual}, {"1", bad}}}}});
  };
  // Bits 0 to 3 carry an output status and no class; bits 4 to 7 carry classes and no output
  // status.
  const std::vector<std::pair<Json, Json>> expected = {{Json::array(), output(0, false, true)},
                                                       {Json::array(), output(0, false, true)},
                                                       {Json::array(), output(2, false, true)},
                                                       {Json::array(), output(2, true, false)},
                                                       {{13}, Json::array()},
                                                       {{5}, Json::array()},
                                                       {{5, 15}, Json::array()},
                                                       {{13}, Json::array()}};
  for (int bit = 0; bit < 8; ++bit) {
    SCOPED_TRACE(bit);
    EXPECT_EQ(bits[bit]["mask"], 1 << bit);
    EXPECT_EQ(bits[bit]["status"]["statusClasses"], expected[bit].first);
    EXPECT_EQ(bits[bit]["status"]["outputStatuses"], expected[bit].second);
  }
}

// The first lines of the attribute procedure of device_status, call by call.
TEST_F(Universal, DeviceStatusTrace) {
  auto trace = TraceOf("device_status");
  const std::string v = simhost::IdOf(Variable("device_status"));
  const std::string c = simhost::IdOf(Variable("device_status")->Class());
  const std::string t = simhost::IdOf(Variable("device_status")->type_info());
  std::vector<std::string> expected = {
      v + ".Label = \"Device status|de|Gerätestatus\"",
      v + ".Help = \"" + std::string(Attrs("device_status")["help"]) + "\"",
      v + ".Handling(0) = False",
      v + ".Handling(1) = False",
      v + ".Handling(1) = True",
      v + ".Class -> " + c};
  // All 13 class flags, 0 to 12, are cleared before the three below are set True.
  for (int i = 0; i < 13; ++i) expected.push_back(c + ".Flag(" + std::to_string(i) + ") = False");
  // Each bit entry is built whole, with its status and output-status list fetched back and filled,
  // before it is stored at BitEntry(1).
  const std::vector<std::string> rest = {
      c + ".Flag(7) = True",
      c + ".Flag(9) = True",
      c + ".Flag(10) = True",
      v + ".TypeInfo -> " + t,
      t + ".TypeCode = 5",
      t + ".Size = 1",
      t + ".BitEnumBound = 128",
      "new BitEnumEntry#1",
      "BitEnumEntry#1.Mask = 1",
      "BitEnumEntry#1.Description = \"Process applied to the primary variable is outside the "
      "operating limits of the field device|fr|Variable primaire hors limites|de|Prozeß der "
      "Hauptvariablen ist außerhalb des Arbeitsbereiches des Feldgeräts|kt|purosesuno "
      "itizinyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu\"",
      "BitEnumEntry#1.Help = \"\"",
      "BitEnumEntry#1.Action = Nothing",
      "BitEnumEntry#1.FunctionalClass = Nothing",
      "new BitStatus#1",
      "BitEnumEntry#1.Status = BitStatus#1",
      "BitEnumEntry#1.Status -> BitStatus#1",
      "new OutputStatusList#1",
      "BitStatus#1.OutputStatuses = OutputStatusList#1",
      "new OutputStatus#1",
      "OutputStatus#1.Kind = 0",
      "OutputStatus#1.Flag(0) = False",
      "OutputStatus#1.Flag(1) = True",
      "BitEnumEntry#1.Status -> BitStatus#1",
      "BitStatus#1.OutputStatuses -> OutputStatusList#1",
      "OutputStatusList#1.Add(OutputStatus#1)",
      t + ".BitEntry(1) = BitEnumEntry#1",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  // Only this opening run is compared; later lines are not checked here.
  ASSERT_GE(trace.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + expected.size()), expected);
  EXPECT_TRUE(Reads(trace).empty());
}

TEST_F(Universal, PollingAddressValidity) {
  struct Case {
    std::int32_t sw_lock, sil_lock_status, print_activate;
    bool valid;
  };
  // By these cases the variable is valid only with SilLockStatus 0, and then with SWLock user or
  // service or with PrintActivate 1 or 5; PrintActivate 0 or -1 with SWLock 0 gives invalid.
  const std::vector<Case> cases = {
      {Codes().user, 0, 0, true},
      {Codes().service, 0, 0, true},
      {Codes().second, 0, 0, false},
      {0, 0, 1, true},
      {0, 0, 0, false},
      {0, 0, -1, false},
      {Codes().user, 1, 0, false},
      {Codes().service, 1, 1, false},
      {0, 1, 1, false},
      {Codes().second, 0, 5, true},
  };
  // The same five reads in this order in every case, whatever the outcome, with SWLock and
  // SilLockStatus each read twice.
  const std::vector<std::string> reads = {"SWLock", "SilLockStatus", "SWLock", "PrintActivate",
                                          "SilLockStatus"};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.sw_lock << " " << c.sil_lock_status << " " << c.print_activate);
    Set("SWLock", c.sw_lock);
    Set("SilLockStatus", c.sil_lock_status);
    Set("PrintActivate", c.print_activate);
    auto trace = TraceOf("polling_address");
    auto j = sim.Dump(sim.Find("polling_address", host::KIND_VARIABLE));
    EXPECT_EQ(j["validity"], c.valid);
    EXPECT_EQ(j["handling"], (Json{{"read", false}, {"write", true}}));
    EXPECT_EQ(Reads(trace), reads);
    // Validity comes first, set True before the rule decides.
    const std::string v = simhost::IdOf(Variable("polling_address"));
    EXPECT_EQ(trace.front(), v + ".Validity = True");

    // The validity procedure: the same reads and result, and nothing else set.
    sim.ClearTrace();
    EXPECT_EQ(Validity("polling_address"), c.valid);
    EXPECT_EQ(Reads(sim.trace()), reads);
    // The only lines it may set on the variable are Validity lines.
    for (const auto& line : sim.trace()) {
      if (line.rfind(v + ".", 0) == 0) {
        EXPECT_EQ(line.rfind(v + ".Validity", 0), 0u) << line;
      }
    }
  }
}

TEST_F(Universal, UserTextsFollowTheWriteRule) {
  struct Case {
    std::int32_t sw_lock, sil_lock_status, switch_diag;
    bool writable;
    std::vector<std::string> reads;
  };
  // SwitchStatus_DIAG is read only in the cases where the access code is user or service and
  // SilLockStatus is 0; then it decides, and 1 blocks writing.
  const std::vector<std::string> codes = {"SWLock", "SilLockStatus", "SWLock", "SilLockStatus"};
  auto with_switch = codes;
  with_switch.push_back("SwitchStatus_DIAG");
  const std::vector<Case> cases = {
      {Codes().service, 0, 1, false, with_switch}, {Codes().service, 0, 0, true, with_switch},
      {Codes().user, 0, 0, true, with_switch},     {Codes().second, 0, 0, false, codes},
      {Codes().user, 1, 0, false, codes},
  };
  for (const char* name : {"tag", "message", "descriptor", "date"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << name << " " << c.sw_lock << " " << c.sil_lock_status << " " << c.switch_diag);
      Set("SWLock", c.sw_lock);
      Set("SilLockStatus", c.sil_lock_status);
      Set("SwitchStatus_DIAG", c.switch_diag);
      auto trace = TraceOf(name);
      auto j = sim.Dump(sim.Find(name, host::KIND_VARIABLE));
      EXPECT_EQ(j["handling"], (Json{{"read", true}, {"write", c.writable}}));
      EXPECT_EQ(Reads(trace), c.reads);
    }
  }
  // The type codes and sizes of the four user texts.
  EXPECT_EQ(Attrs("tag")["type"], (Json{{"code", 8}, {"size", 8}}));
  EXPECT_EQ(Attrs("message")["type"], (Json{{"code", 8}, {"size", 32}}));
  EXPECT_EQ(Attrs("descriptor")["type"], (Json{{"code", 8}, {"size", 16}}));
  EXPECT_EQ(Attrs("date")["type"], (Json{{"code", 11}, {"size", 3}}));
}

TEST_F(Universal, CopiedEntriesTakeTheSourceTexts) {
  ComputeSources();
  auto check = [&](const std::string& name, const std::string& source,
                   const std::vector<int>& values) {
    SCOPED_TRACE(name);
    auto trace = TraceOf(name);
    auto entries = sim.Dump(sim.Find(name, host::KIND_VARIABLE))["type"]["entries"];
    // One entry per expected value, in the same order, each with the source's description for that
    // value and an empty help.
    ASSERT_EQ(entries.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(entries[i]["value"], values[i]);
      EXPECT_EQ(entries[i]["description"], SourceText(source, values[i]));
      EXPECT_EQ(entries[i]["help"], "");
    }
    // The source is looked up afresh for every entry.
    const std::string lookup = ".Init(\"" + source + "\", 0)";
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [&](const auto& l) { return l.find(lookup) != std::string::npos; }),
              static_cast<long>(values.size()));
  };
  check("physical_signaling_code", "physical_signaling_codes", {0, 1, 2});
  check("write_protect", "write_protect_code", {0, 1, 250, 251, 252, 253});
  std::vector<int> distributors;
  // Values 1 to 74 and then five more, 79 in all.
  for (int v = 1; v <= 74; ++v) distributors.push_back(v);
  distributors.insert(distributors.end(), {100, 250, 251, 252, 253});
  check("private_label_distributor", "company_identification_code", distributors);
  EXPECT_EQ(distributors.size(), 79u);

  // Each bound equals the largest value in its list.
  EXPECT_EQ(Attrs("physical_signaling_code")["type"]["enumBound"], 2);
  EXPECT_EQ(Attrs("write_protect")["type"]["enumBound"], 253);
  EXPECT_EQ(Attrs("private_label_distributor")["type"]["enumBound"], 253);
}

TEST_F(Universal, DeviceFlagsBitsAreCopiedWithoutStatus) {
  ComputeSources();
  auto type = Attrs("device_flags")["type"];
  // The bound 4 equals the largest mask, and each mask is looked up as a value in flag_assignment.
  EXPECT_EQ(type["bitEnumBound"], 4);
  ASSERT_EQ(type["bitEntries"].size(), 3u);
  const int masks[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    const auto& bit = type["bitEntries"][i];
    EXPECT_EQ(bit["mask"], masks[i]);
    EXPECT_EQ(bit["description"], SourceText("flag_assignment", masks[i]));
    EXPECT_EQ(bit["help"], "");
    // These keys are absent, not null as on the status bits.
    EXPECT_FALSE(bit.contains("status"));
    EXPECT_FALSE(bit.contains("action"));
    EXPECT_FALSE(bit.contains("functionalClass"));
  }
}

TEST_F(Universal, IdentityEntriesAndLimits) {
  auto manufacturer = Attrs("manufacturer_id")["type"];
  // The single entry's value and key equal the bound.
  EXPECT_EQ(manufacturer["enumBound"], 122);
  EXPECT_EQ(
      manufacturer["entries"],
      (Json::array({{{"value", 122}, {"description", "Quillmar"}, {"help", ""}, {"key", 122}}})));
  auto type = Attrs("device_type")["type"];
  EXPECT_EQ(type["enumBound"], 44);
  EXPECT_EQ(
      type["entries"],
      (Json::array({{{"value", 44}, {"description", "SorvantaS"}, {"help", ""}, {"key", 44}}})));

  auto limits = [&](const char* name) {
    auto t = Attrs(name)["type"];
    // value() yields a null Json when the key is missing, so an absent limit compares equal to
    // Json().
    return std::make_pair(t.value("minValue", Json()), t.value("maxValue", Json()));
  };
  auto integer = [](int v) { return Json{{"0", {{"type", "Integer"}, {"value", v}}}}; };
  EXPECT_EQ(limits("transmitter_revision"), std::make_pair(integer(9), integer(9)));
  EXPECT_EQ(limits("request_preambles"), std::make_pair(integer(2), integer(20)));
  // polling_address has a maximum of 15 but no minimum.
  EXPECT_EQ(limits("polling_address"), std::make_pair(Json(), integer(15)));
  EXPECT_EQ(limits("hardware_revision"), std::make_pair(Json(), Json()));
  EXPECT_EQ(Attrs("device_id")["type"]["size"], 3);
}

TEST_F(Universal, DeviceTypeGetsAFreshPostReadListEachTime) {
  EXPECT_EQ(Attrs("device_type")["actions"], (Json{{"postRead", {"post_read_device_type"}}}));
  auto trace = TraceOf("device_type");
  auto first = std::find_if(trace.begin(), trace.end(),
                            [](const auto& l) { return l.rfind("new ReferenceList#", 0) == 0; });
  ASSERT_NE(first, trace.end());
  const std::vector<std::string> tail(first, trace.end());
  // Exactly five lines from the list's creation to the end, so the post-read list is the last
  // thing set.
  ASSERT_EQ(tail.size(), 5u);
  // substr(4) strips "new " and leaves the object's id.
  const std::string list = tail[0].substr(4);
  const std::string ref = tail[1].substr(4);
  EXPECT_EQ(tail[2], ref + ".Init(\"post_read_device_type\", 4)");
  EXPECT_EQ(tail[3], list + ".Add(" + ref + ", 1, 0)");
  EXPECT_EQ(tail[4], simhost::IdOf(Variable("device_type")) + ".PostReadActions = " + list);
  // After several computations there is still one action, so each computation sets a new list
  // rather than adding to the old one.
  EXPECT_EQ(Attrs("device_type")["actions"]["postRead"].size(), 1u);
}

TEST_F(Universal, FinalAssemblyNumberKeepsHandlingAndFormats6u) {
  // Handling the host already holds stays: the procedure neither clears nor sets it.
  Variable("final_assembly_number")->SetHandling(host::HANDLING_READ, true);
  auto trace = TraceOf("final_assembly_number");
  // Not even a clearing line touches handling.
  for (const auto& line : trace) EXPECT_EQ(line.find("Handling"), std::string::npos) << line;
  auto j = sim.Dump(sim.Find("final_assembly_number", host::KIND_VARIABLE));
  // Only the read flag set before the call is present.
  EXPECT_EQ(j["handling"], (Json{{"read", true}}));
  EXPECT_EQ(j["type"]["displayFormat"], "6u");
  EXPECT_EQ(j["type"]["editFormat"], "6u");
  EXPECT_EQ(j["type"]["size"], 3);
  EXPECT_FALSE(j["type"].contains("minValue"));
  // The defaults come first and the item's formats replace them.
  std::vector<std::string> formats;
  for (const auto& line : trace) {
    // Cutting at the first '.' drops the descriptor id, keeping only the member and value.
    if (line.find("Format = ") != std::string::npos) formats.push_back(line.substr(line.find('.')));
  }
  // The "%G" defaults are set first and the item's "6u" formats replace them.
  EXPECT_EQ(formats, (std::vector<std::string>{".DisplayFormat = \"%G\"", ".EditFormat = \"%G\"",
                                               ".DisplayFormat = \"6u\"", ".EditFormat = \"6u\""}));
}

}  // namespace
