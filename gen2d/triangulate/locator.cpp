#include "gen2d/triangulate/locator.h"

#include "gen2d/triangulate/insertion_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tri::locator {

namespace detail {

struct Grid {
    bool on = true;
    bool ready = false;
    double x0 = 0, y0 = 0, side = 1, inv_side = 1;
    double reach = 0;      // distance from a triangle within which the walk's tolerance stops it
    float corners[4] = {}; // x, y of box corners 1 and 3
    int levels = 0;
    std::vector<std::int32_t> cells[12]; // level l has 4^l cells, row by row
};

Grid grid;

// The cell of (x, y) at the finest level, as column and row.
struct Cell {
    std::uint32_t i, j;
};
inline Cell finest(double x, double y) {
    const double n = double(std::int64_t(1) << grid.levels);
    const double fx = (x - grid.x0) * grid.inv_side * n;
    const double fy = (y - grid.y0) * grid.inv_side * n;
    const std::uint32_t top = (1u << grid.levels) - 1;
    const std::uint32_t i = fx >= 0 ? std::uint32_t(std::min(fx, double(top))) : 0;
    const std::uint32_t j = fy >= 0 ? std::uint32_t(std::min(fy, double(top))) : 0;
    return {i, j};
}
// Its index at level l.
inline std::size_t index(Cell c, int l) {
    const int shift = grid.levels - l;
    return (std::size_t(c.j >> shift) << l) + std::size_t(c.i >> shift);
}

} // namespace detail

using detail::finest;
using detail::grid;
using detail::index;

void enable(bool on) {
    grid.on = on;
}

void reset(std::span<const float> xy, std::int32_t npmax) {
    grid.ready = false;
    if (xy.size() < 8) return;
    grid.x0 = xy[0];
    grid.y0 = xy[1];
    grid.side = std::max(double(xy[2]) - double(xy[0]), double(xy[5]) - double(xy[1]));
    if (!(grid.side > 0) || !std::isfinite(grid.side)) return;
    grid.corners[0] = xy[0], grid.corners[1] = xy[1], grid.corners[2] = xy[4];
    grid.corners[3] = xy[5];
    grid.inv_side = 1.0 / grid.side;
    // A triangle stops the walk at a point whose barycentric coordinates all exceed -1.0E-6 x
    // 0.01: such a point lies within 2.0E-8 diameters of the triangle, and no triangle is wider
    // than the box's diagonal. Twice that, and two units for the rounding of the sub-areas.
    grid.reach = 4.0e-8 * grid.side * std::sqrt(2.0) + 2.0;
    int levels = 1;
    while (levels < 11 && (std::int64_t(1) << (2 * levels)) < std::int64_t(npmax) / 2)
        ++levels;
    grid.levels = levels;
    for (int l = 0; l <= levels; ++l)
        grid.cells[l].assign(std::size_t(1) << (2 * l), 0);
    grid.ready = true;
}

void note(float x, float y, std::int32_t t) {
    if (!grid.ready) return;
    const detail::Cell c = finest(x, y);
    for (int l = 0; l <= grid.levels; ++l)
        grid.cells[l][index(c, l)] = t;
}

} // namespace tri::locator

namespace tri {

template <class S>
std::int32_t near_start(S& s, std::int32_t nt, double xp, double yp, std::int32_t istart) {
    using locator::detail::grid;
    if (!grid.on || !grid.ready || nt < 1) return 0;
    // Only for the triangulation of the box the cells were made for: its corners are points
    // 1 to 4, and the reach of the walk's tolerance depends on its size.
    if (s.xy.size() < 8 || s.xy[0] != grid.corners[0] || s.xy[1] != grid.corners[1] ||
        s.xy[4] != grid.corners[2] || s.xy[5] != grid.corners[3])
        return 0;
    auto live = [&](std::int32_t t) { return t >= 1 && t <= nt && s.g(t, 1) > 0; };
    std::int32_t t = 0;
    const locator::detail::Cell here = locator::detail::finest(xp, yp);
    for (int l = grid.levels; l >= 0 && t == 0; --l) {
        const std::int32_t c = grid.cells[l][locator::detail::index(here, l)];
        if (live(c)) t = c;
    }
    auto dist2 = [&](std::int32_t tt) {
        const double dx = double(s.x(tt, 1)) - xp, dy = double(s.y(tt, 1)) - yp;
        return dx * dx + dy * dy;
    };
    // From the caller's start when it is the nearer one (points given in sequence).
    if (live(istart) && (t == 0 || dist2(istart) <= dist2(t))) t = istart;
    return t;
}

template <class S>
std::int32_t locate(S& s, std::int32_t nt, std::int32_t ip, std::int32_t istart) {
    using locator::detail::grid;
    const double xp = s.xy[2 * std::size_t(ip) - 2], yp = s.xy[2 * std::size_t(ip) - 1];
    std::int32_t t = near_start(s, nt, xp, yp, istart);
    if (t == 0) return 0;
    auto live = [&](std::int32_t tt) { return tt >= 1 && tt <= nt && s.g(tt, 1) > 0; };
    // Visibility walk through live triangles, bounded.
    const std::int32_t limit = 64 + 4 * std::int32_t(std::sqrt(double(nt)));
    for (std::int32_t step = 0; step < limit; ++step) {
        const double x1 = s.x(t, 1), y1 = s.y(t, 1);
        const double x2 = s.x(t, 2), y2 = s.y(t, 2);
        const double x3 = s.x(t, 3), y3 = s.y(t, 3);
        // The same sub-areas as the walk: with P in place of vertex 1, 2, 3.
        const double d2 = (y3 - y1) * (xp - x1) - (x3 - x1) * (yp - y1);
        const double d3 = (yp - y1) * (x2 - x1) - (xp - x1) * (y2 - y1);
        const double d1 = (x2 - xp) * (y3 - yp) - (y2 - yp) * (x3 - xp);
        int side = 0;
        if (d1 < 0)
            side = 1;
        else if (d2 < 0)
            side = 2;
        else if (d3 < 0)
            side = 3;
        if (side != 0) {
            // Across a side that sees the point.
            const std::int32_t n = s.n(t, side);
            if (!live(n)) return 0;
            t = n;
            continue;
        }
        const double a2 = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
        const double e = a2 * 1.0e-6;
        // Sides 1, 2, 3 join vertices 2-3, 3-1, 1-2.
        if (!(d1 > e && d2 > e && d3 > e)) return 0;
        const double r2 = grid.reach * grid.reach;
        const double q1 = (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2);
        const double q2 = (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
        const double q3 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
        if (d1 * d1 > r2 * q1 && d2 * d2 > r2 * q2 && d3 * d3 > r2 * q3) return t;
        return 0;
    }
    return 0;
}

template <class S>
std::int32_t prefetch_start(S& s, double x, double y, double xnear, double ynear) {
    using locator::detail::grid;
    if (!grid.on || !grid.ready) return 0;
    // Within a few cells of the point before it, the walk from there is short and near.
    const double reach = 4.0 * grid.side / double(std::int64_t(1) << grid.levels);
    if ((x - xnear) * (x - xnear) + (y - ynear) * (y - ynear) < reach * reach) return 0;
    const locator::detail::Cell here = locator::detail::finest(x, y);
    for (int l = grid.levels; l >= 0; --l) {
        const std::int32_t c = grid.cells[l][locator::detail::index(here, l)];
        if (c >= 1 && c <= s.capacity()) {
            s.prefetch(c);
            return c;
        }
    }
    return 0;
}

template <class S> void prefetch_around(S& s, std::int32_t t) {
    if (t < 1 || t > s.capacity()) return;
    for (int i = 1; i <= 3; ++i) {
        const std::int32_t n = s.n(t, i);
        if (n >= 1 && n <= s.capacity()) s.prefetch(n);
    }
}

template <class S> std::int32_t prefetch_step(S& s, std::int32_t t, double xp, double yp) {
    if (t < 1 || t > s.capacity() || s.g(t, 1) <= 0) return 0;
    const double x1 = s.x(t, 1), y1 = s.y(t, 1);
    const double x2 = s.x(t, 2), y2 = s.y(t, 2);
    const double x3 = s.x(t, 3), y3 = s.y(t, 3);
    int side = 0;
    if ((x2 - xp) * (y3 - yp) - (y2 - yp) * (x3 - xp) < 0)
        side = 1;
    else if ((y3 - y1) * (xp - x1) - (x3 - x1) * (yp - y1) < 0)
        side = 2;
    else if ((yp - y1) * (x2 - x1) - (xp - x1) * (y2 - y1) < 0)
        side = 3;
    if (side == 0) {
        // There: the triangles around it are those the cavity will look at.
        prefetch_around(s, t);
        return 0;
    }
    const std::int32_t n = s.n(t, side);
    if (n < 1 || n > s.capacity()) return 0;
    s.prefetch(n);
    return n;
}

template std::int32_t prefetch_step<PackedStore>(PackedStore&, std::int32_t, double, double);
template std::int32_t prefetch_start<PackedStore>(PackedStore&, double, double, double, double);
template void prefetch_around<PackedStore>(PackedStore&, std::int32_t);
template std::int32_t near_start<SplitStore>(SplitStore&, std::int32_t, double, double,
                                             std::int32_t);
template std::int32_t near_start<PackedStore>(PackedStore&, std::int32_t, double, double,
                                              std::int32_t);
template std::int32_t locate<SplitStore>(SplitStore&, std::int32_t, std::int32_t, std::int32_t);
template std::int32_t locate<PackedStore>(PackedStore&, std::int32_t, std::int32_t, std::int32_t);

} // namespace tri
