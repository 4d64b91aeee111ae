// Whole runs of the front over the first triangulation of the kernel: the triangles must tile
// the domain (Euler's count, total area, all counter-clockwise), with both segment choices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/super_array.h"
#include "front_fixture.h"
#include "gen2d/triangulate/kernel.h"
#include "tests/support/stop_capture.h"

namespace {

using W = std::int32_t;

// A front run over the boundary given in XY0 (caller's numbering, counter-clockwise, closed),
// each boundary point sized by its mean edge length.
struct FrontRun {
    W nbrnoe = 0, npmax = 0, ntmax = 0, np = 0, nt = 0;
    std::vector<float> xy, poi, gri;
    std::vector<W> geo, voi, edges;
    tri::FrontEnd end = tri::FrontEnd::closed;
    fronttest::Stores stores;

    FrontRun(const std::vector<float>& xy0, W iopt, W npmax_ = 4000)
        : nbrnoe(static_cast<W>(xy0.size() / 2)), npmax(npmax_), ntmax(2 * npmax_ + 5),
          stores(npmax_) {
        xy.assign(2 * static_cast<std::size_t>(npmax), 0.0f);
        std::copy(xy0.begin(), xy0.end(), xy.begin());
        geo.assign(3 * static_cast<std::size_t>(ntmax), 0);
        voi.assign(3 * static_cast<std::size_t>(ntmax), 0);
        std::vector<float> cen(2 * static_cast<std::size_t>(ntmax)), ray(ntmax);
        std::vector<W> aaz(3 * static_cast<std::size_t>(std::max(ntmax, 200))),
            det(2 * static_cast<std::size_t>(ntmax));
        std::vector<W> tcar(2, 0), tca2(1, 0);
        base::SuperArray M(16);
        np = nbrnoe;
        tri::trihe0(M, ntmax, npmax, xy, geo, cen, ray, voi, aaz, det, nt, np, 0, tcar, 1, tca2);
        // Free slots left by the insertions are no triangles for the walk.
        for (W t = nt; t >= 1; --t)
            if (geo[3 * (t - 1)] == 0) tri::taslo2(geo, voi, cen, ray, nt, t);
        for (W k = 0; k < nbrnoe; ++k) {
            edges.push_back(5 + k);
            edges.push_back(5 + (k + 1) % nbrnoe);
        }
        poi.assign(static_cast<std::size_t>(npmax), 0.0f);
        for (W k = 0; k < nbrnoe; ++k) {
            const W a = 5 + k, b = 5 + (k + 1) % nbrnoe, c = 5 + (k + nbrnoe - 1) % nbrnoe;
            poi[static_cast<std::size_t>(a - 1)] = (len(a, b) + len(a, c)) / 2;
        }
        gri.assign(2 * static_cast<std::size_t>(npmax), 0.0f);
        std::vector<W> noc(10000);
        std::vector<float> xyc(20000), dis(10000);
        tri::Candidates cand{10000, 0, noc, xyc, dis};
        end = tri::trifr2(nbrnoe, 0, np, xy, xy, 1, iopt, edges, nbrnoe, nt, ntmax, geo, voi, npmax,
                          poi, gri, npmax, stores.st, cand);
    }
    float len(W a, W b) const {
        const float dx = xy[2 * a - 2] - xy[2 * b - 2], dy = xy[2 * a - 1] - xy[2 * b - 1];
        return std::sqrt(dx * dx + dy * dy);
    }
    double area2(W t) const {
        const W a = geo[3 * t - 3], b = geo[3 * t - 2], c = geo[3 * t - 1];
        auto X = [&](W p) { return static_cast<double>(xy[2 * p - 2]); };
        auto Y = [&](W p) { return static_cast<double>(xy[2 * p - 1]); };
        return (X(b) - X(a)) * (Y(c) - Y(a)) - (Y(b) - Y(a)) * (X(c) - X(a));
    }
};

// The unit square with N segments per side, counter-clockwise from the origin.
std::vector<float> square(W n) {
    std::vector<float> xy;
    for (W side = 0; side < 4; ++side)
        for (W k = 0; k < n; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            const float x = side == 0 ? t : side == 1 ? 1 : side == 2 ? 1 - t : 0;
            const float y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 1 : 1 - t;
            xy.push_back(x);
            xy.push_back(y);
        }
    return xy;
}

class SquareRun : public testing::TestWithParam<W> {};

TEST_P(SquareRun, TrianglesTileTheSquare) {
    const FrontRun r(square(10), GetParam());
    ASSERT_EQ(r.end, tri::FrontEnd::closed);
    const W created = r.np - (r.nbrnoe + 12);
    EXPECT_EQ(r.nt, 2 * created + r.nbrnoe - 2); // Euler, on a square of 40 boundary points
    double total = 0;
    for (W t = 1; t <= r.nt; ++t) {
        const double a = r.area2(t);
        EXPECT_GT(a, 0) << "triangle " << t;
        total += a / 2;
        for (W k = 0; k < 3; ++k) {
            const W v = r.geo[3 * (t - 1) + k];
            EXPECT_TRUE((v >= 5 && v <= 4 + r.nbrnoe) || v > r.nbrnoe + 12) << v;
        }
    }
    // The square in the kernel's scale: its side is the distance of two corners.
    const double side = r.len(5, 15);
    EXPECT_NEAR(total, side * side, 1e-4 * side * side);
    EXPECT_GT(created, 40); // about 1 / (0.1^2 sqrt(3)/4) triangles of side 0.1
}

INSTANTIATE_TEST_SUITE_P(BothChoices, SquareRun, testing::Values(0, 1));

TEST(FrontRun, TriangleWithItsOwnSizeClosesInOneStep) {
    const float h = std::sqrt(3.0f) / 2;
    const FrontRun r({0, 0, 1, 0, 0.5f, h}, 0);
    ASSERT_EQ(r.end, tri::FrontEnd::closed);
    EXPECT_EQ(r.nt, 1);
    EXPECT_EQ(r.np, 3 + 12);
}

TEST(FrontRun, FullPointListAbortsTheRun) {
    // Room for the 40 boundary and 12 box points and a few more: the square needs about 50.
    const std::string out = testsupport::abort_output([] { const FrontRun r(square(10), 0, 60); });
    EXPECT_NE(
        out.find(" !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n (TRIFR2) : TAILLE INSUFFISANTE !\n"
                 "            AUGMENTER LA TAILLE DE M.\n"),
        std::string::npos)
        << out;
}

TEST(FrontRun, FrontWithoutAdmissiblePointEndsUnfinished) {
    // Three points on a line: every triangle on the left of 1-2 would cross the front 3-1
    // that runs back over it, and the point 3 lies on the line.
    std::unique_ptr<FrontRun> r;
    const std::string out = fronttest::printed([&] {
        r = std::make_unique<FrontRun>(std::vector<float>{0, 0, 1, 0, 2, 0}, 0);
    });
    EXPECT_EQ(r->end, tri::FrontEnd::unfinished);
    EXPECT_EQ(r->nt, 0);
    EXPECT_NE(out.find(" (TRIFR2) : AUCUN POINT ADMIS AU SEGMENT 5 6 !!!\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find(" (TRIFR2) : NOMBRE DE TRIANGLES CREES = 0\n"), std::string::npos);
}

} // namespace
