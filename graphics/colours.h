// The colour tables every driver shares: a table of n colours, a table of n greys, and the
// search of the entry nearest to a wanted colour. A table is three arrays of red, green and
// blue in 0..1, colour k at entry k (from 0); a routine fills or searches at most as many
// entries as the arrays hold.
#pragma once

#include <cstdint>
#include <span>

namespace gfx {

void zcolor(std::span<float> r, std::span<float> v, std::span<float> b, std::int32_t n);
void zgrey(std::span<float> r, std::span<float> v, std::span<float> b, std::int32_t n);
std::int32_t zfndtc(float r, float v, float b, std::span<const float> tr, std::span<const float> tv,
                    std::span<const float> tb, std::int32_t n);

// Entry k (0..255) of the basic table of 256 colours.
void basic_colour(int k, float& r, float& v, float& b);

} // namespace gfx
