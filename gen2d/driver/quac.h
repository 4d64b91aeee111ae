// The structured quadrangle mesher: a contour that is a topological quadrilateral, IMAX points
// on sides 1 and 3 and JMAX on sides 2 and 4, meshed by a grid whose interior nodes come from
// the transfinite interpolation of the four sides, into quadrangles or triangles.
//
// Grid node (i, j), i = 1..IMAX along sides 1 and 3, j = 1..JMAX along sides 2 and 4, has the
// number j + JMAX (i-1). The cell with lower-left node A has the vertices S1 = A, S2 = A + JMAX,
// S3 = A + JMAX + 1, S4 = A + 1. The contour's NPT = 2 (IMAX + JMAX) - 4 points run
// counter-clockwise from node (1, 1): side 1, side 2 upwards, side 3 backwards, side 4 down.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace gen2d {

// Builds the mesh and saves it as the NOPO of level NINOPO with file argument NFNOPO. COOR the
// x, y of the NPT contour points, REFP the reference of each point, REFL that of the contour
// edge from each point to the next. IOPT 1 quadrangles, any other value triangles with the
// diagonal rule |IOPT|. NDSDE the sub-domain of every element.
void quacoo(base::SuperArray& M, std::int32_t imax, std::int32_t jmax, std::int32_t iopt,
            std::span<const float> coor, std::span<const std::int32_t> refp,
            std::span<const std::int32_t> refl, std::int32_t ndsde, std::int32_t nfnopo,
            std::int32_t ninopo);

// From the boundary nodes in COOR (x, y by node number), the parameters U, V of all nodes and
// the coordinates of the interior nodes.
void cocarr(std::int32_t imax, std::int32_t jmax, std::span<float> coor, std::span<float> u,
            std::span<float> v);

// The diagonal of the cell with lower-left node A: 1 along S2S4, 2 along S1S3.
void trianq(std::int32_t a, std::int32_t imax, std::int32_t jmax, std::span<const float> coor,
            std::int32_t iopta, std::int32_t& idiag);

// The direction of the vector from A to B in [0, 2 pi).
void angle1(float xa, float xb, float ya, float yb, float& ang);
// The angle at A turning counter-clockwise from A->C to A->B, in (0, 2 pi].
void angle2(float& ang, float xa, float xb, float xc, float ya, float yb, float yc);

// The 17-word quadrangle record of cell A into QUAD; LONG (out) 17.
void consn5(std::int32_t a, std::int32_t ndsde, std::int32_t imax, std::int32_t jmax,
            std::span<std::int32_t> quad, std::span<const std::int32_t> refp,
            std::span<const std::int32_t> refl, std::int32_t& long_);

// The two 14-word triangle records of the cell QUAD cut by diagonal IDIAG, into TRI (28 words).
void n5qn5t(std::span<const std::int32_t> quad, std::span<std::int32_t> tri, std::int32_t idiag);

// Prints the coordinate table of N points.
void impco(std::span<const float> coor, std::int32_t n);

} // namespace gen2d
