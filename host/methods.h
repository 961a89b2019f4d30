#pragma once
// Methods and the method context: the host's method object, its class
// flags, the per-run context on which method bodies perform the DD
// builtins, its unit-table view and the char-array locals.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/items.h"

namespace host {

enum MethodClass : std::int32_t {
  METHOD_CLASS_1 = 1,
  METHOD_CLASS_2 = 2,
  METHOD_CLASS_8 = 8,
  METHOD_CLASS_9 = 9,
};
constexpr int kMethodClassFlagCount = 11;

// The 11 class flags of one method; obtained through the method's Class,
// never created.
class IMethodClassFlags : public virtual IObject {
 public:
  virtual void SetFlag(std::int32_t index, bool value) = 0;
  virtual bool Flag(std::int32_t index) = 0;
};

class IDDMethod : public IItemView {
 public:
  static constexpr const char* kClassName = "DDMethod";
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetHelp(const std::string& text) = 0;
  virtual Ref<IMethodClassFlags> Class() = 0;
  virtual bool Validity() = 0;
  virtual void SetValidity(bool valid) = 0;
};

// What the host does with a command exchange that meets a masked condition.
enum MaskAction : std::int32_t {
  MASK_ACTION_IGNORE = 0,
  MASK_ACTION_ABORT = 1,
  MASK_ACTION_RETRY = 2,
};
constexpr std::int32_t COMM_STATUS_ALL = 0x7F;
constexpr std::int32_t DEVICE_STATUS_ALL = 0xFF;

// The status buffer a body passes to send: three bytes.
constexpr std::int32_t STATUS_RESPONSE_CODE = 0;
constexpr std::int32_t STATUS_COMM_STATUS = 1;
constexpr std::int32_t STATUS_DEVICE_STATUS = 2;
constexpr std::int32_t STATUS_SIZE = 3;
constexpr std::uint8_t DEVICE_STATUS_COLD_START = 0x20;

// Result of get_local_var_value when the user entered a value.
constexpr std::int32_t BI_SUCCESS = 0;

// A char-array local of a method body (the host class CharArray).
class ICharArray : public virtual IObject {
 public:
  static constexpr const char* kClassName = "CharArray";
  virtual void SetSize(std::int32_t size) = 0;
  virtual std::int32_t Size() = 0;
  virtual std::string Text() = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::uint8_t Item(std::int32_t index) = 0;
};

// The ids argument of a dialog builtin: the integer 0 (no ids) or an array
// of 32-bit variable ids.
using VarIds = std::optional<std::vector<std::int32_t>>;

// One local handed over before a dialog: numbers as values, id arrays as
// arrays, char arrays as their objects.
struct MethodLocal {
  std::string key;
  std::variant<Variant, std::vector<std::int32_t>, Ref<ICharArray>> value;
};
// The locals of a body in its fixed order, keyed by their DD names.
using MethodLocals = std::vector<MethodLocal>;

class IMethodContext : public virtual IObject {
 public:
  // Abort state and the abort list.
  virtual bool Aborted() = 0;
  virtual std::vector<Ref<IItemRef>> AbortMethods() = 0;
  virtual bool add_abort_method(const std::string& method) = 0;
  virtual bool remove_abort_method(const std::string& method) = 0;
  virtual void process_abort() = 0;

  // Status masks: what later exchanges do on a masked condition; unset
  // ones keep the host's defaults.
  virtual void SetCommStatusAction(std::int32_t mask, std::int32_t action) = 0;
  virtual void SetDeviceStatusAction(std::int32_t mask, std::int32_t action) = 0;
  virtual void SetXmtrDeviceStatusAction(std::int32_t mask, std::int32_t action) = 0;
  virtual void SetAllResponseCodesAction(std::int32_t action) = 0;
  virtual void SetXmtrAllResponseCodesAction(std::int32_t action) = 0;
  virtual void SetCommFailureAction(std::int32_t action) = 0;

  // Command exchanges.
  virtual std::int32_t send_command(std::int32_t command) = 0;
  virtual std::int32_t send_command_trans(std::int32_t command, std::int32_t transaction) = 0;
  virtual std::int32_t send(std::int32_t command, const Ref<ICharArray>& status) = 0;
  virtual void display_response_status(std::int32_t command, std::int32_t code) = 0;

  // Current values by variable name.
  virtual std::int16_t ivar_value(const std::string& name) = 0;
  virtual std::int16_t int_value(const std::string& name) = 0;
  virtual std::int32_t lvar_value(const std::string& name) = 0;
  virtual float fvar_value(const std::string& name) = 0;
  virtual float float_value(const std::string& name) = 0;
  virtual bool iassign(const std::string& name, std::int16_t value) = 0;
  virtual bool assign_int(const std::string& name, std::int16_t value) = 0;
  virtual bool lassign(const std::string& name, std::int32_t value) = 0;
  virtual bool fassign(const std::string& name, float value) = 0;
  virtual bool assign_float(const std::string& name, float value) = 0;
  virtual bool vassign(const std::string& destination, const std::string& source) = 0;
  virtual bool save_values() = 0;

  // Dialogs.
  virtual std::int32_t acknowledge(const std::string& prompt, const VarIds& ids) = 0;
  virtual void delayfor(std::int32_t seconds, const std::string& prompt, const VarIds& ids) = 0;
  virtual std::int32_t select_from_list(const std::string& prompt, const VarIds& ids,
                                        const std::string& options) = 0;
  virtual std::int32_t get_local_var_value(const std::string& prompt, const VarIds& ids,
                                           Variant& value) = 0;
  virtual std::int32_t get_dev_var_value(const std::string& prompt, const VarIds& ids,
                                         const std::string& name) = 0;
  virtual std::int16_t VARID(const std::string& name) = 0;

  // Texts and locals.
  virtual std::string GetLanguageText(const std::string& text) = 0;
  virtual void SetLocals(const MethodLocals& locals) = 0;
};

// The second view of the method context: the host's display unit table.
class IUnitTable : public virtual IObject {
 public:
  virtual void AddUnit(const std::int32_t& index, const double& factor, const double& offset,
                       const std::string& label, const std::string& text) = 0;
};

}  // namespace host
