// Placeholder until the unit rules land.
#include "variables/unit_rules.h"

namespace variables {

void UFlow(VarContext&) {}
void UTot1(VarContext&) {}
void UTot2(VarContext&) {}
void UTemp(VarContext&) {}
void UHeight(VarContext&) {}
void UVolume(VarContext&) {}
void UArea(VarContext&) {}
void ULevel(VarContext&) {}
void ULevel0(VarContext&) {}
void ULinLevel(VarContext&) {}
void UTank(VarContext&) {}
void UTableX(VarContext&) {}
void UMeasured(VarContext&) {}
void FMainline(VarContext&) {}

}  // namespace variables
