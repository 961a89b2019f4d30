// The method context's record of each call: an exchange carries the reply
// that ended it, and what the host itself did in a call follows that call,
// in the trace and in the run's record alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/sim_host.h"

namespace {

using simhost::Json;

class SimMethodContextRecordTest : public ::testing::Test {
 protected:
  // A context of a fresh run under the script, its trace on.
  host::Ref<host::IMethodContext> Start(const std::string& script) {
    // No items are registered here: every name a script gives counts as one.
    const auto any = [](const std::string&) { return true; };
    sim.StartMethodRun(simhost::MethodScript::FromJson(script, {any, any}));
    auto context = sim.model()->GetMethodContext(nullptr, "m");
    sim.ClearTrace();
    return context;
  }
  // The run's record without the handing out of the context.
  Json Calls() const {
    Json calls = sim.method_session().calls;
    calls.erase(calls.begin());
    return calls;
  }

  simhost::SimHost sim;
};

TEST_F(SimMethodContextRecordTest, AnExchangeShowsTheReplyThatEndedIt) {
  struct Case {
    const char* script;
    std::string line;
    Json reply;
  };
  const Case kCases[] = {
      // A refusal the body does not look at is visible all the same.
      {R"({"replies": [[6, 0, 0]]})",
       "send_command(38) -> 0; reply [6, 0, 0]",
       {{"status", {6, 0, 0}}}},
      {R"({"replies": [[0, 64, 128]]})",
       "send_command(38) -> 0; reply [0, 64, 128]",
       {{"status", {0, 64, 128}}}},
      {R"({"replies": [{"commFailure": true}]})",
       "send_command(38) -> 0; no reply",
       {{"commFailure", true}}},
      // Without a script the device answers with zero status.
      {"{}", "send_command(38) -> 0; reply [0, 0, 0]", {{"status", {0, 0, 0}}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    auto context = Start(c.script);
    context->send_command(38);
    ASSERT_FALSE(sim.trace().empty());
    const std::string& line = sim.trace().front();
    EXPECT_EQ(line.substr(line.find('.') + 1), c.line);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0]["reply"], c.reply);
  }
  // Every kind of exchange, the status buffer's call too.
  auto context = Start(R"({"replies": [[1, 0, 0], [2, 0, 0], [3, 0, 0]]})");
  context->send_command_trans(174, 5);
  auto status = host::New<host::ICharArray>();
  status->SetSize(3);
  context->send(38, status);
  context->send_command(48);
  std::vector<Json> replies;
  for (const auto& call : Calls()) {
    if (call.contains("reply")) replies.push_back(call["reply"]["status"][0]);
  }
  EXPECT_EQ(replies, (std::vector<Json>{1, 2, 3}));
  // Calls that exchange nothing carry no reply.
  context->acknowledge("x", std::nullopt);
  EXPECT_FALSE(Calls().back().contains("reply"));
}

TEST_F(SimMethodContextRecordTest, WhatTheHostDidFollowsTheCallItBelongsTo) {
  auto context = Start(R"({
    "replies": [{"commFailure": true}, {"commFailure": true}, [0, 0, 0], {"commFailure": true}],
    "changes": [{"after": {"call": "send_command", "n": 1}, "set": {"OperatingMode": 5, "SWLock": 647}}],
    "abortAfter": {"call": "acknowledge", "n": 1},
    "maxCalls": 5})");
  context->SetCommFailureAction(host::MASK_ACTION_RETRY);
  context->send_command(38);
  context->SetCommFailureAction(host::MASK_ACTION_ABORT);
  context->send_command(48);
  context->acknowledge("x", std::nullopt);
  const std::vector<std::string> kTrace = {
      "MethodContext#1.SetCommFailureAction(2)",
      "MethodContext#1.send_command(38) -> 0; reply [0, 0, 0]",
      "  host: no reply, retry",
      "  host: no reply, retry",
      "  host: OperatingMode = 5",
      "  host: SWLock = (hidden)",
      "MethodContext#1.SetCommFailureAction(1)",
      "MethodContext#1.send_command(48) -> 0; no reply",
      "  host: no reply, run aborted",
      "MethodContext#1.acknowledge(\"x\", 0) -> 0",
      "  host: run aborted",
      "  host: run cancelled after 5 calls",
  };
  EXPECT_EQ(sim.trace(), kTrace);
  std::vector<Json> notes;
  for (const auto& call : Calls()) notes.push_back(call.value("notes", Json()));
  EXPECT_EQ(notes, (std::vector<Json>{nullptr,
                                      {"no reply, retry", "no reply, retry", "OperatingMode = 5",
                                       "SWLock = (hidden)"},
                                      nullptr,
                                      {"no reply, run aborted"},
                                      {"run aborted", "run cancelled after 5 calls"}}));
}

// Changes are looked up by the call they follow: each applies after its
// own call, and those after one call apply in the script's order.
TEST_F(SimMethodContextRecordTest, ChangesApplyAfterTheirCallInTheScriptsOrder) {
  auto context = Start(R"({"changes": [
    {"after": {"call": "send_command", "n": 2}, "set": {"OperatingMode": 1}},
    {"after": {"call": "acknowledge"}, "set": {"OperatingMode": 7}},
    {"after": {"call": "send_command", "n": 2}, "set": {"OperatingMode": 2, "LinMode": 3}},
    {"after": {"call": "send_command"}, "set": {"LinMode": 9}},
    {"after": {"call": "send_command", "n": 3}, "set": {"LinMode": 4}}]})");
  context->send_command(38);
  context->acknowledge("x", std::nullopt);
  context->send_command(38);
  std::vector<Json> notes;
  for (const auto& call : Calls()) notes.push_back(call.value("notes", Json()));
  EXPECT_EQ(notes, (std::vector<Json>{{"LinMode = 9"},
                                      {"OperatingMode = 7"},
                                      {"OperatingMode = 1", "OperatingMode = 2", "LinMode = 3"}}));
  EXPECT_EQ(sim.GetValue("OperatingMode").AsLong(), 2);
  EXPECT_EQ(sim.GetValue("LinMode").AsLong(), 3);
}

}  // namespace
