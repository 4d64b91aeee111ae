// The tests that a candidate triangle of a front step must pass: no front point inside it, no
// front segment crossing its new sides, no angle too small with the front at its ends.
#include <algorithm>
#include <cmath>
#include <string>

#include "gen2d/triangulate/front_step.h"
#include "runtime/listio.h"

namespace tri {

namespace {

// Calls F(item) for every item in the cells of R, columns outside, rows inside.
template <class F>
void each_item(const KeyTree& t, std::span<const std::int32_t> next, const SearchGrid& g,
               const CellRange& r, F&& f) {
    for (std::int32_t i = r.i1; i <= r.i2; ++i) {
        for (std::int32_t j = r.j1; j <= r.j2; ++j) {
            const std::int32_t node =
                t.index.find(static_cast<std::int32_t>(i + static_cast<std::int64_t>(j) * g.nx));
            if (node == 0) continue;
            for (std::int32_t k = KeyTree::w(t.first, node); k != 0;
                 k = next[static_cast<std::size_t>(k - 1)])
                if (!f(k)) return;
        }
    }
}

// Whether some front segment U V in the cells of R makes HIT(item, U, V) true.
template <class F>
bool any_segment(const SegmentTree& segs, const SearchGrid& g, const CellRange& r, F&& hit) {
    bool found = false;
    each_item(segs, segs.ssu, g, r, [&](std::int32_t k) {
        found = hit(KeyTree::w(segs.se1, k), KeyTree::w(segs.se2, k));
        return !found;
    });
    return found;
}

float cross(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

} // namespace

std::int32_t triiso(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj,
                    std::int32_t p, float xp, float yp, const SearchGrid& g,
                    std::span<const float> xy, const PointTree& pts) {
    const float dpi = std::sqrt((xi - xp) * (xi - xp) + (yi - yp) * (yi - yp));
    const float dpj = std::sqrt((xj - xp) * (xj - xp) + (yj - yp) * (yj - yp));
    const float r = std::max(dpi, dpj);
    const float r2 = r * r;
    std::int32_t result = 1;
    each_item(pts, pts.psu, g, cell_range(g, xp, yp, r), [&](std::int32_t k) {
        const std::int32_t q = KeyTree::w(pts.pts, k);
        if (q == i || q == j || q == p) return true;
        const float xq = xcoord(xy, q), yq = ycoord(xy, q);
        if ((xq - xp) * (xq - xp) + (yq - yp) * (yq - yp) > r2) return true;
        if (cross(xj - xi, yj - yi, xq - xi, yq - yi) >= 0 &&
            cross(xp - xj, yp - yj, xq - xj, yq - yj) >= 0 &&
            cross(xi - xp, yi - yp, xq - xp, yq - yp) >= 0) {
            result = 0;
            return false;
        }
        return true;
    });
    return result;
}

namespace {

// Whether the segment U V crosses the segment A P.
[[gnu::always_inline]] inline bool crosses(float xa, float ya, float xp, float yp, float xu,
                                           float yu, float xv, float yv) {
    const float d1 = cross(xp - xa, yp - ya, xu - xa, yu - ya);
    const float d2 = cross(xp - xa, yp - ya, xv - xa, yv - ya);
    const float d3 = cross(xv - xu, yv - yu, xa - xu, ya - yu);
    const float d4 = cross(xv - xu, yv - yu, xp - xu, yp - yu);
    const int z = (d1 == 0) + (d2 == 0) + (d3 == 0) + (d4 == 0);
    if (z == 0) return d1 * d2 < 0 && d3 * d4 < 0;
    if (z == 1) return d1 * d2 < 0 || d3 * d4 < 0;
    if (z == 2) return false;
    // Collinear: compare along the coordinate on which A P extends more.
    const bool along_y = std::fabs(xp - xa) < std::fabs(yp - ya);
    const float sa = along_y ? ya : xa, sp = along_y ? yp : xp;
    const float su = along_y ? yu : xu, sv = along_y ? yv : xv;
    auto between = [](float s, float e1, float e2) {
        return (s > e1 && s < e2) || (s > e2 && s < e1);
    };
    return between(sa, su, sv) || between(sp, su, sv) || between(su, sa, sp) || between(sv, sa, sp);
}

// Whether a long front segment whose midpoint may lie beyond the cells R crosses A P; M is how
// far the cells surely reach beyond A P on every side.
[[gnu::noinline]] bool long_crossing(std::int32_t a, float xa, float ya, std::int32_t p, float xp,
                                     float yp, const SearchGrid& g, std::span<const float> xy,
                                     const SegmentTree& segs, const CellRange& r, float m) {
    bool measured = false;
    for (const auto& [minus, k] : segs.longs) {
        const float half = -0.5f * minus;
        if (half > m && !measured) {
            // How far the cells reach beyond A P (a little less, for the rounding of the cell
            // numbers).
            m = std::min({std::min(xa, xp) - (g.x0 + static_cast<float>(r.i1) * g.dmx),
                          g.x0 + static_cast<float>(r.i2 + 1) * g.dmx - std::max(xa, xp),
                          std::min(ya, yp) - (g.y0 + static_cast<float>(r.j1) * g.dmy),
                          g.y0 + static_cast<float>(r.j2 + 1) * g.dmy - std::max(ya, yp)}) -
                0.01f * std::min(g.dmx, g.dmy);
            measured = true;
        }
        if (!(half > m)) return false;
        const std::int32_t u = KeyTree::w(segs.se1, k), v = KeyTree::w(segs.se2, k);
        if (u == a || u == p || v == a || v == p) continue;
        if (crosses(xa, ya, xp, yp, xcoord(xy, u), ycoord(xy, u), xcoord(xy, v), ycoord(xy, v)))
            return true;
    }
    return false;
}

} // namespace

std::int32_t segiso(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs) {
    // A segment that crosses A P has its midpoint within half its length of A P. The cells
    // looked at reach beyond A P, on every side, half the store's long limit at least, so
    // that they hold every shorter segment that may cross it; a longer one whose midpoint
    // may lie beyond them is looked at by itself, the longest first.
    const float extent = 0.5f * std::max(std::fabs(xp - xa), std::fabs(yp - ya));
    const float reach = std::max(rs, 0.5f * segs.long_limit + extent);
    const CellRange r = cell_range(g, (xa + xp) / 2, (ya + yp) / 2, reach);
    const bool crossed = any_segment(segs, g, r, [&](std::int32_t u, std::int32_t v) {
        if (u == a || u == p || v == a || v == p) return false;
        return crosses(xa, ya, xp, yp, xcoord(xy, u), ycoord(xy, u), xcoord(xy, v), ycoord(xy, v));
    });
    if (crossed) return 0;
    if (segs.longs.empty()) return 1;
    return long_crossing(a, xa, ya, p, xp, yp, g, xy, segs, r, reach - extent) ? 0 : 1;
}

std::int32_t bonang(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs, float costet, float sintet) {
    const bool narrow =
        any_segment(segs, g, cell_range(g, xa, ya, rs), [&](std::int32_t u, std::int32_t v) {
            const std::int32_t q = u == a ? v : v == a ? u : 0;
            if (q == 0 || q == p) return false;
            const float xq = xcoord(xy, q), yq = ycoord(xy, q);
            return std::fabs(sinang(xa, ya, xp, yp, xq, yq)) < sintet &&
                   cosang(xa, ya, xp, yp, xq, yq) > costet;
        });
    return narrow ? 0 : 1;
}

namespace {

// The product of the squared lengths of A = (X1, Y1) - (X0, Y0) and B = (X2, Y2) - (X0, Y0), or
// 0 after the message of ROUTINE when one of them has no length.
float length_product(const char* routine, float x0, float y0, float x1, float y1, float x2,
                     float y2) {
    const float ax = x1 - x0, ay = y1 - y0, bx = x2 - x0, by = y2 - y0;
    const float prod = (ax * ax + ay * ay) * (bx * bx + by * by);
    if (prod > 0) return prod;
    rt::writel(6, std::string("ERREUR (") + routine + ") : 2 POINTS CONFONDUS ! ", x0, y0, x1, y1,
               x2, y2, prod);
    return 0;
}

} // namespace

// With no length the angle is unknown: both give 0, which refuses no candidate.
float cosang(float x0, float y0, float x1, float y1, float x2, float y2) {
    const float prod = length_product("COSANG", x0, y0, x1, y1, x2, y2);
    if (prod == 0) return 0;
    return ((x1 - x0) * (x2 - x0) + (y1 - y0) * (y2 - y0)) / std::sqrt(prod);
}

float sinang(float x0, float y0, float x1, float y1, float x2, float y2) {
    const float prod = length_product("SINANG", x0, y0, x1, y1, x2, y2);
    if (prod == 0) return 0;
    return ((x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0)) / std::sqrt(prod);
}

} // namespace tri
