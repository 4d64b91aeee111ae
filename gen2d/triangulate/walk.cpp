// Location of a point by a straight walk through the triangles.
#include <cmath>
#include <cstdlib>

#include "base/startup.h"
#include "gen2d/triangulate/insertion_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

constexpr int kUnit = 6;

// Triangles the walks have visited.
std::int64_t visited = 0;

// Twice the signed areas of P with each side of triangle t: d[0] with P in place of vertex 1,
// d[1] in place of vertex 2, d[2] in place of vertex 3; a2 twice the triangle's area.
struct SubAreas {
    double d[3];
    double a2;
};

// The three sub-areas add up to a2 wherever P lies, and with vertices in counterclockwise order a
// negative one puts P beyond the side opposite that vertex. For (0,0), (1,0), (0,1), a2 is 1: P
// (0.25,0.25) gives d = 0.5, 0.25, 0.25, and P (1,1) gives -1, 1, 1.
template <class S> inline SubAreas sub_areas(S& s, std::int32_t t, double xp, double yp) {
    const double x1 = s.x(t, 1), y1 = s.y(t, 1);
    const double x2 = s.x(t, 2), y2 = s.y(t, 2);
    const double x3 = s.x(t, 3), y3 = s.y(t, 3);
    SubAreas a;
    a.a2 = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    a.d[1] = (y3 - y1) * (xp - x1) - (x3 - x1) * (yp - y1);
    a.d[2] = (yp - y1) * (x2 - x1) - (xp - x1) * (y2 - y1);
    a.d[0] = (x2 - xp) * (y3 - yp) - (y2 - yp) * (x3 - xp);
    return a;
}

} // namespace

// Goes from triangle istart towards point ip (numbered from 1) and leaves the last triangle
// visited in t. On return is holds 0 when t takes the point, 1 to 3 when the point also falls
// inside the neighbour on that side, -t when two or more sub-areas are null, and -1 on failure.
// The value itime must differ from the stamps left by earlier walks, or their triangles count as
// visited.
template <class S>
void walk(S& s, std::int32_t nt, std::int32_t ip, std::int32_t istart, std::int32_t& t,
          std::int32_t& is, std::int32_t itime, std::int32_t level) {
    const double xp = s.xy[2 * std::size_t(ip) - 2], yp = s.xy[2 * std::size_t(ip) - 1];
    constexpr double eps_w = 1.0e-6;
    // Neighbour 0 means there is no triangle across the side; testing it first keeps the stamp of
    // triangle 0 from being read.
    auto free_to_enter = [&](std::int32_t n) { return n != 0 && s.st(n) != itime; };
    t = istart;
    std::int32_t count = 0;
    for (;;) {
        ++count;
        ++visited;
        // Bounds the walk at nt visits, so it ends even when the tables are inconsistent.
        if (count > nt) {
            is = -1;
            rt::writel(kUnit, " %% TRIDEP : POUR ", ip, " PAS DE DEPART", nt, count);
            return;
        }
        // Stamped before the next move is chosen, so a walk cannot cycle between the same
        // triangles.
        s.st(t) = itime;
        const SubAreas a = sub_areas(s, t, xp, yp);
        const double e = a.a2 * eps_w;
        // The two limits scale with the triangle: for a2 = 2, e is 2e-6 and tol is -2e-8. A
        // sub-area at or below tol sends the walk out, one between tol and e counts as null, and
        // one above e is positive. In a triangle of zero area, a zero sub-area is enough to leave.
        const double tol = -(e * 0.01);
        int side = 0;
        // When P is beyond two sides, the first in the order 2, 3, 1 is taken, so this order fixes
        // the path.
        if (a.d[1] <= tol)
            side = 2;
        else if (a.d[2] <= tol)
            side = 3;
        else if (a.d[0] <= tol)
            side = 1;
        if (side != 0) {
            const std::int32_t n = s.n(t, side);
            if (free_to_enter(n)) {
                t = n;
                continue;
            }
            std::int32_t next = 0;
            // Only at a border are the other neighbours tried; a neighbour that was already
            // visited leads straight to the restart below.
            if (n == 0) {
                for (int j = 1; j <= 3 && next == 0; ++j)
                    if (free_to_enter(s.n(t, j))) next = s.n(t, j);
            }
            if (next == 0) {
                // Restart from the highest-numbered triangle not visited by this walk.
                for (std::int32_t k = nt; k >= 1 && next == 0; --k)
                    if (s.st(k) != itime && s.g(k, 1) != 0) next = k;
                if (next == 0) {
                    rt::writef(kUnit, "(' TRIDEP : BIZZARE (2) POUR LE POINT ',I6)", ip);
                    is = -1;
                    base::tilt();
                }
            }
            t = next;
            continue;
        }
        int nnul = 0, npos = 0, nulside = 0;
        for (int j = 0; j < 3; ++j) {
            // Both comparisons are written out because NaN fails each of them, as it fails the
            // side tests above; the sum nnul + npos then stays below 3.
            if (a.d[j] <= e) {
                ++nnul;
                nulside = j + 1;
            } else if (a.d[j] > e) {
                ++npos;
            }
        }
        if (npos == 3) {
            is = 0;
            return;
        }
        if (nnul == 1 && npos == 2) {
            is = 0;
            const std::int32_t n = s.n(t, nulside);
            if (n > 0) {
                const SubAreas an = sub_areas(s, n, xp, yp);
                // For a P exactly on the shared side one of these is 0, so is stays 0. With a2 =
                // 1e9, tol is -10: a sub-area of -5 still counts as null in t, while the neighbour
                // sees +5 and can pass this test. The limit 1.0 is absolute, unlike e.
                if (an.d[0] > 1.0 && an.d[1] > 1.0 && an.d[2] > 1.0) is = nulside;
            }
            return;
        }
        if (nnul + npos < 3) {
            // Coordinates that compare with nothing (not a number): no triangle holds them.
            is = -1;
            return;
        }
        is = -t;
        // Level -20 silences the report only; is already holds -t. A point equal to vertex 1 comes
        // here with d[1] = d[2] = 0 and d[0] = a2.
        if (level != -20) {
            // The first entry can be negative, so its absolute value is needed to index the
            // coordinates below.
            const std::int32_t v[3] = {std::abs(s.g(t, 1)), s.g(t, 2), s.g(t, 3)};
            rt::writel(kUnit, " TRIDEP : NEG NUL POS : ", nnul, npos, is);
            rt::writel(kUnit, " %% TRIDEP : POINTS CONFONDUS ENTRE ", ip, " ET ", v[0], v[1], v[2],
                       t);
            rt::writel(kUnit, " %% TRIDEP : A CAUSE DES VOLUMES ", a.d[0], " POUR EPS ", e,
                       " ET VOLTOT ", a.a2);
            rt::writel(kUnit, " POINT ", ip, " : ", s.xy[2 * std::size_t(ip) - 2],
                       s.xy[2 * std::size_t(ip) - 1]);
            for (std::int32_t vk : v)
                rt::writel(kUnit, " POINT ", vk, " : ", s.xy[2 * std::size_t(vk) - 2],
                           s.xy[2 * std::size_t(vk) - 1]);
        }
        return;
    }
}

// Running total over the walks on both kinds of store; nothing here resets it.
std::int64_t walk_steps() {
    return visited;
}

// The template body is in this source file, so other units can link only the store types
// instantiated here.
template void walk<SplitStore>(SplitStore&, std::int32_t, std::int32_t, std::int32_t, std::int32_t&,
                               std::int32_t&, std::int32_t, std::int32_t);
template void walk<PackedStore>(PackedStore&, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t&, std::int32_t&, std::int32_t, std::int32_t);

void tridep(std::span<const float> xy, std::int32_t nt, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t ip, std::int32_t istart,
            std::int32_t& t, std::int32_t& is, std::span<std::int32_t> stamp, std::int32_t itime,
            std::int32_t /*ntmax*/, std::int32_t level) {
    // The walk only reads the triangle and neighbour tables.
    SplitStore s{xy,
                 {const_cast<std::int32_t*>(geo.data()), geo.size()},
                 {const_cast<std::int32_t*>(voi.data()), voi.size()},
                 {},
                 {},
                 stamp};
    walk(s, nt, ip, istart, t, is, itime, level);
}

} // namespace tri
