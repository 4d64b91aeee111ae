// The keywords RENC and RENE of both interpreters: the mesh of level NIVEA1 renumbered by
// gibbs into the mesh of level NIVEA2, both in M (RENE gives gibbs option 1, RENC option 0).
// The array of the new numbers that gibbs leaves is freed.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/allocator.h"

namespace gen2d {

void renumber_nodes(base::SuperArray& M, std::string_view keyword, std::int32_t nivea1,
                    std::int32_t nivea2);

} // namespace gen2d
