// The user routines of grid3x, passed from the main routine down to the modules that call
// them: the two transformations of the layer stacking and the mapping of SU23.
#pragma once

#include <cstdint>

namespace gen3d {

// The point of section N (1 the first section above the 2D mesh) built from the point I of
// reference NOREF of the 2D mesh at (X, Y): (XN, YN, ZN).
using Xyz23 = void (*)(std::int32_t n, std::int32_t i, std::int32_t noref, float x, float y,
                       float& xn, float& yn, float& zn);
// The same from the point (X, Y, Z) of the section below.
using Xyz33 = void (*)(std::int32_t n, std::int32_t i, std::int32_t noref, float x, float y,
                       float z, float& xn, float& yn, float& zn);
// The point in space (XN, YN, ZN) of the point (X, Y) of a 2D mesh; NDIM the dimension code.
using F2d3d = void (*)(float x, float y, float& xn, float& yn, float& zn, std::int32_t ndim);

// The versions linked by default: the two transformations write their error line and stop
// with code 100; the mapping stops with code 87 without a message.
void xyz23(std::int32_t n, std::int32_t i, std::int32_t noref, float x, float y, float& xn,
           float& yn, float& zn);
void xyz33(std::int32_t n, std::int32_t i, std::int32_t noref, float x, float y, float z, float& xn,
           float& yn, float& zn);
void f2d3d(float x, float y, float& xn, float& yn, float& zn, std::int32_t ndim);

// The three routines as the menu and the interpreter hand them on.
struct UserRoutines {
    Xyz23 xyz23;
    Xyz33 xyz33;
    F2d3d f2d3d;
};

} // namespace gen3d
