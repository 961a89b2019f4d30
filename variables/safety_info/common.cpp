/*
 * Implements the shared SIL tests and the entry numbering declared in common.h. Each test compares
 * variables through the context and combines the comparisons with Any.
 */
#include "variables/safety_info/common.h"

#include "variables/access_codes.h"

namespace variables::safety_info {

bool AccessCodePresent(const VarContext& ctx) {
  return VarContext::Any({ctx.Eq("SWLock", Codes().user), ctx.Eq("SWLock", Codes().second),
                          ctx.Eq("SWLock", Codes().service)});
}

bool SilMode(const VarContext& ctx) {
  return VarContext::Any({ctx.Eq(kOperatingMode, 0), ctx.Eq(kOperatingMode, 2)});
}

bool SilStarted(const VarContext& ctx) { return ctx.Eq(kSilPasswordStart, Codes().sil_start); }

std::vector<EntryDef> NumberedEntries(std::initializer_list<std::string_view> texts) {
  std::vector<EntryDef> entries;
  std::int32_t value = 0;
  // The value counts up from 0 in text order; an empty list gives an empty vector.
  for (auto text : texts) entries.push_back(Entry(value++, text));
  return entries;
}

}  // namespace variables::safety_info
