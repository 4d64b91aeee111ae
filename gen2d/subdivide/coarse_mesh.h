// The coarse mesh that the subdivision cuts, shared by TRIC and RETR, and the steps that work
// on it: the points inside the coarse faces, the cutting of the coarse elements and the NOPO
// of the result, and (for RETR) the coarse tables of an existing mesh with the points on its
// edges.
//
// Point numbering of the cut mesh: 1..c1 the coarse vertices, c1+1..c2 the points inside the
// coarse edges (edge after edge, from the smaller end), c2+1..c3 the points inside the coarse
// faces (face after face, in the stored frame), then the interior points of volumes.
//
// Tables (integers unless stated; "column-major" tables have the row index fastest):
//   TELG  column-major, one row per coarse element, 11 columns: code, code of the
//         sub-elements, sub-domain, 8 vertex slots
//   TARG  column-major, NBARET rows: smaller end, larger end, cut type, P, reference, then the
//         P points inside the edge from the smaller end
//   TFAG  column-major, NBFAC rows: side count, reference, F, the face key (4 words), then the
//         F points inside the face
//   ARFA  4 words per face: its sides (TARG rows) in its cyclic order, negative when the face
//         runs along the edge from its larger end; 0 in the fourth word of a triangle
//   FAVO  6 words per element: its faces (TFAG rows) in local face order, 0 beyond
//   TPOG  reals, 3 coordinates per point of the cut mesh
#pragma once

#include <cstdint>
#include <span>

#include "base/super_array.h"
#include "formula/curves.h"
#include "gen2d/subdivide/catalogue.h"

namespace subdiv {

// ---- points inside the coarse faces
void colcfa(IntCols tfag, std::int32_t nbfac, std::span<const std::int32_t> arfa, IntCols targ,
            std::int32_t nbaret, std::span<float> tpog, std::int32_t level);
// N points per side (ends included): sides w1 w2, w2 w3, w1 w3; 3 reals per point.
void corfa3(std::int32_t n, std::span<const float> s1, std::span<const float> s2,
            std::span<const float> s3, std::span<float> tpog, std::int32_t first);
// Sides w1 w2, w2 w3, w4 w3, w1 w4; sides 1 and 3 hold P1 points, 2 and 4 hold P2.
void corfa4(std::int32_t p1, std::int32_t p2, std::span<const float> s1, std::span<const float> s2,
            std::span<const float> s3, std::span<const float> s4, std::span<float> tpog,
            std::int32_t first);
// The line A x + B y + C = 0 through (X1, Y1) and (X2, Y2).
void cordro(float x1, float y1, float x2, float y2, float& a, float& b, float& c);

// ---- cutting and the result
// What the cutting of the coarse elements reads and fills.
struct Cutting {
    IntCols telg;                        // leading dimension: its row count
    std::span<const std::int32_t> favo;  // 6 words per element
    std::span<const std::int32_t> arfa;  // 4 words per face
    std::span<const std::int32_t> vrefs; // the reference of each coarse vertex
    IntCols targ;                        // NBARET rows
    IntCols tfag;                        // NBFAC rows
    std::int32_t& next_point;
    std::span<std::int32_t> matr;
    std::span<float> tpog;
    std::span<std::int32_t> nop2; // 27 words of characteristics being built
    std::span<std::int32_t> ncge;
    std::span<std::int32_t> elem;
    std::int32_t ndim = 2;
    std::int32_t level = 0;
};
// Cuts the NE coarse elements of TELG (codes 2 to 7); COUNT (out) the sub-elements.
void coldec(Cutting& c, std::int32_t ne, std::int32_t& count);
// Cuts the one plane coarse element of TELG row 1 (TRIC).
void trico1(Cutting& c, std::int32_t& count);
// One coarse element J: its row, its faces' sides (6 x 4), MAXSD and MAXREF raised.
void colde1(Cutting& c, std::span<const std::int32_t> row, std::int32_t j,
            std::span<const std::int32_t> favo, std::span<const std::int32_t> sides,
            std::int32_t& maxsd, std::int32_t& maxref, std::int32_t& count);
void colde2(Cutting& c, std::span<const std::int32_t> row, std::int32_t j,
            std::span<const std::int32_t> favo, std::span<const std::int32_t> sides,
            std::int32_t& maxsd, std::int32_t& maxref, std::int32_t& count);
// Writes the result NOPO at (NFS, NIVS) from the COUNT sub-element records: with a source mesh
// (NFE not -1) the source's six arrays are copied first; COUNT (out) NE of the result.
void colnop(base::SuperArray& M, std::int32_t nfs, std::int32_t nivs, std::int32_t nfe,
            std::int32_t nive, std::span<std::int32_t> nop2, std::span<const std::int32_t> ncge,
            std::span<const std::int32_t> elem, std::int32_t& count, std::span<const float> tpog,
            std::int32_t ndim);

// ---- the coarse mesh of an existing mesh (RETR)
// The coarse tables from GEO3, GEO4, GEO5; P new points on every edge. NEXT enters as
// NBSOM + 1.
void retcol(std::span<const std::int32_t> geo3, std::span<const std::int32_t> geo4,
            std::span<const std::int32_t> geo5, IntCols telg, std::int32_t ne,
            std::span<std::int32_t> favo, std::span<std::int32_t> arfa, std::int32_t nbsom,
            IntCols targ, std::int32_t nbaret, IntCols tfag, std::int32_t nbfac, std::int32_t& next,
            std::int32_t p, std::int32_t level);
// The vertex common to the three faces at the signed positions F1, F2, F3 of GEO4.
std::int32_t inter3(std::int32_t f1, std::int32_t f2, std::int32_t f3,
                    std::span<const std::int32_t> geo4, std::span<const std::int32_t> geo5);
// The vertices of the face entry at position IPOS: NV of them, NSIDE 3 or 4.
void coorpf(std::int32_t ipos, std::span<const std::int32_t> geo4,
            std::span<const std::int32_t> geo5, std::span<std::int32_t> verts, std::int32_t& nv,
            std::int32_t& nside);
// The coordinates of the coarse vertices and of the new edge points, on the listed curves in
// the plane. KIND 0: the curves are the user function FFRONT; 1: formula curves.
void retare(base::SuperArray& M, std::int32_t nbsom, IntCols targ, std::int32_t nbaret,
            std::span<const float> geo6, std::span<float> tpog, std::int32_t ndim,
            std::span<const std::int32_t> curves, std::int32_t kind, formula::Ffront ffront);
// Moves the point (X0, Y0) of the edge AB onto curve NC.
void proje2(base::SuperArray& M, float& x, float& y, float xa, float ya, float xb, float yb,
            float x0, float y0, std::int32_t nc, formula::Ffront ffront, std::int32_t edge,
            std::int32_t kind);

} // namespace subdiv
