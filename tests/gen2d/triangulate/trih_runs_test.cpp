// TRIH through grid2x: each mesh saved by SAUV is read back by the tests' own reader and
// checked by an independent checker (every triangle counter-clockwise, every inner edge run
// once in each direction, the area of the domain, the boundary edges exactly the contour's
// with their references), and faulty domains stop with their message (exit status 1), never
// with a fault of the program (the test build runs under the sanitizers).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mesher_run_fixture.h"
#include "tests/support/grid2x_run.h"
#include "tests/support/mesh_checker.h"

namespace {

using testsupport::BoundaryEdge;
using testsupport::RunDirectory;
using testsupport::SavedNopo;

using meshertest::holed;
using meshertest::holed_edges;
using meshertest::lines_with;
using meshertest::Outcome;
using meshertest::run;
using meshertest::save;

// The triangles of the mesh as sets of vertices turned to start at their smallest vertex.
std::set<std::vector<std::int32_t>> triangles(const SavedNopo& m) {
    std::string err;
    std::set<std::vector<std::int32_t>> out;
    for (const auto& e : testsupport::decode_elements(m, err)) {
        auto v = e.nodes;
        while (v[0] != std::min({v[0], v[1], v[2]}))
            std::rotate(v.begin(), v.begin() + 1, v.end());
        out.insert(v);
    }
    EXPECT_EQ(err, "");
    return out;
}

// A convex quadrilateral with vertex references 1 to 4 and side references 11 to 14; the
// circle through 1, 2, 3 holds 4, so the Delaunay diagonal is 2-4.
const std::string quad = "'QUADRILATERE'\nPOIN 1\n4\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 1.\n4 4 1. 2.\n"
                         "LIGN 1\n4\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n"
                         "4 2 4 1 14 0 1.\n";

TEST(TrihRuns, ConvexQuadrilateralWithoutInteriorPoints) {
    const Outcome r = run(quad + "TRIH 1\n1 1 4 1\n1 2 3 4\n1 0 0\n4\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto c = testsupport::check_triangle_mesh(
        r.mesh, {{1, 2, 11}, {2, 3, 12}, {3, 4, 13}, {4, 1, 14}}, 5.5);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
    EXPECT_EQ(triangles(r.mesh), (std::set<std::vector<std::int32_t>>{{1, 2, 4}, {2, 3, 4}}));
    ASSERT_EQ(r.mesh.coordinates, (std::vector<float>{0, 0, 4, 0, 4, 1, 1, 2}));
    // Each vertex carries the reference of its point; both triangles have sub-domain 1.
    std::string err;
    for (const auto& e : testsupport::decode_elements(r.mesh, err)) {
        EXPECT_EQ(e.sd, 1);
        EXPECT_EQ(e.vertex_refs, e.nodes);
    }
}

TEST(TrihRuns, EdgeGivenTwiceKeepsTheReferencesInOrder) {
    // A first component of line 1 alone, then the whole quadrilateral: the side 1-2 comes
    // twice; the second is dropped and the sides after it keep their own references.
    const Outcome r = run(quad + "TRIH 1\n1 1 5 1\n1 1 2 3 4\n2 0 0\n1 4\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(lines_with(r.listing, "%% TRIH00 : DEUX FOIS LA MEME ARETE IMPOSEE :"),
              (std::vector<std::string>{
                  "%% TRIH00 : DEUX FOIS LA MEME ARETE IMPOSEE :          5          6"}));
    const auto c = testsupport::check_triangle_mesh(
        r.mesh, {{1, 2, 11}, {2, 3, 12}, {3, 4, 13}, {4, 1, 14}}, 5.5);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
}

// A thin rectangle 10 x 1 whose top side has 11 nodes: the bottom side, from corner to corner,
// is crossed by the Delaunay edges between the top points and the box below.
const std::string thin = "'RECTANGLE MINCE'\nPOIN 1\n4\n1 1 0. 0.\n2 2 10. 0.\n3 3 10. 1.\n"
                         "4 4 0. 1.\nLIGN 1\n4\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n"
                         "3 11 3 4 13 0 1.\n4 2 4 1 14 0 1.\n";

TEST(TrihRuns, LostEdgeForcedBySwaps) {
    const Outcome r = run(thin + "TRIH 1\n1 1 4 1\n1 2 3 4\n1 0 0\n4\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(lines_with(r.listing, " %% NOMBRE D'ARETES REELLES PERDUES")[0],
              " %% NOMBRE D'ARETES REELLES PERDUES            :        1");
    EXPECT_EQ(lines_with(r.listing, " ** TRIHE1 : TRAITEMENT POUR L'ARETE MANQUANTE : "),
              (std::vector<std::string>{
                  " ** TRIHE1 : TRAITEMENT POUR L'ARETE MANQUANTE :        5       6"}));
    EXPECT_FALSE(lines_with(r.listing, "  forare : apres swapar ia1 ia2 ").empty());
    EXPECT_EQ(
        lines_with(r.listing, " %% NOMBRE D'ARETES ENCORE PERDUES"),
        (std::vector<std::string>{" %% NOMBRE D'ARETES ENCORE PERDUES             :        0"}));
    std::vector<BoundaryEdge> edges = {{1, 2, 11}, {2, 3, 12}, {13, 1, 14}};
    for (std::int32_t p = 3; p <= 12; ++p)
        edges.push_back({p, p + 1, 13});
    const auto c = testsupport::check_triangle_mesh(r.mesh, edges, 10.0);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
    // Only the 13 contour points: no box point is left in the mesh.
    EXPECT_EQ(r.mesh.coordinates.size(), 26u);
}

TEST(TrihRuns, ExampleCommandFile) {
    std::ifstream in(std::string(MESH_SOURCE_DIR) + "/examples/trih_plaque_trou.cmd");
    std::stringstream text;
    text << in.rdbuf();
    const Outcome r = run(text.str(), "plaque.nopo");
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto c = testsupport::check_triangle_mesh(r.mesh, holed_edges(), 15.0);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
    EXPECT_EQ(lines_with(r.listing, " NOMBRE DE TRIANGLES                     (NE) : ").size(), 1u);
}

TEST(TrihRuns, SquareWithHoleAndForcedPoint) {
    const Outcome r = run(holed + "TRIH 3\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 1\n4 4\n9 0.5\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto c = testsupport::check_triangle_mesh(r.mesh, holed_edges(), 15.0);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
    ASSERT_GE(r.mesh.coordinates.size(), 82u);
    EXPECT_EQ(r.mesh.coordinates[80], 3.0f);
    EXPECT_EQ(r.mesh.coordinates[81], 0.8f);
    // Interior points were created, no triangle lies in the hole (the area says so), and the
    // edges are near the size of the boundary and of the forced point.
    EXPECT_GT(r.mesh.coordinates.size(), 82u);
    std::string err;
    double sum = 0;
    int n = 0;
    for (const auto& e : testsupport::decode_elements(r.mesh, err))
        for (int k = 0; k < 3; ++k) {
            const auto a = static_cast<std::size_t>(e.nodes[static_cast<std::size_t>(k)] - 1);
            const auto b =
                static_cast<std::size_t>(e.nodes[static_cast<std::size_t>((k + 1) % 3)] - 1);
            sum += std::hypot(r.mesh.coordinates[2 * a] - r.mesh.coordinates[2 * b],
                              r.mesh.coordinates[2 * a + 1] - r.mesh.coordinates[2 * b + 1]);
            ++n;
        }
    const double mean = sum / n;
    EXPECT_GT(mean, 0.3);
    EXPECT_LT(mean, 0.6);
    // At print level 2 the quality summary follows every pass.
    EXPECT_FALSE(lines_with(r.listing, " ** MESQUA :  QUALITES MINI ET MAXI : ").empty());
    EXPECT_FALSE(lines_with(r.listing, " ** REPARTITION PAR TRANCHE : ").empty());
    EXPECT_FALSE(lines_with(r.listing, " NOMBRE DE TRIANGLES                     (NE) : ").empty());
}

// An L-shaped domain: its reflex corner 4 lies inside the convex hull.
const std::string ell = "'EN L'\nPOIN 1\n6\n1 1 0. 0.\n2 2 2. 0.\n3 3 2. 1.\n4 4 1. 1.\n"
                        "5 5 1. 2.\n6 6 0. 2.\nLIGN 1\n6\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n"
                        "3 2 3 4 13 0 1.\n4 2 4 5 14 0 1.\n5 2 5 6 15 0 1.\n6 2 6 1 16 0 1.\n";

TEST(TrihRuns, OptionTwoKeepsTheDelaunayTriangulationOfThePoints) {
    // Option 0 keeps the L.
    const Outcome l = run(ell + "TRIH 1\n1 1 6 1\n1 2 3 4 5 6\n1 0 0\n6\n" + save);
    ASSERT_EQ(l.status, 0) << l.listing;
    const auto cl = testsupport::check_triangle_mesh(
        l.mesh, {{1, 2, 11}, {2, 3, 12}, {3, 4, 13}, {4, 5, 14}, {5, 6, 15}, {6, 1, 16}}, 3.0);
    EXPECT_EQ(cl.faults, "");
    EXPECT_TRUE(cl.inner_refs.empty());

    // Option 2 (code 20) has no recovery and no exterior removal: what is left of the Delaunay
    // triangulation of all points once the triangles touching a box point are dropped. The
    // triangle 1-2-4 is not there: the circle through (0,0), (2,0), (1,1) holds the auxiliary
    // point near (1.68, -0.70) of the box [-1,3] x [-1,3]. The triangle 3-5-4 fills the notch,
    // and the contour sides 3-4 and 4-5 inside keep their references.
    const Outcome r = run(ell + "TRIH 3\n1 1 6 1\n1 2 3 4 5 6\n1 0 20\n6\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto c = testsupport::check_triangle_mesh(
        r.mesh, {{1, 4, 0}, {4, 2, 0}, {2, 3, 12}, {3, 5, 0}, {5, 6, 15}, {6, 1, 16}}, 2.5);
    EXPECT_EQ(c.faults, "");
    std::vector<std::string> inner;
    for (const auto& e : c.inner_refs)
        inner.push_back(std::to_string(e.a) + "-" + std::to_string(e.b) + ":" +
                        std::to_string(e.ref));
    EXPECT_EQ(inner, (std::vector<std::string>{"3-4:13", "4-3:13", "4-5:14", "5-4:14"}));
    EXPECT_EQ(r.mesh.coordinates, (std::vector<float>{0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2}));
    EXPECT_TRUE(lines_with(r.listing, " ------  MAILLAGE FINAL").empty());
    EXPECT_TRUE(lines_with(r.listing, " DEBUT TRAITEMENT FRONTIERE").empty());
}

TEST(TrihRuns, OptionThreeGivesTheWholeBox) {
    // The unit square in a box of side 2 centred on it: the four box corners come first, then
    // the caller's points, then the 8 auxiliary points; the triangles cover the box.
    const std::string square = "'CARRE'\nPOIN 1\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                               "LIGN 1\n4\n1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n"
                               "4 2 4 1 14 0 1.\n";
    const Outcome r = run(square + "TRIH 1\n1 1 4 1\n1 2 3 4\n1 0 21\n4\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    ASSERT_EQ(r.mesh.coordinates.size(), 32u);
    EXPECT_EQ(std::vector<float>(r.mesh.coordinates.begin(), r.mesh.coordinates.begin() + 16),
              (std::vector<float>{-0.5f, -0.5f, 1.5f, -0.5f, 1.5f, 1.5f, -0.5f, 1.5f, 0, 0, 1, 0, 1,
                                  1, 0, 1}));
    // The box sides join points 1 to 4; their references are read, like all references, with
    // the numbers of the caller's contour.
    const auto c = testsupport::check_triangle_mesh(
        r.mesh, {{1, 2, 11}, {2, 3, 12}, {3, 4, 13}, {4, 1, 14}}, 4.0);
    EXPECT_EQ(c.faults, "");
    EXPECT_TRUE(c.inner_refs.empty());
}

TEST(TrihRuns, SavedMeshReadBackIsTheSame) {
    RunDirectory dir;
    ASSERT_EQ(dir.run({{"job.cmd",
                        holed + "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 1\n4 4\n9 0.5\n" + save}}),
              0)
        << dir.listing();
    ASSERT_EQ(dir.run({{"again.cmd", "'RELECTURE'\nINTR 0 7 'maillage.nopo'\n"
                                     "SAUV 1\n7 0 'copie.nopo'\nFIN\n"}}),
              0)
        << dir.listing();
    const auto first = testsupport::read_nopo_file(dir.path() + "/maillage.nopo");
    const auto second = testsupport::read_nopo_file(dir.path() + "/copie.nopo");
    EXPECT_EQ(first.nop2, second.nop2);
    EXPECT_EQ(first.coordinates, second.coordinates);
    EXPECT_EQ(first.nop5, second.nop5);
    EXPECT_GT(first.nop5.size(), 100u);
}

TEST(TrihRuns, ControlSizesInAMeshFileStop) {
    // The first file saves a mesh twice; the second names the files as the control mesh and
    // its sizes: the sizes file holds a mesh, not node values, and the run stops there.
    RunDirectory dir;
    const int status =
        dir.run({{"first.cmd", quad +
                                   "TRIH 1\n1 1 4 1\n1 2 3 4\n1 0 0\n4\n"
                                   "SAUV 1\n1 0 'tailles.b'\n" +
                                   save},
                 {"second.cmd", quad + "TRIH 1\n2 1 4 1\n1 2 3 4\n1 0 10 'maillage.nopo' 1 "
                                       "'tailles.b' 1\n4\nFIN\n"}});
    EXPECT_EQ(status, 1) << dir.listing();
    EXPECT_FALSE(
        lines_with(dir.listing(), "  **ERREUR SDLECT:VOUS VOULEZ LIRE UNE S.D DE TYPE B").empty())
        << dir.listing();
    EXPECT_TRUE(lines_with(dir.listing(), " %% ERREUR TRIHER : LE MAILLAGE DE CONTROLE").empty());
}

struct Bad {
    const char* name;
    std::string file;
    std::vector<std::string> lines; // lines the listing must hold
};

TEST(TrihRuns, FaultyDomainsStopWithTheirMessage) {
    const std::vector<Bad> cases = {
        {"forced point on a contour vertex",
         quad + "TRIH 1\n1 1 4 1\n1 2 3 4\n1 1 1\n4\n3 0.5\n" + save,
         {" %% ERREUR TRIHER : LE POINT     5 EST CONFONDU AVEC LE POINT     3 (NUMEROS DU "
          "CONTOUR PUIS DES POINTS DONNES)"}},
        {"outer contour walked clockwise",
         quad + "TRIH 1\n1 1 4 1\n4 3 2 1\n1 0 1,-4\n" + save,
         {" %% ERREUR CHKDOM : LE DOMAINE ATTEINT LA BOITE ENGLOBANTE",
          " %% ERREUR TRIHER : LE DOMAINE EST MAL DEFINI, LE MAILLAGE N'EST PAS CONSTRUIT"}},
        {"two contours that cross",
         "'CROISES'\nPOIN 1\n8\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 1.\n4 4 1. 2.\n"
         "5 5 2. -1.\n6 6 3. -1.\n7 7 3. 3.\n8 8 2. 3.\nLIGN 1\n8\n1 2 1 2 11 0 1.\n"
         "2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n4 2 4 1 14 0 1.\n5 2 5 6 15 0 1.\n"
         "6 2 6 7 16 0 1.\n7 2 7 8 17 0 1.\n8 2 8 5 18 0 1.\n"
         "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 1\n4 4\n" +
             save,
         {" %% ERREUR TRIHER : "}},
        {"two separate squares: the flood from the first edge never reaches the second",
         "'DEUX CARRES'\nPOIN 1\n8\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
         "5 5 2. 0.\n6 6 3. 0.\n7 7 3. 1.\n8 8 2. 1.\nLIGN 1\n8\n1 2 1 2 11 0 1.\n"
         "2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n4 2 4 1 14 0 1.\n5 2 5 6 15 0 1.\n"
         "6 2 6 7 16 0 1.\n7 2 7 8 17 0 1.\n8 2 8 5 18 0 1.\n"
         "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 1\n4 4\n" +
             save,
         {" %% ERREUR CHKDOM : L'ARETE IMPOSEE       5       6 (POINTS DU CONTOUR) N'A PAS LE "
          "DOMAINE A SA SEULE GAUCHE",
          " %% ERREUR TRIHER : LE DOMAINE EST MAL DEFINI, LE MAILLAGE N'EST PAS CONSTRUIT"}},
        {"forced point outside the domain",
         quad +
             "POIN 1\n5\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 1.\n4 4 1. 2.\n5 5 5. 5.\n"
             "TRIH 1\n1 1 4 1\n1 2 3 4\n1 1 0\n4\n5 0.5\n" +
             save,
         {" %% ERREUR TRIHER : LE POINT DONNE     1 EST HORS DU DOMAINE"}},
        {"negative size of a forced point",
         quad +
             "POIN 1\n5\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 1.\n4 4 1. 2.\n5 5 2. 0.5\n"
             "TRIH 1\n1 1 4 1\n1 2 3 4\n1 1 1\n4\n5,-1.\n" +
             save,
         {" %% ERREUR TRIHER : LE DIAMETRE -0.1000000E+01 DU POINT DONNE     1 N'EST PAS UNE "
          "LONGUEUR"}},
        {"contour of two points",
         quad + "TRIH 1\n1 1 1 1\n1\n1 0 1\n1\n" + save,
         {" %% ERREUR TRIHER : LE CONTOUR A     2 POINTS, IL EN FAUT AU MOINS 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.file);
        EXPECT_EQ(r.status, 1) << r.listing;
        for (const auto& l : c.lines)
            EXPECT_FALSE(lines_with(r.listing, l).empty()) << r.listing;
        EXPECT_EQ(r.listing.find("runtime error"), std::string::npos) << r.listing;
        EXPECT_EQ(r.listing.find("AddressSanitizer"), std::string::npos) << r.listing;
    }
}

} // namespace
