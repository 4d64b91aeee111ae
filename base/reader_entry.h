// What the start-up asks of the command reader.
#pragma once

#include <cstdint>

namespace base {

// The reader's part of the start-up: its state words for the initial reader unit LI, its
// control character, then its initialisation action.
void reader_startup(std::int32_t li);
// Puts an opened unit on top of the reader's stack of input units.
void lecteu(std::int32_t unit);

} // namespace base
