// Forcing one imposed edge into the triangulation by swapping the diagonals it crosses.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/listio.h"

namespace tri {

// Twice the signed area, positive when the points turn counter-clockwise: (0,0), (1,0), (0,1)
// gives 1. Its sign tells on which side of the line p1-p2 the point p3 lies, which is how tuyau
// and swasui use it.
float trisur(std::span<const float> p1, std::span<const float> p2, std::span<const float> p3) {
    return (p2[0] - p1[0]) * (p3[1] - p1[1]) - (p3[0] - p1[0]) * (p2[1] - p1[1]);
}

float trisur(std::span<const float> xy, std::int32_t p1, std::int32_t p2, std::int32_t p3) {
    const float x1 = px(xy, p1), y1 = py(xy, p1);
    return (px(xy, p2) - x1) * (py(xy, p3) - y1) - (px(xy, p3) - x1) * (py(xy, p2) - y1);
}

namespace {

// Position (1 to 3) of vertex V in triangle T, 0 when T does not have it.
std::int32_t position(std::span<std::int32_t> geo, std::int32_t t, std::int32_t v) {
    for (std::int32_t k = 1; k <= 3; ++k)
        if (std::abs(vtx(geo, t, k)) == v) return k;
    return 0;
}

// How many of the six vertices of T1 and T2 are IA or IB.
std::int32_t end_count(std::span<std::int32_t> geo, std::int32_t t1, std::int32_t t2,
                       std::int32_t ia, std::int32_t ib) {
    // Each triangle holds an end at most once, so 4 is the maximum and means that IA-IB is the
    // common side. A pair that the segment still crosses gives 1 or 2.
    std::int32_t n = 0;
    for (std::int32_t t : {t1, t2})
        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int32_t v = vtx(geo, t, k);
            if (v == ia || v == ib) ++n;
        }
    return n;
}

// The circumcircle of triangle T again.
void circle(std::span<const float> xy, std::span<std::int32_t> geo, std::span<float> cen,
            std::span<float> ray, std::int32_t t) {
    // A swap leaves the stored centres and radii of both triangles stale; swapar does not renew
    // them, so its callers come here after each success.
    const std::array<std::int32_t, 3> v = {std::abs(vtx(geo, t, 1)), vtx(geo, t, 2),
                                           vtx(geo, t, 3)};
    boul2(xy, v, cen.subspan(2 * static_cast<std::size_t>(t - 1), 2), gen2d::wd(ray, t, "FORARE"));
}

} // namespace

// On entry t is a hint, kept if it is a live triangle that still has iv; otherwise a scan takes
// the first one that does. A vertex of no live triangle ends in arret(2).
void boule(std::int32_t nt, std::int32_t& t, std::int32_t iv, std::span<std::int32_t> voi,
           std::span<std::int32_t> geo, std::int32_t& ierr) {
    (void)voi;
    ierr = 0;
    if (t >= 1 && t <= nt && vtx(geo, t, 1) > 0 && position(geo, t, iv) != 0) return;
    // Only live triangles count: a free slot may still hold stale vertex numbers.
    for (std::int32_t k = 1; k <= nt; ++k)
        if (vtx(geo, k, 1) > 0 && position(geo, k, iv) != 0) {
            t = k;
            return;
        }
    base::arret(2);
}

// Turns around one end of the segment, starting from triangle t, which must have IA or IB. ires is
// 1 when the edge is already there, 0 when t1 and t2 are the pair whose common side the segment
// crosses, and -1 when the walk finds neither.
void tuyau(std::int32_t nt, std::int32_t ia, std::int32_t ib, std::int32_t t,
           std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<const float> xy,
           std::int32_t& t1, std::int32_t& t2, std::int32_t& ires) {
    ires = -1;
    // The bound matters: a vertex exactly on the segment can give s1 = 0 in one triangle and s3 =
    // 0 in its neighbour, which sends the walk back and forth between them.
    for (std::int32_t step = 0; step < nt; ++step) {
        if (t < 1 || t > nt) return;
        std::int32_t m = position(geo, t, ia), a = ia, b = ib;
        if (m == 0) {
            m = position(geo, t, ib);
            a = ib;
            b = ia;
            if (m == 0) base::arret(1);
        }
        const std::int32_t m2 = next3(m), m3 = next3(m2);
        const std::int32_t v1 = a, v2 = vtx(geo, t, m2), v3 = vtx(geo, t, m3);
        // Neighbour k lies across the side facing vertex k, so n1 is beyond v2-v3, opposite the
        // end a.
        const std::int32_t n1 = nbr(voi, t, m), n2 = nbr(voi, t, m2), n3 = nbr(voi, t, m3);
        if (b == v2 || b == v3) {
            ires = 1;
            return;
        }
        const float s1 = trisur(xy, v1, v2, b), s2 = trisur(xy, v2, v3, b),
                    s3 = trisur(xy, v3, v1, b);
        // Here b is within the angle at a and beyond the opposite side. With a = (0,0), v2 =
        // (2,0), v3 = (0,2) and b = (3,3), s1 = 6, s3 = 6 and s2 = -8: the segment leaves through
        // v2-v3.
        if (s1 > 0 && s3 > 0 && s2 <= 0) {
            if (n1 == 0) return; // the segment leaves the box: nothing to cross
            t1 = t;
            t2 = n1;
            ires = end_count(geo, t1, t2, ia, ib) == 4 ? 1 : 0;
            return;
        }
        if (s1 <= 0)
            t = n3;
        else if (s3 <= 0)
            t = n2;
        else
            return;
    }
}

// Replaces the common side a2-a3 by the diagonal a1-b1, where a1 is an end of the segment. ires is
// -1 when the swap is refused and the tables are untouched, 0 when the new diagonal is IA-IB, 1
// when more sides remain to be crossed.
void swapar(std::int32_t t1, std::int32_t t2, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<const float> xy, std::int32_t ia,
            std::int32_t ib, float s, std::int32_t& ires) {
    ires = -1;
    if (t1 < 1 || t2 < 1) return;
    std::int32_t m = 0;
    for (std::int32_t k = 1; k <= 3; ++k) {
        const std::int32_t v = vtx(geo, t1, k);
        if (v == ia || v == ib) m = k;
    }
    std::int32_t q = 0;
    for (std::int32_t k = 1; k <= 3; ++k)
        if (nbr(voi, t2, k) == t1) q = k;
    if (m == 0 || q == 0) return;
    const std::int32_t a1 = vtx(geo, t1, m), a2 = vtx(geo, t1, next3(m)),
                       a3 = vtx(geo, t1, next3(next3(m)));
    const std::int32_t n2 = nbr(voi, t1, next3(m)), n3 = nbr(voi, t1, next3(next3(m)));
    const std::int32_t b1 = vtx(geo, t2, q), b2 = vtx(geo, t2, next3(q));
    const std::int32_t p2 = nbr(voi, t2, next3(q)), p3 = nbr(voi, t2, next3(next3(q)));
    (void)a3;
    const float area1 = trisur(xy, a1, a2, b1), area2 = trisur(xy, b1, b2, a1);
    // Both new triangles need a doubled area above s; with s = 1 this refuses a quadrilateral that
    // is not convex as well as thin results. The negated form also refuses a NaN.
    if (!(s < area1 && s < area2)) return;
    vtx(geo, t1, 1) = a1;
    vtx(geo, t1, 2) = a2;
    vtx(geo, t1, 3) = b1;
    nbr(voi, t1, 1) = p2;
    nbr(voi, t1, 2) = t2;
    nbr(voi, t1, 3) = n3;
    vtx(geo, t2, 1) = b1;
    vtx(geo, t2, 2) = b2;
    vtx(geo, t2, 3) = a1;
    nbr(voi, t2, 1) = n2;
    nbr(voi, t2, 2) = t1;
    nbr(voi, t2, 3) = p3;
    // Only two outer neighbours change partner: side a3-a1 passes from t1 to t2, and side a2-b1
    // from t2 to t1.
    relink(voi, n2, t1, t2);
    relink(voi, p2, t2, t1);
    ires = end_count(geo, t1, t2, ia, ib) == 4 ? 0 : 1;
}

// Looks for a possible swap further along the line when the pair t1, t2 refuses its own. ires
// becomes 0 after a swap and 1 after a refusal; if the first round finds no triangle to go on to,
// it keeps the caller's value.
void swasui(std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<const float> xy,
            std::span<float> cen, std::span<float> ray, std::int32_t nt, std::int32_t np,
            std::span<std::int32_t> aaz, std::int32_t t1, std::int32_t t2, std::int32_t iend,
            std::span<const std::int32_t> ends, float s, std::int32_t& ires) {
    (void)np;
    (void)aaz;
    const std::int32_t ia = gen2d::wd(ends, 1, "SWASUI"), ib = gen2d::wd(ends, 2, "SWASUI");
    std::int32_t m = iend;
    // The search starts from the triangle without the end iend, and w is the one behind it, which
    // keeps the search from turning back.
    std::int32_t u = position(geo, t1, m) == 0 ? t1 : t2;
    std::int32_t w = u == t1 ? t2 : t1;
    // Each round moves one triangle further along the line IA-IB: at most NT rounds.
    for (std::int32_t round = 0; round < nt; ++round) {
        std::int32_t g = 0, side = 0, others = 0;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int32_t n = nbr(voi, u, k);
            if (n == w) continue;
            if (++others > 2) {
                ires = 1;
                return;
            }
            if (n == 0 || g != 0) continue;
            std::int32_t negative = 0;
            for (std::int32_t j = 1; j <= 3; ++j)
                if (trisur(xy, ia, ib, std::abs(vtx(geo, n, j))) < 0) ++negative;
            // One or two vertices strictly to the right of IA-IB mean that the line meets n; a
            // vertex on the line is not counted.
            if (negative == 1 || negative == 2) {
                g = n;
                side = k;
            }
        }
        if (g == 0) return;
        // Rotate u so that its side shared with g becomes side 1.
        std::array<std::int32_t, 3> v{}, n{};
        // Vertices and neighbours turn together, so the links stay valid: with side 2 the order 1,
        // 2, 3 becomes 2, 3, 1. Then v[0] faces g and is one end of the diagonal asked of swapar.
        for (std::int32_t k = 0; k < 3; ++k) {
            const std::int32_t from = (side - 1 + k) % 3 + 1;
            v[static_cast<std::size_t>(k)] = vtx(geo, u, from);
            n[static_cast<std::size_t>(k)] = nbr(voi, u, from);
        }
        for (std::int32_t k = 1; k <= 3; ++k) {
            vtx(geo, u, k) = v[static_cast<std::size_t>(k - 1)];
            nbr(voi, u, k) = n[static_cast<std::size_t>(k - 1)];
        }
        std::int32_t opposite = 0;
        for (std::int32_t k = 1; k <= 3; ++k)
            if (nbr(voi, g, k) == u) opposite = vtx(geo, g, k);
        std::int32_t r = -1;
        swapar(u, g, geo, voi, xy, v[0], opposite, s, r);
        if (r >= 0) {
            ires = 0;
            circle(xy, geo, cen, ray, u);
            circle(xy, geo, cen, ray, g);
            return;
        }
        ires = 1;
        m = v[0];
        w = u;
        u = g;
    }
}

// Works from the two ends in turn, one crossed side per attempt, until IA-IB appears (ierr 0) or
// the forcing gives up (ierr 1). Swaps keep the number of triangles, so nt stays valid throughout.
void forare(std::span<std::int32_t> voi, std::span<std::int32_t> geo, std::span<const float> xy,
            std::span<float> cen, std::span<float> ray, std::int32_t nt, std::int32_t np,
            std::span<std::int32_t> aaz, std::int32_t ia, std::int32_t ib, std::int32_t& ierr) {
    const std::array<std::int32_t, 2> ends = {ia, ib};
    std::array<std::int32_t, 2> start = {0, 0};
    std::int32_t refused = 0, k = 0;
    // Consecutive refusals stop the forcing at the tenth; a swap that keeps going elsewhere
    // resets them, so the whole forcing is also bounded by a number of attempts.
    const std::int64_t attempts = 20LL * nt + 100;
    for (std::int64_t attempt = 1;; ++attempt) {
        if (attempt > attempts) {
            ierr = 1;
            rt::writel(6, " forare : icount ia1 ia2 ier ", static_cast<std::int32_t>(attempt - 1),
                       ia, ib, ierr);
            return;
        }
        std::int32_t berr = 0, t1 = 0, t2 = 0, ires = 0;
        boule(nt, start[static_cast<std::size_t>(k)], ends[static_cast<std::size_t>(k)], voi, geo,
              berr);
        tuyau(nt, ia, ib, start[static_cast<std::size_t>(k)], voi, geo, xy, t1, t2, ires);
        if (ires == 1) {
            ierr = 0;
            rt::writel(6, " forare : tuyau  ia1 ia2 ier ", ires, ia, ib, ierr);
            return;
        }
        if (ires == -1) {
            ierr = 1;
            rt::writel(6, " forare : tuyau ia1 ia2 ier ", ires, ia, ib, ierr);
            return;
        }
        std::int32_t isw = -1;
        swapar(t1, t2, geo, voi, xy, ia, ib, 1.0f, isw);
        rt::writel(6, " forare : apres swapar ia1 ia2 ", ia, ib, isw);
        if (isw == -1) {
            ++refused;
            // The first refusal only changes ends; from the second on swasui tries to clear the
            // way further along.
            if (refused >= 2) {
                if (refused == 10) {
                    ierr = 1;
                    rt::writel(6, " forare : icount ia1 ia2 ier ", refused, ia, ib, ierr);
                    return;
                }
                std::int32_t r = 0;
                swasui(voi, geo, xy, cen, ray, nt, np, aaz, t1, t2,
                       ends[static_cast<std::size_t>(k)], ends, 1.0f, r);
                if (r != 1) refused = 0;
            }
        } else {
            refused = 0;
            circle(xy, geo, cen, ray, t1);
            circle(xy, geo, cen, ray, t2);
            // After the swap t1 still has this end as its first vertex, which usually spares boule
            // a scan. boule checks the hint again, since swaps made from the other end may have
            // changed that triangle.
            start[static_cast<std::size_t>(k)] = t1;
            if (isw == 0) {
                ierr = 0;
                rt::writel(6, " forare : jer ia1 ia2 ier ", 0, ia, ib, ierr);
                return;
            }
        }
        k = 1 - k;
    }
}

} // namespace tri
