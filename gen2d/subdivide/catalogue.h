// The catalogue of the element kinds that the subdivision cuts (codes 2 to 7: segment,
// triangle, quadrangle, tetrahedron, pentahedron, hexahedron): local numbering of their edges
// and faces, the faces at each vertex, the placing of the points of a coarse edge or face into
// an element's own slots, and the orientation measure of an element.
//
// Stored order of the points inside a coarse edge: from its smaller-numbered end to the other.
// Inside a triangular face w1 < w2 < w3 with P points per side: row r = 1 .. P-1 (from the
// side w1 w2 towards w3), place a2 within the row (from w1 towards w2), row r holding P - r
// points. Inside a quadrangular face (w1 smallest, w2 its smaller neighbour, w3 opposite):
// point (I, J), I steps from w1 towards w2, J from w1 towards w4, at place I + (J - 1) M1. The
// local frame inside an element is the same with the face's vertices in face-table order.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/blocks.h"
#include "gen2d/mesh/word_access.h"

namespace subdiv {

// The point class bounds of the cut mesh: 1 the last coarse vertex, 2 the last point inside a
// coarse edge, 3 the last point inside a coarse face, 4 the interior point count of the face
// being entered.
struct Coldeb : base::WordBlock<4> {};
extern Coldeb coldeb;

// A column-major table of values (row index fastest), seen with 1-based (row, column); every
// access is checked against the words it lies on.
template <class T> struct Cols {
    std::span<T> w;
    std::int64_t ld = 1;
    const char* routine = "SUBDIV";
    T& operator()(std::int64_t i, std::int64_t j) const {
        return gen2d::wd(w, (j - 1) * ld + i, routine);
    }
};
using IntCols = Cols<std::int32_t>;

// Word K (from 1) of a span, checked.
template <class T> T& at(std::span<T> s, std::int64_t k, const char* routine = "SUBDIV") {
    return gen2d::wd(s, k, routine);
}

// ---- constant tables
// Local edges: ends (1-based local vertices) of edge i of a code 3 to 7.
std::int32_t edge_count(std::int32_t code);   // 1 for the segment, 3, 4, 6, 9, 12
std::int32_t face_count(std::int32_t code);   // 1 for plane kinds, 4, 5, 6
std::int32_t vertex_count(std::int32_t code); // 2, 3, 4, 4, 6, 8; 0 outside 2..7
std::int32_t edge_end(std::int32_t code, std::int32_t i, std::int32_t end);
// Local faces: vertex k (1..4) of face d, 0 in the fourth place of a triangular face.
std::int32_t face_vertex(std::int32_t code, std::int32_t d, std::int32_t k);
// The number of vertices of face d (3 or 4).
std::int32_t face_size(std::int32_t code, std::int32_t d);
// The three faces at local vertex v of a volume code, ascending (k = 1..3).
std::int32_t vertex_face(std::int32_t code, std::int32_t v, std::int32_t k);

// ---- small services
// Face key B of the vertex numbers A: ascending, the largest last.
void tri4(std::span<const std::int32_t, 4> a, std::span<std::int32_t, 4> b);
std::array<std::int32_t, 4> tri4(const std::array<std::int32_t, 4>& a);
void swapi(std::int32_t& i, std::int32_t& j);

// ---- orientation
// The orientation measure of an element of CODE with vertex numbers IS (point numbers into
// COOR, 3 reals per point); FLAG 0 positive (and for codes outside 3..7), 1 negative, -1 zero.
float sigvol(std::int32_t code, std::span<const std::int32_t> is, std::span<const float> coor,
             std::int32_t& flag);
// Checks sub-element K, whose record begins at ELEM(36 (K - 1) + 1), and prints the diagnosis
// of a negative or flat one; FLAG as sigvol gives it.
void vervol(std::span<const std::int32_t> elem, std::int32_t k, std::int32_t code,
            std::span<const float> coor, std::int32_t& flag);

// ---- slots of one element
// The per-element slots that areper and facper fill (their layout as the cutting keeps it):
//   ka, kf   one flag per local edge and per local face
//   nb       12 x 3: count and the two ends (ascending) of an edge side
//   arete    leading dimension the edge count: (i,1) reference, (i,2) P, (i,3..) points
//   face     leading dimension the face count: (d,1) reference, (d,2..) points
struct Slots {
    IntCols nb, arete, face;
    std::span<std::int32_t> ka, kf;
};

// Places one coarse edge (ends E1 < E2, its P interior points POINTS) into its local edge.
void areper(std::int32_t code, std::span<const std::int32_t> is, std::int32_t ref, std::int32_t e1,
            std::int32_t e2, std::span<const std::int32_t> points, std::int32_t p, Slots& s);
// Places one coarse face (face key KEY, its interior points POINTS in stored order) into its
// local face; nb rows 1..4 hold the face's sides in its own cyclic order.
void facper(std::int32_t code, std::span<const std::int32_t> is, std::int32_t ref,
            std::span<const std::int32_t, 4> key, std::span<const std::int32_t> points, Slots& s);
// Turns the points of a triangular face (local vertices U) into face(d, 2..).
void factet(IntCols face, std::span<const std::int32_t> stored, std::int32_t d,
            std::span<const std::int32_t> u, std::int32_t p);
// Turns the points of a quadrangular face (local vertices U, P1 along u1 u2, P2 along u2 u3).
void fachex(IntCols face, std::span<const std::int32_t> stored, std::int32_t d,
            std::span<const std::int32_t> u, std::int32_t p1, std::int32_t p2);
// Pentahedron face d: factet for faces 1 and 4 (P1), fachex for 2, 3 and 5.
void facpen(IntCols face, std::span<const std::int32_t> stored, std::int32_t d,
            std::span<const std::int32_t> u, std::int32_t p1, std::int32_t p2);

} // namespace subdiv
