#pragma once
// The automation runtime's keyed collection: an ordered list of variants,
// each optionally under a unique text key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/object.h"
#include "host/variant.h"

namespace platform {

class ICollection : public virtual host::IObject {
 public:
  static constexpr const char* kClassName = "Collection";
  virtual std::int32_t Count() = 0;
  // Fails when the key is already present.
  virtual void Add(const host::Variant& item, const std::optional<std::string>& key = {}) = 0;
  // 1-based position; fails when out of range.
  virtual host::Variant Item(std::int32_t position) = 0;
  // Fails when the key is absent.
  virtual host::Variant Item(const std::string& key) = 0;
  virtual void Remove(std::int32_t position) = 0;
};

host::Ref<ICollection> NewCollection();

}  // namespace platform
