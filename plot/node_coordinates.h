// The coordinates of the nodes of a mesh in space whose nodes are not its points.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/super_array.h"

namespace plot {

// 3 x 7 table of node counts per element kind; row 7 (index 6) holds the interior nodes of a
// tetrahedron, a pentahedron and a hexahedron.
using InteriorTable = std::array<std::array<std::int32_t, 3>, 7>;

// The triangular and quadrangular faces of an element code (-100 for codes 8 to 10).
void typfac(std::int32_t ncge, std::int32_t& ntri, std::int32_t& nqua);
// Fills the interior-node entry of the element's kind in row 7 of TABLE.
void noefac(std::int32_t ncge, std::int32_t n1, std::int32_t iset, std::int32_t iseq,
            std::int32_t isete, std::int32_t isepe, std::int32_t isehe, InteriorTable& table,
            std::int32_t& flag);
// Decodes the record at IA of N5 (IA moves past it) and copies the NDIM coordinates of each
// of its points, from COOR (NOP4), into COOREL. A reference kind that does not fit the
// element writes its message and stops the run.
void clno5c(std::int32_t ndim, std::int32_t ncopnp, std::span<const std::int32_t> n5,
            std::int32_t& ia, std::int32_t& ncge, std::int32_t& nsd, std::int32_t& nno,
            std::span<std::int32_t> nodes, std::int32_t& npo, std::span<std::int32_t> points,
            std::span<const float> coor, std::span<float> coorel);
// Writes the coordinates of the NNO nodes of one element into COORDINATES (3 per node);
// FLAG 0 when the node list starts with the element's points, 1 when it holds only the
// nodes beyond them.
void corno1(std::int32_t ndim, std::int32_t n1, std::int32_t iset, std::int32_t iseq,
            const InteriorTable& table, std::int32_t ncge, std::int32_t nno,
            std::span<const std::int32_t> nodes, std::int32_t npo,
            std::span<const std::int32_t> points, std::span<const float> coorel,
            std::span<float> coordinates, std::int32_t flag);
// The coordinates of every node of the mesh at LEVEL (FILE 0: kept in M).
void noenop(base::SuperArray& M, std::int32_t file, std::int32_t level,
            std::span<float> coordinates);

} // namespace plot
