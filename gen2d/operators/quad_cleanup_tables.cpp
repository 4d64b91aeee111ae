// The ball-table services of the clean-up passes and the compaction that ends a pass.
#include <algorithm>

#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_cleanup_internal.h"
#include "gen2d/operators/quad_quality.h"
#include "gen2d/triangulate/kernel.h"

namespace ops {

using namespace cleanup;

namespace cleanup {

// The fourth word of V alone selects the measure. The area that the triangle measure also returns
// is dropped, so callers compare only Q and STATUS.
float quality(std::span<const float> cor, const std::array<std::int32_t, 4>& v,
              std::int32_t& status) {
    float q = 0.0f;
    if (v[3] != 0) {
        meselq(cor, v, 1, q, status);
        return q;
    }
    const std::array<std::int32_t, 3> t = {v[0], v[1], v[2]};
    float area = 0.0f;
    tri::mesele(cor, t, 1, q, area, status);
    return q;
}

bool unfolded(std::span<const float> cor, const std::array<std::int32_t, 4>& v) {
    const std::int32_t n = v[3] != 0 ? 4 : 3;
    // Corner indices count from 0 here and wrap round, so at(-1) is the last corner and at(n) the
    // first.
    const auto at = [&](std::int32_t k) {
        const std::int32_t p = v[static_cast<std::size_t>((k + n) % n)];
        return std::array<float, 2>{wd(cor, 2LL * p - 1, "QDRGLR"), wd(cor, 2LL * p, "QDRGLR")};
    };
    std::int32_t reflex = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const auto [x0, y0] = at(k - 1);
        const auto [x1, y1] = at(k);
        const auto [x2, y2] = at(k + 1);
        // The cross product of the two sides meeting at corner K is positive for a left turn. The
        // negated test also counts a flat corner: (0,0), (1,0), (2,0) gives 1*0 - 0*1 = 0. A
        // triangle with such a corner is refused, while a quadrangle may have one.
        if (!((x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1) > 0.0f)) ++reflex;
    }
    return n == 3 ? reflex == 0 : reflex <= 1;
}

} // namespace cleanup

// Does nothing when E is not in the ball of P. Otherwise the later entries close the gap, so that
// entries 1 to the count stay contiguous: 4, 7, 9 without 7 becomes 4, 9, 0 with count 2.
void suppno(std::int32_t npmax, std::span<std::int32_t> noe, std::int32_t p, std::int32_t e) {
    (void)npmax;
    const std::int32_t c = count(noe, p);
    const std::int32_t held = std::min(c, kEntries);
    for (std::int32_t i = 1; i <= held; ++i) {
        if (entry(noe, p, i) != e) continue;
        for (std::int32_t j = i; j < held; ++j)
            entry(noe, p, j) = entry(noe, p, j + 1);
        entry(noe, p, held) = 0;
        --count(noe, p);
        return;
    }
}

// The entry is overwritten in place, so the count and the order of the ball stay as they are. A
// ball without E is left alone.
void chngno(std::int32_t npmax, std::span<std::int32_t> noe, std::int32_t p, std::int32_t e,
            std::int32_t f) {
    (void)npmax;
    const std::int32_t held = std::min(count(noe, p), kEntries);
    for (std::int32_t i = 1; i <= held; ++i) {
        if (entry(noe, p, i) == e) {
            entry(noe, p, i) = f;
            return;
        }
    }
}

// Keeps the list ascending, as the single cursor of rectab requires: 5 put into 3, 8 gives 3, 5,
// 8. A value already present would be stored twice and stall that cursor, so a caller must not
// list an element again; suppr3 ensures this with its MEL marks.
void instri(std::int32_t nt, std::span<std::int32_t> list, std::int32_t& n, std::int32_t value) {
    (void)nt;
    std::int32_t at = n + 1;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (wd(list, i, "INSTRI") >= value) {
            at = i;
            break;
        }
    }
    // The word past the list is checked before anything moves.
    wd(list, n + 1, "INSTRI");
    // Runs from the end down so that no word is overwritten before it has been copied.
    for (std::int32_t i = n; i >= at; --i)
        wd(list, i + 1, "INSTRI") = wd(list, i, "INSTRI");
    wd(list, at, "INSTRI") = value;
    ++n;
}

// Finds the element across the side P to Q of E. Neighbours with the same orientation run along a
// shared side in opposite directions, so the one sought has Q just before P. RESULT 0 means that
// none was found or that the ball of P is incomplete.
void noqadj(std::int32_t nt, std::span<const std::int32_t> qua, std::int32_t npmax,
            std::span<const std::int32_t> noe, std::int32_t e, std::int32_t p, std::int32_t q,
            std::int32_t& result, std::int32_t nq) {
    (void)nt;
    (void)npmax;
    (void)nq;
    result = 0;
    // A ball that does not hold all its elements could miss the neighbour.
    if (p < 1 || !complete(noe, p)) return;
    const std::int32_t c = count(noe, p);
    for (std::int32_t i = 1; i <= c; ++i) {
        const std::int32_t f = entry(noe, p, i);
        if (f == e || f < 1) continue;
        const std::int32_t k = position(qua, f, p);
        if (k != 0 && after(qua, f, k, -1) == q) {
            result = f;
            return;
        }
    }
}

// Gives the first element of P's ball that is neither E1 nor E2, which is the only one when P has
// three elements. VERTEX is the corner opposite P in a quadrangle; for a triangle it stays 0
// although ELEMENT is set, and suppr3 uses that to turn triangles down.
void poelso(std::int32_t nt, std::span<const std::int32_t> qua, std::int32_t npmax,
            std::span<const std::int32_t> noe, std::int32_t p, std::int32_t e1, std::int32_t e2,
            std::int32_t& vertex, std::int32_t& element, std::int32_t nq) {
    (void)nt;
    (void)npmax;
    (void)nq;
    vertex = 0;
    element = 0;
    if (p < 1 || !complete(noe, p)) return;
    const std::int32_t c = count(noe, p);
    for (std::int32_t i = 1; i <= c; ++i) {
        const std::int32_t g = entry(noe, p, i);
        if (g == e1 || g == e2 || g < 1) continue;
        element = g;
        const std::int32_t k = position(qua, g, p);
        if (k != 0 && nverts(qua, g) == 4) vertex = after(qua, g, k, 2);
        return;
    }
}

void rectab(std::int32_t nt, std::int32_t& np, std::int32_t npmax, std::int32_t& nq,
            std::span<std::int32_t> qua, std::int32_t& ne, std::span<float> cor,
            std::span<std::int32_t> noe, std::span<const std::int32_t> els, std::int32_t m,
            std::int32_t nb1, std::span<std::int32_t> mpt, std::span<std::int32_t> nno) {
    (void)nt;
    // The listed elements leave; those after them move down and their points' balls follow.
    std::int32_t shift = 0, li = 1, removed_quads = 0;
    for (std::int32_t o = 1; o <= ne; ++o) {
        // Both O and the list ascend, so one cursor is enough. With 2 and 5 listed out of six
        // elements, 3, 4 and 6 become 2, 3 and 4.
        if (li <= m && wd(els, li, "RECTAB") == o) {
            ++shift;
            ++li;
            // Quadrangles come first in the numbering, and NQ keeps its old value until the loop
            // ends. The order of the survivors does not change, so quadrangles still precede
            // triangles.
            if (o <= nq) ++removed_quads;
            continue;
        }
        if (shift == 0) continue;
        const std::int32_t n = o - shift;
        // N is below O, so the words overwritten belong to an element that has already moved or
        // left.
        put(qua, n, element(qua, o));
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::int32_t p = vx(qua, n, k);
            if (p < 1) continue;
            const std::int32_t held = std::min(count(noe, p), kEntries);
            for (std::int32_t i = 1; i <= held; ++i)
                if (entry(noe, p, i) == o) entry(noe, p, i) = n;
        }
    }
    ne -= shift;
    nq -= removed_quads;

    // A point still used by an element, or on the contour, stays in the numbering.
    for (std::int32_t e = 1; e <= ne; ++e)
        for (std::int32_t k = 1; k <= 4; ++k) {
            // Lifting these marks before the numbering guarantees that no vertex of a remaining
            // element is mapped to 0.
            const std::int32_t p = vx(qua, e, k);
            if (p >= 1) wd(mpt, p, "RECTAB") = 0;
        }
    for (std::int32_t p = 1; p <= std::min(nb1, np); ++p)
        wd(mpt, p, "RECTAB") = 0;
    // NNO maps old point numbers to new ones, with 0 for a point that leaves: if only 3 of five
    // points is marked, it holds 1, 2, 0, 3, 4.
    clear(nno, npmax);
    std::int32_t kept = 0;
    for (std::int32_t p = 1; p <= np; ++p)
        if (wd(mpt, p, "RECTAB") != 1) wd(nno, p, "RECTAB") = ++kept;
    for (std::int32_t e = 1; e <= ne; ++e)
        for (std::int32_t k = 1; k <= 4; ++k) {
            std::int32_t& p = vx(qua, e, k);
            if (p >= 1) p = wd(nno, p, "RECTAB");
        }
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int32_t n = wd(nno, p, "RECTAB");
        // New numbers never exceed old ones, so going upwards never overwrites a record still to
        // be read. The ball records already hold the new element numbers and are copied unchanged.
        if (n == 0 || n == p) continue;
        wd(cor, 2LL * n - 1, "RECTAB") = wd(cor, 2LL * p - 1, "RECTAB");
        wd(cor, 2LL * n, "RECTAB") = wd(cor, 2LL * p, "RECTAB");
        for (std::int32_t w = 1; w <= kBall; ++w)
            wd(noe, static_cast<std::int64_t>(kBall) * (n - 1) + w, "RECTAB") =
                wd(noe, static_cast<std::int64_t>(kBall) * (p - 1) + w, "RECTAB");
    }
    // Set last, because the loops above run over the old point count.
    np = kept;
}

} // namespace ops
