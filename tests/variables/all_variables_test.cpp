// Facts about all 546 variables that the device description states as
// counts: how often each order of blocks, each type code, size, fixed limit
// and combination of classes occurs, and how many variables carry each block.
// They are written down from that description, so a record whose blocks,
// type or classes were transcribed wrongly shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "variables/catalogue.h"

namespace {

// Collects pointers to every record of the six catalogue lists, in the order listed, so each count
// below runs over the same 546 records. Taking the address of each call's result only compiles
// because the calls return lvalues, and the pointers point into those lists.
std::vector<const variables::VariableDef*> AllRecords() {
  std::vector<const variables::VariableDef*> all;
  for (const auto* defs :
       {&variables::StandardVariables(), &variables::PressureFlowVariables(),
        &variables::PlaceholderVariables(), &variables::OutputDiagnosisVariables(),
        &variables::LevelVariables(), &variables::SafetyInfoVariables()}) {
    for (const auto& def : *defs) all.push_back(&def);
  }
  return all;
}

// Counts each block string exactly as written, so the same letters in another order form another
// key; for example "VCLWT" (3) and "VLCWT" (65) are tallied apart. The expected counts sum to 546,
// one per record.
TEST(AllVariables, BlockOrdersOccurAsOften) {
  // Tally says VCLWT 4, VCLWTA 1; only the 3 VCLWT variables are described as classes-first.
  const std::map<std::string, int> expected = {
      {"LCT", 135},  {"LCWT", 82},   {"VLCWT", 65}, {"VCLT", 64}, {"VLCWUT", 37}, {"HLWCT", 28},
      {"LCWUT", 20}, {"VLCWTA", 21}, {"TC", 16},    {"CLWT", 13}, {"CT", 8},      {"LCWTA", 7},
      {"HLCTW", 6},  {"HTC", 4},     {"LTC", 4},    {"VCLWT", 3}, {"VLCWUTA", 4}, {"VLCTW", 4},
      {"CLTW", 3},   {"VLCWTU", 3},  {"LTCW", 3},   {"LHCT", 3},  {"HCT", 2},     {"LCTW", 2},
      {"LHWCT", 1},  {"HLWCTA", 1},  {"VHLWCT", 1}, {"HLCT", 1},  {"HLCWT", 1},   {"LTWC", 1},
      {"LCWUTA", 1}, {"LCWTU", 1},   {"VLCT", 1}};
  std::map<std::string, int> got;
  for (const auto* def : AllRecords()) ++got[std::string(def->blocks)];
  EXPECT_EQ(got, expected);
}

// Counts each letter each time it occurs. C and T reach 546, once per record, only if no block
// string repeats a letter; a repeat would count twice here.
TEST(AllVariables, BlocksAreCarriedByAsManyVariables) {
  const std::map<char, int> expected = {{'V', 203}, {'L', 516}, {'H', 48},  {'W', 308},
                                        {'U', 66},  {'A', 34},  {'C', 546}, {'T', 546}};
  std::map<char, int> got;
  for (const auto* def : AllRecords()) {
    for (char b : def->blocks) ++got[b];
  }
  EXPECT_EQ(got, expected);
}

// The map comparison also fails on any type code that is not listed. The counts sum to 546: 170 +
// 127 + 41 + 147 + 20 + 6 + 11 + 23 + 1.
TEST(AllVariables, TypeCodesOccurAsOften) {
  const std::map<int, int> expected = {{host::TYPE_FLOAT, 170},
                                       {host::TYPE_INTEGER, 127},
                                       {host::TYPE_UNSIGNED_INTEGER, 41},
                                       {host::TYPE_ENUMERATED, 147},
                                       {host::TYPE_BIT_ENUMERATED, 20},
                                       {host::TYPE_INDEX, 6},
                                       {host::TYPE_ASCII, 11},
                                       {host::TYPE_PACKED_ASCII, 23},
                                       {host::TYPE_DATE, 1}};
  std::map<int, int> got;
  for (const auto* def : AllRecords()) ++got[def->type.code];
  EXPECT_EQ(got, expected);
}

// Three tallies in one pass. Sizes cover only signed integers and enumerations (124 + 3 = 127 and
// 142 + 5 = 147, matching the type-code counts). Unlimited integers include unsigned ones: 150 of
// the 168. Float limits count only floats whose minimum step is exactly -3.39e38.
TEST(AllVariables, SizesAndFixedLimitsOccurAsOften) {
  // (type code, size) of the signed integers and the enumerations
  std::map<std::pair<int, int>, int> sizes;
  int widest_float_limits = 0, unlimited_integers = 0;
  for (const auto* def : AllRecords()) {
    const auto& type = def->type;
    const bool integer =
        type.code == host::TYPE_INTEGER || type.code == host::TYPE_UNSIGNED_INTEGER;
    if (type.code == host::TYPE_INTEGER || type.code == host::TYPE_ENUMERATED) {
      ++sizes[{type.code, type.size}];
    }
    const auto is_limit = [](const variables::TypeStep& step) {
      return step.kind == variables::TypeStep::Kind::kMin ||
             step.kind == variables::TypeStep::Kind::kMax;
    };
    // The bool from none_of adds 1 for an integer with no kMin or kMax step, and 0 otherwise.
    if (integer) unlimited_integers += std::none_of(type.steps.begin(), type.steps.end(), is_limit);
    if (type.code == host::TYPE_FLOAT) {
      widest_float_limits +=
          std::any_of(type.steps.begin(), type.steps.end(), [](const auto& step) {
            // The comparison is exact and checks only the minimum, so a float with a different
            // minimum value does not count, whatever its maximum.
            return step.kind == variables::TypeStep::Kind::kMin &&
                   step.limit.AsNumber() == -3.39e38;
          });
    }
  }
  const std::map<std::pair<int, int>, int> expected_sizes = {{{host::TYPE_INTEGER, 1}, 124},
                                                             {{host::TYPE_INTEGER, 2}, 3},
                                                             {{host::TYPE_ENUMERATED, 1}, 142},
                                                             {{host::TYPE_ENUMERATED, 2}, 5}};
  EXPECT_EQ(sizes, expected_sizes);
  EXPECT_EQ(widest_float_limits, 62);
  EXPECT_EQ(unlimited_integers, 150);
}

// Copies each record's classes in their stored order, so the same classes in another order form a
// separate key. The counts sum to 546.
TEST(AllVariables, ClassCombinationsOccurAsOften) {
  using C = std::vector<int>;
  const std::map<C, int> expected = {
      {C{host::CLASS_LOCAL}, 252},
      {C{host::CLASS_2}, 145},
      {C{host::CLASS_1}, 47},
      {C{host::CLASS_1, host::CLASS_DYNAMIC}, 27},
      {C{host::CLASS_DEVICE}, 25},
      {C{host::CLASS_DEVICE, host::CLASS_DIAGNOSTIC, host::CLASS_DYNAMIC}, 17},
      {C{host::CLASS_HART}, 11},
      {C{host::CLASS_0, host::CLASS_DYNAMIC}, 9},
      {C{host::CLASS_2, host::CLASS_DYNAMIC}, 5},
      {C{host::CLASS_0}, 3},
      {C{host::CLASS_HART, host::CLASS_DYNAMIC, host::CLASS_DIAGNOSTIC}, 2},
      {C{host::CLASS_LOCAL, host::CLASS_DIAGNOSTIC}, 1},
      {C{host::CLASS_DYNAMIC}, 1},
      {C{host::CLASS_1, host::CLASS_2}, 1},
  };
  std::map<C, int> got;
  for (const auto* def : AllRecords()) {
    ++got[C(def->classes.begin(), def->classes.end())];
  }
  EXPECT_EQ(got, expected);
}

// Counts records, not list entries: a record with a non-empty list adds 1 however many names the
// list holds.
TEST(AllVariables, ActionListsAreSetOnAsManyVariables) {
  int pre_edit = 0, post_edit = 0, post_read = 0, post_write = 0;
  for (const auto* def : AllRecords()) {
    pre_edit += !def->actions.pre_edit.empty();
    post_edit += !def->actions.post_edit.empty();
    post_read += !def->actions.post_read.empty();
    post_write += !def->actions.post_write.empty();
  }
  EXPECT_EQ(pre_edit, 8);
  EXPECT_EQ(post_edit, 14);
  EXPECT_EQ(post_read, 5);
  EXPECT_EQ(post_write, 14);
}

}  // namespace
