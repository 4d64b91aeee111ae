// Orientation and in-circle tests whose sign is always right. Each is first evaluated in double
// precision with a bound on its rounding error; only when the value lies within that bound is
// it evaluated again exactly, in expansion arithmetic (a value kept as a sum of doubles that do
// not overlap, so that sums and products lose nothing).
#pragma once

namespace tri::exact {

// Twice the signed area of (a, b, c): positive when they turn counter-clockwise, negative when
// clockwise, 0 exactly when they are collinear. The value is close to the true one; its sign is
// exact.
double orient(double ax, double ay, double bx, double by, double cx, double cy);

// Positive when d lies inside the circle through a, b, c (taken counter-clockwise), negative
// outside, 0 exactly when the four points are cocircular. The sign is exact.
double in_circle(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                 double dy);

} // namespace tri::exact
