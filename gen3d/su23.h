// SU23: a plane mesh mapped onto a surface in space. The elements, nodes and references stay
// as they are; every point (x, y) gets the three coordinates F(x, y), from the user routine
// F2D3D or from three formulas X01, Y01, Z01 of the formula language.
#pragma once

#include <cstdint>

#include "base/super_array.h"
#include "gen3d/user_routines.h"

namespace gen3d {

// Maps the mesh of (NF1, NIVEA1) into the mesh of (NF2, NIVEA2), which may be the same level:
// NTAB attached tables read from the command file are attached to the result; FORMULAS 1 maps
// by the formulas, 0 by the user routine; NDIM the dimension code (3).
void tn2d3d(base::SuperArray& M, std::int32_t nf1, std::int32_t nivea1, std::int32_t nf2,
            std::int32_t nivea2, std::int32_t ntab, std::int32_t formulas, F2d3d user,
            std::int32_t ndim);
// The three formulas: MODE 0 asks them and writes them on UNIT (LINES grows by 7), MODE 1
// reads and compiles them from the command file.
void f2d3in(base::SuperArray& M, std::int32_t unit, std::int32_t mode, std::int32_t& lines);
// The formulas X01 and Y01 (and Z01 when NDIM is 3) at (X, Y).
void f2d3d1(base::SuperArray& M, float x, float y, float& xn, float& yn, float& zn,
            std::int32_t ndim);

} // namespace gen3d
