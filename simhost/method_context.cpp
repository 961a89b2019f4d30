/*
 * Simulates a host's method context for a method body by playing a script and recording each
 * builtin call. Most builtins build a Call first, then do their effect, then end it with Return.
 * The Call counts the builtin per name in the shared MethodSession and may fail it on the script's
 * "fail" trigger. Return applies the script's changes, the abort trigger and the call cap, then
 * records the call in session.calls and the trace. Exchanges and dialogs draw the script's replies
 * and answers in order, and values live in the State shared with the other simulated objects. The
 * abort flag, abort list and status masks belong to each context; cursors and counters belong to
 * the session.
 */
#include "simhost/method_context.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <stdexcept>
#include <tuple>

#include "simhost/input_text.h"

namespace simhost {
namespace {

// Gives the shortest text that reads back as the same double; std::to_string is only the fallback
// when to_chars reports an error.
std::string Number(double d) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(d);
}

// One argument of a builtin: as JSON for the run document, as text for the
// trace line.
struct Arg {
  Json json;
  std::string text;
};
// Booleans are traced as True/False and recorded as JSON booleans.
Arg A(bool b) { return {b, b ? "True" : "False"}; }
// Excludes bool so that a bool always takes the overload above; every other integer is widened to
// int64 for the JSON.
template <std::integral T>
requires(!std::same_as<T, bool>) Arg A(T n) {
  return {static_cast<std::int64_t>(n), std::to_string(n)};
}
Arg A(double d) { return {NumberJson(d), Number(d)}; }
Arg A(const std::string& s) { return {s, Quote(s)}; }
// An empty ids value is recorded and traced as 0. Otherwise the text is the compact JSON, with
// invalid UTF-8 replaced instead of throwing.
Arg A(const host::VarIds& ids) {
  if (!ids) return {0, "0"};
  Json j = *ids;
  return {j, j.dump(-1, ' ', false, Json::error_handler_t::replace)};
}
Arg A(const host::Variant& v) { return {VariantJson(v)["value"], v.ToString()}; }
// A char array that is not a SimCharArray is recorded as JSON null; either way the trace shows its
// id.
Arg A(const Ref<host::ICharArray>& chars) {
  auto sim = std::dynamic_pointer_cast<SimCharArray>(chars);
  return {sim ? sim->ToJson() : Json(), IdOf(chars)};
}

using Args = std::vector<Arg>;

// The same marker text serves as both the JSON value and the trace text.
const Arg kHidden{kHiddenText, std::string(kHiddenText)};

// A value of the named variable as the trace shows it.
template <class T>
Arg ValueOf(const std::string& name, T value) {
  // Values of access-code variables are replaced by the hidden marker before they reach the run
  // document or the trace.
  return HoldsAccessCode(name) ? kHidden : A(value);
}

std::string JoinText(const std::vector<Arg>& args) {
  std::string out;
  // The separator depends on whether the output is still empty, so an empty first text leaves the
  // next one without a leading comma.
  for (const auto& a : args) out += (out.empty() ? "" : ", ") + a.text;
  return out;
}

// Grace period for a cancelled run. With max_calls 2000, cancellation comes at call 2000, and
// calls fail from total call 2501 on.
constexpr int kCancelledCalls = 500;

// The n compared is the builtin's per-name count after it was incremented, so n 1 matches the
// first call.
bool Matches(const std::optional<CallTrigger>& trigger, const std::string& call, int n) {
  return trigger && trigger->call == call && trigger->n == n;
}

// Integers are tested before other numbers, so 5 becomes an integer Variant and 5.5 a double. Any
// other JSON type, such as null, an array or an object, throws with the given place as prefix.
host::Variant VariantFrom(const Json& j, const std::string& what) {
  if (j.is_number_integer()) return host::Variant(j.get<std::int32_t>());
  if (j.is_number()) return host::Variant(j.get<double>());
  if (j.is_string()) return host::Variant(j.get<std::string>());
  if (j.is_boolean()) return host::Variant(j.get<bool>());
  throw std::invalid_argument(what + ": expected a number or a text");
}

}  // namespace

// Exact, case-sensitive match on the two names.
bool HoldsAccessCode(std::string_view name) { return name == "SWLock" || name == "SWLock_BACKUP"; }

std::string EnglishText(const std::string& text) {
  // Examples: "|en|Hello|de|Hallo" gives "Hello"; "Hi|en|Hello" gives "Hello"; "Hi|de|Hallo" gives
  // "Hi"; "Plain" comes back whole.
  auto en = text.find("|en|");
  std::size_t start = en == std::string::npos ? 0 : en + 4;
  // A text that opens with a marker but has no English segment is returned unchanged, markers
  // included.
  if (en == std::string::npos && !text.empty() && text[0] == '|') return text;
  auto end = text.find('|', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Session ---------------------------------------------------------------------

MethodSession::MethodSession(MethodScript played) : script(std::move(played)) {
  // Sorts indexes rather than the changes, so script.changes keeps its order. The stable sort
  // keeps changes for the same call in script order.
  changes_by_call_.resize(script.changes.size());
  for (std::size_t i = 0; i < changes_by_call_.size(); ++i) changes_by_call_[i] = i;
  std::stable_sort(changes_by_call_.begin(), changes_by_call_.end(),
                   [this](std::size_t a, std::size_t b) {
                     const auto& x = script.changes[a].after;
                     const auto& y = script.changes[b].after;
                     return std::tie(x.call, x.n) < std::tie(y.call, y.n);
                   });
}

// Binary search over the order built in the constructor. The first bound is the first index not
// less than (call, n), and the second is the first after it with a different key. The span is
// empty when no change is due.
std::span<const std::size_t> MethodSession::ChangesAfter(std::string_view call, int n) const {
  const auto key = [this](std::size_t i) {
    const auto& after = script.changes[i].after;
    return std::make_pair(std::string_view(after.call), after.n);
  };
  const auto wanted = std::make_pair(call, n);
  const auto first = std::partition_point(changes_by_call_.begin(), changes_by_call_.end(),
                                          [&](std::size_t i) { return key(i) < wanted; });
  const auto last = std::partition_point(first, changes_by_call_.end(),
                                         [&](std::size_t i) { return key(i) == wanted; });
  return {first, last};
}

std::vector<std::string> MethodSession::UnmetTriggers() const {
  std::vector<std::string> notes;
  // Both triggers are checked in the same way; the pointers refer into script, so the session must
  // outlive the loop.
  const std::pair<const char*, const std::optional<CallTrigger>*> entries[] = {
      {"abortAfter", &script.abort_after}, {"fail", &script.fail}};
  for (const auto& [key, trigger] : entries) {
    if (!*trigger) continue;
    const auto it = counts.find((*trigger)->call);
    const int made = it == counts.end() ? 0 : it->second;
    // A trigger counts as met once the builtin was called at least n times. For example, "fail" at
    // call 3 of send is unmet in a run with two sends.
    if (made >= (*trigger)->n) continue;
    notes.push_back(std::string(key) + " at call " + std::to_string((*trigger)->n) + " of " +
                    (*trigger)->call + " never met: the run made " +
                    Counted(static_cast<std::size_t>(made), "such call"));
  }
  return notes;
}

// Char arrays -------------------------------------------------------------------

void SimCharArray::SetSize(std::int32_t size) {
  HostCallTimer timer(*state_);
  Log([&] { return "Size = " + std::to_string(size); });
  size_ = size;
  // A negative size leaves an empty buffer while Size still reports the negative value. Every
  // SetSize zeroes the bytes.
  bytes_.assign(static_cast<std::size_t>(std::max(size, 0)), 0);
}
std::int32_t SimCharArray::Size() {
  HostCallTimer timer(*state_);
  Log([&] { return "Size -> " + std::to_string(size_); });
  return size_;
}
std::string SimCharArray::Text() {
  HostCallTimer timer(*state_);
  Log([&] { return "Text -> " + Quote(text_); });
  return text_;
}
void SimCharArray::SetText(const std::string& text) {
  HostCallTimer timer(*state_);
  Log([&] { return "Text = " + Quote(text); });
  text_ = text;
}
std::uint8_t SimCharArray::Item(std::int32_t index) {
  HostCallTimer timer(*state_);
  // The index is checked against the byte buffer; the logged line comes before the host error.
  if (index < 0 || static_cast<std::size_t>(index) >= bytes_.size()) {
    Log([&] { return "Item(" + std::to_string(index) + ") -> error"; });
    throw host::Error(host::kInvalidArgument, "CharArray.Item", "index out of range");
  }
  Log([&] { return "Item(" + std::to_string(index) + ") -> " + std::to_string(bytes_[index]); });
  return bytes_[index];
}
void SimCharArray::Fill(const std::array<std::uint8_t, 3>& bytes) {
  // Copies at most three bytes and no more than the buffer holds: an array of size 2 gets only the
  // response code and comm status. No timer and no trace line.
  for (std::size_t i = 0; i < bytes.size() && i < bytes_.size(); ++i) bytes_[i] = bytes[i];
}
Json SimCharArray::ToJson() const {
  Json j = {{"size", size_}, {"text", text_}};
  // "bytes" appears only when some byte is non-zero, so a fresh or untouched array shows just size
  // and text.
  if (std::any_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b != 0; })) {
    j["bytes"] = bytes_;
  }
  return j;
}

// Calls -------------------------------------------------------------------------

// One builtin call: counted, failed when the script says so, traced and
// recorded with its result, then the script's triggers for it applied.
class SimMethodContext::Call {
 public:
  // The arguments are made only while the host traces.
  template <class MakeArgs>
  Call(SimMethodContext& ctx, std::string name, MakeArgs&& make_args)
      : ctx_(ctx), timer_(*ctx.state_), name_(std::move(name)) {
    // When not tracing, args_ stays empty and the argument lambda never runs.
    if (ctx_.state_->tracing) args_ = make_args();
    auto& session = *ctx_.session_;
    // Counting comes before both failure checks, so a failed call still advances n and
    // total_calls. After a fail at call 2, the next call is n 3.
    n_ = ++session.counts[name_];
    ++session.total_calls;
    // A body that goes on after the run was cancelled (an abort run never
    // checks) gets failed calls after a while, as a host that ended the run.
    if (session.cancelled && session.total_calls > session.script.max_calls + kCancelledCalls) {
      // A failed call is recorded with the result "error" and no changes or triggers applied.
      Record(Arg{"error", "error"});
      throw host::Error(host::kFail, "MethodContext." + name_, "the run was cancelled");
    }
    if (Matches(session.script.fail, name_, n_)) {
      Record(Arg{"error", "error"});
      throw host::Error(host::kFail, "MethodContext." + name_, "the host failed the call");
    }
  }
  // Ends the call with a result (or none).
  template <class T>
  T Return(T result) {
    // The result is hidden only when Of named an access-code variable; without tracing no result
    // text is made at all.
    if (ctx_.state_->tracing) {
      Finish(hide_result_ ? kHidden : A(result));
    } else {
      Finish(std::nullopt);
    }
    return result;
  }
  void Return() { Finish(std::nullopt); }
  // The result is a value of the named variable.
  Call& Of(const std::string& variable) {
    hide_result_ = HoldsAccessCode(variable);
    return *this;
  }
  // A host event of the call (a retry, a value the host set, the run
  // aborted): traced beneath the call's line and kept with its record.
  void Note(const std::string& what) {
    // Notes are dropped when not tracing, which also keeps them out of the record.
    if (ctx_.state_->tracing) notes_.push_back(what);
  }
  // The device's reply that ended an exchange: without it a refused command
  // would read as a success wherever the body does not look at the status.
  void Reply(const ExchangeReply& reply) { reply_ = reply; }

 private:
  // Builds the call's entry for the run document with arguments, result, reply and notes, then its
  // trace line, then one indented line per note.
  void Record(const std::optional<Arg>& result) {
    if (!ctx_.state_->tracing) return;
    Json call = {{"call", name_}, {"args", Json::array()}};
    for (const auto& a : args_) call["args"].push_back(a.json);
    if (result) call["result"] = result->json;
    std::string reply_text;
    // A communication failure takes precedence and records no status; otherwise the three status
    // bytes are shown in order.
    if (reply_ && reply_->comm_failure) {
      call["reply"] = {{"commFailure", true}};
      reply_text = "; no reply";
    } else if (reply_) {
      call["reply"] = {{"status", reply_->status}};
      reply_text = "; reply [" + std::to_string(reply_->status[0]) + ", " +
                   std::to_string(reply_->status[1]) + ", " + std::to_string(reply_->status[2]) +
                   "]";
    }
    if (!notes_.empty()) call["notes"] = notes_;
    ctx_.Recorded(ctx_.session_->calls, std::move(call), [&] {
      return name_ + "(" + JoinText(args_) + ")" + (result ? " -> " + result->text : "") +
             reply_text;
    });
    for (const auto& note : notes_) ctx_.state_->Log([&] { return "  host: " + note; });
  }
  // Steps run in this order: changes due after this call, then the abort trigger, then the call
  // cap. Record comes last so that all their notes land in this call's record.
  void Finish(const std::optional<Arg>& result) {
    auto& session = *ctx_.session_;
    for (const std::size_t change : session.ChangesAfter(name_, n_)) {
      for (const auto& [var, value] : session.script.changes[change].set) {
        // The new value goes into the shared State, so the next read by any object sees it.
        ctx_.state_->values[var] = value;
        Note(var + " = " + (HoldsAccessCode(var) ? kHidden.text : value.ToString()));
      }
    }
    if (Matches(session.script.abort_after, name_, n_)) {
      ctx_.aborted_ = true;
      Note("run aborted");
    }
    // Fires at most once per session because of the cancelled flag, but it sets aborted_ only on
    // the context whose call crossed the cap.
    if (!session.cancelled && session.total_calls >= session.script.max_calls) {
      session.cancelled = true;
      ctx_.aborted_ = true;
      Note("run cancelled after " + Counted(static_cast<std::size_t>(session.total_calls), "call"));
    }
    Record(result);
  }

  SimMethodContext& ctx_;
  HostCallTimer timer_;
  std::string name_;
  std::vector<Arg> args_;
  // The per-name, 1-based count of this call, fixed in the constructor.
  int n_ = 0;
  bool hide_result_ = false;
  std::vector<std::string> notes_;
  std::optional<ExchangeReply> reply_;
};

SimMethodContext::SimMethodContext(std::shared_ptr<State> state,
                                   std::shared_ptr<MethodSession> session)
    : SimObject(std::move(state), "MethodContext"), session_(std::move(session)) {
  // Post-increment: only the session's first context, the body's, gets the script's abort list.
  // Contexts made later start with an empty one.
  if (session_->contexts++ == 0) abort_methods_ = session_->script.abort_methods;
}

host::Variant SimMethodContext::Value(const std::string& name) const {
  auto it = state_->values.find(name);
  // A variable never set reads as an int32 0.
  return it == state_->values.end() ? host::Variant(std::int32_t{0}) : it->second;
}

void SimMethodContext::Assign(const std::string& name, host::Variant value) {
  state_->values[name] = std::move(value);
}

Json SimMethodContext::NextAnswer() {
  auto& s = *session_;
  // Answers are consumed in order across every context of the run; once they run out, each further
  // dialog reads 0.
  return s.next_answer < s.script.answers.size() ? s.script.answers[s.next_answer++] : Json(0);
}

// Abort state -------------------------------------------------------------------

bool SimMethodContext::Aborted() {
  // Not wrapped in a Call, so it is not counted, cannot fail, triggers nothing and does not
  // advance the cap. It is recorded only while tracing.
  HostCallTimer timer(*state_);
  if (state_->tracing) {
    Recorded(session_->calls, {{"call", "Aborted"}, {"args", Json::array()}, {"result", aborted_}},
             [&] { return std::string("Aborted -> ") + (aborted_ ? "True" : "False"); });
  }
  return aborted_;
}

// Also uncounted. Each call makes fresh item references whose ids name the method.
std::vector<Ref<host::IItemRef>> SimMethodContext::AbortMethods() {
  HostCallTimer timer(*state_);
  std::vector<Ref<host::IItemRef>> refs;
  std::string names;
  for (const auto& name : abort_methods_) {
    auto ref = std::make_shared<SimItemRef>(state_);
    ref->set_id("AbortRef(" + name + ")");
    // The host's own reference: initialised without a trace line.
    ref->InitUntraced(name, host::KIND_METHOD);
    refs.push_back(ref);
    names += (names.empty() ? "" : ", ") + name;
  }
  if (state_->tracing) {
    Recorded(session_->calls,
             {{"call", "AbortMethods"}, {"args", Json::array()}, {"result", abort_methods_}},
             [&] { return "AbortMethods -> [" + names + "]"; });
  }
  return refs;
}

bool SimMethodContext::add_abort_method(const std::string& method) {
  Call call(*this, "add_abort_method", [&] { return Args{A(method)}; });
  // Duplicates are kept and appended at the end; the result is always true.
  abort_methods_.push_back(method);
  return call.Return(true);
}

bool SimMethodContext::remove_abort_method(const std::string& method) {
  Call call(*this, "remove_abort_method", [&] { return Args{A(method)}; });
  // Removes only the first occurrence; the result is false when the name is absent.
  auto it = std::find(abort_methods_.begin(), abort_methods_.end(), method);
  bool found = it != abort_methods_.end();
  if (found) abort_methods_.erase(it);
  return call.Return(found);
}

void SimMethodContext::process_abort() {
  Call call(*this, "process_abort", [&] { return Args{}; });
  // Only raises the flag.
  aborted_ = true;
  call.Return();
}

// Masks -------------------------------------------------------------------------

void SimMethodContext::SetCommStatusAction(std::int32_t mask, std::int32_t action) {
  Call call(*this, "SetCommStatusAction", [&] { return Args{A(mask), A(action)}; });
  // Each call replaces the mask and action set before.
  comm_status_mask_ = mask;
  comm_status_action_ = action;
  call.Return();
}
void SimMethodContext::SetDeviceStatusAction(std::int32_t mask, std::int32_t action) {
  Call call(*this, "SetDeviceStatusAction", [&] { return Args{A(mask), A(action)}; });
  device_status_mask_ = mask;
  device_status_action_ = action;
  call.Return();
}
void SimMethodContext::SetXmtrDeviceStatusAction(std::int32_t mask, std::int32_t action) {
  // The transmitter-status exchange is not simulated: recorded only.
  Call call(*this, "SetXmtrDeviceStatusAction", [&] { return Args{A(mask), A(action)}; });
  call.Return();
}
// The response code has no mask: with ABORT, any non-zero code aborts.
void SimMethodContext::SetAllResponseCodesAction(std::int32_t action) {
  Call call(*this, "SetAllResponseCodesAction", [&] { return Args{A(action)}; });
  response_code_action_ = action;
  call.Return();
}
void SimMethodContext::SetXmtrAllResponseCodesAction(std::int32_t action) {
  // Recorded only, like the transmitter device status action above.
  Call call(*this, "SetXmtrAllResponseCodesAction", [&] { return Args{A(action)}; });
  call.Return();
}
void SimMethodContext::SetCommFailureAction(std::int32_t action) {
  Call call(*this, "SetCommFailureAction", [&] { return Args{A(action)}; });
  comm_failure_action_ = action;
  call.Return();
}

// Exchanges ---------------------------------------------------------------------

ExchangeReply SimMethodContext::Exchange(Call& call) {
  auto& s = *session_;
  // Replies are consumed in order across all contexts; once they run out, each exchange succeeds
  // with zero status.
  auto next = [&s] {
    return s.next_reply < s.script.replies.size() ? s.script.replies[s.next_reply++]
                                                  : ExchangeReply{};
  };
  ExchangeReply reply = next();
  if (reply.comm_failure) {
    if (comm_failure_action_ == host::MASK_ACTION_RETRY) {
      // Draws at most retries further replies and stops at the first that is not a communication
      // failure. With retries 3 and replies [fail, fail, ok], two retry notes are written and the
      // third reply ends the exchange.
      for (int i = 0; i < s.script.retries && reply.comm_failure; ++i) {
        call.Note("no reply, retry");
        reply = next();
      }
    }
    // Under IGNORE a failure passes without aborting. Under ABORT, or RETRY once retries are used
    // up, the run aborts.
    if (reply.comm_failure && comm_failure_action_ != host::MASK_ACTION_IGNORE) {
      call.Note("no reply, run aborted");
      aborted_ = true;
    }
    // A reply reached here, including one obtained by retrying, returns without the status masks
    // below.
    call.Reply(reply);
    return reply;
  }
  // Only bits inside each mask count. For example, a device status mask of 0x10 with status[2]
  // 0x30 gives 0x10, which aborts if the device action is ABORT. Under the default IGNORE actions
  // no status aborts.
  bool abort = (reply.status[0] != 0 && response_code_action_ == host::MASK_ACTION_ABORT) ||
               ((reply.status[1] & comm_status_mask_) != 0 &&
                comm_status_action_ == host::MASK_ACTION_ABORT) ||
               ((reply.status[2] & device_status_mask_) != 0 &&
                device_status_action_ == host::MASK_ACTION_ABORT);
  if (abort) {
    call.Note("status masked to abort, run aborted");
    aborted_ = true;
  }
  call.Reply(reply);
  return reply;
}

std::int32_t SimMethodContext::send_command(std::int32_t command) {
  Call call(*this, "send_command", [&] { return Args{A(command)}; });
  Exchange(call);
  // The result is 0 whatever the reply; the body learns of trouble only through Aborted or a
  // status buffer.
  return call.Return(0);
}

std::int32_t SimMethodContext::send_command_trans(std::int32_t command, std::int32_t transaction) {
  Call call(*this, "send_command_trans", [&] { return Args{A(command), A(transaction)}; });
  Exchange(call);
  return call.Return(0);
}

std::int32_t SimMethodContext::send(std::int32_t command, const Ref<host::ICharArray>& status) {
  Call call(*this, "send", [&] { return Args{A(command), A(status)}; });
  auto reply = Exchange(call);
  // Only a simulated char array receives the status bytes.
  if (auto sim = std::dynamic_pointer_cast<SimCharArray>(status)) sim->Fill(reply.status);
  return call.Return(0);
}

void SimMethodContext::display_response_status(std::int32_t command, std::int32_t code) {
  Call call(*this, "display_response_status", [&] { return Args{A(command), A(code)}; });
  call.Return();
}

// Values ------------------------------------------------------------------------

namespace {
// A value with no numeric reading counts as 0.
double NumberOf(const host::Variant& v) { return v.AsNumber().value_or(0); }

// A number as a host with T-wide integers reads it: cut toward zero to a
// 64-bit integer, of which T keeps the low bits (40563 reads -24973 in 16
// bits, 70000 reads 4464). A number with no 64-bit integer (nan, an
// infinity, 2^63 and beyond) reads 0, as the low bits of the 64-bit
// conversion's "no value" pattern 0x8000000000000000 are.
template <std::signed_integral T>
T HostInteger(double d) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The negated range test also catches NaN, for which every comparison is false.
  if (!(d >= -kLimit && d < kLimit)) return 0;
  // A conversion to a narrower integer keeps the low bits.
  return static_cast<T>(static_cast<std::int64_t>(d));
}

// An answer of the script as the host's integer: a JSON integer keeps its
// low bits, a JSON float converts as above.
template <std::signed_integral T>
T HostInteger(const Json& j) {
  // A JSON integer is narrowed directly, so 70000 reads 4464 as an int16.
  if (j.is_number_integer()) return static_cast<T>(j.get<std::int64_t>());
  return HostInteger<T>(j.get<double>());
}
}  // namespace

std::int16_t SimMethodContext::ivar_value(const std::string& name) {
  Call call(*this, "ivar_value", [&] { return Args{A(name)}; });
  // Marks the result for hiding when the variable holds an access code.
  call.Of(name);
  return call.Return(HostInteger<std::int16_t>(NumberOf(Value(name))));
}
std::int16_t SimMethodContext::int_value(const std::string& name) {
  Call call(*this, "int_value", [&] { return Args{A(name)}; });
  call.Of(name);
  return call.Return(HostInteger<std::int16_t>(NumberOf(Value(name))));
}
std::int32_t SimMethodContext::lvar_value(const std::string& name) {
  Call call(*this, "lvar_value", [&] { return Args{A(name)}; });
  call.Of(name);
  return call.Return(HostInteger<std::int32_t>(NumberOf(Value(name))));
}
float SimMethodContext::fvar_value(const std::string& name) {
  Call call(*this, "fvar_value", [&] { return Args{A(name)}; });
  call.Of(name);
  // The trace shows the double before it is rounded to float.
  return static_cast<float>(call.Return(NumberOf(Value(name))));
}
float SimMethodContext::float_value(const std::string& name) {
  Call call(*this, "float_value", [&] { return Args{A(name)}; });
  call.Of(name);
  return static_cast<float>(call.Return(NumberOf(Value(name))));
}
bool SimMethodContext::iassign(const std::string& name, std::int16_t value) {
  // The trace hides the written value for access-code variables; the stored value is kept as it
  // is.
  Call call(*this, "iassign", [&] { return Args{A(name), ValueOf(name, value)}; });
  Assign(name, host::Variant::Integer(value));
  return call.Return(true);
}
bool SimMethodContext::assign_int(const std::string& name, std::int16_t value) {
  Call call(*this, "assign_int", [&] { return Args{A(name), ValueOf(name, value)}; });
  Assign(name, host::Variant::Integer(value));
  return call.Return(true);
}
bool SimMethodContext::lassign(const std::string& name, std::int32_t value) {
  Call call(*this, "lassign", [&] { return Args{A(name), ValueOf(name, value)}; });
  Assign(name, host::Variant::Long(value));
  return call.Return(true);
}
bool SimMethodContext::fassign(const std::string& name, float value) {
  Call call(*this, "fassign", [&] {
    return Args{A(name), ValueOf(name, static_cast<double>(value))};
  });
  // The float is widened to double for both the trace and the stored Variant.
  Assign(name, host::Variant::Double(value));
  return call.Return(true);
}
bool SimMethodContext::assign_float(const std::string& name, float value) {
  Call call(*this, "assign_float", [&] {
    return Args{A(name), ValueOf(name, static_cast<double>(value))};
  });
  Assign(name, host::Variant::Double(value));
  return call.Return(true);
}
bool SimMethodContext::vassign(const std::string& destination, const std::string& source) {
  Call call(*this, "vassign", [&] { return Args{A(destination), A(source)}; });
  // Copies the source's current value; an unset source gives the destination an int32 0.
  Assign(destination, Value(source));
  return call.Return(true);
}
bool SimMethodContext::save_values() {
  Call call(*this, "save_values", [&] { return Args{}; });
  // No effect beyond being counted and recorded.
  return call.Return(true);
}

// Dialogs -----------------------------------------------------------------------

std::int32_t SimMethodContext::acknowledge(const std::string& prompt, const host::VarIds& ids) {
  Call call(*this, "acknowledge", [&] { return Args{A(prompt), A(ids)}; });
  // Consumes no answer and always returns 0.
  return call.Return(0);
}

void SimMethodContext::delayfor(std::int32_t seconds, const std::string& prompt,
                                const host::VarIds& ids) {
  Call call(*this, "delayfor", [&] { return Args{A(seconds), A(prompt), A(ids)}; });
  call.Return();
}

std::int32_t SimMethodContext::select_from_list(const std::string& prompt, const host::VarIds& ids,
                                                const std::string& options) {
  Call call(*this, "select_from_list", [&] { return Args{A(prompt), A(ids), A(options)}; });
  Json answer = NextAnswer();
  // One answer is consumed even when it is not a number; such an answer gives 0.
  return call.Return(answer.is_number() ? HostInteger<std::int32_t>(answer) : 0);
}

std::int32_t SimMethodContext::get_local_var_value(const std::string& prompt,
                                                   const host::VarIds& ids, host::Variant& value) {
  // The arguments are built before value changes, so the trace shows the value as it was before
  // the dialog.
  Call call(*this, "get_local_var_value", [&] { return Args{A(prompt), A(ids), A(value)}; });
  Json answer = NextAnswer();
  std::int32_t result = host::BI_SUCCESS;
  // An object may give just "result" or just "value": result defaults to BI_SUCCESS and value
  // stays unchanged when absent. A bare answer is the value itself, so exhausted answers enter
  // int32 0.
  if (answer.is_object()) {
    if (answer.contains("result")) result = HostInteger<std::int32_t>(answer["result"]);
    if (answer.contains("value")) value = VariantFrom(answer["value"], "answers.value");
  } else {
    value = VariantFrom(answer, "answers");
  }
  // The entered value is noted only for a successful result, and is not hidden for access codes.
  if (result == host::BI_SUCCESS) call.Note("entered " + value.ToString());
  return call.Return(result);
}

std::int32_t SimMethodContext::get_dev_var_value(const std::string& prompt, const host::VarIds& ids,
                                                 const std::string& name) {
  Call call(*this, "get_dev_var_value", [&] { return Args{A(prompt), A(ids), A(name)}; });
  // Consumes no answer and always returns 0.
  return call.Return(0);
}

std::int16_t SimMethodContext::VARID(const std::string& name) {
  Call call(*this, "VARID", [&] { return Args{A(name)}; });
  // A variable's id is its position among the registered items, from 1;
  // 0 for a name no variable has.
  auto it = state_->variable_positions.find(name);
  std::int16_t id =
      it == state_->variable_positions.end() ? 0 : static_cast<std::int16_t>(it->second);
  return call.Return(id);
}

// Texts and locals --------------------------------------------------------------

std::string SimMethodContext::GetLanguageText(const std::string& text) {
  Call call(*this, "GetLanguageText", [&] { return Args{A(text)}; });
  // The result is the English segment chosen as in EnglishText above.
  return call.Return(EnglishText(text));
}

void SimMethodContext::SetLocals(const host::MethodLocals& locals) {
  Json json = Json::object();
  std::string text;
  // Values are hidden by the local's key. A simulated char array shows its id followed by its
  // quoted text.
  for (const auto& local : locals) {
    Arg arg;
    if (const auto* v = std::get_if<host::Variant>(&local.value)) {
      arg = ValueOf(local.key, *v);
    } else if (const auto* ids = std::get_if<std::vector<std::int32_t>>(&local.value)) {
      arg = A(host::VarIds(*ids));
    } else {
      const auto& chars = std::get<Ref<host::ICharArray>>(local.value);
      arg = A(chars);
      if (auto sim = std::dynamic_pointer_cast<SimCharArray>(chars)) {
        arg.text += " " + Quote(sim->ToJson()["text"].get<std::string>());
      }
    }
    json[local.key] = arg.json;
    text += (text.empty() ? "" : ", ") + local.key + "=" + arg.text;
  }
  // The locals' JSON and text are built even when not tracing; the lambda only wraps them as one
  // argument.
  Call call(*this, "SetLocals", [&] { return Args{Arg{json, text}}; });
  call.Return();
}

void SimMethodContext::AddUnit(const std::int32_t& index, const double& factor,
                               const double& offset, const std::string& label,
                               const std::string& text) {
  // Recorded only; no unit is kept.
  Call call(*this, "AddUnit", [&] {
    return Args{A(index), A(factor), A(offset), A(label), A(text)};
  });
  call.Return();
}

}  // namespace simhost
