// The legend column beside a picture in space: the information box (counts of the mesh, its
// box, the observer and the viewed point, the observer in angles and the aperture), the
// numbers box naming the numbers and the drawing item, and the key legend of the 3D loop.
#pragma once

#include <cstdint>
#include <span>

namespace plot {

// One box by KIND: 1 information (stores the angles of the view shown into its slot),
// 2 numbers (-2 with the deformation RATIO), 3 key legend; any other kind draws nothing.
// GEO2 the characteristics of the mesh, NUMBER_KIND 0..9, FILL 1 when the faces are filled,
// SETTINGS the drawing settings (word 1 the drawing item, word 2 that of the deformed mesh).
void trnol3(std::span<const std::int32_t> geo2, std::int32_t kind, std::int32_t number_kind,
            std::int32_t fill, std::span<const std::int32_t> settings, float ratio);

} // namespace plot
