#pragma once
// The variable engine: the one place where the host-call order of each
// block lives, and the value reader that every rule uses.
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/items.h"
#include "variables/variable_def.h"

namespace variables {

// What a rule sees: the request's kernel and model, the variable's object,
// and (inside the type block) the descriptor being filled.
class VarContext {
 public:
  VarContext(const Ref<host::IKernel>& kernel, const Ref<host::IComponentModel>& model,
             const Ref<host::IDDVariable>& obj)
      : kernel_(kernel), model_(model), obj_(obj) {}

  // Reads a variable's current value afresh: a new reference, a kernel
  // lookup, Value. Every operand is read this way at its point of use.
  host::Variant Read(std::string_view variable) const;

  // Numeric comparisons of a fresh read with a constant; a value that is not
  // a number matches no constant: it fails Eq and the orders, and Ne holds.
  bool Eq(std::string_view variable, double constant) const;
  bool Ne(std::string_view variable, double constant) const;
  bool Gt(std::string_view variable, double constant) const;
  bool Ge(std::string_view variable, double constant) const;
  bool Lt(std::string_view variable, double constant) const;
  bool Le(std::string_view variable, double constant) const;

  // Combinations inside one test: the braced operands are all evaluated, in
  // order, before they are combined (no short cut).
  static bool All(std::initializer_list<bool> terms);
  static bool Any(std::initializer_list<bool> terms);

  // Attribute settings a rule may make.
  void SetValidity(bool valid) const;
  void SetLabel(std::string_view text) const;
  void SetUnit(std::string_view text) const;
  // Formats of the descriptor being filled (inside the type block).
  void SetDisplayFormat(std::string_view format) const;
  void SetEditFormat(std::string_view format) const;
  // A new entry on the descriptor being filled (inside the type block).
  void AddEntry(std::int32_t value, std::string_view description, std::string_view help = {}) const;
  void AddCopiedEntry(std::int32_t value, std::string_view source) const;

  const Ref<host::IKernel>& kernel() const { return kernel_; }
  const Ref<host::IComponentModel>& model() const { return model_; }
  const Ref<host::IDDVariable>& obj() const { return obj_; }
  void set_descriptor(Ref<host::ITypeDescriptor> d) { descriptor_ = std::move(d); }

 private:
  Ref<host::IKernel> kernel_;
  Ref<host::IComponentModel> model_;
  Ref<host::IDDVariable> obj_;
  Ref<host::ITypeDescriptor> descriptor_;
};

// The service term: the service access code is entered or a printout is
// being made (both operands read, in this order).
bool ServiceOrPrint(const VarContext& ctx);
// The service validity: valid only while ServiceOrPrint holds.
void ServiceValidity(VarContext& ctx);

// The attribute procedure of a record: its blocks in its order.
Ref<host::IDDVariable> ComputeAttrs(const VariableDef& def, const Ref<host::IKernel>& kernel,
                                    const Ref<host::IComponentModel>& model,
                                    Ref<host::IDDVariable>& obj);
// The validity procedure of a record: block V alone, or nothing when the
// record has no validity block.
Ref<host::IDDVariable> ComputeValidity(const VariableDef& def, const Ref<host::IKernel>& kernel,
                                       const Ref<host::IComponentModel>& model,
                                       Ref<host::IDDVariable>& obj);

// The handling block: ClearHandlingFlags, then the flags the id sets.
void ApplyHandling(Handling id, const VarContext& ctx);

// The shared helpers of every variable procedure (the kernel and model are
// passed on as the procedures receive them, and not used).
// Sets the 13 class flags to False, index 0 first; reads none first.
void ClearClassFlags(const Ref<host::IKernel>& kernel, const Ref<host::IComponentModel>& model,
                     const Ref<host::IClassFlags>& class_flags);
// Sets WRITE, then READ, to False.
void ClearHandlingFlags(const Ref<host::IKernel>& kernel, const Ref<host::IComponentModel>& model,
                        const Ref<host::IDDVariable>& obj);

// A new ItemRef initialised with a name and kind.
Ref<host::IItemRef> NewRef(std::string_view name, host::ItemKind kind);

}  // namespace variables
