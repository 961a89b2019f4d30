// Host and toolkit state: fixed validities, handling left to the host,
// entry orders that the host relies on, texts kept with their blanks and
// line breaks, and the block order of the transfer flags.
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

using simhost::Json;
using Strings = std::vector<std::string>;

class HostStateTest : public testing_support::HostFixture {};

TEST_F(HostStateTest, FixedValiditiesAndTheHostsOwn) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Each case is checked after the host has set validity both true and false, so a name whose
  // answer only echoed the host's own setting would fail on one of the two passes.
  const Case fixed[] = {{"qrv__ModeSelection", true},
                        {"__QRV__INVOKEFUNCTIONID", true},
                        {"RESETING_LOCAL", true},
                        {"parDisplayHidden", false}};
  for (const auto& c : fixed) {
    SCOPED_TRACE(c.name);
    for (bool before : {true, false}) {
      Variable(c.name)->SetValidity(before);
      // Clearing here keeps the host's own SetValidity call out of the comparison, so the query
      // must produce exactly one Validity value, "True" or "False", matching the fixed validity.
      sim.ClearTrace();
      EXPECT_EQ(Validity(c.name), c.valid);
      EXPECT_EQ(Sets("Validity"), (Strings{c.valid ? "True" : "False"}));
      // The host sets the validity again before the attributes are read, so the attribute view
      // must also override the host's latest value.
      Variable(c.name)->SetValidity(before);
      EXPECT_EQ(Attrs(c.name)["validity"], c.valid);
    }
  }
  // These names keep whatever validity the host gives them: after false, both the validity query
  // and the attributes report false.
  for (const char* name : {"isOnlineLocal", "__QRV__abort_process", "WexDeviceType",
                           "QRVsingleStorage___DTMvisibility", "__QRV__DTM_is_online"}) {
    Variable(name)->SetValidity(false);
    EXPECT_FALSE(Validity(name)) << name;
    EXPECT_FALSE(Attrs(name)["validity"]) << name;
  }
}

TEST_F(HostStateTest, HandlingSetOrLeftToTheHost) {
  // Each expected object is what the attributes report right after the host turns write handling
  // on. The first four set both flags whatever the host did, so qrv__ModeSelection reports write
  // false even though the host has just set it true. The rest report only the write flag the host
  // set.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"isOnlineLocal", {{"read", true}, {"write", true}}},
      {"PrintActivate", {{"read", true}, {"write", true}}},
      {"RESETING_LOCAL", {{"read", true}, {"write", true}}},
      {"qrv__ModeSelection", {{"read", true}, {"write", false}}},
      // Left as the host had it.
      {"__QRV__abort_process", {{"write", true}}},
      {"write_HighLevel", {{"write", true}}},
      {"WexDeviceNameShort", {{"write", true}}},
      {"VaultrecEventIDs", {{"write", true}}},
      {"__QRV__RefreshOnConnect", {{"write", true}}},
      {"QRVsingleStorage___DTMvisibility", {{"write", true}}},
  };
  for (const auto& [name, handling] : cases) {
    Variable(name)->SetHandling(host::HANDLING_WRITE, true);
    EXPECT_EQ(Attrs(name)["handling"], handling) << name;
  }
}

TEST_F(HostStateTest, EntriesInTheOrderTheHostReliesOn) {
  // Compares the order of the Value entries, not just which ones exist: __QRV__InterfaceVersion
  // must list 252 before 0 and 1.
  auto values = [this](const char* name) {
    TraceOf(name);
    return Sets("Value");
  };
  EXPECT_EQ(values("__QRV__InterfaceVersion"), (Strings{"252", "0", "1"}));
  // The bound equals the first entry, 252, not the number of entries.
  EXPECT_EQ(Attrs("__QRV__InterfaceVersion")["type"]["enumBound"], 252);
  EXPECT_EQ(values("__QRV__RefreshOnConnect"), (Strings{"1", "0"}));
  EXPECT_EQ(values("__QRV__StaticAvailTime"),
            (Strings{"0", "120", "300", "600", "1200", "1800", "3600"}));
  const Json events = Attrs("VaultrecEventIDs")["type"];
  EXPECT_EQ(events["enumBound"], 25);
  EXPECT_EQ(events["size"], 2);
  // The list has 21 entries, a bound of 25 and a first value of 5, so entries here cannot be
  // indexed by their value.
  ASSERT_EQ(events["entries"].size(), 21u);
  EXPECT_EQ(events["entries"][0]["value"], 5);
  // Blanks inside the texts are kept, trailing ones included.
  EXPECT_EQ(Attrs("__QRV__RefreshOnConnect")["type"]["entries"][0]["description"],
            "No Refresh|de|keine Aktualisierung ");
  EXPECT_EQ(Attrs("VaultrecResetIDs")["type"]["entries"][5]["description"],
            "|en|TOTAL RESET   |de|TOTAL RESET   |fr|RESET TOTAL   |it|RESET TOTALE    ");
}

TEST_F(HostStateTest, LabelsHelpAndBlockOrder) {
  // No label of its own: the host's stands.
  Variable("__QRV__DTM_is_online")->SetLabel("host");
  EXPECT_EQ(Attrs("__QRV__DTM_is_online")["label"], "host");
  const std::string help = Attrs("__QRV__RefreshOnConnect")["help"];
  std::size_t breaks = 0;
  // Counts the CRLF pairs, stepping two characters past each match. Four breaks with no break at
  // the end means the help text has five lines.
  for (std::size_t at = help.find("\r\n"); at != std::string::npos;
       at = help.find("\r\n", at + 2)) {
    ++breaks;
  }
  EXPECT_EQ(breaks, 4u);
  EXPECT_NE(help.substr(help.size() - 2), "\r\n");
  // The transfer flags fill their type before their classes and handling;
  // the counters set handling after a new type.
  auto first = [](const std::vector<std::string>& trace, const std::string& what) {
    for (std::size_t i = 0; i < trace.size(); ++i) {
      if (trace[i].find(what) != std::string::npos) return i;
    }
    return trace.size();
  };
  const auto flag = TraceOf("isDownloadActive");
  // Together, the two comparisons chain EnumBound, then Flag(12), then Handling(1) into the full
  // block order.
  EXPECT_LT(first(flag, ".EnumBound = "), first(flag, ".Flag(12) = True"));
  EXPECT_LT(first(flag, ".Flag(12) = True"), first(flag, ".Handling(1) = True"));
  const auto counter = TraceOf("__QRV__INVOKEFUNCTIONID");
  // For the counter, only TypeInfo before Handling(1) is required; no order of class flags is
  // checked.
  EXPECT_LT(first(counter, ".TypeInfo = "), first(counter, ".Handling(1) = True"));
  EXPECT_EQ(Attrs("__QRV__INVOKEFUNCTIONID")["type"]["displayFormat"], "%G");
}

}  // namespace
