#pragma once
// The shared state of one simulated host: its call trace, current values,
// registered items and the serial numbers that name its objects.
#include <map>
#include <string>
#include <tuple>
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

  void Log(std::string line) {
    if (tracing) trace.push_back(std::move(line));
  }
  std::string NextId(const std::string& class_name) {
    return class_name + "#" + std::to_string(++serials[class_name]);
  }
};

// Text of a string argument in a trace line: quoted, with quotes, backslashes
// and line breaks escaped.
std::string Quote(const std::string& text);

}  // namespace simhost
