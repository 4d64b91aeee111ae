// The edge table and the face table of a mesh: every edge (in 3D every face) numbered once, in
// hash chains bucketed by a point (the lower point of an edge, the highest point of a face),
// with signed look-ups from the points of an element.
//
//   edge heads  one word per point: the first edge whose lower point it is, 0 for none
//   edge table  2 words per edge g (2g-1, 2g): the next edge of the same lower point (0 ends the
//               chain), the higher point, its sign turned at each further meeting
//   face heads  one word per point: the first face whose highest point it is
//   face table  5 words per face: the next face of the same highest point, the other points in
//               the face's cyclic order after the highest (the fourth 0 for a triangle; the
//               first negated at each further meeting), the face's number within its shape
#pragma once

#include <cstdint>
#include <span>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace ops {

// The edge table of every element of the mesh of TABLE. LARE: the capacity in edges on entry,
// the number of edges on return.
void caret2(base::SuperArray& M, base::Alnopo& table, std::span<std::int32_t> are,
            std::int32_t& lare, std::span<std::int32_t> heads);
// Adds to the table the edges at the flagged vertices of one segment or plane element of CODE
// whose points are POINTS; NAR the number of edges.
void caret3(std::int32_t code, std::span<const std::int32_t> flags,
            std::span<const std::int32_t> points, std::span<std::int32_t> are, std::int32_t& nar,
            std::span<std::int32_t> heads);
// The face table of the volume elements of the mesh of TABLE. LFACE: the capacity in words on
// entry, 5 x the number of faces on return; NFAC the faces, NTF and NQF the triangular and
// quadrangular ones, NFB the faces met once.
void cface3(base::SuperArray& M, base::Alnopo& table, std::int32_t mode,
            std::span<std::int32_t> fac, std::int32_t& lface, std::int32_t& nfac, std::int32_t& ntf,
            std::int32_t& nqf, std::int32_t& nfb, std::span<std::int32_t> heads);
// NA: the number of the edge joining A and B, negative when A is the higher point.
void nosnar(std::span<const std::int32_t> are, std::span<const std::int32_t> heads, std::int32_t a,
            std::int32_t b, std::int32_t& na);
// NUM: the number within its shape of the face V1 .. V4 (V4 0 for a triangle); ISENS the
// position of its highest point, negative when the table runs the other way round.
void nosfac(std::span<const std::int32_t> fac, std::span<const std::int32_t> heads, std::int32_t v1,
            std::int32_t v2, std::int32_t v3, std::int32_t v4, std::int32_t& isens,
            std::int32_t& num);
// The end nodes of each local edge (2 words each) and, for volumes, the nodes of each local
// face (4 words each, 0 after the last).
void listen(std::int32_t code, std::span<const std::int32_t> nodes, std::span<std::int32_t> edges,
            std::span<std::int32_t> faces);
// The local vertex at end I (1 or 2) of local edge J of CODE.
std::int32_t somare(std::int32_t i, std::int32_t j, std::int32_t code);

} // namespace ops
