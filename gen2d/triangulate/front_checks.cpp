// The tests that a candidate triangle of a front step must pass: no front point inside it, no
// front segment crossing its new sides, no angle too small with the front at its ends.
#include <cmath>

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

std::int32_t segiso(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs) {
    std::int32_t result = 1;
    const float xc = (xa + xp) / 2, yc = (ya + yp) / 2;
    each_item(segs, segs.ssu, g, cell_range(g, xc, yc, rs), [&](std::int32_t k) {
        const std::int32_t u = KeyTree::w(segs.se1, k), v = KeyTree::w(segs.se2, k);
        if (u == a || u == p || v == a || v == p) return true;
        const float xu = xcoord(xy, u), yu = ycoord(xy, u), xv = xcoord(xy, v), yv = ycoord(xy, v);
        const float d1 = cross(xp - xa, yp - ya, xu - xa, yu - ya);
        const float d2 = cross(xp - xa, yp - ya, xv - xa, yv - ya);
        const float d3 = cross(xv - xu, yv - yu, xa - xu, ya - yu);
        const float d4 = cross(xv - xu, yv - yu, xp - xu, yp - yu);
        const int z = (d1 == 0) + (d2 == 0) + (d3 == 0) + (d4 == 0);
        bool crossing = false;
        if (z == 0) {
            crossing = d1 * d2 < 0 && d3 * d4 < 0;
        } else if (z == 1) {
            crossing = d1 * d2 < 0 || d3 * d4 < 0;
        } else if (z >= 3) {
            // Collinear: compare along the coordinate on which A P extends more.
            const bool along_y = std::fabs(xp - xa) < std::fabs(yp - ya);
            const float sa = along_y ? ya : xa, sp = along_y ? yp : xp;
            const float su = along_y ? yu : xu, sv = along_y ? yv : xv;
            auto between = [](float s, float e1, float e2) {
                return (s > e1 && s < e2) || (s > e2 && s < e1);
            };
            crossing = between(sa, su, sv) || between(sp, su, sv) || between(su, sa, sp) ||
                       between(sv, sa, sp);
        }
        if (crossing) {
            result = 0;
            return false;
        }
        return true;
    });
    return result;
}

std::int32_t bonang(std::int32_t a, float xa, float ya, std::int32_t p, float xp, float yp,
                    float rs, const SearchGrid& g, std::span<const float> xy,
                    const SegmentTree& segs, float costet, float sintet) {
    std::int32_t result = 1;
    each_item(segs, segs.ssu, g, cell_range(g, xa, ya, rs), [&](std::int32_t k) {
        const std::int32_t u = KeyTree::w(segs.se1, k), v = KeyTree::w(segs.se2, k);
        std::int32_t q = 0;
        if (u == a)
            q = v;
        else if (v == a)
            q = u;
        else
            return true;
        if (q == p) return true;
        const float xq = xcoord(xy, q), yq = ycoord(xy, q);
        const float s = sinang(xa, ya, xp, yp, xq, yq);
        if (std::fabs(s) < sintet && cosang(xa, ya, xp, yp, xq, yq) > costet) {
            result = 0;
            return false;
        }
        return true;
    });
    return result;
}

float cosang(float x0, float y0, float x1, float y1, float x2, float y2) {
    const float ax = x1 - x0, ay = y1 - y0, bx = x2 - x0, by = y2 - y0;
    const float prod = (ax * ax + ay * ay) * (bx * bx + by * by);
    if (!(prod > 0)) {
        rt::writel(6, "ERREUR (COSANG) : 2 POINTS CONFONDUS ! ", x0, y0, x1, y1, x2, y2, prod);
        return 0;
    }
    return (ax * bx + ay * by) / std::sqrt(prod);
}

float sinang(float x0, float y0, float x1, float y1, float x2, float y2) {
    const float ax = x1 - x0, ay = y1 - y0, bx = x2 - x0, by = y2 - y0;
    const float prod = (ax * ax + ay * ay) * (bx * bx + by * by);
    if (!(prod > 0)) {
        rt::writel(6, "ERREUR (SINANG) : 2 POINTS CONFONDUS ! ", x0, y0, x1, y1, x2, y2, prod);
        return 0;
    }
    return (ax * by - ay * bx) / std::sqrt(prod);
}

} // namespace tri
