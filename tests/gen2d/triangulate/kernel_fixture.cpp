/*
 * Drives the triangulation kernel on plain vectors and measures the tables it leaves. The
 * constructor sizes every array once, triangulate fills them, and points can then be added singly
 * or as a run before the checks read the result. Points and triangles are numbered from one.
 * Insertions share the work areas and the itime counter of their object, while tri::v2dini is
 * global and carries the last triangle written from one call to the next.
 */
#include "kernel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/units.h"
#include "tests/support/printed.h"

namespace kerneltest {

std::string capture(const std::function<void()>& f) {
    return testsupport::printed(f);
}

void settings(std::int32_t bavard) {
    (void)base::iinfo("I"); // the first information call installs its defaults
    // Set after the call above, whose defaults would otherwise replace this level.
    base::trava1.bavard() = bavard;
}

base::SuperArray& super_array() {
    static base::SuperArray M(16);
    return M;
}

Kernel::Kernel(const std::vector<float>& points, std::int32_t extra) {
    np0 = std::int32_t(points.size() / 2);
    // The 12 extra places take the 4 box corners and 8 auxiliary points. Four given points with no
    // extra make npmax 16 and ntmax 37, enough for their 26 final triangles.
    npmax = np0 + 12 + extra;
    ntmax = 2 * npmax + 5;
    xy.assign(2 * std::size_t(npmax), 0.0f);
    std::copy(points.begin(), points.end(), xy.begin());
    cen.assign(2 * std::size_t(ntmax), 0.0f);
    ray.assign(std::size_t(ntmax), 0.0f);
    geo.assign(3 * std::size_t(ntmax), 0);
    voi.assign(3 * std::size_t(ntmax), 0);
    aaz.assign(3 * std::size_t(std::max(ntmax, 200)), 0);
    // Insertions use the first ntmax entries as triangle stamps and the rest as a work area.
    det.assign(2 * std::size_t(ntmax), 0);
    np = np0;
}

void Kernel::triangulate() {
    tri::trihe0(super_array(), ntmax, npmax, xy, geo, cen, ray, voi, aaz, det, nt, np, nlib, tcar,
                nhead, tca2);
}

std::string Kernel::check() const {
    return capture([&] { tri::conto2(nt, geo, voi); });
}

std::int32_t Kernel::insert(float px, float py, std::int32_t istart, std::int32_t level) {
    // np stays raised when the point is refused, so the constructor's extra must cover refused
    // calls too.
    ++np;
    xy[2 * std::size_t(np) - 2] = px;
    xy[2 * std::size_t(np) - 1] = py;
    std::int32_t iok = 0;
    ++itime;
    std::span<std::int32_t> aazs(aaz), dets(det);
    tri::trian2(np, itime, istart, np, nt, xy, geo, voi, cen, ray, iok,
                aazs.subspan(std::size_t(ntmax)), dets.first(std::size_t(ntmax)),
                dets.subspan(std::size_t(ntmax)), ntmax, npmax, 3, level, nlib, tcar, nhead, tca2);
    return iok;
}

void Kernel::place_after(const std::vector<float>& points) {
    const auto n = std::int32_t(points.size() / 2);
    std::copy(points.begin(), points.end(), xy.begin() + 2 * std::ptrdiff_t(np));
    std::vector<float> h(std::size_t(n), 1.0f);
    tri::echenb(std::span<float>(xy).subspan(2 * std::size_t(np)), n, h);
}

std::int32_t Kernel::insert_each(std::int32_t first, std::int32_t last, std::int32_t& start) {
    std::span<std::int32_t> aazs(aaz), dets(det);
    std::int32_t refused = 0;
    for (std::int32_t p = first; p <= last; ++p) {
        ++itime;
        // A copy is passed, so start moves only through the assignment below, which also runs
        // after a refusal.
        std::int32_t istart = start, iok = 0;
        tri::trian2(p, itime, istart, last, nt, xy, geo, voi, cen, ray, iok,
                    aazs.subspan(std::size_t(ntmax)), dets.first(std::size_t(ntmax)),
                    dets.subspan(std::size_t(ntmax)), ntmax, npmax, 3, 0, nlib, tcar, nhead, tca2);
        refused += iok == 0;
        start = tri::v2dini.last;
    }
    return refused;
}

void Kernel::insert_run(std::int32_t first, std::int32_t last, std::int32_t& start) {
    std::span<std::int32_t> aazs(aaz), dets(det);
    tri::trian2_sequence(first, last, itime, start, nt, xy, geo, voi, cen, ray,
                         aazs.subspan(std::size_t(ntmax)), dets.first(std::size_t(ntmax)),
                         dets.subspan(std::size_t(ntmax)), ntmax, npmax, 0, nlib, tcar, nhead,
                         tca2);
}

std::int32_t Kernel::live() const {
    std::int32_t n = 0;
    // Slots up to nt may be dead; a first vertex of zero or less marks them.
    for (std::int32_t t = 1; t <= nt; ++t)
        n += g(t, 1) > 0;
    return n;
}

std::int32_t Kernel::clockwise() const {
    std::int32_t n = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (g(t, 1) <= 0) continue;
        const double x1 = x(g(t, 1)), y1 = y(g(t, 1)), x2 = x(g(t, 2)), y2 = y(g(t, 2));
        const double x3 = x(g(t, 3)), y3 = y(g(t, 3));
        // A flat triangle gives zero and is counted as well.
        n += (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) <= 0.0;
    }
    return n;
}

std::int32_t Kernel::non_delaunay(double rel_tol) const {
    std::int32_t bad = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (g(t, 1) <= 0) continue;
        // A bad edge can be counted twice, once from each of its triangles.
        for (int i = 1; i <= 3; ++i) {
            const std::int32_t n = v(t, i);
            if (n <= 0 || g(n, 1) <= 0) continue;
            // The vertex of n that is not on the common side.
            std::int32_t d = 0;
            for (int j = 1; j <= 3; ++j) {
                const std::int32_t w = g(n, j);
                if (w != g(t, 1) && w != g(t, 2) && w != g(t, 3)) d = w;
            }
            // In-circle determinant relative to d, in long double.
            long double m[3][3], scale = 0;
            for (int j = 0; j < 3; ++j) {
                const long double dx = (long double)x(g(t, j + 1)) - x(d);
                const long double dy = (long double)y(g(t, j + 1)) - y(d);
                m[j][0] = dx, m[j][1] = dy, m[j][2] = dx * dx + dy * dy;
                scale = std::max(scale, m[j][2]);
            }
            const long double det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
                                    m[0][1] * (m[1][0] * m[2][2] - m[2][0] * m[1][2]) +
                                    m[0][2] * (m[1][0] * m[2][1] - m[2][0] * m[1][1]);
            // Both sides are fourth powers of length, so rel_tol has no unit. For (0,0), (1,0),
            // (0,1) and d = (0.9,0.9), det is 0.18 and scale 1.62, a ratio near 0.07; d = (1,1)
            // lies on the circle and gives 0.
            if (det > rel_tol * scale * scale) ++bad;
        }
    }
    return bad;
}

} // namespace kerneltest
