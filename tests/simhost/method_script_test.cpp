// Reading a method script: what a run can use is read as the value rules
// say, anything else is refused at once with the place in the script, and
// the reading stays linear and flat whatever the text holds.
#include <gtest/gtest.h>

#include <string>

#include "simhost/input_text.h"
#include "simhost/method_context.h"

namespace {

using simhost::MethodScript;

// Only these two names count as registered variables, so any other name under a change's "set" is
// refused with "no variable".
bool Registered(const std::string& name) { return name == "OperatingMode" || name == "SWLock"; }
// Only this name counts as a method, so any other entry of "abortMethods" is refused with "no
// method".
bool Method(const std::string& name) { return name == "return_to_normal"; }

// FromJson takes the text and a pair of name checks, variables first and methods second, as the
// refusals below for "Foo" and "return_to_nromal" show.
MethodScript Read(const std::string& text) {
  return MethodScript::FromJson(text, {Registered, Method});
}

// The one-line reason FromJson gives, or "" when it reads the script.
std::string Refusal(const std::string& text) {
  // Only InputError is caught: any other exception escapes and fails the test, so a refusal must
  // come as this type to count.
  try {
    Read(text);
  } catch (const simhost::InputError& e) {
    // reason() is used rather than what() because a reason may hold a NUL byte, which a C string
    // would end at.
    return e.reason();
  }
  // An empty result means the script was read; every expected prefix below is non-empty, so a
  // script that is read fails the prefix check.
  return "";
}

TEST(MethodScriptTest, ReadsValuesByTheValueRules) {
  // One script that sets each top-level key, so a single read checks every kind of value the
  // reader keeps.
  const auto s = Read(R"({"answers": [3, 2.5, -2147483648, {"result": 1, "value": 5000000000},
                                      {"value": "x"}, {"value": true}],
                          "replies": [[1, 2, 255], {"commFailure": true}],
                          "changes": [{"after": {"call": "send", "n": 2},
                                       "set": {"OperatingMode": 5000000000, "SWLock": 1e-3}}],
                          "abortMethods": ["return_to_normal"],
                          "retries": 0, "maxCalls": 10000})");
  ASSERT_EQ(s.answers.size(), 6u);
  EXPECT_EQ(s.answers[0], 3);
  EXPECT_EQ(s.answers[1], 2.5);
  // The lowest 32-bit integer stays an integer.
  EXPECT_EQ(s.answers[2], -2147483648LL);
  // Beyond 32 bits an integer is a Double, not wrapped.
  EXPECT_TRUE(s.answers[3]["value"].is_number_float());
  // 5000000000 needs more than 32 bits, so it is kept as the double 5e9, compared here by value.
  EXPECT_EQ(s.answers[3]["value"], 5e9);
  EXPECT_EQ(s.answers[3]["result"], 1);
  EXPECT_EQ(s.answers[4]["value"], "x");
  EXPECT_EQ(s.answers[5]["value"], true);
  ASSERT_EQ(s.replies.size(), 2u);
  // A reply's status is exactly three bytes; 255 is the top of the accepted range.
  EXPECT_EQ(s.replies[0].status, (std::array<std::uint8_t, 3>{1, 2, 255}));
  EXPECT_TRUE(s.replies[1].comm_failure);
  ASSERT_EQ(s.changes.size(), 1u);
  EXPECT_EQ(s.changes[0].after.call, "send");
  EXPECT_EQ(s.changes[0].after.n, 2);
  // A change's "set" is a vector of name and value pairs in the script's order, so index 0 is
  // OperatingMode and index 1 is SWLock.
  EXPECT_EQ(s.changes[0].set[0].second, host::Variant(5e9));
  EXPECT_EQ(s.changes[0].set[1].second, host::Variant(1e-3));
  EXPECT_EQ(s.abort_methods, std::vector<std::string>{"return_to_normal"});
  EXPECT_EQ(s.retries, 0);
  // 10000 is accepted as maxCalls and equals kMaxCalls; 10001 is refused in the next test.
  EXPECT_EQ(s.max_calls, simhost::kMaxCalls);

  // An empty object takes the defaults: 3 retries and 2000 calls.
  const auto defaults = Read("{}");
  EXPECT_EQ(defaults.retries, 3);
  EXPECT_EQ(defaults.max_calls, 2000);
}

TEST(MethodScriptTest, RefusesWhatARunCannotUseNamingThePlace) {
  // Each case pairs a text with the start its reason must have; a prefix that ends at the colon
  // pins only the place, not the wording.
  const std::pair<std::string, std::string> kCases[] = {
      {R"({"answers": [{"result": "x"}]})", "answers[0].result: "},
      {R"({"answers": [{"value": null}]})", "answers[0].value: "},
      {R"({"answers": [{"value": [1]}]})",
       "answers[0].value: expected a number, a boolean or a text"},
      {R"({"answers": [{"value": {}}]})", "answers[0].value: expected a number"},
      {R"({"answers": [[0]]})", "answers[0]: expected a number or {"},
      {R"({"answers": [{"result": 5000000000}]})", "answers[0].result: "},
      {R"({"answers": [1e20]})", "answers[0]: "},
      {R"({"answers": [0, "x"]})", "answers[1]: "},
      {R"({"answers": [{"value": 1e-400}]})",
       "answers[0].value: number out of range (too close to 0"},
      {R"({"answers": [{"value": 1e400}]})",
       "answers[0].value: number out of range (the host's variant holds integers exactly up to "
       "2^53 and numbers up to about 1.8e308)"},
      {R"({"answers": [{"valu": 1}]})", "answers[0].valu: unknown key"},
      {R"({"answers": {}})", "answers: expected an array"},
      {R"({"answers": [], "answers": []})", "answers: given twice"},
      {R"({"replies": [{"comFailure": true}]})", "replies[0].comFailure: unknown key"},
      {R"({"replies": [[0, 0, 256]]})", "replies[0][2]: "},
      {R"({"replies": [[0, 0]]})", "replies[0]: "},
      {R"({"replies": [{"status": [0, -1, 0]}]})", "replies[0].status[1]: "},
      {R"({"replies": [{"commFailure": 1}]})", "replies[0].commFailure: "},
      {R"({"replies": [{"commFailure": [true]}]})", "replies[0].commFailure: expected true"},
      {R"({"replies": [{"status": {}}]})", "replies[0].status: expected [response code"},
      {R"({"replies": [7]})", "replies[0]: "},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": 9007199254740993}}]})",
       "changes[0].set.OperatingMode: number out of range"},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": 1e400}}]})",
       "changes[0].set.OperatingMode: number out of range"},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": null}}]})",
       "changes[0].set.OperatingMode: "},
      {R"({"changes": [{"after": {"call": "send"}, "set": {}},
                       {"after": {"call": "send"}, "set": {}},
                       {"after": {"call": "send"}, "set": {"SWLock": 1, "Foo": 1}}]})",
       "changes[2].set.Foo: no variable \"Foo\""},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": 1, "SWLock": 2,
                                                              "OperatingMode": 3}}]})",
       "changes[0].set.OperatingMode: given twice"},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"OperatingMode": [1]}}]})",
       "changes[0].set.OperatingMode: expected a number, a boolean or a text"},
      {R"({"changes": [{"after": {"call": "send"}, "set": []}]})",
       "changes[0].set: expected an object of names and values"},
      {R"({"changes": [{"after": {"call": ["send"]}, "set": {}}]})",
       "changes[0].after.call: expected the name of a builtin"},
      {R"({"changes": [{"after": {"call": "send"}}]})", "changes[0]: "},
      {R"({"changes": [{"after": {"call": "send"}, "set": {}, "when": 1}]})",
       "changes[0].when: unknown key"},
      {R"({"changes": [{"after": {"call": "GetMethodContext"}, "set": {}}]})",
       "changes[0].after.call: no builtin the host counts is called \"GetMethodContext\""},
      {R"({"abortAfter": {"call": "sendcommand"}})", "abortAfter.call: "},
      {R"({"fail": {"call": "Aborted"}})", "fail.call: "},
      {R"({"fail": {"call": "AbortMethods"}})", "fail.call: "},
      {R"({"fail": {"n": 2}})", "fail: "},
      {R"({"abortAfter": {"call": "send", "n": 0}})", "abortAfter.n: "},
      {R"({"abortAfter": {"call": "send", "n": -1}})", "abortAfter.n: "},
      {R"({"abortAfter": {"call": "send", "n": 2147483648}})", "abortAfter.n: "},
      {R"({"abortMethods": ["return_to_normal", 1]})", "abortMethods[1]: "},
      {R"({"abortMethods": ["return_to_nromal"]})",
       "abortMethods[0]: no method \"return_to_nromal\""},
      {R"({"retries": -1})", "retries: "},
      {R"({"retries": 1.5})", "retries: "},
      {R"({"retries": 101})", "retries: "},
      {R"({"retries": [1]})", "retries: expected a whole number from 0 to 100"},
      {R"({"fail": []})", "fail: expected an object of \"call\", \"n\""},
      {R"({"maxCalls": 10001})", "maxCalls: expected a whole number from 0 to 10000"},
      {R"({"maxCalls": 2147483647})", "maxCalls: "},
      {R"({"comFailure": true})", "comFailure: unknown key"},
      {"[]", "script: "},
      {"", "not valid JSON"},
      {R"({"answers": [1})", "not valid JSON"},
      {"{\"answers\": [\"\xff\"]}", "not valid JSON"},
      // Text after the document, also after a raw NUL byte (where the parser
      // would stop reading).
      {R"({"maxCalls": 5} {"maxCalls": 7})", "not valid JSON (at byte 17)"},
      {std::string("{\"maxCalls\": 5}\0{\"maxCalls\": 7} x", 33), "not valid JSON (at byte 16)"},
  };
  for (const auto& [text, reason] : kCases) {
    SCOPED_TRACE(text);
    const std::string refusal = Refusal(text);
    // rfind from position 0 can only match at 0, so this checks that the reason starts with the
    // prefix; the next check keeps every reason to one line.
    EXPECT_EQ(refusal.rfind(reason, 0), 0u) << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
  }
}

// A nested value as deep as `levels`, at the place `head` opens.
std::string Nested(const std::string& head, const std::string& open, const std::string& close,
                   int levels, const std::string& tail) {
  // Reserving first means a million appended openers cost one allocation; with "[" and no closer,
  // the text grows by 1000000 bytes.
  std::string text = head;
  text.reserve(text.size() + (open.size() + close.size()) * levels + tail.size());
  // All openers come before all closers, so an empty closer leaves every container open.
  for (int i = 0; i < levels; ++i) text += open;
  for (int i = 0; i < levels; ++i) text += close;
  return text + tail;
}

TEST(MethodScriptTest, RefusesDeepNestingAsItOpensWithThePlacesReason) {
  // A million levels overflowed the stack of a recursive copy; the text is
  // never closed, so a refusal shows that the reader stopped at the first
  // container the format has no place for.
  constexpr int kLevels = 1000000;
  // Each case opens a million containers at a place where the format takes none or a flat value,
  // so only the first one needs to be read to be refused.
  const std::pair<std::string, std::string> kCases[] = {
      {Nested(R"({"answers": [{"a": )", R"({"a": )", "", kLevels, ""), "answers[0].a: unknown key"},
      {Nested(R"({"answers": [{"value": )", "[", "", kLevels, ""),
       "answers[0].value: expected a number, a boolean or a text"},
      {Nested(R"({"replies": [{"status": [)", "[", "", kLevels, ""),
       "replies[0].status[0]: expected a whole number from 0 to 255"},
      {Nested("", "[", "", kLevels, ""), "script: expected a JSON object"},
  };
  // With texts of a megabyte, no SCOPED_TRACE is set; only the refusal is printed on failure.
  for (const auto& [text, reason] : kCases) {
    const std::string refusal = Refusal(text);
    EXPECT_EQ(refusal.rfind(reason, 0), 0u) << refusal;
  }
}

// Each text ends mid-document right after its problem, so a reason other than "not valid JSON"
// proves the reader stopped there.
TEST(MethodScriptTest, RefusesAtTheFirstProblemWithoutReadingOn) {
  // What follows each problem is not JSON at all: the reason given shows
  // that the reader stopped where the problem stood, holding nothing of
  // the rest (a huge list under an unknown key cost 45 times its size).
  const std::pair<std::string, std::string> kCases[] = {
      {R"({"x": [1, 2, )", "x: unknown key"},
      {R"({"answers": [0, {"valu": )", "answers[1].valu: unknown key"},
      {R"({"changes": [{"after": {"call": "send"}, "set": {"Foo": )",
       "changes[0].set.Foo: no variable \"Foo\""},
      {R"({"changes": [{"set": {"SWLock": 1, "SWLock": )", "changes[0].set.SWLock: given twice"},
      {R"({"answers": [0], "answers": )", "answers: given twice"},
      {R"({"answers": [0, 1e20, )", "answers[1]: "},
      {R"({"abortMethods": ["nothing", )", "abortMethods[0]: no method"},
  };
  // Same prefix check as above.
  for (const auto& [text, reason] : kCases) {
    SCOPED_TRACE(text);
    const std::string refusal = Refusal(text);
    EXPECT_EQ(refusal.rfind(reason, 0), 0u) << refusal;
  }
}

// Each text breaks off with non-JSON just after the bad value, so the expected reason must come
// from the value, before the entry closes.
TEST(MethodScriptTest, RefusesAValueInsideAnEntryAsItIsRead) {
  // As above, nothing after the problem is JSON: a value checked only when
  // its entry closed was reported as "not valid JSON", or behind a later
  // problem of the same entry.
  const std::pair<std::string, std::string> kCases[] = {
      {R"({"replies": [[0, 0, 0, 0, 0, 0 x)",
       "replies[0]: expected [response code, comm status, device status]"},
      {R"({"replies": [{"status": [0, 0, 0, [x)",
       "replies[0].status: expected [response code, comm status, device status]"},
      {R"({"replies": [{"status": [0, 0]}, x)",
       "replies[0].status: expected [response code, comm status, device status]"},
      {R"({"replies": [["x", x)", "replies[0][0]: expected a whole number from 0 to 255"},
      {R"({"replies": [{"status": {x)",
       "replies[0].status: expected [response code, comm status, device status]"},
      {R"({"replies": [{"commFailure": 1 x)", "replies[0].commFailure: expected true or false"},
      {R"({"answers": [{"result": 1.5 x)",
       "answers[0].result: expected a whole number from -2147483648 to 2147483647"},
      {R"({"answers": [{"value": null x)",
       "answers[0].value: expected a number, a boolean or a text"},
      {R"({"changes": [{"after": {"call": "send", "when": x)",
       "changes[0].after.when: unknown key (expected \"call\", \"n\")"},
      {R"({"changes": [{"after": {"call": "sendcommand" x)",
       "changes[0].after.call: no builtin the host counts is called \"sendcommand\""},
      {R"({"changes": [{"after": {"n": 2}, x)",
       "changes[0].after: expected {\"call\": NAME, \"n\": N}"},
      {R"({"changes": [{"after": [x)", "changes[0].after: expected an object of \"call\", \"n\""},
      {R"({"changes": [{"set": {"SWLock": null x)",
       "changes[0].set.SWLock: expected a number, a boolean or a text"},
      {R"({"changes": [{"set": {"SWLock": 1e-400 x)",
       "changes[0].set.SWLock: number out of range (too close to 0"},
      {R"({"changes": [{"set": {"SWLock": 1, "Foo": x)", "changes[0].set.Foo: no variable \"Foo\""},
      {R"({"abortAfter": {"n": 0 x)", "abortAfter.n: expected a whole number from 1 to 2147483647"},
      {R"({"fail": {"call": -1, "call": x)", "fail.call: expected the name of a builtin"},
  };
  // Same prefix check: the reason names the value, not the JSON error after it.
  for (const auto& [text, reason] : kCases) {
    SCOPED_TRACE(text);
    const std::string refusal = Refusal(text);
    EXPECT_EQ(refusal.rfind(reason, 0), 0u) << refusal;
  }
}

TEST(MethodScriptTest, QuotesAKeyWholeUpToItsLimitAndCutsLongerOnes) {
  // A NUL byte inside a key stays in the reason (what() would end there).
  EXPECT_EQ(Refusal(std::string(R"({"max\u0000Calls": 5})")),
            std::string("max\0Calls: unknown key", 22) +
                " (expected \"answers\", \"replies\", \"changes\", \"abortMethods\", "
                "\"abortAfter\", \"fail\", \"retries\", \"maxCalls\")");
  // A 1 MiB name is quoted by its first bytes and its length, twice over.
  const std::string name(std::size_t{1} << 20, 'v');
  // The name is 1048576 bytes of 'v'; it is echoed twice, in the place and inside the quotes.
  const std::string refusal =
      Refusal(R"({"changes": [{"after": {"call": "send"}, "set": {")" + name + R"(": 1}}]})");
  // A cut name is its first kMaxEchoBytes bytes then "[... N more bytes]", where N is 1048576
  // minus kMaxEchoBytes.
  const std::string cut = std::string(simhost::kMaxEchoBytes, 'v') + "[... " +
                          std::to_string(name.size() - simhost::kMaxEchoBytes) + " more bytes]";
  EXPECT_EQ(refusal, "changes[0].set." + cut + ": no variable \"" + cut + "\"");
}

TEST(MethodScriptTest, ReadsAChangeOfManyNamesInOrder) {
  // Searching the names read so far for each new one made this quadratic.
  constexpr int kKeys = 100000;
  // Builds one change whose "set" holds 100000 names, v0 to v99999, each with its index as value
  // and a comma before every entry but the first.
  std::string text = R"({"changes": [{"after": {"call": "send"}, "set": {)";
  for (int i = 0; i < kKeys; ++i) {
    text += std::string(i ? ", " : "") + "\"v" + std::to_string(i) + "\": " + std::to_string(i);
  }
  text += "}}]}";
  // Every name is accepted, so none of the generated names is refused as an unknown variable.
  const auto any = [](const std::string&) { return true; };
  const auto s = MethodScript::FromJson(text, {any, any});
  ASSERT_EQ(s.changes.size(), 1u);
  const auto& set = s.changes[0].set;
  ASSERT_EQ(set.size(), static_cast<std::size_t>(kKeys));
  // The last pair is v99999 with 99999, showing the entries keep the text's order.
  EXPECT_EQ(set.back(), (std::pair<std::string, host::Variant>{"v99999", kKeys - 1}));
}

TEST(MethodScriptTest, RefusesAListLongerThanARunCanUse) {
  // One leading 0 plus kMaxScriptEntries more gives a list one entry past the limit.
  std::string text = R"({"answers": [0)";
  for (std::size_t i = 0; i < simhost::kMaxScriptEntries; ++i) text += ",0";
  text += "]}";
  // The whole reason is compared, not just its start: a list past the limit is refused with this
  // one message, naming the limit as 100000.
  EXPECT_EQ(Refusal(text), "answers: more than 100000 entries");
}

}  // namespace
