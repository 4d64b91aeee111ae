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

// The cells that hold every point within W of the box of the points (X[k], Y[k]); a little
// more, so that a point on the edge of a cell is not lost to rounding.
template <std::size_t N>
CellRange cells_around(const SearchGrid& g, const float (&x)[N], const float (&y)[N], float w) {
    const float slack = w + 1e-3f * std::max(g.dmx, g.dmy);
    const auto [xlo, xhi] = std::minmax_element(x, x + N);
    const auto [ylo, yhi] = std::minmax_element(y, y + N);
    if (!(g.rdx > 0) || !(g.rdy > 0))
        return cell_box(g, *xlo - slack, *ylo - slack, *xhi + slack, *yhi + slack);
    // The cell of a coordinate by a product instead of a quotient: the slack covers the
    // difference.
    auto cell = [](float v) {
        return !(v >= 0) ? -1 : v >= 2147483647.0f ? 2147483647 : static_cast<std::int32_t>(v);
    };
    CellRange c;
    c.i1 = std::max(0, cell((*xlo - slack - g.x0) * g.rdx));
    c.i2 = std::min(g.nx - 1, cell((*xhi + slack - g.x0) * g.rdx));
    c.j1 = std::max(0, cell((*ylo - slack - g.y0) * g.rdy));
    c.j2 = std::min(g.ny - 1, cell((*yhi + slack - g.y0) * g.rdy));
    return c;
}

// Whether some front segment U V that touches the box of the points (X[k], Y[k]) makes
// HIT(U, V) true: a segment of at most the reach of the store has its midpoint within half
// the reach of the box; the longer ones are looked through one by one.
template <std::size_t N, class F>
bool any_segment(const SegmentTree& segs, const SearchGrid& g, const float (&x)[N],
                 const float (&y)[N], F&& hit) {
    auto ends = [&](std::int32_t k) {
        return hit(KeyTree::w(segs.se1, k), KeyTree::w(segs.se2, k));
    };
    bool found = false;
    each_item(segs, segs.ssu, g, cells_around(g, x, y, 0.5f * segs.reach), [&](std::int32_t k) {
        found = ends(k);
        return !found;
    });
    return found || std::any_of(segs.longs.begin(), segs.longs.end(), ends);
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
    // A point in the triangle lies in its box.
    const float bx[] = {xi, xj, xp}, by[] = {yi, yj, yp};
    each_item(pts, pts.psu, g, cells_around(g, bx, by, 0), [&](std::int32_t k) {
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

std::int32_t segiso(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs) {
    // Every segment that may cross A P is looked at, however long A P is against RS.
    (void)rs;
    const float bx[] = {xa, xp}, by[] = {ya, yp};
    const bool crossed = any_segment(segs, g, bx, by, [&](std::int32_t u, std::int32_t v) {
        if (u == a || u == p || v == a || v == p) return false;
        const float xu = xcoord(xy, u), yu = ycoord(xy, u), xv = xcoord(xy, v), yv = ycoord(xy, v);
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
        return between(sa, su, sv) || between(sp, su, sv) || between(su, sa, sp) ||
               between(sv, sa, sp);
    });
    return crossed ? 0 : 1;
}

std::int32_t bonang(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs, float costet, float sintet) {
    // Every front segment at A is looked at, however long against RS.
    (void)rs;
    const float bx[] = {xa}, by[] = {ya};
    const bool narrow = any_segment(segs, g, bx, by, [&](std::int32_t u, std::int32_t v) {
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
