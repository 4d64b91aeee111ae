// RETR run through grid2x: the result of each run is saved, read back by the tests' own reader
// and checked (counts, orientation, conformity, the references that the sub-elements inherit,
// new boundary points on the curves); bad input stops with its message and saves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/gen2d/operators/operator_run.h"

namespace {

using testsupport::RunDirectory;

// The unit square: corners with references 1..4, sides of NODES nodes with references 11..14.
std::string unit_square(int nodes) {
    const std::string n = std::to_string(nodes);
    // With 3 nodes a side has two intervals, so QUAC on these four sides gives a 2 x 2 grid of
    // coarse cells with 9 points.
    return "POIN 0\n 4\n 1 1 0. 0.\n 2 2 1. 0.\n 3 3 1. 1.\n 4 4 0. 1.\n"
           "LIGN 0\n 4\n 1 " +
           n + " 1 2 11 0 1.\n 2 " + n + " 2 3 12 0 1.\n 3 " + n + " 3 4 13 0 1.\n 4 " + n +
           " 4 1 14 0 1.\n";
}

using operatortest::Outcome;
using operatortest::run;

// The words read below are counts: 5 holds all elements, 22 the points, and 5 + code the elements
// of one shape, so 7 counts segments, 8 triangles, 9 quadrangles, and 10 to 12 the volumes.
std::int32_t nop2(const Outcome& r, int w) {
    return operatortest::nop2_word(r, w);
}

TEST(RetrRuns, QuadranglesOfTheUnitSquareCutInTwo) {
    // The 1 that ends the QUAC data gives quadrangles, where a 0 gives triangles. The 2 x 2 coarse
    // cells are each cut into 2 x 2, hence 16 elements and 5 x 5 = 25 points.
    const Outcome r = run("'RETR 2'\n" + unit_square(3) +
                          "QUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 1\nRETR 0\n 1 2 2\n"
                          "SAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(nop2(r, 5), 16);
    EXPECT_EQ(nop2(r, 9), 16);
    EXPECT_EQ(nop2(r, 22), 25);
    // The points of a regular 5 x 5 grid.
    std::vector<std::pair<int, int>> grid;
    // Points and coordinates are numbered from 1. The grid step is 1/4, so multiplying by 4 and
    // rounding turns each coordinate into an integer from 0 to 4 that can be compared exactly,
    // whatever the rounding of the stored reals.
    for (std::int32_t p = 1; p <= r.mesh.np; ++p)
        grid.emplace_back(static_cast<int>(std::lround(4 * r.mesh.x(p, 1))),
                          static_cast<int>(std::lround(4 * r.mesh.x(p, 2))));
    std::sort(grid.begin(), grid.end());
    // std::unique only drops equal neighbours, so the sort has to come first. Getting the end back
    // means that no point was created twice along an edge shared by two coarse cells.
    EXPECT_EQ(std::unique(grid.begin(), grid.end()), grid.end());
    EXPECT_EQ(grid.front(), std::make_pair(0, 0));
    EXPECT_EQ(grid.back(), std::make_pair(4, 4));
    // Each side of the square is cut into four sub-edges that keep its reference; no inner
    // sub-edge carries one.
    std::map<std::int32_t, int> refs;
    // An element without edge references has an empty list and adds nothing. A reference outside
    // 11..14, or one put on an inner sub-edge, changes the map and fails the comparison.
    for (const auto& e : r.mesh.elements)
        for (std::int32_t x : e.erefs)
            if (x != 0) ++refs[x];
    EXPECT_EQ(refs, (std::map<std::int32_t, int>{{11, 4}, {12, 4}, {13, 4}, {14, 4}}));
}

// A parameter of 1 cuts nothing: the 4 cells split into 8 triangles keep their number and their 9
// points.
TEST(RetrRuns, OneGivesTheSameMesh) {
    const Outcome r = run("'RETR 1'\n" + unit_square(3) +
                          "QUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 0\nRETR 0\n 1 2 1\n"
                          "SAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(nop2(r, 5), 8);
    EXPECT_EQ(nop2(r, 8), 8);
    EXPECT_EQ(nop2(r, 22), 9);
}

TEST(RetrRuns, BannerAndEndLineAtAPositivePrintLevel) {
    // Between rows of 78 '&': " MODULE RETRIN : " with the title, then at the end
    // " FIN DU MODULE RETRIN " with its trailing blank.
    const Outcome r = run("'CARRE'\n" + unit_square(3) +
                          "QUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 0\nRETR 1\n 1 2 2\n"
                          "SAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    // The row is joined directly to the text that must follow it, so the search also fails if
    // another line slips in between.
    const std::string rule = " " + std::string(78, '&') + "\n";
    EXPECT_NE(r.listing.find(rule + " MODULE RETRIN : CARRE "), std::string::npos) << r.listing;
    EXPECT_NE(r.listing.find(rule + " FIN DU MODULE RETRIN \n" + rule), std::string::npos)
        << r.listing;
}

// The 8 triangles become 3 each, 24 in all, and the 9 points gain one centroid per triangle, 17 in
// all.
TEST(RetrRuns, TrianglesCutIntoThreeAboutTheirCentroids) {
    const Outcome r = run("'RETR -1'\n" + unit_square(3) +
                          "QUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 0\nRETR 0\n 1 2 -1\n"
                          "SAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(nop2(r, 5), 24);
    EXPECT_EQ(nop2(r, 8), 24);
    EXPECT_EQ(nop2(r, 22), 17);
    // New point 9 + k is the centroid of triangle k, shared by its three sub-triangles.
    for (std::size_t k = 0; k < 8; ++k) {
        // Sub-triangles 3k, 3k + 1 and 3k + 2 come from coarse triangle k, so the whole check
        // relies on the elements being saved in that order.
        const auto& a = r.mesh.elements[3 * k];
        // k counts from 0 but points from 1: triangle 0 has its centre at point 10 and triangle 7
        // at point 17.
        const std::int32_t c = 9 + static_cast<std::int32_t>(k) + 1;
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(r.mesh.elements[3 * k + static_cast<std::size_t>(j)].nodes[2], c);
        // The first sub-triangle starts with edge s1-s2 and the second with s2-s3, so the third
        // coarse vertex is the second node of the second one.
        const std::int32_t s1 = a.nodes[0], s2 = a.nodes[1],
                           s3 = r.mesh.elements[3 * k + 1].nodes[1];
        for (int x = 1; x <= 2; ++x)
            EXPECT_NEAR(r.mesh.x(c, x), (r.mesh.x(s1, x) + r.mesh.x(s2, x) + r.mesh.x(s3, x)) / 3,
                        1e-6);
    }
}

TEST(RetrRuns, ThreeTrianglesInheritTheEdgeReferencesOnTheirFirstEdge) {
    const Outcome r = run("'RETR -1 REFERENCES'\nPOIN 0\n 3\n 1 0 0. 0.\n 2 0 1. 0.\n 3 0 0. 1.\n"
                          "MANU 0\n 1 1\n 3 1 1 2 3 21 22 23\nRETR 0\n 1 2 -1\n"
                          "SAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    ASSERT_EQ(r.mesh.elements.size(), 3u);
    // Sub-triangle j has coarse edge j as its first edge and takes its reference, 21, 22 or 23.
    // Its two other edges meet at the centre, point 4, and are inner, so they carry 0.
    for (int j = 0; j < 3; ++j) {
        const auto& e = r.mesh.elements[static_cast<std::size_t>(j)];
        EXPECT_EQ(e.kind, 2);
        EXPECT_EQ(e.erefs, (std::vector<std::int32_t>{21 + j, 0, 0}));
        EXPECT_EQ(e.nodes[2], 4);
    }
    EXPECT_EQ(nop2(r, 14), 3);
}

TEST(RetrRuns, ThreeTrianglesInheritThePointReferences) {
    const Outcome r = run("'RETR -1 POINTS'\nPOIN 0\n 3\n 1 7 0. 0.\n 2 8 1. 0.\n 3 9 0. 1.\n"
                          "MANU 0\n 1 1\n 3 1 1 2 3 0 0 0\nRETR 0\n 1 2 -1\n"
                          "SAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    ASSERT_EQ(r.mesh.elements.size(), 3u);
    // Sub-triangle j carries the references of its two coarse vertices and 0 for the centre.
    const std::vector<std::vector<std::int32_t>> refs{{7, 8, 0}, {8, 9, 0}, {9, 7, 0}};
    for (std::size_t j = 0; j < 3; ++j) {
        // With point references alone the elements are of kind 3, whereas edge references make
        // them kind 2.
        EXPECT_EQ(r.mesh.elements[j].kind, 3);
        EXPECT_EQ(r.mesh.elements[j].vrefs, refs[j]);
    }
}

// Cutting in n gives n^3 elements. The points number (n+1)(n+2)(n+3)/6 for the tetrahedron (code
// 5), (n+1)^2(n+2)/2 for the pentahedron (6) and (n+1)^3 for the hexahedron (7); with n = 3 that
// is 20, 40 and 64.
TEST(RetrRuns, VolumesOfTheCatalogue) {
    struct Case {
        int code, n, elements, points;
    };
    for (const Case c :
         {Case{5, 2, 8, 10}, Case{5, 3, 27, 20}, Case{5, 4, 64, 35}, Case{6, 2, 8, 18},
          Case{6, 3, 27, 40}, Case{7, 2, 8, 27}, Case{7, 3, 27, 64}}) {
        const Outcome r =
            run("'VOLUME'\nOBJE 0\n 1 " + std::to_string(c.code) + " 1\nRETR 0\n 1 2 " +
                std::to_string(c.n) + "\nSAUV 0\n 2 0 'result.nopo'\nFIN\n");
        ASSERT_EQ(r.status, 0) << r.listing;
        EXPECT_EQ(nop2(r, 1), 3);
        EXPECT_EQ(nop2(r, 5), c.elements) << c.code << " " << c.n;
        EXPECT_EQ(nop2(r, 5 + c.code), c.elements) << c.code << " " << c.n;
        EXPECT_EQ(nop2(r, 22), c.points) << c.code << " " << c.n;
        // A straight element keeps its lattice: the one interior point of the tetrahedron cut
        // in four is its centroid.
        if (c.code == 5 && c.n == 4) {
            // The interior point is numbered last, 35, and lies at 1/4 along each axis.
            for (int x = 1; x <= 3; ++x)
                EXPECT_NEAR(r.mesh.x(35, x), 0.25, 1e-6);
        }
        EXPECT_EQ(r.listing.find("VERVOL"), std::string::npos);
    }
}

TEST(RetrRuns, NewBoundaryPointsOnTheCurves) {
    // A sector of the ring between the circles of radius 1 (curve 1) and 2 (curve 2).
    const std::string job = "'SECTEUR'\nCOUR 0\nC1(X,Y) = X*X + Y*Y - 1. ;\n"
                            "C2(X,Y) = X*X + Y*Y - 4. ;\nFIN\n"
                            "POIN 0\n 4\n 1 1 1. 0.\n 2 2 2. 0.\n 3 3 0. 2.\n 4 4 0. 1.\n"
                            "LIGN 0\n 4\n 1 3 1 2 11 0 1.\n 2 5 2 3 2 1 1.\n 3 3 3 4 13 0 1.\n"
                            " 4 5 1 4 1 1 1.\nQUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 1\n"
                            "RETR 0\n 1 2 2\nSAUV 0\n 2 0 'result.nopo'\nFIN\n";
    // The straight sides have 3 nodes and the arcs 5, so there are 2 x 4 = 8 coarse quadrangles.
    // Cut in two they give 32 elements and 5 x 9 = 45 points.
    const Outcome r = run(job);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(nop2(r, 5), 32);
    EXPECT_EQ(nop2(r, 22), 45);
    // Every point on an edge of reference 1 or 2 lies on its circle.
    int on_curves = 0;
    for (const auto& e : r.mesh.elements)
        for (int k = 0; k < 4; ++k) {
            // Edge k joins node k to the next one, the last edge closing back on node 0.
            const std::int32_t ref = e.erefs.empty() ? 0 : e.erefs[static_cast<std::size_t>(k)];
            if (ref != 1 && ref != 2) continue;
            for (std::int32_t p : {e.nodes[static_cast<std::size_t>(k)],
                                   e.nodes[static_cast<std::size_t>((k + 1) % 4)]}) {
                const double x = r.mesh.x(p, 1), y = r.mesh.x(p, 2);
                // The reference serves as the expected radius, since curve 1 has radius 1 and
                // curve 2 radius 2.
                EXPECT_NEAR(std::sqrt(x * x + y * y), ref, 2e-5) << p;
                ++on_curves;
            }
        }
    // Two arcs of 8 sub-edges with two ends each give 32 visits, shared points counting twice.
    // Without this count the loop would pass even if no edge had kept its curve reference.
    EXPECT_EQ(on_curves, 2 * 2 * 8);
}

// The single segment from 0 to 3 becomes 3 segments on 4 points.
TEST(RetrRuns, SegmentsCutInThree) {
    const Outcome r =
        run("'SEGMENTS'\nPOIN 0\n 2\n 1 5 0. 0.\n 2 6 3. 0.\nLIGN 0\n 1\n 1 2 1 2 7 0 1.\n"
            "BARR 0\n 1 1 1 1\n 1\nRETR 0\n 1 2 3\nSAUV 0\n 2 0 'result.nopo'\nFIN\n");
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(nop2(r, 5), 3);
    EXPECT_EQ(nop2(r, 7), 3);
    EXPECT_EQ(nop2(r, 22), 4);
    EXPECT_EQ(r.listing.find("COLCFA"), std::string::npos);
}

struct Refusal {
    const char* name;
    std::string job;
    int status;
    // These are the message lines that the listing is expected to hold.
    std::vector<std::string> lines;
};

TEST(RetrRuns, BadInputStopsWithItsMessageAndSavesNothing) {
    const std::string square = unit_square(3) + "QUAC 0\n 1 1 4 1\n 1 2 3 4\n 3 1\n";
    // SAUV comes after RETR in the job, so a run that carried on past the error would leave a
    // result behind.
    const std::string save = "SAUV 0\n 2 0 'result.nopo'\nFIN\n";
    // The status depends on which check stops the run: equal levels end with 134 for a cut in 2
    // but with 1 for the cut by -1, each with its own message.
    const std::vector<Refusal> cases = {
        {"equal levels",
         "'X'\n" + square + "RETR 0\n 1 1 2\n" + save,
         134,
         {" %% ERREUR RETRIN : NIVEAUX IDENTIQUES :      1 ET      1"}},
        {"equal levels for RETR -1",
         "'X'\n" + square + "RETR 0\n 1 1 -1\n" + save,
         1,
         {" ERREUR NOTR3T : LE NUMERO DE NIVEAU DE LA SDE NOPODOIT ETRE DIFFERENT DE CELUI DE LA "
          "SDS NOPO"}},
        {"quadrangles for RETR -1",
         "'X'\n" + square + "RETR 0\n 1 2 -1\n" + save,
         1,
         {" %% ERREUR NOTR3T : L'ELEMENT      1 N'EST PAS UN TRIANGLE"}},
        {"a parameter of 0",
         "'X'\n" + square + "RETR 0\n 1 2 0\n" + save,
         1,
         {" %% ERREUR ZIREDE : PARAMETRE DE DECOUPE INCOMPATIBLE"}},
        {"an element of no known shape",
         "'X'\nOBJE 0\n 1 1 1\nRETR 0\n 1 2 2\n" + save,
         134,
         {" ** ERREUR NBSOME: CODE ELEMENT INCONNU , NCGE =", "ARRET ERRONE, CODE"}},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.job);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.listing;
        EXPECT_FALSE(r.saved) << c.name;
        testsupport::expect_clean_run(r.listing, c.lines);
    }
}

} // namespace
