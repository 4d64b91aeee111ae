// The TRIA driver on its normal road.
#include "gen2d/triangulate/trifro.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/control_road.h"
#include "gen2d/triangulate/driver_steps.h"
#include "gen2d/triangulate/front_step.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/point_sizes.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

using gen2d::wd;

namespace {

// The start of the driver's error messages.
constexpr const char* kPrefix = " %% ERREUR TRIFRO: ";
// Capacity of the candidate arrays of one front step.
constexpr std::int32_t kCandidates = 10000;
// Threshold of the regularisation on the worst 1/Q.
constexpr float kQualityThreshold = 1.98f;

// The stores of the front and its candidate arrays, created in M by name.
struct FrontArrays {
    FrontStores st;
    Candidates cand;
};

const char* const kNodeArrays[] = {":PIL", ":PCL", ":PIN", ":PFG", ":PFD", ":PTS",
                                   ":PCA", ":PSU", ":SCL", ":SIN", ":SFG", ":SFD"};
const char* const kItemArrays[] = {":SE1", ":SE2", ":SSU"};

FrontArrays create_front(base::SuperArray& M, std::int32_t npmax) {
    std::int32_t node[12], item[3];
    for (int k = 0; k < 12; ++k)
        node[k] = create(M, 1, kNodeArrays[k], npmax);
    for (int k = 0; k < 3; ++k)
        item[k] = create(M, 1, kItemArrays[k], 3LL * npmax);
    const std::int32_t inoc = create(M, 1, ":NOC", kCandidates);
    const std::int32_t ixyc = create(M, 2, ":XYC", 2 * kCandidates);
    const std::int32_t idis = create(M, 2, ":DIS", kCandidates);
    auto ints = [&](std::int32_t a) { return M.ints(a, npmax); };
    FrontArrays f;
    f.st.pil = ints(node[0]);
    f.st.pts.attach(npmax, ints(node[1]), ints(node[2]), ints(node[3]), ints(node[4]), 0);
    f.st.pts.item_cap = npmax;
    f.st.pts.pts = ints(node[5]);
    f.st.pts.pca = ints(node[6]);
    f.st.pts.psu = ints(node[7]);
    f.st.segs.attach(npmax, ints(node[8]), ints(node[9]), ints(node[10]), ints(node[11]), 0);
    f.st.segs.item_cap = 3 * npmax;
    f.st.segs.se1 = M.ints(item[0], 3LL * npmax);
    f.st.segs.se2 = M.ints(item[1], 3LL * npmax);
    f.st.segs.ssu = M.ints(item[2], 3LL * npmax);
    f.cand.cap = kCandidates;
    f.cand.noc = M.ints(inoc, kCandidates);
    f.cand.xyc = M.reals(ixyc, 2 * kCandidates);
    f.cand.dis = M.reals(idis, kCandidates);
    return f;
}

void free_front(base::SuperArray& M) {
    for (const char* name : kNodeArrays)
        base::tuer(name, M);
    for (const char* name : kItemArrays)
        base::tuer(name, M);
    for (const char* name : {":NOC", ":XYC", ":DIS"})
        base::tuer(name, M);
}

// The distance from (X, Y) to the segment from (XA, YA) to (XB, YB).
double segment_distance(double x, double y, double xa, double ya, double xb, double yb) {
    const double dx = xb - xa, dy = yb - ya, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - xa) * dx + (y - ya) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(x - xa - t * dx, y - ya - t * dy);
}

// Why a front stopped with a segment that admits no point. A given point closer to the
// boundary than a quarter of its size leaves no room between them for triangles of that size:
// each such point is named with its distance and its size. Otherwise the front is reported as
// not closed. SAV holds the caller's coordinates, ARE the NBARE imposed edges in the kernel's
// numbering, DIAM the sizes of the NBRINT given points.
void report_open_front(std::span<const float> sav, std::span<const std::int32_t> are,
                       std::int32_t nbare, std::int32_t nbrnoe, std::span<const float> diam) {
    const int imp = base::iinfo("IMPRIMANTE");
    bool named = false;
    for (std::size_t k = 0; k < diam.size(); ++k) {
        const std::int64_t q = nbrnoe + static_cast<std::int64_t>(k) + 1;
        const double x = px(sav, q), y = py(sav, q);
        double d = HUGE_VAL;
        for (std::int64_t e = 1; e <= nbare; ++e) {
            const std::int64_t a = wd(are, 2 * e - 1, "TRIFRO") - 4;
            const std::int64_t b = wd(are, 2 * e, "TRIFRO") - 4;
            d = std::min(d, segment_distance(x, y, px(sav, a), py(sav, a), px(sav, b), py(sav, b)));
        }
        if (!(d < 0.25 * diam[k])) continue;
        rt::writef(imp,
                   "(A,'LE POINT DONNE',I6,' EST A',E15.7,' DU BORD,',"
                   "' TROP PRES POUR SON DIAMETRE',E15.7)",
                   kPrefix, static_cast<std::int32_t>(k + 1), static_cast<float>(d), diam[k]);
        named = true;
    }
    if (!named)
        rt::writef(imp, "(A,'LE FRONT N''EST PAS FERME, LE MAILLAGE N''EST PAS CONSTRUIT')",
                   kPrefix);
}

} // namespace

void trifro(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t npmax, std::int32_t nbrnoe, std::int32_t& iopt, std::int32_t npropa,
            std::span<const std::int32_t> nui, std::int32_t nbrint, std::span<const float> wei,
            std::int32_t ndsde, std::span<std::int32_t> are, std::int32_t nbare, std::int32_t nfctl,
            std::int32_t nictl, std::int32_t nfb, std::int32_t nib, std::int32_t nfnopo,
            std::int32_t ninopo, QuadrangleRoad& quadrangles) {
    (void)nui;
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    const bool quad = iopt > 1;
    if (quad) iopt -= 2;
    const bool ctrl = nfctl > 0;
    const std::int64_t ntmax = 2LL * npmax + 5;

    module_banner("TRIFRO", nfnopo, ninopo, ndsde);
    if (bavard > 1) {
        rt::writel(imp, "(TRIFRO) : NPMAX = ", npmax);
        if (ctrl) rt::writel(imp, "(TRIFRO) : AVEC CONTROLE");
    }

    // The points of the first triangulation, its box points and one scratch point must fit.
    const std::int32_t np0 = nbrnoe + nbrint;
    check_points(cor, nbrnoe, np0, kPrefix);
    check_sizes(wei, nbrint, kPrefix);
    if (static_cast<std::int64_t>(np0) + 13 > npmax) {
        rt::writef(imp, "(A,'NPT = ',I10,' POUR ',I10,' POINTS MAXIMUM')", kPrefix, np0 + 13,
                   npmax);
        base::stop_error();
    }

    const std::int32_t igeo = create(M, 1, ":GEO", 3 * ntmax);
    const std::int32_t ipoi = create(M, 2, ":POI", npmax);
    const std::int32_t ivoi = create(M, 1, ":VOI", 3 * ntmax);
    const std::int32_t isav = create(M, 2, ":SAV", 2LL * np0);
    const std::int32_t iray = create(M, 2, ":RAY", ntmax);
    const std::int32_t icen = create(M, 2, ":CEN", 2 * ntmax);
    const auto poi = M.reals(ipoi, npmax);
    std::fill(poi.begin(), poi.end(), 0.0f);
    const auto sav = M.reals(isav, 2LL * np0);
    for (std::int32_t k = 1; k <= 2 * np0; ++k)
        wd(sav, k, "TRIFRO") = wd(cor, k, "TRIFRO");
    // The given sizes, kept for the report of a front that cannot be closed.
    std::vector<float> diam(static_cast<std::size_t>(std::max(nbrint, 0)));
    if (nbrint != 0) {
        for (std::int32_t k = 1; k <= nbrint; ++k)
            diam[static_cast<std::size_t>(k - 1)] = wd(poi, nbrnoe + k, "TRIFRO") =
                wd(wei, k, "TRIFRO");
        base::tuer(":WEI", M);
    }
    std::int32_t np = np0;
    const std::int32_t idet = create(M, 1, ":DET", 2 * ntmax);

    // The imposed edges in the kernel's numbering, and their hash.
    EdgeHash hash = edge_hash(M, are, nbare, nbrnoe, ofa, "TRIFRO");

    // The background triangulation of the boundary and given points.
    const std::int64_t laaz = 3 * std::max<std::int64_t>(ntmax, 200);
    const std::int32_t iaaz = create(M, 1, ":AAZ", laaz);
    auto geo = M.ints(igeo, 3 * ntmax);
    auto voi = M.ints(ivoi, 3 * ntmax);
    const auto cen = M.reals(icen, 2 * ntmax);
    const auto ray = M.reals(iray, ntmax);
    const auto aaz = M.ints(iaaz, laaz);
    std::int32_t nt = 0;
    trihe0(M, words(ntmax), npmax, cor, geo, cen, ray, voi, aaz, M.ints(idet, 2 * ntmax), nt, np,
           hash.nlib, hash.tcar, hash.nhead, hash.tca2);

    // The imposed edges recovered; the front keeps them in their given order.
    const std::int32_t ibre = create(M, 1, ":BRE", std::max(2LL * nbare, 1LL));
    const auto bre = M.ints(ibre, std::max(2LL * nbare, 1LL));
    for (std::int64_t k = 1; k <= 2LL * nbare; ++k)
        wd(bre, k, "TRIFRO") = wd(are, k, "TRIFRO");
    std::int32_t mode = 1;
    trihe1(M, words(ntmax), npmax, cor, geo, cen, ray, voi, aaz, sav, cor, mode, are, nbare, nt, np,
           np0);
    // Edges left lost would give the front its sizes from a triangulation that is not the
    // domain's. (The front itself follows the imposed edges: it meshes every component whose
    // edges leave the domain on their left, wherever the exterior removal began.)
    check_edges_recovered(mode, kPrefix);
    for (std::int64_t k = 1; k <= 2LL * nbare; ++k)
        wd(are, k, "TRIFRO") = wd(bre, k, "TRIFRO");
    base::tuer(":BRE", M);

    // Free slots left by the insertions go.
    const std::int32_t ntold = nt;
    for (std::int32_t t = 1; t <= ntold && t <= nt; ++t)
        if (vtx(geo, t, 1) == 0) taslo2(geo, voi, cen, ray, nt, t);

    // The front's points and edges: the caller's contour, or on the control road the contour
    // resampled at the sizes of the control mesh.
    std::int32_t nfront = nbrnoe, nedge = nbare, gricap = npmax;
    std::int32_t ibaz = 0, isax = 0;
    float threshold = kQualityThreshold;
    if (!ctrl) {
        // The size of every point from its boundary edges, the given sizes in the kernel's scale.
        inipo2(are, nbare, np, nbrint, M.reals(iaaz, laaz), cor, poi);
        base::tuer(":AAZ", M);
    } else {
        const std::int32_t npk = np;
        const std::int32_t isaw = create(M, 2, ":SAW", 2LL * npk);
        std::copy_n(cor.begin(), 2 * std::size_t(npk), M.reals(isaw, 2LL * npk).begin());
        threshold = 1.85f;
        glue_control(M, ControlFiles{"TRIFRO", nfctl, nictl, nfb, nib}, cor, igeo, ivoi, ipoi,
                     words(ntmax), npmax, nt, np);
        base::tuer(":AAZ", M);
        const std::int32_t h = static_cast<std::int32_t>(std::max<std::int64_t>(ntmax, 200) / 2);
        const std::int32_t nb = nbrint + nbrnoe + 4;
        ibaz = create(M, 1, ":BAZ", 2LL * h);
        const std::int32_t inrs = create(M, 1, ":NRS", h), inra = create(M, 1, ":NRA", h);
        isax = create(M, 2, ":SAX", 2LL * h);
        const std::int32_t itax = create(M, 2, ":TAX", 2LL * nb + 10);
        const std::int32_t iuax = create(M, 2, ":UAX", nb + 5);
        const std::int32_t ivax = create(M, 1, ":VAX", nb + 5);
        const std::int32_t iwax = create(M, 1, ":WAX", nb + 5);
        std::int32_t ng = 0;
        tribou(are, nbare, M.reals(ipoi, npmax), nof, hash.ofa, M.ints(inrs, h), M.ints(inra, h), 0,
               nbrnoe, nbrint, sav, M.reals(isaw, 2LL * npk), M.reals(isax, 2LL * h),
               M.reals(itax, 2LL * nb + 10), M.reals(iuax, nb + 5), M.ints(ivax, nb + 5),
               M.ints(iwax, nb + 5), M.ints(ibaz, 2LL * h), h, ng, 0);
        for (const char* name : {":VAX", ":WAX", ":TAX", ":UAX", ":SAW"})
            base::tuer(name, M);
        ibaz = create(M, 1, ":BAZ", 2LL * ng);
        isax = create(M, 2, ":SAX", 2LL * (nbrint + ng + 12));
        if (static_cast<std::int64_t>(np) + 12 > npmax || ng + nbrint + 12 > npmax) {
            rt::writef(imp, "(A,'NPT = ',I10,' POUR ',I10,' POINTS MAXIMUM')", kPrefix,
                       std::max(np, ng + nbrint) + 12, npmax);
            base::stop_error();
        }
        nfront = ng, nedge = ng;
        hash = glued_hash(M, M.ints(ibaz, 2LL * ng), ng, ng + nbrint, M.ints(inra, h));
    }
    FrontArrays front = create_front(M, npmax);
    if (ctrl) {
        // The size grid takes what the front's stores leave of M, up to 3 x NPMAX nodes.
        std::int32_t iadr = 0, lmax = 0;
        base::maxtam(M, iadr, lmax);
        gricap = static_cast<std::int32_t>(std::max<std::int64_t>(
            1, std::min<std::int64_t>((std::int64_t(lmax) - 1000) / 2, 3LL * npmax)));
    }
    const std::int32_t igri = create(M, 2, ":GRI", 2LL * gricap);
    if (bavard > 1) {
        rt::writel(imp);
        rt::writel(imp, "(TRIFRO) : TRIFR2 (MAILLAGE 2D PAR UNE", " METHODE DE TYPE FRONTAL)");
    }
    const std::span<const float> xyin =
        ctrl ? std::span<const float>(M.reals(isax, 2LL * (nbrint + nfront + 12))) : cor;
    const std::span<const std::int32_t> fedges =
        ctrl ? std::span<const std::int32_t>(M.ints(ibaz, 2LL * nedge)) : are;
    const FrontEnd end =
        trifr2(nfront, nbrint, np, cor, xyin, npropa, iopt, fedges, nedge, nt, words(ntmax), geo,
               voi, npmax, poi, M.reals(igri, 2LL * gricap), gricap, front.st, front.cand);
    // A front left open is no mesh of the domain; a stop asked at the pause builds none.
    if (end == FrontEnd::unfinished) report_open_front(sav, are, nbare, nbrnoe, diam);
    if (end != FrontEnd::closed) base::stop_error();
    if (bavard > 1) rt::writel(imp, "(TRIFRO) : FIN TRIFR2 ", np, nt);
    check_forced_points(geo, nt, nfront, nbrint, np, kPrefix);

    for (const char* name : {":ARE", ":POI", ":GRI", ":BAZ", ":SAX"})
        base::tuer(name, M);
    free_front(M);

    // The neighbours of the front's triangles.
    create(M, 1, ":GEO", 3LL * nt);
    geo = M.ints(igeo, 3LL * nt);
    const std::int32_t ivoi2 = create(M, 1, ":VOI", 3LL * nt);
    voi = M.ints(ivoi2, 3LL * nt);
    const std::int32_t icod = create(M, 1, ":COD", 3LL * npmax);
    const std::int32_t iart = create(M, 1, ":ART", 3LL * nt);
    if (bavard > 1) {
        rt::writel(imp);
        rt::writel(imp, "(TRIFRO) : RECONSTRUCTION DES VOISINS", nt, 3 * npmax);
    }
    tabvoi(nt, geo, words(3LL * npmax), M.ints(icod, 3LL * npmax), M.ints(iart, 3LL * nt), voi);
    base::tuer(":COD", M);
    base::tuer(":ART", M);

    const std::int32_t inew = create(M, 1, ":NEW", npmax);
    if (!quad) {
        if (bavard > 1) {
            rt::writel(imp);
            rt::writel(imp, "(TRIFRO) : MESURE DE LA QUALITE",
                       " DU MAILLAGE ET REGULARISATION EVENTUELLE");
        }
        regtri(nt, np, cor, geo, voi, nbrint + nfront + 12, M.ints(inew, npmax), threshold);
    }
    base::tuer(":NEW", M);
    if (!quad) base::tuer(":VOI", M);

    // The box points leave the numbering; the caller's points come back as given.
    if (quad) gen2d::bavard(0);
    trifr3(ctrl ? 1 : 0, cor, geo, sav, cor, nt, np, nfront + nbrint);
    if (quad) gen2d::bavard(bavard);
    base::tuer(":SAV", M);

    // The element records, their references, the mesh; with quadrangles the triangles go one
    // level up, and only when the print level asks for them.
    const std::int32_t trilevel = quad ? ninopo + 1 : ninopo;
    if (ctrl) {
        if (!quad || bavard < 0)
            build_control_mesh(M, nt, np, ndsde, nfront, nbrint, hash, icor, nfnopo, trilevel,
                               "TRIFRO", quad);
    } else if (!quad || bavard < 0) {
        build_triangle_mesh(M, geo, nt, np, ndsde, nbrnoe, nbrint, nof, hash, icor, nfnopo,
                            trilevel, "TRIFRO", quad);
    }
    // The triangles kept beside the quadrangles end with the banner of a triangle mesh; the
    // quadrangle mesh ends with its own below.
    if (quad && bavard < 0) module_end("TRIFRO");
    if (quad) {
        // On the control road the contour is the glued one: its NFRONT points come first, with
        // the references of :NRS, and the given points follow them.
        quadrangles(M, cor, icor, igeo, ivoi2, nt, np, npmax, ndsde, nfront, nbrint,
                    ctrl ? found_ints(M, ":NRS") : nof, hash, nfnopo, ninopo);
        if (ctrl) {
            base::tuer(":NRS", M);
            base::tuer(":NRA", M);
        }
    }
    module_end("TRIFRO");
}

} // namespace tri
