// The structured quadrangle mesher: directions and angles, the choice of the diagonals, the
// interpolation of the interior nodes, the element records, and whole meshes built through
// the interpreter (POIN, LIGN, QUAC) as NOP2, NOP4 and NOP5 words.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gen2d/driver/quac.h"
#include "interpreter_fixture.h"

namespace {

using V = std::vector<std::int32_t>;
using drivertest::nopo_array;
using drivertest::nopo_coordinates;
using drivertest::run_file;

TEST(QuacAngles, DirectionOfAVector) {
    struct Case {
        float xb, yb, ang;
    };
    const Case cases[] = {
        {1, 0, 0.0f},        {1, 1, 0.7853982f},   {0, 1, 1.5707963f}, {-1, 1, 2.3561945f},
        {-1, 0, 3.1415925f}, {-1, -1, 3.9269907f}, {0, -1, 4.712389f}, {1, -1, 5.497787f},
        {0, 0, 1.5707963f}, // a zero vector counts as upwards
    };
    for (const auto& c : cases) {
        float ang = -1;
        gen2d::angle1(0, c.xb, 0, c.yb, ang);
        EXPECT_NEAR(ang, c.ang, 2e-6) << c.xb << "," << c.yb;
    }
    // The vertical directions are the constants themselves, from any origin.
    float ang = 0;
    gen2d::angle1(3, 3, 2, 5, ang);
    EXPECT_EQ(ang, 1.5707963f);
    gen2d::angle1(3, 3, 5, 2, ang);
    EXPECT_EQ(ang, 4.712389f);
}

TEST(QuacAngles, AngleTurningCounterClockwiseFromCToB) {
    struct Case {
        float xb, yb, xc, yc, ang;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 1.5707963f},  // from east to north: a quarter turn
        {1, 0, 0, 1, 4.712389f},   // from north to east: three quarters
        {1, 0, 1, 0, 6.283185f},   // equal directions: a whole turn
        {-1, 0, 1, 0, 3.1415925f}, // opposite directions
    };
    for (const auto& c : cases) {
        float ang = 0;
        gen2d::angle2(ang, 0, c.xb, c.xc, 0, c.yb, c.yc);
        EXPECT_NEAR(ang, c.ang, 2e-6) << c.xb << "," << c.yb << " / " << c.xc << "," << c.yc;
    }
}

// A grid of 4 x 3 nodes (3 x 2 cells) whose node (i, j) lies at (i-1 + SHEAR (j-1), j-1):
// square cells for SHEAR 0, cells leaning to the left (largest angles at S1 and S3) for -0.5.
std::vector<float> lattice(float shear) {
    std::vector<float> c;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 3; ++j) {
            c.push_back(static_cast<float>(i - 1) + shear * static_cast<float>(j - 1));
            c.push_back(static_cast<float>(j - 1));
        }
    return c;
}

TEST(QuacDiagonals, ByOptionInCornerAndOtherCells) {
    // Cells in the order (1,1) (1,2) (2,1) (2,2) (3,1) (3,2); the corner cells are those of
    // columns 1 and 3, where the diagonal passes through the grid corner: 2 1 . . 1 2.
    struct Case {
        float shear;
        std::int32_t iopta;
        std::array<std::int32_t, 6> diag;
    };
    const Case cases[] = {
        {0.0f, 0, {1, 1, 1, 1, 1, 1}},  // square cells: four equal angles, the last one (S4)
        {-0.5f, 0, {2, 2, 2, 2, 2, 2}}, // largest angles at S1 and S3: through S3
        {0.0f, 1, {2, 1, 1, 1, 1, 2}},  {-0.5f, 1, {2, 1, 2, 2, 1, 2}},
        {-0.5f, 6, {2, 1, 2, 2, 1, 2}}, {-0.5f, 7, {2, 1, 2, 2, 1, 2}},
        {-0.5f, 2, {2, 1, 1, 1, 1, 2}}, {0.0f, 3, {2, 1, 2, 2, 1, 2}},
        {-0.5f, 4, {1, 1, 1, 1, 1, 1}}, {0.0f, 5, {2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        const auto coor = lattice(c.shear);
        std::array<std::int32_t, 6> got{};
        int k = 0;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 2; ++j)
                gen2d::trianq(j + 3 * (i - 1), 4, 3, coor, c.iopta,
                              got[static_cast<std::size_t>(k++)]);
        EXPECT_EQ(got, c.diag) << "shear " << c.shear << " option " << c.iopta;
    }
}

TEST(QuacDiagonals, OneCellTakesTheFirstCornerRule) {
    const std::vector<float> coor{0, 0, 0, 1, 1, 0, 1, 1};
    std::int32_t idiag = 0;
    gen2d::trianq(1, 2, 2, coor, 1, idiag);
    EXPECT_EQ(idiag, 2);
}

TEST(QuacRecords, TwoTrianglesOfACellByDiagonal) {
    // Cell with nodes 1 4 5 2, edge references 21..24, vertex references 31..34.
    const V quad{4, 9, 7, 4, 1, 4, 5, 2, 2, 21, 22, 23, 24, 31, 32, 33, 34};
    const V by_s2s4{3, 7, 7, 3, 1, 4, 2, 2, 21, 0,  24, 31, 32, 34,
                    3, 7, 7, 3, 4, 5, 2, 2, 22, 23, 0,  32, 33, 34};
    const V by_s1s3{3, 7, 7, 3, 1, 4, 5, 2, 21, 22, 0,  31, 32, 33,
                    3, 7, 7, 3, 1, 5, 2, 2, 0,  23, 24, 31, 33, 34};
    V tri(28, -1);
    gen2d::n5qn5t(quad, tri, 1);
    EXPECT_EQ(tri, by_s2s4);
    gen2d::n5qn5t(quad, tri, 2);
    EXPECT_EQ(tri, by_s1s3);
}

TEST(QuacRecords, QuadrangleRecordsOfTheCellsOfAGrid) {
    // 3 x 3 nodes; contour points 1..8 with references 101..108 and edge references 201..208.
    V refp, refl;
    for (int p = 1; p <= 8; ++p) {
        refp.push_back(100 + p);
        refl.push_back(200 + p);
    }
    struct Case {
        std::int32_t a;
        V record;
    };
    const Case cases[] = {
        {1, {4, 9, 5, 4, 1, 4, 5, 2, 2, 201, 0, 0, 208, 101, 102, 0, 108}},
        {2, {4, 9, 5, 4, 2, 5, 6, 3, 2, 0, 0, 206, 207, 108, 0, 106, 107}},
        {4, {4, 9, 5, 4, 4, 7, 8, 5, 2, 202, 203, 0, 0, 102, 103, 104, 0}},
        {5, {4, 9, 5, 4, 5, 8, 9, 6, 2, 0, 204, 205, 0, 0, 104, 105, 106}},
    };
    for (const auto& c : cases) {
        V quad(17, -1);
        std::int32_t len = 0;
        gen2d::consn5(c.a, 5, 3, 3, quad, refp, refl, len);
        EXPECT_EQ(len, 17);
        EXPECT_EQ(quad, c.record) << "cell " << c.a;
    }
}

// The coordinates of a grid of 3 x 3 nodes by node number, given its eight boundary nodes as
// (i, j, x, y); the middle node is left unset.
std::vector<float> three_by_three(const std::vector<std::array<float, 4>>& boundary) {
    std::vector<float> c(18, -7.0f);
    for (const auto& [i, j, x, y] : boundary) {
        const auto k = static_cast<std::size_t>(2 * (j + 3 * (i - 1)) - 2);
        c[k] = x;
        c[k + 1] = y;
    }
    return c;
}

TEST(QuacInterpolation, SquareAndSkewedTopSide) {
    // 3 x 3 nodes; side 3 has its middle node at x = 0.5 instead of 1.
    for (const float top : {1.0f, 0.5f}) {
        std::vector<float> c = three_by_three({{1, 1, 0, 0},
                                               {2, 1, 1, 0},
                                               {3, 1, 2, 0},
                                               {3, 2, 2, 1},
                                               {3, 3, 2, 2},
                                               {2, 3, top, 2},
                                               {1, 3, 0, 2},
                                               {1, 2, 0, 1}});
        std::vector<float> u(9, -1), v(9, -1);
        gen2d::cocarr(3, 3, c, u, v);
        // Parameters: side 1 at 0, 1/2, 1; side 3 at 0, top/2, 1; sides 2 and 4 at 0, 1/2, 1.
        // Interior node: u = a0 + da b0 with a0 = 1/2, da = top/2 - 1/2, b0 = 1/2, db = 0;
        // on side 3 the point at u lies on its second piece: x = 0.5 + 1.5 (u - 0.25) / 0.75.
        const float uu = 0.5f + (top / 2 - 0.5f) * 0.5f;
        EXPECT_NEAR(u[4], uu, 1e-6);
        EXPECT_NEAR(v[4], 0.5f, 1e-6);
        EXPECT_NEAR(c[8], top == 1.0f ? 1.0f : 0.75f, 1e-6);
        EXPECT_NEAR(c[9], 1.0f, 1e-6);
        const std::vector<float> side_u{0, 0, 0, 0.5f, uu, top / 2, 1, 1, 1};
        const std::vector<float> side_v{0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
        for (std::size_t k = 0; k < 9; ++k) {
            EXPECT_NEAR(u[k], side_u[k], 1e-6) << "u of node " << k + 1;
            EXPECT_NEAR(v[k], side_v[k], 1e-6) << "v of node " << k + 1;
        }
    }
}

TEST(QuacInterpolation, CrossingOfTwoSlantedParameterLines) {
    // The square of side 4 with unevenly spaced sides: side 1 through (1,0), side 3 through
    // (3,4), side 4 through (0,1), side 2 through (4,3). Then a0 = b0 = 1/4, da = db = 1/2,
    // D = 3/4 and u = v = (1/4 + 1/8) / (3/4) = 1/2; the side points at 1/2 are (0,2), (4,2),
    // (2,0) and (2,4), and the interior node is at 2 + 2 - 2 = 2 in x and in y.
    std::vector<float> c = three_by_three({{1, 1, 0, 0},
                                           {2, 1, 1, 0},
                                           {3, 1, 4, 0},
                                           {3, 2, 4, 3},
                                           {3, 3, 4, 4},
                                           {2, 3, 3, 4},
                                           {1, 3, 0, 4},
                                           {1, 2, 0, 1}});
    std::vector<float> u(9, -1), v(9, -1);
    gen2d::cocarr(3, 3, c, u, v);
    EXPECT_NEAR(u[4], 0.5f, 1e-6);
    EXPECT_NEAR(v[4], 0.5f, 1e-6);
    EXPECT_NEAR(c[8], 2.0f, 1e-5);
    EXPECT_NEAR(c[9], 2.0f, 1e-5);
}

// POIN and LIGN of a square of side S with corner references 1..4 and lines 1..4 (references
// 11..14) of N nodes each, counter-clockwise from the origin.
std::string square(int s, int n, int refs = 1) {
    const std::string S = std::to_string(s) + ".";
    std::string t = "POIN 0 4\n";
    t += "1 " + std::to_string(1 * refs) + " 0. 0.\n2 " + std::to_string(2 * refs) + " " + S +
         " 0.\n3 " + std::to_string(3 * refs) + " " + S + " " + S + "\n4 " +
         std::to_string(4 * refs) + " 0. " + S + "\n";
    t += "LIGN 0 4\n";
    const int ends[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
    for (int l = 1; l <= 4; ++l)
        t += std::to_string(l) + " " + std::to_string(n) + " " + std::to_string(ends[l - 1][0]) +
             " " + std::to_string(ends[l - 1][1]) + " " + std::to_string((10 + l) * refs) +
             " 0 1.\n";
    return t;
}

TEST(QuacMesh, SquareIntoTwoByTwoQuadrangles) {
    (void)run_file("'QUAC'\n" + square(2, 3) + "QUAC 0 41 1 4 1\n1 2 3 4\n3 1\nFIN\n");
    const V nop2{2, 14, 1, 1, 4, 0, 0, 0, 4, 0, 0, 0, 0, 4, 9, 0, 0, 0, 0, 0, 0, 9, 2, 5, 0, 68, 1};
    EXPECT_EQ(nopo_array(41, 2), nop2);
    EXPECT_TRUE(nopo_array(41, 3).empty());
    // Nodes by column: (0,0) (0,1) (0,2), (1,0) (1,1) (1,2), (2,0) (2,1) (2,2).
    const std::vector<float> coor{0, 0, 0, 1, 0, 2, 1, 0, 1, 1, 1, 2, 2, 0, 2, 1, 2, 2};
    EXPECT_EQ(nopo_coordinates(41), coor);
    const V nop5{4, 9,  1, 4,  1, 4,  5,  2,  2, 11, 0, 0, 14, 1, 11, 0,  14, 4, 9, 1,  4,  2,  5,
                 6, 3,  2, 0,  0, 13, 14, 14, 0, 13, 4, 4, 9,  1, 4,  4,  7,  8, 5, 2,  11, 12, 0,
                 0, 11, 2, 12, 0, 4,  9,  1,  4, 5,  8, 9, 6,  2, 0,  12, 13, 0, 0, 12, 3,  13};
    EXPECT_EQ(nopo_array(41, 5), nop5);
}

TEST(QuacMesh, SquareIntoTrianglesByTheCornerRule) {
    (void)run_file("'QUAC'\n" + square(2, 3) + "QUAC 0 42 1 4 1\n1 2 3 4\n3,-1\nFIN\n");
    const V nop2{2, 14, 1, 1, 8, 0, 0, 8, 0, 0, 0, 0,   0, 8,
                 9, 0,  0, 0, 0, 0, 0, 9, 2, 5, 0, 112, 1};
    EXPECT_EQ(nopo_array(42, 2), nop2);
    // Cells (1,1) and (2,2) cut along S1S3, (1,2) and (2,1) along S2S4.
    const V nop5{3, 7, 1, 3, 1, 4, 5, 2, 11, 0,  0,  1,  11, 0,  //
                 3, 7, 1, 3, 1, 5, 2, 2, 0,  0,  14, 1,  0,  14, //
                 3, 7, 1, 3, 2, 5, 3, 2, 0,  0,  14, 14, 0,  4,  //
                 3, 7, 1, 3, 5, 6, 3, 2, 0,  13, 0,  0,  13, 4,  //
                 3, 7, 1, 3, 4, 7, 5, 2, 11, 0,  0,  11, 2,  0,  //
                 3, 7, 1, 3, 7, 8, 5, 2, 12, 0,  0,  2,  12, 0,  //
                 3, 7, 1, 3, 5, 8, 9, 2, 0,  12, 0,  0,  12, 3,  //
                 3, 7, 1, 3, 5, 9, 6, 2, 0,  13, 0,  0,  3,  13};
    EXPECT_EQ(nopo_array(42, 5), nop5);
}

TEST(QuacMesh, InteriorCellsHaveNoReferencePart) {
    (void)run_file("'QUAC'\n" + square(3, 4) + "QUAC 0 43 7 4 1\n1 2 3 4\n4 1\nFIN\n");
    const V nop2 = nopo_array(43, 2);
    ASSERT_EQ(nop2.size(), 27u);
    EXPECT_EQ(nop2[2], 7);    // NDSD
    EXPECT_EQ(nop2[4], 9);    // NE
    EXPECT_EQ(nop2[13], 8);   // NEF: the cells along the contour
    EXPECT_EQ(nop2[14], 16);  // NOE
    EXPECT_EQ(nop2[25], 144); // LNOP5: 8 boundary cells of 17 words, the middle one of 8
    const V nop5 = nopo_array(43, 5);
    ASSERT_EQ(nop5.size(), 144u);
    // The middle cell (2, 2), fifth in order, after four full records.
    const V middle{4, 0, 7, 4, 6, 10, 11, 7};
    EXPECT_EQ(V(nop5.begin() + 68, nop5.begin() + 76), middle);
    const std::vector<float> coor = nopo_coordinates(43);
    ASSERT_EQ(coor.size(), 32u);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const std::size_t k = static_cast<std::size_t>(2 * (j + 4 * (i - 1)) - 2);
            EXPECT_NEAR(coor[k], static_cast<float>(i - 1), 1e-6);
            EXPECT_NEAR(coor[k + 1], static_cast<float>(j - 1), 1e-6);
        }
}

TEST(QuacMesh, WithoutReferencesEveryRecordIsShort) {
    (void)run_file("'QUAC'\n" + square(2, 3, 0) + "QUAC 0 44 1 4 1\n1 2 3 4\n3 4\nFIN\n");
    const V nop2 = nopo_array(44, 2);
    ASSERT_EQ(nop2.size(), 27u);
    EXPECT_EQ(nop2[1], 0);      // NDSR
    EXPECT_EQ(nop2[7], 8);      // NTRI: option 4 is a triangle option
    EXPECT_EQ(nop2[8], 0);      // NQUA
    EXPECT_EQ(nop2[25], 8 * 7); // LNOP5
    const V nop5 = nopo_array(44, 5);
    ASSERT_EQ(nop5.size(), 56u);
    // Every cell cut along S2S4: the first cell gives (1, 4, 2) and (4, 5, 2).
    EXPECT_EQ(V(nop5.begin(), nop5.begin() + 14), (V{3, 0, 1, 3, 1, 4, 2, 3, 0, 1, 3, 4, 5, 2}));
}

TEST(QuacMesh, RectangleOfOneRowOfCells) {
    const std::string rect = "POIN 0 4\n1 1 0. 0.\n2 2 2. 0.\n3 3 2. 1.\n4 4 0. 1.\n"
                             "LIGN 0 4\n1 3 1 2 11 0 1.\n2 2 2 3 12 0 1.\n3 3 3 4 13 0 1.\n"
                             "4 2 4 1 14 0 1.\n";
    (void)run_file("'RECT'\n" + rect + "QUAC 0 45 1 4 1\n1 2 3 4\n3 1\nFIN\n");
    const V nop2 = nopo_array(45, 2);
    ASSERT_EQ(nop2.size(), 27u);
    EXPECT_EQ(nop2[4], 2);  // NE: IMAX 3, JMAX 2
    EXPECT_EQ(nop2[13], 2); // NEF
    EXPECT_EQ(nop2[14], 6);
    const V nop5{4, 9, 1, 4, 1, 3, 4, 2, 2, 11, 0,  13, 14, 1,  11, 13, 4,
                 4, 9, 1, 4, 3, 5, 6, 4, 2, 11, 12, 13, 0,  11, 2,  3,  13};
    EXPECT_EQ(nopo_array(45, 5), nop5);
}

TEST(QuacMesh, OneCellCutByTheCornerRule) {
    // Lines of 2 nodes: IMAX = JMAX = 2, one cell 1 3 4 2 holding all four corners; option
    // -1 takes the corner rule, whose first case, the corner (1, 1), cuts along S1S3. The
    // cell's edges lie on lines 1..4 (11..14), its vertices are the points 1..4.
    (void)run_file("'QUAC'\n" + square(2, 2) + "QUAC 0 47 1 4 1\n1 2 3 4\n2 -1\nFIN\n");
    const V nop2{2, 14, 1, 1, 2, 0, 0, 2, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 4, 2, 4, 0, 28, 1};
    EXPECT_EQ(nopo_array(47, 2), nop2);
    EXPECT_EQ(nopo_coordinates(47), (std::vector<float>{0, 0, 0, 2, 2, 0, 2, 2}));
    const V nop5{3, 7, 1, 3, 1, 3, 4, 2, 11, 12, 0,  1, 2, 3, //
                 3, 7, 1, 3, 1, 4, 2, 2, 0,  13, 14, 1, 3, 4};
    EXPECT_EQ(nopo_array(47, 5), nop5);
}

TEST(QuacListing, ParametersAndContourTableAtLevelThree) {
    // QUAC at level 4 runs at 3: the banner with the title, the parameters, the counts of the
    // sides and the table of the 8 contour points, two to a line, between two heading blocks.
    const std::string listing =
        run_file("'LISTE'\n" + square(2, 3) + "QUAC 4 48 1 4 1\n1 2 3 4\n3 1\nFIN\n");
    const std::string amps = " " + std::string(78, '&'), dashes = " " + std::string(78, '-');
    const std::string heading =
        " | SOMMET |      X       |      Y       | SOMMET |      X       |      Y";
    const std::vector<std::string> want{
        " MODULE QUACOO : LISTE",
        amps,
        "",
        " S.D.S. NOPO           (NFNOPO ET NINOPO) :      0    48",
        " NOMBRE DE POINTS DU COTE 1 ET 3   (IMAX) :      3",
        " NOMBRE DE POINTS DU COTE 2 ET 4   (JMAX) :      3",
        " OPTION DE GENERATION DES ELEMENTS (IOPT) :      1",
        " NUMERO DE SOUS DOMAINE           (NDSDE) :      1",
        " NOMBRE DE SOMMETS SUR LES COTES HORIZONTAUX (IMAX) :     3",
        " NOMBRE DE SOMMETS SUR LES COTES VERTICAUX   (JMAX) :     3",
        "",
        " COORDONNEES DES SOMMETS :",
        "",
        dashes,
        heading,
        dashes,
        // Each point as I6 and two G12.5 fields.
        " |      1 |   0.0000     |   0.0000     |      2 |   1.0000     |   0.0000     |",
        " |      3 |   2.0000     |   0.0000     |      4 |   2.0000     |   1.0000     |",
        " |      5 |   2.0000     |   2.0000     |      6 |   1.0000     |   2.0000     |",
        " |      7 |   0.0000     |   2.0000     |      8 |   0.0000     |   1.0000     |",
        "",
        dashes,
        heading,
        dashes,
        amps,
        " FIN DU MODULE QUACOO",
        amps,
        "",
    };
    EXPECT_EQ(drivertest::listing_lines(listing, want[0], want.size()), want) << listing;
    // The banner's first row stands just before the title line.
    EXPECT_NE(listing.find(amps + "\n MODULE QUACOO : LISTE"), std::string::npos);
}

TEST(QuacMesh, ContourListedFromALaterLineAndBackwards) {
    // The same square given from line 3, lines 2 and 1 run backwards: NS1L -1 starts line 3
    // at its second end (point 4), so the contour runs 4 3 2 1 4, clockwise.
    (void)run_file("'QUAC'\n" + square(2, 3) + "QUAC 0 46 1 4,-1\n3 2 1 4\n3 1\nFIN\n");
    const std::vector<float> coor = nopo_coordinates(46);
    ASSERT_EQ(coor.size(), 18u);
    // Side 1 of the grid is line 3 from (0,2) to (2,2), side 4 line 4 from (0,0) up to (0,2).
    EXPECT_EQ(coor[0], 0.0f);
    EXPECT_EQ(coor[1], 2.0f);
    EXPECT_EQ(coor[12], 2.0f); // node 7 = (3, 1): the end of side 1
    EXPECT_EQ(coor[13], 2.0f);
    EXPECT_EQ(coor[4], 0.0f); // node 3 = (1, 3): point 1
    EXPECT_EQ(coor[5], 0.0f);
    const V nop5 = nopo_array(46, 5);
    ASSERT_GE(nop5.size(), 17u);
    EXPECT_EQ(V(nop5.begin() + 9, nop5.begin() + 17), (V{13, 0, 0, 14, 4, 13, 0, 14}));
}

} // namespace
