// The characteristic points of a command file (POIN), in the plane or in space, shared by the
// interpreters of grid2x and grid3x.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/super_array.h"

namespace gen2d {

// Reads NPOINT and the point cards (number, reference, then NDIM coordinates) into ":RPC" and
// ":COO" (NDIM one-word reals per point); a negative NPOINT asks the user routine spdpts for
// the points instead. Card and missing-point errors are written under the name ROUTINE and the
// run stops after all the checks. Returns the number of points.
std::int32_t read_points(base::SuperArray& M, std::int32_t ndim, std::string_view routine);

} // namespace gen2d
