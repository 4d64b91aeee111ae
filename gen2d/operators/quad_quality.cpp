#include "gen2d/operators/quad_quality.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gen2d/triangulate/kernel.h"

namespace ops {

void meselq(std::span<const float> xy, std::span<const std::int32_t> qua, std::int32_t k, float& q,
            std::int32_t& istat) {
    q = 0.0f;
    istat = 4;
    if (k < 1 || static_cast<std::size_t>(k) > qua.size() / 4) return;
    const std::size_t b = 4 * static_cast<std::size_t>(k) - 4;
    if (qua[b] < 1) return;
    // The four corners copied into a local table of points 1..4.
    std::array<float, 8> local{};
    const std::size_t npoints = xy.size() / 2;
    for (std::size_t j = 0; j < 4; ++j) {
        const std::int32_t p = qua[b + j];
        if (p < 1 || static_cast<std::size_t>(p) > npoints) return;
        local[2 * j] = xy[2 * static_cast<std::size_t>(p) - 2];
        local[2 * j + 1] = xy[2 * static_cast<std::size_t>(p) - 1];
    }
    // Corner triangle j has vertex j + 1 (cyclically) in the middle.
    static constexpr std::array<std::int32_t, 12> corners = {1, 2, 3, 2, 3, 4, 3, 4, 1, 4, 1, 2};
    std::array<float, 4> qj{};
    std::int32_t flagged = 0;
    for (std::int32_t j = 1; j <= 4; ++j) {
        float area = 0.0f;
        std::int32_t s = 0;
        tri::mesele(local, corners, j, qj[static_cast<std::size_t>(j - 1)], area, s);
        if (s == 2 || qj[static_cast<std::size_t>(j - 1)] <= 0.06666667f) ++flagged;
    }
    // The inverse of the quality of a right isosceles triangle, so that a square scores 1.
    const float c = std::sqrt(6.0f) * (2.0f + std::sqrt(2.0f)) / 6.0f;
    const float qmin = std::min({qj[0], qj[1], qj[2], qj[3]});
    q = (((qj[0] + qj[1] + qj[2] + qj[3]) * 0.25f + 9.0f * qmin) * c) / 10.0f;
    static constexpr std::array<std::int32_t, 5> by_count = {0, 1, 3, 2, 2};
    istat = by_count[static_cast<std::size_t>(flagged)];
}

} // namespace ops
