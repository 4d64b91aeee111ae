// Neighbour tables, compaction, balls, the consistency check, the sorts, the cavity vertex
// lists, the imposed-edge hash and the triangle quality measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../../support/stop_capture.h"
#include "gen2d/triangulate/kernel.h"
#include "kernel_fixture.h"

namespace {

using kerneltest::capture;
using testsupport::abort_output;
using testsupport::exit1_output;
using V = std::vector<std::int32_t>;

// The settings are global to the kernel, and some tests below raise them to 2 to get printed
// reports. Resetting them both before and after each test keeps such a change from reaching the
// next one, even when a test ends early on a failed assertion.
class TablesTest : public testing::Test {
  protected:
    void SetUp() override { kerneltest::settings(0); }
    void TearDown() override { kerneltest::settings(0); }
};

// Builds the neighbour table of GEO with NHASH list heads. VOI starts full of 7 rather than 0, so
// an entry that tabvoi leaves unwritten cannot pass for "no neighbour".
V neighbours(const V& geo, std::int32_t nhash) {
    const std::int32_t nt = std::int32_t(geo.size() / 3);
    V head(static_cast<std::size_t>(nhash), 0), link(3 * geo.size()), voi(geo.size(), 7);
    tri::tabvoi(nt, geo, nhash, head, link, voi);
    return voi;
}

// Side i of a triangle lies opposite its vertex i, and VOI holds the triangle across it, or 0 on
// the boundary. Here the shared side 2-3 is side 1 of triangle 1 and side 3 of triangle 2 (3, 2,
// 4), hence the 2 in the first entry and the 1 in the last.
TEST_F(TablesTest, TwoTrianglesSharingOneSideSeeEachOther) {
    const V geo = {1, 2, 3, 3, 2, 4};
    // One head puts every side in a single chain, a hundred heads spread them out: the head count
    // may change the length of the searches but not the table.
    for (std::int32_t nhash : {1, 3, 7, 100})
        EXPECT_EQ(neighbours(geo, nhash), (V{2, 0, 0, 0, 0, 1}));
    const std::string out = exit1_output([&] {
        // HEAD has 2 entries while the call announces 5, so the run must stop with a message
        // instead of writing past the end.
        V head(2, 0), link(6, 0), voi(6, 0);
        tri::tabvoi(2, geo, 5, head, link, voi);
    });
    EXPECT_EQ(out, " %% ERREUR TABVOI : TABLEAUX TROP PETITS POUR          2 ELEMENTS\n");
}

TEST_F(TablesTest, RebuiltNeighboursOfAKernelTriangulationAreTheKernelsOwn) {
    std::vector<float> pts;
    // 101 and 97 are different primes, so a pair of remainders would only come back after 9797
    // steps: the 300 points are distinct, as the first triangulation needs, since a point given
    // twice stops it.
    for (int k = 0; k < 300; ++k)
        pts.push_back(float((k * 37) % 101)), pts.push_back(float((k * 53) % 97));
    kerneltest::Kernel k(pts);
    k.triangulate();
    ASSERT_EQ(k.live(), k.nt); // no free slot in a first triangulation
    const V geo(k.geo.begin(), k.geo.begin() + 3 * k.nt);
    const V voi(k.voi.begin(), k.voi.begin() + 3 * k.nt);
    EXPECT_EQ(neighbours(geo, 3 * k.npmax), voi);
    EXPECT_EQ(neighbours(geo, k.nt), voi);
}

TEST_F(TablesTest, FillingASlotDropsTheExteriorTailAndMovesTheHighestLiveTriangle) {
    // 1 live, 2 free, 3 live, 4 and 5 exterior.
    V geo = {1, 2, 3, 0, 5, 6, 3, 2, 4, -4, 2, 7, -7, 2, 8};
    // Triangle 3 sees 4 across side 2 and 1 across side 3. Once it moves into slot 2, triangle 1
    // must name 2 instead of 3, while the moved triangle keeps its own entries, including the 4
    // that now lies beyond NT.
    V voi = {3, 0, 0, 0, 0, 0, 0, 4, 1, 3, 5, 0, 0, 0, 4};
    std::vector<float> cen = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, ray = {1, 2, 3, 4, 5};
    std::int32_t nt = 5;
    tri::taslo2(geo, voi, cen, ray, nt, 2);
    EXPECT_EQ(nt, 2);
    EXPECT_EQ(V(geo.begin(), geo.begin() + 6), (V{1, 2, 3, 3, 2, 4}));
    EXPECT_EQ(V(voi.begin(), voi.begin() + 6), (V{2, 0, 0, 0, 4, 1}));
    // The centre and the radius travel with the triangle: slot 2 now holds the values 3 that
    // belonged to slot 3.
    EXPECT_EQ(cen[2], 3.0f);
    EXPECT_EQ(ray[1], 3.0f);
    // Nothing live above the slot: the table ends below it.
    V g2 = {1, 2, 3, 0, 5, 6, -3, 2, 4};
    V v2(9, 0);
    nt = 3;
    tri::taslo2(g2, v2, cen, ray, nt, 2);
    EXPECT_EQ(nt, 1);
    // A slot above the table's end (left by an earlier move) changes nothing: the triangle
    // left behind in slot 3 does not come back.
    tri::taslo2(g2, v2, cen, ray, nt, 3);
    EXPECT_EQ(nt, 1);
    // Tables shorter than NT stop the run before any change.
    const std::string out = exit1_output([&] {
        V g3 = {1, 2, 3}, v3 = {0, 0, 0};
        // NT announces two triangles while the tables hold one.
        std::int32_t n3 = 2;
        tri::taslo2(g3, v3, cen, ray, n3, 1);
    });
    EXPECT_EQ(out, " %% ERREUR TASLO2 : TABLEAUX TROP PETITS POUR          2 ELEMENTS\n");
}

TEST_F(TablesTest, CompactionKeepsEveryLiveTriangleAndItsNeighbours) {
    // A first vertex of 0 or below marks a slot as not live, so only triangles 2 and 4 stay. The
    // gap at slot 1 is filled from the top of the table, which is why the order of the live
    // triangles is not kept.
    V geo = {-1, 2, 3, 1, 3, 4, 0, 0, 0, 1, 4, 5, -1, 5, 6};
    V voi = {0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 5, 2, 0, 0, 4};
    std::vector<float> cen(10, 0), ray = {1, 2, 3, 4, 5};
    std::int32_t nt = 5;
    tri::tass2b(geo, voi, nt, cen, ray);
    EXPECT_EQ(nt, 2);
    EXPECT_EQ(V(geo.begin(), geo.begin() + 6), (V{1, 4, 5, 1, 3, 4}));
    // Triangle 4 moved to slot 1 and triangle 2 stays: they see each other.
    EXPECT_EQ(V(voi.begin(), voi.begin() + 6), (V{0, 5, 2, 0, 1, 0}));
}

TEST_F(TablesTest, TheBallOfAnInteriorVertexTurnsCounterClockwise) {
    // Centre 7 with the ring 1..6 counter-clockwise: triangle k = (7, k, k+1).
    V geo;
    // The remainder closes the ring: for k = 6 the third vertex is 6 % 6 + 1 = 1.
    for (int k = 1; k <= 6; ++k)
        geo.insert(geo.end(), {7, k, k % 6 + 1});
    const V voi = neighbours(geo, 13);
    // The first entry of LIST is read as well as written: it names the triangle to start from.
    // With 0 there the ball comes out from triangle 1; with 3, further down, it begins at 3 and
    // wraps from 6 to 1.
    V list(6, 0);
    std::int32_t n = -1;
    tri::taspoi(geo, 6, voi, 7, list, n);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(list, (V{1, 2, 3, 4, 5, 6}));
    list = {3, 0, 0, 0, 0, 0};
    tri::taspoi(geo, 6, voi, 7, list, n);
    EXPECT_EQ(list, (V{3, 4, 5, 6, 1, 2}));
    // A ring vertex is on the boundary.
    list = {0, 0, 0, 0, 0, 0};
    // Turning around a boundary vertex cannot close, so the answer is an empty ball (N = 0) and a
    // message, and the run goes on.
    const std::string out = capture([&] { tri::taspoi(geo, 6, voi, 2, list, n); });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out, "  SOMMET DU BORD DANS TASPOI : 2\n");
    // A start triangle without the vertex stops the run.
    const std::string stop = exit1_output([&] {
        // Triangle 4 is (7, 4, 5), which does not contain vertex 1.
        V l = {4, 0, 0, 0, 0, 0};
        std::int32_t m = 0;
        tri::taspoi(geo, 6, voi, 1, l, m);
    });
    EXPECT_EQ(stop, " %% TASPOI : ERREUR DE DEPART      4     1\n");
}

TEST_F(TablesTest, SidesAreReadClockwise) {
    const V geo = {1, 2, 3, 4, 5, 6};
    // Triangle 2 is (4, 5, 6). Its side 1, opposite vertex 4, runs from 5 to 6 counter-clockwise
    // and is returned as 6, 5; the other two are reversed in the same way.
    const V expect[3] = {{6, 5}, {4, 6}, {5, 4}};
    for (int i = 1; i <= 3; ++i) {
        V s(2, 0);
        tri::soface(geo, 2, i, s);
        EXPECT_EQ(s, expect[i - 1]) << i;
    }
}

TEST_F(TablesTest, TheCheckPassesTheInitialBox) {
    const V geo = {1, 2, 4, 2, 3, 4}, voi = {2, 0, 0, 0, 1, 0};
    EXPECT_EQ(capture([&] { tri::conto2(2, geo, voi); }),
              " CONTO2 : DEBUT VERIFICATION POUR      2 ELEMENTS\n"
              " CONTO2 : FERMETURE COMPLETE OK POUR      2 ELEMENTS\n");
}

TEST_F(TablesTest, TheCheckStopsAtABrokenTable) {
    // LINES are pieces that must each appear somewhere in the output; other text around them is
    // allowed.
    struct Case {
        V geo, voi;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Triangle 2 does not know triangle 1.
        {{1, 2, 4, 2, 3, 4},
         {2, 0, 0, 0, 0, 0},
         {" CONTO2(1) : ELEMENTS      1 ET      2\n",
          "     CONTO2 : SOMMETS DE      1 :      1     2     4\n",
          "     CONTO2 : VOISINS DE      2 :      0     0     0\n"}},
        // A neighbour with the same three vertices.
        {{1, 2, 3, 2, 3, 1},
         {2, 0, 0, 1, 0, 0},
         {" %% CONTO2 : ELEMENT      1  =      2 SON VOISIN\n", " CONTO2(13) : ELEMENT      2\n"}},
        // The same neighbour twice is reported; then the second side does not match.
        {{1, 2, 3, 3, 2, 4},
         {2, 2, 0, 0, 0, 1},
         {" %% CONTO2 : DOUBLE VOISIN\n", " CONTO2(12) : ELEMENT      1\n",
          " CONTO2(12) : ELEMENT      2\n", " FACE :      1     3 ET      2     3\n"}},
    };
    for (const auto& c : cases) {
        const std::string out = abort_output([&] { tri::conto2(2, c.geo, c.voi); });
        for (const auto& l : c.lines)
            EXPECT_NE(out.find(l), std::string::npos) << l << out;
        // The closing success line must be missing, which shows that the check stopped before
        // reaching its end.
        EXPECT_EQ(out.find("FERMETURE"), std::string::npos) << out;
    }
}

TEST_F(TablesTest, HeapSortsCarryTheirCompanions) {
    // Each key owns two consecutive entries of PAIRS: key 3 has 30 and 31, and they must move
    // together.
    V keys = {3, 1, 2}, pairs = {30, 31, 10, 11, 20, 21};
    tri::trire5(keys, pairs, 3);
    EXPECT_EQ(keys, (V{1, 2, 3}));
    EXPECT_EQ(pairs, (V{10, 11, 20, 21, 30, 31}));
    V k1 = {5}, c1 = {9};
    tri::trien2(k1, c1, 1);
    EXPECT_EQ(c1, V{9});
    // A count of 0 leaves the arrays alone although they hold two unsorted entries.
    V k0 = {2, 1}, c0 = {7, 8};
    tri::trien2(k0, c0, 0);
    EXPECT_EQ(k0, (V{2, 1}));
    V keys2, comp2;
    // The keys are distinct, because 1009 is prime and k stays below it, and about half are
    // negative. The companion is the original position, so looking it up in ORIG proves that each
    // key kept its own.
    for (int k = 0; k < 200; ++k)
        keys2.push_back((k * 7919) % 1009 - 500), comp2.push_back(k);
    const V orig = keys2;
    tri::trien2(keys2, comp2, 200);
    EXPECT_TRUE(std::is_sorted(keys2.begin(), keys2.end()));
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(orig[std::size_t(comp2[std::size_t(k)])], keys2[std::size_t(k)]);
}

TEST_F(TablesTest, CavityVertexLists) {
    // Faces of a cavity around vertex 9 (not on the boundary).
    const V faces = {3, 2, 1, 10, 1, 3, 2, 10, 2, 1, 3, 11, 5, 1, 1, 12};
    // Two places per face are enough, as a face brings two vertices. The result is sorted and free
    // of repeats, and the last entry of each face (10, 10, 11, 12) is not taken for a vertex.
    V vlist(8, 0);
    std::int32_t nv = 0;
    tri::poiare(4, faces, nv, vlist);
    EXPECT_EQ(nv, 4);
    EXPECT_EQ(V(vlist.begin(), vlist.begin() + 4), (V{1, 2, 3, 5}));
    const V geo = {0, 0, 0, 1, 2, 3, 2, 3, 9, 1, 9, 5};
    V w(12, 0);
    std::int32_t iv = -1;
    // Triangles 2, 3 and 4 use vertices 1, 2, 3, 5 and 9. Taking away the boundary list 1, 2, 3, 5
    // leaves 9, the vertex inside the cavity.
    tri::poitra(3, V{2, 3, 4}, geo, iv, w, 4096, vlist, nv);
    EXPECT_EQ(iv, 9);
    // All three vertices of triangle 2 are on the boundary list, so there is no inner vertex and
    // the answer is 0.
    tri::poitra(1, V{2}, geo, iv, w, 4096, V{1, 2, 3}, 3);
    EXPECT_EQ(iv, 0);
    tri::poitra(1, V{3}, geo, iv, w, 4096, V{2, 3}, 2);
    EXPECT_EQ(iv, 9); // the boundary list ends first
    const std::string out = abort_output([&] {
        std::int32_t j = 0;
        V w2(3, 0);
        // Four boundary vertices against a cavity that has only three cannot fit together: the run
        // aborts and prints both counts.
        tri::poitra(1, V{2}, geo, j, w2, 4096, V{1, 2, 3, 4}, 4);
    });
    EXPECT_EQ(out, "  %% POITRA : ERREUR 1  4 3\n");
    std::int32_t trem = 0, istat = 0;
    // Vertex 9 belongs to triangles 3 and 4. With 3 in the second list the choice falls on 4; with
    // both listed, in the next call, no triangle is left and the status is 8.
    tri::seled3(geo, geo, 3, V{2, 3, 4}, 1, V{3}, 9, trem, 0, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(trem, 4);
    tri::seled3(geo, geo, 3, V{2, 3, 4}, 2, V{3, 4}, 9, trem, 0, istat);
    EXPECT_EQ(istat, 8);
}

TEST_F(TablesTest, ImposedEdgeHashAndSideHash) {
    // Edges (5, 8) and (6, 7) share the head of sum 13; (1, 4) stands alone.
    const V tcar = {5, 0, 6, 1, 1, 0};
    // The head for a sum s sits at index s - 1, and each pair in TCAR is the smaller vertex and
    // the next edge in the chain. Sum 13 leads to edge 2 (6, so 7), then to edge 1 (5, so 8).
    V tca2(20, 0);
    tca2[12] = 2;
    tca2[4] = 3;
    EXPECT_EQ(tri::peauas(tcar, 3, tca2, 20, V{8, 5}), 1);
    EXPECT_EQ(tri::peauas(tcar, 3, tca2, 20, V{6, 7}), 2);
    EXPECT_EQ(tri::peauas(tcar, 3, tca2, 20, V{4, 1}), 3);
    // Sum 13 has a chain, but neither 6 nor 5 equals the smaller vertex 4, so the search ends with
    // 0. The pair 2, 3 fails likewise against edge 3 under sum 5.
    EXPECT_EQ(tri::peauas(tcar, 3, tca2, 20, V{4, 9}), 0);
    EXPECT_EQ(tri::peauas(tcar, 3, tca2, 20, V{2, 3}), 0);
    // The code is the remainder of the sum: 12 by 5 gives 2. C++ division truncates towards zero,
    // so -7 by 5 gives -2, and a caller with negative numbers gets a negative code.
    EXPECT_EQ(tri::hcodf(V{3, 4, 5}, 3, 5), 2);
    EXPECT_EQ(tri::hcodf(V{-3, -4}, 2, 5), -2);
}

struct QualityCase {
    std::vector<float> xy;
    std::int32_t istat;
    float q;
};

// The expected values agree with 2 sqrt(3) times the inscribed radius over the longest side: for
// the right isosceles triangle 3.4641 * 0.292893 / 1.414214 = 0.717439. Reversing the triangle
// changes the sign, and status 2 covers both negative and zero quality.
TEST_F(TablesTest, QualityOfOneTriangle) {
    const float h = std::sqrt(3.0f) * 0.5f;
    const QualityCase cases[] = {
        {{0, 0, 1, 0, 0.5f, h}, 0, 1.0f},    // equilateral
        {{0, 0, 1, 0, 0, 1}, 0, 0.717439f},  // right isosceles
        {{0, 0, 0, 1, 1, 0}, 2, -0.717439f}, // clockwise
        {{0, 0, 1, 0, 2, 0}, 2, 0.0f},       // collinear
    };
    const V geo = {1, 2, 3};
    for (const auto& c : cases) {
        float q = 9, area = 9;
        std::int32_t istat = -1;
        tri::mesele(c.xy, geo, 1, q, area, istat);
        EXPECT_EQ(istat, c.istat);
        EXPECT_NEAR(q, c.q, 1e-6);
    }
    float q = 9, area = 8;
    std::int32_t istat = -1;
    tri::mesele(cases[0].xy, V{0, 2, 3}, 1, q, area, istat);
    EXPECT_EQ(istat, 4);
    // A slot outside the table or a vertex outside the coordinates: nothing measured.
    for (const V& g : {V{1, 2, 4}, V{1, -2, 3}}) {
        tri::mesele(cases[0].xy, g, 1, q, area, istat);
        EXPECT_EQ(istat, 4);
    }
    // Slot 2 lies beyond a table of one triangle. After this and the earlier calls with status 4,
    // Q and AREA must still hold the 9 and 8 set above.
    tri::mesele(cases[0].xy, geo, 2, q, area, istat);
    EXPECT_EQ(istat, 4);
    EXPECT_EQ(q, 9.0f);
    EXPECT_EQ(area, 8.0f);
    tri::mesele(cases[1].xy, geo, 1, q, area, istat);
    EXPECT_EQ(area, 0.5f);
    EXPECT_NEAR(1.0f / q, 1.393847f, 2e-6);
}

TEST_F(TablesTest, QualitySummaryClassesAndLines) {
    // Points: right isosceles 1-2-3, a wider triangle 1-4-5, a flat one 1-6-7.
    const std::vector<float> xy = {0, 0, 1, 0, 0, 1, 2, 0, 1, 0.5f, 10, 0, 5, 0.5f};
    const V geo = {1, 2, 3, 1, 3, 2, 0, 1, 2, 1, 4, 5, 1, 6, 7};
    float qmin = 0, qmax = 0;
    // The summary works with 1/q, so 1 is the best value and larger means flatter. The five slots
    // give about 1.39, -1.39, nothing (empty), 2.45 and 11.6, which explains the classes expected
    // below: one in 1 to 2, one in 2 to 3, one above 9, and the negative value in none.
    std::string out = capture([&] { tri::mesqua(xy, geo, 1, 5, qmin, qmax); });
    EXPECT_EQ(out, "");                  // silent at print level 0
    EXPECT_NEAR(qmin, -1.393847f, 2e-6); // the clockwise triangle
    kerneltest::settings(2);
    out = capture([&] { tri::mesqua(xy, geo, 1, 5, qmin, qmax); });
    EXPECT_GT(qmax, 9.0f);
    EXPECT_EQ(out.rfind(" ** MESQUA :  QUALITES MINI ET MAXI :      -1.39384", 0), 0u) << out;
    EXPECT_NE(out.find("\n ** REPARTITION PAR TRANCHE :        0       1       1       0       0\n"
                       "                                     0       0       0       0       1\n"),
              std::string::npos)
        << out;
    // Nothing measured: the starting values.
    kerneltest::settings(0);
    // The only slot is empty, so the minimum stays at its huge start and the maximum at 0; a
    // caller can tell from a minimum above the maximum that nothing was measured.
    tri::mesqua(xy, V{0, 1, 2}, 1, 1, qmin, qmax);
    EXPECT_EQ(qmin, 1.0e10f);
    EXPECT_EQ(qmax, 0.0f);
    // One equilateral triangle.
    const float h = std::sqrt(3.0f) * 0.5f;
    tri::mesqua(std::vector<float>{0, 0, 1, 0, 0.5f, h}, V{1, 2, 3}, 1, 1, qmin, qmax);
    EXPECT_NEAR(qmin, 1.0f, 1e-6);
    EXPECT_NEAR(qmax, 1.0f, 1e-6);
}

// The summary measures several triangles at a time: every range, with empty slots, vertex
// numbers outside the points, flat and reversed triangles among them, gives the extremes and
// the classes of the triangles measured one by one.
TEST_F(TablesTest, QualitySummaryEqualsTheTrianglesMeasuredOneByOne) {
    std::uint64_t seed = 5;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of a generator modulo a power of two repeat after short periods, so the
        // high bits are used.
        return std::uint32_t(seed >> 33);
    };
    std::vector<float> xy;
    for (int k = 0; k < 40; ++k)
        xy.push_back(float(next() % 1000) / 7.0f), xy.push_back(float(next() % 1000) / 9.0f);
    xy.push_back(1), xy.push_back(1), xy.push_back(2), xy.push_back(2); // 41, 42 on a line
    V mixed, whole;
    for (int t = 0; t < 122; ++t) {
        V& geo = t < 61 ? mixed : whole;
        // The first 61 triangles mix all nine kinds; the last 61 draw kinds 4 to 8 only, which
        // gives a table without empty slots or numbers outside the points.
        const std::uint32_t kind = t < 61 ? next() % 9 : 4 + next() % 5;
        const std::int32_t a = std::int32_t(next() % 40) + 1, b = std::int32_t(next() % 40) + 1,
                           c = std::int32_t(next() % 40) + 1;
        if (kind == 0)
            geo.insert(geo.end(), {0, b, c}); // empty slot
        else if (kind == 1)
            geo.insert(geo.end(), {-a, b, c}); // marked
        else if (kind == 2)
            geo.insert(geo.end(), {a, 99, c}); // a vertex beyond the points
        else if (kind == 3)
            geo.insert(geo.end(), {41, 42, 41}); // flat
        else
            geo.insert(geo.end(), {a, b, c});
    }
    kerneltest::settings(2);
    for (const V& geo : {mixed, whole})
        for (std::int32_t t1 = 1; t1 <= 9; ++t1)
            for (std::int32_t t2 : {t1 - 1, t1, t1 + 2, t1 + 3, t1 + 4, 30, 60, 61}) {
                float qmin = 0, qmax = 0;
                const std::string out = capture([&] { tri::mesqua(xy, geo, t1, t2, qmin, qmax); });
                float emin = 1.0e10f, emax = 0.0f;
                std::int32_t count[10] = {};
                for (std::int32_t t = t1; t <= t2; ++t) {
                    float q = 0, area = 0;
                    std::int32_t istat = 0;
                    tri::mesele(xy, geo, t, q, area, istat);
                    // Only status 4, nothing measured, is left out. Flat and reversed triangles
                    // have status 2 and still count towards the extremes.
                    if (istat == 4) continue;
                    const float v = 1.0f / q;
                    // Class k takes values above k up to and including k + 1, so exactly 2 falls
                    // in class 1, and the last class reaches to 1e10. Negative values and the
                    // infinity from a zero quality fall in no class.
                    for (int k = 0; k < 10; ++k)
                        if ((k == 0 ? 0.0f : float(k)) < v &&
                            v <= (k == 9 ? 1.0e10f : float(k + 1))) {
                            ++count[k];
                            break;
                        }
                    emin = std::min(emin, v);
                    emax = std::max(emax, v);
                }
                // The bits are compared, not the values: a zero or an infinity of the wrong sign,
                // or a last digit changed by a different order of operations, would show.
                EXPECT_EQ(std::memcmp(&qmin, &emin, sizeof qmin), 0) << t1 << " " << t2;
                EXPECT_EQ(std::memcmp(&qmax, &emax, sizeof qmax), 0) << t1 << " " << t2;
                char line[80];
                std::snprintf(line, sizeof line, "%8d%8d%8d%8d%8d\n%30s%8d%8d%8d%8d%8d", count[0],
                              count[1], count[2], count[3], count[4], "", count[5], count[6],
                              count[7], count[8], count[9]);
                EXPECT_NE(out.find(line), std::string::npos) << t1 << " " << t2 << "\n" << out;
            }
}

} // namespace
