// The last step of TRIA's quadrangle chain: every poor triangle of a stored mesh is paired with
// the element across the side opposite its largest angle, and the pair is re-cut along another
// diagonal when that raises its summed quality. Points do not move, element kinds stay.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/super_array.h"

namespace ops {

// One unpacked element: sub-domain, points (4th 0 for a triangle), side references (side i
// joins points i and i+1), vertex references, code.
struct SwapElement {
    std::int32_t sd = 0;
    std::array<std::int32_t, 4> pts{};
    std::array<std::int32_t, 4> sref{};
    std::array<std::int32_t, 4> vref{};
    std::int32_t code = 0;
};

// The mesh of (NF1, LEVEL1) with its poor triangles re-cut goes to (NF2, LEVEL2); nothing is
// written when no pair is found.
void swatri(base::SuperArray& M, std::int32_t nf1, std::int32_t level1, std::int32_t nf2,
            std::int32_t level2);

// The element other than K (1-based) in the ball of P1 in which P2 comes just before P1: the
// neighbour of K across its side P1 to P2; 0 when there is none. GEO holds 4 points per
// element, BALLS the elements of each point.
std::int32_t neladj(std::span<const std::int32_t> geo,
                    const std::vector<std::vector<std::int32_t>>& balls, std::int32_t k,
                    std::int32_t p1, std::int32_t p2);
// The pairs (triangle, neighbour) to retouch, in element order.
void lelswa(std::span<const std::int32_t> geo, std::span<const float> xy,
            const std::vector<std::vector<std::int32_t>>& balls,
            std::vector<std::array<std::int32_t, 2>>& pairs);
// Re-cut of a pair of triangles K, G and of a triangle K and a quadrangle G of ELM (0-based
// indices); FLAG 0 after a change, -1 when nothing changed.
void retod2(std::span<const float> xy, std::span<SwapElement> elm, std::size_t k, std::size_t g,
            std::int32_t& flag);
void retod1(std::span<const float> xy, std::span<SwapElement> elm, std::size_t k, std::size_t g,
            std::int32_t& flag);

} // namespace ops
