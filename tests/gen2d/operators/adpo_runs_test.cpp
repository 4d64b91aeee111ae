// ADPO run through grid2x: the nodes added on edges, inside elements and on the faces of
// volumes, read back from the saved file and checked by the tests' own reader; the requests it
// refuses stop with their message and save nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/gen2d/operators/operator_run.h"

namespace {

using V = std::vector<std::int32_t>;

using operatortest::Outcome;
using operatortest::run;

// Two triangles sharing the edge (1, 3) of the unit square.
const std::string two_triangles = "'ADPO'\nPOIN 0\n 4\n 1 1 0. 0.\n 2 2 1. 0.\n 3 3 1. 1.\n"
                                  " 4 4 0. 1.\nMANU 0\n 1 2\n 3 1 1 2 3 10 11 12\n"
                                  " 3 1 1 3 4 13 14 15\n";
// Ends every job. The save comes after ADPO, so a job stopped by a refused request never reaches
// it.
const std::string save = "SAUV 0\n 2 0 'result.nopo'\nFIN\n";

// In these tests word 15 is the number of nodes, and words 16 and 17 match the numbers of nodes
// requested per edge and per triangle.
std::int32_t word(const Outcome& r, int w) {
    return operatortest::nop2_word(r, w);
}

TEST(AdpoRuns, OneNodePerEdgeOfTwoTriangles) {
    // The ADPO data are the structure read, the one written, the nodes to add per edge, per
    // triangle and per quadrangle, then 1 to keep the vertices as nodes or 0 to drop them.
    const Outcome r = run(two_triangles + "ADPO 0\n 1 2 1 0 0 1\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(word(r, 4), 0);  // nodes are no longer the points
    EXPECT_EQ(word(r, 15), 9); // 4 vertices, then the 5 edge nodes in edge-table order
    EXPECT_EQ(word(r, 16), 1);
    EXPECT_EQ(r.mesh.np, 4);
    ASSERT_EQ(r.mesh.elements.size(), 2u);
    // Vertices come first, then one node per side in order: sides (1,2), (2,3), (3,1) get 5, 6, 7.
    // The second triangle meets side (1,3) first and reuses 7, then gets 8 and 9.
    EXPECT_EQ(r.mesh.elements[0].nodes, (V{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(r.mesh.elements[1].nodes, (V{1, 3, 4, 7, 8, 9})); // the shared edge's node 7
    EXPECT_EQ(r.mesh.elements[0].points, (V{1, 2, 3}));
    EXPECT_EQ(r.mesh.elements[1].erefs, (V{13, 14, 15})); // the references unchanged
}

TEST(AdpoRuns, VerticesThatAreNotNodes) {
    const Outcome r = run(two_triangles + "ADPO 0\n 1 2 1 0 0 0\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    // Without the vertices only the 5 edge nodes remain, numbered from 1, and the shared edge
    // holds node 3 in both triangles.
    EXPECT_EQ(word(r, 15), 5);
    EXPECT_EQ(r.mesh.elements[0].nodes, (V{1, 2, 3}));
    EXPECT_EQ(r.mesh.elements[1].nodes, (V{3, 4, 5}));
}

TEST(AdpoRuns, InteriorNodesAfterTheEdgeNodesOfAnEarlierRun) {
    // The first ADPO writes structure 3, which the second reads to produce the saved structure 2.
    // The total is 4 vertices + 5 edge nodes + 2 interior nodes = 11, and the earlier nodes keep
    // their numbers.
    const Outcome r = run(two_triangles + "ADPO 0\n 1 3 1 0 0 1\nADPO 0\n 3 2 0 1 0 1\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(word(r, 15), 11);
    EXPECT_EQ(word(r, 16), 1);
    EXPECT_EQ(word(r, 17), 1);
    EXPECT_EQ(r.mesh.elements[0].nodes, (V{1, 2, 3, 5, 6, 7, 10}));
    EXPECT_EQ(r.mesh.elements[1].nodes, (V{1, 3, 4, 7, 8, 9, 11}));
}

TEST(AdpoRuns, QuadranglesWithEdgeAndInteriorNodes) {
    const std::string square = "'CARRE'\nPOIN 0\n 4\n 1 1 0. 0.\n 2 2 1. 0.\n 3 3 1. 1.\n"
                               " 4 4 0. 1.\nLIGN 0\n 4\n 1 3 1 2 11 0 1.\n 2 3 2 3 12 0 1.\n"
                               " 3 3 3 4 13 0 1.\n 4 3 4 1 14 0 1.\nQUAC 0\n 1 1 4 1\n"
                               " 1 2 3 4\n 3 1\n";
    const Outcome r = run(square + "ADPO 0\n 1 2 1 0 1 1\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    // 9 vertices, 12 edges, 4 quadrangles.
    EXPECT_EQ(word(r, 15), 25);
    for (const auto& e : r.mesh.elements) {
        ASSERT_EQ(e.nodes.size(), 9u);
        // Vertices and edge nodes use up 9 + 12 = 21 numbers, so interior nodes start at 22.
        EXPECT_GE(e.nodes[8], 22); // the interior node after every edge node
    }
    // Every edge node is listed by at most two elements, the inner ones by exactly two.
    std::map<std::int32_t, int> uses;
    // Positions 0 to 3 hold the vertices, 4 to 7 the edge nodes and 8 the interior node.
    for (const auto& e : r.mesh.elements)
        for (std::size_t k = 4; k < 8; ++k)
            ++uses[e.nodes[k]];
    int shared = 0;
    for (const auto& [node, n] : uses) {
        EXPECT_LE(n, 2) << node;
        shared += n == 2;
    }
    EXPECT_EQ(uses.size(), 12u);
    // The 2 x 2 cells have 4 inner edges and 8 boundary edges, which accounts for all 4 x 4 sides:
    // 4 x 2 + 8 = 16.
    EXPECT_EQ(shared, 4);
}

TEST(AdpoRuns, SegmentsGetTheirOwnNodes) {
    const Outcome r = run("'SEGMENTS'\nPOIN 0\n 3\n 1 1 0. 0.\n 2 2 1. 0.\n 3 3 2. 0.\n"
                          "MANU 0\n 1 2\n 2 1 1 2\n 2 1 2 3\nADPO 0\n 1 2 2 0 0 1\n" +
                          save);
    ASSERT_EQ(r.status, 0) << r.listing;
    // 3 vertices + 2 segments x 2 nodes = 7. Segments share no edge, so each gets its own
    // consecutive pair, 4 and 5, then 6 and 7.
    EXPECT_EQ(word(r, 15), 7);
    EXPECT_EQ(r.mesh.elements[0].nodes, (V{1, 2, 4, 5}));
    EXPECT_EQ(r.mesh.elements[1].nodes, (V{2, 3, 6, 7}));
}

TEST(AdpoRuns, FaceNodesOfAHexahedron) {
    const Outcome r = run("'CUBE'\nOBJE 0\n 1 7 1\nADPO 0\n 1 2 1 0 1 1\n" + save);
    ASSERT_EQ(r.status, 0) << r.listing;
    EXPECT_EQ(word(r, 15), 8 + 12 + 6);
    ASSERT_EQ(r.mesh.elements.size(), 1u);
    const V& n = r.mesh.elements[0].nodes;
    ASSERT_EQ(n.size(), 26u);
    // The first 8 + 12 = 20 entries are the vertices and edge nodes; the remaining six are the
    // nodes of the quadrangular faces, one each.
    EXPECT_EQ(V(n.begin() + 20, n.end()), (V{21, 22, 23, 24, 25, 26}));
}

// The name only labels failures; the line is the message expected in the listing of the job.
struct Refusal {
    const char* name;
    std::string job;
    std::string line;
};

TEST(AdpoRuns, RefusedRequests) {
    // In the two cases with two ADPO steps the first is valid and writes structure 3; the second
    // is the one refused, because of the nodes already added.
    const std::vector<Refusal> cases = {
        {"no count positive", two_triangles + "ADPO 0\n 1 2 0 0 0 1\n" + save,
         " %% ERREUR ADPNOP : DONNEES ERRONEES :"},
        {"a negative count", two_triangles + "ADPO 0\n 1 2 1 -1 0 1\n" + save,
         " %% ERREUR ADPNOP : DONNEES ERRONEES :"},
        {"edge nodes added twice",
         two_triangles + "ADPO 0\n 1 3 1 0 0 1\nADPO 0\n 3 2 1 0 0 1\n" + save,
         "             ISEG  :     1 ISET  :     0 ISEQ  :     0"},
        {"two nodes on each triangular face of a tetrahedron",
         "'TETRA'\nOBJE 0\n 1 5 1\nADPO 0\n 1 2 0 2 0 1\n" + save,
         "             AU LIEU DE 1 OU MULTIPLE DE 3 OU 4 "},
        {"vertices dropped under added nodes",
         two_triangles + "ADPO 0\n 1 3 1 0 0 1\nADPO 0\n 3 2 0 1 0 0\n" + save,
         " %% ERREUR ADPNOP : LE MAILLAGE A DEJA DES NOEUDS AJOUTES"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.job);
        // EXPECT rather than ASSERT lets the remaining cases run after one fails.
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.listing;
        EXPECT_FALSE(r.saved) << c.name;
        testsupport::expect_clean_run(r.listing, {c.line});
    }
}

} // namespace
