// The four passes of one AIGU iteration over its tables: swaps of the edge opposite an obtuse
// angle, work on the triangles around a free point, insertion of a point into three triangles,
// and small shifts of a point towards another.
#include <algorithm>
#include <array>
#include <vector>

#include "gen2d/operators/aigu.h"
#include "gen2d/operators/aigu_internal.h"
#include "gen2d/triangulate/recovery.h"

namespace ops {

using namespace aigu;

namespace {

// Sweeps of a pass: up to three, ending after one in which nothing succeeded.
template <class Sweep> void sweeps(Sweep&& sweep) {
    for (int s = 0; s < 3; ++s)
        if (!sweep()) return;
}

// A ball cannot hold more triangles than there are slots in use, so one list of this size serves a
// whole pass; the passes that call this never raise NT. The max keeps the list usable when NT is
// 0.
std::vector<std::int32_t> ball_list(std::int32_t nt) {
    return std::vector<std::int32_t>(static_cast<std::size_t>(std::max(nt, 1)) + 1);
}

// One triangle as it stood before an insertion changed it.
struct Saved {
    std::int32_t t = 0;
    std::array<std::int32_t, 3> simp{}, vois{};
    std::array<std::int32_t, 7> elem{};
};

// Copies by value, since insert_point overwrites SIMP of these triangles before it knows whether
// the new point stays, and later still needs their old neighbours and references.
Saved save(std::int32_t t, std::span<const std::int32_t> simp, std::span<const std::int32_t> vois,
           std::span<const std::int32_t> elem) {
    Saved s;
    s.t = t;
    for (std::int32_t i = 1; i <= 3; ++i) {
        s.simp[static_cast<std::size_t>(i - 1)] = w3(simp, i, t);
        s.vois[static_cast<std::size_t>(i - 1)] = w3(vois, i, t);
    }
    for (std::int32_t w = 1; w <= 7; ++w)
        s.elem[static_cast<std::size_t>(w - 1)] = w7(elem, w, t);
    return s;
}

// The insertion of a point into the triangle T, its neighbour N across T's local edge I and
// the third triangle M across N's local edge KK (KT the place of T among N's neighbours, KM the
// place of N among M's). True when the insertion was kept.
bool insert_point(AiguCounts& c, std::int32_t t, std::int32_t i, std::int32_t n, std::int32_t kt,
                  std::int32_t m, std::int32_t kk, std::int32_t km, std::span<float> aig4,
                  std::span<std::int32_t> simp, std::span<std::int32_t> elem,
                  std::span<std::int32_t> vois, std::span<float> angl,
                  std::span<std::int32_t> ifro) {
    // The tables have room for the two triangles and the point, or nothing is done.
    if (c.nt + 2 > c.ntmax || c.np + 1 > c.npmax) return false;
    // The obtuse angles of the three old triangles. The count must be taken here, while ANGL still
    // describes them, and goes to aigmov as its MODE. With 2 before, five new triangles with 2 are
    // accepted and with 3 are refused.
    std::int32_t cnt = 0;
    for (const std::int32_t k : {t, n, m})
        for (std::int32_t j = 1; j <= 3; ++j)
            if (w3(angl, j, k) >= AIGU_OBTUSE) ++cnt;
    // The corners of the pentagon that T, N and M cover: A faces the edge T-N, B and CC are its
    // ends, D is the far point of N and E that of M. CORNER, the point of N facing M, tells on
    // which side of D the point E falls. With T = (1,2,3), I = 1, N = (4,3,2) and M = (5,3,4),
    // CORNER is 2 = B, so the ring runs 1, 2, 4, 5, 3.
    const std::int32_t a = w3(simp, i, t), b = w3(simp, suiv(i), t), cc = w3(simp, avan(i), t);
    const std::int32_t d = w3(simp, kt, n), e = w3(simp, km, m);
    const std::int32_t corner = w3(simp, kk, n);
    std::int32_t p3 = 0, p4 = 0;
    if (corner == b) {
        p3 = d;
        p4 = e;
    } else if (corner == cc) {
        p3 = e;
        p4 = d;
    } else {
        return false;
    }
    // Three triangles around one of their points make no pentagon.
    if (e == a || e == b || e == cc || e == d) return false;
    const std::array<Saved, 3> old = {save(t, simp, vois, elem), save(n, simp, vois, elem),
                                      save(m, simp, vois, elem)};
    const std::int32_t q = ++c.np;
    const std::array<std::int32_t, 5> ring_pts = {a, b, p3, p4, cc};
    float gx = 0.0f, gy = 0.0f;
    for (const std::int32_t v : ring_pts) {
        gx += px(aig4, v);
        gy += py(aig4, v);
    }
    word(aig4, 2 * (static_cast<std::int64_t>(q) - 1), "AIG4") = gx / 5.0f;
    word(aig4, 2 * (static_cast<std::int64_t>(q) - 1) + 1, "AIG4") = gy / 5.0f;
    // Three triangles become five: the slots of T, N and M are used again and two are taken just
    // past NT. NT itself rises only once the insertion is kept.
    const std::array<std::int32_t, 5> ring = {t, n, m, c.nt + 1, c.nt + 2};
    // The two new slots need their sub-domain before the move, because aigmov refuses a ball whose
    // triangles differ in it.
    const std::int32_t sd = w7(elem, 1, t);
    w7(elem, 1, ring[3]) = sd;
    w7(elem, 1, ring[4]) = sd;
    // Each ring triangle is (corner, next corner, Q), so it keeps the turning sense of the
    // pentagon and always has Q in third place; the neighbour and reference words below rely on
    // that layout.
    for (std::size_t k = 0; k < 5; ++k) {
        w3(simp, 1, ring[k]) = ring_pts[k];
        w3(simp, 2, ring[k]) = ring_pts[(k + 1) % 5];
        w3(simp, 3, ring[k]) = q;
    }
    std::int32_t ok = 0;
    aigmov(ring, 5, q, simp, elem, aig4, angl, cnt, ok);
    // The place the new point started from is no point of the mesh: each of the five
    // triangles must turn counter-clockwise where the move put it.
    for (const std::int32_t k : ring)
        if (ok == 1 && !(doubled_area(aig4, simp, k) > 0.0f)) ok = 0;
    // Only SIMP and ANGL of the old triangles have changed so far, so restoring the vertices and
    // recomputing the angles is a full undo. The words left in the two extra slots and at point Q
    // lie beyond NT and NP, and the next insertion overwrites them.
    if (ok == 0) {
        --c.np;
        for (const Saved& s : old) {
            for (std::int32_t j = 1; j <= 3; ++j)
                w3(simp, j, s.t) = s.simp[static_cast<std::size_t>(j - 1)];
            recompute(aig4, simp, angl, s.t);
        }
        return false;
    }
    c.nt += 2;
    // A corner lies in two ring triangles and Q in five; the last one written stays, and any of
    // them is a valid entry for IFRO.
    for (const std::int32_t k : ring)
        for (std::int32_t j = 1; j <= 3; ++j)
            w1(ifro, w3(simp, j, k)) = k;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::int32_t tk = ring[k], x = ring_pts[k], y = ring_pts[(k + 1) % 5];
        // The old triangle that ran the pentagon edge x-y, and what lay across it.
        std::int32_t outer = 0, ref = 0, vx = 0, vy = 0, holder = 0;
        // The search reads the saved copies, not the tables: the first turn of the outer loop
        // already rewrites the slot of T, while the last one still needs T's old edge CC-A.
        for (const Saved& s : old)
            for (std::int32_t j = 1; j <= 3; ++j)
                if (s.simp[static_cast<std::size_t>(j - 1)] == x &&
                    s.simp[static_cast<std::size_t>(suiv(j) - 1)] == y) {
                    // The edge from place J to its successor is faced by the remaining place. For
                    // J = 2 that is place 1, so O = 0 picks the first neighbour and ELEM word 2,
                    // and the vertex references come from words 6 and 7.
                    const std::size_t o = static_cast<std::size_t>(avan(j) - 1);
                    holder = s.t;
                    outer = s.vois[o];
                    ref = s.elem[1 + o];
                    vx = s.elem[static_cast<std::size_t>(3 + j)];
                    vy = s.elem[static_cast<std::size_t>(3 + suiv(j))];
                }
        // Edge 1 of (x, y, Q) is y-Q, shared with the next ring triangle, and edge 2 is Q-x,
        // shared with the previous one; adding 4 modulo 5 steps back without going negative. For K
        // = 0 these are ring[1] and ring[4].
        w3(vois, 1, tk) = ring[(k + 1) % 5];
        w3(vois, 2, tk) = ring[(k + 4) % 5];
        w3(vois, 3, tk) = outer;
        w7(elem, 1, tk) = sd;
        // The edges that reach Q are new and carry no reference, and neither does Q. Any reference
        // on the two old inner edges is dropped with them.
        w7(elem, 2, tk) = 0;
        w7(elem, 3, tk) = 0;
        w7(elem, 4, tk) = ref;
        w7(elem, 5, tk) = vx;
        w7(elem, 6, tk) = vy;
        w7(elem, 7, tk) = 0;
        // Across the edge, the entry of the outer triangle that named the old one.
        if (outer != 0 && holder != 0)
            for (std::int32_t j = 1; j <= 3; ++j)
                if (w3(simp, j, outer) == y && w3(simp, suiv(j), outer) == x)
                    w3(vois, avan(j), outer) = tk;
    }
    return true;
}

} // namespace

// Swaps the edge facing an obtuse angle when that lowers the largest angle of the pair. aigswa
// renews the stored angles at once, so later triangles of the same sweep are judged on the mesh as
// it then stands. NOBT is only read, as in the other passes.
void aigu11(AiguCounts& c, std::span<float> aig4, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<float> angl,
            std::span<std::int32_t> ifro) {
    if (c.nobt == 0) return;
    sweeps([&] {
        bool any = false;
        for (std::int32_t t = 1; t <= c.nt; ++t) {
            if (w3(simp, 1, t) <= 0) continue;
            const std::int32_t i = obtuse_place(angl, t);
            if (i == 0) continue;
            const std::int32_t n = w3(vois, i, t);
            // The edge stays when it is on the boundary or separates two sub-domains, since a swap
            // would carry the interface away.
            if (n == 0 || w7(elem, 1, n) != w7(elem, 1, t)) continue;
            const std::int32_t k = place_among_neighbours(vois, n, t);
            if (k == 0) continue;
            float amax = 0.0f;
            for (std::int32_t j = 1; j <= 3; ++j)
                amax = std::max({amax, w3(angl, j, t), w3(angl, j, n)});
            // S1 and S2 are the whole angles at the two ends of the shared edge, which the swap
            // turns into angles of the new triangles; the other new angles are parts of the two
            // facing ones. With a largest angle of 2.0 and sums of 1.8 and 1.2 the swap is tried;
            // with a sum of 2.0 it is not, so an equal result cannot flip back and forth.
            const float s1 = w3(angl, suiv(i), t) + w3(angl, avan(k), n);
            const float s2 = w3(angl, avan(i), t) + w3(angl, suiv(k), n);
            if (!(std::max(s1, s2) < amax)) continue;
            // Each new triangle must have more than a tenth of T's doubled area: for 2.0 the limit
            // is 0.2. This keeps out slivers and quadrilaterals that are not convex.
            const float eps = doubled_area(aig4, simp, t) / 10.0f;
            std::int32_t ok = 0;
            aigswa(t, n, simp, elem, vois, aig4, angl, eps, ifro, ok);
            if (ok == 1) any = true;
        }
        return any;
    });
}

void aigu12(AiguCounts& c, std::span<float> aig4, std::span<const std::int32_t> aigi,
            std::span<std::int32_t> simp, std::span<std::int32_t> elem,
            std::span<std::int32_t> vois, std::span<float> angl, std::span<std::int32_t> ifro) {
    if (c.nobt == 0) return;
    std::vector<std::int32_t> ball = ball_list(c.nt);
    sweeps([&] {
        bool any = false;
        for (std::int32_t p = 1; p <= c.np; ++p) {
            if (w1(ifro, p) == 0 || w1(aigi, p) == 0) continue;
            // A boundary point gives a ball of 0, so no obtuse angle is found below and the point
            // is passed over.
            const std::int32_t nb = ball_of(simp, c.nt, vois, ifro, p, ball);
            bool obtuse = false;
            for (std::int32_t k = 0; k < nb; ++k)
                if (obtuse_place(angl, ball[static_cast<std::size_t>(k)]) != 0) obtuse = true;
            if (!obtuse) continue;
            std::int32_t ok = 0;
            // The size of the ball decides the operation. A swap in a ring of four leaves P with
            // three triangles, so a following sweep can remove it if an obtuse angle remains
            // there. Only the move compares obtuse counts, and it also accepts an equal count, so
            // the limit on sweeps is what ends a run of such moves.
            if (nb == 3)
                aigdet(ball, p, simp, elem, vois, aig4, angl, ifro, ok);
            else if (nb == 4)
                aigqua(ball, simp, elem, vois, aig4, angl, ifro, ok);
            else if (nb >= 5)
                aigmov(ball, nb, p, simp, elem, aig4, angl, -1, ok);
            if (ok == 1) any = true;
        }
        return any;
    });
}

void aigu13(std::int32_t mode, AiguCounts& c, std::span<float> aig4, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<float> angl,
            std::span<std::int32_t> ifro) {
    if (c.nobt == 0) return;
    // Slots appended during the loop are not visited in this call, but a reused slot with a higher
    // number is met with its new contents.
    const std::int32_t nt0 = c.nt;
    for (std::int32_t t = 1; t <= nt0; ++t) {
        if (w3(simp, 1, t) <= 0) continue;
        const std::int32_t i = obtuse_place(angl, t);
        if (i == 0) continue;
        const std::int32_t n = w3(vois, i, t);
        if (n == 0 || w7(elem, 1, n) != w7(elem, 1, t)) continue;
        const std::int32_t kt = place_among_neighbours(vois, n, t);
        std::int32_t kmax = 0;
        float largest = -1.0f;
        for (std::int32_t k = 1; k <= 3; ++k)
            if (w3(angl, k, n) >= largest) {
                largest = w3(angl, k, n);
                kmax = k;
            }
        if (kt == 0 || kmax == 0) continue;
        // MODE chooses which edge of N is tried first, counted from the one facing its largest
        // angle. For KMAX = 3 the order is 3, 1, 2 in mode 0, then 1, 2, 3 in mode 1 and 2, 1, 3
        // in mode 2.
        std::int32_t k = mode == 0 ? kmax : mode == 1 ? suiv(kmax) : avan(kmax);
        for (int candidate = 0; candidate < 3; ++candidate) {
            if (candidate > 0) k = mode == 2 ? avan(k) : suiv(k);
            const std::int32_t m = w3(vois, k, n);
            if (m == 0 || m == t || w7(elem, 1, m) != w7(elem, 1, t)) continue;
            const std::int32_t kk = place_among_neighbours(vois, n, m);
            const std::int32_t km = place_among_neighbours(vois, m, n);
            if (kk != 0 && km != 0)
                insert_point(c, t, i, n, kt, m, kk, km, aig4, simp, elem, vois, angl, ifro);
            // Only the first usable third triangle is tried; a refused insertion does not go on to
            // the next edge.
            break;
        }
    }
}

void aigu14(AiguCounts& c, std::span<float> aig4, std::span<const std::int32_t> aigi,
            std::span<std::int32_t> simp, std::span<std::int32_t> elem,
            std::span<std::int32_t> vois, std::span<float> angl, std::span<std::int32_t> ifro) {
    (void)elem;
    if (c.nobt == 0) return;
    std::vector<std::int32_t> ballp = ball_list(c.nt), ballr = ball_list(c.nt);
    sweeps([&] {
        bool any = false;
        for (std::int32_t p = 1; p <= c.np; ++p) {
            if (w1(ifro, p) == 0) continue;
            const std::int32_t nbp = ball_of(simp, c.nt, vois, ifro, p, ballp);
            if (nbp == 0) continue;
            const std::span<const std::int32_t> bp(ballp.data(), static_cast<std::size_t>(nbp));
            // C0 and A0 gather the count and the largest of the obtuse angles around P, while TT
            // and IT keep the last one found, which need not be the largest.
            std::int32_t c0 = 0, tt = 0, it = 0;
            float a0 = 0.0f;
            for (const std::int32_t t : bp)
                for (std::int32_t i = 1; i <= 3; ++i)
                    if (w3(angl, i, t) >= AIGU_OBTUSE) {
                        ++c0;
                        a0 = std::max(a0, w3(angl, i, t));
                        tt = t;
                        it = i;
                    }
            if (tt == 0) continue;
            // The point to shift is an end of the edge facing the obtuse angle, not P as such. If
            // R is fixed the other end takes its place, and if both are fixed nothing is done.
            std::int32_t r = w3(simp, suiv(it), tt), o = w3(simp, avan(it), tt);
            if (w1(aigi, r) == 0) {
                if (w1(aigi, o) == 0) continue;
                std::swap(r, o);
            }
            const std::int32_t nbr = ball_of(simp, c.nt, vois, ifro, r, ballr);
            if (nbr == 0) continue;
            const std::span<const std::int32_t> br(ballr.data(), static_cast<std::size_t>(nbr));
            // The triangles of P come first and those found only around R follow; the loop below
            // uses that order to add the obtuse angles of the second group to C0 just once.
            std::vector<std::int32_t> both(bp.begin(), bp.end());
            for (const std::int32_t t : br)
                if (std::ranges::find(bp, t) == bp.end()) both.push_back(t);
            std::vector<char> positive;
            for (const std::int32_t t : both)
                positive.push_back(doubled_area(aig4, simp, t) > 0.0f);
            float& x = word(aig4, 2 * (static_cast<std::int64_t>(r) - 1), "AIG4");
            float& y = word(aig4, 2 * (static_cast<std::int64_t>(r) - 1) + 1, "AIG4");
            const float x0 = x, y0 = y;
            // One twentieth of the way to O: from 0 towards 20 the coordinate becomes 1. X and Y
            // refer into AIG4, so the angles and areas computed next see the shifted point.
            x = x0 + (px(aig4, o) - x0) / 20.0f;
            y = y0 + (py(aig4, o) - y0) / 20.0f;
            std::int32_t c1 = 0;
            float a1 = 0.0f;
            bool turned = false;
            for (std::size_t k = 0; k < both.size(); ++k) {
                const std::int32_t t = both[k];
                if (k >= bp.size())
                    for (std::int32_t i = 1; i <= 3; ++i)
                        if (w3(angl, i, t) >= AIGU_OBTUSE) {
                            ++c0;
                            a0 = std::max(a0, w3(angl, i, t));
                        }
                // The new angles go into a local array, so ANGL still holds the old ones for the
                // count above and needs no repair when the shift is refused.
                std::array<float, 3> now{};
                kalang(aig4, w3(simp, 1, t), w3(simp, 2, t), w3(simp, 3, t), now);
                for (const float a : now)
                    if (a >= AIGU_OBTUSE) {
                        ++c1;
                        a1 = std::max(a1, a);
                    }
                if (positive[k] && !(doubled_area(aig4, simp, t) > 0.0f)) turned = true;
            }
            // An equal count is enough only if the largest obtuse angle shrinks: 2 and 2 with 2.0
            // falling to 1.9 is kept, 3 after 2 never is. Triangles of P that do not hold R count
            // the same on both sides.
            const bool keep = !turned && (c1 < c0 || (c1 == c0 && a1 < a0));
            if (!keep) {
                x = x0;
                y = y0;
                continue;
            }
            for (const std::int32_t t : both)
                recompute(aig4, simp, angl, t);
            any = true;
        }
        return any;
    });
}

} // namespace ops
