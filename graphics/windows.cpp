// The window-to-viewport mapping: the world window is mapped linearly onto the viewport; the
// clip rectangle is the viewport inside the screen. Empty rectangles are repaired with a
// warning of the error table.
#include "graphics/windows.h"

#include <algorithm>

#include "graphics/blocks.h"
#include "graphics/dispatch.h"
#include "graphics/errors.h"
#include "graphics/output.h"

namespace gfx {

// Keeps the world window, the viewport and the screen in shared blocks and derives from them the
// mapping matrix and the clip rectangle. The setters masqu2, fentr2 and szscrn store four bounds
// and then call qnumsq, which has cofsc2 repair and map the rectangles before it intersects
// viewport and screen. In cofsc2 the viewport is tested first, because an empty window is replaced
// by the viewport. A window 0 to 10 on a viewport 2 to 7 gives scale 0.5 and offset 2.
void cofsc2(float* s) {
    int repairs = 0;
    for (;;) {
        if (zeb5[5] == zeb5[6] || zeb5[7] == zeb5[8]) {
            // With zeb6 at 0 an empty rectangle is left as it is, without a message, and s keeps
            // its old values.
            if (zeb6 == 0) return;
            bug3d(23);
            for (int k = 1; k <= 4; ++k)
                zeb5[4 + k] = zeb13[k];
        } else if (zeb5[1] != zeb5[2] && zeb5[3] != zeb5[4]) {
            const float a = (zeb5[5] - zeb5[6]) / (zeb5[1] - zeb5[2]);
            s[0] = a;
            s[12] = zeb5[5] - a * zeb5[1];
            const float b = (zeb5[7] - zeb5[8]) / (zeb5[3] - zeb5[4]);
            s[5] = b;
            s[13] = zeb5[7] - b * zeb5[3];
            return;
        } else {
            if (zeb6 == 0) return;
            bug3d(16);
            // A window equal to the viewport gives scale 1 and offset 0.
            for (int k = 1; k <= 4; ++k)
                zeb5[k] = zeb5[4 + k];
        }
        if (++repairs > 3) bug3d(2222);
    }
}

void qnumsq() {
    cofsc2(&zeb1[37]);
    // Must follow cofsc2, which may just have replaced the viewport bounds read here.
    zeb1[33] = std::max(zeb5[5], zeb13[1]);
    zeb1[34] = std::min(zeb5[6], zeb13[2]);
    zeb1[35] = std::max(zeb5[7], zeb13[3]);
    zeb1[36] = std::min(zeb5[8], zeb13[4]);
}

void masqu2(float xmin, float xmax, float ymin, float ymax) {
    zeb5[1] = xmin;
    zeb5[2] = xmax;
    zeb5[3] = ymin;
    zeb5[4] = ymax;
    qnumsq();
}

void fentr2(float xmin, float xmax, float ymin, float ymax) {
    zeb5[5] = xmin;
    zeb5[6] = xmax;
    zeb5[7] = ymin;
    zeb5[8] = ymax;
    qnumsq();
    // Passes the unchanged switch on again so that cliphd runs after the clip rectangle has moved.
    clip(zeb3[1]);
}

void szscrn(float& xmin, float& xmax, float& ymin, float& ymax) {
    Scratch s;
    float r[4] = {xmin, xmax, ymin, ymax};
    perfgn(OP_SZSCRN, Reals(r, 4), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.status(), s.text());
    xmin = r[0];
    xmax = r[1];
    ymin = r[2];
    ymax = r[3];
    for (int k = 0; k < 4; ++k)
        zeb13[k + 1] = r[k];
    qnumsq();
}

void inqmsq(float& xmin, float& xmax, float& ymin, float& ymax) {
    xmin = zeb5[1];
    xmax = zeb5[2];
    ymin = zeb5[3];
    ymax = zeb5[4];
}

void inqfnt(float& xmin, float& xmax, float& ymin, float& ymax) {
    xmin = zeb5[5];
    xmax = zeb5[6];
    ymin = zeb5[7];
    ymax = zeb5[8];
}

void masqu3(float znear, float zfar) {
    zeb5[13] = znear;
    zeb5[14] = zfar;
}

void clip(std::int32_t on) {
    zeb3[1] = on;
    cliphd(on);
}

void clip3(std::int32_t on, std::int32_t depth) {
    zeb3[3] = on;
    zeb7 = depth;
}

void masqui(float xmin, float xmax, float ymin, float ymax) {
    zeb10.w[2] = xmin;
    zeb10.w[3] = xmax;
    zeb10.w[4] = ymin;
    zeb10.w[5] = ymax;
    // Equality is the test, so reversed bounds are accepted.
    if (xmax == xmin || ymax == ymin) {
        bug3d(17);
        for (int k = 0; k < 4; ++k)
            zeb10.w[2 + k] = zeb10.w[6 + k];
    }
}

void fentri(float xmin, float xmax, float ymin, float ymax) {
    zeb10.w[6] = xmin;
    zeb10.w[7] = xmax;
    zeb10.w[8] = ymin;
    zeb10.w[9] = ymax;
    if (xmax == xmin || ymax == ymin) {
        bug3d(18);
        Scratch s;
        itrctg(IN_SZSCRI, zeb10.w.words(6, 4), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), s.text());
    }
}

} // namespace gfx
