// Device texts at world points, and stroke texts drawn glyph by glyph through a segment
// routine.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/transforms.h"
#include "graphics/blocks.h"
#include "graphics/lines.h"
#include "graphics/output.h"
#include "graphics/texts.h"

namespace gfx {

// Places texts in two ways. txt2d and txt3d turn a world point into a device position and send the
// whole string there. strsft builds a matrix for each character and hands it to a glyph routine
// such as polic3, which walks the stroke values with a pen and sends each drawn stroke through
// drwseg to the segment routine. The position of the stroke text is kept in the shared zxposi,
// which strsft sets and advances.
void txt2d(std::string_view text, std::int32_t n, float x, float y) {
    if (n <= 0) return;
    mov2to(x, y);
    // Only the anchor point is tested, borders included, so a text that starts inside the window
    // may run past it. The current point has already moved even when the text is dropped.
    if (zeb3[1] != 0 && !(zeb5[1] <= x && x <= zeb5[2] && zeb5[3] <= y && y <= zeb5[4])) return;
    txtsrn(text, n, zeb1[37] * x + zeb1[49], zeb1[42] * y + zeb1[50]);
}

void txt3d(std::string_view text, std::int32_t n, float x, float y, float z) {
    if (n <= 0) return;
    // The point goes through the whole 3D pipeline with an invisible pen.
    const std::int32_t type = zeb8;
    draw3(-1);
    mov3to(x, y, z);
    lin3to(x, y, z);
    // The saved pen type is put back before the visibility test, so that the early return cannot
    // leave the invisible pen in force.
    draw3(type);
    if (zeb3[4] != 0) return;
    if (zebstr.mode == 0) {
        send_txtsrn(text, n, zeb4[5], zeb4[6]);
        return;
    }
    // In stereo the text is sent twice, once at the position of each image, each time after its
    // own ligh3 call.
    ligh3(-1, 4, -1);
    send_txtsrn(text, n, zebsrt[1], zebsrt[2]);
    ligh3(-1, 2, -1);
    send_txtsrn(text, n, zebsrt[5], zebsrt[6]);
}

void inqptx(float& h, float& ang, std::int32_t& ifont) {
    h = zeb3tx.height;
    ang = zeb3tx.direction;
    ifont = zeb3tx.font;
}

void strsft(std::string_view text, std::int32_t n, std::span<const float, 3> pos,
            std::span<const float, 3> step, std::span<const float, 3> dir, float slant, float width,
            float height, SegmentRoutine seg, GlyphRoutine glyph) {
    if (n < 1 || n > 257) return;
    // The length includes the z part, so a direction leaning out of the plane narrows the
    // characters: (3, 0, 4) gives cx = 0.6. A zero direction keeps the horizontal default.
    const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    float cx = 1, cy = 0;
    if (len != 0) {
        cx = dir[0] / len;
        cy = dir[1] / len;
    }
    std::array<float, 16> g{};
    base::matuni(g);
    g[0] = width * cx;                 // G(1,1)
    g[1] = width * cy;                 // G(2,1)
    // The second column carries the slant: with direction (1, 0) the top of the cell moves right
    // by height * slant. With direction (0, 1) and no slant it becomes (-height, 0), a quarter
    // turn.
    g[4] = height * (slant * cx - cy); // G(1,2)
    g[5] = height * (slant * cy + cx); // G(2,2)
    for (int k = 1; k <= 3; ++k)
        zxposi[k] = pos[static_cast<std::size_t>(k - 1)];
    for (std::int32_t i = 0; i < n; ++i) {
        g[12] = zxposi[1];
        g[13] = zxposi[2];
        g[14] = zxposi[3];
        // Characters beyond the text are blanks.
        std::int32_t code = static_cast<std::size_t>(i) < text.size()
                                ? static_cast<unsigned char>(text[static_cast<std::size_t>(i)])
                                : ' ';
        glyph(code, seg, g);
        // The advance comes from step alone, not from the glyph. After the loop zxposi holds pos
        // plus n steps, the place where a following character would start.
        for (int k = 1; k <= 3; ++k)
            zxposi[k] += step[static_cast<std::size_t>(k - 1)];
    }
}

void drwseg(std::span<const float, 2> p, std::span<const float, 2> q, SegmentRoutine seg,
            std::span<const float, 16> g, float sy, float sx) {
    // Dividing by the cell size brings the point into a unit cell before g scales it: with sx = 10
    // and sy = 14, (5, 7) becomes (0.5, 0.5). Note that sy comes before sx in the parameters.
    std::array<float, 4> p1 = {p[0] / sx, p[1] / sy, 0, 1};
    std::array<float, 4> p2 = {q[0] / sx, q[1] / sy, 0, 1};
    base::trsfo1(p1, g);
    base::trsfo1(p2, g);
    seg(p1[0], p1[1], p2[0], p2[1]);
}

void polic3(std::int32_t& code, SegmentRoutine seg, std::span<const float, 16> g) {
    // The caller's code is changed too. Code 1 has no glyph, so a code such as 200 ends up as the
    // blank.
    if (code < 1 || code > 128) code = 1;
    const std::vector<float>& v = stroke_values();
    std::size_t k = static_cast<std::size_t>(glyph_index(code));
    if (k == 0) k = static_cast<std::size_t>(blank_glyph_index());
    std::array<float, 2> pen = {0, 0};
    auto draw_to = [&](float dx, float dy) {
        const std::array<float, 2> to = {pen[0] + dx, pen[1] + dy};
        drwseg(pen, to, seg, g, 14, 10);
        pen = to;
    };
    auto move_by = [&](float dx, float dy) {
        pen[0] += dx;
        pen[1] += dy;
    };
    while (k < v.size()) {
        const float val = v[k++];
        const float a = std::fabs(val);
        const float s = val < 0 ? -1.0f : 1.0f;
        // Looks at the next value without consuming it; only the two forms below 200 use it and
        // step over it. For '-', 507 moves up 7, 210 draws 10 to the right, 104 with -7 moves to
        // (14, 0), and 846 ends the glyph.
        const float w = k < v.size() ? v[k] : 0.0f;
        if (a < 100) {
            draw_to(val, w);
            ++k;
        } else if (a < 200) {
            move_by(s * (a - 100), w);
            ++k;
        } else if (a < 300) {
            draw_to(s * (a - 200), 0);
        } else if (a < 400) {
            move_by(s * (a - 300), 0);
        } else if (a < 500) {
            draw_to(0, s * (a - 400));
        } else if (a < 800) {
            move_by(0, s * (a - 500));
        } else {
            break;
        }
    }
}

} // namespace gfx
