// AIGU through grid2x: the counts of obtuse angles before and after, the repaired mesh read
// back from its file (records, coordinates, attached vertex references), its triangles checked
// by the tests' own checker, and the refusals that leave the result level as it stood.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "operator_runs_fixture.h"

namespace {

using namespace opstest;
using testsupport::BoundaryEdge;
using testsupport::check_triangle_mesh;
using testsupport::text_word;

std::string file(const std::string& body) {
    return "'AIGU'\n" + body + "FIN\n";
}

// The mesh that MESH puts at level 1 saved in in.nopo, repaired at print level 1 into level 2
// and saved in out.nopo.
RunResult repair(const std::string& mesh) {
    return run_operators(file(mesh + sauv(1, "in.nopo") + "AIGU 2 1 2\n" + sauv(2, "out.nopo")),
                         {"in.nopo", "out.nopo"});
}

// Word K (1..27) of the saved mesh's NOP2.
std::int32_t nop2_word(const SavedNopo& m, int k) {
    return m.nop2.at(static_cast<std::size_t>(k - 1));
}

int count_lines(const std::string& text, const std::string& line) {
    int n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l == line) ++n;
    return n;
}

// The counts that the listing gives: the first " IL Y A" and the last " IL RESTE".
struct Counts {
    int before = -1, after = -1, reports = 0;
};
Counts counts(const std::string& listing) {
    Counts c;
    std::istringstream in(listing);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(" IL Y A ", 0) == 0 && c.before < 0) c.before = std::stoi(l.substr(8, 6));
        if (l.rfind(" IL RESTE ", 0) == 0) {
            c.after = std::stoi(l.substr(10, 6));
            ++c.reports;
        }
    }
    return c;
}

// The obtuse angles of a saved triangle mesh by the rule of the repair: in single precision,
// angles 1 and 2 by their arc cosines, angle 3 as 3.141593 less the two others, obtuse from
// 1.5707965 on.
int obtuse_angles(const SavedNopo& m) {
    std::string err;
    int n = 0;
    for (const auto& e : testsupport::decode_elements(m, err)) {
        const Point a = point(m, e.nodes[0]), b = point(m, e.nodes[1]), c = point(m, e.nodes[2]);
        const float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y, wx = c.x - b.x,
                    wy = c.y - b.y;
        const float lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy),
                    lw = std::sqrt(wx * wx + wy * wy);
        const float a1 = static_cast<float>(std::acos(double((ux * vx + uy * vy) / (lu * lv))));
        const float a2 = static_cast<float>(std::acos(double(-(ux * wx + uy * wy) / (lu * lw))));
        const float a3 = 3.141593f - a1 - a2;
        for (const float x : {a1, a2, a3})
            if (x >= 1.5707965f) ++n;
    }
    return n;
}

// The boundary of a mesh as coordinates, with the references of its edges.
using Edges = std::map<std::array<float, 4>, std::int32_t>;
Edges boundary(const SavedNopo& m) {
    Edges out;
    for (const BoundaryEdge& e : check_triangle_mesh(m, {}, 0).boundary) {
        const Point a = point(m, e.a), b = point(m, e.b);
        out[{a.x, a.y, b.x, b.y}] = e.ref;
    }
    return out;
}
// The edges of EDGES with the point numbers of M (found by their coordinates).
std::vector<BoundaryEdge> numbered(const SavedNopo& m, const Edges& edges) {
    std::map<std::pair<float, float>, std::int32_t> number;
    for (int k = 1; 2 * k <= static_cast<int>(m.coordinates.size()); ++k)
        number[{point(m, k).x, point(m, k).y}] = k;
    std::vector<BoundaryEdge> out;
    for (const auto& [xy, ref] : edges)
        out.push_back({number[{xy[0], xy[1]}], number[{xy[2], xy[3]}], ref});
    return out;
}

// The quadrilateral (0,0) (2,-1) (4,0) (2,1) cut along its long diagonal 1-3: each triangle
// has about 127 degrees opposite it. The points carry the references 1 to 4, the sides 1.
const std::string kite = "POIN 0 4\n1 1 0. 0.\n2 2 2. -1.\n3 3 4. 0.\n4 4 2. 1.\n"
                         "MANU 0 4 2\n3 1 1 2 3 1 1 0\n3 1 1 3 4 0 1 1\n";

TEST(AiguRuns, SwapOfTheDiagonalOppositeTheObtuseAngles) {
    const auto r = run_operators(file(kite + "AIGU 2 4 2\n" + sauv(2, "out.nopo")), {"out.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const Counts c = counts(r.listing);
    EXPECT_EQ(c.before, 2) << r.listing;
    EXPECT_EQ(c.after, 0);
    EXPECT_EQ(c.reports, 2); // after the one iteration, and after the last swap pass
    EXPECT_NE(r.listing.find("\n IL Y A      2 ANGLE(S) OBTUS DANS CE MAILLAGE\n\n"),
              std::string::npos);
    EXPECT_NE(r.listing.find("\n IL RESTE      0 ANGLES OBTUS DANS LE MAILLAGE\n\n"),
              std::string::npos);
    EXPECT_NE(r.listing.find(" MODULE AIGUNO : AIGU"), std::string::npos);
    EXPECT_NE(r.listing.find("\n FIN DU MODULE AIGUNO \n"), std::string::npos);
    const auto& m = r.saved.at("out.nopo");
    // The first slot becomes (2, 3, 4), the second (4, 1, 2): points in order of first use
    // 1 (2,-1), 2 (4,0), 3 (2,1), 4 (0,0). The sides keep their reference 1, the new diagonal
    // has none, each point keeps its reference.
    EXPECT_EQ(m.nop5, (Words{3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 2, 3, 4, //
                             3, 7, 1, 3, 3, 4, 1, 2, 1, 1, 0, 4, 1, 2}));
    EXPECT_EQ(m.coordinates, (std::vector<float>{2, -1, 4, 0, 2, 1, 0, 0}));
    ASSERT_EQ(m.nop2.size(), 27u);
    EXPECT_EQ(nop2_word(m, 5), 2);
    EXPECT_EQ(nop2_word(m, 8), 2);
    EXPECT_EQ(nop2_word(m, 14), 2);
    EXPECT_EQ(nop2_word(m, 15), 4);
    EXPECT_EQ(nop2_word(m, 22), 4);
    EXPECT_EQ(nop2_word(m, 24), 4);
    EXPECT_EQ(nop2_word(m, 26), 28);
    // The vertex references attached: every point is on the boundary (1), then per point.
    ASSERT_EQ(m.tables.size(), 1u);
    EXPECT_EQ(m.tables[0], (Words{1, 2, 3, 4, 1}));
    ASSERT_EQ(m.list.size(), 22u);
    EXPECT_EQ(m.list[0], text_word("IFRO"));
    EXPECT_EQ(m.list[2], 5);
    EXPECT_EQ(m.list[3], 1);
    std::string title;
    for (std::size_t k = 4; k < 22; ++k)
        title += std::string(reinterpret_cast<const char*>(&m.list[k]), 4);
    EXPECT_EQ(title, "1ERECOMP.=NBRE MAX DE VOISINS.I-EME COMP.=NO. DE REFERENCE DU SOMMET I-1");
    EXPECT_EQ(check_triangle_mesh(m, {{4, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}}, 4.0).faults, "");
    EXPECT_EQ(testsupport::check_plane_mesh(m), "");
}

TEST(AiguRuns, IterationsEndWhenTheCountStaysEvenAboveZero) {
    // The unit square cut into (1, 2, 3) and (1, 3, 4): the right angle at point 4, vertex 3 of
    // its triangle, counts as obtuse, but no change takes it away (the swap would give an angle
    // of 90 degrees derived at a third vertex as well): one iteration, the mesh as it was.
    const auto r = repair(two_triangles);
    ASSERT_EQ(r.status, 0) << r.listing;
    const Counts c = counts(r.listing);
    EXPECT_EQ(c.before, 1) << r.listing;
    EXPECT_EQ(c.after, 1);
    EXPECT_EQ(c.reports, 2);
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    EXPECT_EQ(out.nop5, (Words{3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 7, 0, 0, //
                               3, 7, 1, 3, 1, 3, 4, 2, 0, 1, 1, 7, 0, 0}));
    EXPECT_EQ(out.coordinates, in.coordinates);
    ASSERT_EQ(out.tables.size(), 1u);
    EXPECT_EQ(out.tables[0], (Words{1, 7, 0, 0, 0}));
}

TEST(AiguRuns, SameLevelReplacesTheMesh) {
    const auto a =
        run_operators(file(two_triangles + "AIGU 0 1 2\n" + sauv(2, "a.nopo")), {"a.nopo"});
    const auto b =
        run_operators(file(two_triangles + "AIGU 0 1 1\n" + sauv(1, "b.nopo")), {"b.nopo"});
    ASSERT_EQ(a.status, 0) << a.listing;
    ASSERT_EQ(b.status, 0) << b.listing;
    EXPECT_EQ(b.saved.at("b.nopo").nop5, a.saved.at("a.nopo").nop5);
    EXPECT_EQ(b.saved.at("b.nopo").coordinates, a.saved.at("a.nopo").coordinates);
    EXPECT_EQ(b.saved.at("b.nopo").tables, a.saved.at("a.nopo").tables);
    // Print level 0: no banner, no count.
    EXPECT_EQ(a.listing.find("AIGUNO"), std::string::npos);
    EXPECT_EQ(a.listing.find(" IL Y A"), std::string::npos);
}

// A rhombus of two triangles of about 60 degrees each: nothing to repair.
const std::string rhombus = "POIN 0 4\n1 1 0. 0.\n2 2 2. 0.\n3 3 3. 1.7\n4 4 1. 1.7\n"
                            "MANU 0 1 2\n3 1 1 2 4 5 0 8\n3 1 2 3 4 6 7 0\n";

TEST(AiguRuns, MeshWithoutObtuseAnglesKeepsItsTriangles) {
    const auto r = repair(rhombus);
    ASSERT_EQ(r.status, 0) << r.listing;
    const Counts c = counts(r.listing);
    EXPECT_EQ(c.before, 0);
    EXPECT_EQ(c.after, 0);
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    std::string e1, e2;
    const auto a = testsupport::decode_elements(in, e1);
    const auto b = testsupport::decode_elements(out, e2);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(b[k].nodes, a[k].nodes);
        EXPECT_EQ(b[k].edge_refs, a[k].edge_refs);
        EXPECT_EQ(b[k].vertex_refs, a[k].vertex_refs);
        EXPECT_EQ(b[k].sd, a[k].sd);
    }
    EXPECT_EQ(out.coordinates, in.coordinates);
    // Every point lies on the boundary: the turn around each one meets it and says so.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(count_lines(r.listing, "  SOMMET DU BORD DANS TASPOI : " + std::to_string(p)), 1)
            << r.listing;
    EXPECT_EQ(testsupport::check_plane_mesh(out), "");
}

// A square of TRIA stretched threefold in y: its triangles have obtuse angles that the repair
// takes away, in part.
const std::string stretched =
    "POIN 0\n4\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n"
    "LIGN 0\n4\n1 9 1 2 11 0 1.\n2 5 2 3 12 0 1.\n3 9 3 4 13 0 1.\n4 5 4 1 14 0 1.\n"
    "TRIA 0\n1 1 4 1\n1 2 3 4\n1 0 0\n4\nDILA 0 1 1 0 0 1. 3. 0. 0.\n";

TEST(AiguRuns, StretchedMeshHasFewerObtuseAnglesAndTheSameBoundary) {
    const auto r = repair(stretched);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    const Counts c = counts(r.listing);
    EXPECT_EQ(c.before, obtuse_angles(in));
    EXPECT_GT(c.before, 0);
    EXPECT_EQ(c.after, obtuse_angles(out));
    EXPECT_LT(c.after, c.before);
    double area = 0;
    ASSERT_EQ(testsupport::check_plane_mesh(in, &area), "");
    const auto check = check_triangle_mesh(out, numbered(out, boundary(in)), area);
    EXPECT_EQ(check.faults, "");
    EXPECT_TRUE(check.inner_refs.empty());
    EXPECT_EQ(testsupport::check_plane_mesh(out), "");
    ASSERT_EQ(out.tables.size(), 1u);
    EXPECT_EQ(out.tables[0].size(), out.coordinates.size() / 2 + 1);
    // An inner point has at least three triangles around it.
    EXPECT_GE(out.tables[0][0], 4);
}

// The edges between two sub-domains, as coordinates.
std::vector<std::array<float, 4>> interface(const SavedNopo& m) {
    std::string err;
    std::map<std::array<float, 4>, std::set<std::int32_t>> sds;
    for (const auto& e : testsupport::decode_elements(m, err))
        for (std::size_t j = 0; j < 3; ++j) {
            Point a = point(m, e.nodes[j]), b = point(m, e.nodes[(j + 1) % 3]);
            if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
            sds[{a.x, a.y, b.x, b.y}].insert(e.sd);
        }
    std::vector<std::array<float, 4>> out;
    for (const auto& [edge, s] : sds)
        if (s.size() > 1) out.push_back(edge);
    return out;
}

TEST(AiguRuns, TwoSubDomainsKeepTheirInterface) {
    // Two squares of TRIA, sub-domains 1 and 2, glued along x = 1 and stretched fourfold in y.
    const std::string two =
        "POIN 0\n6\n1 1 0. 0.\n2 2 1. 0.\n3 3 1. 1.\n4 4 0. 1.\n5 5 2. 0.\n6 6 2. 1.\n"
        "LIGN 0\n7\n1 9 1 2 11 0 1.\n2 5 2 3 12 0 1.\n3 9 3 4 13 0 1.\n4 5 4 1 14 0 1.\n"
        "5 9 2 5 15 0 1.\n6 5 5 6 16 0 1.\n7 9 6 3 17 0 1.\n"
        "TRIA 0\n1 1 4 1\n1 2 3 4\n1 0 0\n4\nTRIA 0\n2 2 4 1\n5 6 7 2\n1 0 0\n4\n"
        "RECO 0 1 2 3 0.001 0 0 0\nDILA 0 3 1 0 0 1. 4. 0. 0.\n";
    const auto r = repair(two);
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& in = r.saved.at("in.nopo");
    const auto& out = r.saved.at("out.nopo");
    const Counts c = counts(r.listing);
    EXPECT_LT(c.after, c.before);
    const auto edges = interface(in);
    EXPECT_EQ(edges.size(), 4u);
    EXPECT_EQ(interface(out), edges);
    double area = 0;
    ASSERT_EQ(testsupport::check_plane_mesh(in, &area), "");
    EXPECT_EQ(check_triangle_mesh(out, numbered(out, boundary(in)), area).faults, "");
    EXPECT_EQ(testsupport::check_plane_mesh(out), "");
}

TEST(AiguRuns, IterationsShownFromPrintLevelFive) {
    const auto r = run_operators(file(stretched + "AIGU 6 1 2\n"));
    ASSERT_EQ(r.status, 0) << r.listing;
    const Counts c = counts(r.listing);
    // One " IL RESTE" per iteration and one after the last swap pass.
    EXPECT_EQ(count_lines(r.listing, " ***   ITERATION NUMERO      1"), 1) << r.listing;
    int iterations = 0;
    for (int k = 1; k <= 5; ++k)
        if (r.listing.find(" ***   ITERATION NUMERO      " + std::to_string(k) + "\n") !=
            std::string::npos)
            iterations = k;
    EXPECT_EQ(c.reports, iterations + 1);
    EXPECT_NE(r.listing.find(" REPARTI(S) EN "), std::string::npos);
}

TEST(AiguRuns, EachRepairKeepsItsOwnVertexReferences) {
    // Two repairs kept in memory at levels 2 and 3, each with its own vertex references.
    const auto r =
        run_operators(file(two_triangles + kite + "AIGU 0 1 2\nAIGU 0 4 3\n" + sauv(2, "a.nopo") +
                           sauv(3, "b.nopo") + "INTR 0 5 'b.nopo'\nAIGU 0 5 6\n" +
                           sauv(5, "c.nopo") + sauv(6, "d.nopo")),
                      {"a.nopo", "b.nopo", "c.nopo", "d.nopo"});
    ASSERT_EQ(r.status, 0) << r.listing;
    const auto& a = r.saved.at("a.nopo");
    const auto& b = r.saved.at("b.nopo");
    ASSERT_EQ(a.tables.size(), 1u);
    ASSERT_EQ(b.tables.size(), 1u);
    EXPECT_EQ(a.tables[0], (Words{1, 7, 0, 0, 0}));
    EXPECT_EQ(b.tables[0], (Words{1, 2, 3, 4, 1}));
    EXPECT_EQ(b.list[0], text_word("IFRO"));
    EXPECT_EQ(b.nop5, (Words{3, 7, 1, 3, 1, 2, 3, 2, 1, 1, 0, 2, 3, 4, //
                             3, 7, 1, 3, 3, 4, 1, 2, 1, 1, 0, 4, 1, 2}));
    EXPECT_EQ(b.coordinates, (std::vector<float>{2, -1, 4, 0, 2, 1, 0, 0}));
    // A mesh read back with its attached array and repaired again lists both arrays.
    const auto& c = r.saved.at("c.nopo");
    const auto& d = r.saved.at("d.nopo");
    ASSERT_EQ(c.tables.size(), 1u);
    EXPECT_EQ(c.tables[0], b.tables[0]);
    ASSERT_EQ(d.tables.size(), 2u);
    EXPECT_EQ(d.tables[0], b.tables[0]);
    EXPECT_EQ(d.tables[1], b.tables[0]);
    EXPECT_EQ(d.list[22], text_word("IFRO"));
}

// The refusals go on with the next keyword; the result level is left as it stood.
struct Refusal {
    const char* name;
    std::string mesh; // puts the mesh to refuse at level 3
    std::map<std::string, std::string> inputs;
    std::string message;
};

std::vector<Refusal> refusals() {
    return {
        {"quadrangles",
         "MANU 0 3 1\n4 1 1 2 3 4 0 0 0 0\n",
         {},
         " ** ERREUR AIGUNO : NTRI ET NE DIFFERENTS "},
        {"triangle and segment",
         "MANU 0 3 2\n3 1 1 2 3 0 0 0\n2 1 1 3\n",
         {},
         " ** ERREUR AIGUNO : NTRI ET NE DIFFERENTS "},
    };
}

TEST(AiguRuns, RefusedMeshLeavesTheResultLevel) {
    for (const auto& c : refusals()) {
        SCOPED_TRACE(c.name);
        // A mesh stands at level 2 before: it is saved again after the refusal, as it was.
        const auto r =
            run_operators(file(two_triangles + "TRAN 0 1 2 0 0 1. 1.\n" + sauv(2, "before.nopo") +
                               c.mesh + "AIGU 0 3 2\n" + sauv(2, "after.nopo")),
                          {"before.nopo", "after.nopo"}, c.inputs);
        ASSERT_EQ(r.status, 0) << r.listing;
        EXPECT_NE(r.listing.find("\n\n" + c.message + "\n"), std::string::npos) << r.listing;
        const auto& before = r.saved.at("before.nopo");
        const auto& after = r.saved.at("after.nopo");
        EXPECT_EQ(after.nop2, before.nop2);
        EXPECT_EQ(after.nop5, before.nop5);
        EXPECT_EQ(after.coordinates, before.coordinates);
        EXPECT_EQ(after.tables.size(), 0u);
        // An empty level stays empty: a later keyword finds no mesh there.
        const auto e = run_operators(
            file(two_triangles + c.mesh + "AIGU 0 3 4\n" + sauv(4, "none.nopo")), {}, c.inputs);
        EXPECT_EQ(e.status, 1) << e.listing;
        EXPECT_NE(e.listing.find(" %% ERREUR SAUVER : LA S.D. NOPO DE NIVEAU      4 N'EXISTE PAS"),
                  std::string::npos)
            << e.listing;
    }
}

} // namespace
