// The frames of the device area: the picture and, with a legend, three boxes beside it.
#pragma once

#include <cstdint>

namespace plot {

// Frames 1-4 (legend flag 1) or 5-6 (any other value) from the device size and the plot size.
void trnofe(std::int32_t legend);
// The plot state that a soft copy saves and restores.
void trsauv();
void trrest();
// Starts a soft copy on a device the user chooses, and ends it.
void sofope(std::int32_t legend);
void soffin();

} // namespace plot
