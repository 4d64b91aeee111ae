// Element codes and the unpacking of element records.
#include "base/nopo_unpack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "base/element_codes.h"

namespace {

using V = std::vector<std::int32_t>;

// Messages go to the standard output; death tests match the standard error.
void stdout_to_stderr() {
    // Text already buffered must leave before descriptor 1 changes, or it would come out on the
    // standard error.
    std::fflush(stdout);
    ::dup2(2, 1);
}

// The plain counts and the topology counts differ for flat elements: code 2 has 0 edges but 1
// topology edge, and codes 3, 4, 9 and 10 have 0 faces but 1 topology face. Code 8 answers -100 to
// every count and does not stop.
TEST(ElementCodes, CountTable) {
    // code, vertices, edges, faces, topology edges, topology faces
    const int table[10][6] = {{1, 1, 0, 0, 0, 0},   {2, 2, 0, 0, 1, 1},
                              {3, 3, 3, 0, 3, 1},   {4, 4, 4, 0, 4, 1},
                              {5, 4, 6, 4, 6, 4},   {6, 6, 9, 5, 9, 5},
                              {7, 8, 12, 6, 12, 6}, {8, -100, -100, -100, -100, -100},
                              {9, 3, 2, 0, 2, 1},   {10, 6, 6, 0, 6, 1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(base::nbsome(row[0]), row[1]);
        EXPECT_EQ(base::nbaret(row[0]), row[2]);
        EXPECT_EQ(base::nbface(row[0]), row[3]);
        EXPECT_EQ(base::nbareg(row[0]), row[4]);
        EXPECT_EQ(base::nbfacg(row[0]), row[5]);
    }
}

TEST(ElementCodesDeathTest, UnknownCodeStopsWithCode10) {
    // The values just outside 1 to 10 on both sides, and a negative one.
    for (int code : {0, 11, -1}) {
        // The block runs in the child process, so the redirection does not touch the output of the
        // test itself.
        EXPECT_DEATH(
            {
                stdout_to_stderr();
                base::nbsome(code);
            },
            "CODE ELEMENT INCONNU , NCGE =");
    }
}

struct NoiaCase {
    const char* what;
    std::int32_t ncopnp;
    V n5;
    // next is the position after the record; ips, ipa and ipf are the positions of the vertex,
    // edge and face references. Positions count from 1, and 0 means that the part is absent.
    std::int32_t next, ncge, ips, ipa, ipf, npo;
    V points;
};

TEST(Clnoia, PositionsOfTheReferenceParts) {
    // The kind word follows the nodes, then come faces, edges and vertices as far as the kind has
    // them. For the tetrahedron the kind is word 9, the 4 faces start at 10, the 6 edges at 14 and
    // the 4 vertices at 20, so the next record is at 24. The segment of kind 2 gives the same
    // position, 8, for vertices and edges.
    const std::vector<NoiaCase> cases = {
        {"triangle without references", 1, {3, 0, 1, 3, 4, 5, 6}, 8, 3, 0, 0, 0, 3, {4, 5, 6}},
        {"triangle kind 2",
         1,
         {3, 7, 1, 3, 4, 5, 6, 2, 1, 2, 3, 0, 0, 0},
         15,
         3,
         12,
         9,
         0,
         3,
         {4, 5, 6}},
        {"triangle kind 3", 1, {3, 4, 1, 3, 4, 5, 6, 3, 0, 0, 1}, 12, 3, 9, 0, 0, 3, {4, 5, 6}},
        {"segment kind 2", 1, {2, 3, 1, 2, 1, 2, 2, 0, 0}, 10, 2, 8, 8, 0, 2, {1, 2}},
        {"tetrahedron kind 1",
         1,
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         24,
         5,
         20,
         14,
         10,
         4,
         {1, 2, 3, 4}},
        {"separate points",
         0,
         {4, 0, 1, 6, 1, 2, 3, 4, 5, 6, 3, 7, 8, 9},
         15,
         4,
         0,
         0,
         0,
         3,
         {7, 8, 9}},
        // A hinge of code 10 with references: no positions, but the walk goes on to the next
        // record.
        {"hinge 10 with references",
         1,
         {10, 13, 1, 6, 1, 2, 3, 4, 5, 6, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
         24,
         10,
         0,
         0,
         0,
         6,
         {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The positions start at -1, so the expected zeros must be written by the call.
        std::int32_t ia = 1, ncge = 0, ips = -1, ipa = -1, ipf = -1, npo = 0;
        V points(8, 0);
        base::clnoia(c.ncopnp, c.n5, ia, ncge, ips, ipa, ipf, npo, points);
        EXPECT_EQ(ia, c.next);
        EXPECT_EQ(ncge, c.ncge);
        EXPECT_EQ(ips, c.ips);
        EXPECT_EQ(ipa, c.ipa);
        EXPECT_EQ(ipf, c.ipf);
        ASSERT_EQ(npo, c.npo);
        // Only the first npo entries of points are meaningful.
        EXPECT_EQ(V(points.begin(), points.begin() + npo), c.points);
    }
}

TEST(Clnoia, WalksOverHingeRecordsWithReferences) {
    // A hinge 10 record with references followed by a triangle: the walk finds the triangle.
    V n5 = {10, 2, 1, 6, 1, 2, 3, 4, 5, 6, 3, 0, 3, 0, 1, 3, 7, 8, 9};
    std::int32_t ia = 1, ncge, ips, ipa, ipf, npo;
    V points(8);
    // ia is both input and output: each call leaves it on the next record, ready for the following
    // call.
    base::clnoia(1, n5, ia, ncge, ips, ipa, ipf, npo, points);
    // 4 leading words, 6 nodes and 2 reference words make 12, so the triangle starts at 13.
    EXPECT_EQ(ia, 13);
    base::clnoia(1, n5, ia, ncge, ips, ipa, ipf, npo, points);
    EXPECT_EQ(ncge, 3);
    EXPECT_EQ(ia, 20);
    EXPECT_EQ(V(points.begin(), points.begin() + 3), (V{7, 8, 9}));
}

TEST(ClnoiaDeathTest, RecordsBeyondTheArrayStop) {
    const std::vector<V> bad = {
        {3, 0, 1, 5, 1, 2},                       // node count beyond the array
        {3, 7, 1, 3, 1, 2, 3, 2, 0, 0},           // references beyond the array
        {3, 0, 1, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9}, // more nodes than POINTS holds
    };
    for (const auto& n5 : bad) {
        std::int32_t ia = 1, ncge, ips, ipa, ipf, npo;
        // Eight entries, which the 30 nodes announced by the last case exceed.
        V points(8);
        EXPECT_DEATH(
            {
                stdout_to_stderr();
                base::clnoia(1, n5, ia, ncge, ips, ipa, ipf, npo, points);
            },
            "ERREUR CLNOIA");
    }
}

// A small NOPO laid out by hand in M: NOP2 at 10, NOP4 at 40 (NDIM 2, 6 points), NOP5 at 60.
class ClnopoTest : public ::testing::Test {
  protected:
    base::SuperArray M{300};
    // Addresses in M, far enough apart for the longest record used here, 39 words from nop5 on.
    static constexpr std::int32_t nop2 = 10, nop4 = 40, nop5 = 60;

    void SetUp() override {
        M[nop2] = 2;      // NDIM
        M[nop2 + 3] = 1;  // NCOPNP
        M[nop2 + 21] = 6; // NP
        // Each coordinate is half its offset in NOP4, so a value tells which word it was read
        // from.
        for (int k = 0; k < 12; ++k)
            M.r(nop4 + k) = 0.5f * k;
    }
    // Writes only the given words; whatever stood behind them in M stays.
    void put(std::int32_t at, const V& words) {
        for (std::size_t k = 0; k < words.size(); ++k)
            M[at + static_cast<std::int64_t>(k)] = words[k];
    }
    struct Out {
        std::int32_t ia, ncge, ndsde, nno, npo;
        V nodes, points, nref;
        std::vector<float> coor;
    };
    // ia comes in by value and goes back in the result, moved past the record. The arrays start at
    // -1 to show entries that were not written; they hold 27 nodes and 27 * 3 coordinates.
    Out unpack(std::int32_t ia) {
        Out o{ia, 0, 0, 0, 0, V(27, -1), V(27, -1), V(27, -1), std::vector<float>(81, -1.0f)};
        base::clnopo(M, nop2, nop4, o.ia, o.ncge, o.ndsde, o.nno, o.nodes, o.npo, o.points, o.coor,
                     o.nref);
        return o;
    }
};

TEST_F(ClnopoTest, TriangleKind2PutsEdgesAfterVertices) {
    // Code 3, 7 reference words, 4 for ndsde, 3 nodes, kind 2, then edges 11 to 13 and vertices 21
    // to 23.
    put(nop5, {3, 7, 4, 3, 2, 5, 6, 2, 11, 12, 13, 21, 22, 23});
    const Out o = unpack(nop5);
    EXPECT_EQ(o.ia, nop5 + 14);
    EXPECT_EQ(o.ncge, 3);
    EXPECT_EQ(o.ndsde, 4);
    EXPECT_EQ(o.nno, 3);
    EXPECT_EQ(V(o.points.begin(), o.points.begin() + 3), (V{2, 5, 6}));
    // The record has the edges first, but nref begins with the vertices.
    EXPECT_EQ(V(o.nref.begin(), o.nref.begin() + 6), (V{21, 22, 23, 11, 12, 13}));
    // point 2: words 3 and 4 of NOP4; point 5: 9, 10; point 6: 11, 12
    EXPECT_EQ(std::vector<float>(o.coor.begin(), o.coor.begin() + 6),
              (std::vector<float>{1.0f, 1.5f, 4.0f, 4.5f, 5.0f, 5.5f}));
}

TEST_F(ClnopoTest, HexahedronKind1FillsAllThreeParts) {
    // 27 reference words are the kind, 6 faces, 12 edges and 8 vertices. The nodes repeat 1 and 2
    // because the mesh has only 6 points.
    V rec = {7, 27, 1, 8, 1, 2, 3, 4, 5, 6, 1, 2, 1};
    for (int k = 0; k < 6; ++k)
        rec.push_back(100 + k);
    for (int k = 0; k < 12; ++k)
        rec.push_back(200 + k);
    for (int k = 0; k < 8; ++k)
        rec.push_back(300 + k);
    M[nop2] = 1; // one coordinate per point keeps COOR small
    put(nop5, rec);
    const Out o = unpack(nop5);
    EXPECT_EQ(o.ia, nop5 + static_cast<std::int32_t>(rec.size()));
    // In nref the order is reversed: vertices from 0, edges from 8, faces from 20.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(o.nref[k], 300 + k);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(o.nref[8 + k], 200 + k);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(o.nref[20 + k], 100 + k);
}

TEST_F(ClnopoTest, SeparatePointsAndNoReferences) {
    M[nop2 + 3] = 0;
    // Nodes 31 to 36 exceed the 6 points and are accepted, because coordinates are taken through
    // the separate points 1, 3 and 5.
    put(nop5, {6, 0, 2, 6, 31, 32, 33, 34, 35, 36, 3, 1, 3, 5});
    const Out o = unpack(nop5);
    EXPECT_EQ(o.ia, nop5 + 14);
    EXPECT_EQ(o.nno, 6);
    EXPECT_EQ(V(o.nodes.begin(), o.nodes.begin() + 6), (V{31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(o.npo, 3);
    EXPECT_EQ(V(o.points.begin(), o.points.begin() + 3), (V{1, 3, 5}));
    // Point 3 starts at offset (3 - 1) * 2 = 4, which gives 2.0 and 2.5.
    EXPECT_EQ(std::vector<float>(o.coor.begin(), o.coor.begin() + 6),
              (std::vector<float>{0.0f, 0.5f, 2.0f, 2.5f, 4.0f, 4.5f}));
    // Without references the entries for 6 vertices, 9 edges and 5 faces, 20 in all, are set to 0.
    EXPECT_EQ(V(o.nref.begin(), o.nref.begin() + 20), V(20, 0));
}

TEST_F(ClnopoTest, InconsistentRecordsStop) {
    struct Bad {
        const char* what;
        V rec;
        const char* message;
    };
    // The messages are regular expressions, so the bar accepts either word. The segment of kind 2
    // is refused here although clnoia gives positions for the same record. Point 7 lies beyond the
    // 6 points, and 28 nodes are one more than NODES holds.
    const std::vector<Bad> bad = {
        {"segment kind 2", {2, 3, 1, 2, 1, 2, 2, 0, 0}, "INING =     2\n NCGE =     2"},
        {"triangle kind 1", {3, 7, 1, 3, 1, 2, 3, 1, 0, 0, 0, 0, 0, 0}, "INCOMPATIBILITE|INING"},
        {"hinge 10 with references",
         {10, 2, 1, 6, 1, 2, 3, 4, 5, 6, 3, 0},
         "INCOMPATIBILITE|INING"},
        {"unknown code", {11, 0, 1, 1, 1}, "CODE ELEMENT INCONNU"},
        {"point number beyond NOP4", {3, 0, 1, 3, 1, 2, 7}, "HORS DE NOP4"},
        {"node count beyond NODES", {3, 0, 1, 28, 1, 2, 3}, "NOMBRE DE NOEUDS"},
        {"negative node count", {3, 0, 1, -2, 1, 2, 3}, "NOMBRE DE NOEUDS"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        put(nop5, b.rec);
        EXPECT_DEATH(
            {
                stdout_to_stderr();
                unpack(nop5);
            },
            b.message);
    }
}

TEST(Trien1, HeapSort) {
    const std::vector<std::pair<V, V>> cases = {
        {{5, 1, 4, 1}, {1, 1, 4, 5}},
        {{}, {}},
        {{7}, {7}},
        {{2, 1}, {1, 2}},
        {{9, -3, 8, 0, 8, 2, 7, -3, 1}, {-3, -3, 0, 1, 2, 7, 8, 8, 9}}};
    // The binding copies each pair, so the sort in place leaves the const table unchanged.
    for (auto [in, out] : cases) {
        base::trien1(in, static_cast<std::int32_t>(in.size()));
        EXPECT_EQ(in, out);
    }
    // The count limits the sort to the first two entries; the final 1 stays where it is.
    V part = {3, 2, 1};
    base::trien1(part, 2);
    EXPECT_EQ(part, (V{2, 3, 1}));
}

TEST(Clcnsf, CountsVerticesOfBoundaryEdges) {
    // edges: (+2,1) (-3,2) (+4,3) (+4,1): vertices 1, 2, 3, 4 on boundary edges; 5 on none
    const V edges = {2, 1, 0, -3, 2, 0, 4, 3, 0, 4, 1, 0, -5, 1, 0};
    // Flags start at 9 and the count at -1, so both must be set by the call, including the 0 of
    // vertex 5.
    V flag(5, 9);
    std::int32_t nbsf = -1;
    base::clcnsf(edges, 5, flag, 5, nbsf);
    EXPECT_EQ(nbsf, 4);
    // Only edges with a positive first word set flags: {-5, 1} leaves vertex 5 at 0, and vertex 3
    // gets its 1 from {4, 3}, not from {-3, 2}.
    EXPECT_EQ(flag, (V{1, 1, 1, 1, 0}));
}

} // namespace
