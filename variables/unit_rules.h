#pragma once
// The rules that choose a variable's constant unit from the current unit
// codes and modes, and the display-format rule of the main line. Shared by
// every variable subsystem; each reads its operands afresh at every call.
// A unit rule sets the empty unit first, then the chosen text on the one
// path that matches; the level rules set the empty unit once more when no
// mode or measurand matches.
#include "variables/engine.h"

namespace variables {

void UFlow(VarContext& ctx);
void UTot1(VarContext& ctx);
void UTot2(VarContext& ctx);
void UTemp(VarContext& ctx);
void UHeight(VarContext& ctx);
void UVolume(VarContext& ctx);
void UArea(VarContext& ctx);
void ULevel(VarContext& ctx);
void ULevel0(VarContext& ctx);
void ULinLevel(VarContext& ctx);
void UTank(VarContext& ctx);
void UTableX(VarContext& ctx);
void UMeasured(VarContext& ctx);
// Sets the display format from DisplayMainlineFormat (inside the type block).
void FMainline(VarContext& ctx);

}  // namespace variables
