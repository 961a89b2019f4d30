#pragma once
// An item array as a declarative record: optional label and help, and its
// elements in order. ComputeArray (array.cpp) turns a record into the host
// calls.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "commands/source_position.h"
#include "host/commands.h"

namespace arrays {

using host::Ref;

struct ElementDef {
  std::int16_t index;
  std::string_view item;
  host::ItemKind kind = host::KIND_VARIABLE;
  std::string_view description;
  std::string_view help;
};

// An element chosen at run time: the element of array `from` whose index is
// the current value of `code`. When there is none the element is still
// added, without a reference, after one message naming `at`.
struct ChosenElementDef {
  std::int16_t index;
  std::string_view from;
  std::string_view code;
  commands::SourcePosition at;
  std::string_view description;
  std::string_view help;
};

struct ArrayDef {
  std::string_view name;
  std::optional<std::string_view> label;  // set only where the array has one
  std::optional<std::string_view> help;
  std::vector<ElementDef> elements;
  std::vector<ChosenElementDef> chosen;  // instead of fixed elements
};

// Sets a new element list on the array and fills it, in the record's order.
Ref<host::IDDArray> ComputeArray(const ArrayDef& def, const Ref<host::IKernel>& kernel,
                                 const Ref<host::IComponentModel>& model, Ref<host::IDDArray>& obj);

// Every array record (order does not matter: dispatch follows the catalogue).
const std::vector<ArrayDef>& AllArrays();
std::vector<ArrayDef> ItemArrays();
std::vector<ArrayDef> ParameterArrays();

}  // namespace arrays
