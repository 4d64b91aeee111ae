// The PostScript output driver (device 2): a PostScript file made of the prolog and lines that
// call its procedures, printed at the end through the print program when the options ask it.
#pragma once

#include <cstdint>

#include "graphics/dispatch.h"

namespace gfx {

// zeblas: the unit of the open PostScript file (0 when none) and the drawing area in cm.
struct Zeblas {
    std::int32_t unit = 0;
    float hx = 0, hy = 0;
};
extern Zeblas zeblas;

void perifd(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text);

} // namespace gfx
