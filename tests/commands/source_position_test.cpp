/*
 * Checks that PositionMessage prefixes a message text with its source file, line and column, for
 * each of the four source kinds and all three message texts.
 */
#include "commands/source_position.h"

#include <gtest/gtest.h>

namespace {

using commands::PositionMessage;

// Line right-aligned in four characters, column in three.
TEST(SourcePosition, PadsLineAndColumn) {
  struct Case {
    commands::SourcePosition at;
    std::string_view text;
    std::string expected;
  };
  const Case cases[] = {
      {{commands::kUniversalLibrary, 668, 132},
       commands::kEvaluatesToNothing,
       R"(00\\02\\0501\\UNIV5.DDL: 668,132: reference evaluates to Nothing)"},
      {{commands::kDeviceSource, 4306, 19},
       commands::kEvaluatesToNothing,
       "7A/2C/0901/KT2C0901.ddl:4306, 19: reference evaluates to Nothing"},
      {{commands::kMethodLibrary, 64, 79},
       commands::kMustBeCollection,
       R"(00\\03\\0702\\CMN7_2.DDL:  64, 79: reference must evaluate to collections)"},
      {{commands::kDeviceInclude, 5, 7},
       commands::kMustBeMenuEntry,
       "7A/2C/0901/KT2C0901.inc:   5,  7: reference must evaluate to variables, menus, edit "
       "displays, or methods "},
  };
  for (const auto& c : cases) EXPECT_EQ(PositionMessage(c.at, c.text), c.expected);
}

}  // namespace
