// The first triangulation of the kernel: the box and its scaling, the insertion order, the
// properties of the result, coincident points and the limits of one insertion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "../../support/stop_capture.h"
#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/locator.h"
#include "kernel_fixture.h"

namespace {

using kerneltest::capture;
using kerneltest::Kernel;

class KernelTest : public testing::Test {
  protected:
    void SetUp() override { kerneltest::settings(0); }
    void TearDown() override { kerneltest::settings(0); }
};

std::vector<float> random_points(int n, std::uint64_t seed) {
    std::vector<float> p;
    for (int k = 0; k < 2 * n; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        p.push_back(float(double(seed >> 40) / double(1 << 24)));
    }
    return p;
}

TEST_F(KernelTest, SquareCornersGiveSixteenPointsInCounterClockwiseTriangles) {
    Kernel k({0, 0, 1, 0, 1, 1, 0, 1});
    k.triangulate();
    EXPECT_EQ(k.np, 16);
    // The box has side 2 around the square, scaled to 0..16777215.
    EXPECT_EQ(tri::boitev.xmin(), -0.5f);
    EXPECT_EQ(tri::boitev.xmax(), 1.5f);
    EXPECT_EQ(tri::boitev.ymin(), -0.5f);
    EXPECT_EQ(tri::boitev.ymax(), 1.5f);
    EXPECT_EQ(tri::boitev.ax(), 16777215.0f / 2.0f);
    EXPECT_EQ(tri::boitev.bx(), 0.5f * 16777215.0f / 2.0f);
    EXPECT_EQ(tri::coefn[1], tri::boitev.ax());
    EXPECT_EQ(tri::coefn[4], tri::boitev.by());
    const float corners[4][2] = {{0, 0}, {16777215, 0}, {16777215, 16777215}, {0, 16777215}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(k.x(c + 1), corners[c][0]) << c;
        EXPECT_EQ(k.y(c + 1), corners[c][1]) << c;
    }
    // The given points keep their order after the four corners.
    const float lo = 0.5f * 16777215.0f / 2.0f, hi = 16777215.0f / 2.0f + lo;
    EXPECT_EQ(k.x(5), lo);
    EXPECT_EQ(k.y(5), lo);
    EXPECT_EQ(k.x(7), hi);
    EXPECT_EQ(k.y(8), hi);
    // Auxiliary points: whole units, inside the box.
    for (std::int32_t p = 9; p <= 16; ++p) {
        EXPECT_EQ(k.x(p), std::trunc(k.x(p)));
        EXPECT_GT(k.x(p), 0.0f);
        EXPECT_LT(k.y(p), 16777215.0f);
    }
    EXPECT_EQ(k.x(9), std::trunc(0.85f * (0.7f * 16777215.0f) + 0.15f * (16777215.0f * 0.5f)));
    // 16 points with the 4 corners on the convex hull: 2 x 16 - 2 - 4 triangles.
    EXPECT_EQ(k.live(), 26);
    EXPECT_EQ(k.clockwise(), 0);
    const std::string out = k.check();
    EXPECT_NE(out.find(" CONTO2 : FERMETURE COMPLETE OK POUR     26 ELEMENTS"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("%%"), std::string::npos) << out;
}

TEST_F(KernelTest, TwoThousandRandomPointsAreDelaunayAndDeterministic) {
    const std::vector<float> pts = random_points(2000, 12345);
    Kernel a(pts), b(pts);
    a.triangulate();
    b.triangulate();
    EXPECT_NE(a.check().find("FERMETURE COMPLETE OK"), std::string::npos);
    EXPECT_EQ(a.np, 2012);
    EXPECT_EQ(a.clockwise(), 0);
    EXPECT_EQ(a.live(), 2 * 2012 - 2 - 4);
    EXPECT_EQ(a.non_delaunay(1e-6), 0);
    // Every point is a vertex.
    std::vector<int> used(2013, 0);
    for (std::int32_t t = 1; t <= a.nt; ++t)
        if (a.g(t, 1) > 0)
            for (int i = 1; i <= 3; ++i)
                used[std::size_t(a.g(t, i))] = 1;
    for (std::int32_t p = 1; p <= 2012; ++p)
        EXPECT_EQ(used[std::size_t(p)], 1) << p;
    // The same triangulation, slot for slot, on every run.
    EXPECT_EQ(a.nt, b.nt);
    EXPECT_EQ(a.geo, b.geo);
    EXPECT_EQ(a.voi, b.voi);
    EXPECT_EQ(a.cen, b.cen);
}

} // namespace

namespace {

using testsupport::abort_output;

std::size_t count_of(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(KernelTest, PointsAreTriedOddUpwardsInterleavedWithEvenDownwards) {
    // Caller's points 2 and 4 coincide; the order 1, 4, 3, 2 inserts 4 first, so kernel point 6
    // is the one refused, recycled six times without progress, and the run stops.
    const std::string out = abort_output([] {
        kerneltest::settings(0);
        Kernel k({0, 0, 1, 0, 1, 1, 1, 0});
        k.triangulate();
    });
    EXPECT_NE(out.find(" %% TRIDEP : POINTS CONFONDUS ENTRE  6 ET "), std::string::npos) << out;
    EXPECT_NE(out.find(" TRIDEP : NEG NUL POS : "), std::string::npos) << out;
    EXPECT_NE(out.find(" %% TRIDEP : A CAUSE DES VOLUMES "), std::string::npos) << out;
    EXPECT_NE(out.find(" POINT  6 : "), std::string::npos) << out;
    EXPECT_EQ(count_of(out, " %% TRIAN2 : PB DANS TETDEP POUR      6\n"), 7u) << out;
    EXPECT_EQ(count_of(out, " %% WARNING TRIHE0 : POINTS A RECYCLER :      1\n"), 6u) << out;
    EXPECT_NE(out.find(" %% ERREUR  TRIHE0 : CYCLE INFERNAL --> STOP \n"), std::string::npos)
        << out;
}

TEST_F(KernelTest, PointsThatCoincideAfterScalingStopTheRun) {
    const float x1 = 0.3f, x2 = std::nextafter(0.3f, 1.0f);
    ASSERT_NE(x1, x2);
    // The box of (0,0), (1,1) has side 2 from -0.5: both land on one scaled coordinate.
    const float a = 16777215.0f / 2.0f, b = 0.5f * 16777215.0f / 2.0f;
    ASSERT_EQ(a * x1 + b, a * x2 + b);
    const std::string out = abort_output([&] {
        kerneltest::settings(0);
        Kernel k({0, 0, 1, 1, x1, 0.3f, x2, 0.3f});
        k.triangulate();
    });
    EXPECT_NE(out.find("POINTS CONFONDUS"), std::string::npos) << out;
    EXPECT_EQ(count_of(out, " %% WARNING TRIHE0 : POINTS A RECYCLER :      1\n"), 6u) << out;
    EXPECT_NE(out.find("CYCLE INFERNAL"), std::string::npos) << out;
}

TEST_F(KernelTest, ACoincidentPointInsertedLaterIsRefusedAndLeavesTheTablesAlone) {
    Kernel k({0, 0, 1, 0, 1, 1, 0, 1}, 2);
    k.triangulate();
    const auto geo = k.geo, voi = k.voi;
    const std::int32_t nt = k.nt;
    std::int32_t iok = -1;
    std::string out = capture([&] { iok = k.insert(k.x(7), k.y(7), k.nt); });
    EXPECT_EQ(iok, 0);
    EXPECT_NE(out.find("POINTS CONFONDUS"), std::string::npos) << out;
    EXPECT_NE(out.find(" %% TRIAN2 : PB DANS TETDEP POUR     17"), std::string::npos) << out;
    EXPECT_EQ(k.geo, geo);
    EXPECT_EQ(k.voi, voi);
    EXPECT_EQ(k.nt, nt);
    // Print level -20 silences the diagnostics of the walk, not the insertion's line.
    out = capture([&] { iok = k.insert(k.x(5), k.y(5), k.nt, -20); });
    EXPECT_EQ(iok, 0);
    EXPECT_EQ(out, " %% TRIAN2 : PB DANS TETDEP POUR     18\n");
}

TEST_F(KernelTest, BoxAndPointCountEdgeCases) {
    struct Case {
        std::vector<float> pts;
        std::int32_t live;
    };
    const Case cases[] = {
        {{}, 18},                 // the box and its auxiliary points only
        {{0.25f, 0.75f}, 20},     // one point: no extent, a box around it all the same
        {{2, 2, 2, 2}, -1},       // two points at one place: refused again and again
        {{0, 0, 1, 0, 0, 1}, 24}, // three points
        {{0, 0, 3, 0, 3, 1, 0, 1, 1.5f, 0.5f}, 28},
    };
    for (const auto& c : cases) {
        if (c.live < 0) {
            const std::string out = abort_output([&] {
                kerneltest::settings(0);
                Kernel k(c.pts);
                k.triangulate();
            });
            EXPECT_NE(out.find("CYCLE INFERNAL"), std::string::npos) << out;
            continue;
        }
        Kernel k(c.pts);
        k.triangulate();
        EXPECT_EQ(k.np, k.np0 + 12);
        EXPECT_EQ(k.live(), c.live) << k.np0;
        EXPECT_EQ(k.clockwise(), 0) << k.np0;
        EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos) << k.np0;
    }
}

TEST_F(KernelTest, CoordinatesAlreadyAtTheScaleAreNotScaledAgain) {
    // Box side 2 x 5,000,000 = 10,000,000: inside the open interval that passes unscaled.
    Kernel k({0, 0, 5000000, 0, 5000000, 5000000, 0, 5000000});
    k.triangulate();
    EXPECT_EQ(tri::boitev.ax(), 1.0f);
    EXPECT_EQ(tri::boitev.bx(), 0.0f);
    EXPECT_EQ(tri::boitev.ay(), 1.0f);
    EXPECT_EQ(tri::boitev.by(), 0.0f);
    EXPECT_EQ(k.x(6), 5000000.0f);
    EXPECT_EQ(k.y(7), 5000000.0f);
    EXPECT_EQ(k.x(1), -2500000.0f);
    EXPECT_EQ(k.live(), 26);
    EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
}

TEST_F(KernelTest, PrintLevelsAboveThreeAndAboveEightReportTheSteps) {
    kerneltest::settings(4);
    Kernel k({0, 0, 1, 0, 1, 1, 0, 1});
    std::string out = capture([&] { k.triangulate(); });
    EXPECT_NE(out.find(" ** ECHELI : NORMALISATION DES COORDONNES DE 0 A     16777215\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" ** ECHELI : DX ET DY DE LA BOITE   0.2000000E+01  0.2000000E+01\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" ** ECHELI : COEFS   0.8388608E+07  0.4194304E+07"), std::string::npos)
        << out;
    EXPECT_NE(out.find(" ** ECHELI : COEFFICIENTS DE NORMALISATION "), std::string::npos);
    EXPECT_NE(out.find(" DEBUT INSERTION DES      4 POINTS DONNES\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" FIN INSERTION DES POINTS DONNES\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("CONTO2"), std::string::npos) << out;
    for (std::int32_t level : {9, -1}) {
        kerneltest::settings(level);
        Kernel k2({0, 0, 1, 0, 1, 1, 0, 1});
        out = capture([&] { k2.triangulate(); });
        EXPECT_NE(out.find(" CONTO2 : FERMETURE COMPLETE OK POUR     26 ELEMENTS"),
                  std::string::npos)
            << out;
    }
}

TEST_F(KernelTest, AnImposedEdgeSurvivesALaterInsertion) {
    // A=(0,0) B=(1,0) C=(0.5,1) D=(0.5,-1): AB is a Delaunay edge; a point just above it lies
    // in the circumcircle of ABD, which would take AB away without the imposed edge.
    for (bool imposed : {false, true}) {
        Kernel k({0, 0, 1, 0, 0.5f, 1, 0.5f, -1}, 1);
        if (imposed) {
            k.nhead = 16;
            k.nlib = 1;
            k.tca2.assign(16, 0);
            k.tca2[10] = 1; // heads by vertex sum 5 + 6
            k.tcar = {5, 0};
        }
        k.triangulate();
        auto has_ab = [&] {
            for (std::int32_t t = 1; t <= k.nt; ++t) {
                if (k.g(t, 1) <= 0) continue;
                int n = 0;
                for (int i = 1; i <= 3; ++i)
                    n += k.g(t, i) == 5 || k.g(t, i) == 6;
                if (n == 2) return true;
            }
            return false;
        };
        ASSERT_TRUE(has_ab());
        const float px = 0.5f * k.x(5) + 0.5f * k.x(6), py = k.y(5) + 0.02f * (k.y(7) - k.y(5));
        EXPECT_EQ(k.insert(px, py, k.nt), 1);
        EXPECT_EQ(has_ab(), imposed);
        EXPECT_EQ(k.clockwise(), 0);
        EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
    }
}

TEST_F(KernelTest, ALatticeWithPointsOnCommonSidesStaysConsistent) {
    std::vector<float> pts;
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 20; ++i)
            pts.push_back(float(i)), pts.push_back(float(j));
    Kernel k(pts);
    k.triangulate();
    EXPECT_EQ(k.live(), 2 * 412 - 6);
    EXPECT_EQ(k.clockwise(), 0);
    EXPECT_EQ(k.non_delaunay(1e-6), 0);
    EXPECT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
}

TEST_F(KernelTest, CavityLimitsRefuseTheInsertionWithoutWritingPastTheWorkAreas) {
    // 1,100 points on a circle and then its centre: every disc triangle holds the centre in
    // its circumcircle, and the queue of candidates outgrows its limit first.
    std::vector<float> pts;
    for (int n = 0; n < 1100; ++n) {
        const double a = 2 * 3.14159265358979 * n / 1100;
        pts.push_back(float(std::cos(a)));
        pts.push_back(float(std::sin(a)));
    }
    Kernel k(pts, 1);
    (void)capture([&] { k.triangulate(); });
    ASSERT_NE(k.check().find("FERMETURE COMPLETE OK"), std::string::npos);
    const auto geo = k.geo, voi = k.voi;
    std::int32_t iok = -1;
    // Work areas of exactly the stated sizes: a write past them is caught by the sanitizer.
    std::vector<std::int32_t> list(5 * 1023), wvert(4096 + 2048);
    std::vector<std::int32_t> stamp(std::size_t(k.ntmax), 0);
    const float c = 0.5f * 16777215.0f;
    k.xy[2 * std::size_t(k.np)] = c, k.xy[2 * std::size_t(k.np) + 1] = c;
    ++k.np;
    std::int32_t istart = k.nt, itime = 1;
    std::string out = capture([&] {
        tri::trian2(k.np, itime, istart, k.np, k.nt, k.xy, k.geo, k.voi, k.cen, k.ray, iok, list,
                    stamp, wvert, k.ntmax, k.npmax, 3, 0, k.nlib, k.tcar, k.nhead, k.tca2);
    });
    EXPECT_EQ(iok, 0);
    EXPECT_EQ(out, " %% WARNING TRIAN2 : PILE TROP PETITE (2)\n");
    EXPECT_EQ(k.geo, geo);
    EXPECT_EQ(k.voi, voi);

    // Circumcircles made to hold the point everywhere: the cavity grows as a disc around it
    // and passes 1,024 triangles while the queue is still short.
    std::vector<float> lat;
    for (int j = 0; j < 40; ++j)
        for (int i = 0; i < 40; ++i)
            lat.push_back(float(i)), lat.push_back(float(j));
    Kernel g(lat, 1);
    g.triangulate();
    for (std::int32_t t = 1; t <= g.nt; ++t) {
        g.cen[2 * std::size_t(t) - 2] = c;
        g.cen[2 * std::size_t(t) - 1] = c;
        g.ray[std::size_t(t) - 1] = 1.0e15f;
    }
    const auto geo2 = g.geo;
    out = capture([&] { iok = g.insert(c + 0.25f, c + 0.125f, g.nt); });
    EXPECT_EQ(iok, 0);
    EXPECT_EQ(out, " %% WARNING TRIAN2 : PILE SOUS DIMENSIONNEE (1) \n");
    EXPECT_EQ(g.geo, geo2);
}

} // namespace

namespace {

// The fast location must give the walk's answers: the same tables, slot for slot.
TEST_F(KernelTest, FastLocationChangesNothing) {
    std::vector<std::vector<float>> sets;
    sets.push_back(random_points(3000, 777));
    std::vector<float> lattice, cluster, strip, circle;
    for (int j = 0; j < 30; ++j)
        for (int i = 0; i < 30; ++i)
            lattice.push_back(float(i)), lattice.push_back(float(j));
    std::uint64_t seed = 99;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(seed >> 11) / double(1ULL << 53);
    };
    for (int k = 0; k < 1500; ++k) {
        // Points crowded around two centres, some very close together.
        const double c = k % 2 ? 0.2 : 0.8, r = std::pow(next(), 2) * 0.3, a = next() * 6.2831853;
        cluster.push_back(float(c + r * std::cos(a)));
        cluster.push_back(float(c + r * std::sin(a)));
        strip.push_back(float(next() * 100.0));
        strip.push_back(float(next() * 0.01));
    }
    for (int k = 0; k < 300; ++k) {
        circle.push_back(float(std::cos(k * 0.020943951)));
        circle.push_back(float(std::sin(k * 0.020943951)));
    }
    sets.push_back(lattice);
    sets.push_back(cluster);
    sets.push_back(strip);
    sets.push_back(circle);
    for (std::size_t s = 0; s < sets.size(); ++s) {
        Kernel fast(sets[s]), slow(sets[s]);
        (void)capture([&] { fast.triangulate(); });
        tri::locator::enable(false);
        (void)capture([&] { slow.triangulate(); });
        tri::locator::enable(true);
        EXPECT_EQ(fast.nt, slow.nt) << s;
        EXPECT_EQ(fast.geo, slow.geo) << s;
        EXPECT_EQ(fast.voi, slow.voi) << s;
        EXPECT_EQ(fast.cen, slow.cen) << s;
        EXPECT_EQ(fast.ray, slow.ray) << s;
        EXPECT_NE(fast.check().find("FERMETURE COMPLETE OK"), std::string::npos) << s;
        EXPECT_EQ(fast.clockwise(), 0) << s;
    }
}

} // namespace

namespace {

using testsupport::exit1_output;

// trihe0 inserts on its own packed records; trian2 works on the tables themselves. Replaying
// trihe0's steps with boite4 and trian2 must give the same tables.
TEST_F(KernelTest, TheFirstTriangulationEqualsInsertionsIntoTheTables) {
    const std::vector<float> pts = random_points(1500, 4242);
    Kernel k(pts);
    k.triangulate();

    Kernel r(pts);
    const std::int32_t np0 = r.np0;
    for (std::int32_t p = np0; p >= 1; --p) {
        r.xy[2 * std::size_t(p) + 6] = r.xy[2 * std::size_t(p) - 2];
        r.xy[2 * std::size_t(p) + 7] = r.xy[2 * std::size_t(p) - 1];
    }
    float xmin = r.x(5), xmax = xmin, ymin = r.y(5), ymax = ymin;
    for (std::int32_t p = 6; p <= np0 + 4; ++p) {
        xmin = std::min(xmin, r.x(p)), xmax = std::max(xmax, r.x(p));
        ymin = std::min(ymin, r.y(p)), ymax = std::max(ymax, r.y(p));
    }
    const float centre[2] = {xmin + (xmax - xmin) * 0.5f, ymin + (ymax - ymin) * 0.5f};
    const float half = std::max(xmax - xmin, ymax - ymin) * 0.5f;
    r.np = np0 + 4;
    tri::boite4(r.np, r.nt, r.xy, r.geo, r.voi, r.cen, r.ray, 2.0f, half, centre);
    tri::v2dini.eps = 0.001953125f;
    std::span<std::int32_t> aaz(r.aaz), det(r.det);
    std::int32_t itime = 0, iok = 0;
    auto insert = [&](std::int32_t ip, std::int32_t& start) {
        ++itime;
        tri::trian2(ip, itime, start, r.np, r.nt, r.xy, r.geo, r.voi, r.cen, r.ray, iok,
                    aaz.subspan(std::size_t(r.ntmax)), det.first(std::size_t(r.ntmax)),
                    det.subspan(std::size_t(r.ntmax)), r.ntmax, r.npmax, 0, 0, r.nlib, r.tcar,
                    r.nhead, r.tca2);
        return iok == 1;
    };
    std::int32_t start = r.nt;
    for (std::int32_t ip = np0 + 5; ip <= np0 + 12; ++ip)
        if (insert(ip, start)) start = tri::v2dini.last;
    std::int32_t odd = 1, even = 1;
    const std::int32_t top = ((np0 + 4) / 2) * 2;
    for (std::int32_t i = 0; i < np0; ++i) {
        std::int32_t& s = i % 2 == 0 ? odd : even;
        ASSERT_TRUE(insert(i % 2 == 0 ? 5 + i : top - (i - 1), s)) << i;
        s = tri::v2dini.last;
    }
    EXPECT_EQ(r.nt, k.nt);
    EXPECT_EQ(r.xy, k.xy);
    EXPECT_EQ(r.geo, k.geo);
    EXPECT_EQ(r.voi, k.voi);
    EXPECT_EQ(r.cen, k.cen);
    EXPECT_EQ(r.ray, k.ray);
}

// The drivers insert the points they create as one run on packed records; the run must leave
// the tables, the stamps and the counters exactly as trian2 called point by point does, with
// failed insertions (points already there, which the exact road refuses too) and the clearing
// of the stamps among them.
TEST_F(KernelTest, ARunOfInsertionsEqualsInsertionsOneByOne) {
    const std::vector<float> pts = random_points(400, 515);
    std::vector<float> extra = random_points(1500, 616);
    for (int k = 0; k < 60; ++k) // points that are already there are refused
        extra.push_back(pts[std::size_t(4 * k)]), extra.push_back(pts[std::size_t(4 * k + 1)]);
    for (int j = 0; j < 12; ++j) // and rows of points on common lines
        for (int i = 0; i < 12; ++i)
            extra.push_back(0.05f + 0.075f * float(i)), extra.push_back(0.05f + 0.075f * float(j));
    const auto added = std::int32_t(extra.size() / 2);
    // Each kernel is triangulated just before its insertions: the fast location remembers the
    // triangles of the latest triangulation only.
    auto prepare = [&](Kernel& k) {
        (void)capture([&] { k.triangulate(); });
        k.place_after(extra);
        // Stamps left above the triangles by earlier work, which a clearing of the stamps
        // clears too.
        std::fill(k.det.begin() + k.nt, k.det.begin() + k.ntmax, 7);
    };
    Kernel one(pts, added), run(pts, added);
    prepare(one);
    const std::int32_t first = one.np + 1, last = one.np + added;
    std::int32_t start1 = one.nt;
    const std::string said1 = capture([&] { (void)one.insert_each(first, last, start1); });
    prepare(run);
    std::int32_t start2 = run.nt;
    const std::string said2 = capture([&] { run.insert_run(first, last, start2); });
    const std::int32_t itime1 = one.itime, itime2 = run.itime;
    EXPECT_NE(said1.find("TRIDEP : POINTS CONFONDUS"), std::string::npos);
    EXPECT_EQ(said1, said2);
    // The stamps were cleared on the way: the counter grows by at least three per point.
    EXPECT_LT(itime1, 3 * added);
    EXPECT_EQ(itime1, itime2);
    EXPECT_EQ(start1, start2);
    EXPECT_EQ(one.nt, run.nt);
    EXPECT_EQ(one.xy, run.xy);
    EXPECT_EQ(one.geo, run.geo);
    EXPECT_EQ(one.voi, run.voi);
    EXPECT_EQ(one.cen, run.cen);
    EXPECT_EQ(one.ray, run.ray);
    EXPECT_EQ(one.det, run.det);
    EXPECT_EQ(one.aaz, run.aaz);
    EXPECT_NE(run.check().find("FERMETURE COMPLETE OK"), std::string::npos);
}

TEST_F(KernelTest, CoordinatesThatAreNotNumbersStopTheRunTheDescribedWay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> sets[] = {
        {0, 0, nan, 1, 1, 1}, // one point nowhere
        {nan, 0, 1, 1, 0, 1}, // the box itself nowhere
        {0, 0, inf, 1, 1, 1},
    };
    for (const auto& pts : sets) {
        const std::string out = abort_output([&] {
            kerneltest::settings(0);
            Kernel k(pts);
            k.triangulate();
        });
        EXPECT_NE(out.find(" %% TRIAN2 : PB DANS TETDEP POUR "), std::string::npos) << out;
        EXPECT_NE(out.find(" %% ERREUR  TRIHE0 : CYCLE INFERNAL --> STOP "), std::string::npos)
            << out;
    }
}

TEST_F(KernelTest, TablesTooSmallForTheTrianglesStopTheRun) {
    const std::string out = exit1_output([] {
        kerneltest::settings(0);
        Kernel k(random_points(100, 5));
        k.geo.resize(3 * 40); // room for 40 triangles where about 220 are made
        k.triangulate();
    });
    EXPECT_NE(out.find(" %% ERREUR TRIAN2 : TABLEAU DES TRIANGLES PLEIN "), std::string::npos)
        << out;
    const std::string small = exit1_output([] {
        kerneltest::settings(0);
        Kernel k(random_points(10, 5));
        k.xy.resize(2 * 15); // 10 given points need 22 slots
        k.triangulate();
    });
    EXPECT_NE(small.find(" %% ERREUR TRIHE0 : TABLEAUX TROP PETITS POUR         10 POINTS"),
              std::string::npos)
        << small;
}

} // namespace
