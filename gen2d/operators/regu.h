// REGU: the free points of a plane mesh of triangles and quadrangles moved towards the mean of
// the centres of their elements, a move being kept only when the elements around the point do
// not get worse. The element records and the point numbers stay as they are.
#pragma once

#include <cstdint>
#include <span>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace ops {

// The smoothed mesh of (NF1, LEVEL1) goes to (NF2, LEVEL2) after NITER sweeps; the first COUNT
// point numbers of LIST stay where they are.
void regma2(base::SuperArray& M, std::int32_t nf1, std::int32_t level1, std::int32_t nf2,
            std::int32_t level2, std::int32_t niter, std::span<const std::int32_t> list,
            std::int32_t count);

// Per element (5 words: code, up to 4 points) and per point its number of element occurrences.
void nbelpo(base::SuperArray& M, base::Alnopo& table, std::int32_t np, std::int32_t ne,
            std::span<std::int32_t> npoi, std::span<std::int32_t> npel);
// The element lists of the points into NUME (per point a count word and its elements); NPOI
// becomes the position of each point's count word, 0 for a point that may not move (a vertex
// reference, or elements of several sub-domains).
void numel(base::SuperArray& M, base::Alnopo& table, std::span<std::int32_t> npoi,
           std::span<std::int32_t> sdel, std::int32_t np, std::int32_t ne, std::int32_t total,
           std::span<std::int32_t> nume);
// Fixes the ends of the edges met once in the edge table (the boundary) and the listed points.
void nufr(std::span<const std::int32_t> nare, std::int32_t nedges, std::span<const std::int32_t> ns,
          std::int32_t np, std::span<std::int32_t> npoi, std::span<const std::int32_t> list,
          std::int32_t count);
// NITER sweeps of barycentric smoothing over COOR (NDIM values per point, a copy of NOP4).
void regbar(std::span<const float> nop4, std::span<const std::int32_t> nume,
            std::span<const std::int32_t> npoi, std::int32_t np, std::span<const std::int32_t> npel,
            std::int32_t ne, std::int32_t ndim, std::int32_t niter, std::span<float> coor);

} // namespace ops
