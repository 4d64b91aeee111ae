// The imposed-edge hash and the driver of the edge recovery (modes 1 to 3 of trihe1).
#include <algorithm>
#include <numeric>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

using gen2d::wd;

void trih00(std::span<std::int32_t> are, std::int32_t& nare, std::int32_t& nlib,
            std::span<std::int32_t> tcar, std::span<std::int32_t> tca2, std::int32_t nhead) {
    const int imp = base::iinfo("IMPRIMANTE");
    for (std::int64_t k = 1; k <= nhead; ++k)
        wd(tca2, k, "TRIH00") = 0;
    for (std::int64_t k = 1; k <= 2LL * nare; ++k)
        wd(tcar, k, "TRIH00") = 0;
    nlib = 0;
    const std::int32_t given = nare;
    std::int32_t slot = 1, ndup = 0;
    for (std::int32_t examined = 0; examined < given; ++examined) {
        const std::int32_t a = wd(are, 2LL * slot - 1, "TRIH00");
        const std::int32_t b = wd(are, 2LL * slot, "TRIH00");
        const std::int32_t low = std::min(a, b);
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        std::int32_t e = wd(tca2, sum, "TRIH00");
        while (e != 0 && wd(tcar, 2LL * e - 1, "TRIH00") != low)
            e = wd(tcar, 2LL * e, "TRIH00");
        if (e != 0) {
            // The same edge again: reported, then the edges after it move down one slot.
            if (++ndup <= 31)
                rt::writef(imp, "('%% TRIH00 : DEUX FOIS LA MEME ARETE IMPOSEE :',2(1X,I10))", a,
                           b);
            for (std::int64_t k = 2LL * slot - 1; k <= 2LL * nare - 2; ++k)
                wd(are, k, "TRIH00") = wd(are, k + 2, "TRIH00");
            --nare;
        } else {
            ++nlib;
            wd(tcar, 2LL * nlib - 1, "TRIH00") = low;
            wd(tcar, 2LL * nlib, "TRIH00") = wd(tca2, sum, "TRIH00");
            wd(tca2, sum, "TRIH00") = nlib;
            ++slot;
        }
    }
}

namespace {

// The key of an edge: max x (NP + 1) + min, in 64 bits so that no point count can make two
// edges share a key.
std::int64_t edge_key(std::int32_t a, std::int32_t b, std::int32_t np) {
    return static_cast<std::int64_t>(std::max(a, b)) * (static_cast<std::int64_t>(np) + 1) +
           std::min(a, b);
}

// A side of the triangulation: its key and where it lies.
struct Side {
    std::int64_t key;
    std::int32_t t, j;
};

// The keys of all sides of triangles 1 to NT (side 3, 1, 2 of each triangle in turn), sorted,
// the first of equal keys kept. Marked triangles count by the absolute value of word 1.
std::vector<Side> side_keys(std::span<std::int32_t> geo, std::int32_t nt, std::int32_t np) {
    std::vector<Side> sides;
    sides.reserve(3 * static_cast<std::size_t>(std::max(nt, 0)));
    for (std::int32_t t = 1; t <= nt; ++t) {
        const std::int32_t v1 = std::abs(vtx(geo, t, 1)), v2 = vtx(geo, t, 2), v3 = vtx(geo, t, 3);
        if (v1 == 0) continue; // a free slot has no sides
        sides.push_back({edge_key(v1, v2, np), t, 3});
        sides.push_back({edge_key(v2, v3, np), t, 1});
        sides.push_back({edge_key(v3, v1, np), t, 2});
    }
    std::stable_sort(sides.begin(), sides.end(),
                     [](const Side& x, const Side& y) { return x.key < y.key; });
    sides.erase(std::unique(sides.begin(), sides.end(),
                            [](const Side& x, const Side& y) { return x.key == y.key; }),
                sides.end());
    return sides;
}

// Mode 3: every point back in the caller's coordinates, the box corners first.
void caller_coordinates(std::span<const float> sav, std::span<float> xyout, std::int32_t np,
                        std::int32_t np0) {
    const float corners[4][2] = {{boitev.xmin(), boitev.ymin()},
                                 {boitev.xmax(), boitev.ymin()},
                                 {boitev.xmax(), boitev.ymax()},
                                 {boitev.xmin(), boitev.ymax()}};
    for (std::int32_t k = 1; k <= 4; ++k) {
        px(xyout, k) = corners[k - 1][0];
        py(xyout, k) = corners[k - 1][1];
    }
    for (std::int32_t k = 1; k <= np0; ++k) {
        px(xyout, k + 4) = px(sav, k);
        py(xyout, k + 4) = py(sav, k);
    }
    for (std::int32_t k = np0 + 5; k <= np; ++k) {
        px(xyout, k) = (px(xyout, k) - boitev.bx()) / boitev.ax();
        py(xyout, k) = (py(xyout, k) - boitev.by()) / boitev.ay();
    }
}

// Mode 2: the triangles among the caller's points only, renumbered as the caller's.
void plain_triangulation(std::span<float> xy, std::span<std::int32_t> geo, std::span<float> cen,
                         std::span<float> ray, std::span<std::int32_t> voi,
                         std::span<const float> sav, std::span<float> xyout, std::int32_t& nt,
                         std::int32_t& np, std::int32_t np0) {
    (void)xy;
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (vtx(geo, t, 1) < 1) continue;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int32_t v = vtx(geo, t, k);
            if (v < 5 || (v > np0 + 4 && v <= np0 + 12)) {
                vtx(geo, t, 1) = -1;
                break;
            }
        }
    }
    tass2b(geo, voi, nt, cen, ray);
    for (std::int32_t k = 1; k <= 2 * np0; ++k)
        wd(xyout, k, "TRIHE1") = wd(sav, k, "TRIHE1");
    np = np0;
    for (std::int64_t k = 1; k <= 3LL * nt; ++k)
        wd(geo, k, "TRIHE1") -= 4;
}

} // namespace

void trihe1(base::SuperArray& M, std::int32_t ntmax, std::int32_t npmax, std::span<float> xy,
            std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<std::int32_t> voi, std::span<std::int32_t> aaz, std::span<const float> sav,
            std::span<float> xyout, std::int32_t& mode, std::span<std::int32_t> are,
            std::int32_t nare, std::int32_t& nt, std::int32_t& np, std::int32_t np0) {
    (void)npmax;
    if (mode == 2) {
        plain_triangulation(xy, geo, cen, ray, voi, sav, xyout, nt, np, np0);
        return;
    }
    if (mode == 3) {
        caller_coordinates(sav, xyout, np, np0);
        return;
    }
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    if (bavard > 3) rt::writef(imp, "(' DEBUT TRAITEMENT FRONTIERE')");

    (void)M;
    // Imposed keys, sorted with their pairs; the first of equal keys is kept.
    std::vector<std::int32_t> order(static_cast<std::size_t>(std::max(nare, 0)));
    std::iota(order.begin(), order.end(), 1);
    std::vector<std::int64_t> ikey(order.size() + 1);
    for (std::int32_t e = 1; e <= nare; ++e)
        ikey[static_cast<std::size_t>(e)] =
            edge_key(wd(are, 2LL * e - 1, "TRIHE1"), wd(are, 2LL * e, "TRIHE1"), np);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        return ikey[static_cast<std::size_t>(x)] < ikey[static_cast<std::size_t>(y)];
    });
    std::vector<std::int32_t> pairs;
    std::vector<std::int64_t> keys;
    for (std::int32_t e : order) {
        const std::int64_t k = ikey[static_cast<std::size_t>(e)];
        if (!keys.empty() && keys.back() == k) continue;
        keys.push_back(k);
        pairs.push_back(wd(are, 2LL * e - 1, "TRIHE1"));
        pairs.push_back(wd(are, 2LL * e, "TRIHE1"));
    }
    const std::int32_t nu = static_cast<std::int32_t>(keys.size());
    for (std::int32_t k = 1; k <= 2 * nu; ++k)
        wd(are, k, "TRIHE1") = pairs[static_cast<std::size_t>(k - 1)];

    // Missing edges are found by merging the imposed keys with the sorted side keys; after a
    // round in which every missing edge was forced the check is made again.
    // Forcing one edge may push another out: when edges are still found missing after this
    // many rounds, the forcing goes round in circles and the edges count as lost.
    constexpr std::int32_t kRounds = 20;
    std::vector<Side> sides;
    for (std::int32_t round = 1;; ++round) {
        sides = side_keys(geo, nt, np);
        std::vector<std::int32_t> missing;
        std::size_t s = 0;
        for (std::int32_t e = 1; e <= nu; ++e) {
            const std::int64_t k = keys[static_cast<std::size_t>(e - 1)];
            while (s < sides.size() && sides[s].key < k)
                ++s;
            if (s >= sides.size() || sides[s].key != k) missing.push_back(e);
        }
        if (missing.empty()) break;
        if (round > kRounds) {
            rt::writef(6, "(' %% NOMBRE D''ARETES ENCORE PERDUES             : ',I8)",
                       static_cast<std::int32_t>(missing.size()));
            mode = 3;
            caller_coordinates(sav, xyout, np, np0);
            return;
        }
        rt::writef(6, "(' %% NOMBRE D''ARETES REELLES PERDUES            : ',I8)",
                   static_cast<std::int32_t>(missing.size()));
        std::int32_t left = 0;
        for (std::int32_t e : missing) {
            const std::int32_t ia = wd(are, 2LL * e - 1, "TRIHE1"), ib = wd(are, 2LL * e, "TRIHE1");
            rt::writef(6, "(' ** TRIHE1 : TRAITEMENT POUR L''ARETE MANQUANTE : ',2I8)", ia, ib);
            std::int32_t ierr = 0;
            forare(voi, geo, xy, cen, ray, nt, np, aaz, ia, ib, ierr);
            if (ierr != 0) ++left;
        }
        rt::writef(6, "(' %% NOMBRE D''ARETES ENCORE PERDUES             : ',I8)", left);
        if (left != 0) {
            mode = 3;
            caller_coordinates(sav, xyout, np, np0);
            return;
        }
    }

    // Marking: the neighbour entries across each imposed edge become negative and EDGEOF
    // remembers the edge of each triangle on it.
    const auto edgeof = aaz;
    for (std::int32_t t = 1; t <= nt; ++t)
        wd(edgeof, t, "TRIHE1") = 0;
    std::size_t s = 0;
    for (std::int32_t e = 1; e <= nu; ++e) {
        const std::int64_t k = keys[static_cast<std::size_t>(e - 1)];
        while (s < sides.size() && sides[s].key < k)
            ++s;
        if (s >= sides.size() || sides[s].key != k) continue;
        const std::int32_t t = sides[s].t, j = sides[s].j;
        const std::int32_t a = std::abs(nbr(voi, t, j));
        if (a == 0) continue;
        nbr(voi, t, j) = -a;
        wd(edgeof, t, "TRIHE1") = e;
        const std::int32_t p = std::abs(vtx(geo, t, next3(j))),
                           q = std::abs(vtx(geo, t, next3(next3(j))));
        bool partner = false;
        for (std::int32_t i = 1; i <= 3; ++i) {
            const std::int32_t u = std::abs(vtx(geo, a, next3(i))),
                               w = std::abs(vtx(geo, a, next3(next3(i))));
            if (std::min(u, w) == std::min(p, q) && std::max(u, w) == std::max(p, q)) {
                nbr(voi, a, i) = -t;
                wd(edgeof, a, "TRIHE1") = e;
                partner = true;
                break;
            }
        }
        if (!partner) rt::writel(6, " %% TETHB1 : ERREUR 1 ");
    }
    // The flood's stack lies in AAZ after the NTMAX words that EDGEOF may take.
    const std::size_t from = std::min(aaz.size(), static_cast<std::size_t>(std::max(ntmax, 0)));
    std::int32_t iflag = 0;
    rchfr2(voi, geo, cen, ray, nt, edgeof, aaz.subspan(from), are, iflag);
    if (bavard > 1) rt::writef(imp, "(' FIN TRAITEMENT FRONTIERE')");
}

} // namespace tri
