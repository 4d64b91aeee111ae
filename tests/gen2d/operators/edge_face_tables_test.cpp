// The edge and face tables of small meshes: every edge and face numbered once, the sign of a
// repeated meeting, and the signed look-ups from an element's points.
#include <gtest/gtest.h>

#include <vector>

#include "base/sd_files.h"
#include "base/sd_types.h"
#include "gen2d/operators/edge_face_tables.h"
#include "tests/gen2d/driver/mesh_fixture.h"

namespace {

using V = std::vector<std::int32_t>;

struct Tables {
    base::SuperArray M{200000};
    base::Alnopo t;
    explicit Tables(const meshtest::MeshTable& mesh) {
        meshtest::init_super_array(M);
        meshtest::build_nopo(M, mesh, 1);
        std::int32_t nom = 0, iad = 0;
        base::sdrest(M, "NOPO", 0, 1, base::sd_table(t), base::NTAB_NOPO, nom, iad);
    }
};

TEST(EdgeTable, TwoTrianglesSharingAnEdge) {
    Tables m({2, {0, 0, 1, 0, 0, 1, 1, 1}, {{3, 1, {1, 2, 3}}, {3, 1, {2, 4, 3}}}});
    V are(40, 0), heads(4, 0);
    std::int32_t lare = 20;
    ops::caret2(m.M, m.t, are, lare, heads);
    ASSERT_EQ(lare, 5);
    // Edges in order of meeting: (1,2) (2,3) (1,3) (2,4) (3,4); the shared (2,3) negative.
    EXPECT_EQ(heads, (V{1, 2, 5, 0}));
    EXPECT_EQ(are[3], -3); // edge 2 holds the higher point 3, met twice
    EXPECT_EQ(are[1], 2);
    std::int32_t na = 0;
    ops::nosnar(are, heads, 2, 3, na);
    EXPECT_EQ(na, 2);
    ops::nosnar(are, heads, 3, 2, na);
    EXPECT_EQ(na, -2);
    ops::nosnar(are, heads, 4, 3, na);
    EXPECT_EQ(na, -5);
    // An edge the table does not hold stops the run.
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            ops::nosnar(are, heads, 1, 4, na);
        },
        testing::ExitedWithCode(1), "ERREUR NOSNAR : ARETE INCONNUE :      0     1     4");
}

TEST(EdgeTable, EdgeOfThreeTrianglesAfterEachBuilder) {
    Tables m({2,
              {0, 0, 1, 0, 0, 1, 1, 1, -1, -1},
              {{3, 1, {1, 2, 3}}, {3, 1, {2, 4, 3}}, {3, 1, {2, 5, 3}}}});
    V are(40, 0), heads(5, 0);
    std::int32_t lare = 20;
    ops::caret2(m.M, m.t, are, lare, heads);
    EXPECT_EQ(are[3], 3); // turned twice: positive again
    // caret3 from the same three triangles, every vertex flagged: negative.
    V are3(40, 0), heads3(5, 0);
    std::int32_t nar = 0;
    for (const V& tri : {V{1, 2, 3}, V{2, 4, 3}, V{2, 5, 3}})
        ops::caret3(3, V{1, 1, 1}, tri, are3, nar, heads3);
    EXPECT_EQ(nar, 7);
    EXPECT_EQ(are3[3], -3);
    // A flagged vertex registers its two edges only.
    V are4(20, 0), heads4(5, 0);
    std::int32_t n4 = 0;
    ops::caret3(3, V{0, 1, 0}, V{1, 2, 3}, are4, n4, heads4);
    EXPECT_EQ(n4, 2);
    std::int32_t na = 0;
    ops::nosnar(are4, heads4, 1, 2, na);
    EXPECT_EQ(na, 1);
    ops::nosnar(are4, heads4, 3, 2, na);
    EXPECT_EQ(na, -2);
}

TEST(EdgeTable, TableTooSmallStops) {
    Tables m({2, {0, 0, 1, 0, 0, 1}, {{3, 1, {1, 2, 3}}}});
    V are(4, 0), heads(3, 0);
    std::int32_t lare = 2;
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            ops::caret2(m.M, m.t, are, lare, heads);
        },
        testing::ExitedWithCode(1), "CARET2 : TAILLE DU TABLEAU DES ARETES TROP PETITE");
}

TEST(FaceTable, TwoTetrahedraSharingAFace) {
    Tables m({3,
              {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1},
              {{5, 1, {1, 2, 3, 4}}, {5, 1, {1, 3, 2, 5}}}});
    V fac(100, 0), heads(5, 0);
    std::int32_t lface = 100, nfac = 0, ntf = 0, nqf = 0, nfb = 0;
    ops::cface3(m.M, m.t, 0, fac, lface, nfac, ntf, nqf, nfb, heads);
    EXPECT_EQ(nfac, 7);
    EXPECT_EQ(ntf, 7);
    EXPECT_EQ(nqf, 0);
    EXPECT_EQ(nfb, 6);
    EXPECT_EQ(lface, 35);
    // The first face (1, 3, 2) is stored under 3 as (2, 1) and met again by the second element.
    EXPECT_EQ(heads[2], 1);
    EXPECT_EQ(fac[1], -2);
    EXPECT_EQ(fac[2], 1);
    std::int32_t isens = 0, num = 0;
    ops::nosfac(fac, heads, 1, 3, 2, 0, isens, num);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(isens, 2);
    ops::nosfac(fac, heads, 1, 2, 3, 0, isens, num);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(isens, -3);
    EXPECT_EXIT(
        {
            meshtest::stdout_to_stderr();
            ops::nosfac(fac, heads, 2, 4, 5, 0, isens, num);
        },
        testing::ExitedWithCode(1), "ERREUR NOSFAC : FACE INCONNUE :      0");
}

TEST(FaceTable, QuadrangularFaceStoredFromItsHighestPoint) {
    // A hexahedron whose face 1 (1, 4, 3, 2) holds the points (5, 9, 7, 2).
    std::vector<float> xyz(30, 0.0f);
    Tables m({3, xyz, {{7, 1, {5, 2, 7, 9, 1, 3, 4, 6}}}});
    V fac(100, 0), heads(10, 0);
    std::int32_t lface = 100, nfac = 0, ntf = 0, nqf = 0, nfb = 0;
    ops::cface3(m.M, m.t, 0, fac, lface, nfac, ntf, nqf, nfb, heads);
    EXPECT_EQ(nqf, 6);
    ASSERT_EQ(heads[8], 1);
    EXPECT_EQ((V{fac[1], fac[2], fac[3], fac[4]}), (V{7, 2, 5, 1}));
    // The later of two equal highest values is taken.
    std::int32_t isens = 0, num = 0;
    V f2(10, 0), h2(9, 0);
    f2[0] = 0;
    f2[1] = 3;
    f2[2] = 8;
    f2[3] = 0;
    f2[4] = 1;
    h2[7] = 1;
    ops::nosfac(f2, h2, 3, 8, 8, 0, isens, num);
    EXPECT_EQ(isens, 3);
}

TEST(Listen, EdgesAndFacesOfAnElement) {
    V edges(24, 0), faces(24, 0);
    ops::listen(6, V{11, 12, 13, 14, 15, 16}, edges, faces);
    EXPECT_EQ((V{edges[0], edges[1], edges[16], edges[17]}), (V{11, 12, 16, 14}));
    EXPECT_EQ((V{faces[0], faces[1], faces[2], faces[3]}), (V{11, 13, 12, 0}));
    EXPECT_EQ((V{faces[4], faces[5], faces[6], faces[7]}), (V{11, 14, 16, 13}));
    EXPECT_EQ(ops::somare(2, 4, 4), 1);
    EXPECT_EQ(ops::somare(1, 1, 2), 1);
}

} // namespace
