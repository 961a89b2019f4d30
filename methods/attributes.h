#pragma once
// Method attributes and validity as records: label, help, the one class
// index, the validity rule. One routine turns a record into host calls.
#include <optional>
#include <span>
#include <string_view>

#include "host/methods.h"
#include "package/dispatch.h"

namespace variables {
class VarContext;
}

namespace methods {

using host::Ref;
using package::KernelRef;
using package::ModelRef;

// A method's label: none, the method's own name, or a text.
struct Label {
  enum Kind { kNone, kName, kText };
  constexpr Label() = default;
  constexpr explicit Label(Kind k) : kind(k) {}
  constexpr Label(std::string_view t) : kind(kText), text(t) {}
  constexpr Label(const char* t) : kind(kText), text(t) {}
  Kind kind = kNone;
  std::string_view text;
};

using MethodRule = bool (*)(const variables::VarContext&);

struct MethodDef {
  std::string_view name;
  Label label;
  std::string_view help;
  std::optional<host::MethodClass> method_class;
  // Set: the validity comes from this rule, before the label.
  MethodRule validity = nullptr;
};

// The 85 records in DD order.
std::span<const MethodDef> MethodDefs();

// Sets class flags 0 to 10 to false, in ascending order.
void ClearMethodClassFlags(KernelRef kernel, ModelRef model,
                           const Ref<host::IMethodClassFlags>& flags);

// The attribute procedure of a record: validity (with a rule), texts, class.
Ref<host::IDDMethod> ComputeMethodAttrs(const MethodDef& def, KernelRef kernel, ModelRef model,
                                        Ref<host::IDDMethod>& obj);
// The validity procedure of a record: the rule alone, or nothing.
Ref<host::IDDMethod> ComputeMethodValidity(const MethodDef& def, KernelRef kernel, ModelRef model,
                                           Ref<host::IDDMethod>& obj);

}  // namespace methods
