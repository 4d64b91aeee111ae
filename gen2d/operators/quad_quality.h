// The shape quality of one quadrangle of a plane mesh, measured on its four corner triangles.
#pragma once

#include <cstdint>
#include <span>

namespace ops {

// Quality Q (1 for a square) and status ISTAT of element K of the 4-word element table QUA on
// the coordinates XY (x, y per point): ISTAT 0 for a convex quadrangle whose four corners are
// all acceptable, 1, 3 or 2 for one, two, three or four bad corners, 4 for an empty element
// (first point below 1; a point outside XY counts as empty too).
void meselq(std::span<const float> xy, std::span<const std::int32_t> qua, std::int32_t k, float& q,
            std::int32_t& istat);

} // namespace ops
