#pragma once
// Runs method bodies on the simulated host as a host does, with a script,
// and gives the calls of the run.
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace testing_support {

class MethodFixture : public HostFixture {
 protected:
  // A current value of the host as a number (0 when it is not one).
  double Value(const std::string& variable) const {
    return sim.GetValue(variable).AsNumber().value_or(0);
  }

  // The names a script may give, as ddhost takes them: registered
  // variables and methods.
  simhost::ScriptNames names = sim.RegisteredNames();

  // Runs the body of the method under the script (JSON, as ddhost reads it).
  void Run(const std::string& name, const std::string& script = "{}", bool in_abort = false) {
    sim.StartMethodRun(simhost::MethodScript::FromJson(script, names));
    sim.ClearTrace();
    std::string n = name;
    host::Ref<host::IDDItem> obj = sim.Find(name, host::KIND_METHOD);
    model.ExecuteMethodBody(sim.kernel(), sim.model(), n, obj, in_abort);
  }

  // A script's "replies" member: `ok` exchanges answered with zero status,
  // then one reply per response code given, then `last` (a reply as the
  // script writes it, such as {"commFailure": true}) if any.
  static std::string Replies(int ok, const std::vector<int>& codes = {},
                             std::string_view last = {}) {
    std::string out;
    auto add = [&out](std::string_view reply) {
      out += (out.empty() ? "" : ", ") + std::string(reply);
    };
    for (int i = 0; i < ok; ++i) add("[0,0,0]");
    for (int code : codes) add("[" + std::to_string(code) + ",0,0]");
    if (!last.empty()) add(last);
    return R"("replies": [)" + out + "]";
  }

  // Puts every current value back to 0, as before any was set.
  void ResetValues() {
    std::vector<std::string> names;
    for (const auto& [name, value] : sim.Values()) names.push_back(name);
    for (const auto& name : names) sim.SetValue(name, std::int32_t{0});
  }

  // The builtins of the last run, in order, as "name(args)" with JSON
  // arguments (the context handed out counts as a call too).
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& call : sim.method_session().calls) {
      std::string args;
      for (const auto& a : call["args"]) args += (args.empty() ? "" : ", ") + a.dump();
      calls.push_back(call["call"].get<std::string>() + "(" + args + ")");
    }
    return calls;
  }

  // The calls of the named builtins only.
  std::vector<std::string> Calls(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> out;
    for (const auto& c : Calls()) {
      for (auto n : names) {
        if (c.compare(0, n.size() + 1, std::string(n) + "(") == 0) out.push_back(c);
      }
    }
    return out;
  }

  // The trace lines of the last run that contain the text.
  std::vector<std::string> TraceWith(std::string_view text) const {
    std::vector<std::string> out;
    for (const auto& line : sim.trace()) {
      if (line.find(text) != std::string::npos) out.push_back(line);
    }
    return out;
  }

  // The parameter numbers sent with the command, in order.
  std::vector<int> Numbers(int command) const {
    std::vector<int> numbers;
    int index = -1;
    for (const auto& call : sim.method_session().calls) {
      const auto& args = call["args"];
      if ((call["call"] == "iassign" || call["call"] == "lassign") &&
          args[0] == "variable_array_index") {
        index = args[1];
      }
      if ((call["call"] == "send_command" || call["call"] == "send") && args[0] == command) {
        numbers.push_back(index);
      }
    }
    return numbers;
  }

  // Every exchange of the last run, in order, as "command:number" or
  // "command/transaction:number": the number in variable_array_index, or in
  // Lin2index for transaction 10 (a table point).
  std::vector<std::string> Exchanges() const {
    std::vector<std::string> out;
    std::string index = "-";
    std::string point = "-";
    for (const auto& call : sim.method_session().calls) {
      const auto& name = call["call"];
      const auto& args = call["args"];
      if ((name == "iassign" || name == "lassign") && args[0] == "variable_array_index") {
        index = args[1].dump();
      }
      if (name == "iassign" && args[0] == "Lin2index") point = args[1].dump();
      if (name == "send" || name == "send_command") {
        out.push_back(args[0].dump() + ":" + index);
      } else if (name == "send_command_trans") {
        out.push_back(args[0].dump() + "/" + args[1].dump() + ":" +
                      (args[1] == 10 ? point : index));
      }
    }
    return out;
  }

  // The numbers of the last run's exchanges that are not table points.
  std::vector<int> ParameterNumbers() const {
    std::vector<int> out;
    for (const auto& e : Exchanges()) {
      if (e.find("/10:") == std::string::npos) out.push_back(std::stoi(e.substr(e.find(':') + 1)));
    }
    return out;
  }

  // The values the last run assigned to the variable, in order.
  std::vector<double> Assigned(std::string_view variable) const {
    std::vector<double> out;
    for (const auto& call : sim.method_session().calls) {
      const auto& name = call["call"];
      const auto& args = call["args"];
      if ((name == "iassign" || name == "lassign" || name == "fassign") && args[0] == variable &&
          args[1].is_number()) {
        out.push_back(args[1].get<double>());
      }
    }
    return out;
  }
};

}  // namespace testing_support
