#include "package/catalogue.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace package {
namespace {

// An open-addressing table of one kind's names, built once. The hash looks
// at the length and the first and last eight bytes only, which tells the
// catalogue's names apart well; a hit is confirmed by a full comparison.
class NameIndex {
 public:
  explicit NameIndex(std::span<const CatalogueItem> items) {
    std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * items.size(), 4));
    slots_.resize(capacity);
    mask_ = capacity - 1;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
      std::size_t at = Hash(items[i].name) & mask_;
      while (slots_[at].order != 0) at = (at + 1) & mask_;
      slots_[at] = {items[i].name, i + 1};
    }
  }

  std::uint32_t Find(std::string_view name) const {
    for (std::size_t at = Hash(name) & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.order == 0) return 0;
      if (slot.name == name) return slot.order;
    }
  }

 private:
  struct Slot {
    std::string_view name;
    std::uint32_t order = 0;  // 0: empty
  };

  static std::uint64_t Hash(std::string_view s) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t n = std::min<std::size_t>(s.size(), 8);
    std::memcpy(&head, s.data(), n);
    std::memcpy(&tail, s.data() + s.size() - n, n);
    std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ ((tail + s.size()) * 0xC2B2AE3D27D4EB4Full);
    return h ^ (h >> 29);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

const NameIndex& IndexOf(host::ItemKind kind) {
  static const std::array<NameIndex, host::KIND_COLLECTION + 1> kIndexes = [] {
    return [&]<std::size_t... k>(std::index_sequence<k...>) {
      return std::array<NameIndex, sizeof...(k)>{
          NameIndex(Catalogue(static_cast<host::ItemKind>(k)))...};
    }
    (std::make_index_sequence<host::KIND_COLLECTION + 1>());
  }();
  return kIndexes[kind];
}

}  // namespace

std::uint32_t DDOrder(host::ItemKind kind, std::string_view name) {
  if (kind < 0 || kind > host::KIND_COLLECTION) return 0;
  return IndexOf(kind).Find(name);
}

}  // namespace package
