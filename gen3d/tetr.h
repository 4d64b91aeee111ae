// TETR: a mesh cut into triangles and tetrahedra. Every quadrangle gives 2 triangles, every
// pentahedron 3 tetrahedra and every hexahedron 6; the diagonal of each quadrilateral face
// depends only on the node numbers of the face, so that the result is conforming. The
// references of the faces and edges of each element go to the new faces and edges that lie in
// them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/mesh_tables.h"
#include "base/super_array.h"

namespace gen3d {

// The whole of TETR: the mesh of (NF1, NIVEA1) cut into the mesh of (NF2, NIVEA2).
void dtri3d(base::SuperArray& M, std::int32_t nf1, std::int32_t nivea1, std::int32_t nf2,
            std::int32_t nivea2, std::int32_t option);

// The pieces of one tetrahedron, pentahedron or hexahedron of nodes NODES: COUNT tetrahedra
// of 4 local vertices each. Another code stops with code 84; codes without a split stop.
void de3dt2(std::span<const std::int32_t> nodes, std::int32_t ncge,
            std::span<std::array<std::int32_t, 4>> pieces, std::int32_t& count,
            std::int32_t option);
// The split of the three diagonal codes of a pentahedron (faces 2, 3, 5) and of the six of a
// hexahedron; COUNT 0 when the combination has none.
void dpent1(std::span<const std::int32_t> codes, std::span<std::array<std::int32_t, 4>> pieces,
            std::int32_t& count);
void dhext1(std::span<const std::int32_t> codes, std::span<std::array<std::int32_t, 4>> pieces,
            std::int32_t& count, std::int32_t option);

// One element record of NOP5 from position IP (1-based; moved to the next record): its code,
// sub-domain, nodes and points, and its references as one vector, vertices first, then edges,
// then faces.
void clnoq5(std::span<const std::int32_t> n5, std::int32_t& ip, std::int32_t ncopnp,
            std::int32_t& ncge, std::int32_t& nsd, std::int32_t& nbn,
            std::span<std::int32_t, 8> nodes, std::int32_t& nbp, std::span<std::int32_t, 8> points,
            std::span<std::int32_t, 26> refs);

// Shrinks the named array NAME in place to NVAL values (only when that frees more than 10
// words); a missing array, a growth or a length of 0 or less stop with code 86.
void ajuste(base::SuperArray& M, std::string_view name, std::int32_t nval);
// The length in values, type and address (0 when absent) of the named array NAME.
void cherch(base::SuperArray& M, std::string_view name, std::int32_t& nval, std::int32_t& itype,
            std::int32_t& iadr);

} // namespace gen3d
