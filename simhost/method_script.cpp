// Reading a method script: the text streams through a reader that checks
// each key and each value as the parser hands it over, against the one
// table of the format below, and takes it into the script at once. So it
// holds no more than the script so far and the entry being read, and it
// refuses at the first place a run could not use, before reading on.
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <unordered_set>
#include <utility>

#include "simhost/input_text.h"
#include "simhost/method_context.h"
#include "simhost/number_text.h"

namespace simhost {
namespace {
// The builtins whose calls the method context counts (its Call objects):
// Aborted, AbortMethods and the model's GetMethodContext are recorded but
// not counted, so no trigger can name them.
constexpr std::array<std::string_view, 34> kCountedCalls = {
    "AddUnit",
    "GetLanguageText",
    "SetAllResponseCodesAction",
    "SetCommFailureAction",
    "SetCommStatusAction",
    "SetDeviceStatusAction",
    "SetLocals",
    "SetXmtrAllResponseCodesAction",
    "SetXmtrDeviceStatusAction",
    "VARID",
    "acknowledge",
    "add_abort_method",
    "assign_float",
    "assign_int",
    "delayfor",
    "display_response_status",
    "fassign",
    "float_value",
    "fvar_value",
    "get_dev_var_value",
    "get_local_var_value",
    "iassign",
    "int_value",
    "ivar_value",
    "lassign",
    "lvar_value",
    "process_abort",
    "remove_abort_method",
    "save_values",
    "select_from_list",
    "send",
    "send_command",
    "send_command_trans",
    "vassign",
};

// A scalar as the parser hands it over. A number keeps its text as written,
// so that it follows the value rules (1e-400 is refused, not read as 0).
struct Scalar {
  enum class Kind { kNull, kBoolean, kNumber, kText };
  Kind kind = Kind::kNull;
  bool boolean = false;
  std::string text;  // a text, or a number as written
};

[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
  throw InputError((where.empty() ? "script" : where) + ": " + why);
}

std::string Member(const std::string& path, const std::string& key) {
  return path.empty() ? Echo(key) : path + "." + Echo(key);
}

std::string Element(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

// The value as the run reads an answer back: an integer only where it is
// a Long.
Json JsonOf(const host::Variant& v) {
  switch (v.kind()) {
    case host::Variant::Kind::kLong: return v.AsLong();
    case host::Variant::Kind::kDouble: return v.AsDouble();
    case host::Variant::Kind::kBoolean: return v.AsBool();
    default: return v.AsString();
  }
}

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// What the reader builds: the script, and the entry being read. The format
// never opens an entry inside another of its kind, so one of each kind
// suffices; each is handed on, and left empty, once complete.
struct Draft {
  MethodScript script;
  Json answer = Json::object();
  ExchangeReply reply;  // also a status given alone as a reply
  MethodScript::Change change;
  CallTrigger trigger;
};

struct Form;
struct Slot;

// An open container and where the reader stands in it.
struct Frame {
  const Form* form = nullptr;
  const Slot* slot = nullptr;  // what the next value is
  bool array = false;
  std::size_t count = 0;                  // entries read
  unsigned given = 0;                     // the form's keys given, by their place in it
  std::string key;                        // the key whose value comes next
  std::unordered_set<std::string> names;  // a set's variable names
};

// How a scalar is read where it stands.
enum class Read {
  kNone,     // no scalar may stand here
  kWhole,    // a whole number within the slot's range
  kValue,    // a number by the value rules, a boolean or a text
  kAnswer,   // a number by the value rules within 32 bits: it may be a choice
  kBoolean,  // true or false
  kBuiltin,  // the name of a builtin the method context counts
  kMethod,   // the name of a registered method
};

// What may stand at one place of the format (one key of an object, or every
// element of a list, or every value of a set) and where it goes once read.
struct Slot {
  std::string_view key;
  Read read = Read::kNone;
  std::int32_t low = 0;  // a whole number's range
  std::int32_t high = 0;
  const Form* object = nullptr;  // the form of an object opened here; none: refused
  const Form* array = nullptr;   // the form of an array opened here; none: refused
  bool required = false;         // its object is refused without it
  // Puts a scalar read here into the draft (`at` is its container).
  void (*take)(Draft& d, const Frame& at, host::Variant&& v) = nullptr;
  // Puts what a container opened here has drafted, once it is complete.
  void (*done)(Draft& d) = nullptr;
};

// A container of the format.
struct Form {
  // An object's keys. A form without keys is a list, or a set (the one
  // object whose keys name variables, each once).
  std::span<const Slot> keys;
  const Slot* each = nullptr;  // a list's every element, a set's every value
  std::string_view name;       // how a refusal names it; "": by its keys
  std::size_t most = kMaxScriptEntries;
  bool exact = false;  // it holds `most` entries, no fewer
  // How a refusal names it in full: one that holds more or fewer entries
  // than it may, or closes without a required key.
  std::string_view in_full;
};

// The format: one form for each container, each after the forms its slots
// open. A slot says what may stand there and where it goes once read, so
// that the checking and the reading are one.
constexpr Slot kTriggerKeys[] = {
    {.key = "call",
     .read = Read::kBuiltin,
     .required = true,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.trigger.call = v.AsString(); }},
    {.key = "n",
     .read = Read::kWhole,
     .low = 1,
     .high = kHighest,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.trigger.n = v.AsLong(); }},
};
constexpr Form kTrigger = {.keys = kTriggerKeys, .in_full = R"({"call": NAME, "n": N})"};

constexpr Slot kSetValue = {.read = Read::kValue,
                            .take = [](Draft& d, const Frame& at, host::Variant&& v) {
                              d.change.set.emplace_back(at.key, std::move(v));
                            }};
constexpr Form kSet = {.each = &kSetValue, .name = "an object of names and values"};

constexpr Slot kChangeKeys[] = {
    {.key = "after",
     .object = &kTrigger,
     .required = true,
     .done = [](Draft& d) { d.change.after = std::exchange(d.trigger, {}); }},
    {.key = "set", .object = &kSet, .required = true},
};
constexpr Form kChange = {.keys = kChangeKeys, .in_full = R"({"after": {...}, "set": {...}})"};

constexpr Slot kChangeEntry = {.object = &kChange, .done = [](Draft& d) {
                                 d.script.changes.push_back(std::exchange(d.change, {}));
                               }};
constexpr Form kChanges = {.each = &kChangeEntry, .name = "an array"};

constexpr std::string_view kStatusName = "[response code, comm status, device status]";
constexpr Slot kStatusByte = {.read = Read::kWhole,
                              .low = 0,
                              .high = 255,
                              .take = [](Draft& d, const Frame& at, host::Variant&& v) {
                                d.reply.status[at.count] = static_cast<std::uint8_t>(v.AsLong());
                              }};
constexpr Form kStatus = {
    .each = &kStatusByte, .name = kStatusName, .most = 3, .exact = true, .in_full = kStatusName};

constexpr Slot kReplyKeys[] = {
    {.key = "status", .array = &kStatus},
    {.key = "commFailure",
     .read = Read::kBoolean,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.reply.comm_failure = v.AsBool(); }},
};
constexpr Form kReply = {.keys = kReplyKeys};

constexpr Slot kReplyEntry = {.object = &kReply, .array = &kStatus, .done = [](Draft& d) {
                                d.script.replies.push_back(std::exchange(d.reply, {}));
                              }};
constexpr Form kReplies = {.each = &kReplyEntry, .name = "an array"};

constexpr Slot kAnswerKeys[] = {
    {.key = "result",
     .read = Read::kWhole,
     .low = kLowest,
     .high = kHighest,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.answer["result"] = v.AsLong(); }},
    {.key = "value",
     .read = Read::kValue,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.answer["value"] = JsonOf(v); }},
};
constexpr Form kAnswer = {.keys = kAnswerKeys};

constexpr Slot kAnswerEntry = {
    .read = Read::kAnswer,
    .object = &kAnswer,
    .take = [](Draft& d, const Frame&,
               host::Variant&& v) { d.script.answers.push_back(JsonOf(v)); },
    .done = [](Draft& d) { d.script.answers.push_back(std::exchange(d.answer, Json::object())); }};
constexpr Form kAnswers = {.each = &kAnswerEntry, .name = "an array"};

constexpr Slot kMethodEntry = {.read = Read::kMethod,
                               .take = [](Draft& d, const Frame&, host::Variant&& v) {
                                 d.script.abort_methods.push_back(v.AsString());
                               }};
constexpr Form kMethods = {.each = &kMethodEntry, .name = "an array"};

constexpr Slot kScriptKeys[] = {
    {.key = "answers", .array = &kAnswers},
    {.key = "replies", .array = &kReplies},
    {.key = "changes", .array = &kChanges},
    {.key = "abortMethods", .array = &kMethods},
    {.key = "abortAfter",
     .object = &kTrigger,
     .done = [](Draft& d) { d.script.abort_after = std::exchange(d.trigger, {}); }},
    {.key = "fail",
     .object = &kTrigger,
     .done = [](Draft& d) { d.script.fail = std::exchange(d.trigger, {}); }},
    {.key = "retries",
     .read = Read::kWhole,
     .low = 0,
     .high = kMaxRetries,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.script.retries = v.AsLong(); }},
    {.key = "maxCalls",
     .read = Read::kWhole,
     .low = 0,
     .high = kMaxCalls,
     .take = [](Draft& d, const Frame&, host::Variant&& v) { d.script.max_calls = v.AsLong(); }},
};
constexpr Form kScript = {.keys = kScriptKeys};

std::string KeyNames(std::span<const Slot> keys) {
  std::string names;
  for (const Slot& s : keys) names += (names.empty() ? "\"" : ", \"") + std::string(s.key) + "\"";
  return names;
}

// What may stand at `slot`, as a refusal says: its scalar, its list, its
// object, as alternatives. An object of fixed keys is named by them, in
// braces after another alternative.
std::string Expected(const Slot& slot) {
  std::string ways;
  const auto add = [&ways](const std::string& way) { ways += (ways.empty() ? "" : " or ") + way; };
  switch (slot.read) {
    case Read::kNone: break;
    case Read::kWhole:
      add("a whole number from " + std::to_string(slot.low) + " to " + std::to_string(slot.high));
      break;
    case Read::kValue: add("a number, a boolean or a text"); break;
    case Read::kAnswer: add("a number"); break;
    case Read::kBoolean: add("true or false"); break;
    case Read::kBuiltin: add("the name of a builtin"); break;
    case Read::kMethod: add("a method's name"); break;
  }
  if (slot.array != nullptr) add(std::string(slot.array->name));
  if (const Form* object = slot.object) {
    if (!object->name.empty()) {
      add(std::string(object->name));
    } else {
      add(ways.empty() ? "an object of " + KeyNames(object->keys)
                       : "{" + KeyNames(object->keys) + "}");
    }
  }
  return "expected " + ways;
}

// Reads the script as the parser streams the text (the parser keeps its
// nesting in a list, not on the call stack). Each key and each scalar is
// checked as it comes, a container where the format has none is refused as
// it opens, a list refused as it grows past what it may hold, and a
// container missing a required key or entry as it closes. What is held is
// never deeper than the format's four levels, nor larger than the script
// so far and the entry being read.
class ScriptReader final : public nlohmann::json_sax<Json> {
 public:
  explicit ScriptReader(const ScriptNames& names) : names_(names) {}
  MethodScript& script() { return draft_.script; }

  bool null() override { return Value(Scalar{}); }
  bool boolean(bool v) override { return Value(Scalar{Scalar::Kind::kBoolean, v}); }
  bool number_integer(number_integer_t v) override { return Number(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(std::to_string(v)); }
  bool number_float(number_float_t, const string_t& literal) override { return Number(literal); }
  bool string(string_t& v) override {
    return Value(Scalar{Scalar::Kind::kText, false, std::move(v)});
  }
  bool binary(binary_t&) override { Refuse(Here(), "not a JSON value"); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    Frame& f = open_.back();
    f.key = std::move(k);
    const std::span<const Slot> keys = f.form->keys;
    if (keys.empty()) {  // a set: registered variables, each once
      if (!names_.variable(f.key)) Refuse(Here(), "no variable " + EchoQuoted(f.key));
      if (!f.names.insert(f.key).second) Refuse(Here(), "given twice");
      return true;
    }
    const auto it =
        std::find_if(keys.begin(), keys.end(), [&f](const Slot& s) { return s.key == f.key; });
    if (it == keys.end()) Refuse(Here(), "unknown key (expected " + KeyNames(keys) + ")");
    const unsigned bit = 1u << (it - keys.begin());
    if (f.given & bit) Refuse(Here(), "given twice");
    f.given |= bit;
    f.slot = &*it;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // 406: a number beyond a double's range.
    if (e.id == 406) Refuse(Here(), std::string("number ") + kNumberTooLarge);
    throw InputError("not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  bool Number(std::string literal) {
    return Value(Scalar{Scalar::Kind::kNumber, false, std::move(literal)});
  }

  bool Open(bool array) {
    if (open_.empty()) {
      if (array) Refuse("", "expected a JSON object");
      open_.push_back(Frame{.form = &kScript});
      return true;
    }
    Room();
    const Slot& at = *open_.back().slot;
    const Form* form = array ? at.array : at.object;
    if (form == nullptr) Refuse(Here(), Expected(at));
    open_.push_back(Frame{.form = form, .slot = form->each, .array = array});
    return true;
  }

  bool Close() {
    Complete(open_.back());
    open_.pop_back();
    if (open_.empty()) return true;
    Frame& parent = open_.back();
    if (parent.slot->done != nullptr) parent.slot->done(draft_);
    ++parent.count;
    return true;
  }

  bool Value(Scalar s) {
    if (open_.empty()) Refuse("", "expected a JSON object");
    Room();
    Frame& f = open_.back();
    // Read (and refused) before `take` is named in a call: a slot that
    // reads no scalar has none, and clang's check of a call through a
    // pointer reads at the callee before the arguments are evaluated.
    host::Variant value = ReadAt(*f.slot, std::move(s));
    f.slot->take(draft_, f, std::move(value));
    ++f.count;
    return true;
  }

  // The scalar as `slot` reads it; anything else is refused.
  host::Variant ReadAt(const Slot& slot, Scalar s) const {
    const bool number = s.kind == Scalar::Kind::kNumber;
    const bool text = s.kind == Scalar::Kind::kText;
    switch (slot.read) {
      case Read::kNone: break;
      case Read::kWhole: {
        host::Variant v;
        if (number && ReadNumber(s.text, v) == NumberReading::kNumber &&
            v.kind() == host::Variant::Kind::kLong && v.AsLong() >= slot.low &&
            v.AsLong() <= slot.high) {
          return v;
        }
        break;
      }
      case Read::kValue:
        if (number) return NumberOf(s.text);
        if (s.kind == Scalar::Kind::kBoolean) return host::Variant(s.boolean);
        if (text) return host::Variant(std::move(s.text));
        break;
      case Read::kAnswer: {
        if (!number) break;
        host::Variant v = NumberOf(s.text);
        if (v.kind() == host::Variant::Kind::kLong ||
            (v.AsDouble() > static_cast<double>(kLowest) - 1 &&
             v.AsDouble() < static_cast<double>(kHighest) + 1)) {
          return v;
        }
        Refuse(Here(),
               "a number answer lies within 32 bits (give a larger entered value as "
               "{\"value\": ...})");
      }
      case Read::kBoolean:
        if (s.kind == Scalar::Kind::kBoolean) return host::Variant(s.boolean);
        break;
      case Read::kBuiltin:
        if (!text) break;
        if (!IsCountedCall(s.text)) {
          Refuse(Here(), "no builtin the host counts is called " + EchoQuoted(s.text));
        }
        return host::Variant(std::move(s.text));
      case Read::kMethod:
        if (!text) break;
        if (!names_.method(s.text)) Refuse(Here(), "no method " + EchoQuoted(s.text));
        return host::Variant(std::move(s.text));
    }
    Refuse(Here(), Expected(slot));
  }

  // A number by the value rules of --set and values files.
  host::Variant NumberOf(const std::string& literal) const {
    host::Variant value;
    if (ReadNumber(literal, value) == NumberReading::kNumber) return value;
    Refuse(Here(), std::string("number ") + NumberOutOfRange(literal));
  }

  // Refuses an entry past the most the open container may hold.
  void Room() const {
    const Form& form = *open_.back().form;
    if (open_.back().count < form.most) return;
    Refuse(Here(true), form.exact ? "expected " + std::string(form.in_full)
                                  : "more than " + std::to_string(form.most) + " entries");
  }

  // Refuses a closing container short of its entries or a required key.
  void Complete(const Frame& f) const {
    bool complete = !f.form->exact || f.count == f.form->most;
    for (std::size_t i = 0; i < f.form->keys.size(); ++i) {
      if (f.form->keys[i].required && !(f.given & (1u << i))) complete = false;
    }
    if (!complete) Refuse(Here(true), "expected " + std::string(f.form->in_full));
  }

  // The place the next value goes (or, with `container`, the open
  // container itself).
  std::string Here(bool container = false) const {
    std::string path;
    const std::size_t levels = container ? open_.size() - 1 : open_.size();
    for (std::size_t i = 0; i < levels; ++i) {
      const Frame& f = open_[i];
      path = f.array ? Element(path, f.count) : Member(path, f.key);
    }
    return path;
  }

  const ScriptNames& names_;
  Draft draft_;
  std::vector<Frame> open_;
};

}  // namespace

bool IsCountedCall(std::string_view name) {
  return std::find(kCountedCalls.begin(), kCountedCalls.end(), name) != kCountedCalls.end();
}

MethodScript MethodScript::FromJson(std::string_view text, const ScriptNames& names) {
  ScriptReader reader(names);
  // The reader refuses by throwing; a parser that stops without a reason
  // met the end of the text too early.
  if (!ParseJsonText(text, reader)) throw InputError("not valid JSON");
  return std::move(reader.script());
}

}  // namespace simhost
