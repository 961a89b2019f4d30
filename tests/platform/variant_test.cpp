// Copies of a text variant share one buffer: what must still hold is that
// each copy keeps its own value and that texts compare by content.
#include "host/variant.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(VariantTest, ACopyKeepsItsTextWhateverTheOriginalBecomes) {
  host::Variant original(std::string("first"));
  const host::Variant copy = original;
  original = host::Variant(std::string("second"));
  EXPECT_EQ(copy.AsString(), "first");
  EXPECT_EQ(original.AsString(), "second");

  original = host::Variant(std::int32_t{7});
  EXPECT_EQ(copy.AsString(), "first");
  EXPECT_EQ(copy.ToString(), "\"first\"");

  // Moved from, a text reads as empty rather than as nothing at all.
  original = host::Variant("third");
  const host::Variant moved_to = std::move(original);
  EXPECT_EQ(moved_to.AsString(), "third");
  EXPECT_TRUE(original.IsString());
  EXPECT_EQ(original.AsString(), "");
}

TEST(VariantTest, TextsCompareByContentNotByBuffer) {
  EXPECT_EQ(host::Variant("abc"), host::Variant(std::string("abc")));
  EXPECT_NE(host::Variant("abc"), host::Variant("abd"));
  EXPECT_NE(host::Variant(""), host::Variant());
  // Text is never equal to a number, whatever it spells.
  EXPECT_NE(host::Variant("1"), host::Variant(std::int32_t{1}));
}

}  // namespace
