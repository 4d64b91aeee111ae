// The local operations of the obtuse-angle repair on small hand-made triangle tables: the
// neighbour table is built here by matching edges, independently of the operator's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/operators/aigu.h"
#include "runtime/units.h"
#include "tests/support/printed.h"

namespace {

using Ints = std::vector<std::int32_t>;

// One triangle: three points, sub-domain, references of the edges opposite vertices 1..3 and
// of the vertices.
struct Tri {
    std::array<std::int32_t, 3> v;
    std::int32_t sd = 1;
    std::array<std::int32_t, 3> edge_refs{};
    std::array<std::int32_t, 3> vertex_refs{};
};

// The tables of the repair for the triangles T on the points XY, with room for EXTRA more
// triangles and points.
struct Tables {
    std::vector<float> xy;
    Ints simp, vois, elem, ifro, aigi;
    std::vector<float> angl;
    ops::AiguCounts c;

    Tables(const std::vector<float>& points, const std::vector<Tri>& t, std::int32_t extra = 0) {
        (void)base::iinfo("I");
        base::trava1.bavard() = 0;
        const std::int32_t nt = static_cast<std::int32_t>(t.size());
        const std::int32_t np = static_cast<std::int32_t>(points.size() / 2);
        c = {nt, nt + extra, np, np + extra, nt, 1};
        xy = points;
        xy.resize(2 * static_cast<std::size_t>(c.npmax), 0.0f);
        simp.assign(3 * static_cast<std::size_t>(c.ntmax), 0);
        vois = simp;
        angl.assign(simp.size(), 0.0f);
        elem.assign(7 * static_cast<std::size_t>(c.ntmax), 0);
        for (std::size_t k = 0; k < t.size(); ++k) {
            for (std::size_t j = 0; j < 3; ++j) {
                simp[3 * k + j] = t[k].v[j];
                elem[7 * k + 1 + j] = t[k].edge_refs[j];
                elem[7 * k + 4 + j] = t[k].vertex_refs[j];
            }
            elem[7 * k] = t[k].sd;
        }
        // Local edge j joins the two other vertices; the triangle across runs it backwards.
        for (std::size_t k = 0; k < t.size(); ++k)
            for (std::size_t j = 0; j < 3; ++j) {
                const std::int32_t a = t[k].v[(j + 1) % 3], b = t[k].v[(j + 2) % 3];
                for (std::size_t l = 0; l < t.size(); ++l)
                    for (std::size_t i = 0; i < 3; ++i)
                        if (l != k && t[l].v[(i + 1) % 3] == b && t[l].v[(i + 2) % 3] == a)
                            vois[3 * k + j] = static_cast<std::int32_t>(l + 1);
            }
        for (std::int32_t k = 1; k <= nt; ++k)
            angles(k);
        ifro.assign(static_cast<std::size_t>(c.npmax) + 1, 0);
        aigi.assign(static_cast<std::size_t>(c.npmax), 0);
        ops::aigint(np, c.npmax, nt, ifro, simp, elem, vois, aigi);
    }
    void angles(std::int32_t t) {
        const std::size_t b = 3 * static_cast<std::size_t>(t - 1);
        ops::kalang(xy, simp[b], simp[b + 1], simp[b + 2], std::span<float>(angl).subspan(b, 3));
    }
    Ints tri(std::int32_t t) const {
        const std::size_t b = 3 * static_cast<std::size_t>(t - 1);
        return {simp[b], simp[b + 1], simp[b + 2]};
    }
    Ints nbr(std::int32_t t) const {
        const std::size_t b = 3 * static_cast<std::size_t>(t - 1);
        return {vois[b], vois[b + 1], vois[b + 2]};
    }
    Ints refs(std::int32_t t) const {
        const std::size_t b = 7 * static_cast<std::size_t>(t - 1);
        return Ints(elem.begin() + static_cast<std::ptrdiff_t>(b),
                    elem.begin() + static_cast<std::ptrdiff_t>(b + 7));
    }
    std::int32_t obtuse() const {
        std::int32_t n = 0;
        for (std::int32_t t = 1; t <= c.nt; ++t)
            if (simp[3 * static_cast<std::size_t>(t - 1)] > 0)
                for (std::size_t i = 0; i < 3; ++i)
                    if (angl[3 * static_cast<std::size_t>(t - 1) + i] >= ops::AIGU_OBTUSE) ++n;
        return n;
    }
};

TEST(AiguAngles, RightAngleCountsOnlyAtTheThirdVertex) {
    std::array<float, 3> a{};
    // Derived from the two others at vertex 3, the right angle comes out above the threshold.
    ops::kalang(std::vector<float>{0, 0, 2, 0, 1, 1}, 1, 2, 3, a);
    EXPECT_LT(a[0], ops::AIGU_OBTUSE);
    EXPECT_LT(a[1], ops::AIGU_OBTUSE);
    EXPECT_GE(a[2], ops::AIGU_OBTUSE);
    EXPECT_NEAR(a[2], 1.5707967f, 3e-7f);
    ops::kalang(std::vector<float>{0, 0, 1, 0, 0, 1}, 1, 2, 3, a);
    EXPECT_FLOAT_EQ(a[0], 1.5707964f);
    EXPECT_LT(a[0], ops::AIGU_OBTUSE);
    EXPECT_LT(a[1], ops::AIGU_OBTUSE);
    EXPECT_LT(a[2], ops::AIGU_OBTUSE);
}

TEST(AiguAngles, CountAndReport) {
    // A triangle of 100.5 degrees at vertex 1 and one of 1.6 radians (91 degrees cut) at
    // vertex 2, and one of about 127 degrees: two in the first group, one in the second.
    const float c100 = std::cos(100.5f / 57.295773f), s100 = std::sin(100.5f / 57.295773f);
    const float c16 = std::cos(1.6f), s16 = std::sin(1.6f);
    const std::vector<float> xy = {0, 0,        1,   0, c100, s100, 10, 0, 11,
                                   0, 11 - c16, s16, 0, -5,   4,    -5, 2, -4};
    const Ints simp = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<float> angl(9);
    std::int32_t nobt = 0;
    (void)base::iinfo("I");
    base::trava1.bavard() = 7;
    const std::string out =
        testsupport::printed([&] { ops::calang(3, 9, xy, simp, angl, 1, nobt); });
    base::trava1.bavard() = 0;
    EXPECT_EQ(nobt, 3);
    EXPECT_NE(out.find(" L'ANGLE      1 DU TRIANGLE      1 VAUT    100 DEGRES\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" L'ANGLE      2 DU TRIANGLE      2 VAUT     91 DEGRES\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" L'ANGLE      3 DU TRIANGLE      3 VAUT    126 DEGRES\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n IL Y A      3 ANGLE(S) OBTUS DANS CE MAILLAGE\n\n"
                       " REPARTI(S) EN      2 ANGLES(S) ENTRE  90 ET 120 DEGRES\n"
                       "                    1 ANGLES(S) PLUS GRAND\n"),
              std::string::npos)
        << out;
    // Without the flag the count is what remains; nothing is printed at print level 0.
    EXPECT_EQ(testsupport::printed([&] { ops::calang(3, 9, xy, simp, angl, 0, nobt); }), "");
    base::trava1.bavard() = 1;
    EXPECT_EQ(testsupport::printed([&] { ops::calang(3, 9, xy, simp, angl, 0, nobt); }),
              "\n IL RESTE      3 ANGLES OBTUS DANS LE MAILLAGE\n\n");
    base::trava1.bavard() = 0;
}

// The quadrilateral (0,0) (2,-1) (4,0) (2,1) cut along its long diagonal: both triangles have
// an angle of about 127 degrees opposite it; the diagonal carries the reference 99. Points 5,
// 6 and 7 carry outer triangles on the edges 1-2 and 3-4, and on 2-3.
const std::vector<float> kite = {0, 0, 2, -1, 4, 0, 2, 1, 0, -2, 4, 2, 4, -2};
std::vector<Tri> kite_triangles(std::int32_t sd2 = 1) {
    return {{{1, 2, 3}, 1, {31, 99, 21}, {1, 2, 3}},
            {{1, 3, 4}, sd2, {22, 23, 99}, {1, 3, 4}},
            {{1, 5, 2}, 1, {}, {}},
            {{3, 6, 4}, 1, {}, {}},
            {{2, 7, 3}, 1, {}, {}}};
}

TEST(AiguSwap, TheEdgeOppositeTheObtuseAnglesTurns) {
    Tables t(kite, kite_triangles());
    std::int32_t ok = 0;
    ops::aigswa(1, 2, t.simp, t.elem, t.vois, t.xy, t.angl, 0.4f, t.ifro, ok);
    ASSERT_EQ(ok, 1);
    // T1 read from its vertex opposite the edge (2, 3, 1) becomes (2, 3, 4), T2 (4, 1, 2).
    EXPECT_EQ(t.tri(1), (Ints{2, 3, 4}));
    EXPECT_EQ(t.tri(2), (Ints{4, 1, 2}));
    // Each outer edge keeps its outer triangle; the two name each other across 2-4.
    EXPECT_EQ(t.nbr(1), (Ints{4, 2, 5}));
    EXPECT_EQ(t.nbr(2), (Ints{3, 1, 0}));
    EXPECT_EQ(t.nbr(3)[1], 2); // across 2-1, now in T2
    EXPECT_EQ(t.nbr(4)[1], 1); // across 4-3, now in T1
    EXPECT_EQ(t.nbr(5)[1], 1); // across 3-2, still T1
    // Edge references move with their edges; the removed diagonal takes its reference 99 with
    // it and the new edge has none; vertices keep theirs.
    EXPECT_EQ(t.refs(1), (Ints{1, 22, 0, 31, 2, 3, 4}));
    EXPECT_EQ(t.refs(2), (Ints{1, 21, 0, 23, 4, 1, 2}));
    EXPECT_EQ(t.obtuse(), 0);
    EXPECT_EQ(t.ifro[0], 2);
    EXPECT_EQ(t.ifro[1], 2);
    EXPECT_EQ(t.ifro[2], 1);
    EXPECT_EQ(t.ifro[3], 2);
}

TEST(AiguSwap, RefusedSwapsLeaveTheTables) {
    struct Case {
        const char* name;
        std::int32_t sd2;
        float eps;
    };
    // The new triangles have doubled areas of 4: a bound of 4 refuses; so do two sub-domains.
    for (const Case& c : {Case{"area bound", 1, 4.0f}, Case{"two sub-domains", 2, 0.4f}}) {
        SCOPED_TRACE(c.name);
        Tables t(kite, kite_triangles(c.sd2));
        const Tables before = t;
        std::int32_t ok = 1;
        ops::aigswa(1, 2, t.simp, t.elem, t.vois, t.xy, t.angl, c.eps, t.ifro, ok);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(t.simp, before.simp);
        EXPECT_EQ(t.vois, before.vois);
        EXPECT_EQ(t.elem, before.elem);
        EXPECT_EQ(t.angl, before.angl);
        EXPECT_EQ(t.ifro, before.ifro);
    }
}

TEST(AiguSwap, SwapPassTurnsOnlyWithinOneSubDomain) {
    for (const std::int32_t sd2 : {1, 2}) {
        SCOPED_TRACE(sd2);
        Tables t(kite, kite_triangles(sd2));
        ops::aigu11(t.c, t.xy, t.simp, t.elem, t.vois, t.angl, t.ifro);
        EXPECT_EQ(t.tri(1), sd2 == 1 ? (Ints{2, 3, 4}) : (Ints{1, 2, 3}));
        EXPECT_EQ(t.obtuse(), sd2 == 1 ? 0 : 2);
    }
}

// Point 4 inside the triangle (1, 2, 3) with an angle of about 168 degrees at it in its first
// triangle; triangle 4 lies outside the edge 2-3.
const std::vector<float> fan = {-2, 0, 2, 0, 0, 3, 0, 0.2f, 3, 2};
std::vector<Tri> fan_triangles(std::int32_t sd3 = 1) {
    return {{{4, 1, 2}, 1, {5, 0, 0}, {0, 1, 2}},
            {{4, 2, 3}, 1, {6, 0, 0}, {0, 2, 3}},
            {{4, 3, 1}, sd3, {7, 0, 0}, {0, 3, 1}},
            {{2, 5, 3}, 1, {}, {}}};
}

TEST(AiguPointRemoval, PointOfThreeTrianglesGoes) {
    Tables t(fan, fan_triangles());
    ASSERT_EQ(t.aigi[3], 1); // point 4 is free
    ASSERT_EQ(t.aigi[0], 0);
    std::int32_t ok = 0;
    ops::aigdet(Ints{1, 2, 3}, 4, t.simp, t.elem, t.vois, t.xy, t.angl, t.ifro, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(t.tri(1), (Ints{1, 2, 3}));
    EXPECT_EQ(t.simp[3], 0);
    EXPECT_EQ(t.simp[6], 0);
    // Across 2-3 triangle 4, in which the entry for triangle 2 now names 1.
    EXPECT_EQ(t.nbr(1), (Ints{4, 0, 0}));
    EXPECT_EQ(t.nbr(4)[1], 1);
    EXPECT_EQ(t.refs(1), (Ints{1, 6, 7, 5, 1, 2, 3}));
    EXPECT_EQ(t.ifro[3], 0);
    EXPECT_EQ(t.ifro[0], 1);
    EXPECT_EQ(t.ifro[1], 1);
    EXPECT_EQ(t.ifro[2], 1);
}

TEST(AiguPointRemoval, BallPassRemovesThePoint) {
    // The ball turns from the last triangle that holds the point, triangle 3, which is kept
    // for the new triangle (3, 1, 2).
    Tables t(fan, fan_triangles());
    ops::aigu12(t.c, t.xy, t.aigi, t.simp, t.elem, t.vois, t.angl, t.ifro);
    EXPECT_EQ(t.tri(3), (Ints{3, 1, 2}));
    EXPECT_EQ(t.simp[0], 0);
    EXPECT_EQ(t.simp[3], 0);
    EXPECT_EQ(t.nbr(3), (Ints{0, 4, 0}));
    EXPECT_EQ(t.nbr(4)[1], 3);
    EXPECT_EQ(t.refs(3), (Ints{1, 5, 6, 7, 3, 1, 2}));
    EXPECT_EQ(t.ifro[3], 0);
    EXPECT_EQ(t.ifro[0], 3);
    EXPECT_EQ(t.obtuse(), 0);
}

TEST(AiguPointRemoval, TwoSubDomainsKeepThePoint) {
    Tables t(fan, fan_triangles(2));
    EXPECT_EQ(t.aigi[3], 0); // the point between two sub-domains is fixed
    const Tables before = t;
    std::int32_t ok = 1;
    ops::aigdet(Ints{1, 2, 3}, 4, t.simp, t.elem, t.vois, t.xy, t.angl, t.ifro, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(t.simp, before.simp);
    EXPECT_EQ(t.vois, before.vois);
    ops::aigu12(t.c, t.xy, t.aigi, t.simp, t.elem, t.vois, t.angl, t.ifro);
    EXPECT_EQ(t.simp, before.simp);
}

// Point 5 at (0.5, 0) inside the square ring 1 (1,0), 2 (0,1), 3 (-1,0), 4 (0,-1).
const std::vector<float> ring4 = {1, 0, 0, 1, -1, 0, 0, -1, 0.5f, 0};
const std::vector<Tri> ring4_triangles = {{{5, 1, 2}}, {{5, 2, 3}}, {{5, 3, 4}}, {{5, 4, 1}}};

TEST(AiguRingOfFour, FirstPairWhoseNewTrianglesHaveRoomIsSwapped) {
    Tables t(ring4, ring4_triangles);
    std::int32_t ok = 0;
    // Pair (1, 2) would make (3, 5, 1) flat and pair (1, 4) would turn (2, 5, 4) over: the
    // pair (2, 3) is swapped.
    ops::aigqua(Ints{1, 2, 3, 4}, t.simp, t.elem, t.vois, t.xy, t.angl, t.ifro, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(t.tri(1), (Ints{5, 1, 2}));
    EXPECT_EQ(t.tri(2), (Ints{2, 3, 4}));
    EXPECT_EQ(t.tri(3), (Ints{4, 5, 2}));
    EXPECT_EQ(t.tri(4), (Ints{5, 4, 1}));
}

// The square ring with the point as third vertex of each triangle: at the centre each angle at
// the point is a right angle derived from the two others, which counts as obtuse.
const std::vector<float> ring4c = {1, 0, 0, 1, -1, 0, 0, -1, 0.1f, 0.05f};
const std::vector<Tri> ring4c_triangles = {{{1, 2, 5}}, {{2, 3, 5}}, {{3, 4, 5}}, {{4, 1, 5}}};

TEST(AiguMove, MoveThatAddsObtuseAnglesIsUndone) {
    Tables t(ring4c, ring4c_triangles);
    ASSERT_EQ(t.obtuse(), 2);
    std::int32_t ok = 1;
    ops::aigmov(Ints{1, 2, 3, 4}, 4, 5, t.simp, t.elem, t.xy, t.angl, -1, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(t.xy[8], 0.1f);
    EXPECT_EQ(t.xy[9], 0.05f);
    EXPECT_EQ(t.obtuse(), 2);
}

TEST(AiguMove, MoveThatKeepsTheCountIsKept) {
    // Told that four angles were obtuse before, the move to the centre keeps the count.
    Tables t(ring4c, ring4c_triangles);
    std::int32_t ok = 0;
    ops::aigmov(Ints{1, 2, 3, 4}, 4, 5, t.simp, t.elem, t.xy, t.angl, 4, ok);
    EXPECT_EQ(ok, 1);
    // The mean of the points over the four outer edges is the mean of the ring's corners.
    EXPECT_NEAR(t.xy[8], 0.0f, 1e-7f);
    EXPECT_NEAR(t.xy[9], 0.0f, 1e-7f);
    EXPECT_EQ(t.obtuse(), 4);
}

// The regular hexagon on the unit circle around point 7 at (X, Y): triangles (7, k, k + 1).
struct Hexagon {
    std::vector<float> xy;
    std::vector<Tri> tris;
    Hexagon(float x, float y) {
        for (int k = 0; k < 6; ++k) {
            xy.push_back(std::cos(static_cast<float>(k) * 1.0471976f));
            xy.push_back(std::sin(static_cast<float>(k) * 1.0471976f));
        }
        xy.push_back(x);
        xy.push_back(y);
        for (std::int32_t k = 1; k <= 6; ++k)
            tris.push_back({{7, k, k % 6 + 1}});
    }
};

TEST(AiguMove, HexagonRingTakesItsPointToTheCentre) {
    const Hexagon h(0.3f, 0.1f);
    Tables t(h.xy, h.tris);
    std::int32_t ok = 0;
    ops::aigmov(Ints{1, 2, 3, 4, 5, 6}, 6, 7, t.simp, t.elem, t.xy, t.angl, -1, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_NEAR(t.xy[12], 0.0f, 1e-6f);
    EXPECT_NEAR(t.xy[13], 0.0f, 1e-6f);
    EXPECT_EQ(t.obtuse(), 0);
}

TEST(AiguMove, MoveThatTurnsATriangleOverIsUndone) {
    // Point 7 in the corner square of an L-shaped ring: the mean of the ring's corners lies
    // outside the L, where the triangle (7, 3, 4) would turn clockwise. Told that nothing could
    // count more obtuse angles than before, the move is still undone.
    const std::vector<float> xy = {-1, -1, 3, -1, 3, 0, 0, 0, 0, 3, -1, 3, -0.5f, -0.5f};
    std::vector<Tri> tris;
    for (std::int32_t k = 1; k <= 6; ++k)
        tris.push_back({{7, k, k % 6 + 1}});
    Tables t(xy, tris);
    std::int32_t ok = 1;
    ops::aigmov(Ints{1, 2, 3, 4, 5, 6}, 6, 7, t.simp, t.elem, t.xy, t.angl, 99, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(t.xy[12], -0.5f);
    EXPECT_EQ(t.xy[13], -0.5f);
}

// The regular pentagon A (90 deg), B (162), D (234), E (306), C (18) on the unit circle cut into
// t = (A, B, C), n = (B, D, C), m = (D, E, C): t has 108 degrees at A, m at E.
std::vector<float> pentagon() {
    std::vector<float> xy;
    for (const float deg : {90.0f, 162.0f, 234.0f, 306.0f, 18.0f}) {
        xy.push_back(std::cos(deg / 57.295773f));
        xy.push_back(std::sin(deg / 57.295773f));
    }
    return xy;
}
// Points: A 1, B 2, D 3, E 4, C 5; the pentagon edges carry the references 11 (A-B), 12 (B-D),
// 13 (D-E), 14 (E-C), 15 (C-A), the points 1 to 5.
std::vector<Tri> pentagon_triangles(std::int32_t sdm = 1) {
    return {{{1, 2, 5}, 1, {0, 15, 11}, {1, 2, 5}},
            {{2, 3, 5}, 1, {0, 0, 12}, {2, 3, 5}},
            {{3, 4, 5}, sdm, {14, 0, 13}, {3, 4, 5}}};
}

TEST(AiguInsertion, PointInsertedIntoThreeTriangles) {
    Tables t(pentagon(), pentagon_triangles(), 2);
    ASSERT_EQ(t.obtuse(), 2);
    ops::aigu13(0, t.c, t.xy, t.simp, t.elem, t.vois, t.angl, t.ifro);
    ASSERT_EQ(t.c.nt, 5);
    ASSERT_EQ(t.c.np, 6);
    EXPECT_EQ(t.tri(1), (Ints{1, 2, 6}));
    EXPECT_EQ(t.tri(2), (Ints{2, 3, 6}));
    EXPECT_EQ(t.tri(3), (Ints{3, 4, 6}));
    EXPECT_EQ(t.tri(4), (Ints{4, 5, 6}));
    EXPECT_EQ(t.tri(5), (Ints{5, 1, 6}));
    // The new point sits at the centre, where no angle is obtuse.
    EXPECT_NEAR(t.xy[10], 0.0f, 1e-6f);
    EXPECT_NEAR(t.xy[11], 0.0f, 1e-6f);
    EXPECT_EQ(t.obtuse(), 0);
    // Around the new point the ring 1..5; the pentagon edges lie on the boundary.
    EXPECT_EQ(t.nbr(1), (Ints{2, 5, 0}));
    EXPECT_EQ(t.nbr(3), (Ints{4, 2, 0}));
    EXPECT_EQ(t.nbr(5), (Ints{1, 4, 0}));
    EXPECT_EQ(t.refs(1), (Ints{1, 0, 0, 11, 1, 2, 0}));
    EXPECT_EQ(t.refs(2), (Ints{1, 0, 0, 12, 2, 3, 0}));
    EXPECT_EQ(t.refs(3), (Ints{1, 0, 0, 13, 3, 4, 0}));
    EXPECT_EQ(t.refs(4), (Ints{1, 0, 0, 14, 4, 5, 0}));
    EXPECT_EQ(t.refs(5), (Ints{1, 0, 0, 15, 5, 1, 0}));
    EXPECT_EQ(t.ifro, (Ints{5, 2, 3, 4, 5, 5, 0, 0}));
}

TEST(AiguInsertion, NoInsertionLeavesTheTables) {
    struct Case {
        const char* name;
        std::int32_t sdm, extra;
    };
    // A third triangle of another sub-domain, or tables without room for the new triangles.
    for (const Case& c : {Case{"other sub-domain", 2, 2}, Case{"no room", 1, 1}}) {
        SCOPED_TRACE(c.name);
        Tables t(pentagon(), pentagon_triangles(c.sdm), c.extra);
        const Tables before = t;
        for (std::int32_t mode = 0; mode <= 2; ++mode)
            ops::aigu13(mode, t.c, t.xy, t.simp, t.elem, t.vois, t.angl, t.ifro);
        EXPECT_EQ(t.c.nt, 3);
        EXPECT_EQ(t.c.np, 5);
        EXPECT_EQ(t.simp, before.simp);
        EXPECT_EQ(t.vois, before.vois);
        EXPECT_EQ(t.elem, before.elem);
        EXPECT_EQ(t.angl, before.angl);
    }
}

TEST(AiguInsertion, NoThirdTriangleBeyondTheNeighbour) {
    // In the kite without its outer triangles the neighbour's two other edges lie on the
    // boundary: there is nothing to insert into.
    std::vector<Tri> two = kite_triangles();
    two.resize(2);
    Tables t(kite, two, 2);
    const Tables before = t;
    for (std::int32_t mode = 0; mode <= 2; ++mode)
        ops::aigu13(mode, t.c, t.xy, t.simp, t.elem, t.vois, t.angl, t.ifro);
    EXPECT_EQ(t.c.nt, 2);
    EXPECT_EQ(t.c.np, 7);
    EXPECT_EQ(t.simp, before.simp);
    EXPECT_EQ(t.vois, before.vois);
}

TEST(AiguPasses, NothingToDoWithoutObtuseAngles) {
    Tables t(pentagon(), pentagon_triangles(), 2);
    t.c.nobt = 0;
    const Tables before = t;
    ops::aigu11(t.c, t.xy, t.simp, t.elem, t.vois, t.angl, t.ifro);
    ops::aigu12(t.c, t.xy, t.aigi, t.simp, t.elem, t.vois, t.angl, t.ifro);
    for (std::int32_t mode = 0; mode <= 2; ++mode)
        ops::aigu13(mode, t.c, t.xy, t.simp, t.elem, t.vois, t.angl, t.ifro);
    ops::aigu14(t.c, t.xy, t.aigi, t.simp, t.elem, t.vois, t.angl, t.ifro);
    EXPECT_EQ(t.c.nt, 3);
    EXPECT_EQ(t.simp, before.simp);
    EXPECT_EQ(t.xy, before.xy);
}

// The obtuse angles of the triangles and the largest of them, computed here in double
// precision.
std::pair<int, double> obtuse_of(const Tables& t) {
    int n = 0;
    double largest = 0;
    for (std::int32_t k = 1; k <= t.c.nt; ++k) {
        const auto v = t.tri(k);
        for (int i = 0; i < 3; ++i) {
            const auto p = static_cast<std::size_t>(v[static_cast<std::size_t>(i)] - 1);
            const auto a = static_cast<std::size_t>(v[static_cast<std::size_t>((i + 1) % 3)] - 1);
            const auto b = static_cast<std::size_t>(v[static_cast<std::size_t>((i + 2) % 3)] - 1);
            const double ux = t.xy[2 * a] - t.xy[2 * p], uy = t.xy[2 * a + 1] - t.xy[2 * p + 1];
            const double vx = t.xy[2 * b] - t.xy[2 * p], vy = t.xy[2 * b + 1] - t.xy[2 * p + 1];
            const double angle =
                std::acos((ux * vx + uy * vy) / std::hypot(ux, uy) / std::hypot(vx, vy));
            if (angle >= 1.5707965) {
                ++n;
                largest = std::max(largest, angle);
            }
        }
    }
    return {n, largest};
}

TEST(AiguShift, FreePointShiftedWhileTheAnglesAroundItImprove) {
    // The hexagon's centre near its edge 6-1: obtuse angles at the centre and at four ring
    // points. Only the centre may move; each kept shift lowers the count of obtuse angles, or
    // keeps it and lowers the largest, so the end is no worse than the start.
    const Hexagon h(0.7f, -0.35f);
    Tables t(h.xy, h.tris);
    const auto before = obtuse_of(t);
    ASSERT_EQ(before.first, 5);
    const Tables start = t;
    ops::aigu14(t.c, t.xy, t.aigi, t.simp, t.elem, t.vois, t.angl, t.ifro);
    EXPECT_NE(t.xy[12], start.xy[12]);
    EXPECT_EQ(std::vector<float>(t.xy.begin(), t.xy.begin() + 12),
              std::vector<float>(start.xy.begin(), start.xy.begin() + 12));
    const auto after = obtuse_of(t);
    EXPECT_TRUE(after.first < before.first ||
                (after.first == before.first && after.second < before.second));
    EXPECT_EQ(t.simp, start.simp);
    EXPECT_EQ(t.vois, start.vois);
    // The stored angles are those of the new position.
    Tables fresh = t;
    for (std::int32_t k = 1; k <= 6; ++k)
        fresh.angles(k);
    EXPECT_EQ(fresh.angl, t.angl);
}

TEST(AiguFreePoints, OnlyInnerPointsOfOneSubDomainWithoutReferenceMove) {
    // The hexagon ring: the centre is free; with a vertex reference, or with one triangle of
    // another sub-domain, it is fixed; the ring points lie on the boundary.
    for (int variant = 0; variant < 3; ++variant) {
        Hexagon h(0.0f, 0.0f);
        if (variant == 1) h.tris.back().vertex_refs[0] = 9;
        if (variant == 2) h.tris[2].sd = 2;
        Tables t(h.xy, h.tris);
        EXPECT_EQ(t.aigi[6], variant == 0 ? 1 : 0) << variant;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(t.aigi[static_cast<std::size_t>(k)], 0);
        EXPECT_EQ(t.ifro[6], 6); // the last triangle that holds the point
    }
}

} // namespace
