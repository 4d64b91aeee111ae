// The check that every element of a mesh is positively oriented.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/super_array.h"

namespace plot {

// The mesh arrays a check walks: NOP2, the point coordinates and the element records.
struct MeshView {
    std::span<const std::int32_t> nop2;
    std::span<const float> nop4;
    std::span<const std::int32_t> nop5;
};

// Restores the structure of TYPE at LEVEL (FILE 0: kept in M), checks its elements and tells
// the result.
void geodet(base::SuperArray& M, std::string_view type, std::int32_t file, std::int32_t level);
// The number of points of the mesh (NDIM coordinates each in NOP4) with a coordinate that is
// not finite; FIRST the number of the first of them (0 when there is none).
std::int32_t nonfinite_points(const MeshView& mesh, int ndim, std::int32_t& first);
// Plane elements: every triangle and every corner of every quadrangle must turn
// counter-clockwise (a value that is not finite is wrong). NERR the elements found wrong,
// NCHECKED the elements tested.
void volu2d(const MeshView& mesh, std::int32_t& nerr, std::int32_t& nchecked);
// Volumes: tetrahedra and pentahedra at their first corner, hexahedra at every corner.
void volu3d(const MeshView& mesh, std::int32_t& nerr, std::int32_t& nchecked);

} // namespace plot
