// Text, number and stroke input inside the graphics window: a one-line editor driven by the
// keys of the key table, numbers and yes/no answers read through it, and polylines collected
// from picks. Keys and positions come from a pick routine.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/dispatch.h"

namespace gfx {

// A pick: position in cm and the key; mouse the characters of the mouse buttons.
using PickRoutine = void (*)(float& x, float& y, char& key,
                             const std::array<unsigned char, 3>& mouse);

// Edits a line at (x, y) cm: text holds the prompt (i1 characters) and the initial input (i3
// characters); i2 is the longest input. On return i3 is the answer's length, the answer
// follows the prompt in text, r3 the point after it.
void zgtext(float x, float y, Reals r3, std::int32_t i1, std::int32_t i2, std::int32_t& i3,
            rt::Chars text, PickRoutine pick, const std::array<unsigned char, 3>& mouse);
// A number or a yes/no answer through the editor: i2(1) the kind (0 integer, 1 real, 2 yes/no),
// i2(2) the bounds flag; integers and yes/no in i3 (bounds 1 and 2, value 3), reals in r3.
void zgnum(float x, float y, Reals r3, std::int32_t i1, Ints i2, Ints i3, rt::Chars text,
           PickRoutine pick, const std::array<unsigned char, 3>& mouse);
// A polyline from picks into x, y: r3 the smallest and largest distance between points,
// i1(1) the largest number of points, i1(2) the distance flag; i2 the number of points.
void zstrok(Reals x, Reals y, Reals r3, Ints i1, std::int32_t& i2, PickRoutine pick,
            const std::array<unsigned char, 3>& mouse);

} // namespace gfx
