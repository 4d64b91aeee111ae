// The pairing of triangles into quadrangles on small hand-made triangulations: which triangles
// merge, which stay, and that no triangle ends in two elements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gen2d/operators/quad_pairing.h"

namespace {

struct Tables {
    std::vector<float> cor;
    std::vector<std::int32_t> geo, voi, avo, qua, vsb, mar, pil, noe, mpt, els, mel, nno;
    Tables(std::vector<float> xy, std::vector<std::int32_t> g, std::vector<std::int32_t> v,
           std::int32_t npmax)
        : cor(xy), geo(g), voi(v) {
        cor.resize(2 * static_cast<std::size_t>(npmax), 0.0f);
        const std::size_t nt = geo.size() / 3;
        avo.assign(3 * nt, 0);
        qua.assign(4 * nt, 0);
        vsb.assign(nt, 0);
        mar.assign(nt, 0);
        pil.assign(3 * nt, 0);
        noe.assign(ops::kBallWords * static_cast<std::size_t>(npmax), 0);
        mpt.assign(static_cast<std::size_t>(npmax), 0);
        nno.assign(static_cast<std::size_t>(npmax), 0);
        els.assign(nt, 0);
        mel.assign(nt, 0);
    }
    struct Result {
        std::int32_t np, ne, nq;
    };
    Result pair(std::int32_t np, std::int32_t npmax) {
        std::int32_t nt = static_cast<std::int32_t>(geo.size() / 3), nq = 0;
        ops::qdrglr(np, 0, np, npmax, cor, nt, geo, voi, nq,
                    {avo, qua, vsb, mar, pil, noe, mpt, els, mel, nno});
        return {np, nt, nq};
    }
};

// Side j of a triangle is opposite its vertex j; the two triangles (1, 2, 3) and (1, 3, 4).
TEST(QuadPairing, UnitSquareOfTwoTrianglesIsOneQuadrangle) {
    Tables t({0, 0, 1, 0, 1, 1, 0, 1}, {1, 2, 3, 1, 3, 4}, {0, 2, 0, 0, 0, 1}, 4);
    const auto r = t.pair(4, 4);
    EXPECT_EQ(r.ne, 1);
    EXPECT_EQ(r.nq, 1);
    EXPECT_EQ(r.np, 4);
    // The four corners counter-clockwise, each in one element.
    std::vector<std::int32_t> q(t.qua.begin(), t.qua.begin() + 4);
    std::vector<std::int32_t> seen(5, 0);
    for (std::int32_t p : q)
        ++seen[static_cast<std::size_t>(p)];
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 1, 1, 1}));
    for (std::int32_t p = 1; p <= 4; ++p)
        EXPECT_EQ(t.noe[ops::kBallWords * static_cast<std::size_t>(p - 1)], 1) << p;
}

// (0,0), (1,0), (.2,.2), (0,1): the union of (1, 2, 3) and (1, 3, 4) turns inwards at 3, and
// all four outer sides are on the boundary: the quality test refuses the merge.
TEST(QuadPairing, NonConvexPairOnTheBoundaryStaysTwoTriangles) {
    Tables t({0, 0, 1, 0, 0.2f, 0.2f, 0, 1}, {1, 2, 3, 1, 3, 4}, {0, 2, 0, 0, 0, 1}, 4);
    const auto r = t.pair(4, 4);
    EXPECT_EQ(r.ne, 2);
    EXPECT_EQ(r.nq, 0);
    EXPECT_EQ(t.qua[3], 0);
    EXPECT_EQ(t.qua[7], 0);
}

TEST(QuadPairing, SingleTriangleAndEmptyTriangulation) {
    Tables one({0, 0, 1, 0, 0, 1}, {1, 2, 3}, {0, 0, 0}, 3);
    const auto r = one.pair(3, 3);
    EXPECT_EQ(r.ne, 1);
    EXPECT_EQ(r.nq, 0);
    EXPECT_EQ(one.qua, (std::vector<std::int32_t>{1, 2, 3, 0}));
    Tables none({}, {}, {}, 1);
    const auto e = none.pair(0, 1);
    EXPECT_EQ(e.ne, 0);
    EXPECT_EQ(e.nq, 0);
}

// A fan of eleven triangles around point 1 (a regular polygon of 11 outer points): point 1
// lies in every triangle, so once its ball holds nine elements no merge may add a tenth, and
// every triangle still ends in exactly one element.
TEST(QuadPairing, NoPointGetsATenthElementAndNoTriangleIsUsedTwice) {
    const int n = 11;
    std::vector<float> xy = {0, 0};
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979 * k / n;
        xy.push_back(static_cast<float>(std::cos(a)));
        xy.push_back(static_cast<float>(std::sin(a)));
    }
    std::vector<std::int32_t> geo, voi;
    for (int k = 0; k < n; ++k) {
        geo.insert(geo.end(), {1, 2 + k, 2 + (k + 1) % n});
        // Opposite 1: the boundary; opposite 2 + k: the next triangle; opposite the third: the
        // previous one.
        voi.insert(voi.end(), {0, 1 + (k + 1) % n, 1 + (k + n - 1) % n});
    }
    Tables t(xy, geo, voi, n + 1 + 4);
    const auto r = t.pair(n + 1, n + 1 + 4);
    EXPECT_LE(t.noe[0], 9);
    // Every triangle is covered once: the elements' areas add up to the polygon's.
    double area = 0;
    for (std::int32_t e = 1; e <= r.ne; ++e) {
        const int m = t.qua[4 * static_cast<std::size_t>(e) - 1] != 0 ? 4 : 3;
        for (int k = 0; k < m; ++k) {
            const auto p = static_cast<std::size_t>(t.qua[4 * static_cast<std::size_t>(e) - 4 + k]);
            const auto q =
                static_cast<std::size_t>(t.qua[4 * static_cast<std::size_t>(e) - 4 + (k + 1) % m]);
            area +=
                0.5 * (t.cor[2 * p - 2] * t.cor[2 * q - 1] - t.cor[2 * q - 2] * t.cor[2 * p - 1]);
        }
    }
    const double polygon = 0.5 * n * std::sin(2 * 3.14159265358979 / n);
    EXPECT_NEAR(area, polygon, 1e-5);
    EXPECT_GT(r.nq, 0);
}

} // namespace
