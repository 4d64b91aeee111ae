// TRIA through grid2x: each mesh saved by SAUV is read back by the tests' own reader and
// checked by the independent checker (every triangle counter-clockwise, every inner edge run
// once in each direction, the area of the domain, the boundary edges exactly the contour's
// with their references); fronts that cannot be closed or that loop end with their message,
// never with a hang or a fault of the program (the test build runs under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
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
using meshertest::Outcome;
using meshertest::run;
using meshertest::save;

bool has_line(const std::string& listing, const std::string& start) {
    return !meshertest::lines_with(listing, start).empty();
}

// The last line of the listing that is not blank.
std::string last_line(const std::string& listing) {
    std::string last;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(' ') != std::string::npos) last = line;
    return last;
}

// The unit square given by its 40 boundary points (10 per side, one decimal each) and 40 lines
// of 2 nodes; point k has reference k, the sides 11 to 14.
std::string unit_square(const std::string& tria) {
    std::ostringstream s;
    s << "'CARRE UNITE'\nPOIN 0\n40\n";
    for (int k = 0; k < 40; ++k) {
        const int side = k / 10, t = k % 10;
        const int x = side == 0 ? t : side == 1 ? 10 : side == 2 ? 10 - t : 0;
        const int y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 10 : 10 - t;
        s << k + 1 << " " << k + 1 << " " << x / 10 << "." << x % 10 << " " << y / 10 << "."
          << y % 10 << "\n";
    }
    s << "LIGN 0\n40\n";
    for (int k = 0; k < 40; ++k)
        s << k + 1 << " 2 " << k + 1 << " " << (k + 1) % 40 + 1 << " " << 11 + k / 10 << " 0 1.\n";
    s << tria;
    return s.str() + save;
}

std::string unit_square_lines() {
    std::string l;
    for (int k = 1; k <= 40; ++k)
        l += std::to_string(k) + (k % 10 == 0 ? "\n" : " ");
    return l;
}

std::vector<BoundaryEdge> unit_square_edges() {
    std::vector<BoundaryEdge> e;
    for (std::int32_t k = 0; k < 40; ++k)
        e.push_back({k + 1, (k + 1) % 40 + 1, 11 + k / 10});
    return e;
}

TEST(TriaRuns, UnitSquareWithTenPointsPerSide) {
    const Outcome r = run(unit_square("TRIA 3\n1 1 40 1\n" + unit_square_lines() + "1 0 0\n40\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto c = testsupport::check_triangle_mesh(r.mesh, unit_square_edges(), 1.0);
    EXPECT_EQ(c.faults, "");
    ASSERT_EQ(r.mesh.nop2.size(), 27u);
    const std::int32_t ne = r.mesh.nop2[4], np = r.mesh.nop2[21];
    EXPECT_EQ(ne, 2 * np - 42);
    EXPECT_GT(np, 40);
    // The boundary points come first, exactly as given, in contour order.
    ASSERT_GE(r.mesh.coordinates.size(), 80u);
    const float tenth[11] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (int k = 0; k < 40; ++k) {
        const int side = k / 10, t = k % 10;
        const int x = side == 0 ? t : side == 1 ? 10 : side == 2 ? 10 - t : 0;
        const int y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 10 : 10 - t;
        EXPECT_EQ(r.mesh.coordinates[2 * k], tenth[x]) << "point " << k + 1;
        EXPECT_EQ(r.mesh.coordinates[2 * k + 1], tenth[y]) << "point " << k + 1;
    }
    // Every created point lies inside the square.
    for (std::size_t k = 80; k < r.mesh.coordinates.size(); ++k) {
        EXPECT_GT(r.mesh.coordinates[k], 0.0f);
        EXPECT_LT(r.mesh.coordinates[k], 1.0f);
    }
    EXPECT_TRUE(has_line(r.listing, " ** MESQUA :  QUALITES MINI ET MAXI : ")) << r.listing;
    EXPECT_TRUE(has_line(r.listing, " ------  MAILLAGE FINAL                   ------ "));
    EXPECT_TRUE(has_line(r.listing, " MODULE TRIFRO : "));
    EXPECT_TRUE(has_line(r.listing, " FIN DU MODULE TRIFRO "));
}

TEST(TriaRuns, SquareWithClockwiseHoleAndForcedPoint) {
    const Outcome r = run(holed + "TRIA 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 0\n4 4\n9 0.5\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    const std::vector<BoundaryEdge> edges = holed_edges();
    const auto c = testsupport::check_triangle_mesh(r.mesh, edges, 15.0);
    EXPECT_EQ(c.faults, "");
    // The forced point keeps its number and place and is a vertex of the mesh.
    ASSERT_GT(r.mesh.coordinates.size(), 82u);
    EXPECT_EQ(r.mesh.coordinates[80], 3.0f);
    EXPECT_EQ(r.mesh.coordinates[81], 0.8f);
    std::string err;
    bool used = false;
    for (const auto& e : testsupport::decode_elements(r.mesh, err))
        for (std::int32_t v : e.nodes)
            used = used || v == 41;
    EXPECT_TRUE(used);
    // Euler on a domain with one hole: NE = 2 NP - NB, NB the 40 boundary points.
    EXPECT_EQ(r.mesh.nop2[4], 2 * r.mesh.nop2[21] - 40);
}

// A rectangle 5 x 0.1 with sides of 500 and 10 segments: more than 1000 boundary points, so
// that IOPT 1 takes the fast choice of the front segment.
std::string long_rectangle(int iopt) {
    return "'RECTANGLE LONG'\nPOIN 0\n4\n1 1 0. 0.\n2 2 5. 0.\n3 3 5. 0.1\n4 4 0. 0.1\n"
           "LIGN 0\n4\n1 501 1 2 11 0 1.\n2 11 2 3 12 0 1.\n3 501 3 4 13 0 1.\n"
           "4 11 4 1 14 0 1.\nTRIA 0\n1 1 4 1\n1 2 3 4\n1 0 " +
           std::to_string(iopt) + "\n4\n" + save;
}

TEST(TriaRuns, BothSegmentChoicesMeshTheSameDomain) {
    std::vector<BoundaryEdge> edges;
    for (std::int32_t p = 1; p <= 1020; ++p) {
        const std::int32_t ref = p <= 500 ? 11 : p <= 510 ? 12 : p <= 1010 ? 13 : 14;
        edges.push_back({p, p % 1020 + 1, ref});
    }
    std::int32_t ne[2] = {0, 0};
    for (int iopt = 0; iopt <= 1; ++iopt) {
        const Outcome r = run(long_rectangle(iopt));
        ASSERT_EQ(r.status, 0) << r.listing;
        const auto c = testsupport::check_triangle_mesh(r.mesh, edges, 0.5, 1e-4);
        EXPECT_EQ(c.faults, "") << "IOPT " << iopt;
        ne[iopt] = r.mesh.nop2[4];
        EXPECT_EQ(ne[iopt], 2 * r.mesh.nop2[21] - 1022) << "IOPT " << iopt;
    }
    // The two roads advance the front in different orders.
    EXPECT_NE(ne[0], ne[1]);
}

TEST(TriaRuns, SameMeshWithBothOptionsBelowAThousandPoints) {
    const Outcome a = run(unit_square("TRIA 0\n1 1 40 1\n" + unit_square_lines() + "1 0 0\n40\n"));
    const Outcome b = run(unit_square("TRIA 0\n1 1 40 1\n" + unit_square_lines() + "1 0 1\n40\n"));
    ASSERT_EQ(a.status, 0) << a.listing;
    ASSERT_EQ(b.status, 0) << b.listing;
    EXPECT_EQ(a.mesh.nop5, b.mesh.nop5);
    EXPECT_EQ(a.mesh.coordinates, b.mesh.coordinates);
}

// A rectangle W x H whose sides, from the lower one counter-clockwise, have NODES nodes,
// meshed by TRIA with option IOPT; its contour points are numbered from the lower left corner.
struct Rectangle {
    const char* what;
    const char* w;
    const char* h;
    double area;
    std::int32_t nodes[4];
    int iopt;
};

std::string rectangle_job(const Rectangle& r) {
    const std::string w = r.w, h = r.h;
    std::string job = "'RECTANGLE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 " + w + " 0.\n3 3 " + w + " " + h +
                      "\n4 4 0. " + h + "\nLIGN 0\n4\n";
    for (int side = 0; side < 4; ++side)
        job += std::to_string(side + 1) + " " + std::to_string(r.nodes[side]) + " " +
               std::to_string(side + 1) + " " + std::to_string((side + 1) % 4 + 1) + " " +
               std::to_string(11 + side) + " 0 1.\n";
    return job + "TRIA 0\n1 1 4 1\n1 2 3 4\n1 0 " + std::to_string(r.iopt) + "\n4\n" + save;
}

std::vector<BoundaryEdge> rectangle_edges(const std::int32_t nodes[4]) {
    std::vector<BoundaryEdge> edges;
    const std::int32_t n = nodes[0] + nodes[1] + nodes[2] + nodes[3] - 4;
    std::int32_t p = 1;
    for (std::int32_t side = 0; side < 4; ++side)
        for (std::int32_t k = 1; k < nodes[side]; ++k, ++p)
            edges.push_back({p, p % n + 1, 11 + side});
    return edges;
}

// Each rectangle is meshed: a valid counter-clockwise mesh of the right area whose boundary is
// the contour and whose points all belong to triangles.
void expect_meshed(const Rectangle& c) {
    SCOPED_TRACE(c.what);
    const Outcome r = run(rectangle_job(c));
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(testsupport::check_triangle_mesh(r.mesh, rectangle_edges(c.nodes), c.area).faults,
              "");
    EXPECT_EQ(testsupport::unused_points(r.mesh), std::vector<std::int32_t>{});
    // Euler on a domain without hole: NE = 2 NP - NB - 2.
    const std::int32_t nb = c.nodes[0] + c.nodes[1] + c.nodes[2] + c.nodes[3] - 4;
    EXPECT_EQ(r.mesh.nop2[4], 2 * r.mesh.nop2[21] - nb - 2);
    EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
}

// A narrow domain ends with a strip one layer wide that the front closes on its existing
// points, two steps per segment; every such step shortens the front, so that the front goes
// on to the end however long the strip.
TEST(TriaRuns, ThinRectanglesCloseTheirFront) {
    const Rectangle cases[] = {
        {"0.55 x 0.02 by 0.001", "0.55", "0.02", 0.011, {551, 21, 551, 21}, 0},
        {"the same with the fast choice", "0.55", "0.02", 0.011, {551, 21, 551, 21}, 1},
        {"60 x 2 by 0.1", "60.", "2.", 120.0, {601, 21, 601, 21}, 0},
        {"1 x 0.05 by 0.001", "1.", "0.05", 0.05, {1001, 51, 1001, 51}, 0},
        {"strip 600 x 1 one element wide", "600.", "1.", 600.0, {601, 2, 601, 2}, 0},
        {"strip 60 x 0.1 with the fast choice", "60.", "0.1", 6.0, {601, 2, 601, 2}, 1},
    };
    for (const Rectangle& c : cases)
        expect_meshed(c);
}

// The unit square with sides of NODES nodes and one forced point at X, Y of SIZE.
std::string forced_job(const char* x, const char* y, const char* nodes, const char* size) {
    const std::string n = nodes;
    return "'FORCE'\nPOIN 0\n5\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n5 5 " + std::string(x) +
           " " + y + "\nLIGN 0\n4\n1 " + n + " 1 2 11 0 1.\n2 " + n + " 2 3 12 0 1.\n3 " + n +
           " 3 4 13 0 1.\n4 " + n + " 4 1 14 0 1.\nTRIA 0\n1 1 4 1\n1 2 3 4\n1 1 0\n4\n5 " + size +
           "\n" + save;
}

// Forced points close to a side or a boundary point, or on a line between two boundary points,
// or of a size that dwarfs the square: the front meshes around them, taking smaller triangles where
// the size of the grid admits none. The forced point keeps its place and is a vertex of the mesh.
TEST(TriaRuns, ForcedPointsCloseToTheBoundaryAreMeshed) {
    struct Case {
        const char *x, *y, *nodes, *size;
    };
    const Case cases[] = {{".5", ".001", "11", "0.1"},
                          {".5", ".00001", "11", "0.1"},
                          {".999", ".001", "11", "0.1"},
                          {".5", ".5", "5", "1e30"},
                          // On the line from the corner (0, 0) to the boundary point (0.1, 1),
                          // 0.001 from the left side: the front draws a segment along that line,
                          // through the point, and cuts the triangle behind it there.
                          {".001", ".01", "11", "0.1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.size);
        const std::int32_t per_side = std::stoi(c.nodes) - 1, nb = 4 * per_side;
        std::vector<BoundaryEdge> edges;
        for (std::int32_t p = 1; p <= nb; ++p)
            edges.push_back({p, p % nb + 1, 11 + (p - 1) / per_side});
        const Outcome r = run(forced_job(c.x, c.y, c.nodes, c.size));
        ASSERT_EQ(r.status, 0) << r.listing;
        EXPECT_EQ(testsupport::check_triangle_mesh(r.mesh, edges, 1.0).faults, "");
        EXPECT_EQ(testsupport::unused_points(r.mesh), std::vector<std::int32_t>{});
        const std::size_t at = 2 * static_cast<std::size_t>(nb);
        ASSERT_GE(r.mesh.coordinates.size(), at + 2);
        EXPECT_EQ(r.mesh.coordinates[at], std::stof(c.x));
        EXPECT_EQ(r.mesh.coordinates[at + 1], std::stof(c.y));
    }
}

TEST(TriaRuns, HighPrintLevelInABatchRunDoesNotWaitAtThePause) {
    const Outcome r = run(unit_square("TRIA 11\n1 1 40 1\n" + unit_square_lines() + "1 0 0\n40\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_TRUE(has_line(r.listing, " 0 = CONT, 1 = STOP"));
    EXPECT_TRUE(has_line(r.listing, " (TRIFR2) : ESPVOI : NX ="));
    EXPECT_TRUE(has_line(r.listing, " (TRIFR2) IN : POINTS, COORDONNEES, POIDS :"));
    const auto c = testsupport::check_triangle_mesh(r.mesh, unit_square_edges(), 1.0);
    EXPECT_EQ(c.faults, "");
}

TEST(TriaRuns, ContourWhoseEdgesCannotAllBeRecoveredBuildsNoMesh) {
    // The third line runs back over the first two: the edge 3-1 passes through point 2.
    const Outcome r = run("'PLAT'\nPOIN 0\n3\n1 1 0. 0.\n2 2 1. 0.\n3 3 2. 0.\nLIGN 0\n3\n"
                          "1 2 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 2 3 1 13 0 1.\n"
                          "TRIA 0\n1 1 3 1\n1 2 3\n1 0 0\n3\n" +
                          save);
    EXPECT_EQ(r.status, 1) << r.listing;
    EXPECT_TRUE(has_line(r.listing,
                         " %% ERREUR TRIFRO: DES ARETES IMPOSEES SONT PERDUES, LE MAILLAGE "
                         "N'EST PAS CONSTRUIT"))
        << r.listing;
}

TEST(TriaRuns, TwoSeparateSquaresAreBothMeshed) {
    // The front follows the imposed edges of every component, whatever the background.
    const Outcome r =
        run("'DEUX CARRES'\nPOIN 0\n8\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n5 5 2. 0.\n"
            "6 6 3. 0.\n7 7 3. 1.\n8 8 2. 1.\nLIGN 0\n8\n1 5 1 2 11 0 1.\n2 5 2 3 12 0 1.\n"
            "3 5 3 4 13 0 1.\n4 5 4 1 14 0 1.\n5 5 5 6 15 0 1.\n6 5 6 7 16 0 1.\n7 5 7 8 17 0 1.\n"
            "8 5 8 5 18 0 1.\nTRIA 0\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 0\n4 4\n" +
            save);
    ASSERT_EQ(r.status, 0) << r.listing;
    std::vector<BoundaryEdge> edges;
    for (std::int32_t p = 1; p <= 16; ++p)
        edges.push_back({p, p % 16 + 1, 11 + (p - 1) / 4});
    for (std::int32_t p = 17; p <= 32; ++p)
        edges.push_back({p, p == 32 ? 17 : p + 1, 15 + (p - 17) / 4});
    EXPECT_EQ(testsupport::check_triangle_mesh(r.mesh, edges, 2.0).faults, "");
}

// The unit square (lines of 301 nodes) with a square hole at [D, 1 - D]^2 given by one segment
// a side, walked clockwise. With D = 0.01 the hole's corner lies exactly on the line between the
// boundary points (0, 0.04) and (4/300, 0): the front draws a segment along that line, seen
// just beside the corner in the scaled frame, which only the flat triangle of its ends and the
// corner can close. The triangle behind the segment is cut at the corner instead; the saved
// mesh holds only counter-clockwise triangles of positive area. At D = 0.02 the front creates
// points between the hole and the boundary.
TEST(TriaRuns, HoleCornerOnALineOfBoundaryPoints) {
    for (const char* d : {"0.01", "0.02"}) {
        SCOPED_TRACE(d);
        const double o = std::stod(d);
        const std::string e = std::to_string(1 - o), b = d;
        const Outcome r =
            run("'CARRE TROUE'\nPOIN 1\n8\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n5 5 " + b +
                " " + b + "\n6 6 " + e + " " + b + "\n7 7 " + e + " " + e + "\n8 8 " + b + " " + e +
                "\nLIGN 1\n8\n1 301 1 2 11 0 1.\n2 301 2 3 12 0 1.\n3 301 3 4 13 0 1.\n"
                "4 301 4 1 14 0 1.\n5 2 5 8 15 0 1.\n6 2 8 7 16 0 1.\n7 2 7 6 17 0 1.\n"
                "8 2 6 5 18 0 1.\nTRIA 0\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 0 0\n4 4\n" +
                save);
        ASSERT_EQ(r.status, 0) << r.listing.substr(r.listing.size() > 3000 ? r.listing.size() - 3000
                                                                           : 0);
        std::vector<BoundaryEdge> edges;
        for (std::int32_t p = 1; p <= 1200; ++p)
            edges.push_back({p, p % 1200 + 1, 11 + (p - 1) / 300});
        for (std::int32_t p = 1201; p <= 1204; ++p)
            edges.push_back({p, p == 1204 ? 1201 : p + 1, 15 + (p - 1201)});
        const double hole = (1 - 2 * o) * (1 - 2 * o);
        const auto c = testsupport::check_triangle_mesh(r.mesh, edges, 1 - hole, 1e-4);
        EXPECT_EQ(c.faults, "");
        EXPECT_TRUE(c.inner_refs.empty());
    }
}

// Two unit squares touching at the corner (1, 1): a point where four boundary edges meet stays
// a front point until the last of them is closed.
TEST(TriaRuns, TwoSquaresTouchingAtACornerAreMeshed) {
    const std::string points = "'COIN'\nPOIN 0\n7\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                               "5 5 2. 1.\n6 6 2. 2.\n7 7 1. 2.\n";
    // Lines of 11 nodes, as (from, to) POIN numbers, in contour order.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> lines;
        const char* components;
    };
    const Case cases[] = {
        {"one contour through the corner twice",
         {{1, 2}, {2, 3}, {3, 5}, {5, 6}, {6, 7}, {7, 3}, {3, 4}, {4, 1}},
         "1 0 0\n8\n"},
        {"two contours sharing the corner",
         {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {3, 5}, {5, 6}, {6, 7}, {7, 3}},
         "2 0 0\n4 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string job = points + "LIGN 0\n8\n";
        for (std::size_t l = 0; l < c.lines.size(); ++l)
            job += std::to_string(l + 1) + " 11 " + std::to_string(c.lines[l].first) + " " +
                   std::to_string(c.lines[l].second) + " " + std::to_string(11 + l) + " 0 1.\n";
        job += std::string("TRIA 0\n1 1 8 1\n1 2 3 4 5 6 7 8\n") + c.components + save;
        // A vertex keeps the number it got when the contour first met it; the 10 segments of
        // each line take new numbers for their inner nodes.
        std::map<int, std::int32_t> number;
        std::int32_t next = 0;
        auto vertex = [&](int v) {
            const auto [at, fresh] = number.emplace(v, next + 1);
            if (fresh) ++next;
            return at->second;
        };
        std::vector<BoundaryEdge> edges;
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            std::int32_t from = vertex(c.lines[l].first);
            for (int k = 1; k <= 10; ++k) {
                const std::int32_t to = k < 10 ? ++next : vertex(c.lines[l].second);
                edges.push_back({from, to, static_cast<std::int32_t>(11 + l)});
                from = to;
            }
        }
        ASSERT_EQ(next, 79);
        const Outcome r = run(job);
        ASSERT_EQ(r.status, 0) << r.listing;
        EXPECT_EQ(testsupport::check_triangle_mesh(r.mesh, edges, 2.0).faults, "");
        EXPECT_EQ(testsupport::unused_points(r.mesh), std::vector<std::int32_t>{});
        EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
    }
}

TEST(TriaRuns, ClockwiseContourCannotBeClosed) {
    const Outcome r = run("'HORAIRE'\nPOIN 0\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                          "LIGN 0\n4\n1 5 1 4 11 0 1.\n2 5 4 3 12 0 1.\n3 5 3 2 13 0 1.\n"
                          "4 5 2 1 14 0 1.\nTRIA 0\n1 1 4 1\n1 2 3 4\n1 0 0\n4\n" +
                          save);
    EXPECT_EQ(r.status, 1) << r.listing;
    EXPECT_TRUE(has_line(r.listing, " (TRIFR2) : AUCUN POINT ADMIS AU SEGMENT")) << r.listing;
    EXPECT_EQ(last_line(r.listing),
              " %% ERREUR TRIFRO: LE FRONT N'EST PAS FERME, LE MAILLAGE N'EST PAS CONSTRUIT");
}

TEST(TriaRuns, ForcedPointOutsideTheDomainOrWithoutLengthIsRefused) {
    const std::string square = "'HORS'\nPOIN 0\n5\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
                               "5 5 2. .5\nLIGN 0\n4\n1 5 1 2 11 0 1.\n2 5 2 3 12 0 1.\n"
                               "3 5 3 4 13 0 1.\n4 5 4 1 14 0 1.\nTRIA 0\n1 1 4 1\n1 2 3 4\n"
                               "1 1 0\n4\n";
    const Outcome out = run(square + "5 0.1\n" + save);
    EXPECT_EQ(out.status, 1) << out.listing;
    EXPECT_TRUE(
        has_line(out.listing, " %% ERREUR TRIFRO: LE POINT DONNE     1 EST HORS DU DOMAINE"))
        << out.listing;
    const Outcome neg = run(square + "5 -0.1\n" + save);
    EXPECT_EQ(neg.status, 1) << neg.listing;
    EXPECT_TRUE(has_line(neg.listing, " %% ERREUR TRIFRO: LE DIAMETRE")) << neg.listing;
}

TEST(TriaRuns, ExampleOfTheReadme) {
    std::stringstream text;
    text << std::ifstream(std::string(MESH_SOURCE_DIR) + "/examples/tria_plaque_en_l.cmd").rdbuf();
    RunDirectory dir;
    ASSERT_EQ(dir.run({{"tria_plaque_en_l.cmd", text.str()}}), 0) << dir.listing();
    const SavedNopo m = testsupport::read_nopo_file(dir.path() + "/plaque_en_l.nopo");
    // The 38 contour points in order: sides of 16, 4, 6, 4, 2 and 6 segments.
    const std::int32_t segments[6] = {16, 4, 6, 4, 2, 6};
    std::vector<BoundaryEdge> edges;
    std::int32_t p = 1;
    for (std::int32_t line = 0; line < 6; ++line)
        for (std::int32_t k = 0; k < segments[line]; ++k, ++p)
            edges.push_back({p, p % 38 + 1, 11 + line});
    EXPECT_EQ(testsupport::check_triangle_mesh(m, edges, 6.0).faults, "");
    EXPECT_EQ(m.nop2[4], 2 * m.nop2[21] - 40);
    EXPECT_TRUE(has_line(dir.listing(), " ------  MAILLAGE FINAL"));
    EXPECT_EQ(dir.listing().find("ERREUR"), std::string::npos) << dir.listing();
}

// Checks a mesh of triangles and quadrangles of a plane domain: only those two kinds, every
// element counter-clockwise, every directed edge run once, the edges run in one direction only
// exactly the EXPECTED boundary edges with their references, the total AREA. Returns the
// faults and counts the quadrangles in NQUA.
std::string check_mixed_mesh(const testsupport::SavedNopo& m, std::vector<BoundaryEdge> expected,
                             double area, int& nqua) {
    std::ostringstream f;
    std::string err;
    const auto elems = testsupport::decode_elements(m, err);
    f << err;
    const std::size_t np = m.coordinates.size() / 2;
    std::map<std::pair<std::int32_t, std::int32_t>, std::pair<int, std::int32_t>> edges;
    double total = 0;
    nqua = 0;
    for (std::size_t e = 0; e < elems.size(); ++e) {
        const auto& el = elems[e];
        if (el.code != 3 && el.code != 4) {
            f << "element " << e + 1 << " has code " << el.code << "\n";
            continue;
        }
        if (el.code == 4) ++nqua;
        const std::size_t n = el.nodes.size();
        double a2 = 0;
        bool inside = true;
        for (std::size_t k = 0; k < n; ++k)
            inside = inside && el.nodes[k] >= 1 && static_cast<std::size_t>(el.nodes[k]) <= np;
        if (!inside) {
            f << "element " << e + 1 << " names a point beyond " << np << "\n";
            continue;
        }
        // Every corner turns left: a quadrangle is convex or at least not folded.
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t p = static_cast<std::size_t>(el.nodes[k]) - 1;
            const std::size_t q = static_cast<std::size_t>(el.nodes[(k + 1) % n]) - 1;
            const std::size_t r = static_cast<std::size_t>(el.nodes[(k + 2) % n]) - 1;
            const double ux = m.coordinates[2 * q] - m.coordinates[2 * p];
            const double uy = m.coordinates[2 * q + 1] - m.coordinates[2 * p + 1];
            const double vx = m.coordinates[2 * r] - m.coordinates[2 * q];
            const double vy = m.coordinates[2 * r + 1] - m.coordinates[2 * q + 1];
            if (!(ux * vy - uy * vx > 0))
                f << "element " << e + 1 << " turns right at its vertex " << (k + 1) % n + 1
                  << "\n";
            a2 += static_cast<double>(m.coordinates[2 * p]) * m.coordinates[2 * q + 1] -
                  static_cast<double>(m.coordinates[2 * q]) * m.coordinates[2 * p + 1];
            auto& slot = edges[{el.nodes[k], el.nodes[(k + 1) % n]}];
            ++slot.first;
            slot.second = el.edge_refs.size() == n ? el.edge_refs[k] : 0;
        }
        total += a2 / 2;
    }
    std::vector<BoundaryEdge> boundary;
    for (const auto& [key, use] : edges) {
        if (use.first > 1)
            f << "edge " << key.first << "-" << key.second << " run " << use.first << " times\n";
        if (edges.find({key.second, key.first}) == edges.end())
            boundary.push_back({key.first, key.second, use.second});
    }
    auto order = [](const BoundaryEdge& x, const BoundaryEdge& y) {
        return std::tie(x.a, x.b, x.ref) < std::tie(y.a, y.b, y.ref);
    };
    std::sort(boundary.begin(), boundary.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    auto text = [](const std::vector<BoundaryEdge>& v) {
        std::ostringstream s;
        for (const auto& b : v)
            s << " " << b.a << "-" << b.b << ":" << b.ref;
        return s.str();
    };
    if (text(boundary) != text(expected))
        f << "boundary edges" << text(boundary) << "\n expected" << text(expected) << "\n";
    if (std::fabs(total - area) > 1e-4 * std::max(1.0, area))
        f << "area " << total << " instead of " << area << "\n";
    return f.str();
}

// The count printed on the line of the listing that begins with LABEL.
int printed_count(const std::string& listing, const std::string& label) {
    const auto lines = meshertest::lines_with(listing, label);
    return lines.empty() ? -1 : std::stoi(lines.back().substr(label.size()));
}

void expect_final_counts(const Outcome& r, int nqua) {
    ASSERT_EQ(r.mesh.nop2.size(), 27u);
    EXPECT_TRUE(has_line(r.listing, " ------  MAILLAGE FINAL                   ------ "));
    // The pairing's summary comes before the splitting of non-convex quadrangles and the
    // swaps, which may turn some quadrangles into triangles: never the other way round.
    const int printed_np =
        printed_count(r.listing, " NOMBRE DE POINTS                        (NP) : ");
    const int printed_nqua =
        printed_count(r.listing, " NOMBRE DE QUADRANGLES                 (NQUA) : ");
    const int printed_ntri =
        printed_count(r.listing, " NOMBRE DE TRIANGLES                   (NTRI) : ");
    EXPECT_EQ(printed_np, r.mesh.nop2[21]);
    EXPECT_GE(printed_nqua, nqua);
    EXPECT_GE(printed_ntri, 0);
    EXPECT_EQ(r.mesh.nop2[8], nqua);
    // Each quadrangle split afterwards gives two triangles and the swaps keep the kinds, so
    // the triangles plus twice the quadrangles stay what the summary counts.
    EXPECT_EQ(r.mesh.nop2[7] + 2 * r.mesh.nop2[8], printed_ntri + 2 * printed_nqua);
    EXPECT_EQ(testsupport::check_plane_mesh(r.mesh), "");
}

TEST(TriaRuns, UnitSquareInQuadrangles) {
    // With the quiet print level the triangle mesh goes to the next level on the way.
    const std::pair<std::string, std::string> cases[] = {{"3", "20"}, {"3", "21"}, {"0", "20"}};
    for (const auto& [level, option] : cases) {
        SCOPED_TRACE(level + " " + option);
        const bool talks = level == "3";
        const Outcome r = run(unit_square("TRIA " + level + "\n1 1 40 1\n" + unit_square_lines() +
                                          "1 0 " + option + "\n40\n"));
        ASSERT_EQ(r.status, 0) << r.listing;
        int nqua = 0;
        EXPECT_EQ(check_mixed_mesh(r.mesh, unit_square_edges(), 1.0, nqua), "");
        EXPECT_GT(nqua, 0);
        if (talks) expect_final_counts(r, nqua);
        EXPECT_EQ(testsupport::check_plane_mesh(r.mesh), "");
        // The boundary points keep their numbers and places.
        ASSERT_GE(r.mesh.coordinates.size(), 80u);
        for (int k = 0; k < 40; ++k) {
            const int side = k / 10, t = k % 10;
            const int x = side == 0 ? t : side == 1 ? 10 : side == 2 ? 10 - t : 0;
            const int y = side == 0 ? 0 : side == 1 ? t : side == 2 ? 10 : 10 - t;
            EXPECT_FLOAT_EQ(r.mesh.coordinates[2 * k], 0.1f * static_cast<float>(x)) << k + 1;
            EXPECT_FLOAT_EQ(r.mesh.coordinates[2 * k + 1], 0.1f * static_cast<float>(y)) << k + 1;
        }
        if (talks) {
            EXPECT_TRUE(has_line(r.listing, " FIN DU MODULE TRIFRO "));
        }
        EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
    }
}

TEST(TriaRuns, SquareWithHoleInQuadrangles) {
    // The boundary points and the forced point sit where the triangle mesh has them.
    const Outcome t = run(holed + "TRIA 1\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 0\n4 4\n9 0.5\n" + save);
    ASSERT_EQ(t.status, 0) << t.listing;
    ASSERT_GE(t.mesh.coordinates.size(), 82u);
    for (const char* option : {"20", "21"}) {
        SCOPED_TRACE(option);
        const Outcome r = run(holed + "TRIA 3\n1 1 8 1\n1 2 3 4 5 6 7 8\n2 1 " + option +
                              "\n4 4\n9 0.5\n" + save);
        ASSERT_EQ(r.status, 0) << r.listing;
        const std::vector<BoundaryEdge> edges = holed_edges();
        int nqua = 0;
        EXPECT_EQ(check_mixed_mesh(r.mesh, edges, 15.0, nqua), "");
        EXPECT_GT(nqua, 0);
        expect_final_counts(r, nqua);
        ASSERT_GE(r.mesh.coordinates.size(), 82u);
        for (std::size_t k = 0; k < 82; ++k)
            EXPECT_EQ(r.mesh.coordinates[k], t.mesh.coordinates[k]) << "point " << k / 2 + 1;
        EXPECT_EQ(r.mesh.coordinates[80], 3.0f);
        EXPECT_EQ(r.mesh.coordinates[81], 0.8f);
        EXPECT_EQ(r.listing.find("ERREUR"), std::string::npos) << r.listing;
    }
}

// With quadrangles and a negative print level the triangle mesh is built as well, and ends with
// the end banner before the quadrangle mesh ends with it again.
TEST(TriaRuns, QuadranglesAtANegativePrintLevelEndTwice) {
    for (const auto& [level, banners] : {std::pair{"-1", 2}, std::pair{"3", 1}}) {
        SCOPED_TRACE(level);
        const Outcome r = run(unit_square(std::string("TRIA ") + level + "\n1 1 40 1\n" +
                                          unit_square_lines() + "1 0 20\n40\n"));
        ASSERT_EQ(r.status, 0) << r.listing;
        EXPECT_EQ(meshertest::lines_with(r.listing, " FIN DU MODULE TRIFRO ").size(),
                  static_cast<std::size_t>(banners));
    }
}

// A strip of 20 by 0.1 (sides of 201 and 2 nodes) with five forced points of small and large
// sizes: the clean-up of the pairing meets collapses and removals there that would fold an
// element, and must leave them undone.
TEST(TriaRuns, ThinStripWithForcedPointsInQuadrangles) {
    const std::string strip =
        "'BANDE'\nPOIN 1\n9\n1 1 0. 0.\n2 2 20. 0.\n3 3 20. 0.1\n4 4 0. 0.1\n5 5 0.532 0.035\n"
        "6 6 14.9 0.059\n7 7 0.057 0.055\n8 8 18.331 0.089\n9 9 3.824 0.043\n"
        "LIGN 1\n4\n1 201 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 201 3 4 13 0 1.\n4 2 4 1 14 0 1.\n";
    const float forced[5][2] = {
        {0.532f, 0.035f}, {14.9f, 0.059f}, {0.057f, 0.055f}, {18.331f, 0.089f}, {3.824f, 0.043f}};
    // The contour: points 1 to 201 on the lower side, 202 to 402 on the upper one.
    std::vector<BoundaryEdge> edges;
    for (std::int32_t p = 1; p <= 402; ++p)
        edges.push_back({p, p % 402 + 1, p <= 200 ? 11 : p == 201 ? 12 : p <= 401 ? 13 : 14});
    for (const char* option : {"20", "21"}) {
        SCOPED_TRACE(option);
        const Outcome r = run(strip + "TRIA 1\n1 1 4 1\n1 2 3 4\n1 5 " + option +
                              "\n4\n5 0.3\n6 0.03\n7 0.3\n8 0.3\n9 0.1\n" + save);
        ASSERT_EQ(r.status, 0) << r.listing;
        int nqua = 0;
        EXPECT_EQ(check_mixed_mesh(r.mesh, edges, 2.0, nqua), "");
        EXPECT_GT(nqua, 0);
        EXPECT_EQ(testsupport::check_plane_mesh(r.mesh), "");
        ASSERT_GE(r.mesh.coordinates.size(), 814u);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(r.mesh.coordinates[2 * (402 + k)], forced[k][0]) << "point " << 403 + k;
            EXPECT_EQ(r.mesh.coordinates[2 * (402 + k) + 1], forced[k][1]) << "point " << 403 + k;
        }
    }
}

} // namespace
