// The lists of the keys that the plot loops accept.
#pragma once

#include <cstdint>
#include <string_view>

namespace plot {

// Prints the keys of the loop named KEY ("PLOTMX 2D " or "PLOTMX 3D "); WORD is the
// deformed-items word of the 2D loop (the node-moving key is offered only without a
// deformed mesh).
void trmenu(std::string_view key, std::int32_t word);

} // namespace plot
