// What the build of the layer stacking shares between the layer loop and the element builder:
// the arrays of the 2D and 3D meshes and the columns of nodes.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "gen3d/layer_stacking.h"

namespace gen3d {

struct StackState {
    base::SuperArray& M;
    std::int32_t ndim2 = 2;             // coordinates per point of the 2D mesh
    std::span<const float> coo2;        // the 2D NOP4
    std::span<const std::int32_t> n52;  // the 2D NOP5
    std::span<float> coo3;              // the 3D NOP4, three per node
    std::span<std::int32_t> n53;        // the 3D NOP5
    std::span<const std::int32_t> refp; // reference of each 2D node
    std::span<std::int32_t> pnpo;       // 3D node of each column at the lower section
    std::span<std::int32_t> pnpn;       // and at the upper section, 0 when not made yet
    std::span<float> virt;              // the unmerged column positions, when VERVOL is on
    std::int32_t nnode = 0;             // 3D nodes so far
    LayerOptions options;
    const RiseFunction& rise;
    const RuleTable& rules;
    std::span<const float> tabz;
    Xyz23 xyz23;
    Xyz33 xyz33;
};

// Builds over the 2D element whose record starts at word AT (1-based) of the 2D NOP5 the
// element of layer N, written from word W (1-based) of the 3D NOP5. LENGTH (out) its length,
// 0 when no element is made; NCGE3 its code; SPREAD the largest difference between two of its
// node numbers; HIGHEST the largest reference it carries.
void ma23el(StackState& s, std::int32_t at, std::int32_t n, std::int32_t w, std::int32_t& length,
            std::int32_t& ncge3, std::int32_t& spread, std::int32_t& highest);

} // namespace gen3d
