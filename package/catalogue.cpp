#include <array>
#include <unordered_map>

#include "package/catalogue.h"

namespace package {
namespace {

using Index = std::unordered_map<std::string_view, std::uint32_t>;

// One hash table per kind, built once from the kind's list.
const Index& IndexOf(host::ItemKind kind) {
  static const std::array<Index, host::KIND_COLLECTION + 1> kIndexes = [] {
    std::array<Index, host::KIND_COLLECTION + 1> indexes;
    for (int k = 0; k <= host::KIND_COLLECTION; ++k) {
      auto items = Catalogue(static_cast<host::ItemKind>(k));
      indexes[k].reserve(items.size());
      for (std::uint32_t i = 0; i < items.size(); ++i) indexes[k].emplace(items[i].name, i + 1);
    }
    return indexes;
  }();
  return kIndexes[kind];
}

}  // namespace

std::uint32_t DDOrder(host::ItemKind kind, std::string_view name) {
  if (kind < 0 || kind > host::KIND_COLLECTION) return 0;
  const Index& index = IndexOf(kind);
  auto it = index.find(name);
  return it == index.end() ? 0 : it->second;
}

}  // namespace package
