// Gluing of a control mesh to the exterior triangles of the first triangulation: the boundary
// points of both are matched by their place in one sort order, the control nodes inside take
// new numbers, and the neighbours of the whole are built again.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/heap_sort.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

std::int32_t create(base::SuperArray& M, std::int32_t itype, std::string_view nom, std::int64_t n) {
    std::int32_t iadr = 1, iexist = 0;
    base::readre(itype, nom, iadr, static_cast<std::int32_t>(std::max<std::int64_t>(n, 0)), M,
                 iexist);
    return iadr;
}

// The boundary points of a triangle table: the ends of the sides without neighbour, above
// FIRST - 1, marked in MARK (NP words) and listed increasingly in LIST; their count.
std::int32_t boundary_points(std::int32_t nt, std::int32_t np, std::span<const std::int32_t> tri,
                             std::span<const std::int32_t> nei, std::int32_t lowest,
                             std::span<std::int32_t> mark, std::span<std::int32_t> list) {
    std::fill_n(mark.begin(), np, 0);
    for (std::int32_t t = 1; t <= nt; ++t) {
        for (int i = 1; i <= 3; ++i) {
            if (nei[3 * std::size_t(t) - 4 + std::size_t(i)] != 0) continue;
            for (int j = 1; j <= 3; ++j) {
                if (j == i) continue;
                const std::int32_t p = tri[3 * std::size_t(t) - 4 + std::size_t(j)];
                if (p >= lowest && p <= np) mark[std::size_t(p) - 1] = p;
            }
        }
    }
    std::int32_t n = 0;
    for (std::int32_t p = 1; p <= np; ++p)
        if (mark[std::size_t(p) - 1] != 0) list[std::size_t(n++)] = p;
    return n;
}

// Sort keys of the listed points: x in steps of 128 scaled units (halves away from zero),
// y exactly.
void keys(std::span<float> cod, std::span<const std::int32_t> list, std::int32_t n,
          std::span<const float> cor) {
    for (std::int32_t c = 0; c < n; ++c) {
        const std::size_t p = std::size_t(list[std::size_t(c)]);
        cod[2 * std::size_t(c)] = std::round(cor[2 * p - 2] * 0.0078125f);
        cod[2 * std::size_t(c) + 1] = cor[2 * p - 1];
    }
}

[[noreturn]] void bad_control(std::int32_t t, std::int32_t q) {
    rt::writef(6, "(' %% ERREUR RECOEI : TRIANGLE DE CONTROLE',I10,' SOMMET',I10,' INCORRECT')", t,
               q);
    base::stop_error();
}

} // namespace

void heax2r(std::span<float> xy, std::span<std::int32_t> tag, std::int32_t n) {
    if (n < 2) return;
    heap_sort(
        n,
        [&](std::int32_t i, std::int32_t j) {
            const float xi = xy[2 * std::size_t(i) - 2], xj = xy[2 * std::size_t(j) - 2];
            return xi < xj || (xi == xj && xy[2 * std::size_t(i) - 1] < xy[2 * std::size_t(j) - 1]);
        },
        [&](std::int32_t i, std::int32_t j) {
            std::swap(xy[2 * std::size_t(i) - 2], xy[2 * std::size_t(j) - 2]);
            std::swap(xy[2 * std::size_t(i) - 1], xy[2 * std::size_t(j) - 1]);
            std::swap(tag[std::size_t(i) - 1], tag[std::size_t(j) - 1]);
        });
}

void recoei(base::SuperArray& M, std::int32_t /*ntmax*/, std::int32_t npmax, std::int32_t nt1,
            std::int32_t np1, std::span<const float> cor1, std::span<const std::int32_t> tri1,
            std::span<const std::int32_t> nei1, std::span<const float> val1, std::int32_t nt2,
            std::int32_t np2, std::span<const float> cor2, std::span<const std::int32_t> tri2,
            std::span<const std::int32_t> nei2, std::span<const float> val2, std::int32_t& nt,
            std::int32_t& np, std::span<float> cor, std::span<std::int32_t> tri,
            std::span<std::int32_t> nei, std::span<float> val, std::int32_t& ierr) {
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const std::int32_t level = base::iinfo("BAVARD");
    ierr = 0;
    // Tables that cannot hold what they are said to hold are a fault of the caller.
    if (nt1 < 0 || nt2 < 0 || np1 < 0 || np2 < 0 || tri1.size() / 3 < std::size_t(nt1) ||
        nei1.size() / 3 < std::size_t(nt1) || tri2.size() / 3 < std::size_t(nt2) ||
        nei2.size() / 3 < std::size_t(nt2) || cor1.size() / 2 < std::size_t(np1) ||
        val1.size() < std::size_t(np1) || cor2.size() / 2 < std::size_t(np2) ||
        val2.size() < std::size_t(np2) || tri.size() / 3 < std::size_t(nt1) + std::size_t(nt2) ||
        nei.size() / 3 < std::size_t(nt1) + std::size_t(nt2) || val.size() < std::size_t(np1)) {
        rt::writef(6, "(' %% ERREUR RECOEI : TABLEAUX TROP PETITS')");
        base::stop_error();
    }
    // Control nodes come from a file: every triangle must name nodes of the control mesh.
    for (std::int32_t t = 1; t <= nt2; ++t) {
        for (int j = 1; j <= 3; ++j) {
            const std::int32_t q = tri2[3 * std::size_t(t) - 4 + std::size_t(j)];
            if (q < 1 || q > np2) bad_control(t, q);
        }
    }
    const std::int32_t ipo1f = create(M, 1, "PO1F", np1), inud1 = create(M, 1, "NUD1", np1);
    const std::int32_t ipo2f = create(M, 1, "PO2F", np2);
    std::int32_t inud2 = create(M, 1, "NUD2", np2);
    for (std::int32_t k = 1; k <= np1; ++k)
        val[std::size_t(k) - 1] = val1[std::size_t(k) - 1];

    // Boundary points: mesh 1 without the box corners, the control mesh all of them.
    const std::int32_t n1 =
        boundary_points(nt1, np1, tri1, nei1, 5, M.ints(ipo1f, np1), M.ints(inud1, np1));
    std::int32_t inud1c = inud1;
    base::readre(1, "NUD1", inud1c, n1, M, ierr);
    ierr = 0;
    const std::int32_t n2 =
        boundary_points(nt2, np2, tri2, nei2, 1, M.ints(ipo2f, np2), M.ints(inud2, np2));
    if (n1 != n2) {
        rt::writel(imp, " %% RECOEI : FRONTIERES INCOMPATIBLES", n1, n2);
        ierr = 1;
        return;
    }

    // Both lists in one sort order; the c-th points of the two are glued together, once their
    // keys are seen to agree: a position in the sort alone would glue any two boundaries of
    // the same count, and points of different places would then be merged.
    const std::int32_t icod1 = create(M, 2, "COD1", 2LL * n1);
    keys(M.reals(icod1, 2 * n1), M.ints(inud1c, n1), n1, cor1);
    heax2r(M.reals(icod1, 2 * n1), M.ints(inud1c, n1), n1);
    const std::span<const float> sorted1 = M.reals(icod1, 2 * n1);
    const std::vector<float> keys1(sorted1.begin(), sorted1.end());
    keys(M.reals(icod1, 2 * n1), M.ints(inud2, n2), n2, cor2);
    heax2r(M.reals(icod1, 2 * n1), M.ints(inud2, n2), n2);
    const std::span<const float> sorted2 = M.reals(icod1, 2 * n1);
    const bool same = std::equal(keys1.begin(), keys1.end(), sorted2.begin());
    base::tuer("COD1", M);
    if (!same) {
        rt::writel(imp, " %% RECOEI : FRONTIERES INCOMPATIBLES", n1, n2);
        ierr = 1;
        return;
    }
    const std::int32_t ipoc2 = create(M, 1, ":POC2", np2);
    std::span<std::int32_t> poc2 = M.ints(ipoc2, np2);
    std::fill(poc2.begin(), poc2.end(), 0);
    for (std::int32_t c = 0; c < n1; ++c)
        poc2[std::size_t(M[inud2 + c]) - 1] = M[inud1c + c];

    // The control triangles after the exterior ones; inner control nodes numbered on.
    std::int32_t next = np1;
    const std::size_t room = std::min(cor.size() / 2, val.size());
    for (std::int32_t t = 1; t <= nt2; ++t) {
        for (int j = 1; j <= 3; ++j) {
            const std::size_t w2 = 3 * std::size_t(t) - 4 + std::size_t(j);
            const std::size_t w = 3 * (std::size_t(nt1) + std::size_t(t)) - 4 + std::size_t(j);
            const std::int32_t q = tri2[w2];
            const std::int32_t m = poc2[std::size_t(q) - 1];
            if (m > 0) {
                tri[w] = m;
                val[std::size_t(m) - 1] = val2[std::size_t(q) - 1];
            } else if (m < 0) {
                tri[w] = -m;
            } else {
                ++next;
                if (std::size_t(next) > room) {
                    rt::writef(6, "(' %% ERREUR RECOEI : PLUS DE PLACE POUR LES POINTS',I10)",
                               next);
                    base::stop_error();
                }
                poc2[std::size_t(q) - 1] = -next;
                tri[w] = next;
                cor[2 * std::size_t(next) - 2] = cor2[2 * std::size_t(q) - 2];
                cor[2 * std::size_t(next) - 1] = cor2[2 * std::size_t(q) - 1];
                val[std::size_t(next) - 1] = val2[std::size_t(q) - 1];
            }
        }
    }
    for (const char* name : {":POC2", "PO1F", "PO2F", "NUD1", "NUD2"})
        base::tuer(name, M);
    nt = nt1 + nt2;
    // Control nodes that no triangle uses get neither a number nor a place.
    np = next;

    const std::int32_t icod = create(M, 1, ":COD", 3LL * npmax);
    const std::int32_t iart = create(M, 1, ":ART", 3LL * nt);
    if (level > 2) {
        rt::writel(imp);
        rt::writel(imp, "(RECOEI) : CONSTRUCTION DES VOISINS CONT");
    }
    tabvoi(nt, tri, 3 * npmax, M.ints(icod, 3LL * npmax), M.ints(iart, 3LL * nt), nei);
    rt::writel(6, " fin recoei ");
    float qmin = 0, qmax = 0;
    mesqua(cor, tri, 1, nt, qmin, qmax);
    conto2(nt, tri, nei);
    base::tuer(":COD", M);
    base::tuer(":ART", M);
}

} // namespace tri
