// The one escaping of text shown to a person.
#include "platform/printable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace platform {
namespace {

// What a JSON document makes of the same bytes: the documents and the text
// lines must show a value alike.
std::string AsDocumentsMakeIt(const std::string& bytes) {
  using Json = nlohmann::json;
  return Json::parse(Json(bytes).dump(-1, ' ', false, Json::error_handler_t::replace))
      .get<std::string>();
}

TEST(PrintableTest, InvalidUtf8BecomesWhatTheDocumentsShow) {
  const std::string kCases[] = {
      "plain",
      "\xff",                  // no UTF-8 has it
      "\x80x",                 // a lone continuation byte
      "a\xe2\x82",             // cut short at the end
      "\xe2\x82x",             // cut short before a letter, which stays
      "\xe2\xe2\x82\xac",      // a lead that a new lead breaks: the euro sign stays
      "\xc0\xaf",              // overlong
      "\xed\xa0\x80",          // a surrogate
      "\xf4\x90\x80\x80",      // beyond U+10FFFF
      "\xf0\x9f\x98\x80\xc2",  // a whole emoji, then a lead alone
  };
  for (const auto& bytes : kCases) {
    EXPECT_EQ(ValidUtf8(bytes), AsDocumentsMakeIt(bytes)) << testing::PrintToString(bytes);
  }
  // And on random bytes, biased to the lead and continuation bytes.
  std::mt19937 random(7);
  const unsigned char kBytes[] = {0x41, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc2,
                                  0xdf, 0xe0, 0xe1, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  for (int n = 0; n < 20000; ++n) {
    std::string bytes;
    for (int k = random() % 8; k > 0; --k) bytes += static_cast<char>(kBytes[random() % 18]);
    ASSERT_EQ(ValidUtf8(bytes), AsDocumentsMakeIt(bytes)) << testing::PrintToString(bytes);
  }
}

TEST(PrintableTest, NothingATerminalActsOnStaysRaw) {
  const std::pair<std::string, std::string> kCases[] = {
      {"a\nb\r\tc", "a\\nb\\r\\tc"},
      {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"\xc2\x85\xc2\x9b", "\\u0085\\u009b"},
      {"\xd8\x9c\xe2\x80\x8e\xe2\x80\xa8\xe2\x80\xae\xe2\x81\xa6",
       "\\u061c\\u200e\\u2028\\u202e\\u2066"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
      {"\xff", "\xef\xbf\xbd"},
  };
  for (const auto& [text, shown] : kCases) {
    EXPECT_EQ(Printable(text), shown);
    EXPECT_EQ(Printable(shown), shown);
  }
}

}  // namespace
}  // namespace platform
