// The legend column beside a plane picture: the information box, the numbers box and the key
// legend of the loops.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plot {

// One box by KIND: 1 information, 2 numbers (-2 with the deformation RATIO), 3 key legend
// (-3 for a deformed picture).
void trnole(std::span<const std::int32_t> nop2, std::int32_t kind, std::int32_t number_kind,
            std::int32_t nbar, float ratio);
// The key legend in the frame LIMITS (left, right, bottom, top) for the picture NAME.
void trlege(std::int32_t legend, std::int32_t cursor, const float limits[4], std::string_view name);

} // namespace plot
