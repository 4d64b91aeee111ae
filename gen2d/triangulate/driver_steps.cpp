/*
 * Refuses bad contours, points and sizes before the kernel runs, and turns the final triangles
 * into the mesh structure after it. check_points and check_sizes count points from 1 in the
 * caller's order; edge_hash then raises the edge ends by 4, and the later checks use the raised
 * numbers. check_recovery belongs between the edge recovery and build_triangle_mesh, which reads
 * the hash that edge_hash returned. The steps share work arrays held by name in M, and a failed
 * check prints its message before base::stop_error.
 */
#include "gen2d/triangulate/driver_steps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"

namespace tri {

using gen2d::wd;

void module_banner(const char* name, std::int32_t nfnopo, std::int32_t ninopo, std::int32_t ndsde) {
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    if (bavard != 0) rt::writef(imp, "(1X,78('&'),/,' MODULE ',A,' : ',/,1X,78('&'),/)", name);
    if (bavard > 1) {
        rt::writef(imp, "(' S.D.S. NOPO               (NFNOPO ET NINOPO) : ',2I6)", nfnopo, ninopo);
        rt::writef(imp, "(' NUMERO DE SOUS DOMAINE               (NDSDE) : ',I6)", ndsde);
    }
}

void module_end(const char* name) {
    if (base::iinfo("BAVARD") != 0)
        rt::writef(base::iinfo("IMPRIMANTE"),
                   "(1X,78('&'),/,' FIN DU MODULE ',A,' ',/,1X,78('&'),/)", name);
}

// A count of 3,000,000,000 gives 2,147,483,647 here instead of wrapping to a negative length.
std::int32_t words(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

std::int32_t create(base::SuperArray& M, std::int32_t itype, const char* nom, std::int64_t n) {
    std::int32_t iadr = 1, iexist = 0;
    base::readre(itype, nom, iadr, words(n), M, iexist);
    return iadr;
}

void check_points(std::span<const float> cor, std::int32_t nbrnoe, std::int32_t np0,
                  std::string_view prefix) {
    const int imp = base::iinfo("IMPRIMANTE");
    if (nbrnoe < 3) {
        rt::writef(imp, "(A,'LE CONTOUR A',I6,' POINTS, IL EN FAUT AU MOINS 3')", prefix, nbrnoe);
        base::stop_error();
    }
    // Keys are the bit patterns of both coordinates, so only exactly equal points collide. emplace
    // keeps the first number met, which the message names as the twin, and the stop waits until
    // the whole list has been compared.
    std::unordered_map<std::uint64_t, std::int32_t> seen;
    seen.reserve(static_cast<std::size_t>(np0));
    bool twice = false;
    for (std::int32_t k = 1; k <= np0; ++k) {
        // -0.0 equals 0.0 but has another sign bit; without this step (0, 1) and (-0, 1) would
        // pass as distinct points.
        const float x = px(cor, k) == 0 ? 0.0f : px(cor, k),
                    y = py(cor, k) == 0 ? 0.0f : py(cor, k);
        std::uint32_t bx = 0, by = 0;
        std::memcpy(&bx, &x, 4);
        std::memcpy(&by, &y, 4);
        const auto [at, fresh] = seen.emplace((static_cast<std::uint64_t>(bx) << 32) | by, k);
        if (fresh) continue;
        twice = true;
        rt::writef(imp,
                   "(A,'LE POINT',I6,' EST CONFONDU AVEC LE POINT',I6,"
                   "' (NUMEROS DU CONTOUR PUIS DES POINTS DONNES)')",
                   prefix, k, at->second);
    }
    if (twice) base::stop_error();
}

void check_sizes(std::span<const float> wei, std::int32_t nbrint, std::string_view prefix) {
    bool bad_size = false;
    for (std::int32_t k = 1; k <= nbrint; ++k) {
        const float d = wd(wei, k, "DIAMETRE");
        // A NaN fails d >= 0, an infinity fails isfinite, and zero is accepted.
        if (d >= 0 && std::isfinite(d)) continue;
        rt::writef(base::iinfo("IMPRIMANTE"),
                   "(A,'LE DIAMETRE',E15.7,' DU POINT DONNE',I6,' N''EST PAS UNE LONGUEUR')",
                   prefix, d, k);
        bad_size = true;
    }
    if (bad_size) base::stop_error();
}

EdgeHash edge_hash(base::SuperArray& M, std::span<std::int32_t> are, std::int32_t& nbare,
                   std::int32_t nbrnoe, std::span<const std::int32_t> ofa, const char* routine) {
    // The shift is made in place, so a second call on the same edges would add 4 again.
    for (std::int64_t k = 1; k <= 2LL * nbare; ++k)
        wd(are, k, routine) += 4;
    // With no edge nhead keeps its 1, and insert_exact looks edges up only from 2 on.
    EdgeHash h;
    std::int32_t itca2 = create(M, 1, "TCA2", 1), itcar = create(M, 1, "TCAR", 1);
    {
        // Direction is ignored: (5, 9) and (9, 5) share one key. The first of them gives its
        // reference, or 0 when the caller's list is too short. This pass must come before trih00,
        // which moves edges down and would break the match between e and ofa.
        std::unordered_map<std::uint64_t, bool> met;
        for (std::int32_t e = 1; e <= nbare; ++e) {
            const std::uint32_t a = static_cast<std::uint32_t>(wd(are, 2LL * e - 1, routine));
            const std::uint32_t b = static_cast<std::uint32_t>(wd(are, 2LL * e, routine));
            const std::uint64_t key =
                (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            if (met.emplace(key, true).second)
                h.ofa.push_back(e <= static_cast<std::int64_t>(ofa.size()) ? wd(ofa, e, routine)
                                                                           : 0);
        }
    }
    if (nbare >= 1) {
        // Bounds the sum of two contour end numbers: with 10 contour points the highest raised
        // number is 14, and 14 + 14 = 2 * 10 + 8.
        h.nhead = words(2LL * nbrnoe + 8);
        itca2 = create(M, 1, "TCA2", h.nhead);
        itcar = create(M, 1, "TCAR", 2LL * nbare);
        trih00(are, nbare, h.nlib, M.ints(itcar, 2LL * nbare), M.ints(itca2, h.nhead), h.nhead);
        itcar = create(M, 1, "TCAR", 2LL * h.nlib);
    }
    h.tcar = M.ints(itcar, std::max(2LL * h.nlib, 1LL));
    h.tca2 = M.ints(itca2, h.nhead);
    return h;
}

void check_edges_recovered(std::int32_t mode, std::string_view prefix) {
    if (mode != 3) return;
    // The box triangulation is no mesh of the domain: nothing is built from it.
    rt::writef(base::iinfo("IMPRIMANTE"),
               "(A,'DES ARETES IMPOSEES SONT PERDUES,',' LE MAILLAGE N''EST PAS CONSTRUIT')",
               prefix);
    base::stop_error();
}

void check_forced_points(std::span<const std::int32_t> geo, std::int32_t nt, std::int32_t nbrnoe,
                         std::int32_t nbrint, std::int32_t np, std::string_view prefix) {
    std::vector<char> used(static_cast<std::size_t>(std::max(np, 0)) + 1, 0);
    for (std::int32_t t = 1; t <= nt; ++t)
        if (vtx(geo, t, 1) > 0)
            for (std::int32_t k = 1; k <= 3; ++k) {
                const std::int32_t v = vtx(geo, t, k);
                if (v >= 1 && v <= np) used[static_cast<std::size_t>(v)] = 1;
            }
    bool outside = false;
    for (std::int32_t k = 1; k <= nbrint; ++k) {
        // With 10 contour points, forced point 2 has the number 10 + 2 + 4 = 16. A number above np
        // counts as outside and is tested first, so that used is not read past its end.
        const std::int64_t v = static_cast<std::int64_t>(nbrnoe) + k + 4;
        if (v <= np && used[static_cast<std::size_t>(v)] != 0) continue;
        rt::writef(base::iinfo("IMPRIMANTE"), "(A,'LE POINT DONNE',I6,' EST HORS DU DOMAINE')",
                   prefix, k);
        outside = true;
    }
    if (outside) base::stop_error();
}

void check_recovery(std::int32_t mode, std::span<const std::int32_t> geo,
                    std::span<const std::int32_t> voi, std::int32_t nt,
                    std::span<const std::int32_t> are, std::int32_t nbare, std::int32_t nbrnoe,
                    std::int32_t nbrint, std::int32_t np, std::string_view prefix) {
    // Lost edges stop the run first, so chkdom judges only a triangulation that holds the imposed
    // edges.
    check_edges_recovered(mode, prefix);
    if (chkdom(geo, voi, nt, are, nbare, nbrnoe + nbrint) != 0) {
        rt::writef(base::iinfo("IMPRIMANTE"),
                   "(A,'LE DOMAINE EST MAL DEFINI,',' LE MAILLAGE N''EST PAS CONSTRUIT')", prefix);
        base::stop_error();
    }
    check_forced_points(geo, nt, nbrnoe, nbrint, np, prefix);
}

void build_triangle_mesh(base::SuperArray& M, std::span<const std::int32_t> geo, std::int32_t nt,
                         std::int32_t np, std::int32_t ndsde, std::int32_t nbrnoe,
                         std::int32_t nbrint, std::span<const std::int32_t> nof,
                         const EdgeHash& hash, std::int32_t icor, std::int32_t nfnopo,
                         std::int32_t ninopo, const char* routine, bool keep) {
    create(M, 1, ":GEO", 3LL * nt);
    const std::int32_t ides = create(M, 1, ":DES", 5LL * nt);
    const auto des = M.ints(ides, 5LL * nt);
    // Five words per triangle: triangle 2 fills words 6 to 10 with 3, ndsde and its vertices,
    // without the sign the first one may carry. No slot is skipped, so the first nt must all
    // belong to the mesh.
    for (std::int32_t t = 1; t <= nt; ++t) {
        wd(des, 5LL * t - 4, routine) = 3;
        wd(des, 5LL * t - 3, routine) = ndsde;
        for (std::int32_t k = 1; k <= 3; ++k)
            wd(des, 5LL * t - 3 + k, routine) = std::abs(vtx(geo, t, k));
    }
    if (!keep) base::tuer(":GEO", M);
    const std::int32_t irea = create(M, 1, ":REA", 3LL * nt);
    const std::int32_t ires = create(M, 1, ":RES", 3LL * nt);
    trihe4(des, nt, M.ints(irea, 3LL * nt), M.ints(ires, 3LL * nt), words(3LL * nt), nbrnoe, nbrint,
           nof, hash.ofa, 0, 0, hash.nlib, hash.tcar, hash.nhead, hash.tca2);
    // trihe4 is the last step here to read the hash; without keep, its spans must not be used from
    // here on.
    if (!keep) {
        base::tuer("TCA2", M);
        base::tuer("TCAR", M);
    }
    // The print level is saved, lowered to 0 for conopo alone, then put back.
    const std::int32_t bavard = base::iinfo("BAVARD");
    gen2d::bavard(0);
    gen2d::conopo(M, 2, nt, np, ides, ires, irea, irea, icor, nfnopo, ninopo);
    gen2d::bavard(bavard);
    for (const char* name : {":REA", ":RES", ":DES"})
        base::tuer(name, M);
}

} // namespace tri
