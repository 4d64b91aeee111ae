// Numbers and labels on the pictures: one label placed and sized for the frame, one number
// coloured and placed by its kind, and the numbers of one element.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plot {

// One label at (X, Y, Z): 2D labels outside the window are dropped; the character height
// comes from the frames.
void trnoca(std::string_view text, std::int32_t n, const float pos[3], const float dir[3],
            const float up[3]);
// The text of a number as the pictures write it: "(I40)" without its leading blanks and
// zeros; empty for 0.
std::string number_text(std::int32_t value);
// One number of kind 1..8 at (X, Y), sized by the extents DX, DY of what it numbers.
void trnonu(std::int32_t value, std::int32_t kind, float x, float y, float dx, float dy);

// What trnoie reads of one element.
struct NumberedElement {
    std::int32_t ncge = 0;
    std::span<const std::int32_t> points, nodes;
    std::span<const std::int32_t> refs; // vertices, edges, faces
};
// The numbers of one element by KIND and the selection SEL (VALUE the element number for kind
// 1, the sub-domain for kind 4); XXPO and XXNO mark the points and nodes already numbered.
void trnoie(std::int32_t kind, std::int32_t sel, std::int32_t value, float cx, float cy, float dx,
            float dy, const NumberedElement& el, std::span<std::int32_t> xxpo,
            std::span<std::int32_t> xxno, std::span<const std::int32_t> nop2,
            std::span<const float> coor);

} // namespace plot
