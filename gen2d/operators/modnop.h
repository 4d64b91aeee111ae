// Affine transformations of a mesh and renumbering of its references and sub-domains: the
// operator behind TRAN, ROTA, SYMD, SYMP, DILA and NUME of both meshing programs.
//
// A transformation list holds NTRANS codes and, per transformation, a record of 12 one-word
// reals (record k in PARAM[12(k-1) .. 12k-1]):
//   1 translation   words 1-3 the vector
//   2 symmetry      3D: words 1-4 A, B, C, D of the plane AX + BY + CZ + D = 0;
//                   otherwise words 1-3 A, B, C of the line AX + BY + C = 0
//   3 rotation      words 1-3 the axis direction, 4-6 a point of the axis, 7 the angle in degrees
//   4 dilatation    words 1-3 the factors along x, y, z, 4-6 the fixed point
// any other code is no transformation. Renumbering pairs are (old, new) integer words.
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "base/transforms.h"

namespace ops {

// Restores the NOPO of (NF1, NIV1), copies it to NIV2 when the levels differ (else works in
// place), applies the composed map to its coordinates, reverses the orientation of its elements
// when ISYM = 1, maps its references through the NBNNF pairs of NNF and its sub-domains through
// the NBNNSD pairs of NNSD, and saves it to (NF2, NIV2).
void modnop(base::SuperArray& M, std::int32_t nf1, std::int32_t niv1, std::int32_t nf2,
            std::int32_t niv2, std::int32_t ntrans, std::span<const std::int32_t> codes,
            std::span<const float> param, std::int32_t isym, std::int32_t nbnnf,
            std::span<const std::int32_t> nnf, std::int32_t nbnnsd,
            std::span<const std::int32_t> nnsd);

// Composes the NTRANS transformations (the first acts first) into X' = A X + B for a space of
// NDIM dimensions; A is 3x3 column by column. STATE 3 when nothing was composed, 1 when only
// translations were, else 0.
void matnop(std::int32_t ntrans, std::span<const std::int32_t> codes, std::span<const float> param,
            std::int32_t ndim, std::span<float, 9> a, std::span<float, 3> b, std::int32_t& state);

// Whether the dilatations of the list turn the space of NDIM dimensions over: an odd count of
// negative factors among their first NDIM. Such a map reverses the elements as a symmetry does.
bool dilatations_mirror(std::int32_t ntrans, std::span<const std::int32_t> codes,
                        std::span<const float> param, std::int32_t ndim);

// Applies the map to the mesh described by base::alnopo and rewrites its element records: the
// point order reversed when ISYM = 1, references and sub-domains through their pairs, reference
// groups that became all zero dropped.
void nounop(base::SuperArray& M, std::span<const float, 9> a, std::span<const float, 3> b,
            std::int32_t isym, std::int32_t nbnnf, std::span<const std::int32_t> nnf,
            std::int32_t nbnnsd, std::span<const std::int32_t> nnsd, std::int32_t state);

// T := R.T with R the rotation by ANGLE radians about the axis through (X0, Y0, Z0) of direction
// (DX, DY, DZ), counter-clockwise seen from the tip of the direction. ANGLE 0 changes nothing.
void rotaxx(float x0, float y0, float z0, float dx, float dy, float dz, float angle, base::Mat4 t);

} // namespace ops
