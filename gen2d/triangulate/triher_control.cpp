// The control road of TRIH: the sizes of a control mesh, sampled on a regular grid, give the
// spacing of the points created along the free edges of the triangulation.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/control_road.h"
#include "gen2d/triangulate/driver_steps.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/recovery.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

constexpr const char* kPrefix = " %% ERREUR TRIHER : ";
constexpr float kBig = 16777215.0f;

// The size grid of the waves: the bounds widened by HMIN, then the steps, made coarser by 1.15
// until the grid and its sample arrays fit the BUDGET of words.
void grid_size(float& xo, float& yo, float& x1, float& y1, float hmin, std::int64_t budget,
               std::int32_t npmax, std::int32_t& longx, std::int32_t& longy) {
    xo = std::max(xo - hmin, 0.0f), yo = std::max(yo - hmin, 0.0f);
    x1 = std::min(x1 + hmin, kBig), y1 = std::min(y1 + hmin, kBig);
    const float deltax = x1 - xo, deltay = y1 - yo;
    rt::writel(6, " DELTAX, DELTAY ET HMIN ", deltax, deltay, hmin);
    std::int32_t ibloc = 0;
    float step = hmin;
    for (;;) {
        // At least one cell each way: a grid of no cell has no step.
        longx =
            std::max<std::int32_t>(1, static_cast<std::int32_t>(std::min(deltax / step, 1.0e9f)));
        longy =
            std::max<std::int32_t>(1, static_cast<std::int32_t>(std::min(deltay / step, 1.0e9f)));
        rt::writel(6, " HMIN IBLOC ", step, longx, longy, deltax, deltay);
        longx = std::max<std::int32_t>(1, static_cast<std::int32_t>(deltax / (deltax / longx)));
        step = deltay / longy;
        longy = std::max<std::int32_t>(1, static_cast<std::int32_t>(deltay / step));
        rt::writel(6, " HMIN IBLOC ", longx, longy, ibloc);
        const std::int64_t need = 3LL * std::max(longx, longy) +
                                  2LL * (std::int64_t(longx) + 1) * (std::int64_t(longy) + 1);
        // A budget that no grid fits ends with the coarsest grid: one cell.
        if (need <= budget || (longx == 1 && longy == 1)) break;
        step *= 1.15f;
        rt::writel(6, " ** WARNING TRIHER : PAS DE LA GRILLE GROSSI.");
        rt::writel(6, "                   ", step, static_cast<long long>(budget), npmax, ibloc);
        ++ibloc;
    }
    if (ibloc > 11) {
        rt::writel(6, " ** WARNING TRIHER : LE PAS DE LA GRILLE ");
        rt::writel(6, " A ETE GROSSI  ", step, static_cast<long long>(budget), npmax, ibloc);
        rt::writel(6, " ** QUADTREE PREFERABLE");
        rt::writel(6, " NON PREVU, ON CONTINUE NEANMOINS !! ");
    }
}

} // namespace

void triher_control(base::SuperArray& M, const ControlFiles& f, const TrihControl& c,
                    std::int32_t& nt, std::int32_t& np, std::int32_t& ng, EdgeHash& hash) {
    const std::int32_t ntmax = c.ntmax, npmax = c.npmax, nbrint = c.nbrint;
    const std::int32_t np0 = c.nbrnoe + nbrint;
    auto geo = M.ints(c.igeo, 3LL * ntmax);
    auto voi = M.ints(c.ivoi, 3LL * ntmax);
    auto cen = M.reals(c.icen, 2LL * ntmax);
    auto ray = M.reals(c.iray, ntmax);
    const std::int64_t laaz = 3 * std::max<std::int64_t>(ntmax, 200);
    auto aaz = M.ints(c.iaaz, laaz);
    auto det = M.ints(c.idet, 2LL * ntmax);
    auto sav = M.reals(c.isav, 2LL * np0);
    const float a1x = boitev.ax(), b1x = boitev.bx(), a1y = boitev.ay(), b1y = boitev.by();

    // C1: the imposed edges recovered and the exterior marked, checked as on the normal road.
    const std::int32_t ibre = create(M, 1, ":BRE", std::max(2LL * c.nbrnoe, 1LL));
    {
        auto bre = M.ints(ibre, std::max(2LL * c.nbrnoe, 1LL));
        std::copy_n(c.are.begin(), std::min<std::size_t>(bre.size(), c.are.size()), bre.begin());
    }
    std::int32_t mode = 1;
    trihe1(M, words(ntmax), npmax, c.cor, geo, cen, ray, voi, aaz, sav, c.cor, mode, c.are, c.nbare,
           nt, np, np0);
    check_recovery(mode, geo, voi, nt, c.are, c.nbare, c.nbrnoe, nbrint, np, kPrefix);
    {
        auto bre = M.ints(ibre, std::max(2LL * c.nbrnoe, 1LL));
        std::copy_n(bre.begin(), std::min<std::size_t>(bre.size(), c.are.size()), c.are.begin());
    }
    base::tuer(":BRE", M);

    // C2: the scaled points of the first triangulation kept; the free slots filled.
    const std::int32_t npk = np;
    const std::int32_t isaw = create(M, 2, ":SAW", 2LL * npk);
    std::copy_n(c.cor.begin(), 2 * std::size_t(npk), M.reals(isaw, 2LL * npk).begin());
    const std::int32_t ntold = nt;
    for (std::int32_t t = 1; t <= ntold && t <= nt; ++t)
        if (geo[3 * std::size_t(t) - 3] == 0) taslo2(geo, voi, cen, ray, nt, t);

    // C3 to C9: the control mesh glued to the exterior.
    glue_control(M, f, c.cor, c.igeo, c.ivoi, c.ipoi, ntmax, npmax, nt, np);
    geo = M.ints(c.igeo, 3LL * ntmax);
    voi = M.ints(c.ivoi, 3LL * ntmax);
    auto poi = M.reals(c.ipoi, npmax);

    // C10: the smallest size and a copy of the glued triangulation for the size grid.
    const std::int32_t npg = np, ntg = nt;
    float hmin = kBig;
    for (std::int32_t k = 0; k < npg; ++k)
        if (poi[std::size_t(k)] > 0.0001f) hmin = std::min(hmin, poi[std::size_t(k)]);
    const std::int32_t isco = create(M, 2, ":SCO", 2LL * npg + 2);
    const std::int32_t ispo = create(M, 2, ":SPO", npg);
    const std::int32_t isge = create(M, 1, ":SGE", 3LL * ntg);
    const std::int32_t isvo = create(M, 1, ":SVO", 3LL * ntg);
    std::copy_n(c.cor.begin(), 2 * std::size_t(npg), M.reals(isco, 2LL * npg + 2).begin());
    std::copy_n(poi.begin(), npg, M.reals(ispo, npg).begin());
    std::copy_n(geo.begin(), 3 * std::size_t(ntg), M.ints(isge, 3LL * ntg).begin());
    std::copy_n(voi.begin(), 3 * std::size_t(ntg), M.ints(isvo, 3LL * ntg).begin());

    // C11: the boundary resampled at the glued sizes.
    const std::int32_t h = static_cast<std::int32_t>(std::max<std::int64_t>(ntmax, 200) / 2);
    const std::int32_t inrs = create(M, 1, ":NRS", h), inra = create(M, 1, ":NRA", h);
    std::int32_t isax = create(M, 2, ":SAX", 2LL * h);
    std::int32_t ibaz = create(M, 1, ":BAZ", 2LL * h);
    const std::int32_t itax = create(M, 2, ":TAX", 2LL * (np0 + 4) + 10);
    const std::int32_t iuax = create(M, 2, ":UAX", np0 + 9);
    const std::int32_t ivax = create(M, 1, ":VAX", np0 + 9);
    const std::int32_t iwax = create(M, 1, ":WAX", np0 + 9);
    ng = 0;
    tribou(c.are, c.nbare, M.reals(c.ipoi, npmax), c.nof, c.ofa, M.ints(inrs, h), M.ints(inra, h),
           0, c.nbrnoe, nbrint, sav, M.reals(isaw, 2LL * npk), M.reals(isax, 2LL * h),
           M.reals(itax, 2LL * (np0 + 4) + 10), M.reals(iuax, np0 + 9), M.ints(ivax, np0 + 9),
           M.ints(iwax, np0 + 9), M.ints(ibaz, 2LL * h), h, ng, 0);
    for (const char* name : {":VAX", ":WAX", ":TAX", ":UAX"})
        base::tuer(name, M);
    ibaz = create(M, 1, ":BAZ", 2LL * ng);
    const std::int32_t icaz = create(M, 1, ":CAZ", 2LL * ng);
    const std::int64_t lsax = 2LL * (ng + nbrint + 12);
    isax = create(M, 2, ":SAX", lsax);
    if (static_cast<std::int64_t>(ng) + nbrint + 12 > npmax) {
        rt::writel(base::iinfo("IMPRIMANTE"), " %% ERREUR TRIHER: NPT = ", ng + nbrint + 12,
                   " POUR ", npmax, " POINTS MAXIMUM");
        base::stop_error();
    }

    // C12: the glued points without the four leading slots; the hash of the glued edges.
    const std::int32_t npold = ng + nbrint;
    {
        auto sax = M.reals(isax, lsax);
        for (std::int32_t k = 1; k <= npold; ++k) {
            sax[2 * std::size_t(k) - 2] = sax[2 * std::size_t(k + 4) - 2];
            sax[2 * std::size_t(k) - 1] = sax[2 * std::size_t(k + 4) - 1];
        }
    }
    np = npold;
    hash = glued_hash(M, M.ints(ibaz, 2LL * ng), ng, np, M.ints(inra, h));

    // C13: the second triangulation, its edges recovered and checked.
    std::int32_t nt2 = 0;
    trihe0(M, words(ntmax), npmax, M.reals(isax, lsax), geo, cen, ray, voi, aaz, det, nt2, np,
           hash.nlib, hash.tcar, hash.nhead, hash.tca2);
    nt = nt2;
    std::copy_n(M.ints(ibaz, 2LL * ng).begin(), 2 * std::size_t(ng),
                M.ints(icaz, 2LL * ng).begin());
    base::tuer(":BAZ", M);
    auto caz = M.ints(icaz, 2LL * ng);
    mode = 1;
    trihe1(M, words(ntmax), npmax, M.reals(isax, lsax), geo, cen, ray, voi, aaz, sav, c.cor, mode,
           caz, ng, nt, np, npold);
    check_recovery(mode, geo, voi, nt, caz, ng, ng, nbrint, np, kPrefix);
    std::copy_n(M.reals(isax, lsax).begin(), 2 * std::size_t(npold + 12), c.cor.begin());
    base::tuer(":SAX", M);

    // C14: the bounds of the size grid, the box points left out.
    float xo = kBig, yo = kBig, x1 = 0, y1 = 0;
    for (std::int32_t k = 5; k <= npold + 4; ++k) {
        const float x = c.cor[2 * std::size_t(k) - 2], y = c.cor[2 * std::size_t(k) - 1];
        xo = std::min(xo, x), x1 = std::max(x1, x);
        yo = std::min(yo, y), y1 = std::max(y1, y);
    }
    rt::writel(6, " XO YO X1 Y1 ", xo, yo, x1, y1);
    const std::int32_t iaret = create(M, 1, ":ARETES", 4LL * ntmax);

    // C15: the size grid filled from the glued triangulation, then the waves.
    std::int32_t iadr = 0, lmax = 0;
    base::maxtam(M, iadr, lmax);
    const std::int64_t budget = std::min<std::int64_t>(
        6LL * npmax, std::int64_t(lmax) - std::int64_t(c.nchain) * npmax - 100);
    std::int32_t longx = 1, longy = 1;
    grid_size(xo, yo, x1, y1, hmin, budget, npmax, longx, longy);
    const std::int64_t nodes = (std::int64_t(longx) + 1) * (std::int64_t(longy) + 1);
    const std::int32_t iwei = create(M, 2, ":WEI", nodes);
    const std::int32_t itet = create(M, 1, ":TET", nodes);
    const std::int32_t imak = create(M, 1, ":MAK", ntmax);
    concon(xo, yo, x1, y1, M.reals(ispo, npg), M.reals(isco, 2LL * npg + 2), npg,
           M.reals(iwei, nodes), longx, longy, M.ints(isge, 3LL * ntg), M.ints(isvo, 3LL * ntg),
           ntg, M.ints(imak, ntmax), ntmax);
    for (const char* name : {":MAK", ":SCO", ":SPO", ":SGE", ":SVO"})
        base::tuer(name, M);
    const std::int32_t maxechan = std::max(longx, longy);
    const std::int32_t iech = create(M, 2, ":ECHAN", 2LL * maxechan);
    const std::int32_t ihech = create(M, 2, ":HECHAN", maxechan);
    const std::int32_t ichai = create(M, 1, ":CHAINE", std::int64_t(c.nchain) * npmax);
    trihea(ntmax, npmax, c.cor, M.reals(c.ipoi, npmax), M.reals(iwei, nodes), M.ints(itet, nodes),
           longx, longy, geo, cen, ray, voi, aaz, det, c.iopt, c.npropa, M.ints(iaret, 4LL * ntmax),
           nt, np, nbrint, M.ints(icaz, 2LL * ng), ng, xo, yo, x1, y1, hmin,
           M.reals(iech, 2LL * maxechan), M.reals(ihech, maxechan), maxechan,
           M.ints(ichai, std::int64_t(c.nchain) * npmax), c.nchain, hash.nlib, hash.tcar,
           hash.nhead, hash.tca2);
    for (const char* name : {":CAZ", ":ARETES", ":CHAINE", ":ECHAN", ":HECHAN", ":WEI", ":TET",
                             ":SAW", ":POI", ":RAY", ":CEN", ":VOI", ":DET", ":ARE", ":AAZ"})
        base::tuer(name, M);

    // C16: the second scaling composed with the first; the box points leave the numbering.
    const float a2x = boitev.ax(), b2x = boitev.bx(), a2y = boitev.ay(), b2y = boitev.by();
    boitev.ax() = a2x * a1x, boitev.bx() = a2x * b1x + b2x;
    boitev.ay() = a2y * a1y, boitev.by() = a2y * b1y + b2y;
    drop_unused_points(c.cor, geo, nt, np, npold + 13);
    trifr3(1, c.cor, geo, sav, c.cor, nt, np, npold);
}

} // namespace tri
