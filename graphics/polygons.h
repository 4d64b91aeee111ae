// Filled polygons in 2D and 3D: clipped as a whole to the visible region, then sent as a
// facet (DEBFAC, the edges as pen lines, FINFAC), an outline, or both.
#pragma once

#include <cstdint>
#include <span>

namespace gfx {

// mode 0 fill only, 1 outline only, 2 fill then outline, any other nothing; a negative colour
// keeps the current one. Any number of vertices is accepted (the arrays bound n).
void poly2f(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t icolf,
            std::int32_t icolb, std::int32_t mode);
void poly3f(std::span<const float> x, std::span<const float> y, std::span<const float> z,
            std::int32_t n, std::int32_t icolf, std::int32_t icolb, std::int32_t mode);

} // namespace gfx
