// The clean-up pass of the triangles that sit in a corner of the boundary (two of their sides
// without neighbour): a triangle next to a quadrangle moves into the mesh, a triangle next to a
// triangle merges with it into a quadrangle.
#include <algorithm>
#include <array>
#include <vector>

#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_cleanup_internal.h"

namespace ops {

using namespace cleanup;

namespace {

// The quadrangles merged in the triangle block join the quadrangle block, in the order they
// were made, and the consumed triangles leave; every ball follows the new element numbers.
void gather_quadrangles(std::int32_t np, std::int32_t& ne, std::span<std::int32_t> qua,
                        std::int32_t& nq, std::span<std::int32_t> noe,
                        std::span<const std::int32_t> gone, std::int32_t m) {
    std::vector<std::int32_t> renum(static_cast<std::size_t>(ne) + 1, 0);
    std::vector<std::array<std::int32_t, 4>> table;
    table.reserve(static_cast<std::size_t>(ne));
    std::vector<bool> removed(static_cast<std::size_t>(ne) + 1, false);
    for (std::int32_t i = 1; i <= m; ++i) {
        const std::int32_t g = wd(gone, i, "SUPPR6");
        if (g >= 1 && g <= ne) removed[static_cast<std::size_t>(g)] = true;
    }
    auto take = [&](std::int32_t e) {
        table.push_back(element(qua, e));
        renum[static_cast<std::size_t>(e)] = static_cast<std::int32_t>(table.size());
    };
    for (std::int32_t e = 1; e <= nq; ++e)
        if (!removed[static_cast<std::size_t>(e)]) take(e);
    for (std::int32_t e = nq + 1; e <= ne; ++e)
        if (!removed[static_cast<std::size_t>(e)] && nverts(qua, e) == 4) take(e);
    const std::int32_t nquads = static_cast<std::int32_t>(table.size());
    for (std::int32_t e = nq + 1; e <= ne; ++e)
        if (!removed[static_cast<std::size_t>(e)] && nverts(qua, e) == 3) take(e);
    for (std::size_t e = 0; e < table.size(); ++e)
        put(qua, static_cast<std::int32_t>(e + 1), table[e]);
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int32_t held = std::min(count(noe, p), kEntries);
        for (std::int32_t i = 1; i <= held; ++i) {
            std::int32_t& x = entry(noe, p, i);
            if (x >= 1 && x <= static_cast<std::int32_t>(renum.size()) - 1)
                x = renum[static_cast<std::size_t>(x)];
        }
    }
    ne = static_cast<std::int32_t>(table.size());
    nq = nquads;
}

} // namespace

void suppr6(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t nt, std::int32_t& ne, std::span<std::int32_t> qua,
            std::int32_t& nq, std::span<std::int32_t> noe, std::span<std::int32_t> mpt,
            std::span<std::int32_t> els, std::span<std::int32_t> nno, std::span<std::int32_t> mel) {
    (void)nb2;
    Removal gone(els, mpt, nt, npmax);
    clear(mel, nt);
    std::int32_t merged = 0;
    const std::int32_t nq0 = nq, ntri0 = ne - nq;
    const std::span<const float> xy = cor;
    for (std::int32_t t = nq0 + 1; t <= nq0 + ntri0; ++t) {
        if (wd(mel, t, "SUPPR6") != 0 || nverts(qua, t) != 3) continue;
        if (!complete_around(qua, noe, {t})) continue;
        const std::array<std::int32_t, 3> v = {vx(qua, t, 1), vx(qua, t, 2), vx(qua, t, 3)};
        std::int32_t g = 0, side = 0, sides = 0;
        for (std::int32_t j = 0; j < 3; ++j) {
            std::int32_t n = 0;
            noqadj(nt, qua, npmax, noe, t, v[static_cast<std::size_t>(j)],
                   v[static_cast<std::size_t>((j + 1) % 3)], n, nq);
            if (n != 0) {
                ++sides;
                g = n;
                side = j;
            }
        }
        if (sides != 1 || !complete_around(qua, noe, {g})) continue;
        // The triangle X, Y, Z with its neighbour across X to Y.
        const std::int32_t x = v[static_cast<std::size_t>(side)],
                           y = v[static_cast<std::size_t>((side + 1) % 3)],
                           z = v[static_cast<std::size_t>((side + 2) % 3)];
        const std::int32_t kx = position(qua, g, x);
        const std::int32_t w1 = after(qua, g, kx, 1);
        if (w1 == z) continue;
        if (nverts(qua, g) == 4) {
            // G = X, W1, W2, Y: the triangle moves to W2, X, W1.
            const std::int32_t w2 = after(qua, g, kx, 2);
            if (w2 == z || after(qua, g, kx, 3) != y) continue;
            const std::array<std::int32_t, 4> turned = {x, w2, y, z};
            if (!accepted(xy, turned) || count(noe, w2) > 8) continue;
            // With the re-entrant corner of G at W1 the triangle would turn over.
            if (!unfolded(xy, {w2, x, w1, 0})) continue;
            put(qua, g, turned);
            put(qua, t, {w2, x, w1, 0});
            suppno(npmax, noe, y, t);
            chngno(npmax, noe, z, t, g);
            chngno(npmax, noe, w1, g, t);
            ball_add(noe, w2, t);
        } else {
            // G = X, W1, Y: the two triangles become one quadrangle, kept in T's slot until the
            // pass ends.
            if (after(qua, g, kx, 2) != y) continue;
            const std::array<std::int32_t, 4> quad = {x, w1, y, z};
            if (!accepted(xy, quad) || !gone.room(1)) continue;
            put(qua, t, quad);
            suppno(npmax, noe, x, g);
            suppno(npmax, noe, y, g);
            chngno(npmax, noe, w1, g, t);
            wd(mel, t, "SUPPR6") = 1;
            wd(mel, g, "SUPPR6") = 1;
            instri(nt, els, gone.m, g);
            ++merged;
        }
    }
    if (merged > 0) gather_quadrangles(np, ne, qua, nq, noe, els, gone.m);
    rectab(nt, np, npmax, nq, qua, ne, cor, noe, els, 0, nb1, mpt, nno);
}

} // namespace ops
