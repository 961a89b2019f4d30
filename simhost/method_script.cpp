// Reading a method script: the text is read into a small tree whose nesting
// and width are bounded while it streams in, then every part is checked
// against what a run can use.
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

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
  std::vector<std::string> keys;  // an object's, in order (a key may repeat)
  std::vector<Node> items;        // an object's values, an array's elements
};

// Builds the tree as the parser streams the text (the parser itself keeps
// its nesting in a list, not on the call stack). A container deeper than
// the format has, or wider than kMaxScriptEntries, stops the reading. Keys
// are appended, never searched.
class TreeReader final : public nlohmann::json_sax<Json> {
 public:
  Node& root() { return root_; }
  const std::string& problem() const { return problem_; }

  bool null() override { return Add(Node{}); }
  bool boolean(bool v) override {
    Node n{Node::Kind::kBoolean};
    n.boolean = v;
    return Add(std::move(n));
  }
  bool number_integer(number_integer_t v) override { return Number(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(std::to_string(v)); }
  bool number_float(number_float_t, const string_t& literal) override { return Number(literal); }
  bool string(string_t& v) override {
    Node n{Node::Kind::kText};
    n.text = std::move(v);
    return Add(std::move(n));
  }
  bool binary(binary_t&) override { return Fail(Here() + ": not a JSON value"); }
  bool start_object(std::size_t) override { return Open(Node::Kind::kObject); }
  bool key(string_t& k) override {
    open_.back().keys.push_back(std::move(k));
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Node::Kind::kArray); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // 406: a number beyond a double's range.
    if (e.id == 406) return Fail(Here() + ": number " + kNumberOutOfRange);
    return Fail("not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  bool Number(std::string literal) {
    Node n{Node::Kind::kNumber};
    n.text = std::move(literal);
    return Add(std::move(n));
  }
  bool Open(Node::Kind kind) {
    if (open_.size() >= kMaxScriptDepth) {
      return Fail(Here() + ": nested deeper than a script's " + std::to_string(kMaxScriptDepth) +
                  " levels");
    }
    if (!open_.empty() && open_.back().items.size() >= kMaxScriptEntries) return TooMany();
    open_.push_back(Node{kind});
    return true;
  }
  bool Close() {
    Node done = std::move(open_.back());
    open_.pop_back();
    return Add(std::move(done));
  }
  bool Add(Node n) {
    if (open_.empty()) {
      root_ = std::move(n);
      return true;
    }
    if (open_.back().items.size() >= kMaxScriptEntries) return TooMany();
    open_.back().items.push_back(std::move(n));
    return true;
  }
  bool TooMany() {
    return Fail(Here(true) + ": more than " + std::to_string(kMaxScriptEntries) + " entries");
  }
  // The place the next value goes (or, with `container`, the open
  // container itself).
  std::string Here(bool container = false) const {
    std::string path;
    const std::size_t levels = container ? open_.size() - 1 : open_.size();
    for (std::size_t i = 0; i < levels; ++i) {
      const Node& n = open_[i];
      if (n.kind == Node::Kind::kArray) {
        path += "[" + std::to_string(n.items.size()) + "]";
      } else if (!n.keys.empty()) {
        path += (path.empty() ? "" : ".") + n.keys.back();
      }
    }
    return path.empty() ? "script" : path;
  }
  bool Fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }

  std::vector<Node> open_;
  Node root_;
  std::string problem_;
};

[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
  throw std::invalid_argument((where.empty() ? "script" : where) + ": " + why);
}

std::string Member(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string Element(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

// The members of an object, each key one of `known` and given once; calls
// each(index in known, value, its path).
template <std::size_t N, class Each>
void Members(const Node& n, const std::string& path, const std::array<std::string_view, N>& known,
             Each&& each) {
  std::string names;
  for (auto k : known) names += (names.empty() ? "\"" : ", \"") + std::string(k) + "\"";
  if (n.kind != Node::Kind::kObject) Refuse(path, "expected an object of " + names);
  std::array<bool, N> seen{};
  for (std::size_t i = 0; i < n.keys.size(); ++i) {
    const std::string where = Member(path, n.keys[i]);
    auto it = std::find(known.begin(), known.end(), n.keys[i]);
    if (it == known.end()) Refuse(where, "unknown key (expected " + names + ")");
    const auto index = static_cast<std::size_t>(it - known.begin());
    if (seen[index]) Refuse(where, "given twice");
    seen[index] = true;
    each(index, n.items[i], where);
  }
}

// A number by the value rules of --set and values files.
host::Variant NumberAt(const Node& n, const std::string& path) {
  host::Variant value;
  if (n.kind == Node::Kind::kNumber && ReadNumber(n.text, value) == NumberReading::kNumber) {
    return value;
  }
  Refuse(path, std::string("number ") + kNumberOutOfRange);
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
              Refuse(where, "no builtin the host counts is called \"" + v.text + "\"");
            } else {
              trigger.call = v.text;
              named = true;
            }
          });
  if (!named) Refuse(path, "expected {\"call\": NAME, \"n\": N}");
  return trigger;
}

MethodScript::Change ChangeAt(const Node& n, const std::string& path,
                              const std::function<bool(const std::string&)>& is_variable) {
  MethodScript::Change change;
  bool after = false;
  bool set = false;
  Members(n, path, std::array<std::string_view, 2>{"after", "set"},
          [&](std::size_t index, const Node& v, const std::string& where) {
            if (index == 0) {
              change.after = TriggerAt(v, where);
              after = true;
              return;
            }
            if (v.kind != Node::Kind::kObject)
              Refuse(where, "expected an object of names and values");
            change.set.reserve(v.keys.size());
            for (std::size_t i = 0; i < v.keys.size(); ++i) {
              const std::string& name = v.keys[i];
              const std::string at = Member(where, name);
              if (!is_variable(name)) Refuse(at, "no variable \"" + name + "\"");
              change.set.emplace_back(name, ValueAt(v.items[i], at));
            }
            set = true;
          });
  if (!after || !set) Refuse(path, "expected {\"after\": {...}, \"set\": {...}}");
  return change;
}

}  // namespace

bool IsCountedCall(std::string_view name) {
  return std::find(kCountedCalls.begin(), kCountedCalls.end(), name) != kCountedCalls.end();
}

MethodScript MethodScript::FromJson(std::string_view text,
                                    const std::function<bool(const std::string&)>& is_variable) {
  TreeReader reader;
  if (!nlohmann::json::sax_parse(text, &reader)) {
    throw std::invalid_argument(reader.problem().empty() ? "not valid JSON" : reader.problem());
  }
  const Node& doc = reader.root();
  if (doc.kind != Node::Kind::kObject) Refuse("", "expected a JSON object");
  MethodScript s;
  constexpr std::array<std::string_view, 8> kKeys = {
      "answers", "replies", "changes", "abortMethods", "abortAfter", "fail", "retries", "maxCalls"};
  Members(doc, "", kKeys, [&](std::size_t index, const Node& v, const std::string& where) {
    switch (index) {
      case 0:
        for (std::size_t i = 0; i < List(v, where).items.size(); ++i) {
          s.answers.push_back(AnswerAt(v.items[i], Element(where, i)));
        }
        break;
      case 1:
        for (std::size_t i = 0; i < List(v, where).items.size(); ++i) {
          s.replies.push_back(ReplyAt(v.items[i], Element(where, i)));
        }
        break;
      case 2:
        for (std::size_t i = 0; i < List(v, where).items.size(); ++i) {
          s.changes.push_back(ChangeAt(v.items[i], Element(where, i), is_variable));
        }
        break;
      case 3:
        for (std::size_t i = 0; i < List(v, where).items.size(); ++i) {
          const Node& name = v.items[i];
          if (name.kind != Node::Kind::kText) Refuse(Element(where, i), "expected a method's name");
          s.abort_methods.push_back(name.text);
        }
        break;
      case 4: s.abort_after = TriggerAt(v, where); break;
      case 5: s.fail = TriggerAt(v, where); break;
      case 6: s.retries = Whole(v, where, 0, kMaxRetries); break;
      default: s.max_calls = Whole(v, where, 0, kMaxCalls); break;
    }
  });
  return s;
}

}  // namespace simhost
