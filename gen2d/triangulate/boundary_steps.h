// The stepping rule and the lengths shared by the boundary resampling routines.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace tri {

// |A - B| computed in double precision and kept in single precision.
float length(float ax, float ay, float bx, float by);

// Places points along the polyline Q(1..M) from Q(1) at spacing S: for each new point PLACE
// receives its coordinates, its segment X and its fraction F on it, and the spacing to use
// next (in and out); it returns false to stop.
void step_along(std::span<const float> qx, std::span<const float> qy, std::int32_t m, float s,
                const std::function<bool(float, float, std::int32_t, float, float&)>& place);

} // namespace tri
