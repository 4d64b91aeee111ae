// The codec of the element records of NOP5, the last array of the mesh structure NOPO.
//
// Record layout (words from the record's first): 1 code, 2 count r of associated words
// (0 without a reference part, else 1 + the number of references), 3 sub-domain, 4 node count
// n, 5..4+n nodes; when NCOPNP = 0 the point count p and the p points; when r > 0 the
// reference kind (1 faces, edges, vertices; 2 edges, vertices; 3 vertices), then the
// references of the parts of that kind in the order faces, edges, vertices.
#pragma once

#include <cstdint>
#include <span>

namespace gen2d {

// Encodes NE elements into N5 (LMAX words of room). NDES holds for each element its code,
// its sub-domain and its vertex numbers; NRSOM, NRARE, NRFAC one reference per vertex, edge
// and face of each element. LNOP5 (out) the words written; NDSR and NDSD are raised to the
// highest reference stored and the highest sub-domain met; the nine counts NEPO .. NEF are
// incremented.
void conop5(std::span<std::int32_t> n5, std::int32_t lmax, std::int32_t ne,
            std::span<const std::int32_t> ndes, std::span<const std::int32_t> nrsom,
            std::span<const std::int32_t> nrare, std::span<const std::int32_t> nrfac,
            std::int32_t& lnop5, std::int32_t& ndsr, std::int32_t& ndsd, std::int32_t& nepo,
            std::int32_t& nseg, std::int32_t& ntri, std::int32_t& nqua, std::int32_t& ntet,
            std::int32_t& npent, std::int32_t& nhex, std::int32_t& nsup, std::int32_t& nef);

// Decodes the record that starts at word I of N5: code, sub-domain, nodes, points (the nodes
// when NCOPNP = 1), the NDIM coordinates of each point taken from COOR (NOP4) into COOREL,
// and the references in REFS in the order faces, edges, vertices, absent parts 0. On return
// I is the position of the next record.
void clnop5(std::int32_t ndim, std::int32_t ncopnp, std::span<const std::int32_t> n5,
            std::int32_t& i, std::int32_t& ncge, std::int32_t& nsd, std::int32_t& nbn,
            std::span<std::int32_t> noeuds, std::int32_t& nbp, std::span<std::int32_t> points,
            std::span<const float> coor, std::span<float> coorel, std::span<std::int32_t> refs);

// The position of the record that follows the record starting at word I of N5.
std::int32_t isnop5(std::span<const std::int32_t> n5, std::int32_t i, std::int32_t ncopnp);

// Copies the record that starts at the first word of N5IN to N5OUT, drops from the copy the
// leading reference parts that are all zero, and returns in LONG the length of the copy.
// N5OUT may lie on the same words as N5IN, at or before it.
void comno5(std::span<const std::int32_t> n5in, std::int32_t ncopnp, std::span<std::int32_t> n5out,
            std::int32_t& long_);

} // namespace gen2d
