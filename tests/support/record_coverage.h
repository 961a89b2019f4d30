#pragma once
// The check every variable subsystem makes of its records: each variable the
// catalogue gives the subsystem has exactly one record, and no record serves
// a variable of another subsystem.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "package/catalogue.h"
#include "variables/variable_def.h"

namespace testing_support {

inline void ExpectRecordsCover(int subsystem, const std::vector<variables::VariableDef>& defs,
                               std::size_t expected_count) {
  std::set<std::string> expected;
  for (const auto& item : package::Catalogue(host::KIND_VARIABLE)) {
    if (item.subsystem == subsystem) expected.insert(std::string(item.name));
  }
  std::set<std::string> records;
  for (const auto& def : defs) {
    EXPECT_TRUE(records.insert(std::string(def.name)).second) << "twice: " << def.name;
  }
  EXPECT_EQ(records, expected) << "subsystem " << subsystem;
  EXPECT_EQ(defs.size(), expected_count) << "subsystem " << subsystem;
}

}  // namespace testing_support
