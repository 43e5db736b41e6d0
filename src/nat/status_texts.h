// The texts that tell a user why the P2P library did not start or connect. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace TQ_QUARVEL {

// In UTF-8; empty for a status or language that has no text. The languages are 0 English, 1 simplified and
// 2 traditional Chinese, 4 German, 5 Portuguese and 6 Russian; 3 is unassigned and reads as English.
std::string_view NatStatusText(int32_t status, uint32_t language);

}  // namespace TQ_QUARVEL
