/*
 * Holds the codes in force in one function-local static that Codes reads and SetCodes replaces.
 */
#include "variables/access_codes.h"

namespace variables {
namespace {
AccessCodes& InForce() {
  static AccessCodes codes;
  return codes;
}
}  // namespace

const AccessCodes& Codes() { return InForce(); }
void SetCodes(const AccessCodes& codes) { InForce() = codes; }

}  // namespace variables
