// Printers of the mesh structure NOPO and of the topology structure GEOM, by print level.
// Every line goes to the printer unit.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace base {

// Restores the mesh at level NIV (file NF; 0 in M) and prints it by the level IMPRE: 1 the
// characteristics, 2 also the descriptor, 3 the coarse elements, 5 to 8 the first 10 points
// and elements, 9 and above all of them; a negative level acts as its absolute value.
void imnopo(SuperArray& M, std::int32_t nf, std::int32_t niv, std::int32_t impre);
// Prints the 27 characteristics of NOP2.
void imnop2(std::span<const std::int32_t> nop2);
// Prints NP points of NDIM coordinates held from IADR in M (one-word reals, or two-word reals
// when NTYCOO = 5) under the heading of the reference axes NTACOO.
void imcoo1(SuperArray& M, std::int32_t iadr, std::int32_t np, std::int32_t ndim,
            std::int32_t ntycoo, std::int32_t ntacoo);
// Prints element IE whose record starts at word IP+1 of M; IP moves to the word before the
// next record.
void imnop5(std::int32_t ncopnp, std::int32_t ie, SuperArray& M, std::int32_t& ip);

// Restores the topology at level NIV (file NF) and prints it by the level IMPRE.
void imgeom(SuperArray& M, std::int32_t nf, std::int32_t niv, std::int32_t impre);
// Prints the arrays of a topology.
void imgeo2(std::span<const std::int32_t> geo2, std::span<const std::int32_t> geo3,
            std::int32_t nbvol, std::span<const std::int32_t> geo4, std::int32_t nbfac,
            std::span<const std::int32_t> geo5, std::int32_t nbaret, std::span<const float> geo6,
            std::span<const std::int32_t> geo7, std::int32_t ndim, std::int32_t nbsom,
            std::int32_t impre);

} // namespace base
