#pragma once
// The fixed set of DD items: one list of names per kind, in DD order.
// Registration walks these lists and every dispatcher is built from them.
#include <cstdint>
#include <span>
#include <string_view>

#include "host/items.h"

namespace package {

struct CatalogueItem {
  std::string_view name;
  // The subsystem whose procedures serve the item.
  std::uint8_t subsystem;
};

// The items of one kind in DD order; empty for edit displays and
// write-as-one relations.
std::span<const CatalogueItem> Catalogue(host::ItemKind kind);

// Every kind that has items, in ItemKind order.
inline constexpr host::ItemKind kCatalogueKinds[] = {
    host::KIND_VARIABLE,         host::KIND_COMMAND,       host::KIND_MENU,  host::KIND_METHOD,
    host::KIND_REFRESH_RELATION, host::KIND_UNIT_RELATION, host::KIND_ARRAY, host::KIND_COLLECTION};

// The 1-based DD order of a name within its kind, or 0 when the kind has no
// item of that name. Exact, case-sensitive; one hash lookup.
std::uint32_t DDOrder(host::ItemKind kind, std::string_view name);

}  // namespace package
