/*
 * Turns each declarative array record into host calls. ComputeArray gives the host's array object
 * a new element list and fills it, fixed elements first and then the elements chosen at run time,
 * each through Append. AllArrays joins the item and parameter records once. ArrayBindings binds
 * every record to ComputeArray for dispatch by name.
 */
#include <string>

#include "arrays/array_def.h"
#include "commands/bind_records.h"
#include "commands/runtime_reference.h"
#include "variables/engine.h"
#include "variables/join.h"

namespace arrays {
namespace {

void Append(const Ref<host::IDDArray>& array, const Ref<host::IArrayElement>& element) {
  // (0, 0) appends.
  host::Require(array->Elements(), "Elements")->Add(element, 0, 0);
}

}  // namespace

Ref<host::IDDArray> ComputeArray(const ArrayDef& def, const Ref<host::IKernel>& kernel,
                                 const Ref<host::IComponentModel>& model,
                                 Ref<host::IDDArray>& obj) {
  const auto& array = host::Require(obj, "DDArray");
  if (def.label) array->SetLabel(std::string(*def.label));
  if (def.help) array->SetHelp(std::string(*def.help));
  // The new list replaces any earlier one, so computing the same object again starts from an empty
  // list.
  array->SetElements(host::New<host::IElementList>());
  for (const auto& e : def.elements) {
    auto element = host::New<host::IArrayElement>();
    element->SetIndex(e.index);
    element->SetReference(variables::NewRef(e.item, e.kind));
    element->SetDescription(std::string(e.description));
    element->SetHelp(std::string(e.help));
    Append(array, element);
  }
  const commands::Lookup lookup{kernel, model};
  for (const auto& c : def.chosen) {
    auto element = host::New<host::IArrayElement>();
    element->SetIndex(c.index);
    // When no element matches, the element is still appended with its description and help, only
    // without a reference.
    if (auto ref = commands::ResolveElement(lookup, c.from, {.variable = c.code}, c.at)) {
      element->SetReference(ref);
    }
    element->SetDescription(std::string(c.description));
    element->SetHelp(std::string(c.help));
    Append(array, element);
  }
  return obj;
}

const std::vector<ArrayDef>& AllArrays() {
  // Built on the first call and kept for the program's life, so later calls return the same
  // vector.
  static const std::vector<ArrayDef> kAll = variables::Join(ItemArrays, ParameterArrays);
  return kAll;
}

}  // namespace arrays

namespace package {

std::vector<Binding<host::IDDArray>> ArrayBindings() {
  return commands::BindRecords(arrays::AllArrays(), &arrays::ComputeArray);
}

}  // namespace package
