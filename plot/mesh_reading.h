// The look into a data-structure file that tells the type of the structure it holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/super_array.h"

namespace plot {

// Looks into the sequential data-structure file on UNIT without restoring it: TYPE the four
// characters of its type, LEVEL its level as written, and a copy of its third array in the
// named integer array NAME of M (IADR, LON; 0 when the file has none). A file that is not a
// data-structure file gives the type "????" and false.
bool sdlec2(base::SuperArray& M, std::int32_t unit, std::string_view name, std::int32_t& iadr,
            std::int32_t& lon, std::string& type, std::int32_t& level);

} // namespace plot
