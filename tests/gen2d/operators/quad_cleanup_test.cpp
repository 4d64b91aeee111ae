// The clean-up passes of the quadrangulation on small hand-made meshes: which points go, which
// elements are rewritten and how, and that every pass leaves consistent tables (counts, point
// numbers without gaps, balls listing exactly the elements of their points) with the fixed
// points where they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_quality.h"
#include "quad_cleanup_fixture.h"

namespace {

using cleanuptest::check;
using cleanuptest::Element;
using cleanuptest::Tables;
using cleanuptest::total_area;

using Balls = std::map<std::int32_t, std::vector<std::int32_t>>;

void expect_balls(const Tables& t, const Balls& balls) {
    for (const auto& [p, b] : balls)
        EXPECT_EQ(t.ball(p), b) << "ball of point " << p;
}

float quality(const Tables& t, const Element& v) {
    float q = 0;
    std::int32_t status = 0;
    ops::meselq(t.cor, v, 1, q, status);
    return q;
}
std::int32_t status(const Tables& t, const Element& v) {
    float q = 0;
    std::int32_t s = 0;
    ops::meselq(t.cor, v, 1, q, s);
    return s;
}

std::vector<float> polar(const std::vector<std::pair<double, double>>& rt) {
    std::vector<float> xy;
    for (const auto& [r, deg] : rt) {
        const double a = deg * 3.14159265358979323846 / 180;
        xy.push_back(static_cast<float>(r * std::cos(a)));
        xy.push_back(static_cast<float>(r * std::sin(a)));
    }
    return xy;
}

// A square of side 3 (points 1 to 4) with an inner square (points 5 to 8) and a trapezoid on
// each side: the inner points lie in three elements each.
std::vector<float> cube_points(float x5, float y5) {
    return {0, 0, 3, 0, 3, 3, 0, 3, x5, y5, 2, 1, 2, 2, 1, 2};
}
const std::vector<Element> cube = {
    {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
// The cube without its inner square and its point 5, which its neighbours took over from point
// 7 (numbered 6 afterwards).
const std::vector<Element> cube_folded = {{1, 2, 5, 6}, {2, 3, 6, 5}, {3, 4, 7, 6}, {4, 1, 6, 7}};

TEST(QuadCleanupTables, BallServicesAndTheSortedList) {
    Tables t(cube_points(1, 1), cube, 4, 0);
    std::int32_t f = -1;
    // Across side 5 to 6 of the inner square lies the lower trapezoid; side 1 to 2 of that one
    // is on the boundary.
    ops::noqadj(t.nt, t.qua, t.npmax, t.noe, 1, 5, 6, f, t.nq);
    EXPECT_EQ(f, 2);
    ops::noqadj(t.nt, t.qua, t.npmax, t.noe, 2, 1, 2, f, t.nq);
    EXPECT_EQ(f, 0);
    std::int32_t vertex = -1, element = -1;
    ops::poelso(t.nt, t.qua, t.npmax, t.noe, 5, 1, 2, vertex, element, t.nq);
    EXPECT_EQ(element, 5);
    EXPECT_EQ(vertex, 4);
    Tables tri({0, 0, 2, 0, 1, 2, 1, 0.5f}, {{4, 1, 2, 3}, {4, 3, 1, 0}}, 3, 0);
    ops::poelso(tri.nt, tri.qua, tri.npmax, tri.noe, 4, 1, 0, vertex, element, tri.nq);
    EXPECT_EQ(element, 2);
    EXPECT_EQ(vertex, 0);

    ops::suppno(t.npmax, t.noe, 5, 2);
    EXPECT_EQ(t.ball(5), (std::vector<std::int32_t>{1, 5}));
    ops::chngno(t.npmax, t.noe, 5, 5, 9);
    EXPECT_EQ(t.ball(5), (std::vector<std::int32_t>{1, 9}));

    std::vector<std::int32_t> list(5, 0);
    std::int32_t n = 0;
    for (const std::int32_t v : {7, 3, 5, 3})
        ops::instri(5, list, n, v);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(list, (std::vector<std::int32_t>{3, 3, 5, 7, 0}));
}

// Point 5 lies in no element: the compaction drops it and the inner square, and numbers the
// rest without gaps.
TEST(QuadCleanupTables, CompactionDropsListedElementsAndMarkedPoints) {
    Tables t({0, 0, 3, 0, 3, 3, 0, 3, 9, 9, 1, 1, 2, 1, 2, 2, 1, 2},
             {{6, 7, 8, 9}, {1, 2, 7, 6}, {2, 3, 8, 7}, {3, 4, 9, 8}, {4, 1, 6, 9}}, 4, 0);
    for (std::int32_t p = 6; p <= 9; ++p)
        ops::suppno(t.npmax, t.noe, p, 1);
    t.els[0] = 1;
    t.mpt[4] = 1;
    ops::rectab(t.nt, t.np, t.npmax, t.nq, t.qua, t.ne, t.cor, t.noe, t.els, 1, t.nb1, t.mpt,
                t.nno);
    EXPECT_EQ(t.np, 8);
    EXPECT_EQ(t.ne, 4);
    EXPECT_EQ(t.nq, 4);
    EXPECT_EQ(t.elements(),
              (std::vector<Element>{{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}}));
    EXPECT_EQ(t.point(5), (std::pair<float, float>{1, 1}));
    expect_balls(t, {{1, {1, 4}}, {5, {1, 4}}, {6, {1, 2}}, {8, {3, 4}}});
}

TEST(QuadCleanupSuppr2, FreePointsOfTwoElements) {
    struct Case {
        const char* what;
        std::vector<float> xy;
        std::vector<Element> elems;
        std::int32_t nb1, nb2;
        std::vector<Element> after;
    };
    const std::vector<Case> cases = {
        // P = 5 inside the union of two quadrangles: they become the square of the outer points.
        {"two quadrangles",
         {0, 0, 2, 0, 2, 2, 0, 2, 1.2f, 0.8f},
         {{5, 1, 2, 3}, {5, 3, 4, 1}},
         4,
         0,
         {{1, 2, 3, 4}}},
        // P = 4 inside a quadrangle and a triangle: they become one triangle.
        {"a quadrangle and a triangle",
         {0, 0, 2, 0, 1, 2, 1, 0.5f},
         {{4, 1, 2, 3}, {4, 3, 1, 0}},
         3,
         0,
         {{1, 2, 3, 0}}},
        // The same point given by the user stays.
        {"a given point",
         {0, 0, 2, 0, 2, 2, 0, 2, 1.2f, 0.8f},
         {{5, 1, 2, 3}, {5, 3, 4, 1}},
         4,
         1,
         {{5, 1, 2, 3}, {5, 3, 4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tables t(c.xy, c.elems, c.nb1, c.nb2);
        const double area = total_area(t);
        const std::int32_t np = t.np;
        t.suppr2();
        EXPECT_EQ(check(t, area), "");
        EXPECT_EQ(t.elements(), c.after);
        const bool removed = c.after.size() < c.elems.size();
        EXPECT_EQ(t.np, removed ? np - 1 : np);
        EXPECT_EQ(t.nq, c.after[0][3] != 0 ? static_cast<std::int32_t>(c.after.size()) : 0);
    }
}

// A ball record that could not list all the elements of its point (the pairing only counts a
// tenth element) leaves that point's elements alone.
TEST(QuadCleanupSuppr2, ABallThatDoesNotListAllItsElementsIsLeftAlone) {
    Tables t({0, 0, 2, 0, 2, 2, 0, 2, 1.2f, 0.8f}, {{5, 1, 2, 3}, {5, 3, 4, 1}}, 4, 0);
    t.noe[10] = 10;
    t.suppr2();
    EXPECT_EQ(t.np, 5);
    EXPECT_EQ(t.elements(), (std::vector<Element>{{5, 1, 2, 3}, {5, 3, 4, 1}}));
}

TEST(QuadCleanupSuppr1, DiagonalOfTwoFreePointsOfThreeElementsCollapses) {
    Tables t(cube_points(1, 1), cube, 4, 0);
    const double area = total_area(t);
    t.suppr1();
    EXPECT_EQ(check(t, area), "");
    // Point 5 merged into point 7, which moves halfway; point 7 then becomes 6.
    EXPECT_EQ(t.np, 7);
    EXPECT_EQ(t.elements(), cube_folded);
    EXPECT_EQ(t.point(6), (std::pair<float, float>{1.5f, 1.5f}));
    for (std::int32_t p = 1; p <= 4; ++p)
        EXPECT_EQ(t.point(p), (Tables(cube_points(1, 1), cube, 4, 0).point(p)));
    expect_balls(t, {{1, {1, 4}}, {2, {1, 2}}, {5, {1, 2}}, {6, {2, 3, 1, 4}}, {7, {3, 4}}});
}

TEST(QuadCleanupSuppr1, AGivenPointAtVertexOneKeepsTheQuadrangle) {
    // Points 6 and 8 would qualify, but only the diagonal 5 to 7 is looked at.
    Tables t(cube_points(1, 1), cube, 4, 1);
    t.suppr1();
    EXPECT_EQ(t.np, 8);
    EXPECT_EQ(t.elements(), cube);
}

TEST(QuadCleanupSuppr1, NoCollapseFoldsAnElement) {
    // The inner quadrangle 5 (2, .2), 6 (2, 1), 7 (2.3, 1.8), 8 (1, 2) has its re-entrant corner
    // at 6. Point 7 moved halfway to point 5 would land at (2.15, 1), beside point 6, and the
    // lower trapezoid 1, 2, 6, 7 would cross itself: the diagonal stays.
    std::vector<float> xy = {0, 0, 3, 0, 3, 3, 0, 3, 2, 0.2f, 2, 1, 2.3f, 1.8f, 1, 2};
    Tables t(xy, cube, 4, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    t.suppr1();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.np, 8);
    EXPECT_EQ(t.elements(), cube);
    EXPECT_EQ(t.point(7), (std::pair<float, float>{2.3f, 1.8f}));
}

// The hexagon D, G, E, F, H, C (radius 2) around the points A and B, in four quadrangles, with
// quadrangles outside it so that C, F and H are free.
TEST(QuadCleanupSuppr3, TwoNeighbouringPointsOfThreeElementsGo) {
    // 1 D, 2 G, 3 E, 4 to 8 the outer points at radius 4, 9 C, 10 F, 11 H, 12 A, 13 B.
    std::vector<float> xy = polar({{2, 120},
                                   {2, 180},
                                   {2, 240},
                                   {4, 240},
                                   {4, 300},
                                   {4, 0},
                                   {4, 60},
                                   {4, 120},
                                   {2, 60},
                                   {2, 300},
                                   {2, 0}});
    xy.insert(xy.end(), {-0.6f, 0, 0.6f, 0});
    const std::vector<Element> elems = {{12, 13, 9, 1},  {12, 3, 10, 13}, {12, 1, 2, 3},
                                        {13, 10, 11, 9}, {11, 6, 7, 9},   {9, 7, 8, 1},
                                        {3, 4, 5, 10},   {10, 5, 6, 11}};
    Tables t(xy, elems, 8, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    t.suppr3();
    EXPECT_EQ(check(t, area), "");
    // The element counts at the ends of the two diagonals are equal: the cut from C to E comes
    // first, and both of its quadrangles pass.
    EXPECT_EQ(t.np, 11);
    EXPECT_EQ(t.nq, 6);
    EXPECT_EQ(t.elements(), (std::vector<Element>{{3, 9, 1, 2},
                                                  {9, 3, 10, 11},
                                                  {11, 6, 7, 9},
                                                  {9, 7, 8, 1},
                                                  {3, 4, 5, 10},
                                                  {10, 5, 6, 11}}));
    expect_balls(t, {{1, {1, 4}},
                     {2, {1}},
                     {3, {2, 1, 5}},
                     {9, {1, 2, 3, 4}},
                     {10, {2, 5, 6}},
                     {11, {2, 3, 6}}});
}

// A regular grid of 4 x 4 quadrangles: every inner point lies in four elements, so no pass has
// anything to do.
TEST(QuadCleanupPasses, ARegularGridIsLeftAsItIs) {
    std::vector<float> xy;
    std::map<std::pair<int, int>, std::int32_t> number;
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 0; j <= 4; ++j)
            for (int i = 0; i <= 4; ++i) {
                const bool edge = i == 0 || j == 0 || i == 4 || j == 4;
                if (edge != (pass == 0)) continue;
                number[{i, j}] = static_cast<std::int32_t>(xy.size() / 2 + 1);
                xy.push_back(static_cast<float>(i));
                xy.push_back(static_cast<float>(j));
            }
    std::vector<Element> elems;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            elems.push_back(
                {number[{i, j}], number[{i + 1, j}], number[{i + 1, j + 1}], number[{i, j + 1}]});
    const std::vector<std::pair<const char*, std::function<void(Tables&)>>> passes = {
        {"suppr1", [](Tables& t) { t.suppr1(); }}, {"suppr2", [](Tables& t) { t.suppr2(); }},
        {"suppr3", [](Tables& t) { t.suppr3(); }}, {"suppr4", [](Tables& t) { t.suppr4(); }},
        {"suppr5", [](Tables& t) { t.suppr5(); }}, {"suppr6", [](Tables& t) { t.suppr6(); }}};
    for (const auto& [name, pass] : passes) {
        SCOPED_TRACE(name);
        Tables t(xy, elems, 16, 0);
        pass(t);
        EXPECT_EQ(check(t, 16.0), "");
        EXPECT_EQ(t.np, 25);
        EXPECT_EQ(t.elements(), elems);
    }
}

// A hexagon B, C, D, A, E, F cut into the quadrangles A, B, C, D and A, E, F, B inside a ring
// of triangles: A and B lie in 5 elements, C and E in 3, D and F in 4.
TEST(QuadCleanupSuppr4, ASideBetweenTwoQuadranglesMoves) {
    const std::vector<double> angles = {0, 60, 120, 180, 240, 300};
    enum { B, C, D, A, E, F };
    const auto r = cleanuptest::ring(angles, {{A, B, C, D}, {A, E, F, B}}, {2, 1, 2, 2, 1, 2});
    Tables t(r.xy, r.elems, r.contour, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    ASSERT_EQ(t.ball(r.inner(A)).size(), 5u);
    ASSERT_EQ(t.ball(r.inner(C)).size(), 3u);
    t.suppr4();
    EXPECT_EQ(check(t, area), "");
    // C and E lie in fewer elements than D and F: the new side runs from C to E.
    const auto p = [&](int i) { return r.inner(static_cast<std::size_t>(i)); };
    EXPECT_EQ(t.element(1), (Element{p(E), p(C), p(D), p(A)}));
    EXPECT_EQ(t.element(2), (Element{p(C), p(E), p(F), p(B)}));
    for (const int v : {A, B, C, D, E, F})
        EXPECT_EQ(t.ball(p(v)).size(), 4u) << v;
    EXPECT_EQ(t.np, static_cast<std::int32_t>(r.xy.size() / 2));
}

TEST(QuadCleanupSuppr4, NothingMovesAtAQuadrangleWithAContourPoint) {
    // The same hexagon numbered from D, which is now a fixed point.
    const std::vector<double> angles = {120, 180, 240, 300, 0, 60};
    enum { D, A, E, F, B, C };
    const auto r = cleanuptest::ring(angles, {{A, B, C, D}, {A, E, F, B}}, {2, 2, 1, 2, 2, 1});
    Tables t(r.xy, r.elems, r.contour + 1, 0);
    ASSERT_EQ(check(t, total_area(t)), "");
    t.suppr4();
    EXPECT_EQ(t.elements(), r.elems);
}

// A pentagon C, D, A, E, B cut into the quadrangle A, B, C, D and the triangle B, A, E: A lies
// in 4 elements, B in 6, C in 3, D in 4.
TEST(QuadCleanupSuppr4, ASideBetweenAQuadrangleAndATriangleMoves) {
    const std::vector<double> angles = {54, 126, 198, 270, 342};
    enum { C, D, A, E, B };
    const auto r = cleanuptest::ring(angles, {{A, B, C, D}, {B, A, E}}, {1, 2, 1, 2, 3});
    Tables t(r.xy, r.elems, r.contour, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    ASSERT_EQ(t.ball(r.inner(B)).size(), 6u);
    t.suppr4();
    EXPECT_EQ(check(t, area), "");
    const auto p = [&](int i) { return r.inner(static_cast<std::size_t>(i)); };
    EXPECT_EQ(t.element(1), (Element{p(C), p(A), p(E), p(B)}));
    EXPECT_EQ(t.element(2), (Element{p(A), p(C), p(D), 0}));
    EXPECT_EQ(t.ball(p(B)).size(), 5u);
    EXPECT_EQ(t.ball(p(C)).size(), 4u);
}

TEST(QuadCleanupSuppr4, NoMoveTurnsTheTriangleOver) {
    // The quadrangle A (0, 0), B (2, 0), C (2, 2), D (1.2, .8) has its re-entrant corner at D,
    // the triangle B, A, E (1, -1.5) lies across A to B. Small triangles on points 1 to 10 give
    // A four elements and B five. The side would move to C with the triangle A, C, D, which runs
    // clockwise: it moves to D instead, with the triangle D, B, C.
    const std::vector<float> xy = {-1, -0.5f, -0.5f, -1, -1, 0.5f, -1.2f, 0,    3,    -0.5f,
                                   3,  0.5f,  3.5f,  1,  3,  1.5f, 2.5f,  -1,   3.2f, -0.8f,
                                   0,  0,     2,     0,  2,  2,    1.2f,  0.8f, 1,    -1.5f};
    enum : std::int32_t { A = 11, B, C, D, E };
    const std::vector<Element> elems = {{A, B, C, D}, {B, A, E, 0}, {A, 1, 2, 0}, {A, 3, 4, 0},
                                        {B, 5, 6, 0}, {B, 7, 8, 0}, {B, 9, 10, 0}};
    Tables t(xy, elems, 10, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    ASSERT_EQ(status(t, {C, A, E, B}), 0);
    ASSERT_EQ(status(t, {B, D, A, E}), 0);
    t.suppr4();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.element(1), (Element{B, D, A, E}));
    EXPECT_EQ(t.element(2), (Element{D, B, C, 0}));
}

TEST(QuadCleanupSuppr5, GoodQuadranglesKeepTheirPoints) {
    Tables t(cube_points(1, 1), cube, 4, 0);
    for (std::int32_t e = 1; e <= t.ne; ++e)
        ASSERT_GE(quality(t, t.element(e)), 0.1f) << e;
    t.suppr5();
    EXPECT_EQ(t.np, 8);
    EXPECT_EQ(t.elements(), cube);
}

TEST(QuadCleanupSuppr5, AFreePointAtABadQuadrangleGoes) {
    // Point 5 pushed next to point 7 folds the inner square at 5.
    Tables t(cube_points(1.9f, 1.9f), cube, 4, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    const float before = std::min({quality(t, cube[0]), quality(t, cube[1]), quality(t, cube[4])});
    const float after = std::min(quality(t, {1, 2, 6, 7}), quality(t, {4, 1, 7, 8}));
    ASSERT_LT(quality(t, cube[0]), 0.1f);
    ASSERT_GT(after, before);
    t.suppr5();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.np, 7);
    EXPECT_EQ(t.elements(), cube_folded);
    EXPECT_EQ(t.point(6), (std::pair<float, float>{2, 2}));
    expect_balls(t, {{5, {1, 2}}, {6, {2, 3, 1, 4}}, {7, {3, 4}}});
}

TEST(QuadCleanupSuppr5, NoRemovalFoldsAnElement) {
    // The inner quadrangle 5 (2.2, 1.3), 6 (2.1, 2.2), 7 (2.3, 2.1), 8 (1.3, 2.7) scores below
    // 0.1. With point 5 replaced by point 7 the lower trapezoid 1, 2, 6, 7 would cross itself,
    // although the worst quality of the three elements would rise: point 5 stays. Points 6 and
    // 7 would lower the worst quality; point 8 goes, point 6 taking its place in its elements.
    std::vector<float> xy = {0,    0,    3,    0,    3,    3,    0,    3,
                             2.2f, 1.3f, 2.1f, 2.2f, 2.3f, 2.1f, 1.3f, 2.7f};
    Tables t(xy, cube, 4, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    ASSERT_LT(quality(t, cube[0]), 0.1f);
    const float before = std::min({quality(t, cube[0]), quality(t, cube[1]), quality(t, cube[4])});
    const float after = std::min(quality(t, {1, 2, 6, 7}), quality(t, {4, 1, 7, 8}));
    ASSERT_GT(after, before);
    t.suppr5();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.np, 7);
    EXPECT_EQ(t.elements(),
              (std::vector<Element>{{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 6, 7}, {4, 1, 5, 6}}));
    EXPECT_EQ(t.point(5), (std::pair<float, float>{2.2f, 1.3f}));
}

TEST(QuadCleanupSuppr6, ACornerTriangleNextToAQuadrangleTurnsInwards) {
    // X = 1, W1 = 2, W2 = 3, Y = 4 and the corner Z = 5.
    Tables t({0, 1, 0, 0, 2, 0, 2, 1, 1, 2}, {{1, 2, 3, 4}, {1, 4, 5, 0}}, 5, 0);
    const double area = total_area(t);
    ASSERT_EQ(status(t, {1, 3, 4, 5}), 0);
    t.suppr6();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.elements(), (std::vector<Element>{{1, 3, 4, 5}, {3, 1, 2, 0}}));
    expect_balls(t, {{1, {1, 2}}, {2, {2}}, {3, {1, 2}}, {4, {1}}, {5, {1}}});
}

TEST(QuadCleanupSuppr6, ACornerTriangleStaysWhenTheNewQuadrangleIsFlat) {
    Tables t({0, 1, 0, 0, 2, 0, 2, 1, 1.9f, 1.05f}, {{1, 2, 3, 4}, {1, 4, 5, 0}}, 5, 0);
    ASSERT_NE(status(t, {1, 3, 4, 5}), 0);
    t.suppr6();
    EXPECT_EQ(t.elements(), (std::vector<Element>{{1, 2, 3, 4}, {1, 4, 5, 0}}));
}

TEST(QuadCleanupSuppr6, ACornerTriangleStaysWhenItWouldTurnOver) {
    // The same corner with W1 at (1.5, .6), the re-entrant corner of the quadrangle: the new
    // quadrangle passes, but the triangle W2, X, W1 would run clockwise.
    Tables t({0, 1, 1.5f, 0.6f, 2, 0, 2, 1, 1, 2}, {{1, 2, 3, 4}, {1, 4, 5, 0}}, 5, 0);
    const double area = total_area(t);
    ASSERT_EQ(check(t, area), "");
    ASSERT_EQ(status(t, {1, 3, 4, 5}), 0);
    t.suppr6();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.elements(), (std::vector<Element>{{1, 2, 3, 4}, {1, 4, 5, 0}}));
}

TEST(QuadCleanupSuppr6, TwoTrianglesInACornerBecomeAQuadrangle) {
    // The quadrangle 1, 2, 5, 6; an isolated triangle 7, 8, 9; the square 2, 3, 4, 5 in two
    // triangles, the first one with two sides on the boundary.
    Tables t({0, 0, 1, 0, 2, 0, 2, 1, 1, 1, 0, 1, 5, 0, 6, 0, 5, 1},
             {{1, 2, 5, 6}, {7, 8, 9, 0}, {2, 3, 4, 0}, {2, 4, 5, 0}}, 9, 0);
    const double area = total_area(t);
    t.suppr6();
    EXPECT_EQ(check(t, area), "");
    EXPECT_EQ(t.nq, 2);
    EXPECT_EQ(t.ne, 3);
    EXPECT_EQ(t.elements(), (std::vector<Element>{{1, 2, 5, 6}, {4, 5, 2, 3}, {7, 8, 9, 0}}));
    expect_balls(t, {{2, {1, 2}}, {3, {2}}, {4, {2}}, {5, {1, 2}}, {7, {3}}});
}

// A fan of 23 triangles around a free centre: once the centre lies in nine elements no merge
// adds to it, and the triangles left single make its record count more elements than it lists.
// The clean-up then leaves the centre's elements alone and the tables stay consistent.
TEST(QuadCleanupPasses, ACentreOfMoreThanNineElementsIsLeftAlone) {
    const int n = 23;
    std::vector<float> xy;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979 * k / n;
        xy.push_back(static_cast<float>(std::cos(a)));
        xy.push_back(static_cast<float>(std::sin(a)));
    }
    xy.insert(xy.end(), {0, 0});
    const std::int32_t centre = n + 1;
    std::vector<std::int32_t> geo;
    for (int k = 0; k < n; ++k)
        geo.insert(geo.end(), {centre, 1 + k, 1 + (k + 1) % n});
    const Tables t = cleanuptest::paired(xy, geo, n, 0, n + 5);
    const double polygon = 0.5 * n * std::sin(2 * 3.14159265358979 / n);
    EXPECT_EQ(check(t, polygon), "");
    EXPECT_EQ(t.nq, 9);
    EXPECT_EQ(t.ne, 9 + (n - 18));
    EXPECT_EQ(t.noe[10 * static_cast<std::size_t>(centre - 1)], t.ne);
    EXPECT_EQ(t.np, centre);
}

// A polygon cut into nine triangles whose neighbours form a tree: T1 (the start, two sides on
// the boundary), T2, then P with the two branches S1 (children L1, L2) and S2 (children L3,
// L4). S1 and S2 both lie at depth 4 with two free children: S1 splits with L1, L2 and P
// around its centroid, and S2, whose parent is taken, stays a triangle. Every triangle ends in
// exactly one element: the elements cover the polygon once.
TEST(QuadCleanupPasses, TwoSplitsNeverShareTheirParent) {
    // A 1, B 2, C 3, D 4, E 5, F 6, G 7, H 8, I 9, J 10, K 11: every point on the contour.
    const std::vector<float> xy = {0,     0,    2,    0,     1,     1.5f, 2.6f, 1.6f,
                                   3.4f,  0.5f, 1.9f, 2.6f,  -0.6f, 1.6f, 0.3f, 2.6f,
                                   -1.4f, 0.5f, 1,    -1.2f, 2.3f,  -1.3f};
    const std::vector<std::int32_t> geo = {10, 11, 2, 1, 10, 2, 1, 2, 3, 2, 4, 3, 2, 5,
                                           4,  4,  6, 3, 3,  7, 1, 3, 8, 7, 7, 9, 1};
    Tables polygon(xy, {}, 11, 0);
    double area = 0;
    for (std::size_t t = 0; t < geo.size() / 3; ++t) {
        const auto [x1, y1] = polygon.point(geo[3 * t]);
        const auto [x2, y2] = polygon.point(geo[3 * t + 1]);
        const auto [x3, y3] = polygon.point(geo[3 * t + 2]);
        area += 0.5 * ((static_cast<double>(x2) - x1) * (static_cast<double>(y3) - y1) -
                       (static_cast<double>(y2) - y1) * (static_cast<double>(x3) - x1));
    }
    const Tables t = cleanuptest::paired(xy, geo, 11, 0, 16);
    EXPECT_EQ(check(t, area), "");
    // One centroid was added, S1's: S2 found its parent taken and made no second one.
    EXPECT_EQ(t.np, 12);
    EXPECT_GE(t.nq, 3);
}

// A grid of 5 x 5 squares, each cut into four triangles around its slightly shifted centre,
// paired and cleaned (the clean-up removes points here): the tables hold together, and the
// contour and given points keep their numbers and places.
TEST(QuadCleanupPasses, PairingAndCleanUpKeepTheFixedPoints) {
    const int n = 5;
    std::vector<float> xy;
    std::map<std::pair<int, int>, std::int32_t> number;
    // Corners at even coordinates (2i, 2j), centres at odd ones: the contour first, then the
    // corners inside, then the centres.
    for (int pass = 0; pass < 3; ++pass)
        for (int j = 0; j <= 2 * n; ++j)
            for (int i = 0; i <= 2 * n; ++i) {
                const bool centre = i % 2 == 1 && j % 2 == 1;
                if (!centre && (i % 2 == 1 || j % 2 == 1)) continue;
                const bool edge = i == 0 || j == 0 || i == 2 * n || j == 2 * n;
                if ((pass == 0) != edge || (pass == 2) != centre) continue;
                number[{i, j}] = static_cast<std::int32_t>(xy.size() / 2 + 1);
                const float shift = centre ? 0.1f * static_cast<float>((i + 2 * j) % 3 - 1) : 0.0f;
                xy.push_back(0.5f * static_cast<float>(i) + shift);
                xy.push_back(0.5f * static_cast<float>(j) - shift);
            }
    const std::int32_t nb1 = 4 * n, nb2 = 3;
    std::vector<std::int32_t> geo;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::int32_t a = number[{2 * i, 2 * j}], b = number[{2 * i + 2, 2 * j}],
                               c = number[{2 * i + 2, 2 * j + 2}], d = number[{2 * i, 2 * j + 2}],
                               m = number[{2 * i + 1, 2 * j + 1}];
            geo.insert(geo.end(), {a, b, m, b, c, m, c, d, m, d, a, m});
        }
    const std::int32_t np0 = static_cast<std::int32_t>(xy.size() / 2);
    const Tables t = cleanuptest::paired(xy, geo, nb1, nb2, np0 + 20);
    EXPECT_EQ(check(t, 25.0), "");
    EXPECT_GT(t.nq, 0);
    EXPECT_LT(t.np, np0);
    for (std::int32_t p = 1; p <= nb1 + nb2; ++p) {
        EXPECT_EQ(t.cor[2 * static_cast<std::size_t>(p) - 2],
                  xy[2 * static_cast<std::size_t>(p) - 2])
            << p;
        EXPECT_EQ(t.cor[2 * static_cast<std::size_t>(p) - 1],
                  xy[2 * static_cast<std::size_t>(p) - 1])
            << p;
    }
}

} // namespace
