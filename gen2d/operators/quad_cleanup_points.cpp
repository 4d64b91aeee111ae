// The clean-up passes that remove free points: a point of two elements (suppr2), a diagonal of
// a quadrangle whose ends lie in three elements each (suppr1), a point of three elements at a
// bad quadrangle (suppr5).
#include <algorithm>
#include <array>

#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_cleanup_internal.h"

namespace ops {

using namespace cleanup;

namespace {

// The collapse of the diagonal U to W of element E, W moved to MID (x, y): every element
// that holds W afterwards stays unfolded (W's own elements but E, and OTHERS, U's two other
// elements, with U replaced by W). The coordinates are left as they were.
bool collapse_unfolded(std::span<float> cor, std::span<const std::int32_t> qua,
                       std::span<const std::int32_t> noe, std::int32_t e, std::int32_t u,
                       std::int32_t w, const std::array<std::int32_t, 2>& others,
                       const std::array<float, 2>& mid) {
    float& wx = wd(cor, 2LL * w - 1, "SUPPR1");
    float& wy = wd(cor, 2LL * w, "SUPPR1");
    const float x0 = wx, y0 = wy;
    wx = mid[0];
    wy = mid[1];
    bool ok = true;
    for (std::int32_t i = 1; i <= count(noe, w) && i <= kEntries && ok; ++i) {
        const std::int32_t g = entry(noe, w, i);
        if (g != e) ok = unfolded(cor, element(qua, g));
    }
    for (const std::int32_t g : others) {
        auto v = element(qua, g);
        for (auto& p : v)
            if (p == u) p = w;
        ok = ok && unfolded(cor, v);
    }
    wx = x0;
    wy = y0;
    return ok;
}

// The two elements other than E in the ball of P, a point of three elements: false when the
// record does not hold two distinct ones.
bool two_others(std::span<const std::int32_t> noe, std::int32_t p, std::int32_t e,
                std::array<std::int32_t, 2>& others) {
    others = {};
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= 3; ++i) {
        const std::int32_t g = entry(noe, p, i);
        if (g != e && n < 2) others[static_cast<std::size_t>(n++)] = g;
    }
    return n == 2 && others[0] >= 1 && others[1] >= 1 && others[0] != others[1];
}

} // namespace

void suppr2(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno) {
    const std::int32_t nb = nb1 + nb2;
    Removal gone(els, mpt, nt, npmax);
    const std::int32_t nq0 = nq;
    for (std::int32_t e = 1; e <= nq0; ++e) {
        std::int32_t k = 0;
        for (std::int32_t j = 1; j <= 4 && k == 0; ++j) {
            const std::int32_t p = vx(qua, e, j);
            if (p > nb && p <= np && count(noe, p) == 2 && !gone.marked(p)) k = j;
        }
        if (k == 0) continue;
        const std::int32_t p = vx(qua, e, k);
        const std::int32_t a = vx(qua, e, cyc(k, 1, 4)), b = vx(qua, e, cyc(k, 2, 4)),
                           c = vx(qua, e, cyc(k, 3, 4));
        const std::int32_t first = entry(noe, p, 1), second = entry(noe, p, 2);
        if (first != e && second != e) continue;
        const std::int32_t f = first == e ? second : first;
        if (f < 1 || f > ne || f == e) continue;
        // P lies inside the union of E and F, which runs P, C, X, A or P, C, A.
        const std::int32_t kp = position(qua, f, p);
        if (kp == 0 || after(qua, f, kp, 1) != c || after(qua, f, kp, -1) != a) continue;
        const bool quad = nverts(qua, f) == 4;
        const std::int32_t x = quad ? after(qua, f, kp, 2) : 0;
        if (x == b || !complete_around(qua, noe, {e, f}) || !gone.room(1)) continue;
        suppno(npmax, noe, a, e);
        chngno(npmax, noe, b, e, f);
        suppno(npmax, noe, c, e);
        put(qua, f, {a, b, c, x});
        gone.take(e, p);
    }
    rectab(nt, np, npmax, nq, qua, ne, cor, noe, els, gone.m, nb1, mpt, nno);
}

void suppr1(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno) {
    const std::int32_t nb = nb1 + nb2;
    Removal gone(els, mpt, nt, npmax);
    const std::int32_t nq0 = nq;
    auto free3 = [&](std::int32_t p) { return p > nb && p <= np && count(noe, p) == 3; };
    for (std::int32_t e = 1; e <= nq0; ++e) {
        const auto v = element(qua, e);
        std::int32_t ku = 0;
        if (count(noe, v[0]) == 3 && count(noe, v[2]) == 3) {
            // Only this diagonal is looked at, even when one of its ends is fixed.
            if (free3(v[0]) && free3(v[2])) ku = 1;
        } else if (free3(v[1]) && free3(v[3])) {
            ku = 2;
        }
        if (ku == 0) continue;
        const std::int32_t u = vx(qua, e, ku), w = vx(qua, e, ku + 2);
        const std::int32_t v1 = vx(qua, e, ku + 1), v3 = vx(qua, e, cyc(ku, 3, 4));
        if (!in_ball(noe, u, e) || !in_ball(noe, w, e)) continue;
        std::array<std::int32_t, 2> others{};
        if (!two_others(noe, u, e, others)) continue;
        // An element that holds both ends would fold onto itself.
        if (position(qua, others[0], w) != 0 || position(qua, others[1], w) != 0) continue;
        if (position(qua, others[0], u) == 0 || position(qua, others[1], u) == 0) continue;
        if (!complete_around(qua, noe, {e, others[0], others[1]}) || !gone.room(1)) continue;
        // The midpoint must leave every element around it unfolded: the other elements of W as
        // they are, those of U with U replaced by W.
        const std::array<float, 2> mid = {
            (wd(cor, 2LL * u - 1, "SUPPR1") + wd(cor, 2LL * w - 1, "SUPPR1")) * 0.5f,
            (wd(cor, 2LL * u, "SUPPR1") + wd(cor, 2LL * w, "SUPPR1")) * 0.5f};
        if (!collapse_unfolded(cor, qua, noe, e, u, w, others, mid)) continue;
        for (const std::int32_t g : others) {
            vx(qua, g, position(qua, g, u)) = w;
            ball_add(noe, w, g);
        }
        suppno(npmax, noe, w, e);
        suppno(npmax, noe, v1, e);
        suppno(npmax, noe, v3, e);
        wd(cor, 2LL * w - 1, "SUPPR1") = mid[0];
        wd(cor, 2LL * w, "SUPPR1") = mid[1];
        gone.take(e, u);
    }
    rectab(nt, np, npmax, nq, qua, ne, cor, noe, els, gone.m, nb1, mpt, nno);
}

void suppr5(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno) {
    const std::int32_t nb = nb1 + nb2;
    Removal gone(els, mpt, nt, npmax);
    const std::int32_t nq0 = nq;
    const std::span<const float> xy = cor;
    for (std::int32_t e = 1; e <= nq0; ++e) {
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::int32_t p = vx(qua, e, k);
            if (p <= nb || p > np || count(noe, p) != 3 || !in_ball(noe, p, e)) continue;
            const float qe = quality(xy, element(qua, e));
            if (qe >= 0.1f) break;
            std::array<std::int32_t, 2> g{};
            if (!two_others(noe, p, e, g)) continue;
            const float qbefore =
                std::min({quality(xy, element(qua, g[0])), quality(xy, element(qua, g[1])), qe});
            const std::int32_t o = vx(qua, e, cyc(k, 2, 4));
            // The two other elements with P replaced by the vertex opposite it in E.
            std::array<std::array<std::int32_t, 4>, 2> moved{};
            bool fits = true;
            for (std::size_t j = 0; j < 2; ++j) {
                moved[j] = element(qua, g[j]);
                const std::int32_t kp = position(qua, g[j], p);
                if (kp == 0 || position(qua, g[j], o) != 0) fits = false;
                if (kp != 0) moved[j][static_cast<std::size_t>(kp - 1)] = o;
            }
            if (!fits) continue;
            const float qafter = std::min(quality(xy, moved[0]), quality(xy, moved[1]));
            if (!(qafter > qbefore) || count(noe, o) > 8) continue;
            // A better worst quality may still be a folded element: such a change is not made.
            if (!unfolded(xy, moved[0]) || !unfolded(xy, moved[1])) continue;
            if (!complete_around(qua, noe, {e, g[0], g[1]}) || !gone.room(1)) continue;
            const std::int32_t before = vx(qua, e, cyc(k, -1, 4)), next = vx(qua, e, cyc(k, 1, 4));
            suppno(npmax, noe, o, e);
            for (std::size_t j = 0; j < 2; ++j) {
                put(qua, g[j], moved[j]);
                ball_add(noe, o, g[j]);
            }
            suppno(npmax, noe, next, e);
            suppno(npmax, noe, before, e);
            gone.take(e, p);
            break;
        }
    }
    rectab(nt, np, npmax, nq, qua, ne, cor, noe, els, gone.m, nb1, mpt, nno);
}

} // namespace ops
