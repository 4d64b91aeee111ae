// The control road of the TRIA and TRIH drivers: the control mesh and its node sizes restored
// and checked, the exterior triangles of the first triangulation glued to the control
// triangles, the sizes of the glued triangulation in :POI.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "gen2d/triangulate/driver_steps.h"

namespace tri {

// What the drivers pass in: the routine's name and message prefix, the control NOPO (file,
// level) and B (file, level), the capacities.
struct ControlFiles {
    const char* routine;
    std::int32_t nfctl, nictl, nfb, nib;
};

// Restores the control mesh and its sizes (messages and a clean stop on a B of more than one
// value per node, a node count other than the mesh's, too many elements or points), scales
// them, moves the NT exterior triangles of :GEO (first vertex negative) to its front, appends
// the control triangles (quadrangles split) and glues both with recoei. On return :GEO, :VOI,
// COR and :POI hold the glued triangulation of NT triangles and NP points. A gluing that fails
// stops the run.
void glue_control(base::SuperArray& M, const ControlFiles& f, std::span<float> cor,
                  std::int32_t igeo, std::int32_t ivoi, std::int32_t ipoi, std::int32_t ntmax,
                  std::int32_t npmax, std::int32_t& nt, std::int32_t& np);

// The imposed-edge hash (TCA2, TCAR, made anew) of the NG glued edges of BAZ, already in the
// kernel's numbering, with a head of 2 x NPH + 8 words; the side references NRA follow.
EdgeHash glued_hash(base::SuperArray& M, std::span<std::int32_t> baz, std::int32_t ng,
                    std::int32_t nph, std::span<const std::int32_t> nra);

// The mesh of the NT triangles of :GEO on NP points at ICOR, its references from the NG glued
// boundary points (:NRS, :NRA, freed unless KEEP) and HASH; as build_triangle_mesh otherwise.
void build_control_mesh(base::SuperArray& M, std::int32_t nt, std::int32_t np, std::int32_t ndsde,
                        std::int32_t ng, std::int32_t nbrint, const EdgeHash& hash,
                        std::int32_t icor, std::int32_t nfnopo, std::int32_t ninopo,
                        const char* routine, bool keep = false);
// The words of the integer array NAME of M (an empty array when there is none).
std::span<std::int32_t> found_ints(base::SuperArray& M, const char* name);

// What TRIH's control road needs beyond the files: the caller's data and the kernel tables.
struct TrihControl {
    std::span<float> cor;
    std::span<const std::int32_t> nof;
    std::span<const std::int32_t> ofa; // side references of the distinct imposed edges
    std::span<std::int32_t> are;
    std::int32_t nbare, nbrnoe, nbrint, npmax, ntmax, iopt, npropa, nchain;
    std::int32_t igeo, ipoi, iray, icen, ivoi, idet, iaaz, isav;
};

// TRIH after its first triangulation: the imposed edges recovered, the gluing, the boundary
// resampled at the control sizes, a second triangulation, the control size grid and the
// insertion waves; the box points leave the numbering. On return NT triangles of :GEO and NP
// points of COR; NG the glued boundary points, their references in :NRS and :NRA (left for
// the caller to free) and the imposed-edge hash of the glued edges.
void triher_control(base::SuperArray& M, const ControlFiles& f, const TrihControl& c,
                    std::int32_t& nt, std::int32_t& np, std::int32_t& ng, EdgeHash& hash);

} // namespace tri
