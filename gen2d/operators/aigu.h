// AIGU: the obtuse angles of a mesh of triangles taken away, as far as local changes can do it.
// The triangles are copied into tables of their own (vertices, neighbours, references, angles),
// then passes of edge swaps, point removals, point moves, point insertions and small point
// shifts run until the count of obtuse angles stops falling; the result is a new mesh whose
// points are numbered in order of first use, with an attached array of vertex references
// "IFRO".
//
// The tables, 1-based as the routines read them (t a triangle, i a local index 1..3, p a point):
//   SIMP(i, t)  vertex i of triangle t; a first vertex of 0 marks a deleted triangle
//   VOIS(i, t)  the triangle across local edge i (the edge opposite vertex i), 0 on the boundary
//   ELEM(w, t)  w = 1 the sub-domain, 2..4 the references of local edges 1..3, 5..7 the
//               references of vertices 1..3
//   ANGL(i, t)  the angle at vertex i in radians
//   AIG4        x and y of each point
//   IFRO(p)     a triangle that holds p, 0 for a removed point
//   AIGI(p)     1 when p may be moved or removed, 0 when it is fixed
// Triangles and points are passed as 1-based numbers; the spans hold the tables from their
// first word.
#pragma once

#include <cstdint>
#include <span>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace ops {

// An angle counts as obtuse from this value on (one step above pi/2 in single precision).
inline constexpr float AIGU_OBTUSE = 1.5707965f;

// The repair of the triangle mesh of (NF1, LEVEL1) into (NF2, LEVEL2), NITER iterations at
// most. A mesh that is not made of triangles whose nodes are points is refused with a message,
// and the level of the result stays as it was.
void aiguno(base::SuperArray& M, std::int32_t iopt, std::int32_t niter, std::int32_t nf1,
            std::int32_t level1, std::int32_t nf2, std::int32_t level2);

// ---- the tables of the repair
// SIMP, ELEM and VOIS of the NE triangle records of the mesh of TABLE.
void aigun0(base::SuperArray& M, base::Alnopo& table, std::int32_t ne, std::int32_t np,
            std::span<std::int32_t> simp, std::span<std::int32_t> elem,
            std::span<std::int32_t> vois);
// Fixed and free points.
void aigint(std::int32_t np, std::int32_t npmax, std::int32_t nt, std::span<std::int32_t> ifro,
            std::span<const std::int32_t> simp, std::span<const std::int32_t> elem,
            std::span<const std::int32_t> vois, std::span<std::int32_t> aigi);
// The three angles of the triangle of points S1, S2, S3.
void kalang(std::span<const float> xy, std::int32_t s1, std::int32_t s2, std::int32_t s3,
            std::span<float> angles);
// Every angle of the NT triangles recomputed, the obtuse ones counted into NOBT and reported
// (" IL Y A" when FLAG is not 0, " IL RESTE" otherwise).
void calang(std::int32_t nt, std::int32_t np, std::span<const float> xy,
            std::span<const std::int32_t> simp, std::span<float> angl, std::int32_t flag,
            std::int32_t& nobt);
// The element records of the result into NOP5 (room checked) and its NOP2 words; NT, NP and
// NTRI return the counts of the result, LNOP5 the words written.
void aigun2(std::int32_t& nt, std::int32_t& np, std::int32_t& ntri,
            std::span<const std::int32_t> simp, std::span<const std::int32_t> vois,
            std::span<const std::int32_t> elem, std::span<std::int32_t> nop2,
            std::span<std::int32_t> nop5, std::int32_t& lnop5, std::span<const std::int32_t> aigi,
            std::span<std::int32_t> ifro, std::span<std::int32_t> aigp);
// The coordinates of the kept points at their new numbers.
void aigun3(std::int32_t np, std::span<const float> aig4, std::span<float> nop4,
            std::span<const std::int32_t> aigp);

// ---- the passes of one iteration
// NT and NP are the slots in use; NTMAX and NPMAX the room of the tables (an insertion that
// would need more is not made).
struct AiguCounts {
    std::int32_t nt = 0, ntmax = 0, np = 0, npmax = 0, ntri = 0, nobt = 0;
};
void aigu11(AiguCounts& c, std::span<float> aig4, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<float> angl,
            std::span<std::int32_t> ifro);
void aigu12(AiguCounts& c, std::span<float> aig4, std::span<const std::int32_t> aigi,
            std::span<std::int32_t> simp, std::span<std::int32_t> elem,
            std::span<std::int32_t> vois, std::span<float> angl, std::span<std::int32_t> ifro);
void aigu13(std::int32_t mode, AiguCounts& c, std::span<float> aig4, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<float> angl,
            std::span<std::int32_t> ifro);
void aigu14(AiguCounts& c, std::span<float> aig4, std::span<const std::int32_t> aigi,
            std::span<std::int32_t> simp, std::span<std::int32_t> elem,
            std::span<std::int32_t> vois, std::span<float> angl, std::span<std::int32_t> ifro);

// ---- the local operations; OK 1 when the tables were changed, 0 when they were left alone
// Swap of the edge that T1 and T2 share, when both new triangles have a doubled area above EPS.
void aigswa(std::int32_t t1, std::int32_t t2, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<const float> aig4,
            std::span<float> angl, float eps, std::span<std::int32_t> ifro, std::int32_t& ok);
// Removal of point P whose three triangles are BALL(1..3).
void aigdet(std::span<const std::int32_t> ball, std::int32_t p, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<const float> aig4,
            std::span<float> angl, std::span<std::int32_t> ifro, std::int32_t& ok);
// A swap in the ring of the four triangles BALL(1..4) around a point.
void aigqua(std::span<const std::int32_t> ball, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<const float> aig4,
            std::span<float> angl, std::span<std::int32_t> ifro, std::int32_t& ok);
// Move of point P of the NB triangles BALL to the mean of the right-angle points over their
// outer edges, kept unless it adds obtuse angles; MODE -1, or the count before the move.
void aigmov(std::span<const std::int32_t> ball, std::int32_t nb, std::int32_t p,
            std::span<const std::int32_t> simp, std::span<const std::int32_t> elem,
            std::span<float> aig4, std::span<float> angl, std::int32_t mode, std::int32_t& ok);

} // namespace ops
