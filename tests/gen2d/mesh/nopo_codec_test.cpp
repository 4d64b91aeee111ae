// Encoding and decoding of element records: every code with and without references of each
// kind, the choice of the kind, the counts, the walk from record to record and the dropping of
// reference parts that are all zero.
#include "gen2d/mesh/nopo_codec.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "base/element_codes.h"
#include "gen2d/mesh/array_services.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using V = std::vector<std::int32_t>;

// A record is the code, the number of reference words, the subdomain, the number of nodes and the
// nodes. If there are references, a kind word and its parts follow: kind 1 holds faces, edges and
// vertices, kind 2 edges and vertices, kind 3 vertices alone. The number counts the kind word too,
// so a tetrahedron of kind 1 has 1 + 4 + 6 + 4 = 15. The first part with a nonzero value decides
// the kind.
struct Element {
    std::string what;
    std::int32_t code, sd;
    V verts, vrefs, erefs, frefs;
    V record; // the record conop5 writes, worked out by hand
};

// One case per code and reference kind. The reference lists hold one word per vertex, edge and
// face of the code (nbsome, nbaret, nbface).
const std::vector<Element> elements = {
    {"point", 1, 7, {42}, {0}, {}, {}, {1, 0, 7, 1, 42}},
    {"point with reference", 1, 1, {5}, {3}, {}, {}, {1, 2, 1, 1, 5, 3, 3}},
    {"segment", 2, 1, {3, 4}, {0, 0}, {}, {}, {2, 0, 1, 2, 3, 4}},
    {"segment vertex ref", 2, 2, {3, 4}, {0, 9}, {}, {}, {2, 3, 2, 2, 3, 4, 3, 0, 9}},
    {"triangle", 3, 1, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {}, {3, 0, 1, 3, 1, 2, 3}},
    {"triangle edge ref",
     3,
     2,
     {1, 2, 3},
     {0, 0, 0},
     {0, 5, 0},
     {},
     {3, 7, 2, 3, 1, 2, 3, 2, 0, 5, 0, 0, 0, 0}},
    {"triangle vertex ref",
     3,
     2,
     {1, 2, 3},
     {0, 4, 0},
     {0, 0, 0},
     {},
     {3, 4, 2, 3, 1, 2, 3, 3, 0, 4, 0}},
    {"quadrangle edge ref",
     4,
     3,
     {1, 2, 5, 4},
     {6, 0, 0, 0},
     {1, 0, 0, 0},
     {},
     {4, 9, 3, 4, 1, 2, 5, 4, 2, 1, 0, 0, 0, 6, 0, 0, 0}},
    {"quadrangle", 4, 3, {1, 2, 5, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {}, {4, 0, 3, 4, 1, 2, 5, 4}},
    {"tetrahedron face ref",
     5,
     1,
     {1, 2, 3, 4},
     {0, 0, 0, 1},
     {0, 0, 0, 0, 2, 0},
     {0, 0, 3, 0},
     {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}},
    {"tetrahedron edge ref",
     5,
     1,
     {1, 2, 3, 4},
     {0, 0, 0, 0},
     {0, 0, 0, 0, 0, 8},
     {0, 0, 0, 0},
     {5, 11, 1, 4, 1, 2, 3, 4, 2, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0}},
    {"tetrahedron vertex ref",
     5,
     1,
     {1, 2, 3, 4},
     {2, 0, 0, 0},
     {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0},
     {5, 5, 1, 4, 1, 2, 3, 4, 3, 2, 0, 0, 0}},
    {"pentahedron face ref",
     6,
     4,
     {1, 2, 3, 4, 5, 6},
     {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 7},
     {6, 21, 4, 6, 1, 2, 3, 4, 5, 6, 1, 0, 0, 0, 0, 7,
      0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"pentahedron",
     6,
     4,
     {1, 2, 3, 4, 5, 6},
     {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0},
     {6, 0, 4, 6, 1, 2, 3, 4, 5, 6}},
    {"hexahedron face ref",
     7,
     2,
     {1, 2, 3, 4, 5, 6, 7, 8},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {9, 0, 0, 0, 0, 0},
     {7, 27, 2, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 0, 0, 0, 0, 0, 0,
      0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // A hinge of code 9 has two edges: too few for an edge part, so only vertices count.
    {"hinge 9 edge refs only", 9, 1, {1, 2, 3}, {0, 0, 0}, {4, 4}, {}, {9, 0, 1, 3, 1, 2, 3}},
    {"hinge 9 vertex ref",
     9,
     1,
     {1, 2, 3},
     {0, 0, 6},
     {4, 4},
     {},
     {9, 4, 1, 3, 1, 2, 3, 3, 0, 0, 6}},
    {"hinge 10 edge ref",
     10,
     5,
     {1, 2, 3, 4, 5, 6},
     {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 11},
     {},
     {10, 13, 5, 6, 1, 2, 3, 4, 5, 6, 2, 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0}},
};

// Everything starts at 0 because conop5 adds to the counts and raises the two maxima ndsr and ndsd
// instead of setting them.
struct Encoded {
    V n5;
    std::int32_t lnop5 = 0, ndsr = 0, ndsd = 0;
    std::int32_t counts[9] = {}; // NEPO NSEG NTRI NQUA NTET NPENT NHEX NSUP NEF
};

// Packs the elements as conop5 takes them: code, subdomain and vertices in one list, and each sort
// of reference in a list of its own without separators. The lists must therefore hold every word
// the code calls for, zeros included, or the references of all later elements would shift.
Encoded encode(const std::vector<Element>& els) {
    V des, rs, ra, rf;
    for (const auto& e : els) {
        des.push_back(e.code);
        des.push_back(e.sd);
        des.insert(des.end(), e.verts.begin(), e.verts.end());
        rs.insert(rs.end(), e.vrefs.begin(), e.vrefs.end());
        ra.insert(ra.end(), e.erefs.begin(), e.erefs.end());
        rf.insert(rf.end(), e.frefs.begin(), e.frefs.end());
    }
    Encoded x;
    // The longest record, a hexahedron with face references, has 4 + 8 + 27 = 39 words, so 60 per
    // element is enough, and the extra 200 cover the reserve conop5 demands ahead of a record. The
    // -77 makes a word that was never written stand out in a comparison.
    x.n5.assign(200 + 60 * els.size(), -77);
    auto& c = x.counts;
    gen2d::conop5(x.n5, static_cast<std::int32_t>(x.n5.size()),
                  static_cast<std::int32_t>(els.size()), des, rs, ra, rf, x.lnop5, x.ndsr, x.ndsd,
                  c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    return x;
}

TEST(Conop5, EachElementAloneGivesItsRecord) {
    for (const auto& e : elements) {
        SCOPED_TRACE(e.what);
        const Encoded x = encode({e});
        ASSERT_EQ(x.lnop5, static_cast<std::int32_t>(e.record.size()));
        EXPECT_EQ(V(x.n5.begin(), x.n5.begin() + x.lnop5), e.record);
        EXPECT_EQ(x.ndsd, e.sd);
        // NEF counts elements whose record keeps references, not those given some: the code-9
        // hinge with edge references alone adds nothing.
        EXPECT_EQ(x.counts[8], e.record[1] != 0 ? 1 : 0) << "NEF";
    }
}

// Run together, the elements also check that conop5 moves on correctly in the reference lists, for
// instance past the two edge words of a code-9 hinge that it does not store.
TEST(Conop5, AllElementsBackToBackWithCountsAndHighestNumbers) {
    const Encoded x = encode(elements);
    V expected;
    for (const auto& e : elements)
        expected.insert(expected.end(), e.record.begin(), e.record.end());
    ASSERT_EQ(x.lnop5, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(V(x.n5.begin(), x.n5.begin() + x.lnop5), expected);
    // 2 points, 2 segments, 3 triangles, 2 quadrangles, 3 tetrahedra, 2 pentahedra,
    // 1 hexahedron, 3 hinges; 12 records carry references.
    const std::int32_t counts[9] = {2, 2, 3, 2, 3, 2, 1, 3, 12};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(x.counts[k], counts[k]) << "count " << k;
    EXPECT_EQ(x.ndsr, 11); // the hinge's edge reference; the code-9 edge 4s are never stored
    EXPECT_EQ(x.ndsd, 7);
}

TEST(Conop5, CountsAreIncrementedNotSet) {
    // Taken by position: index 4 is the plain triangle, so a case inserted before it in the list
    // would change what is tested here.
    const Element& tri = elements[4];
    V des = {3, 1, 1, 2, 3}, zero = {0, 0, 0};
    V n5(200);
    std::int32_t lnop5 = 0, ndsr = 20, ndsd = 30, c[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    gen2d::conop5(n5, 200, 1, des, zero, zero, zero, lnop5, ndsr, ndsd, c[0], c[1], c[2], c[3],
                  c[4], c[5], c[6], c[7], c[8]);
    EXPECT_EQ(lnop5, static_cast<std::int32_t>(tri.record.size()));
    // The highest numbers only rise: the references are all 0 and the subdomain is 1, so the 20
    // and 30 passed in stand.
    EXPECT_EQ(ndsr, 20);
    EXPECT_EQ(ndsd, 30);
    EXPECT_EQ(c[2], 2);
    EXPECT_EQ(c[0], 1);
}

TEST(Conop5, NoElementWritesNothing) {
    const Encoded x = encode({});
    EXPECT_EQ(x.lnop5, 0);
    // With no element the spread is 1 and not 0, the value the mesh builder stores in NOP2 for a
    // mesh of points alone.
    EXPECT_EQ(gen2d::lpgdn(x.n5, 0, 1), 1);
}

// The limit is the 107 passed as an argument, not the size of the vector. The check wants a fixed
// reserve from the start of each record, so it stops here although the second record would take
// only 7 words.
TEST(Conop5DeathTest, ShortOfRoomAborts) {
    V des = {3, 1, 1, 2, 3, 3, 1, 1, 2, 3}, zero(6, 0);
    V n5(120);
    std::int32_t l = 0, r = 0, d = 0, c[9] = {};
    // The first record starts at 1 (101 <= 120); the second at 8 needs 108 > 107.
    EXPECT_DEATH(meshtest::stdout_to_stderr();
                 gen2d::conop5(n5, 107, 2, des, zero, zero, zero, l, r, d, c[0], c[1], c[2], c[3],
                               c[4], c[5], c[6], c[7], c[8]),
                 "TAILLE INSUFFISANTE");
}

TEST(Conop5DeathTest, UnknownCodeStopsWithCode10) {
    // Codes outside 1..10 stop in the vertex count; a super-element (8) has no counts to
    // encode with and stops the same way.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "CODE ELEMENT INCONNU"},
        {11, "CODE ELEMENT INCONNU"},
        {-3, "CODE ELEMENT INCONNU"},
        {8, "CODE ELEMENT NON TRAITE , NCGE =     8.*ARRET ERRONE, CODE +10"}};
    for (const auto& [code, message] : cases) {
        V des = {code, 1, 1, 2, 3}, zero(6, 0), n5(200);
        std::int32_t l = 0, r = 0, d = 0, c[9] = {};
        EXPECT_DEATH(meshtest::stdout_to_stderr();
                     gen2d::conop5(n5, 200, 1, des, zero, zero, zero, l, r, d, c[0], c[1], c[2],
                                   c[3], c[4], c[5], c[6], c[7], c[8]),
                     message);
    }
}

// Decoding: references come back in the order faces, edges, vertices, with the parts that the
// record does not hold as 0.
TEST(Clnop5, DecodesEveryRecordOfTheList) {
    const Encoded x = encode(elements);
    // The largest vertex number in the list is 42, so 50 points cover it. As every coordinate is
    // different, a wrong point cannot pass: point 42 is (83, 84).
    std::vector<float> coor(2 * 50);
    std::iota(coor.begin(), coor.end(), 1.0f); // point j: (2j-1, 2j)
    std::int32_t i = 1;
    for (const auto& e : elements) {
        SCOPED_TRACE(e.what);
        std::int32_t ncge = 0, nsd = 0, nbn = 0, nbp = 0;
        V nodes(30, -1), points(30, -1), refs(30, -1);
        std::vector<float> coorel(60, -1.0f);
        const std::int32_t start = i;
        // The position i is read and then moved to the next record, which is what carries the loop
        // through the list. The 1 says that points and nodes coincide, so the points come back
        // equal to the nodes.
        gen2d::clnop5(2, 1, V(x.n5.begin(), x.n5.begin() + x.lnop5), i, ncge, nsd, nbn, nodes, nbp,
                      points, coor, coorel, refs);
        EXPECT_EQ(i - start, static_cast<std::int32_t>(e.record.size()));
        EXPECT_EQ(ncge, e.code);
        EXPECT_EQ(nsd, e.sd);
        ASSERT_EQ(nbn, static_cast<std::int32_t>(e.verts.size()));
        EXPECT_EQ(V(nodes.begin(), nodes.begin() + nbn), e.verts);
        EXPECT_EQ(V(points.begin(), points.begin() + nbp), e.verts);
        for (std::int32_t k = 0; k < nbp; ++k) {
            EXPECT_EQ(coorel[2 * k], 2.0f * e.verts[k] - 1);
            EXPECT_EQ(coorel[2 * k + 1], 2.0f * e.verts[k]);
        }
        // The kind word follows the nodes, at index 4 + 3 = 7 for a triangle. A record without
        // references ends there, so the word may be read only when the number of reference words
        // is not 0.
        const std::int32_t kind = e.record[1] == 0 ? 0 : e.record[4 + e.verts.size()];
        // The expected list has full length whatever the kind. For the triangle with an edge
        // reference it is 0 5 0 for the edges and 0 0 0 for the vertices.
        V want;
        const auto nf = static_cast<std::size_t>(base::nbface(e.code));
        const auto na = static_cast<std::size_t>(base::nbaret(e.code));
        want.insert(want.end(), nf, 0);
        want.insert(want.end(), na, 0);
        want.insert(want.end(), e.verts.size(), 0);
        if (kind == 1) std::copy(e.frefs.begin(), e.frefs.end(), want.begin());
        // An edge part is stored with kinds 1 and 2 only, so the edge values 4 given for the
        // code-9 hinges come back as 0.
        if (kind == 1 || kind == 2) std::copy(e.erefs.begin(), e.erefs.end(), want.begin() + nf);
        if (kind != 0) std::copy(e.vrefs.begin(), e.vrefs.end(), want.begin() + nf + na);
        EXPECT_EQ(V(refs.begin(), refs.begin() + want.size()), want);
    }
    // One past the last word: the steps of the single records add up to the whole list.
    EXPECT_EQ(i, x.lnop5 + 1);
}

TEST(Clnop5, SeparatePointsAreDecoded) {
    // A quadrangle of 6 nodes carried by 4 points, with vertex references.
    const V n5 = {4, 5, 2, 6, 11, 12, 13, 14, 15, 16, 4, 1, 2, 3, 4, 3, 7, 0, 0, 8};
    const std::vector<float> coor = {0, 0, 1, 0, 1, 1, 0, 1};
    std::int32_t i = 1, ncge = 0, nsd = 0, nbn = 0, nbp = 0;
    V nodes(8), points(8), refs(8);
    std::vector<float> coorel(8);
    // With 0 as second argument the record holds its own point list after the nodes: 4 + 6 nodes,
    // 1 + 4 points and 5 reference words make 20, so i ends at 21. The vertex references go with
    // the 4 points, not the 6 nodes, and follow four zeros for the edges.
    gen2d::clnop5(2, 0, n5, i, ncge, nsd, nbn, nodes, nbp, points, coor, coorel, refs);
    EXPECT_EQ(i, 21);
    EXPECT_EQ(nbn, 6);
    EXPECT_EQ(nodes, (V{11, 12, 13, 14, 15, 16, 0, 0}));
    EXPECT_EQ(nbp, 4);
    EXPECT_EQ(V(points.begin(), points.begin() + 4), (V{1, 2, 3, 4}));
    EXPECT_EQ(coorel, (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(refs, (V{0, 0, 0, 0, 7, 0, 0, 8}));
    // The walk must be told of the separate points too, or it would take the point count for the
    // kind word and stop short of 21.
    EXPECT_EQ(gen2d::isnop5(n5, 1, 0), 21);
}

// The output arrays are small and the record may announce more than it holds, so clnop5 has to
// check the counts before it copies. In the first case 40 nodes are announced where 3 follow; in
// the third, point 4 is asked of a NOP4 with 3 points.
TEST(Clnop5DeathTest, InconsistentRecordsStopWithoutReadingOutside) {
    std::int32_t ncge, nsd, nbn, nbp;
    V nodes(8), points(8), refs(30);
    std::vector<float> coor = {0, 0, 1, 0, 1, 1}, coorel(16);
    struct Bad {
        const char* what;
        V n5;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {"node count beyond the array", {3, 0, 1, 40, 1, 2, 3}, "AU-DELA DU TABLEAU"},
        {"references beyond the array", {3, 9, 1, 3, 1, 2, 3, 2, 0}, "AU-DELA DU TABLEAU"},
        {"point beyond NOP4", {3, 0, 1, 3, 1, 2, 4}, "HORS DE NOP4"},
        {"unknown code", {12, 0, 1, 3, 1, 2, 3}, "CODE ELEMENT INCONNU"},
        {"more references than the code has", {2, 4, 1, 2, 1, 2, 3, 1, 1, 1}, "INCOMPATIBLES"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        // Each death statement runs in a child process, so nothing it changes comes back here and
        // the outputs can be shared by all the cases.
        std::int32_t i = 1;
        EXPECT_DEATH(
            meshtest::stdout_to_stderr();
            gen2d::clnop5(2, 1, b.n5, i, ncge, nsd, nbn, nodes, nbp, points, coor, coorel, refs),
            b.message);
    }
}

// comno5: copy and drop leading all-zero reference parts.
TEST(Comno5, DropsLeadingZeroParts) {
    struct Case {
        const char* what;
        std::int32_t ncopnp;
        V in, out;
    };
    const std::vector<Case> cases = {
        {"no references", 1, {3, 0, 1, 3, 1, 2, 3}, {3, 0, 1, 3, 1, 2, 3}},
        {"kind 1 kept",
         1,
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"kind 1 to kind 2",
         1,
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0},
         {5, 11, 1, 4, 1, 2, 3, 4, 2, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0}},
        {"kind 1 to kind 3",
         1,
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0},
         {5, 5, 1, 4, 1, 2, 3, 4, 3, 0, 0, 5, 0}},
        {"kind 1 all zero",
         1,
         {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {5, 0, 1, 4, 1, 2, 3, 4}},
        {"kind 2 to kind 3",
         1,
         {3, 7, 2, 3, 1, 2, 3, 2, 0, 0, 0, 1, 0, 0},
         {3, 4, 2, 3, 1, 2, 3, 3, 1, 0, 0}},
        {"kind 3 all zero", 1, {2, 3, 2, 2, 3, 4, 3, 0, 0}, {2, 0, 2, 2, 3, 4}},
        {"separate points, vertex refs by points",
         0,
         {3, 3, 1, 3, 7, 8, 9, 2, 1, 2, 3, 0, 0},
         {3, 0, 1, 3, 7, 8, 9, 2, 1, 2}},
        {"unknown kind kept",
         1,
         {3, 4, 1, 3, 1, 2, 3, 7, 0, 0, 0},
         {3, 4, 1, 3, 1, 2, 3, 7, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The output starts out as -5 and is longer than the input, so the check after the record
        // reads inside the vector.
        V out(c.in.size() + 2, -5);
        std::int32_t len = -1;
        gen2d::comno5(c.in, c.ncopnp, out, len);
        ASSERT_EQ(len, static_cast<std::int32_t>(c.out.size()));
        EXPECT_EQ(V(out.begin(), out.begin() + len), c.out);
        if (c.out[1] == 0 && c.in[1] != 0) {
            // When every part is zero, the kind has been written as 3 before the record is cut off
            // ahead of it. The word at out[len] is thus overwritten though it is not part of the
            // result, and a caller must go by len.
            EXPECT_EQ(out[len], 3) << "stale kind word";
        }
    }
}

// The output may be the input itself: a record never grows, so writing stays at or behind reading.
TEST(Comno5, PacksInPlace) {
    // Two records, the first compacted from kind 1 to kind 2, copied over themselves.
    V n5 = {5, 15, 1, 4, 1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 6,  0, 0, 0, 0, 3, 4, 1, 3, 1, 2, 3, 3, 0, 0, 0};
    std::int32_t l1 = 0, l2 = 0;
    gen2d::comno5(n5, 1, n5, l1);
    // The second record is read from index 23 and written from index 19. The two ranges overlap,
    // which works only because the words are copied from front to back.
    gen2d::comno5(std::span<const std::int32_t>(n5).subspan(23), 1,
                  std::span<std::int32_t>(n5).subspan(static_cast<std::size_t>(l1)), l2);
    EXPECT_EQ(l1, 19);
    EXPECT_EQ(l2, 7);
    EXPECT_EQ(V(n5.begin(), n5.begin() + l1 + l2),
              (V{5, 11, 1, 4, 1, 2, 3, 4, 2, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 3, 0, 1, 3, 1, 2, 3}));
}

// The spread is the highest minus the lowest node number of an element plus one, the largest over
// all elements: 12 - 3 + 1 = 10 in the first line. In the last one nodes 5 to 7 give 3; the point
// number 90 would give far more if it were counted.
TEST(Lpgdn, NodeSpread) {
    EXPECT_EQ(gen2d::lpgdn(V{3, 0, 1, 3, 7, 3, 12}, 1, 1), 10);
    EXPECT_EQ(gen2d::lpgdn(V{3, 0, 1, 3, 1, 2, 3, 3, 0, 1, 3, 2, 4, 3}, 2, 1), 3);
    // Points and references are passed over: only the nodes count.
    EXPECT_EQ(gen2d::lpgdn(V{3, 4, 1, 3, 5, 6, 7, 2, 1, 90, 3, 0, 0, 0, 2, 0, 1, 2, 8, 9, 0}, 2, 0),
              3);
}

// The last argument is the number of words to fill: a short text is padded with blanks up to it, a
// long one is cut.
TEST(Trchta, PacksFourCharactersPerWord) {
    V tab(4, 0);
    gen2d::trchta("ABCDEFGHIJ", tab, 4);
    EXPECT_EQ(tab, (V{base::chars_word("ABCD"), base::chars_word("EFGH"), base::chars_word("IJ  "),
                      base::chars_word("    ")}));
    V two(4, 0);
    gen2d::trchta("ABCDEFGHIJ", two, 2);
    // Only the two words asked for are written; the others keep their 0 and are not blanked.
    EXPECT_EQ(two, (V{base::chars_word("ABCD"), base::chars_word("EFGH"), 0, 0}));
    gen2d::trchta("ABCDEFGHIJ", two, 0);
    EXPECT_EQ(two[0], base::chars_word("ABCD"));
}

} // namespace
