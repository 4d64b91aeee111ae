// Location of a point by a straight walk through the triangles.
#include <cmath>
#include <cstdlib>

#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

constexpr int kUnit = 6;

// Twice the signed areas of P with each side of triangle t: d[0] with P in place of vertex 1,
// d[1] in place of vertex 2, d[2] in place of vertex 3; a2 twice the triangle's area.
struct SubAreas {
    double d[3];
    double a2;
};

inline SubAreas sub_areas(std::span<const float> xy, std::span<const std::int32_t> geo,
                          std::int32_t t, double xp, double yp) {
    const std::size_t b = 3 * std::size_t(t) - 3;
    const std::size_t v1 = std::size_t(std::abs(geo[b])), v2 = std::size_t(geo[b + 1]),
                      v3 = std::size_t(geo[b + 2]);
    const double x1 = xy[2 * v1 - 2], y1 = xy[2 * v1 - 1];
    const double x2 = xy[2 * v2 - 2], y2 = xy[2 * v2 - 1];
    const double x3 = xy[2 * v3 - 2], y3 = xy[2 * v3 - 1];
    SubAreas s;
    s.a2 = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    s.d[1] = (y3 - y1) * (xp - x1) - (x3 - x1) * (yp - y1);
    s.d[2] = (yp - y1) * (x2 - x1) - (xp - x1) * (y2 - y1);
    s.d[0] = (x2 - xp) * (y3 - yp) - (y2 - yp) * (x3 - xp);
    return s;
}

} // namespace

void tridep(std::span<const float> xy, std::int32_t nt, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t ip, std::int32_t istart,
            std::int32_t& t, std::int32_t& is, std::span<std::int32_t> stamp, std::int32_t itime,
            std::int32_t /*ntmax*/, std::int32_t level) {
    const double xp = xy[2 * std::size_t(ip) - 2], yp = xy[2 * std::size_t(ip) - 1];
    constexpr double eps_w = 1.0e-6;
    auto nb = [&](std::int32_t tt, int side) { return voi[3 * std::size_t(tt) - 4 + side]; };
    auto free_to_enter = [&](std::int32_t n) {
        return n != 0 && stamp[std::size_t(n) - 1] != itime;
    };
    t = istart;
    std::int32_t count = 0;
    for (;;) {
        ++count;
        if (count > nt) {
            is = -1;
            rt::writel(kUnit, " %% TRIDEP : POUR ", ip, " PAS DE DEPART", nt, count);
            return;
        }
        stamp[std::size_t(t) - 1] = itime;
        const SubAreas s = sub_areas(xy, geo, t, xp, yp);
        const double e = s.a2 * eps_w;
        const double tol = -(e * 0.01);
        int side = 0;
        if (s.d[1] <= tol)
            side = 2;
        else if (s.d[2] <= tol)
            side = 3;
        else if (s.d[0] <= tol)
            side = 1;
        if (side != 0) {
            const std::int32_t n = nb(t, side);
            if (free_to_enter(n)) {
                t = n;
                continue;
            }
            std::int32_t next = 0;
            if (n == 0) {
                for (int j = 1; j <= 3 && next == 0; ++j)
                    if (free_to_enter(nb(t, j))) next = nb(t, j);
            }
            if (next == 0) {
                // Restart from the highest-numbered triangle not visited by this walk.
                for (std::int32_t k = nt; k >= 1 && next == 0; --k)
                    if (stamp[std::size_t(k) - 1] != itime && geo[3 * std::size_t(k) - 3] != 0)
                        next = k;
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
            if (s.d[j] <= e) {
                ++nnul;
                nulside = j + 1;
            } else if (s.d[j] > e) {
                ++npos;
            }
        }
        if (npos == 3) {
            is = 0;
            return;
        }
        if (nnul == 1 && npos == 2) {
            is = 0;
            const std::int32_t n = nb(t, nulside);
            if (n > 0) {
                const SubAreas sn = sub_areas(xy, geo, n, xp, yp);
                if (sn.d[0] > 1.0 && sn.d[1] > 1.0 && sn.d[2] > 1.0) is = nulside;
            }
            return;
        }
        if (nnul + npos < 3) {
            // Coordinates that compare with nothing (not a number): no triangle holds them.
            is = -1;
            return;
        }
        is = -t;
        if (level != -20) {
            const std::size_t b = 3 * std::size_t(t) - 3;
            const std::int32_t v[3] = {std::abs(geo[b]), geo[b + 1], geo[b + 2]};
            rt::writel(kUnit, " TRIDEP : NEG NUL POS : ", nnul, npos, is);
            rt::writel(kUnit, " %% TRIDEP : POINTS CONFONDUS ENTRE ", ip, " ET ", v[0], v[1], v[2],
                       t);
            rt::writel(kUnit, " %% TRIDEP : A CAUSE DES VOLUMES ", s.d[0], " POUR EPS ", e,
                       " ET VOLTOT ", s.a2);
            rt::writel(kUnit, " POINT ", ip, " : ", xy[2 * std::size_t(ip) - 2],
                       xy[2 * std::size_t(ip) - 1]);
            for (std::int32_t vk : v)
                rt::writel(kUnit, " POINT ", vk, " : ", xy[2 * std::size_t(vk) - 2],
                           xy[2 * std::size_t(vk) - 1]);
        }
        return;
    }
}

} // namespace tri
