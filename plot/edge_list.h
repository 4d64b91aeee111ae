// The edge list of a plane mesh: every edge once, with its reference and whether it lies on
// the boundary, and the marks of the boundary points.
#pragma once

#include <cstdint>
#include <span>

namespace plot {

// Heap sort of the keys K(1..N), ascending; each move of a key moves its multiplicity MULT
// and the first three words of its entry of E.
void trirec(std::span<std::int64_t> k, std::span<std::int32_t> mult, std::span<std::int32_t> e,
            std::int32_t n);

// Builds the edge list E (4 words per edge: points, reference, code) of the NE elements of
// N5, at most NBMAX entries before the merge; NBAR the entries kept, PM (NP words) 1 for the
// points of the boundary. Keys are 64-bit, so meshes of any number of points sort right.
// False, after its message, when the mesh has more edges than NBMAX.
bool consar(std::int32_t ne, std::int32_t np, std::int32_t ncopnp, std::span<const std::int32_t> n5,
            std::span<std::int32_t> e, std::int32_t nbmax, std::int32_t& nbar,
            std::span<std::int32_t> pm);

} // namespace plot
