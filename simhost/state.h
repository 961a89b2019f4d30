#pragma once
// The shared state of one simulated host: its call trace, current values,
// registered items and the serial numbers that name its objects.
#include <chrono>
#include <concepts>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/items.h"

namespace simhost {

struct State {
  std::vector<std::string> trace;
  bool tracing = true;
  std::map<std::string, int, std::less<>> serials;
  std::map<std::string, host::Variant, std::less<>> values;
  // Registered items in the order the host received them.
  std::vector<host::Ref<host::IDDItem>> items;
  std::map<std::pair<std::string, int>, host::Ref<host::IDDItem>> item_index;
  std::vector<std::string> messages;
  // Time spent inside the host's own calls, measured while timing is on.
  bool timing = false;
  int call_depth = 0;
  std::chrono::nanoseconds host_time{0};

  // Takes the making of a trace line, not the line: with tracing off no
  // text is built at all (ids, quoted texts and values are the bulk of a
  // sweep's work otherwise).
  template <class MakeLine>
  requires std::convertible_to<std::invoke_result_t<MakeLine>, std::string>
  void Log(MakeLine&& make_line) {
    if (tracing) trace.emplace_back(std::forward<MakeLine>(make_line)());
  }
  std::string NextId(const std::string& class_name) {
    return class_name + "#" + std::to_string(++serials[class_name]);
  }
};

// Counts the time of one host call (not of calls it makes in turn) into
// the host's share, while timing is on.
class HostCallTimer {
 public:
  explicit HostCallTimer(State& state) : state_(state) {
    if (state_.timing && state_.call_depth++ == 0) start_ = std::chrono::steady_clock::now();
  }
  ~HostCallTimer() {
    if (state_.timing && --state_.call_depth == 0) {
      state_.host_time += std::chrono::steady_clock::now() - start_;
    }
  }
  HostCallTimer(const HostCallTimer&) = delete;
  HostCallTimer& operator=(const HostCallTimer&) = delete;

 private:
  State& state_;
  std::chrono::steady_clock::time_point start_{};
};

// Text of a string argument in a trace line: quoted, with quotes, backslashes
// and line breaks escaped.
std::string Quote(const std::string& text);

}  // namespace simhost
