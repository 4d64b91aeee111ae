// The deformed plane mesh: the initial coordinates moved by the displacements of a B file.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "plot/mesh_view.h"

namespace plot {

// Reads the values record of the B structure whose third array is B3 (at least 9 words) and
// fifth array VALUES, from UNIT (left after the structure by its restore), and builds the
// deformed coordinates "CONB" (NOP4 plus RATIO times the displacement of load case
// LOAD_CASE, which becomes 1 when there is one case). A B structure that does not fit the
// mesh stops the run after its message.
std::span<const float> deformed_coordinates(base::SuperArray& M, const PlaneMesh& mesh,
                                            std::int32_t unit, std::span<const std::int32_t> b3,
                                            std::span<std::int32_t> values, std::int32_t& load_case,
                                            float ratio);

} // namespace plot
