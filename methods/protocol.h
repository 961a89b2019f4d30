#pragma once
// The wrapper every method body is written on. It owns the protocol that
// all bodies share, so that a body reads like the steps of its method:
// the start (char arrays, context, unit-table view, initialised locals), the
// status-mask groups, the abort check after exactly the abort-capable
// builtins and the abort path it leads to, the locals handed over before
// every dialog, char-array prompts and run-time references.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/methods.h"
#include "package/dispatch.h"

namespace methods {

using host::Ref;
using package::KernelRef;
using package::ModelRef;

// One local of a body, in the body's fixed order.
struct LocalDef {
  enum Kind { kInt, kFloat, kIds, kChars };
  std::string_view key;
  Kind kind;
  // Initial value of an integer, length of an id array, size of a char array.
  std::int32_t n = 0;
};
constexpr LocalDef Int(std::string_view key, std::int32_t init = 0) {
  return {key, LocalDef::kInt, init};
}
constexpr LocalDef Float(std::string_view key) { return {key, LocalDef::kFloat}; }
constexpr LocalDef Ids(std::string_view key, std::int32_t length) {
  return {key, LocalDef::kIds, length};
}
constexpr LocalDef Chars(std::string_view key, std::int32_t size) {
  return {key, LocalDef::kChars, size};
}

// The status-mask groups bodies set, each a fixed order of calls.
enum class Masks { kA, kA2, kA3, kB, kC, kC2Ignore, kC2Abort, kDIgnore, kDAbort, kE, kF };

// A dialog prompt: a text constant of the statement, or the Text of a
// char-array local (read after the locals are handed over).
struct Prompt {
  Prompt(std::string_view constant) : text(constant) {}
  static Prompt InLocal(std::string_view key) {
    Prompt p{{}};
    p.local = key;
    return p;
  }
  std::string_view text;
  std::string_view local;
};

// A place in the DD source, for the messages of run-time references.
struct SourcePos {
  std::string_view file;
  int line;
  int column;
};
// The DD-source-position form of a diagnostic.
std::string PositionMessage(const SourcePos& pos, std::string_view text);

class Method {
 public:
  // Thrown by an abort check once the abort path has run: ends the body.
  struct Ended {};

  Method(KernelRef kernel, ModelRef model, const std::string& name, Ref<host::IDDItem>& obj,
         bool in_abort, std::span<const LocalDef> locals);

  bool in_abort() const { return in_abort_; }

  // Status masks.
  void SetMasks(Masks group);
  void SetCommFailureAction(std::int32_t action);

  // Abort-capable builtins: each is followed by the abort check. The
  // dialogs hand every local over first.
  void Acknowledge(Prompt prompt, const host::VarIds& ids = std::nullopt);
  void DelayFor(std::int32_t seconds, Prompt prompt, const host::VarIds& ids = std::nullopt);
  std::int32_t SelectFromList(Prompt prompt, const host::VarIds& ids, Prompt options);
  // Edits the float local in place; the host's result (0: a value entered).
  std::int32_t GetLocalVarValue(Prompt prompt, const host::VarIds& ids, std::string_view local);
  void GetDevVarValue(Prompt prompt, const host::VarIds& ids, const std::string& name);
  void DisplayResponseStatus(std::int32_t command, std::int32_t code);
  void Send(std::int32_t command, std::string_view status_local);
  void SendCommand(std::int32_t command);
  void SendCommandTrans(std::int32_t command, std::int32_t transaction);
  std::int16_t VarId(const std::string& name);
  void ProcessAbort();

  // Builtins without the check.
  std::int16_t IVarValue(const std::string& name);
  std::int16_t IntValue(const std::string& name);
  std::int32_t LVarValue(const std::string& name);
  float FVarValue(const std::string& name);
  float FloatValue(const std::string& name);
  void IAssign(const std::string& name, std::int16_t value);
  void AssignInt(const std::string& name, std::int16_t value);
  void LAssign(const std::string& name, std::int32_t value);
  void FAssign(const std::string& name, float value);
  void AssignFloat(const std::string& name, float value);
  void VAssign(const std::string& destination, const std::string& source);
  void SaveValues();
  void AddAbortMethod(const std::string& method);
  void RemoveAbortMethod(const std::string& method);
  // Puts the text in the current language into a char-array local.
  void SetText(std::string_view chars_local, std::string_view multilingual);
  void AddUnit(std::int32_t index, double factor, double offset, const std::string& label,
               const std::string& text);

  // Runs steps that must reach the device even after an abort (undoing
  // what the body left half done) the way an abort method runs: no check
  // fires inside them.
  void Unchecked(const std::function<void()>& steps);

  // Locals.
  std::int32_t& Int(std::string_view key);
  float& Float(std::string_view key);
  std::vector<std::int32_t>& Ids(std::string_view key);
  host::VarIds IdsArg(std::string_view key) { return Ids(key); }
  // One byte of a char-array local (a status buffer after send).
  std::uint8_t Byte(std::string_view chars_local, std::int32_t index);

  // The variable named by member `member` of element `index` of `array`,
  // resolved afresh through the kernel; "!Nothing!" when it cannot be.
  std::string ResolveMember(std::string_view array, std::int16_t index, std::string_view member,
                            const SourcePos& element_pos, const SourcePos& member_pos);

 private:
  struct Local {
    const LocalDef* def;
    std::variant<std::int32_t, float, std::vector<std::int32_t>, Ref<host::ICharArray>> value;
  };
  Local& Find(std::string_view key, LocalDef::Kind kind);
  const Ref<host::ICharArray>& CharsOf(std::string_view key);
  // Hands every local over and gives the prompt text to pass.
  std::string HandOver(const Prompt& prompt);
  void Check();
  void RunAbortPath();
  void Message(const SourcePos& pos, std::string_view text);

  Ref<host::IKernel> kernel_;
  Ref<host::IComponentModel> model_;
  Ref<host::IDDItem>& obj_;
  bool in_abort_;
  std::deque<Local> locals_;
  Ref<host::IMethodContext> ctx_;
  Ref<host::IUnitTable> units_;
};

// A body: its locals and its statements.
struct BodyDef {
  std::string_view name;
  std::span<const LocalDef> locals;
  std::function<void(Method&)> run;
};

// One device parameter moved by its number: the number into
// variable_array_index, then command 174 (read) or 175 (write), checked.
void ReadParameter(Method& m, std::int16_t number);
void WriteParameter(Method& m, std::int16_t number);
// The same, publishing the number with save_values before the exchange.
void ReadParameterSaved(Method& m, std::int16_t number);
void WriteParameterSaved(Method& m, std::int16_t number);

// Runs a body by the protocol: start, statements, and the end by an abort
// check. Host failures are not caught.
void RunBody(const BodyDef& body, KernelRef kernel, ModelRef model, const std::string& name,
             Ref<host::IDDItem>& obj, bool in_abort);

// The bodies of each group, bound to the method service by name.
std::span<const BodyDef> CommonPracticeBodies();
std::span<const BodyDef> ParameterBodies();
std::span<const BodyDef> CalibrationBodies();
std::span<const BodyDef> UnitTableBodies();
std::span<const BodyDef> TableTransferBodies();
std::span<const BodyDef> DownloadBodies();
std::span<const BodyDef> SilLockBodies();
std::span<const BodyDef> StateKeepingBodies();
std::span<const BodyDef> UploadBodies();

}  // namespace methods
