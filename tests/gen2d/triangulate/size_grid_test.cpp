// The size grid: sizes interpolated over a background triangulation, the growth away from small
// sizes, the nodes without size, the coarsening of a grid that does not fit, a zero step.
#include <gtest/gtest.h>

#include <cmath>

#include "front_fixture.h"
#include "tests/support/stop_capture.h"

namespace {

using W = std::int32_t;

// The square of side 10 cut along its diagonal 2-4 into two triangles, points 1 to 4 at its
// corners counter-clockwise from the origin, point 5 a scratch slot.
struct Background {
    std::vector<float> xy{0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
    std::vector<W> geo{1, 2, 4, 2, 3, 4};
    std::vector<W> voi{2, 0, 0, 0, 1, 0};
    std::vector<float> poi{1, 1, 1, 1, 0};
    tri::SearchGrid g;
    tri::SizeGrid s;
    std::vector<float> gri = std::vector<float>(200, -1.0f);
    std::vector<W> work = std::vector<W>(2, 7);
    Background() {
        g.x0 = g.y0 = 0;
        g.x1 = g.y1 = 10;
    }
    void run(float segmin, W npropa, W cap = 100) {
        float smin = segmin;
        tri::espcon(4, xy, 2, 5, geo, voi, poi, smin, g, s, npropa, gri, cap, work);
    }
    float node(W i, W j) const { return gri[static_cast<std::size_t>((s.cx + 1) * j + i)]; }
    // The barycentric coordinates of (x, y) in the triangle of the grid's first row.
    static void weights(float x, float y, double l[3]) {
        // Triangle 1: (0,0), (10,0), (0,10).
        l[1] = x / 10.0;
        l[2] = y / 10.0;
        l[0] = 1 - l[1] - l[2];
    }
};

TEST(SizeGrid, EqualSizesGiveTheSameSizeEverywhere) {
    Background b;
    b.run(100, 1);
    // The step: 1.15 times the smallest size, then fitted to the box.
    EXPECT_EQ(b.s.cx, 8); // INT(10 / 1.15)
    EXPECT_EQ(b.s.cy, 8);
    EXPECT_FLOAT_EQ(b.s.dc[0], 1.25f);
    for (W j = 0; j <= 8; ++j)
        for (W i = 0; i <= 8; ++i)
            EXPECT_NEAR(b.node(i, j), 1.0f, 1e-5) << i << " " << j;
}

TEST(SizeGrid, SizesFollowTheTriangleLinearly) {
    Background b;
    b.poi = {1, 3, 1, 1, 0}; // point 2 larger
    b.run(100, 1);
    // Node (4, 2) at (5, 2.5) lies in triangle 1: its size is the linear interpolation.
    double l[3];
    Background::weights(5, 2.5f, l);
    EXPECT_NEAR(b.node(4, 2), l[0] * 1 + l[1] * 3 + l[2] * 1, 1e-5);
}

TEST(SizeGrid, GrowthAwayFromSmallSizes) {
    Background plain, grown, linear;
    plain.run(100, 1);
    grown.run(100, 21);
    linear.run(100, -21);
    // The ratio r: distances to the vertices over their sizes, weighted like the sizes.
    for (auto [i, j] : {std::pair<W, W>{4, 2}, {2, 2}, {1, 6}}) {
        const float x = static_cast<float>(i) * 1.25f, y = static_cast<float>(j) * 1.25f;
        double l[3];
        Background::weights(x, y, l);
        const double r =
            l[0] * std::hypot(x, y) + l[1] * std::hypot(x - 10, y) + l[2] * std::hypot(x, y - 10);
        ASSERT_GT(r, 1);
        EXPECT_NEAR(grown.node(i, j) / plain.node(i, j), std::pow(2.0, r), 1e-3 * std::pow(2.0, r));
        EXPECT_NEAR(linear.node(i, j) / plain.node(i, j), 1 + r, 1e-4 * r);
    }
    // At a vertex the ratio is 0: no growth.
    EXPECT_NEAR(grown.node(0, 0), 1.0f, 1e-5);
}

TEST(SizeGrid, NodeAmongVerticesWithoutSizeHasNone) {
    Background b;
    b.poi = {0, 0, 0, 0, 0};
    b.run(2, 1);
    EXPECT_EQ(b.s.cx, 5); // the step from SEGMIN alone: INT(10 / 2.3) raised to 5
    for (W j = 0; j <= 5; ++j)
        for (W i = 0; i <= 5; ++i)
            EXPECT_FLOAT_EQ(b.node(i, j), 0.0f) << i << " " << j;
}

TEST(SizeGrid, TinySizesDoNotSetTheStep) {
    Background b;
    b.poi = {0.00005f, 0.00005f, 0.00005f, 0.00005f, 0};
    b.run(2, 1);
    EXPECT_EQ(b.s.cx, 5);
    EXPECT_NEAR(b.node(3, 3), 0.00005f, 1e-9); // still interpolated
}

TEST(SizeGrid, GridTooFineForItsRoomIsCoarsened) {
    Background b;
    float smin = 0.01f;
    std::string out = fronttest::printed([&] {
        tri::espcon(4, b.xy, 2, 5, b.geo, b.voi, b.poi, smin, b.g, b.s, 1, b.gri, 18, b.work);
    });
    EXPECT_EQ(b.s.cx, 5);
    EXPECT_EQ(b.s.cy, 5);
    std::size_t warnings = 0;
    for (std::size_t at = out.find("PAS DE LA GRILLE GROSSI."); at != std::string::npos;
         at = out.find("PAS DE LA GRILLE GROSSI.", at + 1))
        ++warnings;
    EXPECT_GT(warnings, 11u);
    EXPECT_NE(out.find(" ** WARNING TRIFRO : QUADTREE PREFERABLE\n"
                       "  NON PREVU, ON CONTINUE NEANMOINS !! \n"),
              std::string::npos);
    EXPECT_NEAR(b.node(5, 5), 1.0f, 1e-5);
}

TEST(SizeGrid, ZeroStepAbortsTheRun) {
    const std::string out = testsupport::abort_output([] {
        Background b;
        b.poi = {0, 0, 0, 0, 0};
        b.run(0, 1);
    });
    EXPECT_NE(out.find("  %% ERREUR ESPCON : LE PAS DE LA GRILLE EST NUL \n"), std::string::npos)
        << out;
}

} // namespace
