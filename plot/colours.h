// The colours of the views: a background, a drawing colour and 18 reference colours loaded
// into the device or matched to its nearest colours.
#pragma once

#include <cstdint>
#include <span>

namespace plot {

// Fills ctabco and ctabc3 for the device in use and, when it allows it, its colour table.
void inicol();
// The device colour of a reference: the drawing colour for -1 and -2, else colour
// 3 + (|r| mod 18) of the table. R is wide enough for a 32-bit reference with the shift of
// its kind added (r + 5 for lines, sub-domain + 1) without overflow.
std::int32_t coulrf(std::int64_t r);
// The contrasting colour of (r, g, b).
void zivrvb(float r, float g, float b, float& r2, float& g2, float& b2);
// 1 when the n colours are all grey (never for fewer than 3), else 0.
std::int32_t zlintm(std::span<const float> r, std::span<const float> g, std::span<const float> b,
                    std::int32_t n);

} // namespace plot
