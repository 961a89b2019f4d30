// Reading a method script: the text streams through a reader that checks
// every key as it comes and takes each entry of the script's lists into the
// script as soon as it is complete, so that it holds no more than the
// script itself and refuses at the first place a run could not use.
#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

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

// One JSON value of the script. Numbers keep their text as written, so that
// they follow the value rules (1e-400 is refused, not read as 0).
struct Node {
  enum class Kind { kNull, kBoolean, kNumber, kText, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  std::string text;               // a text, or a number as written
  std::vector<std::string> keys;  // an object's, in order
  std::vector<Node> items;        // an object's values, an array's elements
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

// The keys of each object of the format, in the order its readers number them.
constexpr std::array<std::string_view, 8> kScriptKeys = {
    "answers", "replies", "changes", "abortMethods", "abortAfter", "fail", "retries", "maxCalls"};
constexpr std::array<std::string_view, 2> kAnswerKeys = {"result", "value"};
constexpr std::array<std::string_view, 2> kReplyKeys = {"status", "commFailure"};
constexpr std::array<std::string_view, 2> kChangeKeys = {"after", "set"};
constexpr std::array<std::string_view, 2> kTriggerKeys = {"call", "n"};

template <std::size_t N>
std::string KeyNames(const std::array<std::string_view, N>& known) {
  std::string names;
  for (auto k : known) names += (names.empty() ? "\"" : ", \"") + std::string(k) + "\"";
  return names;
}

// Where `key` stands among the keys an object may hold.
template <std::size_t N>
std::size_t KeyIndex(const std::array<std::string_view, N>& known, const std::string& key,
                     const std::string& where) {
  auto it = std::find(known.begin(), known.end(), key);
  if (it == known.end()) Refuse(where, "unknown key (expected " + KeyNames(known) + ")");
  return static_cast<std::size_t>(it - known.begin());
}

// The members of an object whose keys the reader has checked; calls
// each(index in known, value, its path).
template <std::size_t N, class Each>
void Members(const Node& n, const std::string& path, const std::array<std::string_view, N>& known,
             Each&& each) {
  if (n.kind != Node::Kind::kObject) Refuse(path, "expected an object of " + KeyNames(known));
  for (std::size_t i = 0; i < n.keys.size(); ++i) {
    const std::string where = Member(path, n.keys[i]);
    each(KeyIndex(known, n.keys[i], where), n.items[i], where);
  }
}

// A number by the value rules of --set and values files.
host::Variant NumberAt(const Node& n, const std::string& path) {
  host::Variant value;
  if (n.kind == Node::Kind::kNumber && ReadNumber(n.text, value) == NumberReading::kNumber) {
    return value;
  }
  Refuse(path, std::string("number ") + NumberOutOfRange(n.text));
}

std::int32_t Whole(const Node& n, const std::string& path, std::int32_t low, std::int32_t high) {
  host::Variant value;
  if (n.kind == Node::Kind::kNumber && ReadNumber(n.text, value) == NumberReading::kNumber &&
      value.kind() == host::Variant::Kind::kLong && value.AsLong() >= low &&
      value.AsLong() <= high) {
    return value.AsLong();
  }
  Refuse(path,
         "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
}

// A value a change sets or an answer enters: a number, a boolean or a text.
host::Variant ValueAt(const Node& n, const std::string& path) {
  switch (n.kind) {
    case Node::Kind::kNumber: return NumberAt(n, path);
    case Node::Kind::kBoolean: return host::Variant(n.boolean);
    case Node::Kind::kText: return host::Variant(n.text);
    default: Refuse(path, "expected a number, a boolean or a text");
  }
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

const Node& List(const Node& n, const std::string& path) {
  if (n.kind != Node::Kind::kArray) Refuse(path, "expected an array");
  return n;
}

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

Json AnswerAt(const Node& n, const std::string& path) {
  if (n.kind == Node::Kind::kNumber) {
    // A plain number may be a choice, so it must fit the choice's 32 bits.
    host::Variant v = NumberAt(n, path);
    if (v.kind() == host::Variant::Kind::kLong) return v.AsLong();
    const double d = v.AsDouble();
    if (d > static_cast<double>(kLowest) - 1 && d < static_cast<double>(kHighest) + 1) return d;
    Refuse(path,
           "a number answer lies within 32 bits (give a larger entered value as "
           "{\"value\": ...})");
  }
  if (n.kind != Node::Kind::kObject) Refuse(path, "expected a number or {\"result\", \"value\"}");
  Json answer = Json::object();
  Members(n, path, std::array<std::string_view, 2>{"result", "value"},
          [&](std::size_t index, const Node& v, const std::string& where) {
            if (index == 0) {
              answer["result"] = Whole(v, where, kLowest, kHighest);
            } else {
              answer["value"] = JsonOf(ValueAt(v, where));
            }
          });
  return answer;
}

std::array<std::uint8_t, 3> StatusAt(const Node& n, const std::string& path) {
  if (n.kind != Node::Kind::kArray || n.items.size() != 3) {
    Refuse(path, "expected [response code, comm status, device status]");
  }
  std::array<std::uint8_t, 3> status{};
  for (std::size_t i = 0; i < 3; ++i) {
    status[i] = static_cast<std::uint8_t>(Whole(n.items[i], Element(path, i), 0, 255));
  }
  return status;
}

ExchangeReply ReplyAt(const Node& n, const std::string& path) {
  ExchangeReply reply;
  if (n.kind == Node::Kind::kArray) {
    reply.status = StatusAt(n, path);
    return reply;
  }
  if (n.kind != Node::Kind::kObject) {
    Refuse(path,
           "expected [response code, comm status, device status] or "
           "{\"status\", \"commFailure\"}");
  }
  Members(n, path, std::array<std::string_view, 2>{"status", "commFailure"},
          [&](std::size_t index, const Node& v, const std::string& where) {
            if (index == 0) {
              reply.status = StatusAt(v, where);
            } else if (v.kind == Node::Kind::kBoolean) {
              reply.comm_failure = v.boolean;
            } else {
              Refuse(where, "expected true or false");
            }
          });
  return reply;
}

CallTrigger TriggerAt(const Node& n, const std::string& path) {
  CallTrigger trigger;
  bool named = false;
  Members(n, path, std::array<std::string_view, 2>{"call", "n"},
          [&](std::size_t index, const Node& v, const std::string& where) {
            if (index == 1) {
              trigger.n = Whole(v, where, 1, kHighest);
            } else if (v.kind != Node::Kind::kText) {
              Refuse(where, "expected the name of a builtin");
            } else if (!IsCountedCall(v.text)) {
              Refuse(where, "no builtin the host counts is called " + EchoQuoted(v.text));
            } else {
              trigger.call = v.text;
              named = true;
            }
          });
  if (!named) Refuse(path, "expected {\"call\": NAME, \"n\": N}");
  return trigger;
}

// A change whose names the reader has checked (registered variables,
// each once).
MethodScript::Change ChangeAt(const Node& n, const std::string& path) {
  MethodScript::Change change;
  bool after = false;
  bool set = false;
  Members(n, path, kChangeKeys, [&](std::size_t index, const Node& v, const std::string& where) {
    if (index == 0) {
      change.after = TriggerAt(v, where);
      after = true;
      return;
    }
    if (v.kind != Node::Kind::kObject) Refuse(where, "expected an object of names and values");
    change.set.reserve(v.keys.size());
    for (std::size_t i = 0; i < v.keys.size(); ++i) {
      change.set.emplace_back(v.keys[i], ValueAt(v.items[i], Member(where, v.keys[i])));
    }
    set = true;
  });
  if (!after || !set) Refuse(path, "expected {\"after\": {...}, \"set\": {...}}");
  return change;
}

// Where a container stands in the format: it decides the keys the
// container may hold and what its members are. kNone: the format has no
// container there.
enum class Shape {
  kScript,
  kAnswers,
  kAnswer,
  kReplies,
  kReply,
  kStatus,
  kChanges,
  kChange,
  kSet,
  kTrigger,
  kMethods,
  kNone
};

// Reads the script as the parser streams the text (the parser keeps its
// nesting in a list, not on the call stack). Keys are checked as they come,
// and a container where the format has none is refused as it opens; an
// entry of one of the script's lists, or a value of the script itself, goes
// into the script once complete, and other containers are held until the
// entry they belong to is. So what is held is never deeper than the
// format's four levels, nor larger than one entry and the script so far.
class ScriptReader final : public nlohmann::json_sax<Json> {
 public:
  explicit ScriptReader(const ScriptNames& names) : names_(names) {}
  MethodScript& script() { return script_; }

  bool null() override { return Value(Node{}); }
  bool boolean(bool v) override {
    Node n{Node::Kind::kBoolean};
    n.boolean = v;
    return Value(std::move(n));
  }
  bool number_integer(number_integer_t v) override { return Number(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(std::to_string(v)); }
  bool number_float(number_float_t, const string_t& literal) override { return Number(literal); }
  bool string(string_t& v) override {
    Node n{Node::Kind::kText};
    n.text = std::move(v);
    return Value(std::move(n));
  }
  bool binary(binary_t&) override { Refuse(Here(), "not a JSON value"); }
  bool start_object(std::size_t) override { return Open(Node::Kind::kObject); }
  bool key(string_t& k) override {
    Frame& f = open_.back();
    f.node.keys.push_back(std::move(k));
    CheckKey(f, f.node.keys.back());
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Node::Kind::kArray); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // 406: a number beyond a double's range.
    if (e.id == 406) Refuse(Here(), std::string("number ") + kNumberTooLarge);
    throw InputError("not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  struct Frame {
    Node node;
    Shape shape = Shape::kNone;
    std::size_t count = 0;                  // entries read (held, or taken into the script)
    unsigned given = 0;                     // the format's keys given, by index
    std::unordered_set<std::string> names;  // a set's variable names
  };

  bool Number(std::string literal) {
    Node n{Node::Kind::kNumber};
    n.text = std::move(literal);
    return Value(std::move(n));
  }

  bool Open(Node::Kind kind) {
    if (open_.empty()) {
      if (kind != Node::Kind::kObject) Refuse("", "expected a JSON object");
      open_.push_back(Frame{Node{kind}, Shape::kScript});
      return true;
    }
    Room();
    const Shape shape = Inner(open_.back(), kind);
    if (shape == Shape::kNone) Misplaced(kind);
    open_.push_back(Frame{Node{kind}, shape});
    return true;
  }

  bool Close() {
    Node done = std::move(open_.back().node);
    open_.pop_back();
    return Value(std::move(done));
  }

  bool Value(Node n) {
    if (open_.empty()) {
      if (n.kind != Node::Kind::kObject) Refuse("", "expected a JSON object");
      return true;
    }
    Room();
    Frame& parent = open_.back();
    switch (parent.shape) {
      case Shape::kScript: Take(parent.node.keys.back(), n, Here()); break;
      case Shape::kAnswers: script_.answers.push_back(AnswerAt(n, Here())); break;
      case Shape::kReplies: script_.replies.push_back(ReplyAt(n, Here())); break;
      case Shape::kChanges: script_.changes.push_back(ChangeAt(n, Here())); break;
      case Shape::kMethods: script_.abort_methods.push_back(MethodAt(n, Here())); break;
      default: parent.node.items.push_back(std::move(n)); break;
    }
    ++parent.count;
    return true;
  }

  // A value of the script itself; the entries of its lists were taken as
  // they came.
  void Take(const std::string& key, const Node& v, const std::string& where) {
    switch (KeyIndex(kScriptKeys, key, where)) {
      case 4: script_.abort_after = TriggerAt(v, where); break;
      case 5: script_.fail = TriggerAt(v, where); break;
      case 6: script_.retries = Whole(v, where, 0, kMaxRetries); break;
      case 7: script_.max_calls = Whole(v, where, 0, kMaxCalls); break;
      default: List(v, where); break;
    }
  }

  std::string MethodAt(const Node& n, const std::string& where) const {
    if (n.kind != Node::Kind::kText) Refuse(where, "expected a method's name");
    if (!names_.method(n.text)) Refuse(where, "no method " + EchoQuoted(n.text));
    return n.text;
  }

  // Refuses a container opened where the format has none, in the words of
  // the place: the place's own reader meets it, alone or as the one member
  // of its object, and says what it expected instead.
  [[noreturn]] void Misplaced(Node::Kind kind) {
    const Frame& parent = open_.back();
    const Node misplaced{kind};
    const std::string where = Here();
    const std::string path = Here(true);
    Node member{Node::Kind::kObject};
    if (parent.node.kind == Node::Kind::kObject) {
      member.keys.push_back(parent.node.keys.back());
      member.items.push_back(misplaced);
    }
    switch (parent.shape) {
      case Shape::kScript: Take(parent.node.keys.back(), misplaced, where); break;
      case Shape::kAnswers: AnswerAt(misplaced, where); break;
      case Shape::kAnswer: AnswerAt(member, path); break;
      case Shape::kReply: ReplyAt(member, path); break;
      case Shape::kStatus: Whole(misplaced, where, 0, 255); break;
      case Shape::kChanges: ChangeAt(misplaced, where); break;
      case Shape::kChange: ChangeAt(member, path); break;
      case Shape::kSet: ValueAt(misplaced, where); break;
      case Shape::kTrigger: TriggerAt(member, path); break;
      case Shape::kMethods: MethodAt(misplaced, where); break;
      default: break;
    }
    Refuse(where, "expected no list or object here");
  }

  // What a container opened in `parent` is.
  static Shape Inner(const Frame& parent, Node::Kind kind) {
    const bool array = kind == Node::Kind::kArray;
    const std::string_view key =
        parent.node.keys.empty() ? std::string_view() : std::string_view(parent.node.keys.back());
    switch (parent.shape) {
      case Shape::kScript:
        if (array && key == "answers") return Shape::kAnswers;
        if (array && key == "replies") return Shape::kReplies;
        if (array && key == "changes") return Shape::kChanges;
        if (array && key == "abortMethods") return Shape::kMethods;
        if (!array && (key == "abortAfter" || key == "fail")) return Shape::kTrigger;
        return Shape::kNone;
      case Shape::kAnswers: return array ? Shape::kNone : Shape::kAnswer;
      case Shape::kReplies: return array ? Shape::kStatus : Shape::kReply;
      case Shape::kReply: return array && key == "status" ? Shape::kStatus : Shape::kNone;
      case Shape::kChanges: return array ? Shape::kNone : Shape::kChange;
      case Shape::kChange:
        if (!array && key == "after") return Shape::kTrigger;
        if (!array && key == "set") return Shape::kSet;
        return Shape::kNone;
      default: return Shape::kNone;
    }
  }

  // A key of the open object: one the object may hold, given once; in a
  // change's "set", a registered variable, given once.
  void CheckKey(Frame& f, const std::string& key) {
    const std::string where = Here();
    std::size_t index = 0;
    switch (f.shape) {
      case Shape::kScript: index = KeyIndex(kScriptKeys, key, where); break;
      case Shape::kAnswer: index = KeyIndex(kAnswerKeys, key, where); break;
      case Shape::kReply: index = KeyIndex(kReplyKeys, key, where); break;
      case Shape::kChange: index = KeyIndex(kChangeKeys, key, where); break;
      case Shape::kTrigger: index = KeyIndex(kTriggerKeys, key, where); break;
      case Shape::kSet:
        if (!names_.variable(key)) Refuse(where, "no variable " + EchoQuoted(key));
        if (!f.names.insert(key).second) Refuse(where, "given twice");
        return;
      default: return;
    }
    if (f.given & (1u << index)) Refuse(where, "given twice");
    f.given |= 1u << index;
  }

  // Refuses an entry past the most any container may hold.
  void Room() const {
    if (open_.back().count >= kMaxScriptEntries) {
      Refuse(Here(true), "more than " + std::to_string(kMaxScriptEntries) + " entries");
    }
  }

  // The place the next value goes (or, with `container`, the open
  // container itself).
  std::string Here(bool container = false) const {
    std::string path;
    const std::size_t levels = container ? open_.size() - 1 : open_.size();
    for (std::size_t i = 0; i < levels; ++i) {
      const Frame& f = open_[i];
      if (f.node.kind == Node::Kind::kArray) {
        path = Element(path, f.count);
      } else if (!f.node.keys.empty()) {
        path = Member(path, f.node.keys.back());
      }
    }
    return path;
  }

  const ScriptNames& names_;
  MethodScript script_;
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
