#include "variables/catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/record_coverage.h"

namespace {

// Counts written down from the catalogue's own description, not from it.
TEST(VariableRecords, CoverTheirSubsystemsExactly) {
  testing_support::ExpectRecordsCover(2, variables::StandardVariables(), 71);
  testing_support::ExpectRecordsCover(3, variables::PressureFlowVariables(), 57);
  testing_support::ExpectRecordsCover(9, variables::SafetyInfoVariables(), 85);
}

// Blocks are letters of V L H C W U T A, each once, and a record declares
// what its blocks use.
TEST(VariableRecords, BlocksMatchWhatTheRecordDeclares) {
  for (const auto* defs : {&variables::StandardVariables(), &variables::PressureFlowVariables(),
                           &variables::SafetyInfoVariables()}) {
    for (const auto& def : *defs) {
      std::string seen;
      for (char b : def.blocks) {
        EXPECT_NE(std::string("VLHCWUTA").find(b), std::string::npos) << def.name;
        EXPECT_EQ(seen.find(b), std::string::npos) << def.name << " repeats " << b;
        seen += b;
      }
      const bool has = [&](char b) { return seen.find(b) != std::string::npos; }('W');
      EXPECT_EQ(has, def.handling != variables::Handling::H0) << def.name;
      EXPECT_EQ(seen.find('V') != std::string::npos,
                def.validity != nullptr || !def.initial_validity)
          << def.name;
      EXPECT_EQ(seen.find('A') != std::string::npos,
                !(def.actions.pre_edit.empty() && def.actions.post_edit.empty() &&
                  def.actions.post_read.empty() && def.actions.post_write.empty()))
          << def.name;
    }
  }
}

}  // namespace
