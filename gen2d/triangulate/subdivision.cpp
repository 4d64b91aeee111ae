// The candidate points of one triangle: along its sides and inside it.
#include <algorithm>
#include <array>
#include <cmath>

#include "gen2d/triangulate/interior_points.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"

namespace tri {

using gen2d::wd;

namespace {

// X to the integer power N (N >= 0), by squaring.
float power(float x, std::int32_t n) {
    float r = 1;
    // N = 5 is 101 in binary: R takes X, skips X^2 and takes X^4. N = 0 leaves R at 1.
    for (; n > 0; n >>= 1, x *= x)
        if (n & 1) r *= x;
    return r;
}

// The growth of a size towards the middle of a run: RAISON^k with k at most 10.
float growth(float raison, std::int32_t k) {
    return power(raison, std::clamp(k, 0, 10));
}

struct Pt {
    float x, y;
};
Pt at(std::span<const float> xy, std::int32_t p) {
    return {px(xy, p), py(xy, p)};
}
float cross(Pt u, Pt v) {
    return u.x * v.y - u.y * v.x;
}
Pt minus(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}

// The intersection of the line from P along D1 with the line from Q along D2.
Pt meet(Pt p, Pt d1, Pt q, Pt d2) {
    // Crossing P + t D1 = Q + s D2 with D2 removes s and leaves t. From P = (0, 0) along (1, 1)
    // and Q = (2, 0) along (0, 1), t = 2 / 1 and the point is (2, 2). Parallel lines divide by 0;
    // the result is not finite and fails the box test of strate.
    const float t = cross(minus(q, p), d2) / cross(d1, d2);
    return {p.x + t * d1.x, p.y + t * d1.y};
}

// Stores point X as point IPNEW with the barycentric mean of the vertex sizes.
void store(Pt x, std::span<float> xy, std::int32_t& ipnew, std::int32_t ns1, std::int32_t ns2,
           std::int32_t ns3, std::int32_t raise, float raison, std::int32_t k,
           std::span<float> poi) {
    px(xy, ipnew) = x.x;
    py(xy, ipnew) = x.y;
    const std::array<float, 2> p = {x.x, x.y};
    const std::span<const float> cxy(xy);
    const float t0 = trisur(cxy, ns1, ns2, ns3);
    const std::array<float, 2> v1 = {px(xy, ns1), py(xy, ns1)}, v2 = {px(xy, ns2), py(xy, ns2)},
                               v3 = {px(xy, ns3), py(xy, ns3)};
    // Each vertex is weighted by the triangle that X forms with the other two: T1 for the second,
    // T2 for the third, the remainder for the first. The weights sum to T0, so sizes 3, 6 and 9
    // give 6 at the centroid.
    const float t1 = trisur(v1, p, v3), t2 = trisur(v1, v2, p);
    float h = (t2 * wd(poi, ns3, "CALCON") + t1 * wd(poi, ns2, "CALCON") +
               (t0 - t1 - t2) * wd(poi, ns1, "CALCON")) /
              t0;
    if (raise != 0) h *= growth(raison, k);
    wd(poi, ipnew, "CALCON") = h;
    ++ipnew;
}

} // namespace

// Places N points from VA so that the N + 1 steps grow or shrink by a constant amount, DELTA. D *
// S / L is the unit vector of the run, and SF the distance already covered.
void arithm(std::int32_t ip, std::span<float> xy, std::int32_t va, std::int32_t vb, float ha,
            float hb, std::int32_t n, float d, std::span<const float> s, float l,
            std::int32_t raise, float raison, std::span<float> h) {
    (void)vb;
    if (n <= 0) return;
    const float x0 = px(xy, va), y0 = py(xy, va);
    const float n1 = static_cast<float>(n) + 1;
    // Step F is V + F * DELTA, and R is what N + 1 steps of V leave uncovered. For L = 12, HA = 1,
    // HB = 2 and N = 7: V = 1, R = 4, DELTA = 1/9. The steps go from 1.11 to 1.89 and add up to
    // 12, so the last one ends on the far vertex.
    const float v = 2 * l * ha / ((ha + hb) * n1);
    const float r = l - n1 * v;
    const float delta = 2 * r / (n1 * (n1 + 1));
    for (std::int32_t f = 1; f <= n; ++f) {
        const float ff = static_cast<float>(f);
        const float sf = ff * v + delta * ff * (ff + 1) / 2;
        px(xy, ip + f - 1) = x0 + d * s[0] * sf / l;
        py(xy, ip + f - 1) = y0 + d * s[1] * sf / l;
        float size = (1 - sf / l) * ha + (sf / l) * hb;
        // The exponent counts from the nearer end: 0, 1, 2, 1, 0 for N = 5.
        if (raise != 0) size *= growth(raison, std::min(f, n + 1 - f) - 1);
        wd(h, ip + f - 1, "ARITHM") = size;
    }
}

// Same contract as arithm, but successive steps have a constant ratio, and the position is a
// fraction U of the side instead of a length.
void geomet(std::int32_t ip, std::span<float> xy, std::int32_t va, std::int32_t vb, float ha,
            float hb, std::int32_t n, float d, std::span<const float> s, float l,
            std::int32_t raise, float raison, std::span<float> h) {
    (void)vb;
    if (n <= 0) return;
    const float x0 = px(xy, va), y0 = py(xy, va);
    const float k = (hb + l) / (ha + l);
    bool uniform = true;
    float ratio = 1;
    if (std::fabs(1 - k) > 0.001f) {
        const float kn = power(k, n + 1);
        // A and T are the steps that would come just before and just after N + 1 steps of ratio K
        // filling L. Put in place of HA and HB in the formula of K, they give the ratio really
        // used. For HA = 1, HB = 2, L = 10 and N = 6, A is about 0.99 and T about 1.99.
        const float a = (1 - k) * l / ((1 - kn) * k);
        const float t = (1 - k) * l * kn / (1 - kn);
        ratio = (l + t) / (l + a);
        uniform = std::fabs(ratio - 1) <= 0.001f;
    }
    const float in1 = power(ratio, n + 1);
    for (std::int32_t j = 1; j <= n; ++j) {
        // At a ratio of 1 the quotient would be 0 / 0, hence the even spacing. In both forms J = N
        // + 1 would give U = 1, the far vertex.
        const float u = uniform ? static_cast<float>(j) / static_cast<float>(n + 1)
                                : (1 - power(ratio, j)) / (1 - in1);
        px(xy, ip + j - 1) = x0 + d * s[0] * u;
        py(xy, ip + j - 1) = y0 + d * s[1] * u;
        float size = (1 - u) * ha + u * hb;
        if (raise != 0) size *= growth(raison, std::min(j, n + 1 - j) - 1);
        wd(h, ip + j - 1, "GEOMET") = size;
    }
}

void calcon(std::int32_t ndiv, std::int32_t ipa, std::int32_t ipb, std::int32_t ipc,
            std::span<float> xy, std::int32_t& ipnew, std::int32_t ns1, std::int32_t ns2,
            std::int32_t ns3, std::int32_t raise, float raison, std::span<float> poi) {
    for (std::int32_t i = 1; i <= ndiv - 1; ++i)
        for (std::int32_t j = 1; j <= ndiv - i; ++j) {
            const Pt a = at(xy, ipa + i - 1), b = at(xy, ipb + i - 1), c = at(xy, ipc + j - 1);
            const Pt aj = at(xy, ipa + ndiv - j);
            const Pt x = meet(a, minus(b, a), c, minus(aj, c));
            const std::int32_t k = std::max(std::min(i - 1, ndiv - i), std::min(j - 1, ndiv - j));
            store(x, xy, ipnew, ns1, ns2, ns3, raise, raison, k, poi);
        }
}

void calcom(std::int32_t nmax, std::int32_t nmin, std::int32_t ipa, std::int32_t ipb,
            std::int32_t ipc, std::int32_t mode, std::span<const float> pv1,
            std::span<const float> pv2, std::span<const float> pv3, std::span<float> xy,
            std::int32_t& ipnew, std::int32_t ns1, std::int32_t ns2, std::int32_t ns3,
            std::int32_t raise, float raison, std::span<float> poi) {
    // strate reserves no interior room when NMIN is 2, so both places must change together. NMIN =
    // 0 gives no point either, as one of the loops is then empty.
    if (nmin == 2) return;
    const Pt v1 = {pv1[0], pv1[1]}, v2 = {pv2[0], pv2[1]}, v3 = {pv3[0], pv3[1]};
    auto a = [&](std::int32_t i) { return at(xy, ipa + i - 1); };
    auto b = [&](std::int32_t i) { return at(xy, ipb + i - 1); };
    auto c = [&](std::int32_t i) { return at(xy, ipc + i - 1); };
    const std::int32_t ni = mode == 3 ? nmax : nmin, nj = mode == 3 ? nmin : nmax;
    for (std::int32_t i = 1; i <= ni; ++i)
        for (std::int32_t j = 1; j <= nj; ++j) {
            // The side with NMIN points is side MODE. One family of lines joins its points to the
            // opposite vertex, the other joins points of equal rank on the two sides that meet
            // there. In mode 2, side 1 runs from V2 and side 3 from V1, so the rank on A is
            // reversed.
            Pt x{};
            if (mode == 1)
                x = meet(v1, minus(a(i), v1), c(j), minus(b(j), c(j)));
            else if (mode == 2)
                x = meet(v2, minus(b(i), v2), c(j), minus(a(nmax + 1 - j), c(j)));
            else
                x = meet(b(i), minus(a(i), b(i)), c(j), minus(v3, c(j)));
            const std::int32_t k = std::max(std::min(i - 1, ni - i), std::min(j - 1, nj - j));
            store(x, xy, ipnew, ns1, ns2, ns3, raise, raison, k, poi);
        }
}

} // namespace tri
