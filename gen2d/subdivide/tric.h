// TRIC, the mesher of one curvilinear triangle into a regular pattern of (IMAX - 1)^2
// triangles: its contour becomes a coarse mesh of one triangle whose three edges carry the
// contour points, and the subdivision cuts it.
//
// Work tables of TRIC beside those of the coarse mesh:
//   XYZS  reals, 3 coordinates per coarse vertex
//   TNAR  5 words per coarse edge: end 1, end 2, cut type (1: points given in XYZI), P, reference
//   XYZI  reals, 3 coordinates per given edge point, edge after edge, from end 1 to end 2
//   NSUP  11 words: code, 8 vertex slots, code of the sub-elements, sub-domain
//   COAR  2 x NBARET words: the edge numbers, then the edge keys (NBSOM + 1) lo + hi, sorted
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "gen2d/subdivide/catalogue.h"

namespace subdiv {

// Meshes the contour COR (X, Y of 3 (IMAX - 1) points, its corners at 1, IMAX and 2 IMAX - 1)
// with the point references NOF and the side references OFA into the NOPO of level NINOPO
// (file NFNOPO), every triangle of sub-domain NDSDE.
void tricoo(base::SuperArray& M, std::int32_t imax, std::span<const float> cor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t ndsde, std::int32_t nfnopo, std::int32_t ninopo);

// The edge table and the coordinates of the corners and of the edge points; NEXT the running
// point number.
void colare(std::int32_t& next, std::span<const std::int32_t> tnar, std::int32_t nbaret,
            std::int32_t nbsom, std::span<const float> xyzs, std::span<const float> xyzi,
            IntCols targ, std::span<std::int32_t> nums, std::span<std::int32_t> keys,
            std::span<float> tpog, std::int32_t level);
// The element table of the coarse element of NSUP, turned counter-clockwise.
void colel1(std::span<const std::int32_t> nsup, std::int32_t nbsom, IntCols targ,
            std::span<const std::int32_t> nums, std::span<const std::int32_t> keys,
            std::int32_t nbaret, std::span<const float> tpog, IntCols telg, std::int32_t level);
// The edge of key KEY (linear search from the first); EDGE unchanged when there is none.
void reccod(std::span<const std::int32_t> nums, std::span<const std::int32_t> keys,
            std::int32_t nbaret, std::int64_t key, std::int32_t& edge);

// The coarse topology: the vertices compacted in the order the elements use them (every
// vertex-indexed table renumbered), GEOM built from the compacted mesh, and the face tables
// read from it. NBFAC (out); IREFS (out) the address of "REFS", the corner references in the
// new numbering.
void colfac(base::SuperArray& M, IntCols telg, std::int32_t nbsom, std::int32_t ne, IntCols targ,
            std::span<std::int32_t> nums, std::span<std::int32_t> keys, std::int32_t nbaret,
            std::span<float> tpog, std::span<const std::int32_t> crefs, std::int32_t& next,
            std::int32_t& nbfac, IntCols tfag, std::span<std::int32_t> favo,
            std::span<std::int32_t> arfa, std::int32_t& irefs, std::int32_t level);
// Compacts the nodes of the mesh at (NF1, L1) into (NF2, L2); IPOIN (out) the address of
// "POIN", the new number of each old point.
void elimno(base::SuperArray& M, std::int32_t nf1, std::int32_t l1, std::int32_t nf2,
            std::int32_t l2, std::int32_t& ipoin);
// The face tables from the GEOM at (NFG, LG), completed with the coarse references.
void colfa1(base::SuperArray& M, std::int32_t nfg, std::int32_t lg, IntCols targ,
            std::span<const std::int32_t> nums, std::span<const std::int32_t> keys,
            std::int32_t nbaret, std::span<const std::int32_t> crefs, std::int32_t nbsom,
            std::int32_t& next, std::int32_t& nbfac, IntCols tfag, std::span<std::int32_t> favo,
            std::span<std::int32_t> arfa, std::int32_t level);

} // namespace subdiv
