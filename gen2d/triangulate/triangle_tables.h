// Checked access to the words of the kernel's tables seen as spans: vertex k of triangle t,
// its neighbour across side k, the coordinates of point p. An index outside its table is a
// fault of the program, reported and ended at once (never a stray read or write).
#pragma once

#include <cstdint>
#include <span>

#include "gen2d/mesh/word_access.h"

namespace tri {

// Vertex K (1 to 3) of triangle T.
inline std::int32_t& vtx(std::span<std::int32_t> geo, std::int64_t t, std::int64_t k) {
    return gen2d::wd(geo, 3 * (t - 1) + k, "TRIANG");
}
inline std::int32_t vtx(std::span<const std::int32_t> geo, std::int64_t t, std::int64_t k) {
    return gen2d::wd(geo, 3 * (t - 1) + k, "TRIANG");
}
// The neighbour of T across its side K.
inline std::int32_t& nbr(std::span<std::int32_t> voi, std::int64_t t, std::int64_t k) {
    return gen2d::wd(voi, 3 * (t - 1) + k, "VOISIN");
}
// X and Y of point P.
inline float& px(std::span<float> xy, std::int64_t p) {
    return gen2d::wd(xy, 2 * p - 1, "COORD");
}
inline float& py(std::span<float> xy, std::int64_t p) {
    return gen2d::wd(xy, 2 * p, "COORD");
}
inline float px(std::span<const float> xy, std::int64_t p) {
    return gen2d::wd(xy, 2 * p - 1, "COORD");
}
inline float py(std::span<const float> xy, std::int64_t p) {
    return gen2d::wd(xy, 2 * p, "COORD");
}

// In triangle N (when not 0), the neighbour entry FROM becomes TO.
inline void relink(std::span<std::int32_t> voi, std::int32_t n, std::int32_t from,
                   std::int32_t to) {
    if (n == 0) return;
    for (std::int64_t k = 1; k <= 3; ++k)
        if (nbr(voi, n, k) == from) {
            nbr(voi, n, k) = to;
            return;
        }
}

// The vertex that follows position K (1 to 3) cyclically.
inline constexpr std::int32_t next3(std::int32_t k) {
    return k % 3 + 1;
}

} // namespace tri
