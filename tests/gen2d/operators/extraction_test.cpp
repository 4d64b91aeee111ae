// The extraction of referenced faces of volume meshes, in process: one new element from a
// record (faces of a tetrahedron with nodes inside its edges), and a whole 3D mesh.
#include <gtest/gtest.h>

#include <array>

#include "base/mesh_tables.h"
#include "gen2d/operators/trcoac.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using meshtest::V;

// A tetrahedron record with two nodes inside each edge (nodes 101 .. 116: the vertices, then
// the edge blocks in edge order), face references (5, 0, 0, 0), edge references 21 .. 26 and
// point references 31 .. 34.
V tetrahedron_record() {
    V r = {5, 1 + 4 + 6 + 4, 9, 16};
    for (int k = 101; k <= 116; ++k)
        r.push_back(k);
    r.push_back(1);
    for (int v : {5, 0, 0, 0, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34})
        r.push_back(v);
    return r;
}

TEST(Trcoa2, FaceWhoseEdgesRunAgainstTheirDirection) {
    // Face 1 is (1, 3, 2); its edges are 3, 2 and 1, each run backwards, so the nodes of each
    // edge come in reverse stored order.
    std::array<std::int32_t, 27> nop2{};
    nop2[0] = 3;
    nop2[3] = 1;
    nop2[15] = 2;
    const V rec = tetrahedron_record();
    std::array<std::int32_t, 40> super{};
    std::int32_t lw = 0;
    ops::trcoa2(nop2, rec, 1, super, 3, lw);
    const V want = {3,   7,   9,   9, 101, 103, 102, 110, 109, 108,
                    107, 106, 105, 2, 23,  22,  21,  31,  33,  32};
    ASSERT_EQ(lw, static_cast<std::int32_t>(want.size()));
    EXPECT_EQ(V(super.begin() + 2, super.begin() + 2 + lw), want);
    EXPECT_EQ(super[0], 0); // nothing before the write position
    EXPECT_EQ(nop2[1], 33); // NDSR
    EXPECT_EQ(nop2[2], 9);  // NDSD
    EXPECT_EQ(nop2[4], 1);  // NE
    EXPECT_EQ(nop2[7], 1);  // NTRI
    EXPECT_EQ(nop2[13], 1); // NEF
    EXPECT_EQ(nop2[25], lw);
}

TEST(Trcoa2, FaceRunningWithTwoOfItsEdges) {
    // Face 3 is (1, 2, 4) with the edges 1, 5 and -4.
    std::array<std::int32_t, 27> nop2{};
    nop2[0] = 3;
    nop2[3] = 1;
    nop2[15] = 2;
    std::array<std::int32_t, 40> super{};
    std::int32_t lw = 0;
    ops::trcoa2(nop2, tetrahedron_record(), 3, super, 1, lw);
    EXPECT_EQ(V(super.begin(), super.begin() + 13),
              (V{3, 7, 9, 9, 101, 102, 104, 105, 106, 113, 114, 112, 111}));
    EXPECT_EQ(V(super.begin() + 13, super.begin() + lw), (V{2, 21, 25, 24, 31, 32, 34}));
}

TEST(Lookups, FaceTables) {
    EXPECT_EQ(ops::codefa(2, 6), 4);
    EXPECT_EQ(ops::codefa(4, 6), 3);
    EXPECT_EQ(ops::trcsom(3, 6, 7), 8);
    EXPECT_EQ(ops::aretfa(2, 2, 7), -12);
    EXPECT_EQ(ops::trcsom(2, 3, 3), 1);
}

TEST(Trcoac, ReferencedFaceOfATetrahedronMesh) {
    base::SuperArray M(100000);
    meshtest::init_super_array(M);
    const meshtest::MeshTable tet = {
        3,
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},
        {{5, 2, {1, 2, 3, 4}, {8, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {5, 0, 0, 0}}},
    };
    meshtest::build_nopo(M, tet, 1);
    const std::int32_t refs[1] = {5};
    ops::trcoac(M, refs, 1, 0, 1, 0, 2);
    base::Alnopo& t = base::alnopo;
    // The triangle (1, 3, 2) of the input, renumbered (1, 2, 3); only vertex 1 has a reference.
    EXPECT_EQ(meshtest::words(M, t.addr(5), t.len(5)), (V{3, 4, 2, 3, 1, 2, 3, 3, 8, 0, 0}));
    EXPECT_EQ(M[t.addr(2) + 4], 1);  // NE
    EXPECT_EQ(M[t.addr(2) + 7], 1);  // NTRI
    EXPECT_EQ(M[t.addr(2) + 14], 3); // NOE
    EXPECT_EQ(M[t.addr(2) + 21], 3); // NP
    ASSERT_EQ(t.len(4), 9);
    const std::vector<float> xyz(&M.r(t.addr(4)), &M.r(t.addr(4)) + 9);
    EXPECT_EQ(xyz, (std::vector<float>{0, 0, 0, 0, 1, 0, 1, 0, 0}));
    // "/NO2" lists the input numbers 1, 3, 2.
    const std::int32_t no = M[t.addr(1) + 1];
    EXPECT_EQ(meshtest::words(M, no, 3), (V{1, 3, 2}));
}

} // namespace
