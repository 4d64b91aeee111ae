// The interior points of TRIH's control road: waves of points along the free edges of the
// triangulation at the sizes of the control grid, inserted one by one, then the corner swaps
// and the smoothing of the created points.
#include <algorithm>
#include <string>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/interior_points.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/point_grid.h"
#include "gen2d/triangulate/point_sizes.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

// Work arrays are shared between steps: aaz serves first as point weights, then as the link chains
// and the insertion list, and det as two tables of ntmax words. The order of the calls below
// therefore matters.
void trihea(std::int32_t ntmax, std::int32_t npmax, std::span<float> xy, std::span<float> poi,
            std::span<const float> wei, std::span<std::int32_t> tet, std::int32_t longx,
            std::int32_t longy, std::span<std::int32_t> geo, std::span<float> cen,
            std::span<float> ray, std::span<std::int32_t> voi, std::span<std::int32_t> aaz,
            std::span<std::int32_t> det, std::int32_t iopt, std::int32_t /*npropa*/,
            std::span<std::int32_t> aretes, std::int32_t& nt, std::int32_t& np, std::int32_t nbrint,
            std::span<const std::int32_t> caz, std::int32_t ng, float xo, float yo, float x1,
            float y1, float hmin, std::span<float> echan, std::span<float> hechan,
            std::int32_t maxechan, std::span<std::int32_t> chaine, std::int32_t nchain,
            std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    if (iopt == 0) {
        tass2b(geo, voi, nt, cen, ray);
        return;
    }
    const std::int32_t imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    const std::size_t nt_words = std::size_t(std::max(ntmax, 0));
    if (aaz.size() < std::size_t(std::max(npmax, 0)) || det.size() < 2 * nt_words ||
        chaine.size() < std::size_t(std::max(np, 0)) * std::size_t(std::max(nchain, 1))) {
        rt::writef(6, "(' %% ERREUR TRIHEA : TABLEAUX TROP PETITS POUR ',I10,' POINTS')", np);
        base::stop_error();
    }
    // Sizes of the points from the glued boundary edges; AAZ lends its words as the weights.
    const std::span<float> weights(reinterpret_cast<float*>(aaz.data()), aaz.size());
    inipo2(caz, ng, np, nbrint, weights, xy, poi);
    // Reuses the words that inipo2 had as weights, so inipo2 must be finished before inicon fills
    // the chains.
    const std::span<std::int32_t> link = aaz.first(std::size_t(npmax));
    inicon(xy, np, tet, longx, longy, link, npmax);

    // Resets just the first word of each point's record; with nchain = 8, point 3 has its record
    // at word 16.
    for (std::int32_t p = 1; p <= np; ++p)
        chaine[std::size_t(p - 1) * std::size_t(nchain)] = 0;
    std::fill_n(det.begin(), 2 * nt_words, 0);
    // Lives outside the wave loop because the stamps in det are cleared once only; restarting it
    // at each wave would set it against stamps left by earlier ones.
    std::int32_t itime = 0;
    if (bavard > 3) rt::writef(imp, "(' DEBUT CREATION DES POINTS INTERNES')");
    // Points numbered above this are the ones created here, which keeps the given points out of
    // the smoothing.
    const std::int32_t npw0 = np;
    // This is 1/512, exact in a float. It is written to shared state and stays set after the
    // return.
    v2dini.eps = 0.001953125f;
    // The list starts at word ntmax, so it is clear of the link chains only while npmax does not
    // exceed ntmax.
    const auto list = aaz.size() > nt_words ? aaz.subspan(nt_words) : std::span<std::int32_t>{};
    const auto stamp = det.first(nt_words);
    const auto wvert = det.subspan(nt_words);

    // iwave counts the finished waves. Once it reaches 10, strata is skipped, ncree stays 0 and
    // the loop ends by the same test as when a wave creates no point.
    for (std::int32_t iwave = 0;;) {
        std::int32_t ncree = 0;
        if (iwave < 10) {
            rt::writel(imp, "NP = ", np);
            rt::writel(imp, " *****  (TRIHEA) VAGUE NUMERO ", iwave + 1);
            std::int32_t nar = 0;
            // Rebuilt for each wave, since the insertions change geo and voi. The limit is in
            // pairs, so aretes must have room for 4 * ntmax words.
            tabar2(geo, voi, nt, aretes, nar, 2 * ntmax, chaine, nchain);
            rt::writel(imp, " -----  AVEC ", nar, " ARETES LIBRES");
            std::string status;
            strata(xy, poi, geo, voi, aretes, nar, nt, np, ntmax, npmax, status, ncree, xo, yo, x1,
                   y1, hmin, tet, wei, longx, longy, link, echan, hechan, maxechan, chaine, nchain);
        }
        if (ncree < 1) break;
        rt::writel(imp, " INSERTION DE ", ncree, " SOMMETS");
        std::int32_t start = nt;
        // strata has already raised np, so the new points are the last ncree: with np going from
        // 100 to 120, points 101 to 120 are inserted.
        trian2_sequence(np - ncree + 1, np, itime, start, nt, xy, geo, voi, cen, ray, list, stamp,
                        wvert, ntmax, npmax, bavard, nlib, tcar, nhead, tca2);
        ++iwave;
    }
    rt::writel(imp, " PAS D'INSERTION DE SOMMETS");
    rt::writel(imp, " SWAPPING POUR ", nt, " TRIANGLES");
    corner_swaps(xy, geo, voi, nt);
    float qmin = 0, qmax = 0;
    mesqua(xy, geo, 1, nt, qmin, qmax);
    if (qmax > 1.85f) {
        if (bavard > 3) rt::writef(imp, "(' OPTIMISATION INTERNE')");
        // One entry more than there are created points, so the table is never empty, even when no
        // wave made a point.
        std::vector<std::int32_t> triangle_of(std::size_t(std::max(np - npw0, 0)) + 1);
        smooth_points(geo, cen, ray, voi, xy, poi, nt, npw0 + 1, np, triangle_of,
                      [](std::int32_t) {});
    }
    // Compaction can change nt, so it comes after the steps that work on the triangles, and the
    // quality is measured again over the new count.
    tass2b(geo, voi, nt, cen, ray);
    mesqua(xy, geo, 1, nt, qmin, qmax);
}

} // namespace tri
