// Pairing of a finished triangulation into a mesh made mostly of quadrangles (qdrglr): a depth
// first walk over the triangles merges each triangle with its only free child (cquad1), splits
// a deeper triangle with two free children into three quadrangles around its centroid
// (cquad3), and keeps the triangles that stay single.
//
// Tables (1-based words): GEO and VOI 3 words per triangle, side j opposite vertex j, a
// neighbour entry below 1 on the boundary; AVO the index of the shared side in the neighbour;
// QUA 4 words per element, quadrangles first, then triangles with a fourth word 0; VSB the taken
// flag, MAR the tree link (-1 at the start triangle), PIL the walk's 3-word records; NOE the ball
// table, 10 words per point (count, then at most 9 elements). The clean-up passes then improve
// the element table in place.
#pragma once

#include <cstdint>
#include <span>

namespace ops {

inline constexpr std::int32_t kBallWords = 10;

// MPT and NNO 1 word per point, ELS and MEL 1 word per triangle: the work tables of the
// clean-up passes that follow the pairing.
struct PairingTables {
    std::span<std::int32_t> avo, qua, vsb, mar, pil, noe, mpt, els, mel, nno;
};

// NB1 contour points and NB2 given points are fixed: they keep their numbers and places. NP
// grows by the centroids added (at most NPMAX, also bounded by the room of COR) and drops by the
// points that the clean-up removes, the others numbered without gaps; NT returns the number of
// elements NE, NQ the number of quadrangles among them.
void qdrglr(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t& nt, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t& nq, const PairingTables& w);

// The start triangle: first one with two boundary sides, else one, else the first.
std::int32_t trgdeb(std::int32_t nt, std::span<const std::int32_t> voi,
                    std::span<const std::int32_t> mar);
void arevoi(std::int32_t nt, std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
            std::span<std::int32_t> avo);
// Number of free children of T (0 when T is taken itself); JLAST the side of the last one.
std::int32_t nbfils(std::int32_t t, std::span<const std::int32_t> voi,
                    std::span<const std::int32_t> mar, std::span<const std::int32_t> vsb,
                    std::int32_t& jlast);

} // namespace ops
