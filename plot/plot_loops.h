// The plot loops the driver hands a picture to: the plane loop for a 2D mesh, the 3D loop
// for a mesh in space.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace plot {

// What the driver hands to both loops.
struct LoopArguments {
    std::int32_t& status;
    std::int32_t file;                // 0: the structures stay in M
    std::span<std::int32_t> kinds;    // ctrqno words 3-12
    std::span<std::int32_t> b_units;  // words 33-42
    std::span<std::int32_t> b_levels; // words 43-52
    std::span<std::int32_t> choices;  // words 53-58
    float& shrink;
    float& ratio;
    std::int32_t& flag;
    std::int32_t& load_case;
};

void trnopo(base::SuperArray& M, LoopArguments& a);
void trgeom(base::SuperArray& M, LoopArguments& a, std::array<std::int32_t, 11>& faces,
            std::int32_t node_count, std::int32_t node_address);

} // namespace plot
