// TRIA's quadrangle road: the finished triangulation paired into quadrangles, its mesh built in
// memory, smoothed, its non-convex quadrangles split, and its poor triangles swapped.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "gen2d/triangulate/driver_steps.h"

namespace tri {

// GEO and VOI (":GEO", ":VOI", both freed) hold the NT triangles and their neighbours in the
// caller's numbering: NBRNOE contour points, then NBRINT given points, then the created ones.
// The result NOPO goes to level NINOPO (file argument NFNOPO); the hash arrays are freed.
void quadrangle_road(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
                     std::int32_t igeo, std::int32_t ivoi, std::int32_t nt, std::int32_t np,
                     std::int32_t npmax, std::int32_t ndsde, std::int32_t nbrnoe,
                     std::int32_t nbrint, std::span<const std::int32_t> nof, const EdgeHash& hash,
                     std::int32_t nfnopo, std::int32_t ninopo);

} // namespace tri
