// The matrix stack of the 3D drawing and the viewing transforms built on it: look-at views,
// perspective, and the working matrices that the line and polygon routines use.
#pragma once

#include <cstdint>
#include <span>

namespace gfx {

using Mat = std::span<float, 16>; // 4x4, column by column, element (i, j) at 4(j-1) + i - 1

void push();   // a new level holding the identity (at most 8)
void pull();   // drops the top level and rebuilds the working matrices from the new top
void prepar(); // composes the top with the level below and rebuilds
void rot(std::int32_t iaxe, float angle); // top := rotation about axis iaxe times top
void trsl(float dx, float dy, float dz);  // top := translation times top
void ldmat(Mat a);                        // a := top
// b := the inverse of a; false after the message when a is singular (b is then not usable).
bool invmat(std::span<const float, 16> a, Mat b);
// Look-at transform on the top: eye (ex, ey, ez), viewed point (tx, ty, tz), iaxe the world
// axis (1, 2 or 3) that is to appear vertical.
void nrmlst(float ex, float ey, float ez, float tx, float ty, float tz, std::int32_t iaxe);
// The same construction on the matrix a.
void reperr(float ex, float ey, float ez, float tx, float ty, float tz, std::int32_t iaxe, Mat a);
void prspct(float a, float b);  // perspective with half-angles a and b, switched on
void nopers(std::int32_t flag); // 0 switches perspective on, any other value off

// Whether the inverse of the top kept for the 3D polygons is usable (the top was not singular).
bool top_inverse_usable();

} // namespace gfx
