// The viewport frame: four device lines drawn just inside the viewport, with half the
// current thickness, the attributes and the clipping switch restored afterwards.
#include "graphics/blocks.h"
#include "graphics/output.h"
#include "graphics/windows.h"

namespace gfx {

void limits(std::int32_t itype) {
    commen("DEBUT LIMITS");
    const std::int32_t clip_was = zeb3[1];
    const std::int32_t type_was = zeb8;
    clip(0);
    draw3(itype);
    const float t = zeb14;
    thick(t / 2);
    const float i = 0.1f * t;
    const float fx1 = zeb5[5], fx2 = zeb5[6], fy1 = zeb5[7], fy2 = zeb5[8];
    linsrn(fx1, fy1 + i, fx2, fy1 + i);
    linsrn(fx2 - i, fy1, fx2 - i, fy2);
    linsrn(fx2, fy2 - i, fx1, fy2 - i);
    linsrn(fx1 + i, fy2, fx1 + i, fy1);
    draw3(type_was);
    clip(clip_was);
    thick(t);
    commen("FIN LIMITS");
}

} // namespace gfx
