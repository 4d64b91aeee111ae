// The pen: 2D points mapped by SCALE, 3D points through the working matrices, the perspective
// division and the pyramid and depth clipping, then the clip rectangle, and device segments,
// doubled and shifted in stereo.
#include <algorithm>
#include <array>

#include "graphics/blocks.h"
#include "graphics/errors.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/windows.h"

namespace gfx {

namespace {

// p := m p for a homogeneous point held in 4 reals; m is 16 words of a block from `first`.
void transform(const float* m, std::span<float> p) {
    // The point is copied first because p is overwritten row by row while later rows still need
    // the old coordinates.
    const std::array<float, 4> v = {p[0], p[1], p[2], p[3]};
    for (std::size_t i = 0; i < 4; ++i) {
        float s = 0;
        // Words are stored by columns: m[4 * j + i] is row i, column j, so a translation sits in
        // m[12] to m[14].
        for (std::size_t j = 0; j < 4; ++j)
            s += m[4 * j + i] * v[j];
        p[i] = s;
    }
}

// P and Q are views into zeb4, not copies: whatever lin3to computes stays in words 1 to 8 after it
// returns.
std::span<float> P() {
    return zeb4.words(1, 4);
}
std::span<float> Q() {
    return zeb4.words(5, 4);
}

} // namespace

// Moves the pen in untransformed coordinates; the mapping is applied when a line is drawn, with
// the scale in force then.
void mov2to(float x, float y) {
    zeb13[5] = x;
    zeb13[6] = y;
}

void lin2to(float x, float y) {
    zeb3[4] = 0;
    // Only the diagonal and translation of the matrix starting at word 37 are used: 37 and 42 are
    // its elements 0 and 5, 49 and 50 its elements 12 and 13.
    const float sx = zeb1[37], sy = zeb1[42], tx = zeb1[49], ty = zeb1[50];
    std::array<float, 2> p = {sx * zeb13[5] + tx, sy * zeb13[6] + ty};
    std::array<float, 2> q = {sx * x + tx, sy * y + ty};
    // The pen advances before the clipping, so a hidden segment still moves it and the next line
    // starts from the unclipped point.
    zeb13[5] = x;
    zeb13[6] = y;
    if (zeb3[1] != 0) {
        std::int32_t hidden = 0;
        scso2d(p, q, zeb1.words(33, 4), hidden);
        zeb3[4] = hidden;
        if (hidden != 0) return;
    }
    // A negative zeb8 suppresses the drawing only; the pen and the hidden flag are already up to
    // date.
    if (zeb8 < 0) return;
    linsrn(p[0], p[1], q[0], q[1]);
}

void mov3to(float x, float y, float z) {
    zeb4[9] = x;
    zeb4[10] = y;
    zeb4[11] = z;
}

void lin3to(float x, float y, float z) {
    zeb3[4] = 0;
    auto p = P();
    auto q = Q();
    // The start point is read from the pen before mov3to below replaces it.
    p[0] = zeb4[9];
    p[1] = zeb4[10];
    p[2] = zeb4[11];
    p[3] = 1;
    q[0] = x;
    q[1] = y;
    q[2] = z;
    q[3] = 1;
    mov3to(x, y, z);
    const bool perspective = zeb3[2] != 0;
    if (perspective) {
        transform(&zeb1.w[17], p);
        transform(&zeb1.w[17], q);
        if (zeb3[3] == 0) {
            // No pyramid clipping: the division alone, whatever side of the viewer.
            for (auto pt : {p, q}) {
                // Visible points have negative z, hence the sign: (2, 1, -4) becomes (0.5, 0.25),
                // with z kept for the stereo shift.
                pt[0] = pt[0] / -pt[2];
                pt[1] = pt[1] / -pt[2];
            }
        } else {
            // Dividing by the tangents of the half angles turns the view pyramid into |x| <= z,
            // |y| <= z, the form scso3d expects. With ta = 0.5, x = 1 and z = -4 become 2 and 4,
            // which is inside.
            const float ta = zeb5[11], tb = zeb5[12];
            for (auto pt : {p, q}) {
                pt[0] /= ta;
                pt[1] /= tb;
                pt[2] = -pt[2];
            }
            std::int32_t hidden = 0;
            scso3d(p, q, zeb5.words(9, 6), zeb7, hidden);
            if (hidden != 0) {
                // Even for a hidden segment z gets its negative sign back, so zeb4 keeps one
                // convention.
                p[2] = -p[2];
                q[2] = -q[2];
                zeb3[4] = 1;
                return;
            }
            for (auto pt : {p, q}) {
                // Undoes the tangent scaling and divides by depth in one step: 2 * 0.5 / 4 gives
                // 0.25, the same as 1 / 4.
                pt[0] = pt[0] * ta / pt[2];
                pt[1] = pt[1] * tb / pt[2];
                pt[2] = -pt[2];
            }
        }
    }
    // With perspective on, rebuild leaves the plain scale matrix here; otherwise it holds the
    // scale combined with the top of the stack, so this single step does the whole mapping.
    transform(&zeb1.w[1], p);
    transform(&zeb1.w[1], q);
    if (zeb3[1] != 0) {
        std::int32_t hidden = 0;
        scso2d(p, q, zeb1.words(33, 4), hidden);
        zeb3[4] = hidden;
        if (hidden != 0) return;
    }
    if (zebstr.mode == 0) {
        if (zeb8 >= 0) send_linsrn(p[0], p[1], q[0], q[1]);
        return;
    }
    // Stereo: the two copies shifted in opposite directions, less with distance.
    float k = 0;
    // A window of zero width would divide by zero; the warning returns and the width is then taken
    // as 1 in size.
    if (zeb5[1] == zeb5[2]) {
        bug3d(16);
        k = zeb5[5] - zeb5[6];
    } else {
        k = (zeb5[5] - zeb5[6]) / (zeb5[1] - zeb5[2]);
    }
    const float e = zebstr.separation;
    // With k * e = 3, a depth word of -10 gives a shift of -0.3 and one of -30 only -0.1. Each end
    // uses its own depth.
    const float sp = perspective ? k * e / p[2] : k * e;
    const float sq = perspective ? k * e / q[2] : k * e;
    ligh3(-1, 4, -1);
    zebsrt[1] = q[0] - sq;
    zebsrt[2] = q[1];
    zebsrt[3] = q[2];
    zebsrt[4] = q[3];
    if (zeb8 >= 0) send_linsrn(p[0] - sp, p[1], zebsrt[1], zebsrt[2]);
    ligh3(-1, 2, -1);
    zebsrt[5] = q[0] + sq;
    zebsrt[6] = q[1];
    zebsrt[7] = q[2];
    zebsrt[8] = q[3];
    if (zeb8 >= 0) send_linsrn(p[0] + sp, p[1], zebsrt[5], zebsrt[6]);
}

void segt2d(float x1, float y1, float x2, float y2) {
    mov2to(x1, y1);
    lin2to(x2, y2);
}

void segt3d(float x1, float y1, float x2, float y2) {
    mov3to(x1, y1, 0);
    lin3to(x2, y2, 0);
}

std::array<float, 4> bounding_box(std::span<const float> x, std::span<const float> y,
                                  std::size_t m) {
    std::array<float, 4> b = {x[0], x[0], y[0], y[0]};
    for (std::size_t k = 1; k < m; ++k) {
        b[0] = std::min(b[0], x[k]);
        b[1] = std::max(b[1], x[k]);
        b[2] = std::min(b[2], y[k]);
        b[3] = std::max(b[3], y[k]);
    }
    return b;
}

void poly2(std::span<const float> x, std::span<const float> y, std::int32_t n) {
    // The count is limited by the shorter array: n = 5 with 4 x and 3 y draws 3 points, and a
    // negative n draws nothing.
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size()});
    if (m == 0) return;
    const auto [xmin, xmax, ymin, ymax] = bounding_box(x, y, m);
    float mx1, mx2, my1, my2;
    inqmsq(mx1, mx2, my1, my2);
    // The comparisons are strict, so a box that only touches the window edge is skipped, and the
    // pen then stays where it was. An overlapping box proves nothing about single segments; lin2to
    // clips those.
    if (!(xmin < mx2 && mx1 < xmax && ymin < my2 && my1 < ymax)) return;
    mov2to(x[0], y[0]);
    for (std::size_t k = 1; k < m; ++k)
        lin2to(x[k], y[k]);
}

} // namespace gfx
