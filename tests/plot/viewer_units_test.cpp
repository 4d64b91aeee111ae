// The viewer's routines that work on arrays alone: node coordinates of elements whose nodes
// are not their points, the orientation checks, the sorted reference lists and the key lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "plot/area_check.h"
#include "plot/help_menus.h"
#include "plot/mesh_questions.h"
#include "plot/node_coordinates.h"
#include "plot/node_moving.h"
#include "runtime/units.h"

namespace {

using V = std::vector<std::int32_t>;
using F = std::vector<float>;

std::string printed(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    rt::flush_all();
    return testing::internal::GetCapturedStdout();
}

// The unit tetrahedron.
const F TET = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// The unit cube, bottom face counter-clockwise seen from above, then the top face.
F unit_cube() {
    F cube;
    for (int k = 0; k < 8; ++k) {
        const int b = k % 4;
        cube.push_back(b == 1 || b == 2 ? 1.f : 0.f);
        cube.push_back(b >= 2 ? 1.f : 0.f);
        cube.push_back(k >= 4 ? 1.f : 0.f);
    }
    return cube;
}

TEST(NodeCoordinates, QuadraticTetrahedronListingItsVerticesGetsTheEdgeMidpoints) {
    const V nodes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    F out(30, -1);
    plot::InteriorTable table{};
    plot::corno1(3, 1, 0, 0, table, 5, 10, nodes, 4, V{1, 2, 3, 4}, TET, out, 0);
    // Edges (1,2) (2,3) (3,1) (1,4) (2,4) (3,4).
    const F expected = {0,    0,    0, 1, 0,    0, 0, 1, 0,    0,    0, 1,    0.5f, 0,    0,
                        0.5f, 0.5f, 0, 0, 0.5f, 0, 0, 0, 0.5f, 0.5f, 0, 0.5f, 0,    0.5f, 0.5f};
    EXPECT_EQ(out, expected);
}

TEST(NodeCoordinates, TwoNodesPerEdgeSitAtTheGaussPoints) {
    // A triangle whose nodes are only the six edge nodes (flag 1).
    const F tri = {0, 0, 0, 3, 0, 0, 0, 3, 0};
    const V nodes = {1, 2, 3, 4, 5, 6};
    F out(18, -1);
    plot::InteriorTable table{};
    plot::corno1(3, 2, 0, 0, table, 3, 6, nodes, 3, V{1, 2, 3}, tri, out, 1);
    EXPECT_FLOAT_EQ(out[0], 3 * 0.21132487f);
    EXPECT_FLOAT_EQ(out[3], 3 * 0.7886751f);
    // Not at the thirds of the edge.
    EXPECT_GT(std::abs(out[0] - 1.0f), 0.3f);
    // Second edge from (3, 0) to (0, 3).
    EXPECT_FLOAT_EQ(out[6], 3 * 0.7886751f);
    EXPECT_FLOAT_EQ(out[7], 3 * 0.21132487f);
}

TEST(NodeCoordinates, HexahedronFaceAndInteriorNodes) {
    const F cube = unit_cube();
    // Eight vertices, six face centres, one interior node.
    V nodes(15);
    for (int k = 0; k < 15; ++k)
        nodes[static_cast<std::size_t>(k)] = k + 1;
    plot::InteriorTable table{};
    std::int32_t flag = 0;
    plot::noefac(7, 0, 0, 1, 0, 0, 1, table, flag);
    EXPECT_EQ(table[6][2], 1);
    F out(45, -1);
    plot::corno1(3, 0, 0, 1, table, 7, 15, nodes, 8, V{1, 2, 3, 4, 5, 6, 7, 8}, cube, out, 0);
    // Face 1 (1,4,3,2) is the bottom, face 4 (5,6,7,8) the top.
    EXPECT_EQ(F(out.begin() + 24, out.begin() + 27), (F{0.5f, 0.5f, 0}));
    EXPECT_EQ(F(out.begin() + 33, out.begin() + 36), (F{0.5f, 0.5f, 1}));
    EXPECT_EQ(F(out.begin() + 42, out.end()), (F{0.5f, 0.5f, 0.5f}));
}

TEST(NodeCoordinates, UnsupportedLayoutsLeaveTheNodesAndSaySo) {
    const V nodes = {1, 2, 3};
    F out(9, -1);
    plot::InteriorTable table{};
    const std::string said = printed([&] {
        // A segment has no edge rule.
        plot::corno1(3, 1, 0, 0, table, 2, 3, nodes, 2, V{1, 2}, F{0, 0, 0, 1, 0, 0}, out, 1);
    });
    EXPECT_NE(said.find(" %% ERREUR CORNO1 : CAS NON TRAITE "), std::string::npos);
    EXPECT_EQ(out, F(9, -1));
}

TEST(NodeCoordinates, FacesByElementCode) {
    const int expected[7][2] = {{0, 0}, {0, 0}, {1, 0}, {0, 1}, {4, 0}, {2, 3}, {0, 6}};
    for (int c = 1; c <= 7; ++c) {
        std::int32_t t = 0, q = 0;
        plot::typfac(c, t, q);
        EXPECT_EQ(t, expected[c - 1][0]) << c;
        EXPECT_EQ(q, expected[c - 1][1]) << c;
    }
    std::int32_t t = 0, q = 0;
    plot::typfac(9, t, q);
    EXPECT_EQ(t, -100);
}

// A NOP2 of 27 words for NE elements in dimension NDIM, nodes equal to points.
V nop2(std::int32_t ndim, std::int32_t ne, std::int32_t np) {
    V w(27, 0);
    w[0] = ndim;
    w[3] = 1;
    w[4] = ne;
    w[21] = np;
    return w;
}

struct Check {
    std::int32_t nerr = 0, nchecked = 0;
    std::string said;
};
Check check2d(const V& n2, const F& n4, const V& n5) {
    Check c;
    c.said = printed([&] { plot::volu2d({n2, n4, n5}, c.nerr, c.nchecked); });
    return c;
}
Check check3d(const V& n2, const F& n4, const V& n5) {
    Check c;
    c.said = printed([&] { plot::volu3d({n2, n4, n5}, c.nerr, c.nchecked); });
    return c;
}

TEST(AreaCheck, ClockwiseAndFlatTrianglesAreBothReported) {
    const F pts = {0, 0, 1, 0, 1, 1, 2, 0};
    // Counter-clockwise, clockwise, flat (points 1, 2, 4 on a line).
    const V n5 = {3, 0, 1, 3, 1, 2, 3, 3, 0, 1, 3, 1, 3, 2, 3, 0, 1, 3, 1, 2, 4};
    const Check c = check2d(nop2(2, 3, 4), pts, n5);
    EXPECT_EQ(c.nerr, 2);
    EXPECT_EQ(c.nchecked, 3);
    EXPECT_NE(c.said.find(" %% ERREUR VOLU2D : ELEMENTS DE SURFACE NEGATIVE\n"
                          " L'ELEMENT     2 DE CODE      3 A POUR SURFACE :   -1.000000    \n"
                          " L'ELEMENT     3 DE CODE      3 A POUR SURFACE :    0.000000    \n"),
              std::string::npos)
        << c.said;
}

TEST(AreaCheck, SegmentsAloneAreNotCounted) {
    const Check c = check2d(nop2(2, 1, 2), F{0, 0, 1, 0}, V{2, 0, 1, 2, 1, 2});
    EXPECT_EQ(c.nerr, 0);
    EXPECT_EQ(c.nchecked, 0);
    EXPECT_EQ(c.said, "");
}

TEST(AreaCheck, EveryCornerOfAHexahedronIsTested) {
    const F cube = unit_cube();
    const V hex = {7, 0, 1, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(check3d(nop2(3, 1, 8), cube, hex).nerr, 0);
    // Vertex 7 pushed below the bottom face: the first corner still turns the right way.
    F bent = cube;
    bent[20] = -2;
    const Check c = check3d(nop2(3, 1, 8), bent, hex);
    EXPECT_EQ(c.nerr, 1);
    EXPECT_NE(c.said.find("\n %% ERREUR VOLU3D : ELEMENTS DE VOLUME NEGATIF\n\n"
                          "  L'ELEMENT     1 DE CODE      7 A POUR VOLUME : "),
              std::string::npos)
        << c.said;
    // A tetrahedron listed the wrong way round.
    EXPECT_EQ(check3d(nop2(3, 1, 4), TET, V{5, 0, 1, 4, 1, 3, 2, 4}).nerr, 1);
    EXPECT_EQ(check3d(nop2(3, 1, 4), TET, V{5, 0, 1, 4, 1, 2, 3, 4}).nerr, 0);
}

TEST(AreaCheck, ProductsBeyondTheSinglePrecisionRangeKeepTheirSign) {
    // Points whose products of differences overflow single precision (1e60): both products
    // of the clockwise triangle would be infinite and their difference no number.
    const F pts = {0, 0, 1e30f, 2e30f, 1e30f, 1e30f};
    const Check cw = check2d(nop2(2, 1, 3), pts, V{3, 0, 1, 3, 1, 2, 3});
    EXPECT_EQ(cw.nerr, 1);
    EXPECT_NE(cw.said.find(" A POUR SURFACE : "), std::string::npos) << cw.said;
    EXPECT_NE(cw.said.find("E+61"), std::string::npos) << cw.said;
    EXPECT_EQ(check2d(nop2(2, 1, 3), pts, V{3, 0, 1, 3, 1, 3, 2}).nerr, 0);
    // The same for a tetrahedron: the triple product is 1e60 at coordinates of 1e20.
    F big = TET;
    for (float& x : big)
        x *= 1e20f;
    EXPECT_EQ(check3d(nop2(3, 1, 4), big, V{5, 0, 1, 4, 1, 3, 2, 4}).nerr, 1);
    EXPECT_EQ(check3d(nop2(3, 1, 4), big, V{5, 0, 1, 4, 1, 2, 3, 4}).nerr, 0);
}

TEST(AreaCheck, ACoordinateThatIsNotFiniteIsAWrongElementAndAWrongPoint) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        // The third point of a counter-clockwise triangle, then a point of no element.
        const F pts = {0, 0, 1, 0, bad, 1, 5, 5};
        const Check c = check2d(nop2(2, 1, 4), pts, V{3, 0, 1, 3, 1, 2, 3});
        EXPECT_EQ(c.nerr, 1) << c.said;
        std::int32_t first = 0;
        EXPECT_EQ(plot::nonfinite_points({nop2(2, 1, 4), pts, V{}}, 2, first), 1);
        EXPECT_EQ(first, 3);
        F lone = {0, 0, 1, 0, 0, 1, 5, bad};
        EXPECT_EQ(check2d(nop2(2, 1, 4), lone, V{3, 0, 1, 3, 1, 2, 3}).nerr, 0);
        EXPECT_EQ(plot::nonfinite_points({nop2(2, 1, 4), lone, V{}}, 2, first), 1);
        EXPECT_EQ(first, 4);
        F tet = TET;
        tet[11] = bad;
        EXPECT_EQ(check3d(nop2(3, 1, 4), tet, V{5, 0, 1, 4, 1, 2, 3, 4}).nerr, 1);
    }
}

TEST(NodeMove, TheShapeCheckKeepsItsSignFarFromTheOrigin) {
    // A counter-clockwise triangle and a square of side 1e30; point 1 moved. The products of
    // the check reach 1e60: in single precision both would be infinite and their difference
    // no number.
    const F pts = {0, 0, 1e30f, 0, 1e30f, 1e30f, 0, 1e30f};
    const V tri = {3, 0, 1, 3, 1, 2, 3}, quad = {4, 0, 1, 4, 1, 2, 3, 4};
    struct Case {
        float x, y;
        std::int32_t fail;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const V n2 = nop2(2, 1, 4);
    for (const V& n5 : {tri, quad}) {
        const plot::PlaneMesh mesh{n2, pts, n5};
        for (const Case c :
             {Case{0.5f, 0.1f, 0}, Case{1e29f, 1e29f, 0}, Case{2e30f, 2e30f, 1},
              Case{5.9e30f, 6.3e30f, 1}, Case{std::nanf(""), 0, 1}, Case{-inf, -inf, 1}}) {
            SCOPED_TRACE(std::to_string(n5[0]) + " " + std::to_string(c.x));
            std::int32_t fail = -1;
            plot::veri23(mesh, 1, c.x, c.y, 1, fail);
            EXPECT_EQ(fail, c.fail);
        }
    }
}

TEST(ReferenceLists, SortedWithoutRepetitions) {
    V l = {5, 3, 5, 1, 3, 9};
    std::int32_t n = 6;
    plot::konkat(l, n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(V(l.begin(), l.begin() + 4), (V{1, 3, 5, 9}));
    V one = {7, 2};
    std::int32_t n1 = 1;
    plot::konkat(one, n1);
    EXPECT_EQ(one, (V{7, 2}));
}

TEST(KeyLists, PlaneLoopWithAndWithoutDeformedMesh) {
    const std::string without = printed([] { plot::trmenu("PLOTMX 2D ", 0); });
    EXPECT_EQ(without, " 0 : FINIR\n 1 : CONTINUER  ==> RETOUR MENU GENERAL\n 2 : VUE SUIVANTE\n"
                       " 3 : VUE PRECEDENTE\n 4 : RAFRAICHIR\n 5 : ZOOM AVANT EN CLIQUANT\n"
                       " M : ZOOM AVANT MANUEL\n 6 : ZOOM ARRIERE\n 7 : BOUGER LE POINT DESIGNE\n"
                       " 8 : DECLENCHER UN SOFTCOPIE\n 9 : DECLENCHER UN HARDCOPIE\n");
    const std::string with = printed([] { plot::trmenu("PLOTMX 2D ", 1); });
    EXPECT_EQ(with.find("BOUGER"), std::string::npos);
    EXPECT_NE(with.find(" 6 : ZOOM ARRIERE\n 8 : DECLENCHER"), std::string::npos);
}

TEST(KeyLists, VolumeLoopAndUnknownKey) {
    const std::string v = printed([] { plot::trmenu("PLOTMX 3D ", 0); });
    EXPECT_NE(v.find(" 5 : ZOOM AVANT EN CLIQUANT\n 6 : DEFINIR UNE SECTION\n"
                     " D : ROTATION VERS LA DROITE\n G : ROTATION VERS LA GAUCHE\n"
                     " H : ROTATION VERS LE HAUT\n B : ROTATION VERS LE BAS\n"
                     " + : ON SE RAPPROCHE\n - : ON S'ELOIGNE\n 8 : DECLENCHER"),
              std::string::npos);
    EXPECT_EQ(v.find("ARRIERE"), std::string::npos);
    // Keys are compared on all ten characters.
    EXPECT_EQ(printed([] { plot::trmenu("PLOTMX 2", 0); }),
              " %% WARNING TRMENU : PAS DE HELP POUR PLOTMX 2  \n");
}

TEST(KeyLists, TheWholeVolumeList) {
    EXPECT_EQ(printed([] { plot::trmenu("PLOTMX 3D ", 1); }),
              " 0 : FINIR\n"
              " 1 : CONTINUER  ==> RETOUR MENU GENERAL\n"
              " 2 : VUE SUIVANTE\n"
              " 3 : VUE PRECEDENTE\n"
              " 4 : RAFRAICHIR\n"
              " 5 : ZOOM AVANT EN CLIQUANT\n"
              " 6 : DEFINIR UNE SECTION\n"
              " D : ROTATION VERS LA DROITE\n"
              " G : ROTATION VERS LA GAUCHE\n"
              " H : ROTATION VERS LE HAUT\n"
              " B : ROTATION VERS LE BAS\n"
              " + : ON SE RAPPROCHE\n"
              " - : ON S'ELOIGNE\n"
              " 8 : DECLENCHER UN SOFTCOPIE\n"
              " 9 : DECLENCHER UN HARDCOPIE\n");
}

} // namespace
