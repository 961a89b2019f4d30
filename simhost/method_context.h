#pragma once
// The simulated host's method context. It records every builtin a body
// calls (with its arguments and result) and plays a script: the user's
// dialog answers, the device's replies to command exchanges, values that
// change after a builtin, the call after which the run is aborted and a
// call that fails. Without a script every dialog answers 0, every exchange
// succeeds with zero status and nothing aborts.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/methods.h"
#include "simhost/objects.h"

namespace simhost {

// The n-th call (1-based) of one builtin.
struct CallTrigger {
  std::string call;
  int n = 1;
};

// One reply of the device to a command exchange.
struct ExchangeReply {
  std::array<std::uint8_t, 3> status{};  // response code, comm status, device status
  bool comm_failure = false;             // no valid reply at all
};

// The names a script may give: registered variables (in changes) and
// registered methods (in abortMethods).
struct ScriptNames {
  std::function<bool(const std::string&)> variable;
  std::function<bool(const std::string&)> method;
};

struct MethodScript {
  // Answers of select_from_list (the choice) and get_local_var_value (a
  // number: the entered value with result 0; or {"result", "value"}), in order.
  // As read: a number within 32 bits, or an object of a whole "result" and
  // a "value" that is a number (an integer where it fits 32 bits), a boolean
  // or a text.
  std::vector<Json> answers;
  // Replies to send, send_command and send_command_trans, in order.
  std::vector<ExchangeReply> replies;
  struct Change {
    CallTrigger after;
    std::vector<std::pair<std::string, host::Variant>> set;
  };
  std::vector<Change> changes;
  // What the host itself has put into the abort list of the run's first
  // context before the body starts.
  std::vector<std::string> abort_methods;
  std::optional<CallTrigger> abort_after;
  std::optional<CallTrigger> fail;
  // How often the retry action repeats an exchange before the host gives up
  // and aborts the run.
  int retries = 3;
  // After this many builtin calls the host ends the run as a user would who
  // cancels (Aborted becomes true): a body that loops on its dialogs stops.
  int max_calls = 2000;

  // Reads a script's JSON text, checking all of it: anything a run cannot
  // use fails with an InputError (input_text.h), one line naming the place
  // in the script (such as answers[0].result or changes[2].set.Foo) and
  // the first problem met. Numbers follow the value rules of number_text.h;
  // a change may set only the variables `names` accepts, each once, and the
  // abort list may hold only the methods it accepts. Refusing costs about
  // what the text itself does: nothing is held beyond the script read so
  // far and the entry being read.
  static MethodScript FromJson(std::string_view text, const ScriptNames& names);
};

// What a script may ask of a run. A run ends after at most kMaxCalls calls
// plus the grace of a cancelled run; the lists hold more than such a run can
// consume. No part of the format nests deeper than four levels.
inline constexpr int kMaxCalls = 10000;
inline constexpr int kMaxRetries = 100;
inline constexpr std::size_t kMaxScriptEntries = 100000;

// Whether the method context counts calls of the named builtin: the names a
// script's triggers ("after", "abortAfter", "fail") may give.
bool IsCountedCall(std::string_view name);

// Everything one method run shares across the contexts it obtains (the
// body's and those of its abort methods): the script with its cursors and
// counters, and the record of the calls.
struct MethodSession {
  MethodSession() = default;
  explicit MethodSession(MethodScript played);

  // The indexes in script.changes of the changes due after the n-th call
  // of the builtin, in script order. Indexed once, so that a call costs the
  // same however many changes the script holds.
  std::span<const std::size_t> ChangesAfter(std::string_view call, int n) const;
  // The script's "fail" and "abortAfter" entries that the run has not
  // reached, each as a host note: a run that never met them did not test
  // what the script meant to.
  std::vector<std::string> UnmetTriggers() const;

  MethodScript script;
  std::size_t next_answer = 0;
  std::size_t next_reply = 0;
  int total_calls = 0;
  bool cancelled = false;
  std::map<std::string, int, std::less<>> counts;
  Json calls = Json::array();
  int contexts = 0;

 private:
  // The indexes of the script's changes, ordered by the call they follow
  // (name, then n), in script order where those are equal.
  std::vector<std::size_t> changes_by_call_;
};

class SimCharArray final : public SimObject, public host::ICharArray {
 public:
  explicit SimCharArray(std::shared_ptr<State> s) : SimObject(std::move(s), kClassName) {}
  void SetSize(std::int32_t size) override;
  std::int32_t Size() override;
  std::string Text() override;
  void SetText(const std::string& text) override;
  std::uint8_t Item(std::int32_t index) override;
  // The host's own side: send fills the status buffer (untraced).
  void Fill(const std::array<std::uint8_t, 3>& bytes);
  Json ToJson() const override;

 private:
  std::int32_t size_ = 0;
  std::string text_;
  std::vector<std::uint8_t> bytes_;
};

class SimMethodContext final : public SimObject,
                               public host::IMethodContext,
                               public host::IUnitTable {
 public:
  SimMethodContext(std::shared_ptr<State> state, std::shared_ptr<MethodSession> session);

  bool Aborted() override;
  std::vector<Ref<host::IItemRef>> AbortMethods() override;
  bool add_abort_method(const std::string& method) override;
  bool remove_abort_method(const std::string& method) override;
  void process_abort() override;

  void SetCommStatusAction(std::int32_t mask, std::int32_t action) override;
  void SetDeviceStatusAction(std::int32_t mask, std::int32_t action) override;
  void SetXmtrDeviceStatusAction(std::int32_t mask, std::int32_t action) override;
  void SetAllResponseCodesAction(std::int32_t action) override;
  void SetXmtrAllResponseCodesAction(std::int32_t action) override;
  void SetCommFailureAction(std::int32_t action) override;

  std::int32_t send_command(std::int32_t command) override;
  std::int32_t send_command_trans(std::int32_t command, std::int32_t transaction) override;
  std::int32_t send(std::int32_t command, const Ref<host::ICharArray>& status) override;
  void display_response_status(std::int32_t command, std::int32_t code) override;

  std::int16_t ivar_value(const std::string& name) override;
  std::int16_t int_value(const std::string& name) override;
  std::int32_t lvar_value(const std::string& name) override;
  float fvar_value(const std::string& name) override;
  float float_value(const std::string& name) override;
  bool iassign(const std::string& name, std::int16_t value) override;
  bool assign_int(const std::string& name, std::int16_t value) override;
  bool lassign(const std::string& name, std::int32_t value) override;
  bool fassign(const std::string& name, float value) override;
  bool assign_float(const std::string& name, float value) override;
  bool vassign(const std::string& destination, const std::string& source) override;
  bool save_values() override;

  std::int32_t acknowledge(const std::string& prompt, const host::VarIds& ids) override;
  void delayfor(std::int32_t seconds, const std::string& prompt, const host::VarIds& ids) override;
  std::int32_t select_from_list(const std::string& prompt, const host::VarIds& ids,
                                const std::string& options) override;
  std::int32_t get_local_var_value(const std::string& prompt, const host::VarIds& ids,
                                   host::Variant& value) override;
  std::int32_t get_dev_var_value(const std::string& prompt, const host::VarIds& ids,
                                 const std::string& name) override;
  std::int16_t VARID(const std::string& name) override;

  std::string GetLanguageText(const std::string& text) override;
  void SetLocals(const host::MethodLocals& locals) override;

  void AddUnit(const std::int32_t& index, const double& factor, const double& offset,
               const std::string& label, const std::string& text) override;

 private:
  class Call;
  host::Variant Value(const std::string& name) const;
  void Assign(const std::string& name, host::Variant value);
  // One exchange with the device under the masks in force; returns the
  // reply that ended it.
  ExchangeReply Exchange(Call& call);
  Json NextAnswer();

  std::shared_ptr<MethodSession> session_;
  bool aborted_ = false;
  std::vector<std::string> abort_methods_;
  // Actions in force; unset ones are the host's defaults: a communication
  // failure aborts, everything else is ignored.
  std::int32_t comm_status_mask_ = 0;
  std::int32_t comm_status_action_ = host::MASK_ACTION_IGNORE;
  std::int32_t device_status_mask_ = 0;
  std::int32_t device_status_action_ = host::MASK_ACTION_IGNORE;
  std::int32_t response_code_action_ = host::MASK_ACTION_IGNORE;
  std::int32_t comm_failure_action_ = host::MASK_ACTION_ABORT;
};

// Whether the variable holds an access code: the trace and the run's values
// show such a value as kHiddenText, never the code.
bool HoldsAccessCode(std::string_view name);
inline constexpr std::string_view kHiddenText = "(hidden)";

// The text a host shows in English: the "|en|" segment, else the untagged
// default before the first marker.
std::string EnglishText(const std::string& multilingual);

}  // namespace simhost
