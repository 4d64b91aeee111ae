// The local operations of AIGU on its tables: swap of an edge, removal of a point of three
// triangles, swaps around a point of four triangles, move of a point. Each one either leaves
// the tables consistent with the change made, or leaves them as they were.
#include <algorithm>
#include <array>
#include <vector>

#include "gen2d/operators/aigu.h"
#include "gen2d/operators/aigu_internal.h"
#include "gen2d/triangulate/recovery.h"

namespace ops {

using namespace aigu;

void aigswa(std::int32_t t1, std::int32_t t2, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<const float> aig4,
            std::span<float> angl, float eps, std::span<std::int32_t> ifro, std::int32_t& ok) {
    ok = 0;
    if (t1 == t2 || w7(elem, 1, t1) != w7(elem, 1, t2)) return;
    const std::int32_t i1 = place_among_neighbours(vois, t1, t2);
    const std::int32_t i2 = place_among_neighbours(vois, t2, t1);
    if (i1 == 0 || i2 == 0) return;
    const std::int32_t s1 = w3(simp, i1, t1), s2 = w3(simp, i2, t2);
    const std::int32_t x = w3(simp, suiv(i1), t1), y = w3(simp, avan(i1), t1);
    // T2 read from s2 must run the shared edge the other way: (s2, y, x).
    if (w3(simp, suiv(i2), t2) != y || w3(simp, avan(i2), t2) != x) return;
    // What the two triangles hold before the swap: the references of their outer edges and of
    // their vertices.
    const std::int32_t r1_s1x = w7(elem, 1 + avan(i1), t1), r1_ys1 = w7(elem, 1 + suiv(i1), t1);
    const std::int32_t r2_s2y = w7(elem, 1 + avan(i2), t2), r2_xs2 = w7(elem, 1 + suiv(i2), t2);
    const std::int32_t v_s1 = w7(elem, 4 + i1, t1), v_x = w7(elem, 4 + suiv(i1), t1);
    const std::int32_t v_s2 = w7(elem, 4 + i2, t2), v_y = w7(elem, 4 + suiv(i2), t2);
    std::int32_t result = -1;
    tri::swapar(t1, t2, simp, vois, aig4, s1, s2, eps, result);
    if (result == -1) return;
    // T1 is now (s1, x, s2) and T2 (s2, y, s1); their common edge is new and has no reference.
    w7(elem, 2, t1) = r2_xs2;
    w7(elem, 3, t1) = 0;
    w7(elem, 4, t1) = r1_s1x;
    w7(elem, 5, t1) = v_s1;
    w7(elem, 6, t1) = v_x;
    w7(elem, 7, t1) = v_s2;
    w7(elem, 2, t2) = r1_ys1;
    w7(elem, 3, t2) = 0;
    w7(elem, 4, t2) = r2_s2y;
    w7(elem, 5, t2) = v_s2;
    w7(elem, 6, t2) = v_y;
    w7(elem, 7, t2) = v_s1;
    recompute(aig4, simp, angl, t1);
    recompute(aig4, simp, angl, t2);
    for (std::int32_t j = 1; j <= 3; ++j)
        w1(ifro, w3(simp, j, t1)) = t1;
    for (std::int32_t j = 1; j <= 3; ++j)
        w1(ifro, w3(simp, j, t2)) = t2;
    ok = 1;
}

void aigdet(std::span<const std::int32_t> ball, std::int32_t p, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<const float> aig4,
            std::span<float> angl, std::span<std::int32_t> ifro, std::int32_t& ok) {
    ok = 0;
    const std::int32_t sd = w7(elem, 1, ball[0]);
    for (int k = 1; k < 3; ++k)
        if (w7(elem, 1, ball[static_cast<std::size_t>(k)]) != sd) return;
    // Each ball triangle read from P: (P, a, b), its outer edge a-b with the neighbour across
    // it and its reference, and the vertex references of a and b.
    struct Outer {
        std::int32_t t, a, b, n, r, va, vb;
    };
    std::array<Outer, 3> o{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t t = ball[k];
        const std::int32_t j = place_of_point(simp, t, p);
        if (j == 0) return;
        o[k] = {t,
                w3(simp, suiv(j), t),
                w3(simp, avan(j), t),
                w3(vois, j, t),
                w7(elem, 1 + j, t),
                w7(elem, 4 + suiv(j), t),
                w7(elem, 4 + avan(j), t)};
    }
    const std::int32_t a1 = o[0].a, b1 = o[0].b;
    const bool c_is_b2 = o[1].a == a1 || o[1].a == b1;
    const std::int32_t c = c_is_b2 ? o[1].b : o[1].a;
    const std::int32_t vc = c_is_b2 ? o[1].vb : o[1].va;
    for (const auto& k : o)
        w3(simp, 1, k.t) = 0;
    const std::int32_t t = ball[0];
    // Across b1-c and c-a1 the outer neighbours of the triangles that held those edges.
    const Outer& opp_a1 = c_is_b2 ? o[1] : o[2];
    const Outer& opp_b1 = c_is_b2 ? o[2] : o[1];
    w3(simp, 1, t) = a1;
    w3(simp, 2, t) = b1;
    w3(simp, 3, t) = c;
    w3(vois, 1, t) = opp_a1.n;
    w3(vois, 2, t) = opp_b1.n;
    w3(vois, 3, t) = o[0].n;
    w7(elem, 2, t) = opp_a1.r;
    w7(elem, 3, t) = opp_b1.r;
    w7(elem, 4, t) = o[0].r;
    for (const Outer* k : {&opp_a1, &opp_b1}) {
        if (k->n == 0) continue;
        const std::int32_t i = place_among_neighbours(vois, k->n, k->t);
        if (i != 0) w3(vois, i, k->n) = t;
    }
    w7(elem, 5, t) = o[0].va;
    w7(elem, 6, t) = o[0].vb;
    w7(elem, 7, t) = vc;
    recompute(aig4, simp, angl, t);
    w1(ifro, a1) = t;
    w1(ifro, b1) = t;
    w1(ifro, c) = t;
    w1(ifro, p) = 0;
    ok = 1;
}

void aigqua(std::span<const std::int32_t> ball, std::span<std::int32_t> simp,
            std::span<std::int32_t> elem, std::span<std::int32_t> vois, std::span<const float> aig4,
            std::span<float> angl, std::span<std::int32_t> ifro, std::int32_t& ok) {
    ok = 0;
    const float eps = doubled_area(aig4, simp, ball[0]) / 1000.0f;
    static constexpr std::array<std::array<std::size_t, 2>, 4> pairs = {
        {{0, 1}, {0, 3}, {1, 2}, {2, 3}}};
    for (const auto& pr : pairs) {
        aigswa(ball[pr[0]], ball[pr[1]], simp, elem, vois, aig4, angl, eps, ifro, ok);
        if (ok == 1) return;
    }
}

void aigmov(std::span<const std::int32_t> ball, std::int32_t nb, std::int32_t p,
            std::span<const std::int32_t> simp, std::span<const std::int32_t> elem,
            std::span<float> aig4, std::span<float> angl, std::int32_t mode, std::int32_t& ok) {
    ok = 0;
    if (nb <= 0 || static_cast<std::size_t>(nb) > ball.size()) return;
    const std::span<const std::int32_t> tris = ball.first(static_cast<std::size_t>(nb));
    const std::int32_t sd = w7(elem, 1, tris[0]);
    for (const std::int32_t t : tris)
        if (w7(elem, 1, t) != sd) return;
    auto obtuse = [&] {
        std::int32_t n = 0;
        for (const std::int32_t t : tris)
            for (std::int32_t i = 1; i <= 3; ++i)
                if (w3(angl, i, t) >= AIGU_OBTUSE) ++n;
        return n;
    };
    std::int32_t c0 = mode;
    if (mode == -1) {
        for (const std::int32_t t : tris)
            recompute(aig4, simp, angl, t);
        c0 = obtuse();
    }
    // The mean of the points built on the outer edges of the ball.
    float sx = 0.0f, sy = 0.0f;
    std::vector<char> positive;
    for (const std::int32_t t : tris) {
        const std::int32_t j = place_of_point(simp, t, p);
        if (j == 0) return;
        const std::int32_t a = w3(simp, suiv(j), t), b = w3(simp, avan(j), t);
        const float dx = px(aig4, b) - px(aig4, a), dy = py(aig4, b) - py(aig4, a);
        const float mx = (px(aig4, a) + px(aig4, b)) / 2.0f,
                    my = (py(aig4, a) + py(aig4, b)) / 2.0f;
        sx += mx + dy / 2.0f;
        sy += my + dx / 2.0f;
        positive.push_back(doubled_area(aig4, simp, t) > 0.0f);
    }
    float& x = word(aig4, 2 * (static_cast<std::int64_t>(p) - 1), "AIG4");
    float& y = word(aig4, 2 * (static_cast<std::int64_t>(p) - 1) + 1, "AIG4");
    const float x0 = x, y0 = y;
    x = sx / static_cast<float>(nb);
    y = sy / static_cast<float>(nb);
    for (const std::int32_t t : tris)
        recompute(aig4, simp, angl, t);
    const std::int32_t c1 = obtuse();
    // A move that turns a triangle of the ball over is refused whatever its angles say: the
    // angles of a turned triangle are those of its mirror image.
    bool turned = false;
    for (std::size_t k = 0; k < tris.size(); ++k)
        if (positive[k] && !(doubled_area(aig4, simp, tris[k]) > 0.0f)) turned = true;
    if (c1 > c0 || turned) {
        x = x0;
        y = y0;
        for (const std::int32_t t : tris)
            recompute(aig4, simp, angl, t);
        return;
    }
    ok = 1;
}

} // namespace ops
