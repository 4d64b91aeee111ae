// TRIC run through grid2x: the mesh of a curvilinear triangle saved, read back by the tests'
// own reader and checked (every triangle counter-clockwise, the boundary edges with their
// references, the area, the points of the contour kept as they are); its debug file; and the
// contours it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/element_mesh_check.h"
#include "tests/support/grid2x_run.h"
#include "tests/support/mesh_checker.h"

namespace {

using testsupport::BoundaryEdge;
using testsupport::RunDirectory;

// The triangle (0,0) (3,0) (0,3), corners of references 1, 2, 3, sides of NODES nodes with
// references 11, 12, 13; LINES the contour's line list and NS1L.
std::string triangle(int nodes, const std::string& lines = "1 2 3", const std::string& ns1l = "1",
                     const std::string& ratio = "1.") {
    const std::string n = std::to_string(nodes);
    return "'TRIANGLE'\nPOIN 0\n 3\n 1 1 0. 0.\n 2 2 3. 0.\n 3 3 0. 3.\n"
           "LIGN 0\n 3\n 1 " +
           n + " 1 2 11 0 " + ratio + "\n 2 " + n + " 2 3 12 0 1.\n 3 " + n +
           " 3 1 13 0 1.\nTRIC 0\n 1 1 3 " + ns1l + "\n " + lines + "\n 4\n";
}

// The triangle of four nodes per side, TRIC at print level LEVEL.
std::string triangle_at_level(int level) {
    std::string job = triangle(4);
    job.replace(job.find("TRIC 0"), 6, "TRIC " + std::to_string(level));
    return job;
}

struct Outcome {
    int status;
    std::string listing, dir;
    bool saved;
};

Outcome run(RunDirectory& dir, const std::string& text, const std::string& file = "tric.nopo") {
    Outcome r;
    r.status = dir.run({{"job.cmd", text}});
    r.listing = dir.listing();
    r.dir = dir.path();
    r.saved = std::ifstream(dir.path() + "/" + file).good();
    testsupport::expect_clean_run(r.listing, {});
    return r;
}

const std::string save = "SAUV 0\n 1 0 'tric.nopo'\nFIN\n";

TEST(TricRuns, TriangleOfFourPointsPerSide) {
    RunDirectory dir;
    const Outcome r = run(dir, triangle(4) + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto m = testsupport::read_nopo_file(r.dir + "/tric.nopo");
    // Corners 1..3, points 4, 5 on side 1, 6, 7 on side 2, 8, 9 on side 3 from corner 1, the
    // inner point 10.
    const std::vector<BoundaryEdge> boundary = {{1, 4, 11}, {4, 5, 11}, {5, 2, 11},
                                                {2, 6, 12}, {6, 7, 12}, {7, 3, 12},
                                                {3, 9, 13}, {9, 8, 13}, {8, 1, 13}};
    const auto c = testsupport::check_triangle_mesh(m, boundary, 4.5);
    EXPECT_EQ(c.faults, "");
    EXPECT_EQ(c.triangles, 9);
    const auto e = elementcheck::check_element_mesh(r.dir + "/tric.nopo");
    EXPECT_EQ(e.np, 10);
    EXPECT_EQ(e.nop2[14], 10); // NOE
    EXPECT_NEAR(e.x(10, 1), 1.0, 1e-6);
    EXPECT_NEAR(e.x(10, 2), 1.0, 1e-6);
    // The corners keep their references.
    for (const auto& el : e.elements)
        for (std::size_t k = 0; k < el.nodes.size() && !el.vrefs.empty(); ++k)
            if (el.nodes[k] <= 3) {
                EXPECT_EQ(el.vrefs[k], el.nodes[k]);
            }
    EXPECT_EQ(r.listing.find("TRICOO"), std::string::npos); // print level 0: silent
}

TEST(TricRuns, ClockwiseContourGivesTheSameMesh) {
    RunDirectory ccw_dir, cw_dir;
    const Outcome ccw = run(ccw_dir, triangle(4) + save);
    // The same lines run backwards: 3 from 1 to 3, 2 from 3 to 2, 1 from 2 to 1.
    const Outcome cw = run(cw_dir, triangle(4, "3 2 1", "-1") + save);
    ASSERT_EQ(ccw.status, 0) << ccw.listing;
    ASSERT_EQ(cw.status, 0) << cw.listing;
    const auto a = testsupport::read_nopo_file(ccw.dir + "/tric.nopo");
    const auto b = testsupport::read_nopo_file(cw.dir + "/tric.nopo");
    auto points = [](const testsupport::SavedNopo& m) {
        std::vector<std::pair<float, float>> p;
        for (std::size_t k = 0; k + 1 < m.coordinates.size(); k += 2)
            p.emplace_back(m.coordinates[k], m.coordinates[k + 1]);
        std::sort(p.begin(), p.end());
        return p;
    };
    EXPECT_EQ(points(a), points(b));
    std::string err;
    EXPECT_EQ(testsupport::decode_elements(b, err).size(), 9u);
    const auto e = elementcheck::check_element_mesh(cw.dir + "/tric.nopo"); // all positive
    // Corner 2 of the result is contour point 2 IMAX - 1 = 7, the point (3, 0).
    EXPECT_NEAR(e.x(2, 1), 3.0f, 1e-6);
    EXPECT_NEAR(e.x(2, 2), 0.0f, 1e-6);
}

TEST(TricRuns, ThreePointsGiveOneTriangle) {
    RunDirectory dir;
    const Outcome r = run(dir, triangle(2) + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto m = testsupport::read_nopo_file(r.dir + "/tric.nopo");
    const auto c = testsupport::check_triangle_mesh(m, {{1, 2, 11}, {2, 3, 12}, {3, 1, 13}}, 4.5);
    EXPECT_EQ(c.faults, "");
    EXPECT_EQ(c.triangles, 1);
}

TEST(TricRuns, ContourPointsAreTheEdgePoints) {
    // Side 1 unevenly spaced: its nodes are the points of the mesh on that side.
    RunDirectory dir;
    const Outcome r = run(dir, triangle(5, "1 2 3", "1", "2.") + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto e = elementcheck::check_element_mesh(r.dir + "/tric.nopo");
    EXPECT_EQ(e.np, 15);
    std::vector<float> side1;
    for (std::int32_t p = 1; p <= e.np; ++p)
        if (e.x(p, 2) == 0.0f) side1.push_back(e.x(p, 1));
    std::sort(side1.begin(), side1.end());
    ASSERT_EQ(side1.size(), 5u);
    // Spacings growing by the ratio 2 along the side.
    EXPECT_NEAR(side1[2] - side1[1], 2 * (side1[1] - side1[0]), 1e-5);
    EXPECT_NEAR(side1[4] - side1[3], 2 * (side1[3] - side1[2]), 1e-5);
}

TEST(TricRuns, DebugFileOfTheCoarseTopology) {
    RunDirectory dir;
    // Print level -10 asks for the debug file.
    const std::string job = triangle_at_level(-10);
    const Outcome r = run(dir, job + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(r.saved);
    const auto recs = testsupport::read_records(r.dir + "/MORCE2.DEBUG.GEOM");
    ASSERT_GE(recs.size(), 2u);
    // The descriptor names the type GEOM.
    ASSERT_GE(recs[1].size(), 30u);
    EXPECT_EQ(recs[1][29], testsupport::text_word("GEOM"));
    EXPECT_NE(r.listing.find("COLFA1 : TABLEAU DES"), std::string::npos);
    // The mesh saved after it reads back whole.
    const auto e = elementcheck::check_element_mesh(r.dir + "/tric.nopo");
    EXPECT_EQ(e.elements.size(), 9u);
}

TEST(TricRuns, OtherPrintLevelsWriteNoDebugFile) {
    RunDirectory dir;
    const std::string job = triangle_at_level(-1);
    const Outcome r = run(dir, job + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_FALSE(std::ifstream(r.dir + "/MORCE2.DEBUG.GEOM").good());
    for (const char* table :
         {"COLARE : TABLEAU GENERAL DES", "COLEL1 : L' ELEMENT GROSSIER", "COLFA1 : TABLEAU DES",
          "COLCFA : CREATION DES POINTS INTERNES", "TRICO1 : DECOUPE DE L'ELEMENT"})
        EXPECT_NE(r.listing.find(table), std::string::npos) << table;
}

TEST(TricRuns, BannersAtPrintLevelOne) {
    RunDirectory dir;
    const std::string job = triangle_at_level(1);
    const Outcome r = run(dir, job + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    testsupport::expect_clean_run(r.listing,
                                  {" MODULE TRICOO : TRIANGLE", " FIN DU MODULE TRICOO"});
    EXPECT_EQ(r.listing.find("NOMBRE DE POINTS DES COTES"), std::string::npos);
}

TEST(TricRuns, ExampleOfTheReadme) {
    std::stringstream text;
    text << std::ifstream(std::string(MESH_SOURCE_DIR) + "/examples/tric_retr.cmd").rdbuf();
    RunDirectory dir;
    const Outcome r = run(dir, text.str(), "tric_retr.nopo");
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto four = elementcheck::check_element_mesh(r.dir + "/tric_retr.nopo");
    EXPECT_EQ(four.elements.size(), 36u);
    EXPECT_EQ(four.np, 28);
    const auto three = elementcheck::check_element_mesh(r.dir + "/tric_centres.nopo");
    EXPECT_EQ(three.elements.size(), 27u);
    EXPECT_EQ(three.np, 19);
}

TEST(TricRuns, RefusedContours) {
    // Ten points: the tenth would be left out of the mesh.
    {
        RunDirectory dir;
        const std::string job =
            "'DIX'\nPOIN 0\n 3\n 1 1 0. 0.\n 2 2 3. 0.\n 3 3 0. 3.\nLIGN 0\n 3\n"
            " 1 5 1 2 11 0 1.\n 2 4 2 3 12 0 1.\n 3 4 3 1 13 0 1.\nTRIC 0\n 1 1 3 1\n 1 2 3\n 4\n";
        const Outcome r = run(dir, job + save);
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.saved);
        testsupport::expect_clean_run(
            r.listing, {" %% ERREUR AUTOMA : POUR TRICOO LE CONTOUR A    10 POINTS : CE N'EST PAS "
                        "UN MULTIPLE DE 3"});
    }
    // Two points: no side can be made.
    {
        RunDirectory dir;
        const std::string job = "'DEUX'\nPOIN 0\n 2\n 1 1 0. 0.\n 2 2 3. 0.\nLIGN 0\n 2\n"
                                " 1 2 1 2 11 0 1.\n 2 2 2 1 12 0 1.\nTRIC 0\n 1 1 2 1\n 1 2\n 4\n";
        const Outcome r = run(dir, job + save);
        EXPECT_EQ(r.status, 134);
        EXPECT_FALSE(r.saved);
        testsupport::expect_clean_run(
            r.listing, {" %% ERREUR COLARE : NOMBRE DE POINTS SUR L'ARETE      1 (     -1 ) "
                        "INCOMPATIBLE"});
    }
}

} // namespace
