// The pieces both legend columns are drawn with: the set-up every legend call makes, a box
// drawn in its own coordinates, a label, a formatted row, a rule across a box and the key
// legend in the frame of the legend flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/format.h"

namespace plot {

// The language, thickness 0.01, texts in the plane and the frame colour; the cursor answer.
std::int32_t legend_start();
// Frame F as the viewport with a world window of its own size in cm, W and H that size;
// thickness 0.5 for the border (drawn when BORDER), then 0.01.
void legend_box(int f, float& w, float& h, bool border);
// The first N characters of TEXT at (X, Y) of the box; SIZE the character step.
void legend_label(const std::string& text, std::int32_t n, float x, float y, float size = 1);
// A horizontal line across the box of width W at height Y.
void legend_rule(float w, float y);
// The values written with FMT into a text of WIDTH characters.
template <class... A>
std::string legend_row(std::string_view fmt, std::size_t width, const A&... values) {
    std::string s(width, ' ');
    rt::writei(s, fmt, values...);
    return s;
}
// The French label of a kind of numbers (0..9, clamped), as both legends show it.
std::string_view number_kind_french(std::int32_t kind);
// The key legend of the picture NAME in frame 3 (legend column shown) or 6.
void key_legend(std::int32_t cursor, std::string_view name);

} // namespace plot
