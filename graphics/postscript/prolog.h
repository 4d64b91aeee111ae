// The prolog of the PostScript files: header comments, the variables a user may edit, the
// drawing area, and the procedures that the lines of the file call.
#pragma once

#include <cstdint>
#include <string>

namespace gfx {

// Writes the prolog on unit: frame and banner switches, the drawing area hx by hy cm, the
// rotation angle (90 for a horizontal sheet) and the paper size.
void inprfd(std::int32_t unit, bool kadre, bool logo, float hx, float hy, float angle,
            float xpapier, float ypapier);
// The banner text (date, time and user); n its length.
void signat(std::string& text, std::int32_t& n);

} // namespace gfx
