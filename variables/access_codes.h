#pragma once
// The codes that open the device's write protection and start the SIL
// confirmation sequence. They are settings of the integration, one value
// each, shared by every rule, menu and method that compares SWLock or
// SilPasswordStart with them. Never log or print them.
#include <cstdint>

namespace variables {

struct AccessCodes {
  std::uint16_t user = 647;
  std::uint16_t second = 52904;
  std::uint16_t service = 40563;
  std::uint16_t sil_start = 8827;
};

// The codes in force.
const AccessCodes& Codes();
// For the integration: replaces the codes in force.
void SetCodes(const AccessCodes& codes);

}  // namespace variables
