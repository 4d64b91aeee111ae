// Final regularisation: swaps of corner triangles and one smoothing pass over created points.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/listio.h"

namespace tri {

using gen2d::wd;

namespace {

// Quality of triangle T as it stands in GEO (status of mesele in ISTAT).
float quality(std::span<const float> xy, std::span<std::int32_t> geo, std::int32_t t,
              std::int32_t& istat) {
    // AREA is only there because mesele fills it. Callers must look at ISTAT as well as Q: swacoi
    // gives up a swap as soon as it is not zero.
    float q = 0, area = 0;
    mesele(xy, geo, t, q, area, istat);
    return q;
}

} // namespace

// Swaps the side common to T1 and T2 for the other diagonal of their quadrilateral, by trial: the
// new vertices are written into GEO, measured with quality, and put back when the result is
// refused. IRES becomes 0 only when the swap stays and the new diagonal is IA-IB; otherwise it is
// -1, even if another diagonal was accepted.
void swacoi(std::int32_t t1, std::int32_t t2, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::span<const float> xy, std::int32_t ia,
            std::int32_t ib, std::int32_t& ires) {
    ires = -1;
    if (t1 < 1 || t2 < 1) return;
    std::int32_t m = 0, q = 0;
    // M is the place of IA or IB in T1, the last match winning; Q is the side of T2 that faces T1.
    // If either is missing the tables are left untouched.
    for (std::int32_t k = 1; k <= 3; ++k) {
        const std::int32_t v = vtx(geo, t1, k);
        if (v == ia || v == ib) m = k;
        if (nbr(voi, t2, k) == t1) q = k;
    }
    if (m == 0 || q == 0) return;
    // Both triangles are rotated so that entry 0 is the chosen corner of T1 and, in T2, the vertex
    // facing T1. Side k lies opposite vertex k, so N and P turn with the vertices. When the corner
    // of T1 faces T2, the common side is a[1]-a[2], which T2 holds as b[2]-b[1].
    const std::array<std::int32_t, 3> a = {vtx(geo, t1, m), vtx(geo, t1, next3(m)),
                                           vtx(geo, t1, next3(next3(m)))};
    const std::array<std::int32_t, 3> n = {nbr(voi, t1, m), nbr(voi, t1, next3(m)),
                                           nbr(voi, t1, next3(next3(m)))};
    const std::array<std::int32_t, 3> b = {vtx(geo, t2, q), vtx(geo, t2, next3(q)),
                                           vtx(geo, t2, next3(next3(q)))};
    const std::array<std::int32_t, 3> p = {nbr(voi, t2, q), nbr(voi, t2, next3(q)),
                                           nbr(voi, t2, next3(next3(q)))};
    auto put = [&](std::int32_t t, const std::array<std::int32_t, 3>& v,
                   const std::array<std::int32_t, 3>& w) {
        for (std::int32_t k = 1; k <= 3; ++k) {
            vtx(geo, t, k) = v[static_cast<std::size_t>(k - 1)];
            nbr(voi, t, k) = w[static_cast<std::size_t>(k - 1)];
        }
    };
    std::int32_t s1 = 0, s2 = 0;
    const float qold = std::min(quality(xy, geo, t1, s1), quality(xy, geo, t2, s2));
    // The triangles are kept in their rotated order whether or not the swap stays.
    put(t2, b, p);
    // The trial changes only vertices and leaves the old neighbours in place, so undoing it needs
    // no repair in the surrounding triangles.
    put(t1, {a[0], a[1], b[0]}, n);
    const float q1 = quality(xy, geo, t1, s1);
    if (s1 != 0) {
        put(t1, a, n);
        return;
    }
    put(t2, {b[0], b[1], a[0]}, p);
    const float q2 = quality(xy, geo, t2, s2);
    // A larger Q is better here. The swap may worsen the pair up to a factor of five: with a worst
    // old quality of 0.5, it is undone only when a new one falls below 0.1.
    if (s2 != 0 || std::min(q1, q2) < 0.2f * qold) {
        put(t1, a, n);
        put(t2, b, p);
        return;
    }
    // Side a[1]-b[0] comes from T2 and brings p[1] to T1; side b[1]-a[0] comes from T1 and brings
    // n[1] to T2. Only these two outer neighbours change partner and need relink; n[2] and p[2]
    // stay with their triangle.
    put(t1, {a[0], a[1], b[0]}, {p[1], t2, n[2]});
    put(t2, {b[0], b[1], a[0]}, {n[1], t1, p[2]});
    relink(voi, n[1], t1, t2);
    relink(voi, p[1], t2, t1);
    std::int32_t ends = 0;
    for (std::int32_t t : {t1, t2})
        for (std::int32_t k = 1; k <= 3; ++k)
            if (vtx(geo, t, k) == ia || vtx(geo, t, k) == ib) ++ends;
    // IA and IB are both ends of the new diagonal exactly when each triangle holds both, which
    // makes four matches.
    if (ends == 4) ires = 0;
}

// Moves point IP towards the mean of the ideal apexes of its N triangles in LIST, weighted by 1/Q
// so that bad triangles pull hardest. A move is kept only if the largest 1/Q does not rise, so the
// worst triangle of the ball never gets worse. IMOVED is 1 once a move was kept.
void regpof(std::span<const std::int32_t> geo, std::span<const std::int32_t> list, std::int32_t n,
            std::span<float> xy, std::int32_t ip, std::int32_t maxit, float qthr,
            std::int32_t& imoved) {
    imoved = 0;
    if (n <= 0) return;
    const float half_root3 = std::sqrt(3.0f) * 0.5f;
    std::vector<std::array<float, 2>> apex(static_cast<std::size_t>(n));
    std::vector<std::int32_t> tris(static_cast<std::size_t>(n));
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t t = wd(list, k, "REGPOF");
        tris[static_cast<std::size_t>(k - 1)] = t;
        std::array<std::int32_t, 2> ab{};
        std::size_t j = 0;
        float s = 1;
        for (std::int32_t i = 1; i <= 3; ++i) {
            const std::int32_t v = std::abs(vtx(geo, t, i));
            if (v == ip) {
                // The two other vertices are taken in table order. When IP is second they come out
                // as first and third, against the triangle's direction, so the sign turns the
                // normal back towards IP's side.
                if (i == 2) s = -1;
            } else if (j < 2) {
                ab[j++] = v;
            }
        }
        const float mx = (px(xy, ab[0]) + px(xy, ab[1])) * 0.5f;
        const float my = (py(xy, ab[0]) + py(xy, ab[1])) * 0.5f;
        const float dx = px(xy, ab[1]) - px(xy, ab[0]), dy = py(xy, ab[1]) - py(xy, ab[0]);
        // Third corner of the equilateral triangle on the side facing IP: for (0,0)-(1,0) with S =
        // 1 it is (0.5, 0.866). The apexes are computed once because those sides stay fixed while
        // IP moves.
        apex[static_cast<std::size_t>(k - 1)] = {mx - s * half_root3 * dy,
                                                 my + s * half_root3 * dx};
    }
    // Weights 1/Q of the ball, their largest and smallest, and the weighted apex mean.
    auto weigh = [&](float& wmax, float& wmin, float& cx, float& cy, bool abort_on_flat) {
        wmax = -1;
        wmin = 1.0e30f;
        float sw = 0, sx = 0, sy = 0;
        for (std::size_t k = 0; k < tris.size(); ++k) {
            float q = 0, area = 0;
            std::int32_t istat = 0;
            mesele(xy, geo, tris[k], q, area, istat);
            if (abort_on_flat && q <= 0) base::tilt();
            const float w = 1.0f / q;
            wmax = std::max(wmax, w);
            wmin = std::min(wmin, w);
            sw += w;
            sx += w * apex[k][0];
            sy += w * apex[k][1];
        }
        cx = sx / sw;
        cy = sy / sw;
    };
    float w0 = 0, wmin = 0, cx = 0, cy = 0;
    weigh(w0, wmin, cx, cy, true);
    // A ball whose worst 1/Q is already below QTHR is left alone.
    if (w0 < qthr) return;
    float d0 = std::hypot(cx - px(xy, ip), cy - py(xy, ip)), r = 0.1f;
    for (std::int32_t count = 1;; ++count) {
        const float x = px(xy, ip), y = py(xy, ip);
        px(xy, ip) = x + r * (cx - x);
        py(xy, ip) = y + r * (cy - y);
        float w = 0, m = 0;
        weigh(w, m, cx, cy, false);
        m = std::min(1.0f, m);
        const float step = std::hypot(cx - x, cy - y) * r;
        // A negative Q gives a negative weight, which the largest weight alone would miss; the
        // test on the smallest one refuses such a move.
        if (w > w0 || m <= 0) {
            r *= 0.5f;
            px(xy, ip) = x;
            py(xy, ip) = y;
        } else {
            // The step trebles after a success and halves after a refusal, so it can pass 1 and
            // overshoot the target; the refusal test then restores the point. Starting from 0.1,
            // fourteen refusals in a row bring it under the 1.0e-5 limit.
            r *= 3.0f;
            imoved = 1;
            w0 = w;
        }
        if (step <= 0.001f * d0 || r <= 1.0e-5f || count >= maxit) break;
    }
}

void regtri(std::int32_t nt, std::int32_t np, std::span<float> xy, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::int32_t npb, std::span<std::int32_t> mark,
            float qthr) {
    const std::int32_t bavard = base::iinfo("BAVARD");
    const int imp = base::iinfo("IMPRIMANTE");
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (vtx(geo, t, 1) <= 0) continue;
        std::int32_t outer = 0, j = 0;
        for (std::int32_t k = 1; k <= 3; ++k) {
            if (nbr(voi, t, k) < 1)
                ++outer;
            else
                j = k;
        }
        // Exactly two sides without a neighbour mean a corner triangle, and J is then its single
        // inner side. Swapping that side joins corner C to the vertex A across it, so the corner
        // is shared by two triangles.
        if (outer != 2) continue;
        const std::int32_t g = nbr(voi, t, j), c = vtx(geo, t, j);
        std::int32_t a = 0;
        for (std::int32_t k = 1; k <= 3; ++k)
            if (nbr(voi, g, k) == t) a = vtx(geo, g, k);
        std::int32_t ires = 0;
        swacoi(t, g, geo, voi, xy, c, a, ires);
    }
    float qmin = 0, qmax = 0;
    mesqua(xy, geo, 1, nt, qmin, qmax);
    if (qmax <= qthr) return;
    if (bavard > 3) rt::writel(imp, "(REGTRI) : OPTIMISATION INTERNE ", npb, np);
    for (std::int32_t p = npb + 1; p <= np; ++p)
        wd(mark, p, "REGTRI") = 0;
    for (std::int32_t t = 1; t <= nt; ++t)
        for (std::int32_t k = 1; k <= 3; ++k) {
            // Each created point remembers one triangle that holds it, as the seed of its ball.
            // This must follow the swaps, which change the triangles' vertices; the smoothing
            // moves points only, so the seeds stay valid.
            const std::int32_t v = std::abs(vtx(geo, t, k));
            if (v > npb && v <= np) wd(mark, v, "REGTRI") = t;
        }
    std::vector<std::int32_t> ball(static_cast<std::size_t>(std::max(nt, 1)));
    for (std::int32_t p = npb + 1; p <= np; ++p) {
        // A point found in no triangle has no ball to smooth.
        if (wd(mark, p, "REGTRI") == 0) continue;
        ball[0] = wd(mark, p, "REGTRI");
        std::int32_t n = 0, moved = 0;
        taspoi(geo, nt, voi, p, ball, n);
        // The limit here is the fixed 1.26, not QTHR, which only decides whether the pass runs.
        // Points move in place, so later balls see the earlier moves.
        regpof(geo, ball, n, xy, p, 64, 1.26f, moved);
        if (bavard >= 4 && p % 1000 == 0) rt::writel(imp, "(REGTRI) : POINT NUMERO", p);
    }
    mesqua(xy, geo, 1, nt, qmin, qmax);
}

} // namespace tri
