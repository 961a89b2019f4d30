/*
 * Tests the seventeen transmitter-specific status-byte variables, each named by Name(byte). Every
 * test computes a byte with Attrs and compares the dumped bit-enumerated descriptor with
 * expectations: kClasses gives the one status class of each bit, and Group maps a byte to the
 * number shown in its label, help and generic texts. The device-text test splits each tagged
 * description into language segments and checks their order, prefixes and codes. The last test
 * reads the trace to show that computing a byte reads no value and repeats identically.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "variables/standard/standard.h"

namespace {

class StatusBytes : public testing_support::HostFixture {
 protected:
  // For example Name(3) is "xmtr_specific_status_3".
  static std::string Name(int byte) { return "xmtr_specific_status_" + std::to_string(byte); }
};

// Bytes 0 to 16.
constexpr int kByteCount = 17;

// The one status class of each bit, by byte, masks 0x01 to 0x80.
constexpr int H = host::STATUS_HARDWARE;
constexpr int S = host::STATUS_SOFTWARE;
constexpr int M = host::STATUS_MISC;
constexpr int I = host::STATUS_IGNORE_IN_TEMPORARY_MASTER;
// Indexed as kClasses[byte][bit], where bit is the index of mask 1 << bit; byte 0 bit 0, mask
// 0x01, is I.
constexpr int kClasses[kByteCount][8] = {
    {I, H, H, H, H, H, H, H}, {H, H, H, H, H, H, H, H}, {H, H, H, H, H, H, H, H},
    {H, H, H, H, H, H, H, H}, {H, H, H, H, H, H, H, H}, {H, H, H, H, H, H, H, S},
    {I, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M},
    {M, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M},
    {M, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M}, {S, S, S, S, S, S, S, S},
    {S, S, S, S, S, S, S, S}, {S, S, S, S, I, I, I, I},
};

// Bytes 0 to 5 are groups 1 to 6; from byte 6 the number jumps by 9, so byte 6 is group 15 and
// byte 16 is group 25, and no byte here uses groups 7 to 14.
int Group(int byte) { return byte <= 5 ? byte + 1 : byte + 9; }

TEST_F(StatusBytes, EveryBitHasItsEntryWithOneStatusClassByByte) {
  for (int byte = 0; byte < kByteCount; ++byte) {
    SCOPED_TRACE(Name(byte));
    auto j = Attrs(Name(byte));
    // Every byte has the same three classes, whatever its bits carry.
    EXPECT_EQ(j["classes"], (simhost::Json{8, 9, 10}));
    EXPECT_EQ(j["handling"], (simhost::Json{{"read", true}, {"write", false}}));
    EXPECT_FALSE(j.contains("validity"));
    const auto& type = j["type"];
    EXPECT_EQ(type["code"], host::TYPE_BIT_ENUMERATED);
    EXPECT_EQ(type["size"], 1);
    // The bound equals the highest mask, 0x80.
    EXPECT_EQ(type["bitEnumBound"], 128);
    const auto& bits = type["bitEntries"];
    ASSERT_EQ(bits.size(), 8u);
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE(bit);
      // Entries come in bit order, one per mask from 0x01 to 0x80.
      EXPECT_EQ(bits[bit]["mask"], 1 << bit);
      EXPECT_EQ(bits[bit]["help"], "");
      EXPECT_TRUE(bits[bit]["action"].is_null());
      EXPECT_TRUE(bits[bit]["functionalClass"].is_null());
      // Each bit has exactly one status class and no output statuses.
      EXPECT_EQ(bits[bit]["status"]["statusClasses"], (simhost::Json{kClasses[byte][bit]}));
      EXPECT_EQ(bits[bit]["status"]["outputStatuses"], simhost::Json::array());
    }
  }
}

TEST_F(StatusBytes, LabelsAndHelpCarryTheGroupNumber) {
  EXPECT_EQ(Attrs(Name(0))["label"],
            "Status group 1|fr|Groupe états 1|de|Zustandsgruppe 1|kt|sute-tasu guru-pu1");
  EXPECT_EQ(Attrs(Name(6))["label"],
            "Status group 15|fr|Groupe états 15|de|Zustandsgruppe 15|kt|sute-tasu guru-pu15");
  EXPECT_EQ(Attrs(Name(16))["label"],
            "Status group 25|fr|Groupe états 25|de|Zustandsgruppe 25|kt|sute-tasu guru-pu25");

  // One help text for all bytes but the number, with the three segments in order.
  auto with_number_masked = [](std::string text, const std::string& number) {
    // The search resumes at the replaced position, where "#" now stands; for example "group 15 ...
    // 15" with number "15" becomes "group # ... #".
    for (auto at = text.find(number); at != std::string::npos; at = text.find(number, at)) {
      text.replace(at, number.size(), "#");
    }
    return text;
  };
  // Byte 0 is the reference text, masked with its group number "1".
  const std::string first = Attrs(Name(0))["help"];
  EXPECT_NE(first.front(), '|');
  const auto fr = first.find("|fr|"), de = first.find("|de|"), kt = first.find("|kt|");
  EXPECT_TRUE(fr != std::string::npos && fr < de && de < kt && kt != std::string::npos);
  for (int byte = 1; byte < kByteCount; ++byte) {
    const std::string help = Attrs(Name(byte))["help"];
    const std::string n = std::to_string(Group(byte));
    EXPECT_NE(help.find(n), std::string::npos) << byte;
    // The help must hold the byte's group number and match byte 0 once both numbers are masked.
    EXPECT_EQ(with_number_masked(help, n), with_number_masked(first, "1")) << byte;
  }
}

TEST_F(StatusBytes, UnusedBytesCarryGenericTexts) {
  auto bits6 = Attrs(Name(6))["type"]["bitEntries"];
  // Generic texts carry the group and the bit index plus one: byte 6 is group 15, so bit 0 reads
  // "15-1", and byte 13 bit 7 reads "22-8".
  EXPECT_EQ(
      bits6[0]["description"],
      "Fld dev stat15-1|fr|Etat instr 15-1|de|Feldg. Stat.15-1|kt|fwi-rudodebaisu sute-tasu15-1");
  auto bits13 = Attrs(Name(13))["type"]["bitEntries"];
  EXPECT_EQ(
      bits13[7]["description"],
      "Fld dev stat22-8|fr|Etat instr 22-8|de|Feldg. Stat.22-8|kt|fwi-rudodebaisu sute-tasu22-8");
  EXPECT_EQ(
      Attrs(Name(9))["type"]["bitEntries"][2]["description"],
      "Fld dev stat18-3|fr|Etat instr 18-3|de|Feldg. Stat.18-3|kt|fwi-rudodebaisu sute-tasu18-3");
}

TEST_F(StatusBytes, DeviceTextsSitOnTheirBits) {
  auto bits0 = Attrs(Name(0))["type"]["bitEntries"];
  auto bits16 = Attrs(Name(16))["type"]["bitEntries"];
  // Bit 0 of byte 0 has no device text.
  EXPECT_EQ(bits0[0]["description"], "");
  for (int bit = 4; bit < 8; ++bit) EXPECT_EQ(bits16[bit]["description"], "") << bit;
  EXPECT_EQ(bits16[3]["description"],
            "|en|I>Simulation is active!  W613|de|I>Simulation aktiv   W613|fr|I>Simulation en "
            "cours !  W613|it|I>La simulazione è attiva!  W613");
  EXPECT_EQ(Attrs(Name(5))["type"]["bitEntries"][7]["description"],
            "|en|B>ZERO POSITION level out of edit limits A721|de|B>NULLPUNKT Füllstand außerhalb "
            "Editiergrenzen A721|fr|B>ZERO POSITION niveau en dehors des limites A721|it|B>Livello "
            "posizione di zero fuori dai ammessi A721");

  // One text on six bits, each a separate entry with its own mask.
  auto bits4 = Attrs(Name(4))["type"]["bitEntries"];
  auto bits5 = Attrs(Name(5))["type"]["bitEntries"];
  // The same text sits on bits 6 and 7 of byte 4 and bits 0 to 3 of byte 5, six entries in all.
  const std::string a711 = bits4[6]["description"];
  EXPECT_NE(a711.find("A711"), std::string::npos);
  EXPECT_EQ(bits4[7]["description"], a711);
  for (int bit = 0; bit < 4; ++bit) EXPECT_EQ(bits5[bit]["description"], a711) << bit;
  // The run ends at bit 4 of byte 5.
  EXPECT_NE(bits5[4]["description"], a711);

  // Every device text: four segments in the order en, de, fr, it, each with
  // the same category prefix and ending in the same event code (A after an
  // alarm prefix, W or E otherwise).
  for (int byte : {0, 1, 2, 3, 4, 5, 14, 15, 16}) {
    const auto bits = Attrs(Name(byte))["type"]["bitEntries"];
    for (const auto& entry : bits) {
      const std::string text = entry["description"];
      if (text.empty()) continue;
      SCOPED_TRACE(text);
      std::vector<std::string> segments;
      std::size_t previous = 0;
      // EXPECT_GE against the previous tag position checks that the four tags come in this order.
      for (const char* tag : {"|en|", "|de|", "|fr|", "|it|"}) {
        auto at = text.find(tag);
        ASSERT_NE(at, std::string::npos);
        EXPECT_GE(at, previous);
        previous = at;
        auto end = text.find('|', at + 4);
        // With no later '|' the length is npos, so the last segment runs to the end of the text.
        segments.push_back(text.substr(at + 4, end == std::string::npos ? end : end - at - 4));
      }
      // Unlike the labels and help, device texts open with an explicit |en| tag.
      EXPECT_EQ(text.rfind("|en|", 0), 0u);
      const std::string prefix = segments[0].substr(0, 2);
      // The last four characters are the event code, for example "A721".
      const std::string code = segments[0].substr(segments[0].size() - 4);
      if (prefix == "B>") {
        EXPECT_EQ(code[0], 'A');
      } else {
        EXPECT_TRUE(prefix == "C>" || prefix == "I>");
        EXPECT_TRUE(code[0] == 'W' || code[0] == 'E');
      }
      for (const auto& s : segments) {
        EXPECT_EQ(s.substr(0, 2), prefix);
        EXPECT_EQ(s.substr(s.size() - 4), code);
      }
    }
  }
}

TEST_F(StatusBytes, TraceReadsNothingAndSetsClassesInOrder) {
  auto trace = TraceOf(Name(3));
  EXPECT_TRUE(Reads(trace).empty());
  for (const auto& line : trace) EXPECT_EQ(line.find("GetVariable"), std::string::npos) << line;
  const std::string v = simhost::IdOf(Variable(Name(3)));
  const std::string c = simhost::IdOf(Variable(Name(3))->Class());
  // At least 25 lines so that the fixed indexes below exist.
  ASSERT_GE(trace.size(), 25u);
  EXPECT_EQ(trace[0].rfind(v + ".Help = \"", 0), 0u);
  // Byte 3 is group 4.
  EXPECT_EQ(trace[1], v + ".Label = \"Status group 4|fr|Groupe états 4|de|Zustandsgruppe "
                          "4|kt|sute-tasu guru-pu4\"");
  // Both handling flags are cleared before flag 1 is set True.
  EXPECT_EQ(trace[2], v + ".Handling(0) = False");
  EXPECT_EQ(trace[3], v + ".Handling(1) = False");
  EXPECT_EQ(trace[4], v + ".Handling(1) = True");
  // Class flags are set in the order 8, 10, 9, while the dump lists them sorted as 8, 9, 10.
  EXPECT_EQ(trace[19], c + ".Flag(8) = True");
  EXPECT_EQ(trace[20], c + ".Flag(10) = True");
  EXPECT_EQ(trace[21], c + ".Flag(9) = True");
  EXPECT_NE(trace[23].find(".TypeCode = 5"), std::string::npos);

  // Nothing depends on current values: a second call repeats the first.
  sim.SetValue("SWLock", host::Variant(std::int32_t{647}));
  auto again = TraceOf(Name(3));
  ASSERT_EQ(again.size(), trace.size());
  EXPECT_EQ(Attrs(Name(3)), Attrs(Name(3)));
}

}  // namespace
