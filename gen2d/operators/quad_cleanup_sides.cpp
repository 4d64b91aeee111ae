// The clean-up passes that work on a side shared by two elements: two free points of three
// elements removed by re-cutting the four quadrangles around them into two (suppr3), and a side
// moved to balance the element counts at its ends (suppr4).
#include <array>

#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_cleanup_internal.h"

namespace ops {

using namespace cleanup;

namespace {

using Quad = std::array<std::int32_t, 4>;

// One re-cut of the hexagon around the removed side: the two new elements and the ball changes
// (point, old element, new element; an old element 0 is an addition, a new element 0 a loss).
struct Recut {
    Quad e, f;
    std::array<std::array<std::int32_t, 3>, 6> moves;
};

void apply_moves(std::int32_t npmax, std::span<std::int32_t> noe,
                 std::span<const std::array<std::int32_t, 3>> moves) {
    for (const auto& [p, from, to] : moves) {
        if (from == 0)
            ball_add(noe, p, to);
        else if (to == 0)
            suppno(npmax, noe, p, from);
        else
            chngno(npmax, noe, p, from, to);
    }
}

// No point of the polygon comes twice.
bool distinct(std::initializer_list<std::int32_t> pts) {
    for (auto i = pts.begin(); i != pts.end(); ++i)
        for (auto j = i + 1; j != pts.end(); ++j)
            if (*i == *j) return false;
    return true;
}

} // namespace

void suppr3(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> mel, std::span<std::int32_t> nno) {
    const std::int32_t nb = nb1 + nb2;
    Removal gone(els, mpt, nt, npmax);
    clear(mel, nt);
    const std::int32_t nq0 = nq;
    const std::span<const float> xy = cor;
    for (std::int32_t e = 1; e <= nq0; ++e) {
        if (wd(mel, e, "SUPPR3") != 0) continue;
        for (std::int32_t s = 1; s <= 4; ++s) {
            const std::int32_t a = vx(qua, e, s), b = vx(qua, e, cyc(s, 1, 4)),
                               c = vx(qua, e, cyc(s, 2, 4)), d = vx(qua, e, cyc(s, 3, 4));
            if (a <= nb || b <= nb || (c <= nb && d <= nb) || a > np || b > np) continue;
            if (count(noe, a) != 3 || count(noe, b) != 3) continue;
            std::int32_t f = 0;
            noqadj(nt, qua, npmax, noe, e, a, b, f, nq);
            if (f < 1 || nverts(qua, f) != 4 || wd(mel, f, "SUPPR3") != 0) continue;
            const std::int32_t ka = position(qua, f, a);
            const std::int32_t ee = after(qua, f, ka, 1), ff = after(qua, f, ka, 2);
            if (ee <= nb1 && ff <= nb1) continue;
            std::int32_t g1 = 0, g2 = 0, gg = 0, hh = 0;
            poelso(nt, qua, npmax, noe, a, e, f, gg, g1, nq);
            poelso(nt, qua, npmax, noe, b, e, f, hh, g2, nq);
            // Only quadrangles around the two points: the hexagon D, G, E, F, H, C.
            if (g1 < 1 || g2 < 1 || g1 == g2 || gg == 0 || hh == 0) continue;
            if (wd(mel, g1, "SUPPR3") != 0 || wd(mel, g2, "SUPPR3") != 0) continue;
            const std::int32_t k1 = position(qua, g1, a), k2 = position(qua, g2, b);
            if (after(qua, g1, k1, 1) != d || after(qua, g1, k1, 3) != ee) continue;
            if (after(qua, g2, k2, 1) != ff || after(qua, g2, k2, 3) != c) continue;
            if (!distinct({d, gg, ee, ff, hh, c}) || !complete_around(qua, noe, {e, f, g1, g2}) ||
                !gone.room(2))
                continue;
            const Recut r1{
                {c, d, ff, hh},
                {ee, ff, d, gg},
                {{{d, g1, f}, {gg, g1, f}, {ff, g2, e}, {hh, g2, e}, {c, g2, 0}, {ee, g1, 0}}}};
            const Recut r2{
                {ee, c, d, gg},
                {c, ee, ff, hh},
                {{{ee, g1, e}, {gg, g1, e}, {c, g2, f}, {hh, g2, f}, {d, g1, 0}, {ff, g2, 0}}}};
            const bool r1_first = count(noe, ff) + count(noe, d) < count(noe, ee) + count(noe, c);
            const Recut* chosen = nullptr;
            for (const Recut* r : r1_first ? std::array{&r1, &r2} : std::array{&r2, &r1}) {
                if (accepted(xy, r->e) && accepted(xy, r->f)) {
                    chosen = r;
                    break;
                }
            }
            if (chosen == nullptr) continue;
            put(qua, e, chosen->e);
            put(qua, f, chosen->f);
            apply_moves(npmax, noe, chosen->moves);
            instri(nt, els, gone.m, g1);
            instri(nt, els, gone.m, g2);
            wd(mel, g1, "SUPPR3") = 1;
            wd(mel, g2, "SUPPR3") = 1;
            wd(mpt, a, "SUPPR3") = 1;
            wd(mpt, b, "SUPPR3") = 1;
            break;
        }
    }
    rectab(nt, np, npmax, nq, qua, ne, cor, noe, els, gone.m, nb1, mpt, nno);
}

namespace {

// One way of moving the side: the new elements, the ball changes, the vertices that gain an
// element and the least the element counts at the side's ends must exceed them by.
struct Move {
    Quad e, f;
    std::array<std::array<std::int32_t, 3>, 4> moves;
    std::array<std::int32_t, 2> gaining;
    std::int32_t sum, margin;
};

bool move_fits(std::span<const float> xy, std::span<const std::int32_t> noe, const Move& mv) {
    for (const std::int32_t p : mv.gaining)
        if (p != 0 && count(noe, p) > 8) return false;
    if (!accepted(xy, mv.e)) return false;
    // The triangle left beside a quadrangle may run clockwise when the old quadrangle had its
    // re-entrant corner there: such a move is not made.
    return mv.f[3] == 0 ? unfolded(xy, mv.f) : accepted(xy, mv.f);
}

} // namespace

void suppr4(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe) {
    (void)nb2;
    (void)ne;
    const std::span<const float> xy = cor;
    for (std::int32_t e = 1; e <= nq; ++e) {
        for (std::int32_t s = 1; s <= 4; ++s) {
            const std::int32_t a = vx(qua, e, s), b = vx(qua, e, cyc(s, 1, 4)),
                               c = vx(qua, e, cyc(s, 2, 4)), d = vx(qua, e, cyc(s, 3, 4));
            if (a <= nb1 || b <= nb1 || c <= nb1 || d <= nb1) continue;
            if (a > np || b > np || c > np || d > np) continue;
            const std::int32_t sum = count(noe, a) + count(noe, b);
            if (sum <= 8) continue;
            std::int32_t f = 0;
            noqadj(nt, qua, npmax, noe, e, a, b, f, nq);
            if (f < 1 || !complete_around(qua, noe, {e, f})) continue;
            const std::int32_t ka = position(qua, f, a);
            const std::int32_t ee = after(qua, f, ka, 1);
            if (ee == c || ee == d) continue;
            Move first{}, second{};
            if (nverts(qua, f) == 3) {
                // F = B, A, E: the pentagon A, E, B, C, D re-cut at C or at D.
                first = {{c, a, ee, b},
                         {a, c, d, 0},
                         {{{c, 0, f}, {b, f, 0}, {d, e, f}, {ee, f, e}}},
                         {c, 0},
                         count(noe, a) + count(noe, c),
                         2};
                second = {{b, d, a, ee},
                          {d, b, c, 0},
                          {{{d, 0, f}, {a, f, 0}, {c, e, f}, {ee, f, e}}},
                          {d, 0},
                          count(noe, b) + count(noe, d),
                          2};
            } else {
                // F = A, E, F, B: the hexagon A, E, F, B, C, D re-cut on another diagonal.
                const std::int32_t ff = after(qua, f, ka, 2);
                if (ee <= nb1 || ff <= nb1 || ff == c || ff == d) continue;
                first = {{ee, c, d, a},
                         {c, ee, ff, b},
                         {{{c, 0, f}, {ee, 0, e}, {b, e, 0}, {a, f, 0}}},
                         {c, ee},
                         count(noe, c) + count(noe, ee),
                         3};
                second = {{d, ff, b, c},
                          {ff, d, a, ee},
                          {{{d, 0, f}, {ff, 0, e}, {b, f, 0}, {a, e, 0}}},
                          {d, ff},
                          count(noe, d) + count(noe, ff),
                          3};
            }
            const bool first_preferred = first.sum <= second.sum;
            const Move& pref = first_preferred ? first : second;
            const Move& other = first_preferred ? second : first;
            // The preferred way must balance the counts; failing its tests, the other may.
            if (sum - pref.sum < pref.margin) continue;
            const Move* chosen = nullptr;
            if (move_fits(xy, noe, pref))
                chosen = &pref;
            else if (sum - other.sum >= other.margin && move_fits(xy, noe, other))
                chosen = &other;
            if (chosen == nullptr) continue;
            put(qua, e, chosen->e);
            put(qua, f, chosen->f);
            apply_moves(npmax, noe, chosen->moves);
            break;
        }
    }
}

} // namespace ops
