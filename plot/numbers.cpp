/*
 * Turns mesh numbers into labels on the picture. trnoie chooses what to number on one element and
 * where, trnonu gives one number its colour and position, and trnoca sets the character size and
 * draws the text. The arrays xxpo and xxno carry state from element to element, so that a point or
 * node shared by neighbours is handled once per picture. The caller must fill them with the
 * unmarked value before the first element.
 */
#include "plot/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/element_codes.h"
#include "graphics/output.h"
#include "graphics/texts.h"
#include "graphics/windows.h"
#include "plot/colours.h"
#include "plot/state.h"
#include "runtime/format.h"

namespace plot {

namespace {

// An entry with this value is still to be numbered; any other value makes trnoie skip the point or
// node.
constexpr std::int32_t UNMARKED = 1000000;

// Value 0 is never selected; sel 0 takes every other value. With sel 3, only 3 passes.
bool selected(std::int32_t sel, std::int32_t v) {
    return v != 0 && (sel == 0 || sel == v);
}

} // namespace

void trnoca(std::string_view text, std::int32_t n, const float pos[3], const float dir[3],
            const float up[3]) {
    (void)dir;
    (void)up;
    const std::int32_t dim = comtru.text_dimension();
    if (dim == 2) {
        float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        gfx::inqmsq(xmin, xmax, ymin, ymax);
        // A label exactly on the border is dropped too. In three dimensions no window test is made
        // here.
        if (pos[0] <= xmin || pos[0] >= xmax || pos[1] <= ymin || pos[1] >= ymax) return;
    }
    // Every driver draws device texts (none asks for the stroke font), so the label is one.
    const float width = comtru.legend() == 1 ? (comtrf.r(8) - comtrf.r(2)) / 45.0f
                                             : (comtrf.r(7) - comtrf.r(1)) / 155.0f;
    // A fraction of the frame width, kept within 0.1 to 0.7: without a legend, a frame 31 wide
    // gives 31 / 155 = 0.2.
    gfx::drw3tx(std::clamp(width, 0.1f, 0.7f), 0, 0);
    // Keeps a length larger than the text, or a negative one, from reaching the drawing call.
    const std::int32_t count =
        std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(text.size()));
    if (dim == 2) gfx::txt2d(text, count, pos[0], pos[1]);
    if (dim == 3) gfx::txt3d(text, count, pos[0], pos[1], pos[2]);
}

std::string number_text(std::int32_t value) {
    std::string field(40, ' ');
    rt::writei(field, "(I40)", value);
    // Only leading zeros go: 120 stays "120", and -5 stays "-5" because the search stops at the
    // sign.
    const std::size_t start = field.find_first_not_of(" 0");
    return start == std::string::npos ? std::string() : field.substr(start);
}

// Kinds 5 and those outside 1 to 8 draw nothing. The text dimension is set to 2 and stays so after
// the call.
void trnonu(std::int32_t value, std::int32_t kind, float x, float y, float dx, float dy) {
    if (kind <= 0 || kind > 8 || kind == 5) return;
    comtru.text_dimension() = 2;
    gfx::thick(0.01f);
    std::int32_t colour = kind <= 3 ? coulrf(1) : coulrf(value);
    if (comtrz.mode() == 2) colour = 0;
    gfx::ligh3(-1, -1, colour);
    const std::string text = number_text(value);
    if (text.empty()) return;
    const std::int32_t h = static_cast<std::int32_t>(text.size());
    const int c = comtro.current();
    const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    const float t =
        std::max(comtrm.xmax(e) - comtrm.xmin(e), comtrm.ymax(e) - comtrm.ymin(e)) / 250;
    const float l = std::sqrt(dx * dx + dy * dy);
    // s follows the extent but stays between t and 7t. A window 100 wide gives t = 0.4, so an
    // extent of 16 gives 2 and one of 80 is cut to 2.8.
    const float s = std::max(t, std::min(l / 8, 7 * t));
    float pos[3] = {x + s / 5, y + s / 4, 0};
    // Kinds 1 and 4 are centred on the point, the others sit just above and to its right. Three
    // digits with s = 2 move 3 left and 1 down.
    if (kind == 1 || kind == 4) {
        pos[0] = x - static_cast<float>(h) * s / 2;
        pos[1] = y - s / 2;
    }
    const float v[3] = {s, 0, 0};
    trnoca(text, h, pos, v, v);
}

void trnoie(std::int32_t kind, std::int32_t sel, std::int32_t value, float cx, float cy, float dx,
            float dy, const NumberedElement& el, std::span<std::int32_t> xxpo,
            std::span<std::int32_t> xxno, std::span<const std::int32_t> nop2,
            std::span<const float> coor) {
    if (kind == 0) return;
    if (kind == 1) {
        trnonu(value, 1, cx, cy, dx, dy);
        return;
    }
    const std::int32_t ndim = std::max(nop2[0], 2);
    const std::int64_t np = static_cast<std::int64_t>(coor.size()) / ndim;
    // A missing reference reads as 0, which selected() refuses.
    auto ref = [&](std::size_t j) { return j < el.refs.size() ? el.refs[j] : 0; };
    auto at = [&](std::int32_t p, int d) {
        return coor[static_cast<std::size_t>(ndim * (p - 1) + d)];
    };
    if (kind == 2 || kind == 5 || kind == 6) {
        for (std::size_t j = 0; j < el.points.size(); ++j) {
            const std::int32_t p = el.points[j];
            if (p < 1 || p > np || p > static_cast<std::int32_t>(xxpo.size())) continue;
            if (xxpo[static_cast<std::size_t>(p - 1)] != UNMARKED) continue;
            // Marked before the selection test, so the first element to reach a shared point
            // settles it, drawn or not.
            xxpo[static_cast<std::size_t>(p - 1)] = p;
            if (kind == 2) {
                trnonu(p, 2, at(p, 0), at(p, 1), dx, dy);
            } else if (selected(sel, ref(j))) {
                trnonu(ref(j), 6, at(p, 0), at(p, 1), dx, dy);
            }
        }
    }
    // Kind 5 runs both passes, drawing as kind 6 at points and as kind 7 at nodes.
    if (kind == 3 || kind == 5 || kind == 7) {
        const std::int32_t npseg = nop2[15];
        const float sx = dx / static_cast<float>(std::max(npseg, 1));
        const float sy = dy / static_cast<float>(std::max(npseg, 1));
        const std::int32_t nint = el.ncge == 3 ? nop2[16] : el.ncge == 4 ? nop2[17] : 0;
        const std::int32_t nedges = el.ncge >= 1 && el.ncge <= 9 ? base::nbareg(el.ncge) : 0;
        // Nodes are ordered vertices, edge nodes, inner nodes, so nv is what remains: 6 nodes with
        // one on each of three edges and none inside give 3.
        const std::int32_t nv = static_cast<std::int32_t>(el.nodes.size()) - npseg * nedges - nint;
        const std::int32_t nsom =
            el.ncge >= 1 && el.ncge <= 9 ? std::max(base::nbsome(el.ncge), 0) : 0;
        const std::int32_t npts = static_cast<std::int32_t>(el.points.size());
        for (std::size_t jj = 0; jj < el.nodes.size(); ++jj) {
            const std::int32_t j = static_cast<std::int32_t>(jj) + 1;
            const std::int32_t n = el.nodes[jj];
            if (n < 1 || n > static_cast<std::int32_t>(xxno.size())) continue;
            if (xxno[static_cast<std::size_t>(n - 1)] != UNMARKED) continue;
            xxno[static_cast<std::size_t>(n - 1)] = n;
            // Inner nodes keep these defaults: their number goes at (cx, cy), and reference 0 is
            // never drawn.
            float x = cx, y = cy;
            std::int32_t r = 0;
            // Here nodes and points share their numbers, so n indexes coor directly.
            if (nop2[3] == 1) {
                if (n > np) continue;
                x = at(n, 0);
                y = at(n, 1);
                r = ref(jj);
            } else if (j <= nv) {
                const std::int32_t p = j <= npts ? el.points[jj] : 0;
                if (p < 1 || p > np) continue;
                x = at(p, 0);
                y = at(p, 1);
                r = ref(jj);
            } else if (j <= nv + npseg * nedges && npseg > 0 && npts > 0) {
                // e is the edge and t the rank along it, both from 1. With nv = 3 and npseg = 2,
                // node j = 6 gives e = 2, t = 1, a third of the way from the second point to the
                // third.
                const std::int32_t e = (j - nv - 1) / npseg + 1, t = j - nv - (e - 1) * npseg;
                const std::int32_t p1 = el.points[static_cast<std::size_t>((e - 1) % npts)];
                // The modulo closes the outline: the last edge of a triangle ends at its first
                // point.
                const std::int32_t p2 = el.points[static_cast<std::size_t>(e % npts)];
                if (p1 < 1 || p1 > np || p2 < 1 || p2 > np) continue;
                const float f = static_cast<float>(t) / static_cast<float>(npseg + 1);
                x = at(p1, 0) + f * (at(p2, 0) - at(p1, 0));
                y = at(p1, 1) + f * (at(p2, 1) - at(p1, 1));
                // References of edges follow those of the nsom vertices.
                r = ref(static_cast<std::size_t>(nsom + e - 1));
            }
            if (kind == 3)
                trnonu(n, 3, x, y, sx, sy);
            else if (selected(sel, r))
                trnonu(r, kind == 5 ? 7 : kind, x, y, sx, sy);
        }
    }
    // Value 0 gets through when sel is 0, but its text is empty and trnonu draws nothing.
    if (kind == 4 && (sel == 0 || sel == value)) trnonu(value, 4, cx, cy, dx, dy);
}

} // namespace plot
