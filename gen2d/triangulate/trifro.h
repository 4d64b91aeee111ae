// TRIA, the front mesher: the Delaunay triangulation of the boundary and given points gives a
// background field of element sizes; the mesh itself is built by the front method, then its
// neighbours are rebuilt, it is regularised when its quality is poor, the box points leave the
// numbering and the mesh structure NOPO is built.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace tri {

struct EdgeHash;

// TRIA's quadrangle road (IOPT 2 and 3), which pairs the finished triangles into quadrangles
// with the mesh operators: it lives above the meshers and the operators, and the caller hands
// it in. GEO and VOI hold the NT triangles and their neighbours, NBRNOE contour points with the
// references NOF come first, then the NBRINT given points; the result goes to level NINOPO.
using QuadrangleRoad = void(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
                            std::int32_t igeo, std::int32_t ivoi, std::int32_t nt, std::int32_t np,
                            std::int32_t npmax, std::int32_t ndsde, std::int32_t nbrnoe,
                            std::int32_t nbrint, std::span<const std::int32_t> nof,
                            const EdgeHash& hash, std::int32_t nfnopo, std::int32_t ninopo);

// Meshes the domain whose NBRNOE boundary points come first in COR (address ICOR in M), then
// the NBRINT given points (their caller's numbers in NUI, their sizes in WEI). NOF the vertex
// reference of each point, OFA the side reference of each imposed edge, ARE the NBARE imposed
// edges (point numbers, domain on their left). NPMAX the point capacity; IOPT 0 the normal
// choice of the front segment, 1 the fast one, 2 and 3 the same with quadrangles (IOPT loses
// the 2 on return); NPROPA the size propagation; NDSDE the sub-domain of every triangle. NFCTL,
// NICTL, NFB, NIB the control mesh and size files and levels (a positive NFCTL asks for a
// control mesh). The result is the NOPO at level NINOPO, file argument NFNOPO. The caller's
// ":WEI" and ":ARE" are freed. QUADRANGLES the quadrangle road taken when IOPT asks for it.
void trifro(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t npmax, std::int32_t nbrnoe, std::int32_t& iopt, std::int32_t npropa,
            std::span<const std::int32_t> nui, std::int32_t nbrint, std::span<const float> wei,
            std::int32_t ndsde, std::span<std::int32_t> are, std::int32_t nbare, std::int32_t nfctl,
            std::int32_t nictl, std::int32_t nfb, std::int32_t nib, std::int32_t nfnopo,
            std::int32_t ninopo, QuadrangleRoad& quadrangles);

} // namespace tri
