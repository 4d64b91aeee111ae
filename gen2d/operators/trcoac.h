// EXTR: the mesh of the referenced edges (2D) or faces (3D) of a mesh. Each edge whose reference
// is listed becomes a segment, each such face a triangle or a quadrangle; the new nodes and
// points are numbered in order of first use, and the attached integer array "/NO" + the level
// character gives for each new node its number in the input mesh. Messages are French, or
// English when the information key LANGUE is not 0.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace ops {

// Extracts from (NFE, NINOPE) the edges or faces carrying one of the NBREF references of NOREF
// (at most 100) into the mesh of (NFS, NINOPS), which must be another level.
void trcoac(base::SuperArray& M, std::span<const std::int32_t> noref, std::int32_t nbref,
            std::int32_t nfe, std::int32_t ninope, std::int32_t nfs, std::int32_t ninops);

// Writes into SUPER from position IW (1-based) the new element made of edge (2D) or face (3D)
// J of the input record REC (its words from its code word), and counts it in the new NOP2
// (27 words; NDIM, NCOPNP and the node counts of words 16 to 18 are the input's). LW (out) the
// words written; IW is not moved.
void trcoa2(std::span<std::int32_t> nop2, std::span<const std::int32_t> rec, std::int32_t j,
            std::span<std::int32_t> super, std::int32_t iw, std::int32_t& lw);

// Renumbers in place the nodes (MODE 1) or the points (MODE 2, only when NCOPNP = 0) of the NE
// records of N5 in order of first use: LIST (at most CAPACITY entries) receives the input
// numbers, COUNT their number, SPREAD the largest difference plus one between two new numbers
// of one record.
void trcoa3(std::int32_t mode, std::int32_t capacity, std::int32_t ncopnp, std::int32_t ne,
            std::span<std::int32_t> n5, std::int32_t& count, std::span<std::int32_t> list,
            std::int32_t& spread);

// Copies the NDIM coordinates of input point LIST(k) to new point k, k = 1 .. NP: one word per
// value when NTYCOO is 2, two otherwise.
void trcoa4(std::int32_t ntycoo, std::int32_t ndim, std::int32_t np,
            std::span<const std::int32_t> list, std::span<const std::int32_t> old_coor,
            std::span<std::int32_t> new_coor);

// Local vertex I of edge J (codes 3, 4) or face J (codes 5 to 7).
std::int32_t trcsom(std::int32_t i, std::int32_t j, std::int32_t ncge);
// Local edge, signed by its direction, joining vertices I and I+1 of face J (codes 5 to 7).
std::int32_t aretfa(std::int32_t i, std::int32_t j, std::int32_t ncge);
// Element code (3 or 4) of face J (codes 5 to 7).
std::int32_t codefa(std::int32_t j, std::int32_t ncge);

} // namespace ops
