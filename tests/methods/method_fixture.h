#pragma once
// Runs method bodies on the simulated host as a host does, with a script,
// and gives the calls of the run.
#include <map>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace testing_support {

class MethodFixture : public HostFixture {
 protected:
  // Runs the body of the method under the script (JSON, as ddhost reads it).
  void Run(const std::string& name, const std::string& script = "{}", bool in_abort = false) {
    sim.StartMethodRun(simhost::MethodScript::FromJson(simhost::Json::parse(script)));
    sim.ClearTrace();
    std::string n = name;
    host::Ref<host::IDDItem> obj = sim.Find(name, host::KIND_METHOD);
    model.ExecuteMethodBody(sim.kernel(), sim.model(), n, obj, in_abort);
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

  // Every command exchange of the last run, in order, as "174:240" (the
  // command and the number it carried) or "174/10:10020" with a transaction;
  // the number is that of the index variable the transaction sends.
  std::vector<std::string> Exchanges() const {
    std::map<std::string, int, std::less<>> index;
    std::vector<std::string> out;
    for (const auto& call : sim.method_session().calls) {
      const std::string name = call["call"];
      const auto& args = call["args"];
      if ((name == "iassign" || name == "lassign") && args[1].is_number_integer()) {
        index[args[0].get<std::string>()] = args[1];
      }
      if (name != "send" && name != "send_command" && name != "send_command_trans") continue;
      const int transaction = name == "send_command_trans" ? args[1].get<int>() : 1;
      const char* variable = transaction == 10  ? "Lin2index"
                             : transaction == 5 ? "variable_array_index_DIAG"
                                                : "variable_array_index";
      std::string line = std::to_string(args[0].get<int>());
      if (name == "send_command_trans") line += "/" + std::to_string(transaction);
      out.push_back(line + ":" + std::to_string(index[variable]));
    }
    return out;
  }

  // A current value of the host as a number (0 when it is not one).
  double Value(const std::string& variable) const {
    return sim.GetValue(variable).AsNumber().value_or(0);
  }

  // The parameter numbers sent with the command, in order.
  std::vector<int> Numbers(int command) const {
    std::vector<int> numbers;
    int index = -1;
    for (const auto& call : sim.method_session().calls) {
      const auto& args = call["args"];
      if (call["call"] == "iassign" && args[0] == "variable_array_index") index = args[1];
      if ((call["call"] == "send_command" || call["call"] == "send") && args[0] == command) {
        numbers.push_back(index);
      }
    }
    return numbers;
  }
};

}  // namespace testing_support
