// Neighbour tables: building them by hashing the sides, compacting the triangle table, the
// ball of a vertex and the vertices of a side.
#include <algorithm>
#include <limits>
#include <string_view>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

// Vertices of side i, counter-clockwise (tabvoi) and clockwise (soface, conto2).
constexpr int nust[3][2] = {{2, 3}, {3, 1}, {1, 2}};
constexpr int nface[3][2] = {{3, 2}, {1, 3}, {2, 1}};
// The index that follows i cyclically.
constexpr int permu[3] = {2, 3, 1};

// Position of entry I (1 to 3) of triangle T in a packed table, both counted from 1: T = 2, I = 1
// gives 3.
inline std::size_t at(std::int32_t t, int i) {
    return 3 * std::size_t(t) - 3 + std::size_t(i) - 1;
}

// The tables of a compaction must hold its NT triangles; anything else is a fault of the
// caller, reported before any word is touched.
void check_tables(std::string_view who, std::span<const std::int32_t> geo,
                  std::span<const std::int32_t> voi, std::span<const float> cen,
                  std::span<const float> ray, std::int32_t nt) {
    // A negative count is taken as 0; converted directly to an unsigned size it would look
    // enormous and fail the check.
    const std::size_t n = std::size_t(std::max(nt, 0));
    if (geo.size() / 3 < n || voi.size() / 3 < n || cen.size() / 2 < n || ray.size() < n) {
        rt::writef(6, "(' %% ERREUR ',A,' : TABLEAUX TROP PETITS POUR ',I10,' ELEMENTS')", who, nt);
        base::stop_error();
    }
}

} // namespace

// The 64-bit sum keeps large keys from overflowing. Keys 5, 9, 4 with M = 7 give 18 % 7 = 4, in
// any order; N = 0 gives 0. M must not be zero.
std::int32_t hcodf(std::span<const std::int32_t> keys, std::int32_t n, std::int32_t m) {
    std::int64_t s = 0;
    for (std::int32_t k = 0; k < n; ++k)
        s += keys[k];
    return static_cast<std::int32_t>(s % m);
}

// The first pass chains every side under its hash, the second looks up each unresolved side and
// writes both directions of the link at once. VOI ends with the neighbour across each side, or 0
// on the border. With no triangle or no head it returns with VOI untouched.
void tabvoi(std::int32_t nt, std::span<const std::int32_t> geo, std::int32_t nhash,
            std::span<std::int32_t> head, std::span<std::int32_t> link,
            std::span<std::int32_t> voi) {
    const std::int32_t level = base::iinfo("BAVARD");
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const std::int32_t grand = base::iinfo("GRAND");
    if (nt < 1 || nhash < 1) return;
    if (head.size() < std::size_t(nhash) || link.size() / 3 < std::size_t(nt) ||
        geo.size() / 3 < std::size_t(nt) || voi.size() / 3 < std::size_t(nt)) {
        rt::writef(6, "(' %% ERREUR TABVOI : TABLEAUX TROP PETITS POUR ',I10,' ELEMENTS')", nt);
        base::stop_error();
    }
    // Any negative value ends a chain, since side codes start at 0.
    std::fill_n(head.begin(), nhash, -nt);
    // The hash of a side: the sum of its vertices modulo NHASH, in 64 bits.
    auto hash = [&](std::int32_t a, std::int32_t b) {
        std::int64_t h = (std::int64_t(a) + b) % nhash;
        if (h < 0) h += nhash; // vertex numbers are positive; kept inside the heads anyway
        return std::size_t(h);
    };
    for (std::int32_t t = 1; t <= nt; ++t) {
        for (int i = 1; i <= 3; ++i) {
            // Marks the side as unresolved, distinct from 0, which means border.
            voi[at(t, i)] = -grand;
            const std::int32_t a = geo[at(t, nust[i - 1][0])], b = geo[at(t, nust[i - 1][1])];
            const std::size_t h = hash(a, b);
            // Triangle and side packed in one number: T = 4, I = 2 gives 10, and the second pass
            // gets them back as 10 / 3 + 1 = 4 and 10 % 3 + 1 = 2.
            const std::int32_t code = 3 * (t - 1) + i - 1;
            link[std::size_t(code)] = head[h];
            head[h] = code;
        }
    }
    for (std::int32_t t = 1; t <= nt; ++t) {
        for (int i = 1; i <= 3; ++i) {
            // Already filled in when the triangle on the other side was handled.
            if (voi[at(t, i)] != -grand) continue;
            const std::int32_t a = geo[at(t, nust[i - 1][0])], b = geo[at(t, nust[i - 1][1])];
            const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
            std::int32_t found = 0;
            for (std::int32_t code = head[hash(a, b)]; code >= 0; code = link[std::size_t(code)]) {
                const std::int32_t t2 = code / 3 + 1;
                // The chain also contains the side being looked up, which must not match itself.
                if (t2 == t) continue;
                const int i2 = code % 3 + 1;
                const std::int32_t a2 = geo[at(t2, nust[i2 - 1][0])];
                const std::int32_t b2 = geo[at(t2, nust[i2 - 1][1])];
                if (std::int64_t(a2) + b2 != std::int64_t(a) + b) continue;
                // Equal sums do not prove equal sides: 1-4 and 2-3 both add up to 5. The ends are
                // compared sorted because two neighbours run along their common side in opposite
                // directions.
                if (std::min(a2, b2) != lo || std::max(a2, b2) != hi) continue;
                voi[at(t, i)] = t2;
                voi[at(t2, i2)] = t;
                found = 1;
                break;
            }
            if (!found) voi[at(t, i)] = 0;
        }
        if (level > 3 && t % 10000 == 0) rt::writel(imp, "(TABVOI) : ELEMENT NO", t);
    }
}

void taslo2(std::span<std::int32_t> geo, std::span<std::int32_t> voi, std::span<float> cen,
            std::span<float> ray, std::int32_t& nt, std::int32_t i) {
    check_tables("TASLO2", geo, voi, cen, ray, nt);
    if (i < 1 || i > nt) return;
    std::int32_t k = nt;
    while (k > i && geo[at(k, 1)] == 0)
        --k;
    // Past every triangle above the slot that is not live, dropping it.
    while (k > i && geo[at(k, 1)] <= 0) {
        nt = k;
        --k;
    }
    // Nothing live remains above the slot, so the table simply ends before it.
    if (k <= i) {
        nt = i - 1;
        return;
    }
    for (int j = 1; j <= 3; ++j) {
        geo[at(i, j)] = geo[at(k, j)];
        voi[at(i, j)] = voi[at(k, j)];
    }
    cen[2 * std::size_t(i) - 2] = cen[2 * std::size_t(k) - 2];
    cen[2 * std::size_t(i) - 1] = cen[2 * std::size_t(k) - 1];
    ray[std::size_t(i) - 1] = ray[std::size_t(k) - 1];
    for (int j = 1; j <= 3; ++j) {
        // A border side (0) or a number outside the table has no back reference to update.
        const std::int32_t n = voi[at(i, j)];
        if (n < 1 || n > nt) continue;
        for (int m = 1; m <= 3; ++m)
            if (voi[at(n, m)] == k) voi[at(n, m)] = i;
    }
    nt = k - 1;
}

// NT shrinks inside taslo2 while the loop runs, and the bound is read again at each turn. The slot
// just filled needs no second look, because only a live triangle is moved into it.
void tass2b(std::span<std::int32_t> geo, std::span<std::int32_t> voi, std::int32_t& nt,
            std::span<float> cen, std::span<float> ray) {
    check_tables("TASS2B", geo, voi, cen, ray, nt);
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (geo[at(t, 1)] < 1) {
            geo[at(t, 1)] = 0;
            taslo2(geo, voi, cen, ray, nt, t);
        }
    }
}

// Turns around vertex IP from triangle to triangle through VOI. LIST(1) is the starting triangle,
// or 0 to have one searched for. N is the size of the ball, or 0 when the turn meets the border.
void taspoi(std::span<const std::int32_t> geo, std::int32_t nt, std::span<const std::int32_t> voi,
            std::int32_t ip, std::span<std::int32_t> list, std::int32_t& n) {
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    auto position = [&](std::int32_t t) {
        for (int j = 1; j <= 3; ++j)
            if (geo[at(t, j)] == ip) return j;
        return 0;
    };
    if (list[0] == 0) {
        for (std::int32_t t = 1; t <= nt && list[0] == 0; ++t)
            if (position(t) != 0) list[0] = t;
    }
    int m = list[0] >= 1 && list[0] <= nt ? position(list[0]) : 0;
    if (m == 0) {
        rt::writef(imp, "(' %% TASPOI : ERREUR DE DEPART ',2I6)", list[0], ip);
        n = 0;
        base::stop_error();
    }
    n = 1;
    for (;;) {
        // M is the position of IP in the current triangle. The side numbered after M contains IP,
        // so crossing it leads to another triangle of the ball: for M = 1, side 2 joins vertices 3
        // and 1.
        const std::int32_t next = voi[at(list[std::size_t(n) - 1], permu[m - 1])];
        if (next == 0) {
            rt::writel(imp, " SOMMET DU BORD DANS TASPOI :", ip);
            n = 0;
            return;
        }
        // Back at the start, the ball is complete. This comes before the capacity test, so a ball
        // that exactly fills LIST is still accepted.
        if (next == list[0]) return;
        if (next < 0 || next > nt) {
            rt::writel(imp, " PAS TROUVER ", ip, " DANS TRIAN. ", next);
            base::tilt();
        }
        // A ball larger than the list, or a turn that never closes, is a broken table.
        if (std::size_t(n) >= list.size() || n >= nt) {
            rt::writel(imp, " PAS TROUVER ", ip, " DANS TRIAN. ", next);
            base::tilt();
        }
        list[std::size_t(n)] = next;
        ++n;
        // IP may sit at another position in the next triangle, so it is located again before the
        // next side is chosen.
        m = position(next);
        if (m == 0) {
            rt::writel(imp, " PAS TROUVER ", ip, " DANS TRIAN. ", next);
            base::tilt();
        }
    }
}

// Gives the side in the reverse of the order tabvoi uses: side 1 yields vertices 3 then 2.
void soface(std::span<const std::int32_t> geo, std::int32_t t, std::int32_t i,
            std::span<std::int32_t> s) {
    s[0] = geo[at(t, nface[i - 1][0])];
    s[1] = geo[at(t, nface[i - 1][1])];
}

} // namespace tri
