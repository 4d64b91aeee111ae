// The fast spacing filter of TRIH against a brute-force reference: random points whose sizes
// span several decades (a fine cluster, a spread of middle sizes and a few points as large as
// a third of the range), candidates drawn near chained points, on the rim of their reach and
// anywhere, and chained points moved and resized now and then. Every candidate gets the same
// answer as a scan of all chained points with the described test (a point of nonzero size,
// chained within the candidate's rings, at a distance of at most 0.345 times the sum of the
// sizes), and the same as the described grid search; the head and link tables stay those of
// the described grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gen2d/triangulate/point_grid.h"

namespace {

using F = std::vector<float>;

constexpr std::int32_t kCells = 128;
constexpr float kStep = 16777216.0f / kCells; // the cell step of the described grid

struct Draw {
    const char* name;
    unsigned seed;
    float fine_share;  // share of the points drawn in the fine cluster
    float large_share; // share of the points as large as a third of the range
    float smallest;    // sizes of the cluster, log-uniform from SMALLEST to 100 SMALLEST
    int initial;       // points chained before the candidates come
};

// From a fine index of 2048 cells a side (the median size small) to one of 128 (the median
// size large), always with points whose reach covers much of the range.
const Draw draws[] = {
    {"fine_median", 11, 0.7f, 0.01f, 20.0f, 3000},
    {"middle_median", 12, 0.4f, 0.02f, 200.0f, 2000},
    {"large_median", 13, 0.1f, 0.05f, 2000.0f, 800},
    {"sizes_down_to_one", 14, 0.5f, 0.01f, 1.0f, 2000},
};

// The names in the test list.
void PrintTo(const Draw& d, std::ostream* os) {
    *os << d.name;
}

// The brute-force reference: every chained point with the cell it was chained in.
struct Reference {
    std::vector<std::int32_t> points, cell_x, cell_y;

    static std::int32_t cell(float v) { return static_cast<std::int32_t>(v / kStep); }

    void chain(const F& xy, std::int32_t p) {
        points.push_back(p);
        cell_x.push_back(cell(xy[2 * p - 2]));
        cell_y.push_back(cell(xy[2 * p - 1]));
    }

    bool accepts(const F& xy, const F& poi, std::int32_t c) const {
        const float x = xy[2 * c - 2], y = xy[2 * c - 1], h = poi[static_cast<std::size_t>(c - 1)];
        const std::int32_t ix = cell(x), iy = cell(y);
        const std::int32_t r = std::max(1, static_cast<std::int32_t>(h / kStep));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::int32_t k = points[i];
            const float pk = poi[static_cast<std::size_t>(k - 1)];
            if (pk == 0 || std::abs(cell_x[i] - ix) > r || std::abs(cell_y[i] - iy) > r) continue;
            const float dx = xy[2 * k - 2] - x, dy = xy[2 * k - 1] - y;
            if (std::sqrt(dx * dx + dy * dy) <= 0.345f * (pk + h)) return false;
        }
        return true;
    }
};

class PointFilterDraws : public ::testing::TestWithParam<Draw> {};

TEST_P(PointFilterDraws, SameAnswersAsAScanOfAllPoints) {
    const Draw d = GetParam();
    const std::int32_t npmax = 9000;
    std::mt19937 rng(d.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The cluster lies in a square of 1/16 of the range near its middle; the others anywhere
    // inside the range.
    const float lo = 7.0e6f, span = 1.0e6f;
    const auto log_uniform = [&](float a, float b) { return a * std::pow(b / a, unit(rng)); };
    F xy(2 * static_cast<std::size_t>(npmax) + 2, 0), poi(static_cast<std::size_t>(npmax) + 1, 0);
    // A new point at P: where and how large; now and then of size 0 (ignored by the filter).
    const auto draw_point = [&](std::int32_t p) {
        const float kind = unit(rng);
        float x, y, h;
        if (kind < d.fine_share) {
            x = lo + span * unit(rng);
            y = lo + span * unit(rng);
            h = log_uniform(d.smallest, 100 * d.smallest);
        } else if (kind < d.fine_share + d.large_share) {
            x = 1.0f + 1.6e7f * unit(rng);
            y = 1.0f + 1.6e7f * unit(rng);
            h = log_uniform(1.0e6f, 5.5e6f);
        } else {
            x = 1.0f + 1.6e7f * unit(rng);
            y = 1.0f + 1.6e7f * unit(rng);
            h = log_uniform(1.0e3f, 1.0e6f);
        }
        if (unit(rng) < 0.03f) h = 0;
        xy[2 * static_cast<std::size_t>(p) - 2] = x;
        xy[2 * static_cast<std::size_t>(p) - 1] = y;
        poi[static_cast<std::size_t>(p) - 1] = h;
    };
    for (std::int32_t p = 1; p <= d.initial; ++p)
        draw_point(p);

    std::vector<std::int32_t> head1((kCells + 1) * (kCells + 1)), link1(npmax), head2(head1.size()),
        link2(npmax);
    tri::inicon(xy, d.initial, head1, kCells, kCells, link1, npmax);
    tri::PointFilter fast(head2, kCells, kCells, link2, npmax);
    fast.build(xy, poi, d.initial);
    ASSERT_EQ(head1, head2);
    Reference ref;
    for (std::int32_t p = 1; p <= d.initial; ++p)
        ref.chain(xy, p);

    std::int32_t np = d.initial, accepted = 0, refused = 0, refused_far = 0;
    for (int trial = 0; trial < 12000 && np + 1 < npmax; ++trial) {
        const std::int32_t c = np + 1;
        draw_point(c);
        // A third of the candidates near a chained point, at up to its own reach and a bit
        // more; a third on the very rim of the reach of a chained point, where a search cut
        // short by a hair would miss it; the others anywhere.
        if (trial % 3 != 2) {
            const std::int32_t k = 1 + static_cast<std::int32_t>(unit(rng) * (np - 1));
            const float pk = poi[static_cast<std::size_t>(k - 1)];
            const float h = poi[static_cast<std::size_t>(c - 1)];
            const float rad = trial % 3 == 0
                                  ? 0.345f * 1.5f * std::max(pk, d.smallest) * unit(rng)
                                  : 0.345f * (pk + h) * (1.0f + 2.0e-3f * (unit(rng) - 0.5f));
            const float a = 6.2831853f * unit(rng);
            xy[2 * static_cast<std::size_t>(c) - 2] =
                std::clamp(xy[2 * k - 2] + rad * std::cos(a), 0.0f, 16777215.0f);
            xy[2 * static_cast<std::size_t>(c) - 1] =
                std::clamp(xy[2 * k - 1] + rad * std::sin(a), 0.0f, 16777215.0f);
        }
        const bool want = ref.accepts(xy, poi, c);
        const bool keep = fast.accepts(xy, poi, c);
        std::string status;
        tri::mjscon(xy, poi, c, 0, head1, kCells, kCells, link1, status, c);
        ASSERT_EQ(keep, want) << "candidate " << trial;
        ASSERT_EQ(status == "INSERT", want) << "candidate " << trial;
        if (!keep) {
            ++refused;
            // Refused by a point whose reach is far larger than the candidate's own.
            if (trial % 3 == 2) ++refused_far;
            continue;
        }
        ++accepted;
        fast.chain(xy, poi, c);
        ref.chain(xy, c);
        ++np;
        // Now and then a chained point moves by a part of its size and grows or shrinks; it
        // stays in the cell it was chained in.
        if (trial % 5 == 0) {
            const std::int32_t p = 1 + static_cast<std::int32_t>(unit(rng) * (np - 1));
            auto& h = poi[static_cast<std::size_t>(p) - 1];
            xy[2 * static_cast<std::size_t>(p) - 2] =
                std::clamp(xy[2 * p - 2] + 0.3f * h * (unit(rng) - 0.5f), 0.0f, 16777215.0f);
            h *= trial % 10 == 0 ? 3.0f : 0.4f;
            fast.moved(xy, poi, p);
        }
    }
    EXPECT_EQ(head1, head2);
    EXPECT_EQ(link1, link2);
    EXPECT_GT(accepted, 500);
    EXPECT_GT(refused, 500);
    EXPECT_GT(refused_far, 50);
}

INSTANTIATE_TEST_SUITE_P(MixedSizes, PointFilterDraws, ::testing::ValuesIn(draws),
                         [](const ::testing::TestParamInfo<Draw>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
