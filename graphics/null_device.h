// The null output and input devices: they draw nothing, answer every inquiry with fixed
// values, keep a colour table of 256 colours and write the filled facets they receive into a
// facet file ("PERIFX.XXX", or the first free numbered name). While no facet file is open
// every output operation is traced on the printer unit.
#pragma once

#include <cstdint>

#include "graphics/dispatch.h"

namespace gfx {

void perifx(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3, Ints status,
            rt::Chars text);
void itrctx(std::int32_t code, Reals x, Reals y, Reals r3, Ints i1, Ints i2, Ints i3,
            rt::Chars text);

} // namespace gfx
