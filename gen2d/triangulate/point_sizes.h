// The element size every point of the first triangulation starts from: the mean length of the
// imposed edges that meet at a boundary point, the size the user gave a forced point
// (converted to the kernel's scale).
#pragma once

#include <cstdint>
#include <span>

namespace tri {

// ARE the NARE imposed edges (kernel numbers); NPT the points of the triangulation (boundary
// points, NPD given points, 12 box points); on entry H(NBP + 1 .. NBP + NPD) hold the given
// sizes (NBP = NPT - NPD - 12), on return H(5 .. NPT) the sizes in kernel numbering and scale
// and W(5 .. NPT) the weight of each point. XY the scaled coordinates.
void inipo2(std::span<const std::int32_t> are, std::int32_t nare, std::int32_t npt,
            std::int32_t npd, std::span<float> w, std::span<const float> xy, std::span<float> h);

// The smallest size a point may ask for, in the kernel's scale: points spaced closer than a
// few hundred steps of the coordinates (the kernel's unit, or the last digit of the caller's
// coordinates when that is coarser) could not be told apart once rounded, and would either
// fail to go into the triangulation or make flat triangles.
float smallest_size();

// Raises the sizes of points FIRST to LAST of H that lie between 0 and smallest_size() to it
// (a size of 0 marks a point the spacing filter ignores and stays 0).
void raise_small_sizes(std::span<float> h, std::int32_t first, std::int32_t last);

} // namespace tri
