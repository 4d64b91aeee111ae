// AFFL: local refinement of a plane mesh around vertices given by number. Every segment,
// triangle or quadrangle that has a listed vertex is cut towards it, once per listing of the
// vertex (nested refinement); new points are edge midpoints shared by the two elements of an
// edge (on the boundary curve named by the edge's reference when it is a defined curve) and,
// in quadrangles, centroids.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "formula/curves.h"

namespace ops {

// Refines the mesh of (NFE, NINOPE) around the LSAT vertices NSAT into (NFS, NINOPS). NQUAD 0:
// triangles only; otherwise a triangle cut at one corner keeps a quadrangle. CURVES lists the
// defined boundary curves, ICOURB 1 for formula curves (0: the user function FFRONT).
void affnop(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops, std::int32_t nquad, std::int32_t lsat,
            std::span<const std::int32_t> nsat, std::span<const std::int32_t> curves,
            std::int32_t icourb, formula::Ffront ffront);

// How many times each of the NV vertices POINTS stands in NSAT (COUNTS), and COUNT the number
// of vertices listed at least once.
void selepo(std::int32_t nv, std::span<const std::int32_t> points, std::int32_t lsat,
            std::span<const std::int32_t> nsat, std::int32_t& count,
            std::span<std::int32_t> counts);

} // namespace ops
