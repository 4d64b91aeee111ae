// The lattice of one coarse element and its regular sub-elements: numbering of the lattice
// points, the points strictly inside a volume element, the sub-element records and the
// references they inherit from the coarse element.
//
// MATR, the lattice: 3 words per position (point number; kind 1 coarse vertex, 2 point inside
// a coarse edge, 3 point inside a coarse face, 4 interior point, 0 outside; local number of
// the vertex, edge or face), the first index fastest, extents P+2 (segment), (P+2)^2
// (triangle), (P1+2)(P2+2) (quadrangle), (P+2)^3 (tetrahedron), (P1+2)^2 (P2+2)
// (pentahedron), (P1+2)(P2+2)(P3+2) (hexahedron).
//
// ELEM, the sub-element records, 36 words each: 1-8 vertices, 9 sub-domain, 10 reference kind
// (0 none, 3 vertices, 2 edges and vertices, 1 faces, edges and vertices), 11-18 vertex
// references, 19-30 edge references, 31-36 face references.
#pragma once

#include <cstdint>
#include <span>

#include "gen2d/subdivide/catalogue.h"

namespace subdiv {

inline constexpr std::int32_t ELEM_WORDS = 36;

// The coarse element record: code, code of the sub-elements, sub-domain, 8 vertex slots.
using CoarseRow = std::span<const std::int32_t>;

// What the lattice routines share: the coarse element, the references of its points indexed
// by point number, its filled slots, the running point counter, and the arrays they fill.
struct LatticeJob {
    CoarseRow row;                       // 11 words
    std::span<const std::int32_t> vrefs; // vertex references by point number
    IntCols arete, face;                 // the slots of the element
    std::int32_t& next_point;            // the next free point number
    std::span<std::int32_t> matr;        // the lattice
    std::span<float> coor;               // 3 reals per point
    std::span<std::int32_t> ncge;        // one code per sub-element
    std::span<std::int32_t> elem;        // 36 words per sub-element
    std::int32_t& count;                 // sub-elements so far
    std::int32_t ndim = 2;
    std::int32_t level = 0; // print level handed to the interior points
};

// The lattice routine of each kind; P are the interior point counts of the local edges named
// (edge 1; edges 1 and 2; edge 1; edges 1 and 4; edges 1, 2 and 5).
void numseg(LatticeJob& job, std::int32_t p);
void numtri(LatticeJob& job, std::int32_t p);
void numqua(LatticeJob& job, std::int32_t p1, std::int32_t p2);
void numtet(LatticeJob& job, std::int32_t p);
void numpen(LatticeJob& job, std::int32_t p1, std::int32_t p2);
void numhex(LatticeJob& job, std::int32_t p1, std::int32_t p2, std::int32_t p3);

// The cutting routine of each kind: the numbered lattice of the job's element into its
// sub-elements, each with the references it inherits from the coarse element's lists VR
// (vertices), ER (edges) and FR (faces; none for the segment) and its orientation check.
using Refs = std::span<const std::int32_t>;
void decseg(LatticeJob& job, std::int32_t p, Refs vr, Refs er);
void dectri(LatticeJob& job, std::int32_t p, Refs vr, Refs er, Refs fr);
void decqua(LatticeJob& job, std::int32_t p1, std::int32_t p2, Refs vr, Refs er, Refs fr);
void dectet(LatticeJob& job, std::int32_t p, Refs vr, Refs er, Refs fr);
void decpen(LatticeJob& job, std::int32_t p1, std::int32_t p2, Refs vr, Refs er, Refs fr);
void dechex(LatticeJob& job, std::int32_t p1, std::int32_t p2, std::int32_t p3, Refs vr, Refs er,
            Refs fr);

// The number of sub-elements that the lattice of CODE with counts P1, P2, P3 gives, and the
// words of its MATR (64-bit: large counts are refused by the allocator, not wrapped).
std::int64_t sub_element_count(std::int32_t code, std::int64_t p1, std::int64_t p2,
                               std::int64_t p3);
std::int64_t lattice_words(std::int32_t code, std::int64_t p1, std::int64_t p2, std::int64_t p3);

// The references of one sub-element (record REC of ELEM), from the (kind, local number) of
// its vertices and the reference lists VR, ER, FR of the coarse element.
void refsub(std::int32_t code, std::span<std::int32_t> elem, std::int32_t rec,
            std::span<const std::int32_t> kinds, std::span<const std::int32_t> locals,
            std::span<const std::int32_t> vr, std::span<const std::int32_t> er,
            std::span<const std::int32_t> fr);
// The same for each kind: segment, triangle, quadrangle, tetrahedron, pentahedron, hexahedron.
using Elem = std::span<std::int32_t>;
inline void refseg(Elem e, std::int32_t k, Refs ki, Refs lo, Refs vr, Refs er) {
    refsub(2, e, k, ki, lo, vr, er, {});
}
inline void reftri(Elem e, std::int32_t k, Refs ki, Refs lo, Refs vr, Refs er, Refs fr) {
    refsub(3, e, k, ki, lo, vr, er, fr);
}
inline void refqua(Elem e, std::int32_t k, Refs ki, Refs lo, Refs vr, Refs er, Refs fr) {
    refsub(4, e, k, ki, lo, vr, er, fr);
}
inline void reftet(Elem e, std::int32_t k, Refs ki, Refs lo, Refs vr, Refs er, Refs fr) {
    refsub(5, e, k, ki, lo, vr, er, fr);
}
inline void refpen(Elem e, std::int32_t k, Refs ki, Refs lo, Refs vr, Refs er, Refs fr) {
    refsub(6, e, k, ki, lo, vr, er, fr);
}
inline void refhex(Elem e, std::int32_t k, Refs ki, Refs lo, Refs vr, Refs er, Refs fr) {
    refsub(7, e, k, ki, lo, vr, er, fr);
}

// The straight maps of the volume kinds: X from the reference coordinates and the vertex
// points IS (3 reals per point in COOR).
void tranp1(float xi, float eta, float zeta, std::span<const std::int32_t> is,
            std::span<const float> coor, float x[3]);
void tranr1(float xi, float eta, float zeta, std::span<const std::int32_t> is,
            std::span<const float> coor, float x[3]);
void tranq1(float xi, float eta, float zeta, std::span<const std::int32_t> is,
            std::span<const float> coor, float x[3]);

// The interior point P at steps (I, J, K) of a volume lattice whose boundary is complete.
void tetint(std::int32_t p, std::span<float> coor, std::int32_t np,
            std::span<const std::int32_t> matr, std::int32_t i, std::int32_t j, std::int32_t k,
            std::int32_t level);
void penint(std::int32_t p1, std::int32_t p2, std::span<float> coor, std::int32_t np,
            std::span<const std::int32_t> matr, std::int32_t i, std::int32_t j, std::int32_t k,
            std::int32_t level);
void hexint(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::span<float> coor,
            std::int32_t np, std::span<const std::int32_t> matr, std::int32_t i, std::int32_t j,
            std::int32_t k, std::int32_t level);

} // namespace subdiv
