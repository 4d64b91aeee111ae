// The TRIH driver on its normal road.
#include "gen2d/triangulate/triher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/driver/conopo.h"
#include "gen2d/driver/user_routines.h"
#include "gen2d/driver/zirede.h"
#include "gen2d/triangulate/interior_points.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

using gen2d::wd;

namespace {

// Length in words of a count, saturated so that the allocator refuses what cannot be held.
std::int32_t words(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

// Creates the array NOM of type ITYPE and N words and returns its address.
std::int32_t create(base::SuperArray& M, std::int32_t itype, const char* nom, std::int64_t n) {
    std::int32_t iadr = 1, iexist = 0;
    base::readre(itype, nom, iadr, words(n), M, iexist);
    return iadr;
}

// The triangulation needs a contour of at least three points and no two points at one place
// (a point met twice could never be inserted): each fault gets its message and a clean stop.
void check_points(std::span<const float> cor, std::int32_t nbrnoe, std::int32_t np0) {
    const int imp = base::iinfo("IMPRIMANTE");
    if (nbrnoe < 3) {
        rt::writef(imp, "(' %% ERREUR TRIHER : LE CONTOUR A',I6,' POINTS, IL EN FAUT AU MOINS 3')",
                   nbrnoe);
        base::stop_error();
    }
    std::unordered_map<std::uint64_t, std::int32_t> seen;
    seen.reserve(static_cast<std::size_t>(np0));
    bool twice = false;
    for (std::int32_t k = 1; k <= np0; ++k) {
        const float x = px(cor, k) == 0 ? 0.0f : px(cor, k),
                    y = py(cor, k) == 0 ? 0.0f : py(cor, k);
        std::uint32_t bx = 0, by = 0;
        std::memcpy(&bx, &x, 4);
        std::memcpy(&by, &y, 4);
        const auto [at, fresh] = seen.emplace((static_cast<std::uint64_t>(bx) << 32) | by, k);
        if (fresh) continue;
        twice = true;
        rt::writef(imp,
                   "(' %% ERREUR TRIHER : LE POINT',I6,' EST CONFONDU AVEC LE POINT',I6,"
                   "' (NUMEROS DU CONTOUR PUIS DES POINTS DONNES)')",
                   k, at->second);
    }
    if (twice) base::stop_error();
}

} // namespace

void triher(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t npmax, std::int32_t nbrnoe, std::int32_t& iopt, std::int32_t npropa,
            std::span<const std::int32_t> nui, std::int32_t nbrint, std::span<const float> wei,
            std::int32_t ndsde, std::int32_t nchain, std::span<std::int32_t> are,
            std::int32_t nbare, std::int32_t nfctl, std::int32_t nictl, std::int32_t nfb,
            std::int32_t nib, std::int32_t nfnopo, std::int32_t ninopo) {
    (void)nchain;
    (void)nui;
    (void)nictl;
    (void)nfb;
    (void)nib;
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    const std::int64_t ntmax = 2LL * npmax + 5;
    const bool ctrl = nfctl > 0;

    if (bavard != 0) rt::writef(imp, "(1X,78('&'),/,' MODULE TRIHER : ',/,1X,78('&'),/)");
    if (bavard > 1) {
        rt::writef(imp, "(' S.D.S. NOPO               (NFNOPO ET NINOPO) : ',2I6)", nfnopo, ninopo);
        rt::writef(imp, "(' NUMERO DE SOUS DOMAINE               (NDSDE) : ',I6)", ndsde);
        if (ctrl) rt::writel(imp, "(TRIHER) : AVEC CONTROLE");
    }
    if (ctrl) gen2d::not_available("TRIHER", "LE MAILLAGE DE CONTROLE");
    const std::int32_t np0 = nbrnoe + nbrint;
    check_points(cor, nbrnoe, np0);

    const std::int32_t igeo = create(M, 1, ":GEO", 3 * ntmax);
    const std::int32_t ipoi = create(M, 2, ":POI", npmax);
    const std::int32_t iray = create(M, 2, ":RAY", ntmax);
    const std::int32_t icen = create(M, 2, ":CEN", 2 * ntmax);
    const auto poi = M.reals(ipoi, npmax);
    // A size wanted around a forced point is a length: a negative one (or one that is not a
    // number) would send the construction of the points outside the domain.
    bool bad_size = false;
    for (std::int32_t k = 1; k <= nbrint; ++k) {
        const float d = wd(wei, k, "TRIHER");
        if (d >= 0 && std::isfinite(d)) continue;
        rt::writef(imp,
                   "(' %% ERREUR TRIHER : LE DIAMETRE',E15.7,' DU POINT DONNE',I6,"
                   "' N''EST PAS UNE LONGUEUR')",
                   d, k);
        bad_size = true;
    }
    if (bad_size) base::stop_error();
    if (nbrint != 0) {
        for (std::int32_t k = 1; k <= nbrint; ++k)
            wd(poi, nbrnoe + k, "TRIHER") = wd(wei, k, "TRIHER");
        base::tuer(":WEI", M);
    }
    const std::int32_t ivoi = create(M, 1, ":VOI", 3 * ntmax);
    std::int32_t np = np0;
    const std::int32_t idet = create(M, 1, ":DET", 2 * ntmax);
    const std::int64_t laaz = 3 * std::max<std::int64_t>(ntmax, 200);
    const std::int32_t iaaz = create(M, 1, ":AAZ", laaz);
    const std::int32_t isav = create(M, 2, ":SAV", 2LL * np0);
    const auto sav = M.reals(isav, 2LL * np0);
    for (std::int32_t k = 1; k <= 2 * np0; ++k)
        wd(sav, k, "TRIHER") = wd(cor, k, "TRIHER");
    const auto geo = M.ints(igeo, 3 * ntmax);
    const auto voi = M.ints(ivoi, 3 * ntmax);
    const auto cen = M.reals(icen, 2 * ntmax);
    const auto ray = M.reals(iray, ntmax);
    const auto det = M.ints(idet, 2 * ntmax);
    const auto aaz = M.ints(iaaz, laaz);

    // Imposed edges in kernel numbering, and their hash.
    for (std::int64_t k = 1; k <= 2LL * nbare; ++k)
        wd(are, k, "TRIHER") += 4;
    std::int32_t nlib = 1, nhead = 1;
    std::int32_t itca2 = create(M, 1, "TCA2", 1), itcar = create(M, 1, "TCAR", 1);
    // The side reference of each distinct edge in the order of the hash entries: trih00 keeps
    // the first of equal edges and moves the others down, the references must follow.
    std::vector<std::int32_t> ofa_entry;
    {
        std::unordered_map<std::uint64_t, bool> met;
        for (std::int32_t e = 1; e <= nbare; ++e) {
            const std::uint32_t a = static_cast<std::uint32_t>(wd(are, 2LL * e - 1, "TRIHER"));
            const std::uint32_t b = static_cast<std::uint32_t>(wd(are, 2LL * e, "TRIHER"));
            const std::uint64_t key =
                (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            if (met.emplace(key, true).second)
                ofa_entry.push_back(
                    e <= static_cast<std::int64_t>(ofa.size()) ? wd(ofa, e, "TRIHER") : 0);
        }
    }
    if (nbare >= 1) {
        nhead = words(2LL * nbrnoe + 8);
        itca2 = create(M, 1, "TCA2", nhead);
        itcar = create(M, 1, "TCAR", 2LL * nbare);
        trih00(are, nbare, nlib, M.ints(itcar, 2LL * nbare), M.ints(itca2, nhead), nhead);
        itcar = create(M, 1, "TCAR", 2LL * nlib);
    }
    const auto tcar = M.ints(itcar, std::max(2LL * nlib, 1LL));
    const auto tca2 = M.ints(itca2, nhead);

    const std::int32_t npold = np0;
    std::int32_t nt = 0;
    trihe0(M, words(ntmax), npmax, cor, geo, cen, ray, voi, aaz, det, nt, np, nlib, tcar, nhead,
           tca2);

    // Every option other than 2 and 3 recovers the imposed edges.
    std::int32_t mode = iopt == 2 || iopt == 3 ? iopt : 1;
    const std::int32_t asked = mode;
    trihe1(M, words(ntmax), npmax, cor, geo, cen, ray, voi, aaz, sav, cor, mode, are, nbare, nt, np,
           np0);
    if (asked == 1 && mode == 3) {
        // The box triangulation is no mesh of the domain: nothing is built from it.
        rt::writef(imp, "(' %% ERREUR TRIHER : DES ARETES IMPOSEES SONT PERDUES,',"
                        "' LE MAILLAGE N''EST PAS CONSTRUIT')");
        base::stop_error();
    }
    if (asked == 1 && chkdom(geo, voi, nt, are, nbare, np0) != 0) {
        rt::writef(imp, "(' %% ERREUR TRIHER : LE DOMAINE EST MAL DEFINI,',"
                        "' LE MAILLAGE N''EST PAS CONSTRUIT')");
        base::stop_error();
    }
    if (asked == 1)
        trihe2(words(ntmax), npmax, cor, poi, geo, cen, ray, voi, aaz, det, iopt, npropa, are,
               nbare, nt, np, nbrint, nlib, tcar, nhead, tca2);
    else if (asked == 3)
        tass2b(geo, voi, nt, cen, ray); // the free slots left by the insertions go
    for (const char* name : {":POI", ":RAY", ":CEN", ":VOI", ":DET", ":ARE", ":AAZ"})
        base::tuer(name, M);
    if (asked == 1) trifr3(0, cor, geo, sav, cor, nt, np, npold);
    base::tuer(":SAV", M);

    // The element list, the references, the mesh.
    create(M, 1, ":GEO", 3LL * nt);
    const std::int32_t ides = create(M, 1, ":DES", 5LL * nt);
    const auto des = M.ints(ides, 5LL * nt);
    for (std::int32_t t = 1; t <= nt; ++t) {
        wd(des, 5LL * t - 4, "TRIHER") = 3;
        wd(des, 5LL * t - 3, "TRIHER") = ndsde;
        for (std::int32_t k = 1; k <= 3; ++k)
            wd(des, 5LL * t - 3 + k, "TRIHER") = vtx(geo, t, k);
    }
    base::tuer(":GEO", M);
    const std::int32_t irea = create(M, 1, ":REA", 3LL * nt);
    const std::int32_t ires = create(M, 1, ":RES", 3LL * nt);
    trihe4(des, nt, M.ints(irea, 3LL * nt), M.ints(ires, 3LL * nt), words(3LL * nt), nbrnoe, nbrint,
           nof, ofa_entry, 0, 0, nlib, tcar, nhead, tca2);
    base::tuer("TCA2", M);
    base::tuer("TCAR", M);
    gen2d::bavard(0);
    gen2d::conopo(M, 2, nt, np, ides, ires, irea, irea, icor, nfnopo, ninopo);
    gen2d::bavard(bavard);
    for (const char* name : {":REA", ":RES", ":DES"})
        base::tuer(name, M);
    if (bavard != 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE TRIHER ',/,1X,78('&'),/)");
}

} // namespace tri
