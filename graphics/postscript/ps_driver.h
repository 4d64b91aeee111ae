// The PostScript output driver (device 2).
#pragma once

#include <cstdint>

#include "graphics/dispatch.h"

namespace gfx {

void perifd(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text);

} // namespace gfx
