/*
 * Implements ICollection over a vector of entries kept in insertion order, each holding a value
 * and an optional key. Positions are 1-based, and keys are found by a linear scan, so only keyed
 * entries can be reached by key.
 */
#include "platform/collection.h"

#include <algorithm>

namespace platform {
namespace {

constexpr host::HResult kSubscriptOutOfRange = static_cast<host::HResult>(0x800A0009u);
constexpr host::HResult kKeyInUse = static_cast<host::HResult>(0x800A01C9u);

class Collection final : public ICollection {
 public:
  std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }

  void Add(const host::Variant& item, const std::optional<std::string>& key) override {
    // Items without a key never clash; only a second item under an existing key is refused.
    if (key && Find(*key) != items_.end()) {
      throw host::Error(kKeyInUse, "Collection", "This key is already associated with an element");
    }
    items_.push_back({item, key});
  }

  host::Variant Item(std::int32_t position) override {
    if (position < 1 || position > Count()) {
      throw host::Error(kSubscriptOutOfRange, "Collection", "Subscript out of range");
    }
    return items_[position - 1].value;
  }

  host::Variant Item(const std::string& key) override {
    auto it = Find(key);
    if (it == items_.end()) throw host::Error(host::kInvalidArgument, "Collection", "Invalid key");
    return it->value;
  }

  void Remove(std::int32_t position) override {
    if (position < 1 || position > Count()) {
      throw host::Error(kSubscriptOutOfRange, "Collection", "Subscript out of range");
    }
    // Later items move down one place: removing 2 from a, b, c leaves c at position 2.
    items_.erase(items_.begin() + (position - 1));
  }

 private:
  struct Entry {
    host::Variant value;
    std::optional<std::string> key;
  };
  // Returns the first entry whose key equals the text. Because Add keeps keys unique, at most one
  // entry can match.
  std::vector<Entry>::iterator Find(const std::string& key) {
    return std::find_if(items_.begin(), items_.end(),
                        [&](const Entry& e) { return e.key && *e.key == key; });
  }
  std::vector<Entry> items_;
};

}  // namespace

host::Ref<ICollection> NewCollection() { return std::make_shared<Collection>(); }

}  // namespace platform
