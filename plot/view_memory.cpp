/*
 * Keeps a ring of five windows per mesh and turns them into what is displayed. The remembered
 * windows start from the mesh extrema; a zoom steps to the next view and stores its window there,
 * and trnoma then fits the current one to the picture frame. The routines share the view number,
 * and work on the current slot.
 */
#include "plot/view_memory.h"

#include <algorithm>

#include "base/info.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "graphics/input.h"
#include "graphics/output.h"
#include "plot/state.h"
#include "runtime/format.h"

namespace plot {

namespace {

void remember(int c, int v) {
    const int e = view_entry(c, v);
    comvra.r(e) = comtro.xmin(c);
    comvra.r(50 + e) = comtro.xmax(c);
    comvra.r(100 + e) = comtro.ymin(c);
    comvra.r(150 + e) = comtro.ymax(c);
}

int current_view(int c) {
    return std::clamp(comtrm.view(c), 1, NUM_VIEWS);
}

// The new view of the ring for a zoom.
int advance(int c) {
    // View 0 counts as 1, so a first zoom lands in view 2. From view 5 the ring returns to view 1,
    // whose window is then overwritten.
    comtrm.view(c) = next_view(current_view(c));
    comtrz.mode() = 1;
    return comtrm.view(c);
}

void set_remembered(int c, int v, float xmin, float xmax, float ymin, float ymax) {
    const int e = view_entry(c, v);
    comvra.r(e) = xmin;
    comvra.r(50 + e) = xmax;
    comvra.r(100 + e) = ymin;
    comvra.r(150 + e) = ymax;
}

} // namespace

void rempma(std::int32_t edges, std::int32_t status) {
    const int c = comtro.current();
    if (edges == -1) {
        for (int v = 1; v <= NUM_VIEWS; ++v)
            remember(c, v);
        comtrm.view(c) = 1;
    } else if (status == 3) {
        remember(c, current_view(c));
    }
}

void trnoma(std::int32_t legend, std::int32_t edges) {
    // A flag of 0 skips the fit once only, since it is set back to 1 here.
    if (comtrm.refit() == 0) {
        comtrm.refit() = 1;
        return;
    }
    const int c = comtro.current();
    const int f = legend == 1 ? 1 : 5;
    const float fx = (comtrf.r(6 + f) - comtrf.r(f)) / 2;
    const float fy = (comtrf.r(18 + f) - comtrf.r(12 + f)) / 2;
    const int e = view_entry(c, current_view(c));
    const float xmin = comvra.r(e), xmax = comvra.r(50 + e);
    const float ymin = comvra.r(100 + e), ymax = comvra.r(150 + e);
    const float hx = (xmax - xmin) / 2, hy = (ymax - ymin) / 2;
    // Takes the smaller of the two scales so that the whole window fits. Frame halves 10 and 5
    // with window halves 2 and 2 give 5, cut to 2.5; the displayed halves become 4.4 and 2.2, in
    // the frame's 2:1 shape.
    float s = hx != 0 ? fx / hx : fx;
    if (hy * s > fy && hy != 0) s = fy / hy;
    if (s == 0) s = 1;
    const float cx = xmin + hx, cy = ymin + hy;
    const float wx = 1.1f * fx / s, wy = 1.1f * fy / s;
    auto show = [&](int entry) {
        comtrm.xmin(entry) = cx - wx;
        comtrm.xmax(entry) = cx + wx;
        comtrm.ymin(entry) = cy - wy;
        comtrm.ymax(entry) = cy + wy;
    };
    show(e);
    if (edges == -1)
        for (int v = 1; v <= NUM_VIEWS; ++v)
            show(view_entry(c, v));
}

void zoompl(float& x, float& y, std::int32_t mode) {
    const int c = comtro.current();
    const int v = advance(c);
    float x2 = 0, y2 = 0;
    if (mode == 1) {
        char key = ' ';
        gfx::getxyc(x2, y2, key);
    } else {
        base::bip();
        const int imp = base::iinfo("I");
        rt::writef(imp, "(A,/,A)", " -- DEFINITION DU ZOOM MANUELLEMENT ",
                   " ENTREE XMIN YMIN - XMAX YMAX");
        // In this mode the caller's X and Y are replaced by the typed first corner.
        base::librsp(x);
        base::librsp(y);
        base::librsp(x2);
        base::librsp(y2);
    }
    // Sorting lets the two corners be given in either order.
    comtrz.xmin(c) = std::min(x, x2);
    comtrz.xmax(c) = std::max(x, x2);
    comtrz.ymin(c) = std::min(y, y2);
    comtrz.ymax(c) = std::max(y, y2);
    rt::writef(base::iinfo("I"),
               "(' -- XMIN = ',E15.6,' YMIN = ',E15.6,' XMAX = ',E15.6,' YMAX = ',E15.6)",
               comtrz.xmin(c), comtrz.ymin(c), comtrz.xmax(c), comtrz.ymax(c));
    set_remembered(c, v, comtrz.xmin(c), comtrz.xmax(c), comtrz.ymin(c), comtrz.ymax(c));
    gfx::clean();
}

// Keeps the smaller of the two ratios, a zero half-size counting as 1. R = (0, 0, 2, 1) and W =
// (0, 0, 10, 10) give ratio 5 and half-sizes 25 about (1, 0.5), so W becomes (-24, -24.5, 26,
// 25.5).
void zomtrn(const float r[4], float w[4]) {
    const float cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
    float hx = (r[2] - r[0]) / 2, hy = (r[3] - r[1]) / 2;
    const float wx = (w[2] - w[0]) / 2, wy = (w[3] - w[1]) / 2;
    if (hx == 0) hx = 1;
    float ratio = wx / hx;
    if (wy < hy * ratio) {
        if (hy == 0) hy = 1;
        ratio = wy / hy;
    }
    w[0] = cx - wx * ratio;
    w[1] = cy - wy * ratio;
    w[2] = cx + wx * ratio;
    w[3] = cy + wy * ratio;
}

void zoommo(float x, float y, std::int32_t view) {
    const int c = comtro.current();
    const int v = advance(c);
    float x2 = 0, y2 = 0;
    char key = ' ';
    gfx::getxyc(x2, y2, key);
    const float r[4] = {std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)};
    // The window is read from VIEW, the one clicked in, while the result is stored under the new
    // view V.
    const int e = view_entry(c, std::clamp(view, 1, NUM_VIEWS));
    float w[4] = {comtrm.xmin(e), comtrm.ymin(e), comtrm.xmax(e), comtrm.ymax(e)};
    zomtrn(r, w);
    comtrz.xmin(c) = w[0];
    comtrz.ymin(c) = w[1];
    comtrz.xmax(c) = w[2];
    comtrz.ymax(c) = w[3];
    set_remembered(c, v, w[0], w[2], w[1], w[3]);
    gfx::clean();
}

} // namespace plot
