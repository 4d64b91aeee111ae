// A front segment that runs through a front point: the points of the caller come into the
// scaled frame rounded, so a front point that lies on a line between two others can be seen
// just off that line when the front draws a segment along it. Nothing but a flat triangle can
// then close that segment; the triangle behind it is cut at the point instead.
#include <cmath>

#include "gen2d/triangulate/front_step.h"

namespace tri {

namespace {

double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

} // namespace

bool split_at_point(std::int32_t i, float xi, float yi, std::int32_t j, float xj, float yj,
                    const Candidates& cand, std::int32_t& nt, std::span<std::int32_t> geo,
                    std::span<const float> xy, const SearchGrid& g, FrontStores& st) {
    const double dx = static_cast<double>(xj) - xi, dy = static_cast<double>(yj) - yi;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return false;
    // The existing point nearest to the line I J among those that lie on it between its ends,
    // clear of both by more than the flatness allows.
    std::int32_t q = 0;
    double best = 0;
    for (std::int32_t k = 0; k < cand.count - 3; ++k) {
        const auto c = static_cast<std::size_t>(k);
        const std::int32_t p = cand.noc[c];
        if (p <= 0 || p == i || p == j) continue;
        const double xq = cand.xyc[2 * c], yq = cand.xyc[2 * c + 1];
        if (!flat_triangle(xi, yi, xj, yj, xq, yq)) continue;
        const double t = ((xq - xi) * dx + (yq - yi) * dy) / l2;
        const double margin =
            flat_height(std::max({std::fabs(xi), std::fabs(yi), std::fabs(xj), std::fabs(yj)})) /
            std::sqrt(l2);
        if (!(t > margin && t < 1 - margin)) continue;
        const double h = std::fabs(cross(dx, dy, xq - xi, yq - yi));
        if (q == 0 || h < best) {
            q = p;
            best = h;
        }
    }
    if (q == 0) return false;
    // The triangle behind I J runs J to I.
    const auto n = static_cast<std::size_t>(nt);
    std::size_t t = 0, at = 0;
    bool behind = false;
    for (t = 0; t < n && !behind; ++t)
        for (at = 0; at < 3 && !behind; ++at)
            behind = geo[3 * t + at] == j && geo[3 * t + (at + 1) % 3] == i;
    if (!behind || 3 * n + 3 > geo.size()) return false;
    --t;
    --at;
    const std::int32_t x = geo[3 * t + (at + 2) % 3];
    auto ccw = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        const double xa = xcoord(xy, a), ya = ycoord(xy, a);
        const double ab =
            cross(xcoord(xy, b) - xa, ycoord(xy, b) - ya, xcoord(xy, c) - xa, ycoord(xy, c) - ya);
        return !flat_triangle(xa, ya, xcoord(xy, b), ycoord(xy, b), xcoord(xy, c), ycoord(xy, c)) &&
               ab > 0;
    };
    if (!ccw(j, q, x) || !ccw(q, i, x)) return false;
    // J Q X in place of J I X, and Q I X after the last triangle.
    geo[3 * t + (at + 1) % 3] = q;
    geo[3 * n] = q;
    geo[3 * n + 1] = i;
    geo[3 * n + 2] = x;
    ++nt;
    // The front changes as it would with the flat triangle I J Q: each half of I J closes the
    // front segment that runs it backwards, or opens the front.
    majfro(i, xi, yi, j, xj, yj, q, xcoord(xy, q), ycoord(xy, q), false, g, st.pts, st.segs);
    return true;
}

} // namespace tri
