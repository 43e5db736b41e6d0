// Cases that also check the order of a record's fields, without naming them.
#pragma once

#include "command_cases.h"

namespace e2e {

// Gives each "@" of the case's JSON the next number, and each "$" the next as a hex word. The delivered
// record must hold these numbers as 32-bit words, in the order in which they are written.
CommandCase Numbered(CommandCase command);

// The delivered record holds these bytes at that offset.
std::function<void(const void*)> Holds(size_t offset, std::vector<uint8_t> bytes);

}  // namespace e2e
