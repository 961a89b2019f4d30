// The alarm tables: their values and order, the segment form of every text
// in every language, the telling texts whole; acknowledgement validity and
// the alarm times' limits.
#include <map>
#include <regex>

#include "tests/variables/output_diagnosis/fixture.h"

namespace output_diagnosis_test {
namespace {

class AlarmsTest : public OutputDiagnosisTest {};

// The table holds 0, twenty codes from 101 to 620, the run 700 to 748, then 750 and 801: 1 + 20 +
// 49 + 2 = 72 values.
Strings TableValues() {
  Strings values = {"0"};
  for (int v : {101, 102, 106, 110, 113, 115, 116, 120, 121, 122,
                130, 131, 132, 133, 134, 135, 602, 604, 613, 620}) {
    values.push_back(std::to_string(v));
  }
  for (int v = 700; v <= 748; ++v) values.push_back(std::to_string(v));
  values.push_back("750");
  values.push_back("801");
  return values;
}

TEST_F(AlarmsTest, BothAlarmCodesCarryTheSameTableInAscendingOrder) {
  const Strings values = TableValues();
  ASSERT_EQ(values.size(), 72u);
  EXPECT_EQ(AddedValues("ActualHighestAlarm"), values);
  // Descriptions recorded for the first alarm variable are compared with those of the second, so
  // both carry the same texts, not just the same values.
  const Strings descriptions = Sets("Description");
  EXPECT_EQ(AddedValues("LastAlarmInfo"), values);
  EXPECT_EQ(Sets("Description"), descriptions);
  // Each of the 72 entries gets an empty help text, which appears quoted in the trace.
  EXPECT_EQ(Sets("Help"), Strings(72, "\"\""));
  const Json actual = Attrs("ActualHighestAlarm");
  const Json last = Attrs("LastAlarmInfo");
  EXPECT_EQ(actual["type"], last["type"]);
  EXPECT_EQ(actual["type"]["size"], 2);
  // The bound equals the highest value, 801, not the entry count.
  EXPECT_EQ(actual["type"]["enumBound"], 801);
  EXPECT_NE(actual["label"], last["label"]);
  // Values in the table's gaps, such as 749 between 748 and 750, have no entry.
  for (int absent : {103, 600, 749, 800}) {
    EXPECT_TRUE(DescriptionOf(actual["type"]["entries"], absent).is_null()) << absent;
  }
}

TEST_F(AlarmsTest, EveryTextHasTheSegmentFormInEachLanguage) {
  // Category and ">", the message, one to three blanks, the code; Italian
  // closed by one blank.
  const std::regex segment(R"(([BCI])>(\S.*\S)( {1,3})([AWE])(\d{3}))");
  // The whole text is four language segments in the fixed order en, de, fr, it, with a single
  // blank after the Italian one. Groups 1 to 4 capture the segments.
  const std::regex whole(R"(\|en\|([^|]*)\|de\|([^|]*)\|fr\|([^|]*)\|it\|([^|]*) )");
  std::map<std::string, int> kinds;
  std::map<std::string, Strings> codes_by_message;
  const Json entries = Attrs("ActualHighestAlarm")["type"]["entries"];
  for (const auto& entry : entries) {
    const int value = entry["value"];
    const std::string text = entry["description"];
    SCOPED_TRACE(text);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(text, parts, whole));
    // 0 and 801 pass the whole-text check but lack the segment form (801 has no category and ">"),
    // so they are skipped.
    if (value == 0 || value == 801) continue;
    std::string kind;
    for (int lang = 1; lang <= 4; ++lang) {
      const std::string seg = parts[lang];
      std::smatch m;
      ASSERT_TRUE(std::regex_match(seg, m, segment)) << "segment " << lang;
      // The three digits must equal the entry's value, as E115 does for 115.
      EXPECT_EQ(m[5].str(), std::to_string(value));
      // The kind joins the category letter and the code letter, so "C>Sensor overpressure  E115"
      // gives CE. All four languages must agree on it.
      const std::string this_kind = m[1].str() + m[4].str();
      if (lang == 1) {
        kind = this_kind;
        // Messages are grouped by their English wording only.
        codes_by_message[m[2].str()].push_back(std::to_string(value));
      }
      EXPECT_EQ(this_kind, kind) << "segment " << lang;
    }
    ++kinds[kind];
  }
  // 40 + 15 + 14 + 1 = 70, which covers all 72 values except 0 and 801.
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"BA", 40}, {"CW", 15}, {"CE", 14}, {"IW", 1}}));
  // One English message can serve several codes. They are listed in ascending order because the
  // entries are.
  EXPECT_EQ(codes_by_message["Measurement error"],
            (Strings{"703", "704", "705", "737", "738", "739"}));
  EXPECT_EQ(codes_by_message["RAM error"], (Strings{"728", "729", "736"}));
}

TEST_F(AlarmsTest, TellingTextsWhole) {
  const Json entries = Attrs("LastAlarmInfo")["type"]["entries"];
  // 0 and 801 fall outside the segment form, so they are checked whole here, along with some
  // segment texts including their exact blanks.
  const std::map<int, std::string> texts = {
      {0, "|en|  NO ERROR  |de|  KEINE ALARME  |fr|  AUCUN DÉFAUT  |it|  NO ERRORE   "},
      {101,
       "|en|B>Sensor electronic EEPROM error  A101|de|B>Checksummenfehler im Sensor - EEPROM "
       "A101|fr|B>Erreur de l'élec- tronique cellule  A101|it|B>Elettronica sensore in errore  "
       "A101 "},
      {115,
       "|en|C>Sensor overpressure  E115|de|C>Sensor Überdruck   E115|fr|C>Surpression sur la "
       "cellule  E115|it|C>Sovrappr. Sensore   E115 "},
      {613,
       "|en|I>Simulation is active!  W613|de|I>Simulation aktiv   W613|fr|I>Simulation en cours "
       "!  W613|it|I>La simulazione è attiva!  W613 "},
      {702,
       "|en|C>VaultREC data not consistent  W702|de|C>VaultREC Daten fehlerhaft  "
       "W702|fr|C>Données non exploitables dans ''VaultREC'' W702|it|C>DAT con dati non "
       "plausibili  W702 "},
      {801,
       "|en|DAT not connected   W801|de|Kein DAT angeschlossen  W801|fr|DAT non connecté   "
       "W801|it|DAT non collegati   W801 "},
  };
  for (const auto& [value, text] : texts) EXPECT_EQ(DescriptionOf(entries, value), text);
}

TEST_F(AlarmsTest, AcknowledgementValidOnlyWhileItsModeIsOn) {
  // Only a Byte 1 makes the acknowledgement valid. 0, 2 and the string "1" do not, so the
  // variant's kind matters as well as its value.
  const std::pair<host::Variant, bool> cases[] = {{host::Variant::Byte(1), true},
                                                  {host::Variant::Byte(0), false},
                                                  {host::Variant::Byte(2), false},
                                                  {host::Variant("1"), false}};
  for (const auto& [mode, valid] : cases) {
    SCOPED_TRACE(mode.ToString());
    sim.SetValue("AcknowledgeAlarmMode", mode);
    // The validity service reads only the mode variable.
    EXPECT_EQ(ValidityReads("AcknowledgeAlarm"), (Strings{"AcknowledgeAlarmMode"}));
    EXPECT_EQ(Sets("Validity"), (Strings{"True", valid ? "True" : "False"}));
    const Json attrs = Attrs("AcknowledgeAlarm");
    EXPECT_EQ(attrs["validity"], valid);
    // The Confirm entry is the same whether or not the acknowledgement is valid.
    EXPECT_EQ(DescriptionOf(attrs["type"]["entries"], 1),
              "|en|Confirm|de|Uebernehmen|fr|Confirmer|it|Confirma");
  }
}

TEST_F(AlarmsTest, AlarmTimesAndTheAlarmNumber) {
  const Json setup = Attrs("AlarmSetupTime");
  EXPECT_EQ(setup["constantUnit"], "s");
  EXPECT_EQ(setup["type"]["displayFormat"], ".0f");
  // The setup time displays with no decimals, edits in 5.0f, and has Integer limits of 0 to 100
  // seconds.
  EXPECT_EQ(setup["type"]["editFormat"], "5.0f");
  EXPECT_EQ(setup["type"]["minValue"]["0"], Integer(0));
  EXPECT_EQ(setup["type"]["maxValue"]["0"], Integer(100));
  const Json hold = Attrs("AlarmHoldTime");
  EXPECT_EQ(hold["type"]["displayFormat"], ".0f");
  // The hold time edits with one decimal (5.1f) and is capped at the Double 999.9.
  EXPECT_EQ(hold["type"]["editFormat"], "5.1f");
  EXPECT_EQ(hold["type"]["maxValue"]["0"], Double(999.9));
  const Json number = Attrs("ReactionOnAlarmNr");
  EXPECT_EQ(number["type"]["displayFormat"], "4d");
  EXPECT_EQ(number["type"]["editFormat"], "%G");
  // 65535 does not fit a 16-bit integer.
  EXPECT_EQ(number["type"]["maxValue"]["0"], Long(65535));
  EXPECT_EQ(number["actions"], (Json{{"postWrite", {"read_ChooseErrorOrWarning"}}}));
}

}  // namespace
}  // namespace output_diagnosis_test
