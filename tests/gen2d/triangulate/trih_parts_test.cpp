// The pieces of TRIH on small hand-made tables: the imposed-edge hash, the starting sizes,
// the spacing filter (the fast one gives the described answers), the smoothing of one point,
// the size floor, the points of no triangle leaving the numbering, the output numbering and
// the references of the final elements.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "gen2d/triangulate/interior_points.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/point_grid.h"
#include "gen2d/triangulate/point_sizes.h"
#include "gen2d/triangulate/recovery.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using V = std::vector<std::int32_t>;
using F = std::vector<float>;

class TrihParts : public ::testing::Test {
  protected:
    void SetUp() override { meshtest::init_super_array(M); }
    base::SuperArray M{20000};
};

TEST_F(TrihParts, DuplicateImposedEdgesAreReportedAndDropped) {
    // Edge 5-6 three times (once reversed), edge 6-7 once.
    V are = {5, 6, 6, 7, 6, 5, 5, 6};
    std::int32_t nare = 4, nlib = 0;
    const std::int32_t nhead = 2 * 3 + 8;
    V tcar(8), tca2(nhead);
    meshtest::PrinterCapture out;
    tri::trih00(are, nare, nlib, tcar, tca2, nhead);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{
                  "%% TRIH00 : DEUX FOIS LA MEME ARETE IMPOSEE :          6          5",
                  "%% TRIH00 : DEUX FOIS LA MEME ARETE IMPOSEE :          5          6"}));
    EXPECT_EQ(nare, 2);
    EXPECT_EQ(nlib, 2);
    EXPECT_EQ(V(are.begin(), are.begin() + 4), (V{5, 6, 6, 7}));
    // Both edges are found in either direction, another one is not.
    const std::array<std::int32_t, 2> e1 = {6, 5}, e2 = {6, 7}, e3 = {5, 7};
    EXPECT_EQ(tri::peauas(tcar, nlib, tca2, nhead, e1), 1);
    EXPECT_EQ(tri::peauas(tcar, nlib, tca2, nhead, e2), 2);
    EXPECT_EQ(tri::peauas(tcar, nlib, tca2, nhead, e3), 0);
}

TEST_F(TrihParts, StartingSizesFromTheBoundaryEdges) {
    // Kernel points: 1-4 box, 5-7 boundary, 8 a given point, 9-16 auxiliary (NPT 16).
    F xy(32, 0);
    auto put = [&](int p, float x, float y) {
        xy[2 * p - 2] = x;
        xy[2 * p - 1] = y;
    };
    put(5, 0, 0);
    put(6, 3000, 0);
    put(7, 3000, 5000);
    put(8, 3000, 2000);
    tri::boitev.ax() = 2.0f;
    // Edges 5-6 (3000), 6-7 (5000), and 8-7 (3000) from the given point.
    const V are = {5, 6, 6, 7, 8, 7};
    F w(16, -1), h(16, -1);
    h[3] = 100; // the given size in the caller's numbering (NBP + 1 = 4)
    base::trava1.bavard() = 4;
    meshtest::PrinterCapture out;
    tri::inipo2(are, 3, 16, 1, w, xy, h);
    EXPECT_EQ(h[4], 3000);                // point 5: one edge of 3000
    EXPECT_EQ(h[5], 4000);                // point 6: between 3000 and 5000
    EXPECT_EQ(h[6], 4000);                // point 7: 5000 and 3000
    EXPECT_EQ(h[7], (200.0f + 3000) / 2); // point 8: its own converted size, weight 1
    for (int p = 9; p <= 16; ++p)
        EXPECT_EQ(h[p - 1], 0) << p;
    EXPECT_EQ(w[7], 2);
    EXPECT_EQ(h[0], -1); // the box corners are not touched
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               " ** INIPO2 : DISTANCE MINI POUR UNE ARETE   0.3000000E+04"}));
}

// The fast filter and the described grid search agree on every candidate, also after points
// were moved or resized once chained.
TEST_F(TrihParts, FastFilterGivesTheGridAnswers) {
    const std::int32_t npmax = 3000, na = 128;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(4.0e6f, 1.2e7f), size(5.0e3f, 6.0e4f);
    F xy(2 * npmax + 2), poi(npmax + 1);
    const std::int32_t np0 = 400;
    for (std::int32_t p = 1; p <= np0; ++p) {
        xy[2 * p - 2] = pos(rng);
        xy[2 * p - 1] = pos(rng);
        poi[static_cast<std::size_t>(p - 1)] = p % 17 == 0 ? 0 : size(rng);
    }
    std::vector<std::int32_t> head1((na + 1) * (na + 1)), link1(npmax), head2(head1.size()),
        link2(npmax);
    tri::inicon(xy, np0, head1, na, na, link1, npmax);
    tri::PointFilter fast(head2, na, na, link2, npmax);
    fast.build(xy, poi, np0);
    EXPECT_EQ(head1, head2);
    std::int32_t np = np0, accepted = 0, refused = 0;
    for (int trial = 0; trial < 2000 && np + 1 < npmax; ++trial) {
        const std::int32_t c = np + 1;
        xy[2 * c - 2] = pos(rng);
        xy[2 * c - 1] = pos(rng);
        poi[static_cast<std::size_t>(c - 1)] = trial % 50 == 0 ? 4.0e6f : size(rng);
        std::string status;
        const bool keep = fast.accepts(xy, poi, c);
        tri::mjscon(xy, poi, c, 0, head1, na, na, link1, status, c);
        ASSERT_EQ(keep, status == "INSERT") << "candidate " << trial;
        if (!keep) {
            ++refused;
            continue;
        }
        ++accepted;
        fast.chain(xy, poi, c);
        ++np;
        // Now and then a chained point moves a little and changes its size.
        if (trial % 7 == 0) {
            const std::int32_t p = 1 + trial % np;
            xy[2 * p - 2] += 20000;
            poi[static_cast<std::size_t>(p - 1)] *= 1.5f;
            fast.moved(xy, poi, p);
        }
    }
    EXPECT_EQ(link1, link2);
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(TrihParts, FilterEdgeCases) {
    const std::int32_t npmax = 10, na = 128;
    F xy = {1.0e6f, 1.0e6f, 1.0e6f + 300, 1.0e6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    F poi = {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::int32_t> head((na + 1) * (na + 1)), link(npmax);
    tri::inicon(xy, 2, head, na, na, link, npmax);
    std::string status;
    std::int32_t dest = 4; // each kept candidate is chained under a number of its own
    auto test = [&](float x, float y, float h) {
        xy[4] = x;
        xy[5] = y;
        poi[2] = h;
        tri::mjscon(xy, poi, 3, 0, head, na, na, link, status, dest);
        if (status == "INSERT") ++dest;
        return status;
    };
    // At the place of a point of nonzero size: refused.
    EXPECT_EQ(test(1.0e6f, 1.0e6f, 10), "RIEN  ");
    // Next to a point of size 0 only (point 2) and far enough from point 1: kept and chained.
    EXPECT_EQ(test(1.0e6f + 700, 1.0e6f, 10), "INSERT");
    EXPECT_EQ(link[3], 2); // point 4 heads the cell, before point 2
    // A small candidate in the next cell still sees point 1 there: 0.345 (1000 + 10) > 100.
    const float dx = 16777216.0f / 128;
    EXPECT_EQ(test(dx * 8 + 50, 1.0e6f, 10), "INSERT"); // far away
    xy[0] = dx * 8 - 50;                                // point 1 moved next to the cell edge
    EXPECT_EQ(test(dx * 8 + 50, 1.0e6f, 10), "RIEN  ");
    // A candidate without coordinates is never kept.
    EXPECT_EQ(test(std::nanf(""), 1.0e6f, 10), "RIEN  ");
}

// Six equilateral triangles around point 7 (at the centre), the outer points 1..6.
struct Hexagon {
    F xy;
    V geo;
    F cen, ray;
    Hexagon() {
        for (int k = 0; k < 6; ++k) {
            xy.push_back(1000 * std::cos(static_cast<float>(k) * 3.14159265f / 3));
            xy.push_back(1000 * std::sin(static_cast<float>(k) * 3.14159265f / 3));
        }
        xy.push_back(0);
        xy.push_back(0);
        for (int k = 0; k < 6; ++k) {
            geo.push_back(7);
            geo.push_back(k + 1);
            geo.push_back(k == 5 ? 1 : k + 2);
        }
        cen.assign(12, 0);
        ray.assign(6, 0);
    }
};

TEST_F(TrihParts, SmoothingOfOnePoint) {
    Hexagon h;
    F poi = {10, 20, 30, 40, 50, 60, 99};
    const V ball = {1, 2, 3, 4, 5, 6};
    std::int32_t moved = -1;
    // An empty ball changes nothing, not even the size.
    tri::regpoi(h.geo, h.cen, h.ray, ball, 0, h.xy, poi, 7, 64, 1.0f, moved);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(poi[6], 99);
    // Near its target already: the point stays within a few units, its size becomes the mean of
    // its neighbours (each counted twice, all at the same distance), the circles are set.
    tri::regpoi(h.geo, h.cen, h.ray, ball, 6, h.xy, poi, 7, 64, 1.0f, moved);
    EXPECT_LT(std::hypot(h.xy[12], h.xy[13]), 1.0f);
    EXPECT_NEAR(poi[6], 35, 0.01);
    EXPECT_NEAR(h.ray[0], 1.0e6f / 3, 1.0e2f); // side 1000: R^2 = 1000^2 / 3
    // Moved off the centre, it goes back towards it and the worst triangle improves.
    h.xy[12] = 300;
    h.xy[13] = 100;
    tri::regpoi(h.geo, h.cen, h.ray, ball, 6, h.xy, poi, 7, 64, 1.0f, moved);
    EXPECT_EQ(moved, 1);
    EXPECT_LT(std::hypot(h.xy[12], h.xy[13]), 100.0f);
}

TEST_F(TrihParts, SmoothingOfAPointWithALargeBall) {
    // Forty triangles around point 41, which starts off the centre of the regular 40-gon.
    const int n = 40;
    F xy, poi(n + 1, 10), cen(2 * n), ray(n);
    V geo, ball;
    for (int k = 0; k < n; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / n;
        xy.push_back(1000 * std::cos(a));
        xy.push_back(1000 * std::sin(a));
        geo.insert(geo.end(), {n + 1, k + 1, k == n - 1 ? 1 : k + 2});
        ball.push_back(k + 1);
    }
    xy.push_back(50);
    xy.push_back(-30);
    std::int32_t moved = 0;
    tri::regpoi(geo, cen, ray, ball, n, xy, poi, n + 1, 64, 1.0f, moved);
    EXPECT_EQ(moved, 1);
    EXPECT_LT(std::hypot(xy[2 * n], xy[2 * n + 1]), 20.0f);
    EXPECT_NEAR(poi[static_cast<std::size_t>(n)], 10, 0.01);
}

TEST_F(TrihParts, OutputNumberingLeavesTheBoxPoints) {
    // Kernel points: box 1-4, the caller's 5-7, auxiliary 8-15, one created point 16.
    tri::boitev.ax() = 2, tri::boitev.bx() = 10, tri::boitev.ay() = 4, tri::boitev.by() = 20;
    F xy(32, 0);
    xy[30] = 12; // point 16 at (1, 1) in the caller's frame
    xy[31] = 24;
    const F sav = {0.25f, 0.5f, 1, 0, 1, 1};
    V geo = {5, 6, 16, 6, 7, 16};
    std::int32_t np = 16;
    base::trava1.bavard() = 2;
    meshtest::PrinterCapture out;
    tri::trifr3(0, xy, geo, sav, xy, 2, np, 3);
    EXPECT_EQ(np, 4);
    EXPECT_EQ(geo, (V{1, 2, 4, 2, 3, 4}));
    EXPECT_EQ(F(xy.begin(), xy.begin() + 8), (F{0.25f, 0.5f, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"", " ------  MAILLAGE FINAL                   ------ ",
                                        " NOMBRE DE POINTS                        (NP) :      4",
                                        " NOMBRE DE TRIANGLES                     (NE) :      2"}));
}

TEST_F(TrihParts, PointsOfNoTriangleLeaveTheNumbering) {
    // Kernel points 1 to 9 stay whatever they are; of the created points 10 to 15, 11, 13 and
    // 15 are in no triangle. The others move down in their order and the triangles follow.
    F xy(30);
    for (std::size_t k = 0; k < xy.size(); ++k)
        xy[k] = static_cast<float>(k);
    V geo = {5, 10, 12, 6, 12, 14, 7, 14, 10, 2, 3, 4};
    std::int32_t np = 15;
    EXPECT_EQ(tri::drop_unused_points(xy, geo, 4, np, 10), 3);
    EXPECT_EQ(np, 12);
    EXPECT_EQ(geo, (V{5, 10, 11, 6, 11, 12, 7, 12, 10, 2, 3, 4}));
    EXPECT_EQ(F(xy.begin(), xy.begin() + 24), (F{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 26, 27}));
    // Nothing to drop: nothing moves.
    const V before = geo;
    EXPECT_EQ(tri::drop_unused_points(xy, geo, 4, np, 10), 0);
    EXPECT_EQ(np, 12);
    EXPECT_EQ(geo, before);
}

TEST_F(TrihParts, SizesBelowWhatTheCoordinatesResolveAreRaised) {
    // A box of side 8 round the origin: the kernel's unit is 8 / 16777215 and finer than the
    // last digit of the caller's coordinates (at most 4 x 2^-23), so the smallest size is
    // 1024 kernel units.
    tri::boitev.xmin() = -4, tri::boitev.xmax() = 4, tri::boitev.ymin() = -4;
    tri::boitev.ymax() = 4, tri::boitev.ax() = 16777215.0f / 8;
    EXPECT_FLOAT_EQ(tri::smallest_size(), 1024.0f);
    F h = {0, 1e-30f, 5, 1023, 1024, 5000, 0};
    tri::raise_small_sizes(h, 2, 7);
    EXPECT_EQ(h, (F{0, 1024, 1024, 1024, 1024, 5000, 0}));
    // Far from the origin the caller's last digit is the coarser one: a box from 1000 to 1008
    // has coordinates known to 1008 x 2^-23, about 252 kernel units.
    tri::boitev.xmin() = 1000, tri::boitev.xmax() = 1008, tri::boitev.ymin() = 1000;
    tri::boitev.ymax() = 1008;
    EXPECT_NEAR(tri::smallest_size(), 1024.0f * 1008 * 1.1920929e-7f * 16777215.0f / 8, 1.0f);
}

TEST_F(TrihParts, ReferencesOfTheFinalElements) {
    // A square of contour points 1-4 (imposed edges 1-2, 2-3, 3-4, 4-1 with references 11 to
    // 14) and a given point 5; triangle 1-2-3 has the chord 3-1, triangle 1-3-5 the given point.
    V are = {5, 6, 6, 7, 7, 8, 8, 5};
    std::int32_t nare = 4, nlib = 0;
    const std::int32_t nhead = 2 * 4 + 8;
    V tcar(8), tca2(nhead);
    tri::trih00(are, nare, nlib, tcar, tca2, nhead);
    const V nof = {-1, 2, 3, 4, -7};
    const V ofa = {11, 12, 13, 14};
    const V elems = {3, 1, 1, 2, 3, 3, 1, 1, 3, 5};
    V rea(6, -1), res(6, -1);
    tri::trihe4(elems, 2, rea, res, 6, 4, 1, nof, ofa, 0, 0, nlib, tcar, nhead, tca2);
    EXPECT_EQ(res, (V{1, 2, 3, 1, 3, -7}));
    EXPECT_EQ(rea, (V{11, 12, 0, 0, 0, 0}));
}

// One triangle whose side counts are (0, 0, 1): the lattice of one division, so every side
// gets one point (its middle, the sizes being equal) and nothing lies inside. Triangles 2 to 4
// are its neighbours; a side without a live neighbour gets no candidate.
TEST_F(TrihParts, SweepOfOneTriangle) {
    for (const bool third_side_on_boundary : {false, true}) {
        SCOPED_TRACE(third_side_on_boundary);
        const std::int32_t npmax = 40, na = 128;
        F xy(2 * npmax, 0), poi(npmax, 0);
        const float o = 4.0e6f, u = 1.0e6f;
        const F corners = {o, o, o + 2.2f * u, o, o + 1.1f * u, o + u};
        std::copy(corners.begin(), corners.end(), xy.begin());
        poi[0] = poi[1] = poi[2] = u;
        V geo = {1, 2, 3, 3, 2, 1, 1, 3, 2, 2, 1, 3};
        V voi = {2, 3, third_side_on_boundary ? 0 : 4, 1, 0, 0, 1, 0, 0, 1, 0, 0};
        std::vector<std::int32_t> head((na + 1) * (na + 1)), link(npmax);
        tri::PointFilter grid(head, na, na, link, npmax);
        grid.build(xy, poi, 3);
        std::int32_t it = 1, np = 3, nnew = 0;
        std::string status;
        const V tcar = {0, 0}, tca2 = {0};
        tri::strate(xy, poi, geo, voi, it, 1, 1.0f, 4, np, 3, 0, npmax, status, nnew, grid, 1, tcar,
                    1, tca2);
        EXPECT_EQ(status, "INSERT");
        EXPECT_EQ(it, 1);
        const F middles = {o + 1.65f * u, o + 0.5f * u, o + 0.55f * u,
                           o + 0.5f * u,  o + 1.1f * u, o};
        const std::int32_t kept = third_side_on_boundary ? 2 : 3;
        EXPECT_EQ(nnew, kept);
        EXPECT_EQ(np, 3 + kept);
        for (std::int32_t k = 0; k < 2 * kept; ++k)
            EXPECT_NEAR(xy[static_cast<std::size_t>(6 + k)], middles[static_cast<std::size_t>(k)],
                        1.0f)
                << k;
        EXPECT_NEAR(poi[3], u, 1.0f);
    }
}

// Two triangles 1-2-3 and 1-3-4 on the diagonal 1-3; the swap to 2-4 is tried.
struct Pair {
    F xy;
    V geo = {1, 2, 3, 1, 3, 4};
    V voi = {0, 2, 0, 0, 0, 1};
};

TEST_F(TrihParts, CornerSwapKeepsTheDiagonalThatAClockwiseTriangleWouldReplace) {
    // Vertex 3 is a reflex corner of the quadrilateral: the diagonal 2-4 runs outside.
    Pair p{{0, 0, 4, 0, 1, 1, 0, 4}};
    std::int32_t ires = 5;
    tri::swacoi(1, 2, p.geo, p.voi, p.xy, 2, 4, ires);
    EXPECT_EQ(ires, -1);
    // The same triangles, each written from its vertex at the diagonal's far end.
    EXPECT_EQ(p.geo, (V{2, 3, 1, 4, 1, 3}));
    EXPECT_EQ(p.voi, (V{2, 0, 0, 1, 0, 0}));
}

TEST_F(TrihParts, CornerSwapOfEqualQuality) {
    // A square standing on a corner: both diagonals give the same triangles up to symmetry,
    // well above a fifth of the quality before, so the swap is made.
    Pair p{{0, 0, 1, -1, 2, 0, 1, 1}};
    std::int32_t ires = 5;
    tri::swacoi(1, 2, p.geo, p.voi, p.xy, 2, 4, ires);
    EXPECT_EQ(ires, 0);
    EXPECT_EQ(p.geo, (V{2, 3, 4, 4, 1, 2}));
    EXPECT_EQ(p.voi, (V{0, 2, 0, 0, 1, 0}));
}

TEST_F(TrihParts, RegularisationWithoutPoorTrianglesOnlySwapsCorners) {
    // The reflex quadrilateral again: its worst 1/Q is below the threshold given, so no point
    // moves, and the corner triangle keeps its diagonal; the quality summary comes once.
    Pair p{{0, 0, 4, 0, 1, 1, 0, 4}};
    const F before = p.xy;
    V mark(4, 0);
    base::trava1.bavard() = 2;
    meshtest::PrinterCapture out;
    tri::regtri(2, 4, p.xy, p.geo, p.voi, 2, mark, 1.0e6f);
    EXPECT_EQ(p.xy, before);
    const auto lines = out.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 38), " ** MESQUA :  QUALITES MINI ET MAXI : ");
}

} // namespace
