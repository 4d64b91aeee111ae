// The X11 output and input drivers (device 1), and the block they share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/dispatch.h"

namespace gfx {

// perx11: word 1 pixels per cm; 2, 3 screen size in mm; 4, 5 in pixels; 6 to 9 the drawing
// area in cm (in `area`); 10 the loaded font; 11 to 14 the dialogue window and 15 to 18 the
// graphics window (x, y, width, height in pixels); 19 the trace switch.
struct Perx11 {
    float p = 0;
    std::int32_t w[20] = {}; // words 2..5 and 10..19
    float area[5] = {};      // words 6..9 as area[1..4]
};
extern Perx11 perx11;

void perifx11(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
              Ints status, rt::Chars text);
void itrctx11(std::int32_t code, Reals r1, Reals r2, Reals r3, Ints i1, Ints i2, Ints i3,
              rt::Chars text);

using LineRoutine = void (*)(float, float, float, float);
using CharRoutine = void (*)(char, float, float);
// The marker symbol of c centred at (x, y) cm, size h cm, drawn by line; 1 when c has one.
std::int32_t zcentr(char c, float x, float y, float h, LineRoutine line);
// n characters one by one along direction d (quarter turns) with offsets dx, dy.
void ztxt(std::string_view text, std::int32_t n, float x, float y, float d, float dx, float dy,
          float h, CharRoutine mark);

// One pick of the window: position in cm from the lower left corner, the key as one
// character (a mouse button as its character in mouse).
void getx11(float& x, float& y, char& key, const std::array<unsigned char, 3>& mouse);

// The key table filled by the input side's opening: 75 key codes.
struct Keyboa {
    unsigned char k[76] = {}; // entries 1..75
};
extern Keyboa keyboa;

} // namespace gfx
