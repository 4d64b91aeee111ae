/*
 * Divides the drawing area of the current device into rectangles kept in comtrf, and brackets a
 * soft copy so that the plot can go to another device and come back. sofope and soffin work as a
 * pair around the drawing: the first saves the plot state before opening the device, the second
 * restores it after closing. Both end by computing the frames again, since these depend on the
 * device size. There is one save block, comsau, so a second sofope before soffin would overwrite
 * the saved state.
 */
#include "plot/frames.h"

#include <algorithm>

#include "graphics/devices.h"
#include "graphics/output.h"
#include "graphics/windows.h"
#include "plot/colours.h"
#include "plot/state.h"

namespace plot {

namespace {

// Frame f (1..6): left, right, lower, upper.
void set_frame(int f, float l, float r, float b, float t) {
    comtrf.r(f) = l;
    comtrf.r(6 + f) = r;
    comtrf.r(12 + f) = b;
    comtrf.r(18 + f) = t;
}

} // namespace

void trnofe(std::int32_t legend) {
    float a = 0, b = 0, c = 0, d = 0;
    gfx::szscrn(a, b, c, d);
    float x0 = a, x1 = b, y0 = c, y1 = d;
    // The plot size s bounds the shorter side and the other side follows the proportions of the
    // device: for 30 by 20 from the origin, s = 10 gives r = 1.5, so x1 = 15 and y1 = 10.
    if (comtrt[1] != 0) {
        const float s = comtrt.r(3);
        const float r = d != c ? (b - a) / (d - c) : 1.0f;
        x0 = std::max(a, 0.0f);
        y0 = std::max(c, 0.0f);
        if (b - a <= d - c) {
            x1 = std::min(b, s);
            y1 = s / r;
        } else {
            x1 = std::min(b, r * s);
            y1 = s;
        }
        y1 = std::min(y1, d);
    }
    const float h = y1 - y0;
    if (legend == 1) {
        const float xs = x0 + 0.7f * (x1 - x0);
        // With y0 = 0 and h = 20, frame 3 spans 0 to 3.6, frame 4 spans 3.6 to 4.8 and frame 2 the
        // rest. Frames 5 and 6 keep their earlier values.
        set_frame(1, x0, xs, y0, y1);
        set_frame(2, xs, x1, y0 + 0.6f * h * 0.4f, y1);
        set_frame(3, xs, x1, y0, y0 + 0.6f * h * 0.3f);
        set_frame(4, xs, x1, y0 + 0.6f * h * 0.3f, y0 + 0.6f * h * 0.4f);
    } else {
        set_frame(5, x0, x1, y0, y0 + 0.95f * h);
        set_frame(6, x0, x1, y0 + 0.95f * h, y1);
    }
}

void trsauv() {
    for (int k = 1; k <= 11; ++k)
        comsau[k] = comtru[k];
    for (int k = 0; k < 6; ++k) {
        comsau[17 + k] = comtrf[1 + k];
        comsau[23 + k] = comtrf[13 + k];
        comsau[29 + k] = comtrf[7 + k];
        comsau[35 + k] = comtrf[19 + k];
    }
    const int c = std::max(comtro.current(), 1);
    const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    comsau.r(41) = comtrm.xmin(e);
    comsau.r(42) = comtrm.ymin(e);
    comsau.r(43) = comtrm.xmax(e);
    comsau.r(44) = comtrm.ymax(e);
    comsau.r(45) = comtrz.xmin(c);
    comsau.r(46) = comtrz.xmax(c);
    comsau.r(47) = comtrz.ymin(c);
    comsau.r(48) = comtrz.ymax(c);
    for (int k = 0; k < 4; ++k)
        comsau[49 + k] = comtrt[2 + k];
}

void trrest() {
    for (int k = 1; k <= 11; ++k)
        comtru[k] = comsau[k];
    for (int k = 0; k < 6; ++k) {
        comtrf[1 + k] = comsau[17 + k];
        comtrf[13 + k] = comsau[23 + k];
        comtrf[7 + k] = comsau[29 + k];
        comtrf[19 + k] = comsau[35 + k];
    }
    // The entry is looked up afresh, so the current index and its view must be the same as at
    // trsauv, or the bounds land in another view.
    const int c = std::max(comtro.current(), 1);
    const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    comtrm.xmin(e) = comsau.r(41);
    comtrm.ymin(e) = comsau.r(42);
    comtrm.xmax(e) = comsau.r(43);
    comtrm.ymax(e) = comsau.r(44);
    comtrz.xmin(c) = comsau.r(45);
    comtrz.xmax(c) = comsau.r(46);
    comtrz.ymin(c) = comsau.r(47);
    comtrz.ymax(c) = comsau.r(48);
    for (int k = 0; k < 4; ++k)
        comtrt[2 + k] = comsau[49 + k];
}

void sofope(std::int32_t legend) {
    trsauv();
    gfx::debsft(comtru.device(), comtru.out_vector(), comtru.in_vector(), comtrc);
    inicol();
    gfx::clip(1);
    trnofe(legend);
}

void soffin() {
    gfx::dsplay(0);
    // finsft receives the device words in use during the soft copy, so trrest, which overwrites
    // them, has to come after it.
    gfx::finsft(comtru.device(), comtru.out_vector(), comtru.in_vector(), comtrc);
    trrest();
    inicol();
    gfx::clip(1);
    trnofe(comtru.legend());
}

} // namespace plot
