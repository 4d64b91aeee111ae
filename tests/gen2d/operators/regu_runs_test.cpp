// REGU through grid2x: a 3 x 3 grid of points in four quadrangles whose middle point is off its
// place; the smoothing moves it back, every other point and every record stay as they were.
#include <gtest/gtest.h>

#include <sstream>

#include "operator_runs_fixture.h"

namespace {

using namespace opstest;
using testsupport::check_plane_mesh;

std::string file(const std::string& body) {
    return "'REGU'\n" + body + "FIN\n";
}

// The grid (0, .5, 1)^2 with its middle point 5 at (.6, .55) carrying the reference REF5; the
// right-hand quadrangles in sub-domain SD2.
std::string grid(int ref5 = 0, int sd2 = 1) {
    const std::string s2 = std::to_string(sd2);
    return "POIN 0 9\n1 0 0. 0.\n2 0 .5 0.\n3 0 1. 0.\n4 0 0. .5\n5 " + std::to_string(ref5) +
           " .6 .55\n6 0 1. .5\n7 0 0. 1.\n8 0 .5 1.\n9 0 1. 1.\n"
           "MANU 0 1 4\n4 1 1 2 5 4 0 0 0 0\n4 " +
           s2 + " 2 3 6 5 0 0 0 0\n4 1 4 5 8 7 0 0 0 0\n4 " + s2 + " 5 6 9 8 0 0 0 0\n";
}

// The number that MANU gave the middle point (points are numbered in order of first use).
int middle(const SavedNopo& in) {
    for (int k = 1; 2 * k <= static_cast<int>(in.coordinates.size()); ++k)
        if (point(in, k).x == 0.6f && point(in, k).y == 0.55f) return k;
    return 0;
}

void expect_others_kept(const SavedNopo& in, const SavedNopo& out) {
    ASSERT_EQ(out.coordinates.size(), in.coordinates.size());
    const std::size_t m = 2 * static_cast<std::size_t>(middle(in) - 1);
    for (std::size_t i = 0; i < in.coordinates.size(); ++i)
        if (i != m && i != m + 1) {
            EXPECT_EQ(out.coordinates[i], in.coordinates[i]) << i;
        }
    EXPECT_EQ(out.nop5, in.nop5);
    EXPECT_EQ(out.nop2, in.nop2);
}

TEST(ReguRuns, MiddlePointMovesBack) {
    const auto r =
        run_operators(file(grid() + sauv(1, "in.nopo") + "REGU 0 1 2\n" + sauv(2, "out.nopo")),
                      {"in.nopo", "out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    // Each sweep takes the point to (8 P + 6) / 20 in each direction: five sweeps from
    // (.6, .55) give (.501024, .500512).
    ASSERT_NE(middle(in), 0);
    EXPECT_NEAR(point(out, middle(in)).x, 0.501024f, 2e-6f);
    EXPECT_NEAR(point(out, middle(in)).y, 0.500512f, 2e-6f);
    expect_others_kept(in, out);
    EXPECT_EQ(check_plane_mesh(out), "");
}

TEST(ReguRuns, SameLevelReplacesTheMesh) {
    const auto r = run_operators(file(grid() + "REGU 0 1 1\n" + sauv(1, "out.nopo")), {"out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& out = r.saved.at("out.nopo");
    // MANU numbers the points in order of first use: the middle one is point 3.
    EXPECT_NEAR(point(out, 3).x, 0.501024f, 2e-6f);
    EXPECT_NEAR(point(out, 3).y, 0.500512f, 2e-6f);
}

TEST(ReguRuns, FixedPointsStay) {
    struct Case {
        const char* name;
        std::string mesh;
    };
    const std::vector<Case> cases = {{"vertex reference", grid(5)},
                                     {"two sub-domains", grid(0, 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            run_operators(file(c.mesh + sauv(1, "in.nopo") + "REGU 0 1 2\n" + sauv(2, "out.nopo")),
                          {"in.nopo", "out.nopo"});
        ASSERT_EQ(r.status, 0) << r.listing;
        const auto& in = r.saved.at("in.nopo");
        const auto& out = r.saved.at("out.nopo");
        EXPECT_EQ(out.coordinates, in.coordinates);
        expect_others_kept(in, out);
    }
}

TEST(ReguRuns, BoundaryOnlyMeshIsCopied) {
    const auto r = run_operators(
        file(two_triangles + sauv(1, "in.nopo") + "REGU 0 1 2\n" + sauv(2, "out.nopo")),
        {"in.nopo", "out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(r.saved.at("out.nopo").coordinates, r.saved.at("in.nopo").coordinates);
    EXPECT_EQ(r.saved.at("out.nopo").nop5, r.saved.at("in.nopo").nop5);
}

} // namespace

namespace {

// A square of side 4 with a square hole, meshed by TRIA with the forced point 41 at (3, .8)
// (no reference of its own): the first REGU after TRIA keeps it, the next one may move it.
TEST(ReguRuns, ForcedPointOfTriaStaysForTheFirstReguOnly) {
    const std::string holed =
        "'CARRE TROUE'\nPOIN 1\n9\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 4.\n4 4 0. 4.\n"
        "5 5 1.5 1.5\n6 6 2.5 1.5\n7 7 2.5 2.5\n8 8 1.5 2.5\n9 0 3. 0.8\n"
        "LIGN 1\n8\n1 9 1 2 11 0 1.\n2 9 2 3 12 0 1.\n3 9 3 4 13 0 1.\n4 9 4 1 14 0 1.\n"
        "5 3 5 8 15 0 1.\n6 3 8 7 16 0 1.\n7 3 7 6 17 0 1.\n8 3 6 5 18 0 1.\n"
        "TRIA 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 0\n4 4\n9 0.5\n";
    const auto r = run_operators(holed + sauv(1, "in.nopo") + "REGU 0 1 2\n" + sauv(2, "a.nopo") +
                                     "REGU 0 2 3\n" + sauv(3, "b.nopo") + "FIN\n",
                                 {"in.nopo", "a.nopo", "b.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& a = r.saved.at("a.nopo");
    const auto& b = r.saved.at("b.nopo");
    ASSERT_EQ(a.coordinates.size(), in.coordinates.size());
    ASSERT_GT(in.coordinates.size(), 84u);
    EXPECT_EQ(point(in, 41).x, 3.0f);
    EXPECT_EQ(point(in, 41).y, 0.8f);
    // The boundary points and the forced point stay; other interior points move.
    for (int k = 1; k <= 41; ++k) {
        EXPECT_EQ(point(a, k).x, point(in, k).x) << k;
        EXPECT_EQ(point(a, k).y, point(in, k).y) << k;
    }
    bool moved = false;
    for (int k = 42; 2 * k <= static_cast<int>(in.coordinates.size()); ++k)
        moved = moved || point(a, k).x != point(in, k).x || point(a, k).y != point(in, k).y;
    EXPECT_TRUE(moved);
    EXPECT_EQ(a.nop5, in.nop5);
    EXPECT_EQ(check_plane_mesh(a), "");
    // The second REGU no longer holds the forced point; the boundary still stays.
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(point(b, k).x, point(in, k).x) << k;
    EXPECT_TRUE(point(b, 41).x != 3.0f || point(b, 41).y != 0.8f);
    EXPECT_EQ(check_plane_mesh(b), "");
}

// The same square meshed in quadrangles: the clean-up of the pairing keeps the numbers of the
// contour points and of the forced point, so the first REGU after TRIA still holds point 41.
TEST(ReguRuns, ForcedPointOfTriaInQuadranglesStays) {
    const std::string holed =
        "'CARRE TROUE'\nPOIN 1\n9\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 4.\n4 4 0. 4.\n"
        "5 5 1.5 1.5\n6 6 2.5 1.5\n7 7 2.5 2.5\n8 8 1.5 2.5\n9 0 3. 0.8\n"
        "LIGN 1\n8\n1 9 1 2 11 0 1.\n2 9 2 3 12 0 1.\n3 9 3 4 13 0 1.\n4 9 4 1 14 0 1.\n"
        "5 3 5 8 15 0 1.\n6 3 8 7 16 0 1.\n7 3 7 6 17 0 1.\n8 3 6 5 18 0 1.\n"
        "TRIA 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 20\n4 4\n9 0.5\n";
    const auto r =
        run_operators(holed + sauv(1, "in.nopo") + "REGU 0 1 2\n" + sauv(2, "a.nopo") + "FIN\n",
                      {"in.nopo", "a.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& a = r.saved.at("a.nopo");
    ASSERT_EQ(a.coordinates.size(), in.coordinates.size());
    ASSERT_GT(in.coordinates.size(), 84u);
    EXPECT_GT(in.nop2[8], 0); // quadrangles
    EXPECT_EQ(point(in, 41).x, 3.0f);
    EXPECT_EQ(point(in, 41).y, 0.8f);
    for (int k = 1; k <= 41; ++k) {
        EXPECT_EQ(point(a, k).x, point(in, k).x) << k;
        EXPECT_EQ(point(a, k).y, point(in, k).y) << k;
    }
    EXPECT_EQ(a.nop5, in.nop5);
    EXPECT_EQ(check_plane_mesh(a), "");
}

} // namespace

namespace {

// The statistics of the qualities before and after, printed from print level 4 on, the
// banners from 3 on (the interpreter lowers the level given on the card by one).
TEST(ReguRuns, StatisticsFromPrintLevelFour) {
    const std::string grid9 =
        "POIN 0 9\n1 0 0. 0.\n2 0 .5 0.\n3 0 1. 0.\n4 0 0. .5\n5 0 .6 .55\n6 0 1. .5\n"
        "7 0 0. 1.\n8 0 .5 1.\n9 0 1. 1.\n"
        "MANU 0 1 4\n4 1 1 2 5 4 0 0 0 0\n4 1 2 3 6 5 0 0 0 0\n4 1 4 5 8 7 0 0 0 0\n"
        "4 1 5 6 9 8 0 0 0 0\n";
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        const auto r =
            run_operators("'REGU'\n" + grid9 + "REGU " + std::to_string(level) + " 1 2\nFIN\n");
        ASSERT_EQ(r.status, 0) << r.listing;
        EXPECT_NE(r.listing.find(" MODULE REGMA2 : \n"), std::string::npos) << r.listing;
        EXPECT_NE(r.listing.find(" FIN DU MODULE REGMA2  \n"), std::string::npos);
        const auto before = r.listing.find(" QUALITES EXTREMES AVANT REGULARISATION : ");
        const auto after = r.listing.find(" QUALITES EXTREMES APRES REGULARISATION : ");
        if (level == 4) {
            EXPECT_EQ(before, std::string::npos);
            continue;
        }
        ASSERT_NE(before, std::string::npos) << r.listing;
        ASSERT_NE(after, std::string::npos);
        EXPECT_LT(before, after);
        // Four quadrangles in the bins of each report: ten counters of 8 columns on two lines.
        for (const auto at : {before, after}) {
            const auto bins = r.listing.find(" REPARTITION PAR TRANCHE : ", at);
            ASSERT_NE(bins, std::string::npos);
            std::istringstream line(r.listing.substr(bins + 27));
            int sum = 0;
            for (int k = 0, v = 0; k < 10 && line >> v; ++k)
                sum += v;
            EXPECT_EQ(sum, 4);
        }
    }
}

} // namespace
