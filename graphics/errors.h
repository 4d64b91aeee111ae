// The error table of the graphics library.
#pragma once

#include <cstdint>

namespace gfx {

// Reports fault `code`: the code line, its message and, for the empty-window warnings 16, 17,
// 18 and 23, the rectangles as they stand; those four return, every other code aborts the run.
void bug3d(std::int32_t code);

} // namespace gfx
