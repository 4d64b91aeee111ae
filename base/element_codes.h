// Counts by element code: vertices, edges and faces that carry references in an element
// record, and the edges and faces of the topology structure GEOM.
//
//   code  kind           vertices edges faces | topology edges faces
//    1    node               1      0     0   |        0       0
//    2    segment            2      0     0   |        1       1
//    3    triangle           3      3     0   |        3       1
//    4    quadrangle         4      4     0   |        4       1
//    5    tetrahedron        4      6     4   |        6       4
//    6    pentahedron        6      9     5   |        9       5
//    7    hexahedron         8     12     6   |       12       6
//    8    super-element   -100   -100  -100   |     -100    -100
//    9    hinge              3      2     0   |        2       1
//   10    hinge              6      6     0   |        6       1
#pragma once

#include <cstdint>

namespace base {

inline constexpr std::int32_t NCGE_MAX = 10;

// The vertex count; a code outside 1..10 writes its message and stops with code 10.
std::int32_t nbsome(std::int32_t ncge);
// The other counts; a code outside 1..10 gives 0 (callers pass only valid codes).
std::int32_t nbaret(std::int32_t ncge);
std::int32_t nbface(std::int32_t ncge);
std::int32_t nbareg(std::int32_t ncge);
std::int32_t nbfacg(std::int32_t ncge);

} // namespace base
