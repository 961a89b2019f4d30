#pragma once
// The shared state of one simulated host: its call trace, current values,
// registered items and the serial numbers that name its objects.
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/items.h"

namespace simhost {

using Json = nlohmann::ordered_json;

// Each variable's position among the registered items, from 1, where it was
// first registered: VARID looks it up on every call of a method. Every host
// registers all items and few run methods, so the items are indexed when a
// position is asked for (those registered since the last time), not as they
// are added.
class VariablePositions {
 public:
  using Map = std::unordered_map<std::string, std::size_t>;

  explicit VariablePositions(const std::vector<host::Ref<host::IDDItem>>& items) : items_(items) {}
  // It refers to the items of the state it is part of.
  VariablePositions(const VariablePositions&) = delete;
  VariablePositions& operator=(const VariablePositions&) = delete;

  // Named as a map's members, since it is looked up as one.
  Map::const_iterator find(const std::string& name);
  Map::const_iterator end() const { return positions_.end(); }

 private:
  const std::vector<host::Ref<host::IDDItem>>& items_;
  std::size_t indexed_ = 0;
  Map positions_;
};

// A registered item's name and kind.
using ItemKey = std::pair<std::string, int>;
struct ItemKeyHash {
  std::size_t operator()(const ItemKey& key) const {
    return std::hash<std::string>()(key.first) * 31 + static_cast<std::size_t>(key.second);
  }
};

struct State {
  std::vector<std::string> trace;
  bool tracing = true;
  // While on (and tracing), every call the trace shows is also kept as JSON,
  // in the trace's order, each with the object it was made on: a method
  // run's document lists them.
  bool recording = false;
  Json recorded = Json::array();
  std::map<std::string, int, std::less<>> serials;
  std::map<std::string, host::Variant, std::less<>> values;
  // Registered items in the order the host received them.
  std::vector<host::Ref<host::IDDItem>> items;
  // By name and kind. Hashed, not ordered: every registration inserts and
  // every kernel lookup finds here, and nothing walks it in order.
  std::unordered_map<ItemKey, host::Ref<host::IDDItem>, ItemKeyHash> item_index;
  VariablePositions variable_positions{items};
  std::vector<std::string> messages;
  // The host's own share of the time, while timing is on. Reading the
  // clock around every host call would cost more than many of the calls
  // themselves and swamp what it measures; so every host call is counted,
  // but only about one in kTimingSample, chosen at random (a fixed stride
  // could fall in step with the calls' own pattern), is timed. The mean
  // of the timed calls, less the time the clock itself takes between two
  // reads, times the number of calls estimates the host's time without bias.
  static constexpr std::uint64_t kTimingSample = 64;
  bool timing = false;
  int call_depth = 0;
  std::uint64_t host_calls = 0;
  std::uint64_t timed_calls = 0;
  std::chrono::nanoseconds timed{0};
  std::uint64_t sample_seed = 0x9e3779b97f4a7c15u;

  // Whether to time this call: true about once in kTimingSample.
  bool TakeSample() {
    // xorshift64: a few instructions, no state beyond the seed.
    sample_seed ^= sample_seed << 13;
    sample_seed ^= sample_seed >> 7;
    sample_seed ^= sample_seed << 17;
    return sample_seed % kTimingSample == 0;
  }

  // Takes the making of a trace line, not the line: with tracing off no
  // text is built at all (ids, quoted texts and values are the bulk of a
  // sweep's work otherwise).
  template <class MakeLine>
  requires std::convertible_to<std::invoke_result_t<MakeLine>, std::string>
  void Log(MakeLine&& make_line) {
    if (tracing) trace.emplace_back(std::forward<MakeLine>(make_line)());
  }
  // A call on an object: its trace line is the object's id, a dot and the
  // line made. `record`, where given, is the call as JSON (a builtin's name,
  // arguments and result); other calls are kept as their name and text.
  template <class MakeLine>
  void LogCall(const std::string& object, MakeLine&& make_line, const Json* record = nullptr) {
    if (!tracing) return;
    std::string line = object + ".";
    line += std::forward<MakeLine>(make_line)();
    if (recording) Record(object, std::string_view(line).substr(object.size() + 1), record);
    trace.push_back(std::move(line));
  }
  // The host made an object.
  void LogCreation(const std::string& object) {
    if (!tracing) return;
    if (recording) recorded.push_back({{"object", object}, {"call", "new"}});
    trace.push_back("new " + object);
  }
  void ClearTrace() {
    trace.clear();
    recorded = Json::array();
  }
  std::string NextId(const std::string& class_name) {
    return class_name + "#" + std::to_string(++serials[class_name]);
  }

 private:
  void Record(const std::string& object, std::string_view line, const Json* record);
};

// Counts one host call (not the calls it makes in turn) into the host's
// share while timing is on, and times it when it is drawn as a sample.
class HostCallTimer {
 public:
  explicit HostCallTimer(State& state) : state_(state) {
    if (!state_.timing || state_.call_depth++ != 0) return;
    ++state_.host_calls;
    if (state_.TakeSample()) {
      sampled_ = true;
      start_ = std::chrono::steady_clock::now();
    }
  }
  ~HostCallTimer() {
    if (state_.timing && --state_.call_depth == 0 && sampled_) {
      state_.timed += std::chrono::steady_clock::now() - start_;
      ++state_.timed_calls;
    }
  }
  HostCallTimer(const HostCallTimer&) = delete;
  HostCallTimer& operator=(const HostCallTimer&) = delete;

 private:
  State& state_;
  bool sampled_ = false;
  std::chrono::steady_clock::time_point start_{};
};

// Text of a string argument in a trace line: quoted, with quotes, backslashes
// and line breaks escaped.
std::string Quote(const std::string& text);

}  // namespace simhost
