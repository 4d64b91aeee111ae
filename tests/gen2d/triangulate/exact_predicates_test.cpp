// The exact orientation and in-circle tests on inputs where plain floating-point evaluation
// gets the sign wrong: points near or on a long straight line, cocircular points, and the
// points of a straight side of a scaled domain whose single-precision circumcircle test
// misjudges. Each expected sign follows from the construction of its points.
#include <gtest/gtest.h>

#include <cmath>

#include "gen2d/triangulate/exact_predicates.h"
#include "gen2d/triangulate/insertion_steps.h"

namespace {

int sign(double v) {
    return (v > 0) - (v < 0);
}

// The formulas evaluated plainly in double precision, in the same order as the filters.
double plain_orient(double ax, double ay, double bx, double by, double cx, double cy) {
    return (ax - cx) * (by - cy) - (ay - cy) * (bx - cx);
}
double plain_in_circle(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy) {
    const double adx = ax - dx, ady = ay - dy, bdx = bx - dx, bdy = by - dy;
    const double cdx = cx - dx, cdy = cy - dy;
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
           (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

constexpr double u = 0x1p-53;

TEST(ExactPredicates, OrientationNearALongStraightLine) {
    // P = (0.5 + i u, 0.5 + j u) against the line y = x through (12, 12) and (24, 24): the turn
    // (12, 12) -> (24, 24) -> P is counter-clockwise exactly when j > i.
    struct Case {
        double i, j;
        int expected;
        bool plain_wrong; // the plain evaluation gives another sign
    } const cases[] = {
        {41, 48, 1, true}, {48, 41, -1, true}, {41, 41, 0, false}, {0, 1, 1, false},
        {41, 49, 1, true}, {7, 7, 0, false},   {49, 41, -1, true},
    };
    for (const Case& c : cases) {
        const double px = 0.5 + c.i * u, py = 0.5 + c.j * u;
        EXPECT_EQ(sign(tri::exact::orient(12, 12, 24, 24, px, py)), c.expected)
            << c.i << " " << c.j;
        // The same three points in the other two cyclic orders, and reversed.
        EXPECT_EQ(sign(tri::exact::orient(24, 24, px, py, 12, 12)), c.expected);
        EXPECT_EQ(sign(tri::exact::orient(px, py, 12, 12, 24, 24)), c.expected);
        EXPECT_EQ(sign(tri::exact::orient(24, 24, 12, 12, px, py)), -c.expected);
        if (c.plain_wrong) {
            EXPECT_NE(sign(plain_orient(12, 12, 24, 24, px, py)), c.expected);
        }
    }
}

TEST(ExactPredicates, PointsOfAStraightSideInScaledCoordinates) {
    // The bottom side of the unit square in the kernel's box: y = 4194303.75 for every point.
    const float y0 = 0.25f * 16777215.0f;
    const double a = 4194303.75, b = 12582911.25;
    ASSERT_EQ(double(y0), 4194303.75);
    for (double x : {4194304.0, 8388607.5, 9730785.0, 12582911.0, 16777215.0, 0.0}) {
        EXPECT_EQ(tri::exact::orient(a, y0, b, y0, x, y0), 0.0) << x;
        const double above = std::nextafter(double(y0), 1e9), below = std::nextafter(double(y0), 0);
        EXPECT_EQ(sign(tri::exact::orient(a, y0, b, y0, x, above)), 1) << x;
        EXPECT_EQ(sign(tri::exact::orient(a, y0, b, y0, x, below)), -1) << x;
    }
}

TEST(ExactPredicates, CocircularPoints) {
    // (o + 3t, o' + 4t), (o - 3t, o' + 4t), (o + 5t, o') and (o, o' - 5t) lie on the circle of
    // radius 5t around (o, o'); every coordinate is exact in double precision.
    struct Case {
        double t, ox, oy;
    } const cases[] = {
        {200.38155317585915, 4194327.0, 4194304.0},
        {241.53512197081, 4194313.75, 4194304.0},
        {222.61019403114915, 4194324.25, 4194304.0},
    };
    for (const Case& c : cases) {
        const double ax = c.ox + 3 * c.t, ay = c.oy + 4 * c.t, bx = c.ox - 3 * c.t;
        const double cx = c.ox + 5 * c.t, cy = c.oy, dx = c.ox, dy = c.oy - 5 * c.t;
        ASSERT_EQ(ax - c.ox, 3 * c.t);
        ASSERT_EQ(bx - c.ox, -3 * c.t);
        ASSERT_EQ(cx - c.ox, 5 * c.t);
        ASSERT_EQ(ay - c.oy, 4 * c.t);
        ASSERT_EQ(dy - c.oy, -5 * c.t);
        // a, c, b turn counter-clockwise around the centre.
        ASSERT_GT(tri::exact::orient(ax, ay, bx, ay, cx, cy), 0);
        EXPECT_EQ(tri::exact::in_circle(cx, cy, ax, ay, bx, ay, dx, dy), 0.0) << c.t;
        EXPECT_NE(plain_in_circle(cx, cy, ax, ay, bx, ay, dx, dy), 0.0) << c.t;
        // A step of one unit in the last place inwards or outwards decides.
        EXPECT_GT(tri::exact::in_circle(cx, cy, ax, ay, bx, ay, dx, std::nextafter(dy, 1e9)), 0);
        EXPECT_LT(tri::exact::in_circle(cx, cy, ax, ay, bx, ay, dx, std::nextafter(dy, 0)), 0);
        // The centre is inside, and the order of the three points on the circle only matters
        // through its orientation.
        EXPECT_GT(tri::exact::in_circle(ax, ay, bx, ay, cx, cy, c.ox, c.oy), 0);
        EXPECT_LT(tri::exact::in_circle(ax, ay, cx, cy, bx, ay, c.ox, c.oy), 0);
    }
}

TEST(ExactPredicates, PointBeyondAFlatTriangleOnAStraightSide) {
    // A and B are neighbours on the scaled bottom side, X lies far to the left just above it,
    // and P is the next point of the side after B. P is on the line AB outside the segment, so
    // outside the circle through A, B, X; the single-precision circumcircle holds it.
    const float y0 = 0.25f * 16777215.0f;
    const float ax = 10606928.0f, bx = 10625570.0f, xx = 5890268.0f, xy = 4218782.0f;
    const float px = 10644211.0f;
    ASSERT_GT(tri::exact::orient(ax, y0, bx, y0, xx, xy), 0);
    EXPECT_LT(tri::exact::in_circle(ax, y0, bx, y0, xx, xy, px, y0), 0);
    const float area2 = (y0 - xy) * (ax - bx) - (ax - xx) * (y0 - y0);
    float cx = 0, cy = 0, r2 = 0;
    tri::circle(ax, y0, bx, y0, xx, xy, area2, cx, cy, r2);
    const double dx = double(px) - double(cx), dy = double(y0) - double(cy);
    EXPECT_LE(dx * dx + dy * dy, double(r2));
    // Points of the side between A and B are inside; the vertices are on the circle.
    EXPECT_GT(tri::exact::in_circle(ax, y0, bx, y0, xx, xy, 10615000.0, y0), 0);
    EXPECT_EQ(tri::exact::in_circle(ax, y0, bx, y0, xx, xy, bx, y0), 0.0);
}

} // namespace
