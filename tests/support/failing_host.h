#pragma once
// Makes host calls fail part-way, to show what a failing host call leaves.
#include <string>
#include <vector>

#include "host/object.h"
#include "platform/class_table.h"

namespace testing_support {

// Makes the host's creation of the class fail once `count` more objects of
// it have been handed out. The objects handed out are the simulated host's
// own, made beforehand, so everything else behaves as usual.
inline void FailCreationAfter(const char* class_name, int count) {
  std::vector<host::Ref<host::IObject>> ready;
  for (int i = 0; i < count; ++i) {
    ready.push_back(platform::ClassTable::Instance().Create(class_name));
  }
  std::string name = class_name;
  platform::ClassTable::Instance().Register(
      name, [ready, name, next = std::size_t{0}]() mutable -> host::Ref<host::IObject> {
        if (next < ready.size()) return ready[next++];
        throw host::Error(host::kFail, name, "the host cannot create the object");
      });
}

}  // namespace testing_support
