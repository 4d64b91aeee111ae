// The search grid, the reading of the size grid and the geometric tests of a front step.
#include <gtest/gtest.h>

#include <cmath>

#include "front_fixture.h"

namespace {

using W = std::int32_t;

// Kernel numbering: the points given here are 5, 6, ...; 1 to 4 stay at the origin.
std::vector<float> with_box(std::initializer_list<std::pair<float, float>> pts,
                            std::size_t room = 40) {
    std::vector<float> xy(2 * room, 0.0f);
    std::size_t k = 4;
    for (auto [x, y] : pts) {
        xy[2 * k] = x;
        xy[2 * k + 1] = y;
        ++k;
    }
    return xy;
}

TEST(SearchGrid, SquareOfSideTenGivesFiveCellsOfTheEnlargedBox) {
    const auto xy = with_box({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<W> edges{5, 6, 6, 7, 7, 8, 8, 5};
    tri::SearchGrid g;
    tri::espvoi(4, xy, edges, 4, g);
    EXPECT_FLOAT_EQ(g.x0, -1);
    EXPECT_FLOAT_EQ(g.y0, -1);
    EXPECT_FLOAT_EQ(g.segmoy, 10);
    EXPECT_FLOAT_EQ(g.segmin, 10);
    EXPECT_FLOAT_EQ(g.segmax, 10);
    EXPECT_EQ(g.nx, 5);
    EXPECT_EQ(g.ny, 5);
    EXPECT_FLOAT_EQ(g.dmx, 2.4f);
    EXPECT_FLOAT_EQ(g.x1, 11);
}

TEST(SearchGrid, LongBoundaryCutsTheBoxIntoCellsOfFourAndAHalfMeanEdges) {
    // 40 edges of length 1 around a square of side 10: cells of 4.5, box 12 wide.
    std::vector<float> xy(2 * 60, 0.0f);
    std::vector<W> edges;
    for (W k = 0; k < 40; ++k) {
        const W side = k / 10, s = k % 10;
        const float t = static_cast<float>(s);
        const float x = side == 0 ? t : side == 1 ? 10 : side == 2 ? 10 - t : 0;
        const float y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 10 : 10 - t;
        xy[2 * (4 + k)] = x + 100;
        xy[2 * (4 + k) + 1] = y + 100;
        edges.push_back(5 + k);
        edges.push_back(5 + (k + 1) % 40);
    }
    tri::SearchGrid g;
    tri::espvoi(40, xy, edges, 40, g);
    EXPECT_FLOAT_EQ(g.segmoy, 1);
    EXPECT_EQ(g.nx, 5); // INT(12 / 4.5) = 2, raised to 5
    EXPECT_FLOAT_EQ(g.x0, 99);
}

TEST(SearchGrid, NoBoundaryOrNoLengthIsReportedAndStillGivesUsableCells) {
    const auto xy = with_box({{3, 3}, {3, 3}});
    const std::vector<W> edges{5, 6, 6, 5};
    tri::SearchGrid g;
    EXPECT_EQ(fronttest::printed([&] { tri::espvoi(0, xy, edges, 0, g); }),
              " ERREUR (ESPVOI) : LE NOMBRE DE NOEUDS EST NUL !\n");
    EXPECT_GT(g.dmx, 0);
    EXPECT_EQ(g.nx, 5);
    EXPECT_EQ(fronttest::printed([&] { tri::espvoi(2, xy, edges, 2, g); }),
              "  %% ERREUR ESPVOI : LE PAS DU MAILLAGE EST NUL \n");
    EXPECT_GT(g.dmx, 0);
    EXPECT_GT(g.dmy, 0);
}

struct SizeReading : testing::Test {
    tri::SearchGrid g = fronttest::unit_grid();
    tri::SizeGrid s;
    std::vector<float> gri;
    void SetUp() override {
        s.dc[0] = s.dc[1] = 2;
        s.cx = s.cy = 5;
        gri.assign(36, 1.0f);
    }
    float& node(W i, W j) { return gri[static_cast<std::size_t>(6 * j + i)]; }
};

TEST_F(SizeReading, BilinearInsideACellIgnoringCornersWithoutSize) {
    node(1, 1) = 3;
    float x = 3, y = 2; // halfway between nodes (1, 1) and (2, 1)
    EXPECT_FLOAT_EQ(tri::taille(x, y, g, s, gri), 2.0f);
    node(2, 1) = 0; // no size there: the other corners share its weight
    x = 3, y = 2;
    EXPECT_FLOAT_EQ(tri::taille(x, y, g, s, gri), 3.0f);
}

TEST_F(SizeReading, PointOutsideIsClampedAndTheClampedPositionReturned) {
    node(5, 5) = 7;
    float x = 14, y = 10; // the upper right corner, read in the last cell
    EXPECT_FLOAT_EQ(tri::taille(x, y, g, s, gri), 7.0f);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 10);
    x = -3, y = 5;
    tri::taille(x, y, g, s, gri);
    EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(SizeReading, CellWithoutAnySizeIsReportedAndGivesTheGridStep) {
    node(0, 0) = node(1, 0) = node(0, 1) = node(1, 1) = 0;
    float x = 1, y = 1, h = 0;
    const std::string out = fronttest::printed([&] { h = tri::taille(x, y, g, s, gri); });
    EXPECT_NE(out.find("ERREUR (TAILLE) : FACT ="), std::string::npos);
    EXPECT_NE(out.find("  1 = POINT BAS GAUCHE : NO 1"), std::string::npos);
    EXPECT_NE(out.find("   H ( 4) ="), std::string::npos);
    EXPECT_FLOAT_EQ(h, 2.0f);
}

// Front pieces on the 10 x 10 grid of cells of side 1.
struct Checks : testing::Test {
    fronttest::Stores s{40};
    tri::SearchGrid g = fronttest::unit_grid();
    std::vector<float> xy = std::vector<float>(80, 0.0f);
    W n = 0;
    W point(float x, float y) {
        ++n;
        xy[2 * n - 2] = x;
        xy[2 * n - 1] = y;
        tri::inspnt(tri::cle(x, y, 0, 0, 1, 10, 1), n, 2, s.st.pts);
        return n;
    }
    void segment(W a, W b) {
        tri::insseg(tri::cle((xy[2 * a - 2] + xy[2 * b - 2]) / 2,
                             (xy[2 * a - 1] + xy[2 * b - 1]) / 2, 0, 0, 1, 10, 1),
                    a, b, s.st.segs);
    }
    float x(W p) { return xy[2 * p - 2]; }
    float y(W p) { return xy[2 * p - 1]; }
    W triiso(W i, W j, W p) {
        return tri::triiso(i, x(i), y(i), j, x(j), y(j), p, x(p), y(p), g, xy, s.st.pts);
    }
    W segiso(W a, W p) { return tri::segiso(a, x(a), y(a), p, x(p), y(p), 3, g, xy, s.st.segs); }
};

TEST_F(Checks, FrontPointInsideOrOnASideRefusesTheTriangle) {
    const W i = point(2, 2), j = point(6, 2), p = point(4, 6);
    EXPECT_EQ(triiso(i, j, p), 1);
    const W inside = point(4, 3);
    EXPECT_EQ(triiso(i, j, p), 0);
    tri::suppnt(tri::cle(4, 3, 0, 0, 1, 10, 1), inside, 2, s.st.pts);
    point(4, 2); // on the side I J
    EXPECT_EQ(triiso(i, j, p), 0);
}

TEST_F(Checks, CrossingsOfTheNewSideWithTheFront) {
    struct Case {
        const char* name;
        float ux, uy, vx, vy;
        W expected;
    };
    // A P runs from (2, 2) to (6, 2).
    const Case cases[] = {
        {"proper crossing", 4, 1, 4, 3, 0},
        {"apart", 4, 3, 5, 4, 1},
        {"touching A P at one end (T)", 4, 2, 4, 4, 0},
        {"collinear, overlapping", 5, 2, 8, 2, 0},
        {"collinear, touching end to end", 6, 2, 8, 2, 1},
        {"collinear, beyond", 7, 2, 8, 2, 1},
        {"collinear, holding A P", 1, 2, 8, 2, 0},
    };
    for (const Case& c : cases) {
        n = 0;
        const W a = point(2, 2), p = point(6, 2), u = point(c.ux, c.uy), v = point(c.vx, c.vy);
        segment(u, v);
        EXPECT_EQ(segiso(a, p), c.expected) << c.name;
        tri::supseg(tri::cle((c.ux + c.vx) / 2, (c.uy + c.vy) / 2, 0, 0, 1, 10, 1), u, v,
                    s.st.segs);
    }
}

TEST_F(Checks, SegmentsSharingAnEndAreNotCrossings) {
    const W a = point(2, 2), p = point(6, 2), q = point(2, 6);
    segment(a, q);
    segment(q, p);
    EXPECT_EQ(segiso(a, p), 1);
}

// A store that knows its coordinates keeps its long segments apart: the checks find a long
// segment whose midpoint lies far beyond the neighbourhood they are given, and forget it once
// it leaves the front.
TEST_F(Checks, LongSegmentsFarFromTheirMidpointAreSeen) {
    s.st.segs.measure(xy, 1);
    const W a = point(1, 4), p = point(1, 6);
    const W u = point(0.5f, 5), v = point(9.5f, 5); // midpoint (5, 5), 4 cells from A P
    segment(u, v);
    EXPECT_EQ(s.st.segs.longs.size(), 1u);
    EXPECT_EQ(tri::segiso(a, x(a), y(a), p, x(p), y(p), 0.5f, g, xy, s.st.segs), 0);
    const W q = point(9, 4.5f); // A Q makes about 3 degrees with A V
    segment(a, v);
    const float c15 = std::cos(0.2617994f), s15 = std::sin(0.2617994f);
    EXPECT_EQ(tri::bonang(a, x(a), y(a), q, x(q), y(q), 0.5f, g, xy, s.st.segs, c15, s15), 0);
    const W short_end = point(1.5f, 5); // a short segment beside A P is found by its cell
    segment(short_end, point(2, 5));
    EXPECT_EQ(s.st.segs.longs.size(), 2u);
    tri::supseg(tri::cle(5, 5, 0, 0, 1, 10, 1), u, v, s.st.segs);
    tri::supseg(tri::cle(5, 4.5f, 0, 0, 1, 10, 1), a, v, s.st.segs);
    EXPECT_TRUE(s.st.segs.longs.empty());
    EXPECT_EQ(tri::segiso(a, x(a), y(a), p, x(p), y(p), 0.5f, g, xy, s.st.segs), 1);
    EXPECT_EQ(tri::bonang(a, x(a), y(a), q, x(q), y(q), 0.5f, g, xy, s.st.segs, c15, s15), 1);
    segment(point(0.8f, 4.5f), point(1.2f, 4.6f)); // a short one across A P
    EXPECT_EQ(s.st.segs.longs.size(), 0u);
    EXPECT_EQ(tri::segiso(a, x(a), y(a), p, x(p), y(p), 0.5f, g, xy, s.st.segs), 0);
}

TEST_F(Checks, AngleWithTheFrontAtTheEnd) {
    const W a = point(2, 2), q = point(6, 2);
    segment(a, q);
    const float c15 = std::cos(0.2617994f), s15 = std::sin(0.2617994f);
    auto bonang = [&](W p, float c, float sn) {
        return tri::bonang(a, x(a), y(a), p, x(p), y(p), 3, g, xy, s.st.segs, c, sn);
    };
    const W close = point(6, 2.5f);  // about 7 degrees from A Q
    const W wide = point(5, 4);      // about 34 degrees
    const W behind = point(0, 2.1f); // nearly opposite: the cosine is negative
    EXPECT_EQ(bonang(close, c15, s15), 0);
    EXPECT_EQ(bonang(wide, c15, s15), 1);
    EXPECT_EQ(bonang(behind, c15, s15), 1);
    EXPECT_EQ(bonang(close, 1, 0), 1); // no angle limit
    EXPECT_EQ(bonang(q, c15, s15), 1); // the segment itself is not compared with P
}

TEST(Angles, CosineAndSignedSine) {
    EXPECT_FLOAT_EQ(tri::cosang(0, 0, 1, 0, 0, 2), 0);
    EXPECT_FLOAT_EQ(tri::sinang(0, 0, 1, 0, 0, 2), 1);
    EXPECT_FLOAT_EQ(tri::sinang(0, 0, 0, 2, 1, 0), -1);
    EXPECT_FLOAT_EQ(tri::cosang(1, 1, 2, 2, 3, 3), 1);
    float c = -1;
    const std::string out = fronttest::printed([&] { c = tri::cosang(1, 1, 1, 1, 3, 3); });
    EXPECT_EQ(out.rfind(" ERREUR (COSANG) : 2 POINTS CONFONDUS ! ", 0), 0u);
    EXPECT_EQ(fronttest::printed([&] {
                  tri::sinang(1, 1, 2, 2, 1, 1);
              }).rfind(" ERREUR (SINANG) : 2 POINTS CONFONDUS ! ", 0),
              0u);
    EXPECT_FALSE(std::isnan(c));
}

TEST(IdealPoints, EquilateralTriangleOfTheSizeOnTheLeft) {
    tri::SearchGrid g = fronttest::unit_grid();
    tri::SizeGrid s;
    s.dc[0] = s.dc[1] = 2;
    s.cx = s.cy = 5;
    std::vector<float> gri(36, 2.0f);
    float xm = 5, ym = 3, hp = 0, px[3], py[3];
    tri::somide(4, 3, 6, 3, xm, ym, 2, g, s, gri, hp, px, py);
    EXPECT_FLOAT_EQ(hp, 2);
    EXPECT_FLOAT_EQ(px[0], 5);
    EXPECT_FLOAT_EQ(py[0], 3 + std::sqrt(3.0f)); // the height of the size-2 triangle
    EXPECT_FLOAT_EQ(px[1], 4);
    EXPECT_FLOAT_EQ(py[1], 5);
    EXPECT_FLOAT_EQ(px[2], 6);
    EXPECT_FLOAT_EQ(py[2], 5);
    // A segment going left has its points below.
    xm = 5, ym = 3;
    tri::somide(6, 3, 4, 3, xm, ym, 2, g, s, gri, hp, px, py);
    EXPECT_LT(py[0], 3);
    // A segment longer than sqrt(3) times the size: height sqrt(3)/2 times the size.
    xm = 5, ym = 3;
    tri::somide(2, 3, 8, 3, xm, ym, 6, g, s, gri, hp, px, py);
    EXPECT_FLOAT_EQ(py[0], 3 + 2 * std::sqrt(3.0f) / 2);
}

TEST(Candidates, SortedByDistanceThenTheIdealPointsAndTheFirstAdmissibleChosen) {
    fronttest::Stores st(40);
    tri::SearchGrid g = fronttest::unit_grid();
    std::vector<float> xy(80, 0.0f);
    auto put = [&](W p, float x, float y) {
        xy[2 * p - 2] = x;
        xy[2 * p - 1] = y;
        tri::inspnt(tri::cle(x, y, 0, 0, 1, 10, 1), p, 2, st.st.pts);
    };
    put(1, 4, 4);
    put(2, 6, 4);
    put(3, 5, 6.2f); // farther
    put(4, 5, 5.5f); // nearer
    put(5, 5, 3.8f); // on the wrong side of 1-2
    put(6, 9, 9);    // out of reach
    std::vector<W> noc(10);
    std::vector<float> xyc(20), dis(10);
    tri::Candidates cand{10, 0, noc, xyc, dis};
    tri::rchcan(1, 2, 5, 5.5f, 2, g, xy, st.st.pts, cand);
    ASSERT_EQ(cand.count, 3);
    tri::trican(cand);
    EXPECT_EQ(noc[0], 4);
    EXPECT_EQ(noc[1], 3);
    EXPECT_EQ(noc[2], 5);
    const float px[3] = {5, 4, 6}, py[3] = {5.7f, 6, 6};
    tri::rajcan(px, py, cand);
    ASSERT_EQ(cand.count, 6);
    EXPECT_EQ(noc[3], 0);
    EXPECT_FLOAT_EQ(xyc[8], 4);
    bool found = false, newpt = true;
    W p = 0;
    float xp = 0, yp = 0;
    tri::poiadm(1, 4, 4, 2, 6, 4, 3, g, st.st, xy, cand, 40, std::cos(0.2617994f),
                std::sin(0.2617994f), found, newpt, p, xp, yp);
    EXPECT_TRUE(found);
    EXPECT_FALSE(newpt);
    EXPECT_EQ(p, 4);
    // The ideal points alone: point 4 lies in the triangle of the first, the second is a new
    // point numbered NP + 1.
    cand.count = 0;
    tri::rajcan(px, py, cand);
    tri::poiadm(1, 4, 4, 2, 6, 4, 3, g, st.st, xy, cand, 40, 1, 0, found, newpt, p, xp, yp);
    EXPECT_TRUE(found);
    EXPECT_TRUE(newpt);
    EXPECT_EQ(p, 41);
    EXPECT_FLOAT_EQ(xp, 4);
    EXPECT_FLOAT_EQ(yp, 6);
}

TEST(Candidates, BeyondTheirRoomTheNearestPointsAreKept) {
    fronttest::Stores st(40);
    tri::SearchGrid g = fronttest::unit_grid();
    std::vector<float> xy(80, 0.0f);
    for (W p = 1; p <= 6; ++p) {
        xy[2 * p - 2] = 5 + 0.5f * static_cast<float>(p); // distances 0.5, 1, ..., 3 from (5, 5)
        xy[2 * p - 1] = 5;
        tri::inspnt(tri::cle(xy[2 * p - 2], 5, 0, 0, 1, 10, 1), p, 2, st.st.pts);
    }
    std::vector<W> noc(6);
    std::vector<float> xyc(12), dis(6);
    tri::Candidates cand{6, 0, noc, xyc, dis}; // room for 3 points and the 3 ideal ones
    tri::rchcan(0, 0, 5, 5, 4, g, xy, st.st.pts, cand);
    ASSERT_EQ(cand.count, 3);
    tri::trican(cand);
    EXPECT_EQ(std::vector<W>(noc.begin(), noc.begin() + 3), (std::vector<W>{1, 2, 3}));
}

// Empty stores on the unit grid and room for one candidate besides the ideal points.
struct OneCandidate : testing::Test {
    fronttest::Stores st{10};
    tri::SearchGrid g = fronttest::unit_grid();
    std::vector<float> xy = std::vector<float>(20, 0.0f);
    std::vector<W> noc = std::vector<W>(4);
    std::vector<float> xyc = std::vector<float>(8), dis = std::vector<float>(4);
    tri::Candidates cand{4, 0, noc, xyc, dis};
};

TEST_F(OneCandidate, CandidateOnTheLineOfTheSegmentIsRefused) {
    const float px[3] = {5, 3, 8}, py[3] = {4, 4, 4}; // on the line y = 4
    tri::rajcan(px, py, cand);
    bool found = true, newpt = true;
    W p = 0;
    float xp = 0, yp = 0;
    tri::poiadm(1, 4, 4, 2, 6, 4, 3, g, st.st, xy, cand, 2, 1, 0, found, newpt, p, xp, yp);
    EXPECT_FALSE(found);
}

} // namespace

// A front point a rounding above the line of a long segment makes a flat triangle: refused,
// unless one of its points is numbered at least the given bound (a point the front made).
TEST_F(OneCandidate, FlatTriangleOnlyWithAPointTheFrontMade) {
    const float above = std::nextafter(4.0f, 5.0f);
    cand.count = 1;
    noc[0] = 3;
    xyc[0] = 5;
    xyc[1] = above;
    const float px[3] = {5, 3, 8}, py[3] = {3, 3, 3}; // ideal points on the right: refused
    tri::rajcan(px, py, cand);
    struct Case {
        W flat_from;
        bool found;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{3, true}, Case{2, true}}) {
        bool found = !c.found, newpt = true;
        W p = 0;
        float xp = 0, yp = 0;
        tri::poiadm(1, 0.5f, 4, 2, 9.5f, 4, 3, g, st.st, xy, cand, 3, 1, 0, found, newpt, p, xp, yp,
                    c.flat_from);
        EXPECT_EQ(found, c.found) << c.flat_from;
        if (c.found) {
            EXPECT_FALSE(newpt);
            EXPECT_EQ(p, 3);
        }
    }
}
