// The assembly of contours from lines: one contour for QUAC, TRIC and BARR, the components of
// TRIA and TRIH with their shared points, imposed edges and forced interior points, and the
// meshes of segments that BARR builds along a chain of lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen2d/driver/meshing_driver.h"
#include "interpreter_fixture.h"

namespace {

using V = std::vector<std::int32_t>;
using F = std::vector<float>;
using drivertest::nopo_array;
using drivertest::nopo_coordinates;
using drivertest::run_file;

// Points 1..6 with references 1..6: the unit square's corners, then (2,0) and (2,1).
const F coo{0, 0, 1, 0, 1, 1, 0, 1, 2, 0, 2, 1};
const V rpc{1, 2, 3, 4, 5, 6};

// Lines of 3 nodes (NOEMAX 3): their records and their nodes in ":COL" layout.
struct Lines {
    V lig;
    F col;
    V in;
    void add(std::int32_t a, std::int32_t b, std::int32_t ref, std::int32_t type = 0,
             std::int32_t given = 0) {
        lig.insert(lig.end(), {3, a, b, ref, type});
        const float xa = coo[2 * a - 2], ya = coo[2 * a - 1], xb = coo[2 * b - 2],
                    yb = coo[2 * b - 1];
        float xm = (xa + xb) / 2, ym = (ya + yb) / 2;
        if (type == -1) {
            xm = coo[2 * given - 2];
            ym = coo[2 * given - 1];
        }
        col.insert(col.end(), {xa, ya, xm, ym, xb, yb});
        given_points.push_back(given);
    }
    // ":INT": the position of each line's list, then the lists of one point each.
    const V& lists() {
        const std::size_t n = given_points.size();
        in.assign(n, 0);
        for (std::size_t l = 0; l < n; ++l)
            if (given_points[l] != 0) {
                in[l] = static_cast<std::int32_t>(in.size()) + 1;
                in.push_back(given_points[l]);
            }
        return in;
    }
    V given_points;
};

// The unit square, lines 1..4 from corner to corner counter-clockwise (references 11..14),
// line 5 from point 3 back to point 2 through point 6 (reference 15).
Lines square() {
    Lines s;
    s.add(1, 2, 11);
    s.add(2, 3, 12);
    s.add(3, 4, 13);
    s.add(4, 1, 14);
    s.add(3, 2, 15, -1, 6);
    return s;
}

struct Contour {
    V nof, ofa;
    F cor;
    std::int32_t npcont = 0, ns1l = 0, idup = -1;
};

Contour autom1(std::int32_t method, const V& lsd, std::int32_t ns1l, std::int32_t estimate) {
    (void)drivertest::started_array();
    Lines s = square();
    const V& in = s.lists();
    Contour c;
    c.nof.assign(static_cast<std::size_t>(estimate + 3), -7);
    c.ofa.assign(static_cast<std::size_t>(2 * estimate + 4), -7);
    c.cor.assign(static_cast<std::size_t>(2 * estimate + 4), -7.0f);
    c.npcont = estimate;
    c.ns1l = ns1l;
    gen2d::autom1(method, s.lig, s.col, 3, in, rpc, static_cast<std::int32_t>(lsd.size()), lsd,
                  c.ns1l, c.npcont, c.nof, c.ofa, c.cor, c.idup);
    return c;
}

TEST(Contour, ClosedSquareForwardAndFromTheOtherEnd) {
    Contour c = autom1(gen2d::METHOD_QUAC, {1, 2, 3, 4}, 1, 8);
    EXPECT_EQ(c.npcont, 8);
    EXPECT_EQ(c.idup, 0);
    EXPECT_EQ(c.ns1l, 1);
    EXPECT_EQ(V(c.nof.begin(), c.nof.begin() + 9), (V{1, 11, 2, 12, 3, 13, 4, 14, 1}));
    EXPECT_EQ(V(c.ofa.begin(), c.ofa.begin() + 8), (V{11, 11, 12, 12, 13, 13, 14, 14}));
    EXPECT_EQ(F(c.cor.begin(), c.cor.begin() + 16),
              (F{0, 0, 0.5f, 0, 1, 0, 1, 0.5f, 1, 1, 0.5f, 1, 0, 1, 0, 0.5f}));

    // NS1L -1: line 4 runs from point 1 to point 4, and every later line backwards.
    c = autom1(gen2d::METHOD_TRIC, {4, 3, 2, 1}, -1, 8);
    EXPECT_EQ(c.npcont, 8);
    EXPECT_EQ(c.ns1l, -1);
    EXPECT_EQ(V(c.nof.begin(), c.nof.begin() + 8), (V{1, 14, 4, 13, 3, 12, 2, 11}));
    EXPECT_EQ(F(c.cor.begin(), c.cor.begin() + 16),
              (F{0, 0, 0, 0.5f, 0, 1, 0.5f, 1, 1, 1, 1, 0.5f, 1, 0, 0.5f, 0}));
}

TEST(Contour, LineRunBackwardsWithItsGivenPoint) {
    // Line 5 (3 -> 2 through point 6) follows line 1, which ends at point 2: it runs from
    // point 2 to point 3, its given point keeps its own reference 6.
    const Contour c = autom1(gen2d::METHOD_BARR, {1, 5}, 1, 4);
    EXPECT_EQ(c.npcont, 5); // an open chain: its last end is kept too
    EXPECT_EQ(c.ns1l, -1);
    EXPECT_EQ(V(c.nof.begin(), c.nof.begin() + 5), (V{1, 11, 2, 6, 3}));
    EXPECT_EQ(V(c.ofa.begin(), c.ofa.begin() + 4), (V{11, 11, 15, 15}));
    EXPECT_EQ(F(c.cor.begin(), c.cor.begin() + 10), (F{0, 0, 0.5f, 0, 1, 0, 2, 1, 1, 1}));
}

TEST(Contour, RepeatedLineIsReported) {
    const Contour c = autom1(gen2d::METHOD_BARR, {1, 2, 3, 4, 1}, 1, 10);
    EXPECT_EQ(c.idup, 1);
    EXPECT_EQ(c.npcont, 11); // BARR keeps the end of its last line
}

TEST(Contour, ComponentsShareTheirPointsAndForcedPointsAreFiltered) {
    (void)drivertest::started_array();
    // Component 1: the square 1 2 3 4; component 2 (its first line backwards): line 5 from
    // point 2 to point 3 through point 6, then line 2 from point 3 back to point 2.
    Lines s = square();
    const V& in = s.lists();
    const V lsd{1, 2, 3, 4, 5, 2};
    const V tac{4, -2};
    V nof(40, -7), ofa(40, -7), are(80, -7), ppo(6, -7), nui{0, 3, 9, 2};
    F cor(80, -7.0f), wei{0.1f, 0.3f, 0.9f, 0.2f};
    std::int32_t npcont = 0, nbrint = 4, nare = 0;
    gen2d::autom2(s.lig, s.col, 3, in, coo, rpc, 6, 6, lsd, 2, tac, npcont, nbrint, wei, nui, nof,
                  ofa, cor, are, nare, ppo);
    // Points: corners 1..4 and the middles of lines 1..4 in contour order, then point 6 and the
    // middle of line 2 met again (computed nodes always get a new number).
    EXPECT_EQ(npcont, 10);
    EXPECT_EQ(V(nof.begin(), nof.begin() + 12), (V{1, 11, 2, 12, 3, 13, 4, 14, 6, 12, 3, 2}));
    EXPECT_EQ(nare, 12);
    EXPECT_EQ(V(are.begin(), are.begin() + 24),
              (V{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 1, 3, 9, 9, 5, 5, 10, 10, 3}));
    EXPECT_EQ(V(ofa.begin(), ofa.begin() + 12),
              (V{11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 12, 12}));
    EXPECT_EQ(V(ppo.begin(), ppo.end()), (V{1, 3, 5, 7, 0, 9}));
    // Forced points 0 and 9 name no point: skipped with their sizes; 3 and 2 follow the contour.
    EXPECT_EQ(nbrint, 2);
    EXPECT_EQ(V(nui.begin(), nui.begin() + 2), (V{3, 2}));
    EXPECT_EQ(F(wei.begin(), wei.begin() + 2), (F{0.3f, 0.2f}));
    EXPECT_EQ(F(cor.begin() + 20, cor.begin() + 24), (F{1, 1, 1, 0}));
}

TEST(Contour, ZeroingRoutines) {
    F r(5, 3.0f);
    V i(5, 3);
    gen2d::azeror(2, 2, 1, r);
    gen2d::azeroi(1, 3, 1, i);
    EXPECT_EQ(r, (F{0, 0, 0, 0, 3}));
    EXPECT_EQ(i, (V{0, 0, 0, 3, 3}));
    gen2d::azeror(2, 0, 5, r);
    gen2d::azeroi(-1, 2, 1, i);
    EXPECT_EQ(r[4], 3.0f);
    EXPECT_EQ(i[4], 3);
}

// Four points on the x axis and three lines of 3 nodes joining them.
const std::string chain = "POIN 0 4\n1 1 0. 0.\n2 2 1. 0.\n3 3 2. 0.\n4 4 3. 0.\n"
                          "LIGN 0 3\n1 3 1 2 11 0 1.\n2 3 2 3 12 0 1.\n3 3 3 4 13 0 1.\n";

TEST(Barr, SegmentsAlongAChainOfThreeLines) {
    (void)run_file("'BARR'\n" + chain + "BARR 0 51 2 3 1\n1 2 3\nFIN\n");
    const V nop2{2, 13, 2, 1, 6, 0, 6, 0, 0, 0, 0, 0, 0, 6, 7, 0, 0, 0, 0, 0, 0, 7, 2, 2, 0, 54, 1};
    EXPECT_EQ(nopo_array(51, 2), nop2);
    EXPECT_EQ(nopo_coordinates(51), (F{0, 0, 0.5f, 0, 1, 0, 1.5f, 0, 2, 0, 2.5f, 0, 3, 0}));
    // Segment i from point i to i+1, its vertex references those of the two points.
    const V refs{1, 11, 2, 12, 3, 13, 4};
    V nop5;
    for (int i = 1; i <= 6; ++i)
        nop5.insert(nop5.end(), {2, 3, 2, 2, i, i + 1, 3, refs[i - 1], refs[i]});
    EXPECT_EQ(nopo_array(51, 5), nop5);
}

TEST(Barr, ALineListedTwiceClosesTheChainOnPointOne) {
    const std::string triangle = "POIN 0 3\n1 1 0. 0.\n2 2 1. 0.\n3 3 0. 1.\n"
                                 "LIGN 0 3\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 2 3 1 13 0 1.\n";
    (void)run_file("'BARR'\n" + triangle + "BARR 0 52 1 4 1\n1 2 3 1\nFIN\n");
    const V nop2 = nopo_array(52, 2);
    ASSERT_EQ(nop2.size(), 27u);
    EXPECT_EQ(nop2[4], 5);  // NE = NPCONT
    EXPECT_EQ(nop2[21], 5); // NP
    EXPECT_EQ(nopo_coordinates(52), (F{0, 0, 1, 0, 0, 1, 0, 0, 1, 0}));
    const V nop5 = nopo_array(52, 5);
    ASSERT_EQ(nop5.size(), 45u);
    EXPECT_EQ(V(nop5.begin() + 36, nop5.end()), (V{2, 3, 1, 2, 5, 1, 3, 2, 1}));
}

TEST(Barr, LineGivenPointByPoint) {
    const std::string given = "POIN 0 4\n1 1 0. 0.\n2 2 3. 0.\n3 55 1. 1.\n4 66 2. 1.\n"
                              "LIGN 0 1\n1 4 1 2 9,-1 1. 3 4\n";
    (void)run_file("'BARR'\n" + given + "BARR 0 53 1 1 1\n1\nFIN\n");
    EXPECT_EQ(nopo_coordinates(53), (F{0, 0, 1, 1, 2, 1, 3, 0}));
    const V nop5{2, 3, 1,  2,  1, 2, 3, 1, 55, 2, 3, 1,  2, 2,
                 3, 3, 55, 66, 2, 3, 1, 2, 3,  4, 3, 66, 2};
    EXPECT_EQ(nopo_array(53, 5), nop5);
}

} // namespace
