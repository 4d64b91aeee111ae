// Pen lines in 2D and 3D: points are mapped to the device, projected and clipped, then sent as
// device segments; and the segment clippers they use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gfx {

void mov2to(float x, float y);
void lin2to(float x, float y);
void mov3to(float x, float y, float z);
void lin3to(float x, float y, float z);
void segt2d(float x1, float y1, float x2, float y2);
void segt3d(float x1, float y1, float x2, float y2);
// The open polyline through the n points (drawn only when it may be seen in the window).
void poly2(std::span<const float> x, std::span<const float> y, std::int32_t n);

// (xmin, xmax, ymin, ymax) of the first m points (m at least 1).
std::array<float, 4> bounding_box(std::span<const float> x, std::span<const float> y,
                                  std::size_t m);

// Clips P-Q (x, y used) to the rectangle r (xmin, xmax, ymin, ymax); hidden 1 when nothing
// is left.
void scso2d(std::span<float> p, std::span<float> q, std::span<const float> r, std::int32_t& hidden);
// Clips P-Q (x, y, z) to the normalised view pyramid |x| <= z, |y| <= z and, when depth is
// nonzero, to near c[4] <= z <= far c[5] (c the six perspective and depth words).
void scso3d(std::span<float> p, std::span<float> q, std::span<const float> c, std::int32_t depth,
            std::int32_t& hidden);

} // namespace gfx
