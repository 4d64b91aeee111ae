// Checks of a mesh structure NOPO that keep a damaged or unsound mesh from being used or saved:
// what a mesh read from a file must hold before anything uses it, and coordinates that are not
// finite numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace base {

// The mesh just restored in XTB (the 19-word table of a NOPO) as a reader under the name ROUTINE
// must find it: its coordinates of the type that NOP2 gives them, and every element record of
// NOP5 within the array, of a code of the catalogue (1 to 10), with its nodes in 1..NOE and,
// when its points are apart from its nodes, its points in 1..NP. The first fault met is
// reported with the element's number and the program stops (plain stop).
void check_read_nopo(SuperArray& M, std::span<const std::int32_t> xtb, std::string_view routine);

// The number (from 1) of the first point of the NDIM-coordinate points of COOR with a coordinate
// that is not a finite number; 0 when there is none.
std::int64_t nonfinite_point(std::span<const float> coor, std::int32_t ndim);

// The same for the coordinates NOP4 of the mesh described by the table XTB (one or two words per
// value, as NOP2 word 23 says); 0 when they are all finite or the mesh has none.
std::int64_t nonfinite_point(SuperArray& M, std::span<const std::int32_t> xtb);

// When POINT is not 0, the message that the point POINT of the mesh built by ROUTINE has a
// coordinate that is not finite, and a plain stop.
void refuse_nonfinite_point(std::string_view routine, std::int64_t point);

} // namespace base
