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

} // namespace tri
