/*
 * Checks the host-side enumeration tables, such as units_code, material_code and the model code
 * lists. For each table in kTables it checks the values in the order they are stored, the enum
 * bound, which entries carry help text, and the type code and size. Other tests show that
 * evaluation reads no variable and sets only class 12, writes the trace in a fixed order (type
 * block, then entries, then class), builds new entry objects on each call, and writes texts as an
 * English default followed by optional French, German and kt segments. AddedValues parses the
 * trace; Entries indexes a fresh dump by value.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

using Values = std::vector<int>;

// Concatenates inclusive ranges, in the order given.
Values Ranges(std::initializer_list<std::pair<int, int>> ranges) {
  // Both ends are included and a pair with first greater than last adds nothing: {{1, 3}, {7, 7}}
  // gives 1, 2, 3, 7.
  Values v;
  for (auto [first, last] : ranges) {
    for (int i = first; i <= last; ++i) v.push_back(i);
  }
  return v;
}

class CommonTables : public testing_support::HostFixture {
 protected:
  // The values of the entries in the order the descriptor received them.
  static Values AddedValues(const std::vector<std::string>& trace) {
    // The anchored pattern keeps only stores of an entry into a descriptor, so "new EnumEntry#"
    // lines and member sets such as ".Value = 6" are ignored.
    static const std::regex kEntrySet(R"(^TypeDescriptor#\d+\.Entry\((\d+)\) = EnumEntry#\d+$)");
    Values v;
    std::smatch m;
    for (const auto& line : trace) {
      if (std::regex_match(line, m, kEntrySet)) v.push_back(std::stoi(m[1]));
    }
    return v;
  }

  // Value -> entry JSON of a computed table.
  std::map<int, simhost::Json> Entries(const std::string& name) {
    // Keyed and sorted by value, so this loses the order of addition; AddedValues is the check for
    // that order.
    std::map<int, simhost::Json> out;
    const auto attrs = Attrs(name);
    for (const auto& e : attrs["type"]["entries"]) out[e["value"].get<int>()] = e;
    return out;
  }
};

struct TableCase {
  const char* name;
  int bound;
  Values added;      // in the order they are added
  Values with_help;  // entries whose help text is not empty
};

// Listed in the order units_code adds its entries, grouped by the quantities in the comments; the
// order is not ascending (for example 164 and 165 come before 162), and 165 values in all.
const Values kUnitOrder = Ranges({
    {32, 35},                                                                // temperature
    {1, 14},    {237, 239},                                                  // pressure
    {15, 19},   {22, 31},   {121, 123}, {130, 138}, {235, 235},              // volume flow
    {20, 21},   {114, 116}, {120, 120},                                      // velocity
    {40, 43},   {46, 46},   {110, 113}, {124, 124}, {166, 168}, {236, 236},  // volume
    {44, 45},   {47, 49},                                                    // length
    {50, 53},                                                                // time
    {60, 65},   {125, 125},                                                  // mass
    {70, 88},                                                                // mass flow
    {90, 100},  {102, 104},                                                  // density
    {54, 55},                                                                // viscosity
    {36, 36},   {58, 58},                                                    // voltage
    {39, 39},                                                                // current
    {37, 37},   {163, 163},                                                  // resistance
    {69, 69},   {89, 89},   {126, 126}, {128, 128}, {164, 165}, {162, 162},  // energy
    {127, 127}, {129, 129}, {140, 142},                                      // power
    {117, 119},                                                              // angular
    {38, 38},   {56, 57},   {59, 59},   {66, 68},   {101, 101}, {105, 109}, {139, 139},  // other
    {143, 144}, {150, 153}, {160, 160},                                                  //
    {250, 253},
});

// Keeps the order of the values that remain, so a help list derived from kUnitOrder keeps the unit
// order.
Values Without(Values v, const std::set<int>& drop) {
  std::erase_if(v, [&](int x) { return drop.count(x) > 0; });
  return v;
}

// In each row the bound is the largest added value, for example 39 for rosemount_model_code;
// units_code has help on every entry except 151 and 250 to 253.
const std::vector<TableCase> kTables = {
    {"unique_device_type_code", 254, {0, 253, 254}, {}},
    {"rosemount_model_code", 39, Ranges({{1, 6}, {11, 39}}), {}},
    {"rosemount_analytical_model_code", 81, {6, 7, 10, 11, 20, 21, 80, 81}, {}},
    {"kayray_model_code", 15, {8, 9, 15}, {}},
    {"micro_motion_model_code", 30, {7, 20, 21, 30}, {}},
    {"units_code", 253, kUnitOrder, Without(kUnitOrder, {151, 250, 251, 252, 253})},
    {"transfer_function_code", 253, Ranges({{0, 5}, {231, 233}, {250, 253}}),
     Ranges({{0, 5}, {231, 233}})},
    {"material_code", 253, Ranges({{0, 28}, {30, 37}, {234, 237}, {239, 239}, {250, 253}}),
     Ranges({{0, 28}, {30, 37}, {234, 237}, {239, 239}})},
    {"alarm_selection_code", 253, {0, 1, 239, 250, 251, 252, 253}, {0, 1, 239}},
    {"write_protect_code", 253, {0, 1, 250, 251, 252, 253}, {0, 1}},
    {"company_identification_code", 253, Ranges({{1, 113}, {250, 253}}), {}},
    {"burst_mode_control_code", 253, {0, 1, 250, 251, 252, 253}, {}},
    {"physical_signaling_codes", 6, {0, 1, 2, 3, 6}, {3}},
    {"flag_assignment", 4, {1, 2, 4}, {1}},
    {"operating_mode_code", 253, {0, 250, 251, 252, 253}, {}},
    {"analog_output_numbers_code", 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
};

TEST_F(CommonTables, EachTableHasItsEntriesInItsOrderUnderItsBound) {
  for (const auto& t : kTables) {
    SCOPED_TRACE(t.name);
    const auto trace = TraceOf(t.name);
    EXPECT_EQ(AddedValues(trace), t.added);
    // Dumps the object as the traced run left it, so the JSON and the trace describe the same
    // evaluation.
    const auto attrs = sim.Dump(sim.Find(t.name, host::KIND_VARIABLE));
    EXPECT_EQ(attrs["type"]["code"], 4);
    EXPECT_EQ(attrs["type"]["size"], 1);
    EXPECT_EQ(attrs["type"]["enumBound"], t.bound);
    EXPECT_EQ(attrs["type"]["entries"].size(), t.added.size());
    Values with_help;
    for (const auto& e : attrs["type"]["entries"]) {
      // Each entry's key equals its value.
      EXPECT_EQ(e["key"], e["value"]);
      ASSERT_TRUE(e.contains("help"));  // the empty text, never absent
      if (!e["help"].get<std::string>().empty()) with_help.push_back(e["value"]);
    }
    Values expected_help = t.with_help;
    // Only the expected list is sorted: the dump lists entries in ascending value order, while
    // lists such as kUnitOrder are in addition order.
    std::sort(expected_help.begin(), expected_help.end());
    EXPECT_EQ(with_help, expected_help);
  }
  // Checks the length of the unit list itself, so a range that is dropped or doubled in kUnitOrder
  // is caught.
  EXPECT_EQ(kUnitOrder.size(), 165u);
}

// Each table is a host-side variable: local class alone, nothing else set,
// nothing read, the host's own descriptor filled.
TEST_F(CommonTables, LocalClassAloneAndNothingElseTouched) {
  for (const auto& t : kTables) {
    SCOPED_TRACE(t.name);
    auto obj = Variable(t.name);
    // Label, help, handling and four class flags are set first so the test can see what the
    // table's evaluation leaves alone; afterwards only flag 12 remains, while the other three keep
    // these values.
    obj->SetLabel("before");
    obj->SetHelp("before help");
    obj->SetHandling(host::HANDLING_READ, true);
    for (int flag : {1, 2, 7, 9}) obj->Class()->SetFlag(flag, true);
    const auto trace = TraceOf(t.name);
    const auto attrs = sim.Dump(sim.Find(t.name, host::KIND_VARIABLE));
    EXPECT_EQ(attrs["classes"], simhost::Json::array({12}));
    EXPECT_EQ(attrs["label"], "before");
    EXPECT_EQ(attrs["help"], "before help");
    EXPECT_EQ(attrs["handling"], simhost::Json({{"read", true}}));
    for (const char* absent : {"validity", "constantUnit", "actions"}) {
      EXPECT_FALSE(attrs.contains(absent)) << absent;
    }
    // The table reads no other variable, so its entries never depend on device state.
    EXPECT_TRUE(Reads(trace).empty());
    for (const auto& line : trace) {
      // The descriptor is filled through the "TypeInfo ->" read; the procedure never assigns a new
      // TypeInfo and never sets Handling.
      EXPECT_EQ(line.find(".TypeInfo ="), std::string::npos) << line;
      EXPECT_EQ(line.find("Handling("), std::string::npos) << line;
    }

    sim.ClearTrace();
    Validity(t.name);
    // Validity is evaluated on its own here, and its trace must hold no assignment at all.
    for (const auto& line : sim.trace()) EXPECT_EQ(line.find(" = "), std::string::npos) << line;
  }
}

// The type block comes first, each entry complete before it is stored, then
// the class block.
TEST_F(CommonTables, TypeThenEntriesThenClass) {
  const auto trace = TraceOf("physical_signaling_codes");
  // Four header lines come before the entries, each entry takes five lines, and the class lines
  // follow; for five entries the class line is at index 4 + 25 = 29.
  const std::vector<std::string> head = {
      "DDVariable#13.TypeInfo -> TypeDescriptor#13",
      "TypeDescriptor#13.TypeCode = 4",
      "TypeDescriptor#13.Size = 1",
      "TypeDescriptor#13.EnumBound = 6",
  };
  // Guarantees that the indexes used below stay inside the trace.
  ASSERT_GT(trace.size(), head.size() + 5 * 5);
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4), head);
  const std::vector<std::string> last_entry(trace.begin() + 4 + 4 * 5, trace.begin() + 4 + 5 * 5);
  // Strips "new " to get the entry's id, which the other four lines of the same entry must use.
  const std::string id = last_entry[0].substr(4);  // "new EnumEntry#n"
  EXPECT_EQ(last_entry, (std::vector<std::string>{
                            "new " + id,
                            id + ".Value = 6",
                            id + ".Description = \"Spcl|fr|Spécial|de|Sonder|kt|supesyaru\"",
                            id + ".Help = \"\"",
                            "TypeDescriptor#13.Entry(6) = " + id,
                        }));
  EXPECT_EQ(trace[4 + 5 * 5], "DDVariable#13.Class -> ClassFlags#13");
  // The last action of the run turns on flag 12.
  EXPECT_EQ(trace.back(), "ClassFlags#13.Flag(12) = True");
}

TEST_F(CommonTables, EveryCallMakesNewEntriesWithTheSameTexts) {
  auto first_trace = TraceOf("units_code");
  const auto first = sim.Dump(sim.Find("units_code", host::KIND_VARIABLE));
  auto second_trace = TraceOf("units_code");
  const auto second = sim.Dump(sim.Find("units_code", host::KIND_VARIABLE));
  auto created = [](const std::vector<std::string>& trace) {
    std::set<std::string> ids;
    for (const auto& line : trace) {
      // Collects the entry ids each call creates, to show that the second call reuses none of the
      // first call's entries.
      if (line.rfind("new EnumEntry#", 0) == 0) ids.insert(line.substr(4));
    }
    return ids;
  };
  const auto a = created(first_trace);
  const auto b = created(second_trace);
  EXPECT_EQ(a.size(), 165u);
  EXPECT_EQ(b.size(), 165u);
  for (const auto& id : b) EXPECT_EQ(a.count(id), 0u) << id;
  // Although the entry objects differ, the two dumps are equal, so every call rebuilds the same
  // texts.
  EXPECT_EQ(first, second);
}

// Every text: an untagged English default, then at most one French, German
// and Japanese segment, in that order.
TEST_F(CommonTables, TextsHaveTheLibraryForm) {
  // The default segment must be non-empty and have no bar; fr, de and kt may each appear at most
  // once and only in that order, and an empty segment fails because of [^|]+.
  static const std::regex kForm(R"(^[^|]+(\|fr\|[^|]+)?(\|de\|[^|]+)?(\|kt\|[^|]+)?$)");
  for (const auto& t : kTables) {
    SCOPED_TRACE(t.name);
    for (const auto& [value, e] : Entries(t.name)) {
      const auto description = e["description"].get<std::string>();
      const auto help = e["help"].get<std::string>();
      EXPECT_TRUE(std::regex_match(description, kForm)) << value << ": " << description;
      if (!help.empty()) {
        EXPECT_TRUE(std::regex_match(help, kForm)) << value << ": " << help;
      }
    }
  }
}

// The languages each text carries, as "fdk" letters.
std::string Languages(const std::string& text) {
  // The letters always come in the order f, d, k, whatever order the tags have in the text.
  std::string out;
  if (text.find("|fr|") != std::string::npos) out += 'f';
  if (text.find("|de|") != std::string::npos) out += 'd';
  if (text.find("|kt|") != std::string::npos) out += 'k';
  return out;
}

TEST_F(CommonTables, SegmentsOfTheGeneratedTables) {
  for (const auto& [value, e] : Entries("rosemount_model_code")) {
    // Rosemount models 1 to 4, 6 and 11 to 20 carry all three segments, 5 and 21 to 26 carry only
    // kt, and the rest are English alone.
    const bool all = value <= 4 || value == 6 || (value >= 11 && value <= 20);
    const bool kt_only = value == 5 || (value >= 21 && value <= 26);
    EXPECT_EQ(Languages(e["description"]), all ? "fdk" : kt_only ? "k" : "") << value;
  }
  int with_kt = 0;
  for (const auto& [value, e] : Entries("company_identification_code")) {
    // Values above 113 are 250 to 253, whose shared texts carry all three segments.
    if (value > 113) continue;
    const auto langs = Languages(e["description"]);
    EXPECT_TRUE(langs.empty() || langs == "k") << value;
    with_kt += langs == "k";
  }
  // Of the 113 company names, 83 carry a kt segment and the rest are English alone.
  EXPECT_EQ(with_kt, 83);

  auto transfer = Entries("transfer_function_code");
  // Entries 2 and 3 have no French segment and entry 5 has no kt segment; entry 5's help is
  // English alone.
  EXPECT_EQ(Languages(transfer[2]["description"]), "dk");
  EXPECT_EQ(Languages(transfer[3]["description"]), "dk");
  EXPECT_EQ(Languages(transfer[5]["description"]), "fd");
  EXPECT_EQ(transfer[5]["help"], "Square");
}

TEST_F(CommonTables, TextsThatOtherItemsRelyOn) {
  struct Text {
    const char* table;
    int value;
    const char* description;
    const char* help;
  };
  // Each of the eight tables listed below shares these texts for 250 to 253.
  const char* const kNotUsed = "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai";
  const char* const kNone = "None|fr|Néant|de|Kein|kt|nasi";
  const char* const kUnknown = "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn";
  const char* const kSpecial = "Spcl|fr|Spécial|de|Sonder|kt|supesyaru";
  std::vector<Text> cases = {
      {"unique_device_type_code", 0, "ASCII Term|fr|Term ASCII|kt|.b.ASCII Term.e.", ""},
      {"unique_device_type_code", 253, kSpecial, ""},
      {"physical_signaling_codes", 6, kSpecial, ""},
      {"operating_mode_code", 0, "Normal|fr|Normal|kt|no-maru", ""},
      {"alarm_selection_code", 0, "Hi|fr|Haut|de|Hoch", "High|fr|Haut|de|Hoch|kt|hai"},
      {"alarm_selection_code", 1, "Lo|fr|Bas|de|Tief", "Low|fr|Bas|de|Tief|kt|ro-"},
      {"units_code", 32, "degC|fr|°C|de|°C|kt|.b.degC.e.",
       "Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius|kt|.b.Deg .e.serusiusu"},
      {"transfer_function_code", 0, "Linear|fr|Linéaire|de|Linear|kt|rinia",
       "Linear|fr|Linéaire|kt|rinia"},
      {"material_code", 0, "Carbon Steel|fr|Acier carbone|de|Stahl|kt|ka-bonn suti-ru",
       "Carbon Steel|de|Stahl|kt|ka-bonn suti-ru"},
      {"rosemount_model_code", 2,
       "3044 Temp|fr|3044 Température|de|3044 Temperatur|kt|3044 .b.Temp.e.", ""},
      {"write_protect_code", 1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
       "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu"},
      {"flag_assignment", 1,
       "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
       "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor "
       "Feldgerät|kt|marutisennsa- fwi-rudodebaisu"},
      {"analog_output_numbers_code", 4, "AO4|fr|Sortie ana 4|de|Analogausgang 4|kt|.b.AO4.e.",
       "Analog Output 4|fr|Sortie analogique 4|de|Analogausgang 4|kt|anarogusyuturyoku 4"},
  };
  for (const char* table :
       {"units_code", "transfer_function_code", "material_code", "alarm_selection_code",
        "write_protect_code", "company_identification_code", "burst_mode_control_code",
        "operating_mode_code"}) {
    // Adds four cases for each table, one for each of the values 250 to 253, all with empty help.
    cases.push_back({table, 250, kNotUsed, ""});
    cases.push_back({table, 251, kNone, ""});
    cases.push_back({table, 252, kUnknown, ""});
    cases.push_back({table, 253, kSpecial, ""});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.value));
    auto entries = Entries(c.table);
    // Stops the case when the value is missing, before entries[c.value] would insert an empty
    // entry and compare against it.
    ASSERT_TRUE(entries.count(c.value));
    EXPECT_EQ(entries[c.value]["description"], c.description);
    EXPECT_EQ(entries[c.value]["help"], c.help);
  }
}

}  // namespace
