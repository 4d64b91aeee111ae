// Q4T through grid2x: every quadrangle into the four triangles that join its sides to its
// centroid, read back from the saved file and checked as a triangle mesh.
#include <gtest/gtest.h>

#include "operator_runs_fixture.h"

namespace {

using namespace opstest;
using testsupport::BoundaryEdge;
using testsupport::check_plane_mesh;
using testsupport::check_triangle_mesh;

std::string file(const std::string& body) {
    return "'QUADRANGLES'\n" + body + "FIN\n";
}

TEST(Q4tRuns, QuacSquareIntoSixteenTriangles) {
    const auto r = run_operators(file(quac_square + "Q4T 0 1 2\n" + sauv(2, "t.nopo")), {"t.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("t.nopo");
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(m.nop2[4], 16); // NE
    EXPECT_EQ(m.nop2[7], 16); // NTRI
    EXPECT_EQ(m.nop2[8], 0);  // NQUA
    EXPECT_EQ(m.nop2[14], 13);
    EXPECT_EQ(m.nop2[21], 13);
    // The centroids take the numbers 10 to 13 in element order.
    const float cxy[4][2] = {{.25f, .25f}, {.25f, .75f}, {.75f, .25f}, {.75f, .75f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(point(m, 10 + k).x, cxy[k][0]);
        EXPECT_FLOAT_EQ(point(m, 10 + k).y, cxy[k][1]);
    }
    // The first quadrangle (1, 4, 5, 2), edges (11, 0, 0, 14), points (1, 11, 0, 14): a side
    // with a reference gives kind 2 with it on the first edge; a side with a referenced vertex
    // only gives kind 3.
    ASSERT_GE(m.nop5.size(), 50u);
    const Words first(m.nop5.begin(), m.nop5.begin() + 50);
    EXPECT_EQ(first, (Words{3, 7, 1, 3, 1, 4, 10, 2, 11, 0,  0, 1,  11, 0, //
                            3, 4, 1, 3, 4, 5, 10, 3, 11, 0,  0,            //
                            3, 4, 1, 3, 5, 2, 10, 3, 0,  14, 0,            //
                            3, 7, 1, 3, 2, 1, 10, 2, 14, 0,  0, 14, 1,  0}));
    const std::vector<BoundaryEdge> outer = {{1, 4, 11}, {4, 7, 11}, {7, 8, 12}, {8, 9, 12},
                                             {9, 6, 13}, {6, 3, 13}, {3, 2, 14}, {2, 1, 14}};
    const auto c = check_triangle_mesh(m, outer, 1.0);
    EXPECT_EQ(c.faults, "");
    EXPECT_EQ(check_plane_mesh(m), "");
}

TEST(Q4tRuns, TrianglesPassThrough) {
    const auto r = run_operators(
        file(two_triangles + sauv(1, "in.nopo") + "Q4T 0 1 2\n" + sauv(2, "out.nopo")),
        {"in.nopo", "out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    EXPECT_EQ(out.nop5, in.nop5);
    EXPECT_EQ(out.coordinates, in.coordinates);
    EXPECT_EQ(out.nop2[13], 2); // both triangles carry references
    const auto c = check_triangle_mesh(out, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}}, 1.0);
    EXPECT_EQ(c.faults, "");
    EXPECT_EQ(check_plane_mesh(out), "");
}

TEST(Q4tRuns, QuadrangleWithOneReferencedSide) {
    // One quadrangle whose third side only has a reference (9) and no vertex reference: its
    // triangle 3 is of kind 2 with 9 on its first edge, the other three carry nothing.
    const std::string one = "POIN 0 4\n1 0 0. 0.\n2 0 1. 0.\n3 0 1. 1.\n4 0 0. 1.\n"
                            "MANU 0 1 1\n4 3 1 2 3 4 0 0 9 0\n";
    const auto r = run_operators(file(one + "Q4T 0 1 1\n" + sauv(1, "t.nopo")), {"t.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("t.nopo");
    EXPECT_EQ(m.nop5, (Words{3, 0, 3, 3, 1, 2, 5,                      //
                             3, 0, 3, 3, 2, 3, 5,                      //
                             3, 7, 3, 3, 3, 4, 5, 2, 9, 0, 0, 0, 0, 0, //
                             3, 0, 3, 3, 4, 1, 5}));
    EXPECT_EQ(m.nop2[13], 1);
    EXPECT_FLOAT_EQ(point(m, 5).x, 0.5f);
    EXPECT_FLOAT_EQ(point(m, 5).y, 0.5f);
    EXPECT_EQ(check_plane_mesh(m), "");
}

TEST(Q4tRuns, BannerWithTheTitle) {
    const auto r = run_operators(file(quac_square + "Q4T 1 1 2\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_NE(r.listing.find(" MODULE QUA4TR : QUADRANGLES"), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(" FIN DU MODULE QUA4TR : QUADRANGLES"), std::string::npos);
}

TEST(Q4tRuns, AttachedTablesOfTheInputSurvive) {
    // Level 2 is a copy of level 1 and shares its attached table: Q4T into level 2 frees the
    // attached tables of the old level 2, but not the one the input still lists.
    const auto r =
        run_operators(file(two_triangles + "SAUV 0 1 1 'a.nopo'\nTAB1 1 3 7 8 9 'UNE TABLE'\n" +
                           "TRAN 0 1 2 0 0 1. 1.\nQ4T 0 1 2\n" + sauv(1, "b.nopo")),
                      {"b.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& m = r.saved.at("b.nopo");
    ASSERT_EQ(m.tables.size(), 1u);
    EXPECT_EQ(m.tables[0], (Words{7, 8, 9}));
}

} // namespace
