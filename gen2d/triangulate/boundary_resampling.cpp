// Resampling of boundary chains with the sizes of a control mesh: the Catmull-Rom spline
// through a chain's points, the stepping rule that places points along a polyline at a given
// spacing, and the corner test.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/startup.h"
#include "gen2d/triangulate/boundary_steps.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

float length(float ax, float ay, float bx, float by) {
    // Computed in double precision and kept in single precision.
    const double dx = double(ax) - double(bx), dy = double(ay) - double(by);
    return float(std::sqrt(dx * dx + dy * dy));
}

// Distances are measured straight from the last placed point, not along the polyline. A segment
// takes the next point when its start is within s of that point and its end is farther than s.
// After a placement x stays put, so one long segment can take several points.
void step_along(std::span<const float> qx, std::span<const float> qy, std::int32_t m, float s,
                const std::function<bool(float, float, std::int32_t, float, float&)>& place) {
    // b is the 1-based segment holding the last placed point; 0 means none has been placed, and
    // the walk then starts at Q(1).
    float cx = qx[0], cy = qy[0];
    std::int32_t b = 0;
    for (std::int32_t x = 1; x <= m - 1;) {
        const std::size_t i = std::size_t(x) - 1;
        // On the segment that already holds the current point, the start lies behind it, so its
        // distance counts as zero and only the end is tested.
        const float d1 = x == b ? 0.0f : length(cx, cy, qx[i], qy[i]);
        const float d2 = length(cx, cy, qx[i + 1], qy[i + 1]);
        // The end test is strict, so a segment whose two ends are equally far, such as one between
        // repeated points, takes no point. A NaN distance also fails the test and skips the
        // segment.
        if (!(d1 <= s && s < d2)) {
            ++x;
            continue;
        }
        // On the point's own segment the fraction is exact: with length 10 and s = 4, the first
        // point is at 0.4 and the next at (4 + 4) / 10 = 0.8. On a later segment it is
        // interpolated between the end distances: if that segment continues straight for another
        // 10, d1 = 2 and d2 = 12 give (4 - 2) / 10 = 0.2.
        float f =
            x == b ? (s + length(cx, cy, qx[i], qy[i])) / length(qx[i + 1], qy[i + 1], qx[i], qy[i])
                   : (s - d1) / (d2 - d1);
        // Fractions next to an end are snapped to exactly 0 or 1, because the callback in contour
        // compares f with those values to recognise a spline point.
        if (f < 1.0e-6f) f = 0.0f;
        if (f > 0.999999f) f = 1.0f;
        cx = qx[i] - f * (qx[i] - qx[i + 1]);
        cy = qy[i] - f * (qy[i] - qy[i + 1]);
        b = x;
        // s is passed by reference, so the spacing that place writes applies from the next test
        // on. It has to be positive for the walk to advance.
        if (!place(cx, cy, x, f, s)) return;
    }
}

// Cosine of the angle at b between the directions to a and c: -1 when the path goes straight on, 0
// at a right angle, 1 when it folds back. If b coincides with a or c the result is NaN, and a
// comparison with a limit is false.
void angvec(std::span<const float> a, std::span<const float> b, std::span<const float> c,
            float& cos) {
    const float u1 = a[0] - b[0], u2 = a[1] - b[1];
    const float v1 = c[0] - b[0], v2 = c[1] - b[1];
    cos = (u1 * v1 + u2 * v2) / (std::sqrt(u1 * u1 + u2 * u2) * std::sqrt(v1 * v1 + v2 * v2));
}

// P, H, R1 and R2 hold n + 2 entries: an outside neighbour, the n chain points, another outside
// neighbour. The neighbours only shape the end tangents and are not output. At most nmax points
// are written, and nout stays 0 for a chain of fewer than two points.
void catmul(std::span<const float> p, std::span<const float> h, std::span<const std::int32_t> r1,
            std::span<const std::int32_t> r2, std::int32_t n, std::int32_t ndim,
            std::span<float> op, std::span<float> oh, std::span<std::int32_t> or1,
            std::span<std::int32_t> or2, std::int32_t nmax, std::int32_t& nout) {
    nout = 0;
    if (n < 2 || ndim < 1 || nmax < 1) return;
    // pk counts entries from 1 while h, r1 and r2 are indexed from 0, so pk(i + 1) and h[i] belong
    // to the same point.
    const std::size_t d = std::size_t(ndim);
    // Entry e (1-based) of P, coordinate k.
    auto pk = [&](std::int32_t e, std::size_t k) { return p[d * (std::size_t(e) - 1) + k]; };
    auto put = [&](const float* x, float size, std::int32_t a, std::int32_t b) {
        for (std::size_t k = 0; k < d; ++k)
            op[d * std::size_t(nout) + k] = x[k];
        oh[std::size_t(nout)] = size;
        or1[std::size_t(nout)] = a;
        or2[std::size_t(nout)] = b;
        ++nout;
    };
    // This limit keeps per at 1 or more, so dt is finite. With nmax = 128, n = 65 gives per = 64 /
    // 64 = 1, and n = 3 gives per = 126 / 2 = 63, that is 2 * 64 = 128 points, just filling the
    // output.
    if (n <= (nmax + 2) / 2) {
        // The Catmull-Rom spline, n + 1 points on each interval.
        const std::int32_t per = std::int32_t(float(nmax - n + 1) / float(n - 1));
        const float dt = 1.0f / float(per);
        // Each interval stores both of its ends, so an inner chain point appears twice in a row,
        // up to rounding, once with the r2 of each interval.
        for (std::int32_t i = 1; i <= n - 1; ++i) {
            float t = 0.0f;
            for (std::int32_t j = 1; j <= per + 1; ++j) {
                float x[8] = {};
                for (std::size_t k = 0; k < d && k < 8; ++k) {
                    const float p0 = pk(i, k), p1 = pk(i + 1, k), p2 = pk(i + 2, k),
                                p3 = pk(i + 3, k);
                    // The cubic gives p1 at t = 0 and p2 at t = 1, with tangent (p2 - p0) / 2 at
                    // the start. This is how the outside neighbours bend the first and last
                    // intervals.
                    const float c3 = 0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3);
                    const float c2 = 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3);
                    const float c1 = 0.5f * (-p0 + p2);
                    const float c0 = 0.5f * (2.0f * p1);
                    x[k] = c3 * t * t * t + c2 * t * t + c1 * t + c0;
                }
                const float size = (1.0f - t) * h[std::size_t(i)] + t * h[std::size_t(i) + 1];
                // The two ends of an interval take the r1 of their own chain points; points in
                // between take the interval's r2.
                const std::int32_t ref = j == 1         ? r1[std::size_t(i)]
                                         : j == per + 1 ? r1[std::size_t(i) + 1]
                                                        : r2[std::size_t(i)];
                if (nout < nmax) put(x, size, ref, r2[std::size_t(i)]);
                t += dt;
            }
        }
        return;
    }
    // A long chain: points placed along it at one spacing.
    rt::writel(6, " %% CATMUL : NBMAX N ", nmax, n);
    // Only the chain itself is walked here, without its outside neighbours and in the first two
    // coordinates.
    std::vector<float> qx(static_cast<std::size_t>(n), 0.0f), qy(static_cast<std::size_t>(n), 0.0f);
    for (std::int32_t e = 2; e <= n + 1; ++e) {
        qx[std::size_t(e) - 2] = pk(e, 0);
        qy[std::size_t(e) - 2] = ndim > 1 ? pk(e, 1) : 0.0f;
    }
    float total = 0.0f;
    for (std::int32_t k = 1; k < n; ++k)
        total += length(qx[std::size_t(k) - 1], qy[std::size_t(k) - 1], qx[std::size_t(k)],
                        qy[std::size_t(k)]);
    // The first point is stored separately, which leaves nmax - 1 places for the whole length.
    const float step = total / float(nmax - 1);
    float first[8] = {};
    for (std::size_t k = 0; k < d && k < 8; ++k)
        first[k] = pk(2, k);
    put(first, h[1], r1[1], r2[1]);
    step_along(qx, qy, n, step, [&](float x, float y, std::int32_t seg, float f, float& s) {
        if (nout >= nmax) return false; // no room left
        const float xy[8] = {x, y};
        // Segment 1 starts at entry 2 of P, whose size is h[1], so the segment number is directly
        // the index of its start in H, R1 and R2.
        const std::size_t e = std::size_t(seg); // entries seg + 1 and seg + 2 of H
        const float size = h[e] - f * (h[e] - h[e + 1]);
        put(xy, size, r2[e], r2[e]);
        s = step;
        return true;
    });
    rt::writel(6, " %% CATMUL : NB ", nout);
}

} // namespace tri

namespace tri {

namespace {

// One resampling run: the stored points and their references.
struct Resampler {
    std::span<const std::int32_t> are;
    std::span<const float> h, saw;
    std::span<const std::int32_t> nof, ofa;
    std::span<std::int32_t> nrs, nra;
    std::span<float> sax;
    std::int32_t npcap;
    std::int32_t np = 4;
    float cmax = 0;

    std::int32_t ref_of(std::int32_t p) const { return nof[std::size_t(p) - 5]; }
    std::int32_t side_of(std::int32_t p) const { return ofa[std::size_t(p) - 5]; }
    float x(std::int32_t p) const { return saw[2 * std::size_t(p) - 2]; }
    float y(std::int32_t p) const { return saw[2 * std::size_t(p) - 1]; }
    // Tests for one more point before np grows; which only selects the message.
    void room(int which) const {
        if (np + 1 > npcap) {
            rt::writel(6, which == 1    ? " TRIBOU : PLUS DE PLACE (1) "
                          : which == 2  ? " TRIBOU : PLUS DE PLACE (2) "
                          : which == 13 ? " TRIBOU : PLUS DE PLACE (13) "
                                        : " TRIBOU : PLUS DE PLACE (3) ");
            base::tilt();
        }
    }
    // Stores a point with its references (NRS and NRA are numbered without the box).
    void store(float px, float py, std::int32_t r, std::int32_t a, int which) {
        room(which);
        ++np;
        sax[2 * std::size_t(np) - 2] = px;
        sax[2 * std::size_t(np) - 1] = py;
        nrs[std::size_t(np) - 5] = r;
        nra[std::size_t(np) - 5] = a;
    }
    void store_marked(std::int32_t p) { store(x(p), y(p), ref_of(p), side_of(p), 3); }

    void contour(std::int32_t q, std::int32_t c, std::span<std::int32_t> baz, std::int32_t& nbaz,
                 std::span<float> tax, std::span<float> uax, std::span<std::int32_t> vax,
                 std::span<std::int32_t> wax);
};

// Cuts the closed contour of edges q to c into chains at the points with negative references, then
// resamples each chain between its two kept ends. S must itself be marked, since the first chain
// starts there; tribou checks this before the call.
void Resampler::contour(std::int32_t q, std::int32_t c, std::span<std::int32_t> baz,
                        std::int32_t& nbaz, std::span<float> tax, std::span<float> uax,
                        std::span<std::int32_t> vax, std::span<std::int32_t> wax) {
    // Contour points in order: point k is the first point of edge q + k; index l is S again.
    const std::int32_t l = c - q + 1;
    auto pt = [&](std::int32_t k) {
        return k >= l ? are[2 * (std::size_t(q) - 1)] : are[2 * (std::size_t(q + k) - 1)];
    };
    std::vector<std::int32_t> marks;
    for (std::int32_t k = 0; k < l; ++k)
        if (ref_of(pt(k)) < 0) marks.push_back(k);
    // The closing index ends the last chain on S. With l = 6 and marks at 0 and 4, the chains are
    // 0 to 4 and 4 to 6; with S alone marked there is a single chain from S back to S.
    marks.push_back(l);
    const std::int32_t first = np + 1;
    store_marked(pt(0));
    for (std::size_t m = 0; m + 1 < marks.size(); ++m) {
        const std::int32_t ka = marks[m], kb = marks[m + 1];
        const std::int32_t a = pt(ka), b = pt(kb);
        const std::int32_t n = kb - ka + 1;
        // The first point of the edge before the chain, the second point of the edge after.
        const std::int32_t before = pt(ka == 0 ? l - 1 : ka - 1);
        const std::int32_t after = are[2 * (std::size_t(q + (kb == l ? 0 : kb)) - 1) + 1];
        // The walk starts from the end with the smaller number, whichever way the contour runs
        // through the chain. The points are put back into contour order further down.
        const bool reversed = b < a;
        // The chain lists in walk order: outside neighbour, the chain, outside neighbour.
        const std::size_t e = std::size_t(n) + 2;
        std::vector<float> tx(2 * e), ux(e);
        std::vector<std::int32_t> vx(e, 0), wx(e, 0), pts(e);
        pts[0] = reversed ? after : before;
        pts[e - 1] = reversed ? before : after;
        for (std::int32_t k = 0; k < n; ++k)
            pts[std::size_t(k) + 1] = reversed ? pt(kb - k) : pt(ka + k);
        for (std::size_t k = 0; k < e; ++k) {
            tx[2 * k] = x(pts[k]), tx[2 * k + 1] = y(pts[k]);
            ux[k] = h[std::size_t(pts[k]) - 1];
            if (k >= 1 && k <= std::size_t(n)) vx[k] = ref_of(pts[k]);
        }
        // The side reference is stored at an edge's first point in contour order. In a reversed
        // chain that is the later of the two points, hence k + 1.
        for (std::size_t k = 1; k < std::size_t(n); ++k)
            wx[k] = side_of(reversed ? pts[k + 1] : pts[k]);
        // Corners of at most 120 degrees cut the spline off from the next chain.
        float cs = 0;
        angvec(std::span<const float>(&tx[0], 2), std::span<const float>(&tx[2], 2),
               std::span<const float>(&tx[4], 2), cs);
        // The outside neighbour is replaced by the mirror image of the second chain point through
        // the first, which makes the end tangent P2 - P1. A right angle (cosine 0) is cut this
        // way, while a straight passage (cosine -1) keeps its real neighbour.
        if (cs >= cmax) tx[0] = 2 * tx[2] - tx[4], tx[1] = 2 * tx[3] - tx[5];
        const std::size_t z = 2 * (e - 1);
        angvec(std::span<const float>(&tx[z - 4], 2), std::span<const float>(&tx[z - 2], 2),
               std::span<const float>(&tx[z], 2), cs);
        if (cs >= cmax) tx[z] = 2 * tx[z - 2] - tx[z - 4], tx[z + 1] = 2 * tx[z - 1] - tx[z - 3];
        // The driver's chain lists receive the same entries when they have room for them.
        if (tax.size() >= 2 * e && uax.size() >= e && vax.size() >= e && wax.size() >= e) {
            std::copy(tx.begin(), tx.end(), tax.begin());
            std::copy(ux.begin(), ux.end(), uax.begin());
            std::copy(vx.begin(), vx.end(), vax.begin());
            std::copy(wx.begin(), wx.end(), wax.begin());
        }
        constexpr std::int32_t kMax = 128;
        float op[2 * kMax], oh[kMax];
        std::int32_t or1[kMax], or2[kMax], nout = 0;
        catmul(tx, ux, vx, wx, n, 2, op, oh, or1, or2, kMax, nout);

        // The walk along the spline from its first point at the local sizes.
        room(1);
        // Point np is already the chain's first end in contour order, so the new inner points will
        // be start + 1 to np.
        const std::int32_t start = np;
        std::vector<float> qx(static_cast<std::size_t>(nout), 0.0f),
            qy(static_cast<std::size_t>(nout), 0.0f);
        for (std::int32_t k = 0; k < nout; ++k)
            qx[std::size_t(k)] = op[2 * k], qy[std::size_t(k)] = op[2 * k + 1];
        if (nout >= 1) {
            step_along(
                qx, qy, nout, oh[0], [&](float px, float py, std::int32_t sx, float f, float& s) {
                    const std::size_t i = std::size_t(sx) - 1;
                    // A point that falls exactly on a spline point takes that point's own
                    // reference; elsewhere it takes the reference of the segment.
                    const std::int32_t r = f == 0.0f ? or1[i] : f == 1.0f ? or1[i + 1] : or2[i];
                    store(px, py, r, or2[i], 2);
                    // The next spacing is the size interpolated at the new point: sizes 2 and 4
                    // with f = 0.25 give 2.5.
                    s = oh[i] - f * (oh[i] - oh[i + 1]);
                    return true;
                });
        }
        const std::int32_t last = reversed ? a : b;
        if (np > start) {
            const float d = length(sax[2 * std::size_t(np) - 2], sax[2 * std::size_t(np) - 1],
                                   x(last), y(last));
            // Drops the last point when it would leave a very short edge before the chain's end:
            // with a size of 10 there, a point 4 away goes and one 5 away stays.
            if (d < 0.45f * h[std::size_t(last) - 1]) --np;
        }
        if (reversed) {
            room(13);
            // The walk ran from b to a, so the inner points are turned round together with both of
            // their references.
            for (std::int32_t i = start + 1, j = np; i < j; ++i, --j) {
                std::swap(sax[2 * std::size_t(i) - 2], sax[2 * std::size_t(j) - 2]);
                std::swap(sax[2 * std::size_t(i) - 1], sax[2 * std::size_t(j) - 1]);
                std::swap(nrs[std::size_t(i) - 5], nrs[std::size_t(j) - 5]);
                std::swap(nra[std::size_t(i) - 5], nra[std::size_t(j) - 5]);
            }
        }
        // S was stored as the contour's first point; storing it again would duplicate it.
        if (kb != l) store_marked(b);
    }
    // The contour's edges, closed back to S.
    for (std::int32_t p = first; p <= np; ++p) {
        if (2 * std::size_t(nbaz) + 2 > baz.size()) {
            rt::writel(6, " TRIBOU : PLUS DE PLACE (3) ");
            base::tilt();
        }
        baz[2 * std::size_t(nbaz)] = p;
        // Points 5 to 8 give the edges 5-6, 6-7, 7-8 and 8-5.
        baz[2 * std::size_t(nbaz) + 1] = p < np ? p + 1 : first;
        ++nbaz;
    }
}

} // namespace

// Fills SAX in the order box corners, resampled boundary, given points, auxiliary points. ng
// counts only the resampled boundary points. The scaling in boitev must already be set, because
// the given points are read unscaled from SAV.
void tribou(std::span<const std::int32_t> are, std::int32_t nare, std::span<const float> h,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::span<std::int32_t> nrs, std::span<std::int32_t> nra, std::int32_t /*unused8*/,
            std::int32_t nbrnoe, std::int32_t nbrint, std::span<const float> sav,
            std::span<const float> saw, std::span<float> sax, std::span<float> tax,
            std::span<float> uax, std::span<std::int32_t> vax, std::span<std::int32_t> wax,
            std::span<std::int32_t> baz, std::int32_t npcap, std::int32_t& ng,
            std::int32_t /*unused21*/) {
    // Every table must hold what the capacity says, and every edge name a known point.
    const std::int32_t npts = nbrnoe + nbrint + 12;
    bool sound = npcap >= 4 && nare >= 0 && are.size() / 2 >= std::size_t(nare) &&
                 sax.size() / 2 >= std::size_t(npcap) && nrs.size() + 4 >= std::size_t(npcap) &&
                 nra.size() + 4 >= std::size_t(npcap) && saw.size() / 2 >= std::size_t(npts) &&
                 h.size() >= std::size_t(npts) && nof.size() >= std::size_t(nbrnoe + nbrint) &&
                 ofa.size() >= std::size_t(nbrnoe) &&
                 sav.size() / 2 >= std::size_t(nbrnoe + nbrint);
    // Runs only once the size of are has passed the test above, and stops at the first bad name.
    // Valid names are 5 to nbrnoe + 4, the boundary points after the corners.
    for (std::int32_t k = 0; sound && k < 2 * nare; ++k)
        sound = are[std::size_t(k)] >= 5 && are[std::size_t(k)] <= nbrnoe + 4;
    if (!sound) {
        rt::writef(6, "(' %% ERREUR TRIBOU : TABLEAUX INCOHERENTS POUR ',I10,' ARETES')", nare);
        base::stop_error();
    }
    Resampler r{are, h, saw, nof, ofa, nrs, nra, sax, npcap};
    r.cmax = float(std::cos(2.0943947));
    for (std::int32_t k = 0; k < 8; ++k)
        sax[std::size_t(k)] = saw[std::size_t(k)];
    std::fill_n(nrs.begin(), std::min(nrs.size(), std::size_t(npcap)), 0);
    std::fill_n(nra.begin(), std::min(nra.size(), std::size_t(npcap)), 0);
    std::int32_t nbaz = 0;
    for (std::int32_t q = 1; q < nare;) {
        const std::int32_t s = are[2 * (std::size_t(q) - 1)];
        if (r.ref_of(s) >= 0) {
            rt::writel(6, " %% TRIBOU :  MAUVAIS DEBUT ", s, q, nare);
            rt::writel(6, "nref", r.ref_of(s));
            base::tilt();
        }
        std::int32_t c = 0;
        // A contour closes at the first edge whose second point is S, so its edges must be
        // consecutive in ARE. The next contour starts right after it.
        for (std::int32_t e = q; e <= nare && c == 0; ++e)
            if (are[2 * (std::size_t(e) - 1) + 1] == s) c = e;
        if (c == 0) break;
        r.contour(q, c, baz, nbaz, tax, uax, vax, wax);
        q = c + 1;
    }
    ng = r.np - 4;
    // The given points in the scaled frame, then the 8 auxiliary points.
    if (r.np + nbrint + 8 > npcap) {
        rt::writel(6, " TRIBOU : PLUS DE PLACE (3) ");
        base::tilt();
    }
    for (std::int32_t j = 1; j <= nbrint; ++j) {
        const std::size_t src = std::size_t(nbrnoe + j);
        const std::size_t dst = std::size_t(r.np + j);
        sax[2 * dst - 2] = boitev.ax() * sav[2 * src - 2] + boitev.bx();
        sax[2 * dst - 1] = boitev.ay() * sav[2 * src - 1] + boitev.by();
        // Point np + j has index np + j - 5 in the reference table, which is ng + j - 1.
        nrs[std::size_t(ng + j) - 1] = nof[src - 1];
    }
    for (std::int32_t k = 1; k <= 8; ++k) {
        // These are the last 8 of the npts points in SAW. They are copied without scaling, unlike
        // the given points.
        const std::size_t src = std::size_t(nbrnoe + nbrint + 4 + k);
        const std::size_t dst = std::size_t(r.np + nbrint + k);
        sax[2 * dst - 2] = saw[2 * src - 2];
        sax[2 * dst - 1] = saw[2 * src - 1];
    }
}

} // namespace tri
