#pragma once
// A DD variable as a declarative record. The engine (engine.h) turns a
// record into the host calls of its blocks, in the order the record
// declares them; whatever depends on current values is a small rule
// function over a VarContext.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/variables.h"

namespace variables {

using host::Ref;

class VarContext;

// A piece of logic over current values: a validity rule, a unit rule, a
// conditional label or a run of conditional entries. It reads values and
// sets attributes through the context.
using Rule = void (*)(VarContext& ctx);

// Handling ids: H0 no handling block, H1 read-only, H2 read and write,
// H3 write-only, W1 to W13 the write-protection rules.
enum class Handling : std::uint8_t {
  H0,
  H1,
  H2,
  H3,
  W1,
  W2,
  W3,
  W4,
  W5,
  W6,
  W7,
  W8,
  W9,
  W10,
  W11,
  W12,
  W13,
  // SilPasswordStartLocal: W11 with the mode test before the code test.
  W11_LOCAL,
};

// One step of a type block after the defaults: a format or a limit, in the
// item's order.
struct TypeStep {
  enum class Kind : std::uint8_t { kDisplayFormat, kEditFormat, kMin, kMax, kRule };
  Kind kind;
  std::string_view format;
  host::Variant limit;
  Rule rule = nullptr;  // a format chosen by current values (kRule)
};
inline TypeStep DisplayFormat(std::string_view f) {
  return {TypeStep::Kind::kDisplayFormat, f, {}};
}
inline TypeStep EditFormat(std::string_view f) { return {TypeStep::Kind::kEditFormat, f, {}}; }
inline TypeStep Min(host::Variant v) { return {TypeStep::Kind::kMin, {}, std::move(v)}; }
inline TypeStep Max(host::Variant v) { return {TypeStep::Kind::kMax, {}, std::move(v)}; }
// The limits most floats carry: the double nearest to 3.39e38 and its negation.
inline constexpr double kFloatLimit = 3.39e38;

inline TypeStep FormatRule(Rule rule) { return {TypeStep::Kind::kRule, {}, {}, rule}; }
// Both formats, display first, as most items declare them.
inline std::vector<TypeStep> Formats(std::string_view display, std::string_view edit) {
  return {DisplayFormat(display), EditFormat(edit)};
}

// One enumeration entry: a fixed text, a text copied at call time from the
// entry of the same value of another variable, or a rule that sets entries
// on the paths its conditions choose.
struct EntryDef {
  std::int32_t value = 0;
  std::string_view description;
  std::string_view help;
  std::string_view copy_from;  // source variable of a copied description
  Rule rule = nullptr;         // when set, the other fields are unused
};
inline EntryDef Entry(std::int32_t value, std::string_view description,
                      std::string_view help = {}) {
  return {value, description, help, {}, nullptr};
}
inline EntryDef CopiedEntry(std::int32_t value, std::string_view source) {
  return {value, {}, {}, source, nullptr};
}
inline EntryDef EntryRule(Rule rule) { return {0, {}, {}, {}, rule}; }

struct OutputStatusDef {
  host::OutputStatusKind kind;
  bool manual;
  bool bad;
};

struct BitEntryDef {
  std::int32_t mask = 0;
  std::string_view description;
  std::vector<host::BitStatusClass> status_classes;
  std::vector<OutputStatusDef> output_statuses;
  std::string_view copy_from;  // a copied bit has no status at all
};

struct TypeDef {
  host::VariableType code = host::TYPE_FLOAT;
  std::int16_t size = 0;                 // not set for floats
  std::vector<TypeStep> steps;           // after the defaults (arithmetic types)
  std::int32_t enum_bound = 0;           // enumerations and bit enumerations
  std::vector<EntryDef> entries;         // enumerations
  std::vector<BitEntryDef> bit_entries;  // bit enumerations, ascending masks
  std::string_view indexed_array;        // index types
};

// The two type shapes most records use: a one-byte enumeration and a float.
inline TypeDef Enumerated(std::int32_t enum_bound, std::vector<EntryDef> entries) {
  return {.code = host::TYPE_ENUMERATED,
          .size = 1,
          .enum_bound = enum_bound,
          .entries = std::move(entries)};
}
inline TypeDef Float(std::vector<TypeStep> steps) {
  return {.code = host::TYPE_FLOAT, .steps = std::move(steps)};
}

// Action lists, each in the order the host runs them.
struct ActionsDef {
  std::vector<std::string_view> pre_edit;
  std::vector<std::string_view> post_edit;
  std::vector<std::string_view> post_read;
  std::vector<std::string_view> post_write;
  // The order in which the item sets its lists: p pre-edit, e post-edit,
  // r post-read, w post-write.
  std::string_view order = "perw";
};

struct VariableDef {
  std::string_view name;
  // The blocks in the order the item declares them: V validity, L label,
  // H help, C classes, W handling, U constant unit, T type, A actions.
  std::string_view blocks;
  std::string_view label;
  Rule label_rule = nullptr;  // a label chosen by current values
  std::string_view help;
  std::vector<host::VarClass> classes;
  Handling handling = Handling::H0;
  std::string_view unit;     // a fixed constant unit
  Rule unit_rule = nullptr;  // a unit chosen by current values
  TypeDef type;
  Rule validity = nullptr;  // decides Validity on the paths it sets it
  bool initial_validity = true;
  ActionsDef actions;
};

// A class-2 setting under the device write rule, with validity, label,
// classes, handling and type.
inline VariableDef Setting(std::string_view name, std::string_view label, TypeDef type,
                           Rule validity) {
  return {.name = name,
          .blocks = "VLCWT",
          .label = label,
          .classes = {host::CLASS_2},
          .handling = Handling::W1,
          .type = std::move(type),
          .validity = validity};
}

// A record with another name and otherwise the same attributes (the
// dummy_par twins).
inline VariableDef Twin(const VariableDef& original, std::string_view name) {
  VariableDef twin = original;
  twin.name = name;
  return twin;
}

}  // namespace variables
