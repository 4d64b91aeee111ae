// Consistency check of a triangle table and its neighbour table.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/startup.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace tri {

namespace {

// The end positions of side I, which faces vertex I. Two neighbours that turn the same way list
// their common side in opposite orders.
constexpr int nface[3][2] = {{3, 2}, {1, 3}, {2, 1}};
constexpr int kUnit = 6;

// A view of both tables with indices from 1. g and v do not check T, so a neighbour number must
// pass valid before it is used as a triangle.
struct Tables {
    std::int32_t nt;
    std::span<const std::int32_t> geo, voi;
    std::int32_t g(std::int32_t t, int i) const { return geo[3 * std::size_t(t) - 4 + i]; }
    std::int32_t v(std::int32_t t, int i) const { return voi[3 * std::size_t(t) - 4 + i]; }
    bool valid(std::int32_t t) const { return t >= 1 && t <= nt; }
    // Order and sign are removed, so two results are equal exactly when the triangles have the
    // same three vertices.
    std::array<std::int32_t, 3> sorted_vertices(std::int32_t t) const {
        std::array<std::int32_t, 3> s = {std::abs(g(t, 1)), std::abs(g(t, 2)), std::abs(g(t, 3))};
        std::sort(s.begin(), s.end());
        return s;
    }
    // The vertex and neighbour lines of triangle t.
    void lines(std::int32_t t) const {
        rt::writef(kUnit, "('     CONTO2 : SOMMETS DE ',I6,' : ',3I6)", t, g(t, 1), g(t, 2),
                   g(t, 3));
        rt::writef(kUnit, "('     CONTO2 : VOISINS DE ',I6,' : ',3I6)", t, v(t, 1), v(t, 2),
                   v(t, 3));
    }
    void element(std::string_view head, std::int32_t t) const {
        rt::writef(kUnit, head, t);
        lines(t);
    }
};

} // namespace

// Checks the links of each triangle in turn. A repeated neighbour is only printed; the other
// faults print the triangles involved and then call tilt.
void conto2(std::int32_t nt, std::span<const std::int32_t> geo, std::span<const std::int32_t> voi) {
    rt::writef(kUnit, "(' CONTO2 : DEBUT VERIFICATION POUR ',I6,' ELEMENTS')", nt);
    // The number of triangles examined is cut to what the shorter table holds, while the messages
    // show NT as given.
    const Tables tb{std::min<std::int32_t>(nt, std::int32_t(std::min(geo.size(), voi.size()) / 3)),
                    geo, voi};
    for (std::int32_t t = 1; t <= tb.nt; ++t) {
        if (tb.g(t, 1) <= 0) continue;
        // Signs are ignored here and in the comparisons below: an entry of -7 stands for neighbour
        // 7.
        const std::int32_t n[3] = {std::abs(tb.v(t, 1)), std::abs(tb.v(t, 2)),
                                   std::abs(tb.v(t, 3))};
        // Two sides with the same neighbour are reported; the check goes on.
        static constexpr int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& p : pairs) {
            const std::int32_t a = n[p[0]], b = n[p[1]];
            if (a == 0 || b == 0) break;
            if (a != b) continue;
            if (tb.valid(a) && tb.sorted_vertices(a) == tb.sorted_vertices(t))
                rt::writef(kUnit, "(' %% CONTO2 : ELEMENT ',I6,' VOISIN DE ',I6,' ET ',I6)", t, a,
                           a);
            rt::writef(kUnit, "(' %% CONTO2 : DOUBLE VOISIN')");
            tb.element("(' CONTO2(12) : ELEMENT ',I6)", t);
            rt::writef(kUnit, "(' %% CONTO2 : DOUBLE VOISIN')");
            // A may lie outside the table, as the range test comes only in the next loop. B equals
            // A here, so one test covers both.
            if (tb.valid(a)) {
                tb.element("(' CONTO2(12) : ELEMENT ',I6)", a);
                tb.element("(' CONTO2(12) : ELEMENT ',I6)", b);
            }
        }
        for (int i = 1; i <= 3; ++i) {
            const std::int32_t nb = n[i - 1];
            // Zero means that there is no triangle across this side.
            if (nb == 0) continue;
            if (!tb.valid(nb)) {
                rt::writef(kUnit, "(' CONTO2(1) : ELEMENTS ',I6,' ET ',I6)", t, nb);
                tb.lines(t);
                // The statements that follow read the tables at NB, so they count on tilt not
                // coming back.
                base::tilt();
            }
            if (tb.sorted_vertices(nb) == tb.sorted_vertices(t)) {
                rt::writef(kUnit, "(' %% CONTO2 : ELEMENT ',I6,'  = ',I6,' SON VOISIN')", t, nb);
                tb.element("(' CONTO2(13) : ELEMENT ',I6)", t);
                rt::writef(kUnit, "(' %% CONTO2 : DOUBLE VOISIN')");
                tb.element("(' CONTO2(13) : ELEMENT ',I6)", nb);
                base::tilt();
            }
            // Links must be mutual: one of the three entries of NB has to name T.
            const bool back = std::abs(tb.v(nb, 1)) == t || std::abs(tb.v(nb, 2)) == t ||
                              std::abs(tb.v(nb, 3)) == t;
            const auto report = [&] {
                rt::writef(kUnit, "(' CONTO2(1) : ELEMENTS ',I6,' ET ',I6)", t, nb);
                tb.lines(t);
                tb.lines(nb);
            };
            if (!back) {
                report();
                base::tilt();
            }
            // The vertex order is compared when T lies across side 3 of NB; across its sides 1 and
            // 2 the return link is the only condition.
            if (std::abs(tb.v(nb, 3)) == t) {
                const std::int32_t a1 = std::abs(tb.g(t, nface[i - 1][0]));
                const std::int32_t b1 = std::abs(tb.g(t, nface[i - 1][1]));
                const std::int32_t a2 = std::abs(tb.g(nb, nface[2][0]));
                const std::int32_t b2 = std::abs(tb.g(nb, nface[2][1]));
                // For T = (1, 2, 3) and I = 1, A1 = 3 and B1 = 2. A neighbour (3, 2, 4) has A2 = 2
                // and B2 = 3 on its side 3, which agrees; (2, 3, 4) would go round the other way
                // and is reported.
                if (a1 != b2 || b1 != a2) {
                    report();
                    rt::writef(kUnit, "(' FACE : ',2I6,' ET ',2I6)", a1, b1, a2, b2);
                    base::tilt();
                }
            }
        }
    }
    rt::writef(kUnit, "(' CONTO2 : FERMETURE COMPLETE OK POUR ',I6,' ELEMENTS')", nt);
}

} // namespace tri
