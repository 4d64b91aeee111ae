// TRIH, the insertion mesher: the Delaunay triangulation of the boundary and given points, the
// imposed edges restored and the exterior removed, interior points created by subdividing the
// triangles and inserted into the same triangulation, then the mesh structure NOPO.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace tri {

// Meshes the domain whose NBRNOE boundary points come first in COR (address ICOR in M), then
// the NBRINT given points (their caller's numbers in NUI, their sizes in WEI). NOF the vertex
// reference of each point, OFA the side reference of each imposed edge, ARE the NBARE imposed
// edges (point numbers, domain on their left). NPMAX the point capacity; IOPT 0 no interior
// point, 1 or -1 interior points, 2 the plain Delaunay triangulation of the points, 3 the whole
// box triangulation; NPROPA the size progression; NDSDE the sub-domain of every triangle;
// NCHAIN the width of the chain records of the control road. NFCTL, NICTL, NFB, NIB the
// control mesh and size files and levels (a positive NFCTL asks for a control mesh). The
// result is the NOPO at level NINOPO, file argument NFNOPO. The caller's ":WEI" and ":ARE" are
// freed.
void triher(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t npmax, std::int32_t nbrnoe, std::int32_t& iopt, std::int32_t npropa,
            std::span<const std::int32_t> nui, std::int32_t nbrint, std::span<const float> wei,
            std::int32_t ndsde, std::int32_t nchain, std::span<std::int32_t> are,
            std::int32_t nbare, std::int32_t nfctl, std::int32_t nictl, std::int32_t nfb,
            std::int32_t nib, std::int32_t nfnopo, std::int32_t ninopo);

} // namespace tri
