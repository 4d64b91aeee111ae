// Every quadrangle of a plane mesh that the quadrangle quality does not accept becomes two
// triangles; triangles and accepted quadrangles are copied unchanged.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace ops {

// The mesh of (NFE, NINOPE) with its refused quadrangles split goes to (NFS, NINOPS).
void sunoco(base::SuperArray& M, std::int32_t nfe, std::int32_t ninope, std::int32_t nfs,
            std::int32_t ninops);

// Writes the two triangles of the quadrangle whose record starts at word IA of M from word IW
// (NOP2 at IANOP2, NOP4 at IANOP4), advancing both; NREF tells how many of them carry
// references. COOR is a buffer of at least 4 x NDIM reals.
void sunoc1(base::SuperArray& M, std::span<float> coor, std::int32_t ndim, std::int32_t& ia,
            std::int32_t& iw, std::int32_t& nref, std::int32_t ianop2, std::int32_t ianop4);

} // namespace ops
