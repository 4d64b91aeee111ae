// The topology structure GEOM of a mesh: faces of the elements, edges of the faces, boundary
// flags, connected components and the references of edges and vertices.
//
// Arrays (table algeom): GEO0 the descriptor (32 words), GEO1 none, GEO2 the 20
// characteristics (1 NDIM, 2 NBSOM, 3 NBARET, 4 NBFAC, 5 NBVOL, 6 NTRI, 7 NQUA, 8 NTETR,
// 9 NPENT, 10 NHEX, 11 NBSF, 12 NBAF, 13 NBFF, 14 components of the mesh, 15 components of
// the boundary), GEO3 per element (nf, nf signed face positions, sub-domain), GEO4 per face
// (number, signed count n, |n| signed edge numbers, reference), GEO5 per edge (+-S1, S2,
// reference; S1 > S2, + for a boundary edge), GEO6 the one-word coordinates, GEO7 the vertex
// references.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/super_array.h"

namespace base {

// The item of a face of two vertices V1, V2 (the segment's local order) is V1 * 100000 + V2
// when that fits in 32 bits. The face-builder also hands the two vertices themselves to the
// edge-builder beside GEO4, so that meshes of any number of points (vertex numbers of 100000
// and more included) get their edges right.
inline constexpr std::int64_t FACE_KEY_BASE = 100000;
struct SegmentKey {
    std::int32_t pos;    // position of the face record in GEO4
    std::int32_t v1, v2; // its two vertices, in the order of the segment
};

// Builds the GEOM of the mesh at level NVNOPO (read from file NFNOPO when not 0) at level
// NVGEOM, prints it by the print level and saves it on file NFGEOM when NFGEOM > 0. IOPT
// (in/out): 0 or less, the components are computed and IOPT receives the number of
// components of the boundary; positive, they are not computed.
void nopgeo(SuperArray& M, std::int32_t nfnopo, std::int32_t nvnopo, std::int32_t nfgeom,
            std::int32_t nvgeom, std::int32_t& iopt);

// Copies the mesh of level NIV (file NF) to level NIVNEW with the nodes made equal to the
// points, and saves the copy's table (file NFNEW).
void compre(SuperArray& M, std::int32_t niv, std::int32_t nf, std::int32_t nivnew,
            std::int32_t nfnew);

// Builds GEO2 to GEO7. TNOPO is the NOPO table from its NOP1 triple on (alnopo words 5-19),
// TGEOM the GEOM table from its GEO1 triple on (algeom words 5-25), whose addresses and
// lengths are filled.
void cogeo1(SuperArray& M, std::span<std::int32_t> tnopo, std::span<std::int32_t> tgeom,
            std::int32_t& iopt);

// Builds GEO3 and GEO4 from the first NBVOL records of NOP5. LGEO4 in: the room of GEO4,
// out: the words used. WORK holds NBSOM words. The keys of the faces of two vertices are
// appended to SEGKEYS.
void coelfa(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t ianop5,
            std::int32_t nbvol, std::span<std::int32_t> geo3, std::span<std::int32_t> geo4,
            std::int32_t& lgeo4, std::int32_t& nbfac, std::int32_t& nbftri, std::int32_t& nbfqua,
            std::span<std::int32_t> work, std::int32_t nbsom, std::int32_t& nbff,
            std::vector<SegmentKey>& segkeys);

// Builds GEO5 from the NBFAC faces of GEO4 and turns the face items into signed edge numbers.
// LGEO5 in: the room of GEO5, out: 3 * NBARET. SEGKEYS: the keys of the faces of two
// vertices (when empty, they are read from the faces' items).
void coar3d(std::int32_t ndim, std::span<std::int32_t> geo4, std::int32_t nbfac,
            std::span<std::int32_t> geo5, std::int32_t& lgeo5, std::int32_t& nbaret,
            std::span<std::int32_t> work, std::int32_t nbsom, std::int32_t& nbaf,
            std::span<const SegmentKey> segkeys = {});

// NBS the vertices of the edges considered (boundary edges only when IBORD = 1), NCOMP their
// connected components.
void coarbr(std::span<const std::int32_t> geo5, std::int32_t nbaret, std::span<std::int32_t> work,
            std::int32_t nbsom, std::int32_t& ncomp, std::int32_t& nbs, std::int32_t ibord);

// Fills the references of the edges (GEO5 word 3) and of the vertices (GEO7) from the NE
// records of NOP5.
void coreas(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t ianop5,
            std::int32_t ne, std::span<const std::int32_t> geo3, std::span<const std::int32_t> geo4,
            std::span<std::int32_t> geo5, std::span<std::int32_t> geo7);

} // namespace base
