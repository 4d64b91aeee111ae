// The X11 output and input drivers (devices 1).
#pragma once

#include <cstdint>

#include "graphics/dispatch.h"

namespace gfx {

void perifx11(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
              Ints status, rt::Chars text);
void itrctx11(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
              rt::Chars text);

} // namespace gfx
