// The first triangulation of points on long straight sides and where the spacing along the
// boundary changes sharply: the tolerance road of the insertion refuses some of these points
// in every pass, and the exact road takes them once the recycling stops getting on; the
// drivers' runs of insertions hand such a point to the exact road at once. Every distinct
// point ends as a vertex of a sound, counter-clockwise Delaunay triangulation; a point given
// twice still stops the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../support/stop_capture.h"
#include "kernel_fixture.h"

namespace {

using kerneltest::capture;
using kerneltest::Kernel;
using kerneltest::QuietTest;

// The boundary points of the unit square, counter-clockwise from (0, 0), with N[l] segments
// on side l (bottom, right, top, left).
std::vector<float> square_boundary(const int (&n)[4]) {
    const float corner[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    std::vector<float> p;
    for (int l = 0; l < 4; ++l)
        for (int k = 0; k < n[l]; ++k) {
            const float t = float(k) / float(n[l]);
            p.push_back(corner[l][0] + (corner[l + 1][0] - corner[l][0]) * t);
            p.push_back(corner[l][1] + (corner[l + 1][1] - corner[l][1]) * t);
        }
    return p;
}

// Every point 1 to NP is a vertex of a live triangle.
std::int32_t unused_points(const Kernel& k) {
    std::vector<char> used(std::size_t(k.np) + 1, 0);
    for (std::int32_t t = 1; t <= k.nt; ++t)
        if (k.g(t, 1) > 0)
            for (int i = 1; i <= 3; ++i)
                used[std::size_t(k.g(t, i))] = 1;
    std::int32_t n = 0;
    for (std::int32_t p = 1; p <= k.np; ++p)
        n += used[std::size_t(p)] == 0;
    return n;
}

class StraightSides : public QuietTest {};

TEST_F(StraightSides, EveryPointGoesIn) {
    struct Case {
        int sides[4];
    } const cases[] = {
        {{450, 112, 112, 112}},     {{600, 300, 300, 300}}, {{700, 70, 70, 70}},
        {{800, 5, 5, 5}},           {{1000, 2, 50, 2}},     {{1000, 10, 10, 10}},
        {{2000, 2000, 2000, 2000}}, {{5000, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        const auto& n = c.sides;
        const std::vector<float> pts = square_boundary(n);
        Kernel k(pts);
        const std::string out = capture([&] { k.triangulate(); });
        SCOPED_TRACE(std::to_string(n[0]) + " " + std::to_string(n[1]) + " " +
                     std::to_string(n[2]) + " " + std::to_string(n[3]));
        EXPECT_EQ(out.find("CYCLE INFERNAL"), std::string::npos) << out;
        EXPECT_EQ(k.np, k.np0 + 12);
        EXPECT_EQ(unused_points(k), 0);
        EXPECT_EQ(k.clockwise(), 0);
        // The four box corners are the convex hull.
        EXPECT_EQ(k.live(), 2 * k.np - 2 - 4);
        EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
        // Delaunay within the margin of the single-precision circumcircles.
        EXPECT_EQ(k.non_delaunay(1e-4), 0);
    }
}

TEST_F(StraightSides, RefusedPointsGoInAfterTwoPassesWithoutProgress) {
    // Two points of the 450-segment bottom side are refused by the first pass; the first
    // recycling pass takes one of them, the next two (the second with a smaller tolerance)
    // make no progress, and the fourth takes the last point by the exact road.
    Kernel k(square_boundary({450, 112, 112, 112}));
    const std::string out = capture([&] { k.triangulate(); });
    EXPECT_EQ(out, " %% WARNING TRIHE0 : POINTS A RECYCLER :      2\n"
                   " %% WARNING TRIHE0 : POINTS A RECYCLER :      1\n"
                   " %% WARNING TRIHE0 : POINTS A RECYCLER :      1\n"
                   " %% WARNING TRIHE0 : POINTS A RECYCLER :      1\n");
    EXPECT_EQ(unused_points(k), 0);
}

TEST_F(StraightSides, APointGivenTwiceStillStopsTheRun) {
    // The exact road refuses a point that is a vertex already: the run stops as before, after
    // six passes without progress.
    std::vector<float> pts = square_boundary({450, 112, 112, 112});
    pts.push_back(pts[2 * 300]);
    pts.push_back(pts[2 * 300 + 1]);
    const std::string out = testsupport::abort_output([&] {
        kerneltest::settings(0);
        Kernel k(pts);
        k.triangulate();
    });
    EXPECT_NE(out.find(" %% TRIDEP : POINTS CONFONDUS ENTRE "), std::string::npos) << out;
    EXPECT_NE(out.find(" %% ERREUR  TRIHE0 : CYCLE INFERNAL --> STOP "), std::string::npos) << out;
}

TEST_F(StraightSides, ALongStraightLineWithRandomPointsOnBothSides) {
    // 5,000 points on the line y = 0.5 with random points above and below it.
    std::vector<float> pts;
    for (int k = 0; k < 5000; ++k) {
        pts.push_back(float(k) / 5000.0f);
        pts.push_back(0.5f);
    }
    std::uint64_t seed = 77;
    for (int k = 0; k < 2 * 3000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        pts.push_back(float(double(seed >> 40) / double(1 << 24)));
    }
    Kernel k(pts);
    const std::string out = capture([&] { k.triangulate(); });
    EXPECT_EQ(out.find("CYCLE INFERNAL"), std::string::npos) << out;
    EXPECT_EQ(unused_points(k), 0);
    EXPECT_EQ(k.clockwise(), 0);
    EXPECT_EQ(k.live(), 2 * k.np - 2 - 4);
    EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
    EXPECT_EQ(k.non_delaunay(1e-4), 0);
}

TEST_F(StraightSides, TheDriversRunOfInsertionsTakesEveryPointOfALongStraightLine) {
    // The drivers insert the points they create one after the other, each once. Along a long
    // straight line, points in order: trian2 alone refuses some of them for good, the run
    // (which hands a refused point to the exact road at once) inserts them all.
    std::vector<float> line;
    for (int k = 1; k < 1000; ++k)
        line.push_back(float(k) / 1000.0f), line.push_back(0.5f);
    const auto added = std::int32_t(line.size() / 2);
    Kernel one(square_boundary({4, 4, 4, 4}), added), run(square_boundary({4, 4, 4, 4}), added);
    (void)capture([&] { one.triangulate(); });
    one.place_after(line);
    const std::int32_t first = one.np + 1, last = one.np + added;
    std::int32_t start1 = one.nt, refused = 0;
    (void)capture([&] { refused = one.insert_each(first, last, start1); });
    one.np = last;
    EXPECT_GT(refused, 0);
    EXPECT_EQ(unused_points(one), refused);

    (void)capture([&] { run.triangulate(); });
    run.place_after(line);
    std::int32_t start2 = run.nt;
    const std::string said = capture([&] { run.insert_run(first, last, start2); });
    run.np = last;
    EXPECT_EQ(said, "");
    EXPECT_EQ(unused_points(run), 0);
    EXPECT_EQ(run.clockwise(), 0);
    EXPECT_EQ(run.live(), 2 * run.np - 2 - 4);
    EXPECT_NE(run.check().find("FERMETURE COMPLETE OK"), std::string::npos);
    EXPECT_EQ(run.non_delaunay(1e-4), 0);
    // Each point of the line is a vertex of triangles on both sides of it.
    for (std::int32_t p = first; p <= last; ++p) {
        bool above = false, below = false;
        for (std::int32_t t = 1; t <= run.nt; ++t) {
            if (run.g(t, 1) <= 0) continue;
            for (int i = 1; i <= 3; ++i) {
                if (run.g(t, i) != p) continue;
                const float yc = (run.y(run.g(t, 1)) + run.y(run.g(t, 2)) + run.y(run.g(t, 3))) / 3;
                (yc > run.y(p) ? above : below) = true;
            }
        }
        EXPECT_TRUE(above && below) << p;
    }
}

} // namespace
