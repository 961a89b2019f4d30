#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "package/catalogue.h"
#include "variables/catalogue.h"

namespace {

// Every variable of a landed subsystem has exactly one record, and no record
// serves a variable of another subsystem.
TEST(VariableRecords, CoverTheirSubsystemsExactly) {
  const std::map<int, const std::vector<variables::VariableDef>*> landed = {
      {2, &variables::StandardVariables()}, {3, &variables::PressureFlowVariables()}};
  for (const auto& [subsystem, defs] : landed) {
    std::set<std::string> expected;
    for (const auto& item : package::Catalogue(host::KIND_VARIABLE)) {
      if (item.subsystem == subsystem) expected.insert(std::string(item.name));
    }
    std::set<std::string> records;
    for (const auto& def : *defs) {
      EXPECT_TRUE(records.insert(std::string(def.name)).second) << "twice: " << def.name;
    }
    EXPECT_EQ(records, expected) << "subsystem " << subsystem;
  }
  EXPECT_EQ(variables::StandardVariables().size(), 71u);
  EXPECT_EQ(variables::PressureFlowVariables().size(), 57u);
}

// Blocks are letters of V L H C W U T A, each once, and a record declares
// what its blocks use.
TEST(VariableRecords, BlocksMatchWhatTheRecordDeclares) {
  for (const auto* defs : {&variables::StandardVariables(), &variables::PressureFlowVariables()}) {
    for (const auto& def : *defs) {
      std::string seen;
      for (char b : def.blocks) {
        EXPECT_NE(std::string("VLHCWUTA").find(b), std::string::npos) << def.name;
        EXPECT_EQ(seen.find(b), std::string::npos) << def.name << " repeats " << b;
        seen += b;
      }
      const bool has = [&](char b) { return seen.find(b) != std::string::npos; }('W');
      EXPECT_EQ(has, def.handling != variables::Handling::H0) << def.name;
      EXPECT_EQ(seen.find('V') != std::string::npos, def.validity != nullptr || !def.initial_validity)
          << def.name;
      EXPECT_EQ(seen.find('A') != std::string::npos,
                !(def.actions.pre_edit.empty() && def.actions.post_edit.empty() &&
                  def.actions.post_read.empty() && def.actions.post_write.empty()))
          << def.name;
    }
  }
}

}  // namespace
