// The passes of TRIH's normal road: sweep, insertion, quality, corner swaps and smoothing.
#include "gen2d/triangulate/interior_points.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "base/info.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/point_sizes.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

using gen2d::wd;

namespace {

constexpr std::int32_t kCells = 128;
// The head table of the point cell grid, kept from one call to the next.
std::array<std::int32_t, (kCells + 1) * (kCells + 1)> tete{};

// A span of N words of S from word FROM (1-based), or what is left of S.
template <class T> std::span<T> from_word(std::span<T> s, std::int64_t from) {
    const auto at = static_cast<std::size_t>(std::max<std::int64_t>(from - 1, 0));
    return at <= s.size() ? s.subspan(at) : std::span<T>{};
}

} // namespace

// Swaps the corner triangles (two sides without a live neighbour); true when one was met.
bool corner_swaps(std::span<float> xy, std::span<std::int32_t> geo, std::span<std::int32_t> voi,
                  std::int32_t nt) {
    bool met = false;
    for (std::int32_t i = 1; i <= nt; ++i) {
        if (vtx(geo, i, 1) <= 0) continue;
        std::int32_t outer = 0, kk = 0;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int32_t n = nbr(voi, i, k);
            if (n == 0 || vtx(geo, n, 1) < 1)
                ++outer;
            else
                kk = k;
        }
        if (outer != 2) continue;
        met = true;
        const std::int32_t j = nbr(voi, i, kk), va = vtx(geo, i, kk);
        std::int32_t vb = 0;
        for (std::int32_t k = 1; k <= 3; ++k)
            if (nbr(voi, j, k) == i) vb = std::abs(vtx(geo, j, k));
        std::int32_t ires = 0;
        swacoi(i, j, geo, voi, xy, va, vb, ires);
    }
    return met;
}

// Smooths the points FIRST to LAST that lie in the triangulation: a triangle of each (the
// last one met in table order wins; TRIANGLE_OF holds one word per point from FIRST), its
// ball, then regpoi; MOVED is told of each point smoothed.
void smooth_points(std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
                   std::span<std::int32_t> voi, std::span<float> xy, std::span<float> poi,
                   std::int32_t nt, std::int32_t first, std::int32_t last,
                   std::span<std::int32_t> triangle_of,
                   const std::function<void(std::int32_t)>& moved) {
    const auto slot = [&](std::int32_t p) -> std::int32_t& {
        return wd(triangle_of, static_cast<std::int64_t>(p - first) + 1, "TRIHE2");
    };
    for (std::int32_t p = first; p <= last; ++p)
        slot(p) = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (vtx(geo, t, 1) <= 0) continue;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int32_t v = vtx(geo, t, k);
            if (v >= first && v <= last) slot(v) = t;
        }
    }
    std::vector<std::int32_t> ball(static_cast<std::size_t>(std::max(nt, 1)));
    for (std::int32_t p = first; p <= last; ++p) {
        const std::int32_t t = slot(p);
        if (t == 0) continue;
        ball[0] = t;
        std::int32_t n = 0, moved_p = 0;
        taspoi(geo, nt, voi, p, ball, n);
        regpoi(geo, cen, ray, ball, n, xy, poi, p, 64, 1.0f, moved_p);
        moved(p);
    }
}

void trihe2(std::int32_t ntmax, std::int32_t npmax, std::span<float> xy, std::span<float> poi,
            std::span<std::int32_t> geo, std::span<float> cen, std::span<float> ray,
            std::span<std::int32_t> voi, std::span<std::int32_t> aaz, std::span<std::int32_t> det,
            std::int32_t iopt, std::int32_t npropa, std::span<const std::int32_t> are,
            std::int32_t nbare, std::int32_t& nt, std::int32_t& np, std::int32_t nbrint,
            std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    if (iopt == 0) {
        tass2b(geo, voi, nt, cen, ray);
        return;
    }
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    v2dini.eps = 0.001953125f;
    // Sizes of all points; AAZ lends its words as the real weights of inipo2.
    const std::span<float> weights(reinterpret_cast<float*>(aaz.data()), aaz.size());
    inipo2(are, nbare, np, nbrint, weights, xy, poi);
    // The box corners have no size: the filter ignores them like the auxiliary points.
    for (std::int32_t k = 1; k <= 4; ++k)
        wd(poi, k, "TRIHE2") = 0;
    raise_small_sizes(poi, 5, np);
    PointFilter grid(tete, kCells, kCells,
                     aaz.first(std::min(aaz.size(), static_cast<std::size_t>(npmax))), npmax);
    grid.build(xy, poi, np);

    for (std::int64_t k = 1; k <= 2LL * ntmax; ++k)
        wd(det, k, "TRIHE2") = 0;
    std::int32_t itime = 0;
    const std::int32_t kind = npropa < 0 ? 1 : 0;
    const float raison = static_cast<float>(std::abs(npropa) - 1) / 20.0f + 1.0f;
    std::int32_t tstart = nt;
    if (bavard > 3) {
        rt::writef(imp, "(' DEBUT CREATION DES POINTS INTERNES')");
        rt::writef(imp,
                   kind == 1 ? "(' PROGRESSION ARITHMETIQUE ')" : "(' PROGRESSION GEOMETRIQUE ')");
        rt::writef(imp, "(' RAISON DE LA PROGRESSION : ',F15.7)", raison);
    }
    const auto list = from_word(aaz, static_cast<std::int64_t>(ntmax) + 1);
    const auto stamp = det.first(std::min(det.size(), static_cast<std::size_t>(ntmax)));
    const auto wvert = from_word(det, static_cast<std::int64_t>(ntmax) + 1);
    float qmin = 0, qmax = 0;

    for (std::int32_t ipass = 0; ipass < 3; ++ipass) {
        const std::int32_t npass0 = np;
        std::int32_t it = 1, nacc = 0;
        std::string status;
        bool short_of_room = false;
        for (;;) {
            std::int32_t nnew = 0;
            strate(xy, poi, geo, voi, it, kind, raison, nt, np, npass0, ntmax, npmax, status, nnew,
                   grid, nlib, tcar, nhead, tca2);
            if (status == "FIN   ") break;
            if (status != "INSERT") {
                short_of_room = true;
                break;
            }
            nacc += nnew;
            ++it;
        }
        // Every point kept in this pass is inserted, also when the room ran out: a point
        // counted in NP always lies in the triangulation or has at least been tried.
        trian2_sequence(npass0 + 1, np, itime, tstart, nt, xy, geo, voi, cen, ray, list, stamp,
                        wvert, ntmax, npmax, bavard, nlib, tcar, nhead, tca2);
        if (bavard > 3)
            rt::writef(imp, "(' FIN INSERTION DES ',I8,' POINTS INTERNES CREES')", nacc);
        mesqua(xy, geo, 1, nt, qmin, qmax);
        const bool last = nacc == 0 || qmax <= 1.98f || short_of_room;
        if (last && corner_swaps(xy, geo, voi, nt)) mesqua(xy, geo, 1, nt, qmin, qmax);
        if (qmax > 1.98f) {
            if (bavard > 3) rt::writef(imp, "(' OPTIMISATION INTERNE')");
            // A point whose insertion failed has no triangle and is not smoothed.
            smooth_points(geo, cen, ray, voi, xy, poi, nt, npass0 + 1, np,
                          from_word(aaz, static_cast<std::int64_t>(npmax) + npass0 + 1),
                          [&](std::int32_t p) { grid.moved(xy, poi, p); });
        }
        if (last) break;
    }
    tass2b(geo, voi, nt, cen, ray);
    mesqua(xy, geo, 1, nt, qmin, qmax);
}

} // namespace tri
