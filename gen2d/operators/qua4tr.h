// Q4T: every quadrangle of a mesh cut into the four triangles that join its sides to its
// centroid; triangles pass through unchanged.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace ops {

// Builds at (NFS, NINOPS) the mesh of (NFE, NINOPE) with its quadrangles cut into triangles.
void qua4tr(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops);

// Cuts the quadrangle whose record starts at word IA of M (NOP2 at IANOP2, NOP4 at IANOP4):
// writes its four triangles from word IW of M, advances IA and IW past them, returns the
// centroid (XC, YC, and ZC when NDIM is 3) and in NREF how many of the triangles carry
// references. NEWPT is the point number of the centroid. COOR is a buffer of at least
// 4 x NDIM reals.
void qua4t1(base::SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::span<float> coor,
            std::int32_t ndim, std::int32_t& ia, std::int32_t& iw, std::int32_t newpt, float& xc,
            float& yc, float& zc, std::int32_t& nref);

} // namespace ops
