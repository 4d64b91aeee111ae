// RETR: the subdivision of every element of a mesh. With N >= 1 every element is cut into
// N^dim sub-elements of its own kind on a regular lattice (new edge points on the boundary
// curves named by the edge references); with N = -1 every triangle is cut into three about its
// centroid.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "formula/curves.h"

namespace ops {

// Cuts the mesh of (NFE, NINOPE) into the mesh of (NFS, NINOPS). CURVES lists the numbers of
// the defined boundary curves, ICOURB 1 when they are formula curves (0: the user function
// FFRONT). The sixth argument is not read.
void retrin(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops, std::int32_t unused, std::int32_t n,
            std::span<const std::int32_t> curves, std::int32_t icourb, formula::Ffront ffront);

// RETR -1: each triangle of the plane mesh of (NFE, NINOPE) into three triangles about its
// centroid, into (NFS, NINOPS).
void notr3t(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops);

// Writes the three sub-triangles of the triangle record REC (its nodes, reference length and
// reference part) at N5 from position W, and the coordinates of its centroid, point NOE + K,
// into COOR (2 per point). W is advanced.
void trtr3t(std::span<const std::int32_t> rec, std::span<float> coor, std::span<std::int32_t> n5,
            std::int64_t& w, std::int32_t k, std::int32_t noe);

} // namespace ops
