// The size grid of the control road and the pieces of its insertion waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/point_grid.h"
#include "kernel_fixture.h"

namespace {

using kerneltest::capture;
using V = std::vector<std::int32_t>;
using F = std::vector<float>;

using ControlWavesTest = kerneltest::QuietTest;

TEST_F(ControlWavesTest, IntegerPairsSortByFirstThenSecond) {
    V p = {3, 1, 1, 9, 3, 0, 1, 2};
    tri::hplx2i(p, 4);
    EXPECT_EQ(p, (V{1, 2, 1, 9, 3, 0, 3, 1}));
}

TEST_F(ControlWavesTest, FreeEdgesAreTheSidesBetweenLiveTrianglesNotYetKnown) {
    // A square 1-2-3-4 cut along 1-3, and a third triangle 3-2-5 that is exterior.
    const V geo = {1, 2, 3, 1, 3, 4, -3, 2, 5};
    const V voi = {3, 2, 0, 0, 0, 1, 0, 0, 1};
    V chaine(7 * 5, 0), aretes(20, 0);
    std::int32_t nar = -1;
    tri::tabar2(geo, voi, 3, aretes, nar, 10, chaine, 7);
    EXPECT_EQ(nar, 1); // 1-3, met from both triangles; 2-3 leads to an exterior one
    EXPECT_EQ(V(aretes.begin(), aretes.begin() + 2), (V{1, 3}));
    // Once point 1's record holds 3 the edge is known.
    chaine[0] = 3;
    tri::tabar2(geo, voi, 3, aretes, nar, 10, chaine, 7);
    EXPECT_EQ(nar, 0);
    chaine[0] = 0;
    const std::string out = capture([&] { tri::tabar2(geo, voi, 3, aretes, nar, 0, chaine, 7); });
    EXPECT_EQ(nar, 0);
    EXPECT_EQ(out, " %5 WARNING TABAR2 :  OVERFLOW LOCAL !!!!!\n");
}

TEST_F(ControlWavesTest, TheSizeGridIsSampledAtItsLinesAlongAnEdge) {
    // A grid of 5 x 5 nodes, steps 250, sizes 100 everywhere but 0 on the column x = 500.
    F wei(25, 100.0f);
    for (int j = 0; j < 5; ++j)
        wei[std::size_t(2 + 5 * j)] = 0.0f;
    const F xy = {1000, 100, 0, 0}; // A = 1 at the right: exchanged
    const F poi = {7, 9};
    F echan(40), hechan(20);
    std::int32_t a = 1, b = 2, ns = 0;
    tri::discar(0, 0, 1000, 1000, 30, 250, 250, a, b, xy, poi, wei, 4, 4, echan, hechan, 20, ns);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ns, 6); // A, the lines x = 250, 500, 750, 1000, then B
    EXPECT_EQ(echan[2], 250.0f);
    EXPECT_FLOAT_EQ(echan[3], 25.0f);
    EXPECT_EQ(hechan[0], 9.0f);
    EXPECT_FLOAT_EQ(hechan[1], 100.0f);
    EXPECT_FLOAT_EQ(hechan[2], 30.0f); // the node value 0 pulls it down to HMIN
    EXPECT_EQ(hechan[5], 7.0f);
    // Too few samples: the last lines before B are skipped.
    const std::string out = capture([&] {
        a = 1, b = 2;
        tri::discar(0, 0, 1000, 1000, 30, 250, 250, a, b, xy, poi, wei, 4, 4, echan, hechan, 4, ns);
    });
    EXPECT_EQ(ns, 4);
    EXPECT_EQ(echan[6], 1000.0f);
    EXPECT_EQ(out, "  MAXECHAN INSUFFISANT DANS DISCAR !!! 0 4\n");
}

TEST_F(ControlWavesTest, PointsArePlacedAlongTheSamplesAtTheirSizes) {
    const F echan = {0, 0, 500, 0, 1000, 0};
    for (float end : {100.0f, 200.0f}) {
        const F hechan = {100, 100, end};
        F xy(40, -1.0f), poi(20, -1.0f);
        std::int32_t ncand = 2;
        tri::decpar(echan, hechan, 3, xy, poi, ncand, 20);
        // Sizes grow towards the end when it is 200; a last point closer to the end than
        // 0.77 times its size is taken back.
        if (end == 100.0f) {
            EXPECT_EQ(ncand, 2 + 9);
            EXPECT_FLOAT_EQ(xy[4], 100.0f);
            EXPECT_FLOAT_EQ(xy[2 * 10], 900.0f);
        } else {
            EXPECT_GT(ncand, 2);
            EXPECT_LE(1000.0f - xy[2 * std::size_t(ncand) - 2], 2 * 200.0f);
            EXPECT_GE(1000.0f - xy[2 * std::size_t(ncand) - 2], 0.77f * 200.0f);
        }
    }
    // No room: stops at NPMAX with its line.
    const F flat = {0, 0, 1000, 0};
    F xy(40), poi(20);
    std::int32_t ncand = 0;
    const std::string out = capture([&] { tri::decpar(flat, F{10, 10}, 2, xy, poi, ncand, 5); });
    EXPECT_EQ(ncand, 5);
    EXPECT_EQ(out, " MANQUE DE PLACE POUR COOR DANS DECPAR !!!  5\n");
}

TEST_F(ControlWavesTest, TheGridTakesItsSizesFromTheGluedTriangles) {
    // Two triangles over the square (0,0)-(1000,1000), sizes 10, 20, 30, 40 at its corners.
    F sco = {0, 0, 1000, 0, 1000, 1000, 0, 1000, 0, 0};
    const F spo = {10, 20, 30, 40};
    const V sge = {1, 2, 3, 1, 3, 4}, svo = {0, 2, 0, 0, 0, 1};
    F wei(9, -1.0f);
    V mak(2, 0);
    const std::string out = capture(
        [&] { tri::concon(0, 0, 1000, 1000, spo, sco, 4, wei, 2, 2, sge, svo, 2, mak, 2); });
    EXPECT_EQ(out, "  concon : longx longy cx cy  2 2 500 500\n");
    // Corners keep their sizes; the centre lies on the diagonal: the mean of 10 and 30.
    EXPECT_FLOAT_EQ(wei[0], 10.0f);
    EXPECT_FLOAT_EQ(wei[2], 20.0f);
    EXPECT_FLOAT_EQ(wei[8], 30.0f);
    EXPECT_FLOAT_EQ(wei[6], 40.0f);
    EXPECT_FLOAT_EQ(wei[4], 20.0f);
    EXPECT_FLOAT_EQ(wei[1], 15.0f);
    // A vertex of size 0 leaves the nodes of its triangles undefined.
    const F spo0 = {10, 0, 30, 40};
    tri::concon(0, 0, 1000, 1000, spo0, sco, 4, wei, 2, 2, sge, svo, 2, mak, 2);
    EXPECT_EQ(wei[1], 0.0f);
    EXPECT_FLOAT_EQ(wei[6], 40.0f);
}

} // namespace

namespace {

TEST_F(ControlWavesTest, AWaveAlongOneFreeEdgeKeepsTheCandidatesTheFilterAccepts) {
    const std::int32_t npmax = 40, longx = 16;
    for (bool crowded : {false, true}) {
        // A = (1000, 1000), B = (9000, 1000); with CROWDED a point of size 1000 at (5000, 1000).
        std::vector<float> xy(2 * npmax, 0.0f), poi(npmax, 0.0f);
        xy[0] = 1000, xy[1] = 1000, xy[2] = 9000, xy[3] = 1000;
        poi[0] = poi[1] = 1000;
        std::int32_t np = 2;
        if (crowded) xy[4] = 5000, xy[5] = 1000, poi[2] = 1000, np = 3;
        const std::vector<float> wei(std::size_t(longx + 1) * (longx + 1), 1000.0f);
        std::vector<std::int32_t> tet(std::size_t(longx + 1) * (longx + 1)), link(npmax);
        tri::inicon(xy, np, tet, longx, longx, link, npmax);
        std::vector<std::int32_t> aretes = {1, 2}, chaine(7 * npmax, 0);
        std::vector<float> echan(200), hechan(100);
        std::string status;
        std::int32_t ncree = -1;
        tri::strata(xy, poi, {}, {}, aretes, 1, 0, np, 0, npmax, status, ncree, 0, 0, 16777216,
                    16777216, 10, tet, wei, longx, longx, link, echan, hechan, 100, chaine, 7);
        EXPECT_EQ(status, "FIN   ");
        if (!crowded) {
            // 1000 apart from A: 2000 to 8000, all far enough from each other.
            EXPECT_EQ(ncree, 7);
            EXPECT_EQ(np, 9);
            EXPECT_FLOAT_EQ(xy[2 * 2], 2000.0f);
            EXPECT_FLOAT_EQ(xy[2 * 8], 8000.0f);
            // The chain records: A to the first new point, each new point to its two, B back.
            EXPECT_EQ(std::vector<std::int32_t>(chaine.begin(), chaine.begin() + 2),
                      (std::vector<std::int32_t>{3, 0}));
            EXPECT_EQ(std::vector<std::int32_t>(chaine.begin() + 14, chaine.begin() + 17),
                      (std::vector<std::int32_t>{4, 1, 0}));
            EXPECT_EQ(chaine[7], 9);
        } else {
            // The candidate at 5000 lies on the point there (closer than 0.345 x 2000); those
            // at 4000 and 6000 are 1000 away from it and stay.
            EXPECT_EQ(ncree, 6);
            EXPECT_EQ(np, 9);
        }
    }
}

} // namespace

namespace {

TEST_F(ControlWavesTest, AnEdgeShorterThanItsSizesGetsNoPointAndBecomesKnown) {
    const std::int32_t npmax = 10, longx = 16;
    std::vector<float> xy(2 * npmax, 0.0f), poi(npmax, 1000.0f);
    xy[0] = 1000, xy[1] = 1000, xy[2] = 1500, xy[3] = 1000, xy[4] = 1200, xy[5] = 3000;
    xy[6] = 1200, xy[7] = -500;
    std::int32_t np = 4;
    const std::vector<float> wei(std::size_t(longx + 1) * (longx + 1), 1000.0f);
    std::vector<std::int32_t> tet(std::size_t(longx + 1) * (longx + 1)), link(npmax);
    tri::inicon(xy, np, tet, longx, longx, link, npmax);
    // Triangles (1, 2, 3) and (2, 1, 4) share the edge 1-2.
    const std::vector<std::int32_t> geo = {1, 2, 3, 2, 1, 4}, voi = {0, 0, 2, 0, 0, 1};
    std::vector<std::int32_t> aretes(20), chaine(7 * npmax, 0);
    std::int32_t nar = 0, ncree = -1;
    tri::tabar2(geo, voi, 2, aretes, nar, 10, chaine, 7);
    ASSERT_EQ(nar, 1);
    std::vector<float> echan(200), hechan(100);
    std::string status;
    tri::strata(xy, poi, geo, voi, aretes, nar, 2, np, 0, npmax, status, ncree, 0, 0, 16777216,
                16777216, 10, tet, wei, longx, longx, link, echan, hechan, 100, chaine, 7);
    EXPECT_EQ(ncree, 0);
    EXPECT_EQ(np, 4);
    EXPECT_EQ(chaine[0], 2);
    EXPECT_EQ(chaine[7], 1);
    tri::tabar2(geo, voi, 2, aretes, nar, 10, chaine, 7);
    EXPECT_EQ(nar, 0);
}

} // namespace

namespace {

TEST_F(ControlWavesTest, WavesFillTheTriangulationAtTheGridSizes) {
    // A unit square contour of 32 points, triangulated in its box; a uniform size grid.
    std::vector<float> pts;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 8; ++k) {
            const float t = float(k) / 8.0f;
            const float x[4] = {t, 1, 1 - t, 0}, y[4] = {0, t, 1, 1 - t};
            pts.push_back(x[s]);
            pts.push_back(y[s]);
        }
    kerneltest::Kernel k(pts, 2000);
    k.triangulate();
    // Only the square: the triangles of the box corners and auxiliary points leave, and the
    // neighbours are built again.
    for (std::int32_t t = 1; t <= k.nt; ++t)
        for (int i = 1; i <= 3; ++i)
            if (k.g(t, i) < 5 || k.g(t, i) > 36) k.geo[3 * std::size_t(t) - 3] = -1;
    tri::tass2b(k.geo, k.voi, k.nt, k.cen, k.ray);
    {
        std::vector<std::int32_t> head(3 * std::size_t(k.npmax)), link(3 * std::size_t(k.nt));
        tri::tabvoi(k.nt, k.geo, 3 * k.npmax, head, link, k.voi);
    }
    ASSERT_EQ(k.nt, 30); // 32 boundary points, none inside
    std::vector<std::int32_t> caz;
    for (std::int32_t p = 0; p < 32; ++p)
        caz.push_back(5 + p), caz.push_back(5 + (p + 1) % 32);
    const std::int32_t longx = 16;
    const float size = 16777216.0f / 24.0f;
    const std::vector<float> wei(std::size_t(longx + 1) * (longx + 1), size);
    std::vector<std::int32_t> tet(wei.size()), aretes(4 * std::size_t(k.ntmax)),
        chaine(7 * std::size_t(k.npmax));
    std::vector<float> poi(std::size_t(k.npmax), 0.0f), echan(400), hechan(200);
    const std::int32_t np0 = k.np;
    std::string out = capture([&] {
        tri::trihea(k.ntmax, k.npmax, k.xy, poi, wei, tet, longx, longx, k.geo, k.cen, k.ray, k.voi,
                    k.aaz, k.det, 1, 0, aretes, k.nt, k.np, 0, caz, 32, 0, 0, 16777216, 16777216,
                    size * 0.1f, echan, hechan, 200, chaine, 7, k.nlib, k.tcar, k.nhead, k.tca2);
    });
    EXPECT_NE(out.find(" *****  (TRIHEA) VAGUE NUMERO  1\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" PAS D'INSERTION DE SOMMETS\n"), std::string::npos) << out;
    EXPECT_GT(k.np, np0 + 100);
    EXPECT_EQ(k.live(), k.nt); // compacted
    // Every created point went in.
    std::vector<char> used(std::size_t(k.np) + 1, 0);
    for (std::int32_t t = 1; t <= k.nt; ++t)
        for (int i = 1; i <= 3; ++i)
            used[std::size_t(k.g(t, i))] = 1;
    EXPECT_EQ(std::count(used.begin() + np0 + 1, used.end(), 0), 0);
    EXPECT_EQ(k.clockwise(), 0);
    EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
    // Created points keep the filter's spacing from each other.
    float dmin = 1e30f;
    for (std::int32_t p = np0 + 1; p <= k.np; ++p)
        for (std::int32_t q = p + 1; q <= k.np; ++q)
            dmin = std::min(dmin, std::hypot(k.x(p) - k.x(q), k.y(p) - k.y(q)));
    EXPECT_GT(dmin, 0.345f * 2.0f * size * 0.5f);
    // IOPT 0 only compacts.
    k.geo[0] = 0;
    const std::int32_t nt = k.nt, np = k.np;
    out = capture([&] {
        tri::trihea(k.ntmax, k.npmax, k.xy, poi, wei, tet, longx, longx, k.geo, k.cen, k.ray, k.voi,
                    k.aaz, k.det, 0, 0, aretes, k.nt, k.np, 0, caz, 32, 0, 0, 16777216, 16777216,
                    size * 0.1f, echan, hechan, 200, chaine, 7, k.nlib, k.tcar, k.nhead, k.tca2);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(k.nt, nt - 1);
    EXPECT_EQ(k.np, np);
}

} // namespace
