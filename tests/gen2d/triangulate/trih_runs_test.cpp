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

// The boundary edges along the points PTS, in order, with reference REF.
std::vector<BoundaryEdge> chain(const std::vector<std::int32_t>& pts, std::int32_t ref) {
    std::vector<BoundaryEdge> edges;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k)
        edges.push_back({pts[k], pts[k + 1], ref});
    return edges;
}

// The points FROM to TO, then END when it is not 0.
std::vector<std::int32_t> run_of(std::int32_t from, std::int32_t to, std::int32_t end = 0) {
    std::vector<std::int32_t> pts;
    for (std::int32_t p = from; p <= to; ++p)
        pts.push_back(p);
    if (end != 0) pts.push_back(end);
    return pts;
}

// Points and lines of 5 nodes (references 11 to 18) of two unit squares: apart, (0,0)-(1,1)
// and (2,0)-(3,1), or meeting at the corner (1,1), the second being (1,1)-(2,2).
const std::string apart = "'DEUX CARRES'\nPOIN 1\n8\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                          "5 5 2. 0.\n6 6 3. 0.\n7 7 3. 1.\n8 8 2. 1.\nLIGN 1\n8\n1 5 1 2 11 0 1.\n"
                          "2 5 2 3 12 0 1.\n3 5 3 4 13 0 1.\n4 5 4 1 14 0 1.\n5 5 5 6 15 0 1.\n"
                          "6 5 6 7 16 0 1.\n7 5 7 8 17 0 1.\n8 5 8 5 18 0 1.\n";
const std::string meeting = "'COIN COMMUN'\nPOIN 1\n7\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                            "5 5 2. 1.\n6 6 2. 2.\n7 7 1. 2.\nLIGN 1\n8\n1 5 1 2 11 0 1.\n"
                            "2 5 2 3 12 0 1.\n3 5 3 4 13 0 1.\n4 5 4 1 14 0 1.\n5 5 3 5 15 0 1.\n"
                            "6 5 5 6 16 0 1.\n7 5 6 7 17 0 1.\n8 5 7 3 18 0 1.\n";

struct Regions {
    const char* name;
    std::string file;
    std::vector<std::vector<BoundaryEdge>> sides; // the boundary, line by line
};

TEST(TrihRuns, EveryRegionGivenIsMeshed) {
    // The contour points are numbered along the components in the order given, a point met
    // again keeping its number; each region is meshed with its own boundary exactly.
    const std::vector<Regions> cases = {
        {"two squares apart, two components",
         apart + "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 1\n4 4\n" + save,
         {chain(run_of(1, 5), 11), chain(run_of(5, 9), 12), chain(run_of(9, 13), 13),
          chain(run_of(13, 16, 1), 14), chain(run_of(17, 21), 15), chain(run_of(21, 25), 16),
          chain(run_of(25, 29), 17), chain(run_of(29, 32, 17), 18)}},
        {"two squares meeting at a corner, two components",
         meeting + "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 1\n4 4\n" + save,
         {chain(run_of(1, 5), 11), chain(run_of(5, 9), 12), chain(run_of(9, 13), 13),
          chain(run_of(13, 16, 1), 14), chain({9, 17, 18, 19, 20}, 15), chain(run_of(20, 24), 16),
          chain(run_of(24, 28), 17), chain(run_of(28, 31, 9), 18)}},
        {"two squares meeting at a corner, one contour through it twice",
         meeting + "TRIH 1\n1 1 8 1\n1 2 5 6 7 8 3 4\n1 0 1\n8\n" + save,
         {chain(run_of(1, 5), 11), chain(run_of(5, 9), 12), chain(run_of(9, 13), 15),
          chain(run_of(13, 17), 16), chain(run_of(17, 21), 17), chain(run_of(21, 24, 9), 18),
          chain({9, 25, 26, 27, 28}, 13), chain(run_of(28, 31, 1), 14)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.file);
        ASSERT_EQ(r.status, 0) << r.listing;
        std::vector<BoundaryEdge> edges;
        for (const auto& side : c.sides)
            edges.insert(edges.end(), side.begin(), side.end());
        const auto check = testsupport::check_triangle_mesh(r.mesh, edges, 2.0);
        EXPECT_EQ(check.faults, "");
        EXPECT_TRUE(check.inner_refs.empty());
        EXPECT_TRUE(lines_with(r.listing, " %% ERREUR").empty()) << r.listing;
    }
}

// The unit square with NODES nodes on each side (references 11 to 14), meshed by TRIH with
// interior points (TRIH's number LEVEL), and its boundary edges.
std::string unit_square(std::int32_t nodes, const std::string& level = "1") {
    std::string text =
        "'CARRE'\nPOIN 1\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\nLIGN 1\n4\n";
    for (std::int32_t l = 1; l <= 4; ++l)
        text += std::to_string(l) + " " + std::to_string(nodes) + " " + std::to_string(l) + " " +
                std::to_string(l % 4 + 1) + " " + std::to_string(10 + l) + " 0 1.\n";
    return text + "TRIH " + level + "\n1 1 4 1\n1 2 3 4\n1 0 1\n4\n" + save;
}
std::vector<BoundaryEdge> unit_square_edges(std::int32_t nodes) {
    const std::int32_t n = 4 * (nodes - 1);
    std::vector<BoundaryEdge> edges;
    for (std::int32_t p = 1; p <= n; ++p)
        edges.push_back({p, p % n + 1, 11 + (p - 1) / (nodes - 1)});
    return edges;
}

// The holed square of the example with the forced point 9 at (3 + shift, 0.8 + shift) and
// size SIZE, every point moved by SHIFT in x and y (TRIH's number LEVEL).
std::string plate(const std::string& size, float shift, const std::string& level = "1") {
    const float corner[9][2] = {{0, 0},       {4, 0},       {4, 4},       {0, 4},   {1.5f, 1.5f},
                                {2.5f, 1.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}, {3, 0.8f}};
    std::ostringstream text;
    text << "'PLAQUE'\nPOIN 1\n9\n";
    for (int k = 0; k < 9; ++k)
        text << k + 1 << " " << k + 1 << " " << corner[k][0] + shift << " " << corner[k][1] + shift
             << "\n";
    text << "LIGN 1\n8\n1 9 1 2 11 0 1.\n2 9 2 3 12 0 1.\n3 9 3 4 13 0 1.\n4 9 4 1 14 0 1.\n"
            "5 3 5 8 15 0 1.\n6 3 8 7 16 0 1.\n7 3 7 6 17 0 1.\n8 3 6 5 18 0 1.\n"
            "TRIH "
         << level << "\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 1\n4 4\n9 " << size << "\n"
         << save;
    return text.str();
}

struct Kept {
    const char* name;
    std::string file;
    std::vector<BoundaryEdge> edges;
    double area;
    std::vector<std::string> lines; // lines the listing must hold
    std::int32_t given = 0;         // the contour points and the forced point
    std::int32_t forced = 0;        // the number of the forced point, 0 when there is none
    float fx = 0, fy = 0;           // and its place
};

// The points the passes of TRIH created, as its listing at print level 4 counts them.
std::int32_t created_points(const std::string& listing) {
    const std::string head = " FIN INSERTION DES ", tail = " POINTS INTERNES CREES";
    std::int32_t n = 0;
    for (const auto& line : lines_with(listing, head))
        if (line.size() > head.size() + tail.size() &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            n += std::stoi(line.substr(head.size(), line.size() - head.size() - tail.size()));
    return n;
}

TEST(TrihRuns, OnlyPointsOfSomeTriangleAreKept) {
    // Each mesh holds only points of its triangles, all counter-clockwise with a positive area;
    // the contour points and the forced point keep their numbers. When the point budget runs
    // out the listing says so and the mesh made so far is saved; a forced point asking for a
    // size below what the coordinates resolve gets the smallest size they do. No created point
    // is lost on the way: the mesh holds the given points and every point the passes created
    // (the square's 600 nodes a side put every other point of some long straight inner edges
    // where the tolerance road of the insertion refuses them; the tiny forced sizes put points
    // close together around the forced point).
    const std::vector<Kept> cases = {
        {"the point budget runs out",
         unit_square(600, "5"),
         unit_square_edges(600),
         1.0,
         {" %% STRATE : PLUS DE PLACE (2)"},
         4 * 599},
        {"a forced point of size 1e-30",
         plate("1e-30", 0, "5"),
         holed_edges(),
         15.0,
         {},
         41,
         41,
         3,
         0.8f},
        {"a forced point of size 1e-8",
         plate("1e-8", 0, "5"),
         holed_edges(),
         15.0,
         {},
         41,
         41,
         3,
         0.8f},
        {"a forced point of size 1e-30 far from the origin",
         plate("1e-30", 1000, "5"),
         holed_edges(),
         15.0,
         {},
         41,
         41,
         1003,
         1000.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.file);
        ASSERT_EQ(r.status, 0) << r.listing;
        const auto check = testsupport::check_triangle_mesh(r.mesh, c.edges, c.area, 1e-4);
        EXPECT_EQ(check.faults, "");
        EXPECT_TRUE(check.inner_refs.empty());
        for (const auto& l : c.lines)
            EXPECT_EQ(lines_with(r.listing, l).size(), 1u) << r.listing;
        const std::int32_t created = created_points(r.listing);
        EXPECT_GT(created, 0) << r.listing;
        EXPECT_EQ(r.mesh.coordinates.size(), 2 * static_cast<std::size_t>(c.given + created));
        if (c.forced != 0) {
            const auto at = 2 * static_cast<std::size_t>(c.forced - 1);
            ASSERT_GT(r.mesh.coordinates.size(), at + 1);
            EXPECT_EQ(r.mesh.coordinates[at], c.fx);
            EXPECT_EQ(r.mesh.coordinates[at + 1], c.fy);
        }
    }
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
         {" %% NOMBRE D'ARETES ENCORE PERDUES             :        3",
          " %% ERREUR TRIHER : DES ARETES IMPOSEES SONT PERDUES, LE MAILLAGE N'EST PAS CONSTRUIT"}},
        {"a hole walked counter-clockwise: the domain on both sides of its edges",
         "'TROU DIRECT'\nPOIN 1\n8\n1 1 0. 0.\n2 2 4. 0.\n3 3 4. 4.\n4 4 0. 4.\n"
         "5 5 1. 1.\n6 6 2. 1.\n7 7 2. 2.\n8 8 1. 2.\nLIGN 1\n8\n1 2 1 2 11 0 1.\n"
         "2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n4 2 4 1 14 0 1.\n5 2 5 6 15 0 1.\n"
         "6 2 6 7 16 0 1.\n7 2 7 8 17 0 1.\n8 2 8 5 18 0 1.\n"
         "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 1\n4 4\n" +
             save,
         {" %% ERREUR CHKDOM : L'ARETE IMPOSEE       5       6 (POINTS DU CONTOUR) N'A PAS LE "
          "DOMAINE A SA SEULE GAUCHE",
          " %% ERREUR TRIHER : LE DOMAINE EST MAL DEFINI, LE MAILLAGE N'EST PAS CONSTRUIT"}},
        {"two squares, the second walked clockwise",
         "'DEUX CARRES'\nPOIN 1\n8\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
         "5 5 2. 0.\n6 6 3. 0.\n7 7 3. 1.\n8 8 2. 1.\nLIGN 1\n8\n1 2 1 2 11 0 1.\n"
         "2 2 2 3 12 0 1.\n3 2 3 4 13 0 1.\n4 2 4 1 14 0 1.\n5 2 5 8 15 0 1.\n"
         "6 2 8 7 16 0 1.\n7 2 7 6 17 0 1.\n8 2 6 5 18 0 1.\n"
         "TRIH 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 1\n4 4\n" +
             save,
         {" %% ERREUR CHKDOM : LE DOMAINE ATTEINT LA BOITE ENGLOBANTE",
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
