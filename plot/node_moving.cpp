/*
 * Serves the interactive move of one mesh point in two steps: trnode in mode 1 turns a pick into a
 * point number, then in another mode it tests a new position for that point. The second step walks
 * the element records in nop5, hands the elements holding the point to veri23 and gathers their
 * edges in the caller's list. One misshapen element cancels the whole move. The mesh is only read,
 * so storing the new coordinates is left to the caller.
 */
#include "plot/node_moving.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/nopo_unpack.h"
#include "graphics/texts.h"
#include "graphics/windows.h"
#include "plot/driver.h"
#include "plot/state.h"
#include "runtime/listio.h"

namespace plot {

namespace {

// Indexed by the element code ncge, then by edge; the pairs are one-based positions in the
// element's own point list, not mesh point numbers.
constexpr int EDGES[10][4][2] = {
    {}, {}, {{1, 2}}, {{1, 2}, {2, 3}, {3, 1}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {},
    {}, {}, {},       {{1, 2}, {2, 3}}};

// The viewport and window of the current picture, so that the marks land on it.
void picture_window() {
    const int c = comtro.current();
    const int f = comtru.legend() == 1 ? 1 : 5;
    const float l = comtrf.r(f), r = comtrf.r(6 + f), b = comtrf.r(12 + f), t = comtrf.r(18 + f);
    gfx::fentr2(l, r, b, t);
    gfx::fentri(l, r, b, t);
    // The clamp turns view 0, a mesh not yet shown, into slot 1.
    const int e = view_entry(c, std::clamp(comtrm.view(c), 1, NUM_VIEWS));
    gfx::masqu2(comtrm.xmin(e), comtrm.xmax(e), comtrm.ymin(e), comtrm.ymax(e));
    gfx::masqui(comtrm.xmin(e), comtrm.xmax(e), comtrm.ymin(e), comtrm.ymax(e));
}

float coord(const PlaneMesh& mesh, std::int32_t p, int d) {
    const std::int32_t ndim = std::max(mesh.nop2[0], 2);
    // Coordinates are interleaved and points count from 1: with ndim 2, point 3 and d 1 read index
    // 2 * 2 + 1 = 5.
    return mesh.nop4[static_cast<std::size_t>(ndim * (p - 1) + d)];
}

std::int32_t points_in_nop4(const PlaneMesh& mesh) {
    const std::int32_t ndim = std::max(mesh.nop2[0], 2);
    // The smaller of the declared count and what the array really holds, so that coord stays
    // inside nop4 for points 1 to this value.
    return std::min<std::int32_t>(mesh.nop2[21],
                                  static_cast<std::int32_t>(mesh.nop4.size()) / ndim);
}

} // namespace

void veri23(const PlaneMesh& mesh, std::int32_t point, float x, float y, std::int32_t ia,
            std::int32_t& fail) {
    fail = 0;
    std::vector<std::int32_t> pts(4096);
    // A copy of ia is handed to clnoia, so the caller's position stays where it was.
    std::int32_t at = ia, ncge = 0, ips = 0, ipa = 0, ipf = 0, npo = 0;
    base::clnoia(mesh.nop2[3], mesh.nop5, at, ncge, ips, ipa, ipf, npo, pts);
    // Other element codes are not checked and count as accepted, since fail is already 0.
    if ((ncge != 3 && ncge != 4) || npo < ncge) return;
    // In double precision: the products of differences of reals far from the origin would
    // overflow in single precision, and inf - inf is no orientation. A value that is not
    // finite (a point whose coordinates are not) is no positive area either.
    double X[5] = {}, Y[5] = {};
    const std::int32_t np = points_in_nop4(mesh);
    for (int i = 1; i <= ncge; ++i) {
        const std::int32_t p = pts[static_cast<std::size_t>(i - 1)];
        if (p == point) {
            X[i] = x;
            Y[i] = y;
        } else if (p >= 1 && p <= np) {
            X[i] = coord(mesh, p, 0);
            Y[i] = coord(mesh, p, 1);
        }
    }
    auto positive = [](double v) { return std::isfinite(v) && v > 0; };
    // Twice the signed area of points 1, 2, 3, positive when they turn counterclockwise: (0,0),
    // (1,0), (0,1) give 1. A flat triangle gives 0 and is refused.
    if (!positive((X[2] - X[1]) * (Y[3] - Y[1]) - (Y[2] - Y[1]) * (X[3] - X[1]))) {
        fail = 1;
        return;
    }
    // t1, t2 and t3 are twice the signed areas of triangles 1-2-4, 1-3-4 and 2-3-4. The unit
    // square gives 1 for each, and a zero area makes the product fail.
    if (ncge == 4) {
        const double t1 = (X[2] - X[1]) * (Y[4] - Y[1]) - (Y[2] - Y[1]) * (X[4] - X[1]);
        const double t2 = (X[3] - X[1]) * (Y[4] - Y[1]) - (Y[3] - Y[1]) * (X[4] - X[1]);
        const double t3 = (X[3] - X[2]) * (Y[4] - Y[2]) - (Y[3] - Y[2]) * (X[4] - X[2]);
        if (!positive(t1 * t2 * t3)) fail = 1;
    }
}

void trnode(std::int32_t mode, float x, float y, const PlaneMesh& mesh,
            std::span<const std::int32_t> marks, std::int32_t& point, std::span<std::int32_t> list,
            std::int32_t& count, std::int32_t& fail) {
    picture_window();
    count = 0;
    const std::int32_t np = points_in_nop4(mesh);
    if (mode == 1) {
        fail = 1;
        float best = 0;
        for (std::int32_t p = 1; p <= np; ++p) {
            const float dx = coord(mesh, p, 0) - x, dy = coord(mesh, p, 1) - y;
            const float d = dx * dx + dy * dy;
            // Squared distances order the points as well as true ones. With <=, the last of
            // several points at equal distance wins.
            if (p == 1 || d <= best) {
                best = d;
                point = p;
                fail = 0;
            }
        }
        if (np == 0) {
            rt::writel(base::iinfo("I"),
                       padded(tx(" PAS DE POINT RETROUVE", " NO SUCH POINT"), 40));
            return;
        }
        const float px = coord(mesh, point, 0), py = coord(mesh, point, 1);
        // Points beyond the end of marks count as movable. A refused point still leaves its number
        // in point, so the caller must look at fail.
        if (point >= 1 && point <= static_cast<std::int32_t>(marks.size()) &&
            marks[static_cast<std::size_t>(point - 1)] == 1) {
            gfx::txt2d(tx("+  NON MODIFIABLE", "+  NO MOVABLE    "), 17, px, py);
            fail = 1;
            return;
        }
        gfx::txt2d("*", 1, px, py);
        return;
    }
    // Stays 1 unless at least one element holding the point passes the check.
    fail = 1;
    const std::int32_t ne = mesh.nop2[4];
    const std::int32_t room = static_cast<std::int32_t>(list.size() / 4);
    std::vector<std::int32_t> pts(4096);
    std::int32_t ia = 1;
    for (std::int32_t el = 1; el <= ne && ia <= static_cast<std::int32_t>(mesh.nop5.size()); ++el) {
        // The record start is kept for veri23, because clnoia moves ia on to the next record;
        // nothing else advances this loop.
        const std::int32_t start = ia;
        std::int32_t ncge = 0, ips = 0, ipa = 0, ipf = 0, npo = 0;
        base::clnoia(mesh.nop2[3], mesh.nop5, ia, ncge, ips, ipa, ipf, npo, pts);
        if (std::find(pts.begin(), pts.begin() + npo, point) == pts.begin() + npo) continue;
        std::int32_t bad = 0;
        veri23(mesh, point, x, y, start, bad);
        const std::int32_t ned = ncge >= 1 && ncge <= 9 ? base::nbareg(ncge) : 0;
        // The list holds a quarter of its words in entries: a move whose elements need more
        // is refused as a wrong one.
        if (bad != 0 || count + ned > room) {
            gfx::txt2d(tx("+ MODIFICATION INCORRECTE", "+ NOT COMPATIBLE MOVING  "), 25, x, y);
            count = 0;
            fail = 1;
            return;
        }
        for (std::int32_t i = 0; i < ned && i < 4; ++i) {
            const int u = EDGES[ncge][i][0], v = EDGES[ncge][i][1];
            // Skips an edge whose end lies beyond the points this element has.
            if (u > npo || v > npo) continue;
            const std::size_t a = static_cast<std::size_t>(4 * count);
            list[a] = pts[static_cast<std::size_t>(u - 1)];
            list[a + 1] = pts[static_cast<std::size_t>(v - 1)];
            // ipa is a one-based position in nop5, hence the -1; when it is 0 the third word is 0.
            list[a + 2] = ipa != 0 && i < base::nbaret(ncge)
                              ? mesh.nop5[static_cast<std::size_t>(ipa - 1 + i)]
                              : 0;
            list[a + 3] = 0;
            ++count;
        }
        // The element number goes into the fourth word of the last entry only, which closes its
        // group: triangle 7 leaves 0, 0, 7.
        if (count > 0) list[static_cast<std::size_t>(4 * count - 1)] = el;
        fail = 0;
    }
    gfx::txt2d("*", 1, x, y);
}

} // namespace plot
