// The one routine that reads a position: the device answers in cm of its input area, which the
// interactive window pair maps back to world coordinates.
#include "graphics/blocks.h"
#include "graphics/dispatch.h"
#include "graphics/input.h"

namespace gfx {

void getxyc(float& x, float& y, char& key) {
    Scratch s;
    float xd = x, yd = y;
    itrctg(IN_GETXYC, one(xd), one(yd), s.r3(), s.i1(), s.i2(), s.i3(), rt::Chars{&key, 1});
    const float mx1 = zeb10.w[2], mx2 = zeb10.w[3], my1 = zeb10.w[4], my2 = zeb10.w[5];
    const float fx1 = zeb10.w[6], fx2 = zeb10.w[7], fy1 = zeb10.w[8], fy2 = zeb10.w[9];
    const float a = mx1 != mx2 ? (fx1 - fx2) / (mx1 - mx2) : 0.0f;
    const float b = my1 != my2 ? (fy1 - fy2) / (my1 - my2) : 0.0f;
    // A pair that was never set (input not opened) has no mapping: the device position stands.
    x = a != 0 ? (xd - (fx1 - mx1 * a)) / a : xd;
    y = b != 0 ? (yd - (fy1 - my1 * b)) / b : yd;
}

} // namespace gfx
