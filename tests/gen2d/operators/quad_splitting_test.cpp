// The splitting of the quadrangles that the quality measure refuses, on meshes built in M.
#include <gtest/gtest.h>

#include <vector>

#include "base/sd_files.h"
#include "base/sd_types.h"
#include "gen2d/operators/quad_splitting.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using V = std::vector<std::int32_t>;

// Does all its work in the constructor: a test gives a mesh and then compares the copied tables.
// NOPO is looked up after sunoco has run, so the addresses and sizes are those of the result.
struct Split {
    base::SuperArray M{200000};
    V nop2, nop5;
    explicit Split(const meshtest::MeshTable& mesh) {
        meshtest::init_super_array(M);
        meshtest::build_nopo(M, mesh, 1);
        ops::sunoco(M, 0, 1, 0, 1);
        base::Alnopo t;
        std::int32_t nom = 0, iad = 0;
        base::sdrest(M, "NOPO", 0, 1, base::sd_table(t), base::NTAB_NOPO, nom, iad);
        nop2 = meshtest::words(M, t.addr(2), 27);
        // The length of nop5 is word 25 of nop2, so nop2 has to be copied first.
        nop5 = meshtest::words(M, t.addr(5), nop2[25]);
    }
};

// Cutting 1-3 gives two counter-clockwise halves of area 0.15 each; cutting 2-4 would turn (2, 3,
// 4) clockwise, with area -0.2.
TEST(Sunoco, ReflexThirdVertexCutAlongTheFirstDiagonal) {
    Split s({2, {0, 0, 1, 0, 0.3f, 0.3f, 0, 1}, {{4, 1, {1, 2, 3, 4}}}});
    // Without references a triangle takes 7 words; its second word, 0, counts the reference words
    // that follow the nodes.
    EXPECT_EQ(s.nop5, (V{3, 0, 1, 3, 1, 2, 3, 3, 0, 1, 3, 3, 4, 1}));
    EXPECT_EQ(s.nop2[4], 2); // NE
    EXPECT_EQ(s.nop2[7], 2); // NTRI
    EXPECT_EQ(s.nop2[8], 0); // NQUA
    EXPECT_EQ(s.nop2[13], 0);
}

TEST(Sunoco, ReflexFourthVertexCutAlongTheSecondDiagonal) {
    // The same shape numbered from (0, 1): the triangle (1, 2, 3) would be fine, (3, 4, 1) not.
    Split s({2, {0, 1, 0, 0, 1, 0, 0.3f, 0.3f}, {{4, 1, {1, 2, 3, 4}}}});
    EXPECT_EQ(s.nop5, (V{3, 0, 1, 3, 2, 3, 4, 3, 0, 1, 3, 4, 1, 2}));
}

TEST(Sunoco, ReferencesOnTheFirstSideOnly) {
    Split s({2, {0, 0, 1, 0, 0.3f, 0.3f, 0, 1}, {{4, 1, {1, 2, 3, 4}, {}, {9, 0, 0, 0}}}});
    // The 7 reference words are the leading 2, three sides and three vertices. The 9 stays on side
    // 1-2; the second triangle has nothing to carry and stays short.
    EXPECT_EQ(s.nop5, (V{3, 7, 1, 3, 1, 2, 3, 2, 9, 0, 0, 0, 0, 0, //
                         3, 0, 1, 3, 3, 4, 1}));
    EXPECT_EQ(s.nop2[13], 1);
}

TEST(Sunoco, AcceptedQuadranglesAndTrianglesAreCopied) {
    // The unit square and a triangle beside it; then a flat but convex quadrangle, refused.
    Split s({2,
             {0, 0, 1, 0, 1, 1, 0, 1, 2, 0, 10, 2, 10, 2.1f, 0, 2.1f},
             {{4, 1, {1, 2, 3, 4}, {1, 0, 0, 0}}, {3, 1, {2, 5, 3}}, {4, 2, {4, 6, 7, 8}}}});
    // The square takes 13 words and the triangle 7; word 21 opens the first half of the flat
    // quadrangle. Stops here if the table is shorter, since the range below would run past its
    // end.
    ASSERT_GE(s.nop5.size(), 21u);
    EXPECT_EQ(V(s.nop5.begin(), s.nop5.begin() + 21),
              (V{4, 5, 1, 4, 1, 2, 3, 4, 3, 1, 0, 0, 0, 3, 0, 1, 3, 2, 5, 3, 3}));
    EXPECT_EQ(s.nop2[4], 4); // NE: the flat one became two triangles
    EXPECT_EQ(s.nop2[7], 3);
    EXPECT_EQ(s.nop2[8], 1);
    // Splitting adds no point.
    EXPECT_EQ(s.nop2[14], 8); // NOE
}

// EXPECT_EXIT matches its pattern against stderr of the child process, hence the redirection
// before the call.
TEST(Sunoco, OtherElementKindStops) {
    base::SuperArray M{200000};
    meshtest::init_super_array(M);
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 1, 1}, {{3, 1, {1, 2, 3}}, {2, 1, {1, 3}}}}, 1);
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            ops::sunoco(M, 0, 1, 0, 2);
        },
        testing::ExitedWithCode(1),
        "ERREUR SUNOCO : L'ELEMENT      2 N'EST NI UN TRIANGLE, NI UN QUADRANGLE");
}

// The flag is changed in M itself, at the address sdrest returns, because sunoco reads M.
TEST(Sunoco, NodesOtherThanPointsStop) {
    base::SuperArray M{200000};
    meshtest::init_super_array(M);
    meshtest::build_nopo(M, {2, {0, 0, 1, 0, 1, 1, 0, 1}, {{4, 1, {1, 2, 3, 4}}}}, 1);
    base::Alnopo t;
    std::int32_t nom = 0, iad = 0;
    base::sdrest(M, "NOPO", 0, 1, base::sd_table(t), base::NTAB_NOPO, nom, iad);
    M[t.addr(2) + 3] = 0; // NCOPNP
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            ops::sunoco(M, 0, 1, 0, 1);
        },
        testing::ExitedWithCode(1), " %% ERREUR SUNOCO : POINTS ET NOEUDS NE COINCIDENT PAS\\.");
}

} // namespace
