// TRIH and TRIA through grid2x on unit squares whose sides are divided very unevenly: a long
// straight side of many segments beside sides of few, where the insertion of the boundary
// points used to be refused in every recycling pass, and sides of a few segments beside sides
// of hundreds, where TRIA's front grades from coarse to fine. Each saved mesh is read back by the
// tests' own reader and checked independently: triangles counter-clockwise, every inner edge
// run once in each direction, the boundary exactly the contour's segments with their
// references, the area of the square, and every point used by some triangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesher_run_fixture.h"
#include "tests/support/mesh_checker.h"

namespace {

using meshertest::lines_with;
using meshertest::Outcome;
using meshertest::run;
using meshertest::save;
using testsupport::BoundaryEdge;

struct Square {
    int sides[4]; // segments on the bottom, right, top and left sides
};

// The unit square as four lines from corner to corner, side l with reference 10 + l, meshed
// by METHOD ("TRIH 1" or "TRIA 0" with their answers).
std::string command_file(const Square& q, const std::string& method) {
    std::string t = "'CARRE'\nPOIN 1\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\nLIGN 1\n4\n";
    for (int l = 1; l <= 4; ++l)
        t += std::to_string(l) + " " + std::to_string(q.sides[l - 1] + 1) + " " +
             std::to_string(l) + " " + std::to_string(l % 4 + 1) + " " + std::to_string(10 + l) +
             " 0 1.\n";
    return t + method + save;
}

// The contour's points are numbered along it from (0, 0): its segments, with their lines'
// references.
std::vector<BoundaryEdge> contour(const Square& q) {
    const int n = q.sides[0] + q.sides[1] + q.sides[2] + q.sides[3];
    std::vector<BoundaryEdge> edges;
    int p = 1;
    for (int l = 0; l < 4; ++l)
        for (int k = 0; k < q.sides[l]; ++k, ++p)
            edges.push_back({p, p == n ? 1 : p + 1, 11 + l});
    return edges;
}

void check_runs(const std::vector<Square>& squares, const std::string& method) {
    for (const Square& q : squares) {
        const auto& s = q.sides;
        SCOPED_TRACE(method.substr(0, 4) + " " + std::to_string(s[0]) + " " + std::to_string(s[1]) +
                     " " + std::to_string(s[2]) + " " + std::to_string(s[3]));
        const Outcome r = run(command_file(q, method));
        ASSERT_EQ(r.status, 0) << r.listing.substr(r.listing.size() > 3000 ? r.listing.size() - 3000
                                                                           : 0);
        EXPECT_TRUE(lines_with(r.listing, " %% ERREUR  TRIHE0").empty());
        EXPECT_TRUE(lines_with(r.listing, "AUCUN POINT ADMIS").empty());
        const auto c = testsupport::check_triangle_mesh(r.mesh, contour(q), 1.0);
        EXPECT_EQ(c.faults, "");
        EXPECT_TRUE(c.inner_refs.empty());
        EXPECT_TRUE(testsupport::unused_points(r.mesh).empty());
    }
}

TEST(StraightSidesRuns, Trih) {
    check_runs({{{450, 112, 112, 112}}, {{800, 5, 5, 5}}, {{5, 800, 5, 5}}, {{1000, 10, 10, 10}}},
               "TRIH 1\n1 1 4 1\n1 2 3 4\n1 0 1\n4\n");
}

const std::string tria = "TRIA 0\n1 1 4 1\n1 2 3 4\n1 0 0\n4\n";

TEST(StraightSidesRuns, Tria) {
    check_runs({{{450, 112, 112, 112}}, {{800, 5, 5, 5}}, {{5, 5, 800, 5}}, {{1000, 5, 2, 5}}},
               tria);
}

// Beside a side of few segments the wanted size falls quickly towards the fine sides: the
// front's new sides get long against the sizes near them, and a front segment that crosses
// one must still be seen however far its midpoint lies. These squares used to end with no
// admissible point, or to loop, or to take minutes.
TEST(StraightSidesRuns, TriaGradedSides) {
    check_runs({{{479, 4, 215, 201}},
                {{5, 53, 418, 3}},
                {{2, 125, 625, 210}},
                {{3, 436, 21, 109}},
                {{1000, 2, 2, 2}},
                {{2, 49, 306, 846}},
                {{4, 110, 63, 78}},
                {{180, 6, 141, 141}},
                {{152, 2, 154, 175}}},
               tria);
    // The fast choice of the front segment, above a thousand boundary points or not.
    check_runs({{{2, 80, 205, 87}}, {{213, 65, 4, 120}}, {{1000, 2, 2, 2}}},
               "TRIA 0\n1 1 4 1\n1 2 3 4\n1 0 1\n4\n");
}

} // namespace
