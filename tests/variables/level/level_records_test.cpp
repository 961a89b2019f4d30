// Every level and linearisation variable of the catalogue has exactly one
// record.
#include "tests/support/record_coverage.h"
#include "variables/catalogue.h"

namespace {

TEST(LevelRecords, EveryVariableHasExactlyOneRecord) {
  testing_support::ExpectRecordsCover(8, variables::LevelVariables(), 140);
}

}  // namespace
