// The diagonal swaps over a stored mesh: poor triangles paired across the side opposite their
// largest angle and re-cut when the pair's summed quality rises.
#include <gtest/gtest.h>

#include <vector>

#include "base/sd_files.h"
#include "base/sd_types.h"
#include "gen2d/operators/diagonal_swaps.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using V = std::vector<std::int32_t>;

// The mesh built at level 1, swapped at level 1, and its NOP5 read back.
struct Swapped {
    base::SuperArray M{200000};
    V before, after;
    explicit Swapped(const meshtest::MeshTable& mesh) {
        meshtest::init_super_array(M);
        meshtest::build_nopo(M, mesh, 1);
        before = nop5();
        ops::swatri(M, 0, 1, 0, 1);
        after = nop5();
    }
    V nop5() {
        base::Alnopo t;
        std::int32_t nom = 0, iad = 0;
        base::sdrest(M, "NOPO", 0, 1, base::sd_table(t), base::NTAB_NOPO, nom, iad);
        return meshtest::words(M, t.addr(5), M[t.addr(2) + 25]);
    }
};

// Two flat triangles (0,0) (10,0) (5,.5) and (10,0) (0,0) (5,-.5) of quality 0.0864 whose
// largest angles face their shared side; flipped they score 0.3119 each.
meshtest::MeshTable flat_pair(std::int32_t sd2) {
    return {
        2,
        {0, 0, 10, 0, 5, 0.5f, 5, -0.5f},
        {{3, 1, {1, 2, 3}, {11, 12, 13}, {0, 5, 6}}, {3, sd2, {2, 1, 4}, {12, 11, 14}, {0, 7, 8}}}};
}

TEST(Swatri, TwoFlatTrianglesExchangeTheirDiagonal) {
    Swapped s(flat_pair(1));
    // (1, 4, 3) and (2, 3, 4); the outer sides keep their references, the new diagonal none.
    EXPECT_EQ(s.after, (V{3, 7, 1, 3, 1, 4, 3, 2, 7, 0, 6, 11, 14, 13, //
                          3, 7, 1, 3, 2, 3, 4, 2, 5, 0, 8, 12, 13, 14}));
}

TEST(Swatri, PairAcrossTwoSubDomainsStays) {
    Swapped s(flat_pair(2));
    EXPECT_EQ(s.after, s.before);
}

TEST(Swatri, GoodTrianglesAreLeftAlone) {
    Swapped s({2, {0, 0, 1, 0, 1, 1, 0, 1}, {{3, 1, {1, 2, 3}}, {3, 1, {1, 3, 4}}}});
    EXPECT_EQ(s.after, s.before);
}

TEST(Swatri, PoorTriangleFacingTheBoundaryGetsNoPair) {
    // The flat triangle's largest angle faces its side (1, 2), which no other element holds.
    Swapped s({2, {0, 0, 10, 0, 5, 0.5f, 5, 3}, {{3, 1, {1, 2, 3}}, {3, 1, {3, 2, 4}}}});
    EXPECT_EQ(s.after, s.before);
}

TEST(Swatri, NonConvexUnionIsNotFlipped) {
    // The second triangle lies on the far side of its own point 4, so the union is a dart:
    // the flipped triangles would turn the wrong way round.
    Swapped s({2, {0, 0, 10, 0, 5, 0.5f, 13, -0.2f}, {{3, 1, {1, 2, 3}}, {3, 1, {2, 1, 4}}}});
    EXPECT_EQ(s.after, s.before);
}

TEST(Swatri, TriangleAndQuadrangleRecut) {
    // The triangle a b c = (0,0) (10,0) (4,.5) on the quadrangle b a e f = (10,0) (0,0) (0,-5)
    // (10,-5): the best re-cut is the triangle (a, e, c) with the quadrangle (c, e, f, b).
    Swapped s({2,
               {0, 0, 10, 0, 4, 0.5f, 0, -5, 10, -5},
               {{3, 1, {1, 2, 3}, {31, 32, 33}, {0, 21, 22}},
                {4, 1, {2, 1, 4, 5}, {42, 41, 44, 45}, {0, 23, 24, 25}}}});
    EXPECT_EQ(s.after, (V{3, 7, 1, 3, 1, 4, 3, 2, 23, 0, 22, 41, 44, 33, //
                          4, 9, 1, 4, 3, 4, 5, 2, 2,  0, 24, 25, 21, 33, 44, 45, 42}));
}

} // namespace
