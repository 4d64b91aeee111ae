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
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/triangulate/control_road.h"
#include "gen2d/triangulate/driver_steps.h"
#include "gen2d/triangulate/interior_points.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/numbering.h"
#include "gen2d/triangulate/recovery.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

using gen2d::wd;

// Checks the points and sizes, reserves the work arrays in M and triangulates the boundary and
// given points with trihe0. The arrays and the edge hash then serve one of two roads:
// triher_control when a control mesh is asked for, otherwise trihe1, trihe2 and the renumbering.
// Both roads share cor, np and nt, which each step changes for the next, so the order of the calls
// matters. Either way a mesh builder writes the result to level ninopo.
void triher(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t npmax, std::int32_t nbrnoe, std::int32_t& iopt, std::int32_t npropa,
            std::span<const std::int32_t> nui, std::int32_t nbrint, std::span<const float> wei,
            std::int32_t ndsde, std::int32_t nchain, std::span<std::int32_t> are,
            std::int32_t nbare, std::int32_t nfctl, std::int32_t nictl, std::int32_t nfb,
            std::int32_t nib, std::int32_t nfnopo, std::int32_t ninopo) {
    (void)nui;
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    // Sizes every triangle table: npmax = 1000 gives 2005 triangles, and 6015 words for ":GEO" and
    // for ":VOI". The product is formed in 64 bits so that a large npmax cannot overflow before
    // words() passes it on.
    const std::int64_t ntmax = 2LL * npmax + 5;
    const bool ctrl = nfctl > 0;

    module_banner("TRIHER", nfnopo, ninopo, ndsde);
    if (bavard > 1) {
        if (ctrl) rt::writel(imp, "(TRIHER) : AVEC CONTROLE");
    }
    const std::int32_t np0 = nbrnoe + nbrint;
    check_points(cor, nbrnoe, np0, " %% ERREUR TRIHER : ");
    // The first triangulation needs room for the given points and the 12 box points.
    if (static_cast<std::int64_t>(np0) + 12 > npmax) {
        // The limit itself is accepted: 100 given points need npmax of at least 112.
        rt::writel(imp, " %% ERREUR TRIHER: NPT = ", np0 + 12, " POUR ", npmax, " POINTS MAXIMUM");
        base::stop_error();
    }

    const std::int32_t igeo = create(M, 1, ":GEO", 3 * ntmax);
    const std::int32_t ipoi = create(M, 2, ":POI", npmax);
    const std::int32_t iray = create(M, 2, ":RAY", ntmax);
    const std::int32_t icen = create(M, 2, ":CEN", 2 * ntmax);
    const auto poi = M.reals(ipoi, npmax);
    check_sizes(wei, nbrint, " %% ERREUR TRIHER : ");
    if (nbrint != 0) {
        // Given points follow the boundary in the numbering, so with nbrnoe = 40 the first size
        // goes to poi 41. wei must not be read after ":WEI" is freed; the control road later
        // creates its own array under that name.
        for (std::int32_t k = 1; k <= nbrint; ++k)
            wd(poi, nbrnoe + k, "TRIHER") = wd(wei, k, "TRIHER");
        base::tuer(":WEI", M);
    }
    const std::int32_t ivoi = create(M, 1, ":VOI", 3 * ntmax);
    std::int32_t np = np0;
    const std::int32_t idet = create(M, 1, ":DET", 2 * ntmax);
    // triher_control recomputes this length from ntmax to open ":AAZ" again, so the two formulas
    // must agree. With npmax = 50, ntmax is 105 and the floor of 200 gives 600 words.
    const std::int64_t laaz = 3 * std::max<std::int64_t>(ntmax, 200);
    const std::int32_t iaaz = create(M, 1, ":AAZ", laaz);
    const std::int32_t isav = create(M, 2, ":SAV", 2LL * np0);
    const auto sav = M.reals(isav, 2LL * np0);
    // Keeps the coordinates as the caller gave them, because trihe0 leaves scaled ones in cor;
    // trifr3 takes this copy at the end.
    for (std::int32_t k = 1; k <= 2 * np0; ++k)
        wd(sav, k, "TRIHER") = wd(cor, k, "TRIHER");
    const auto geo = M.ints(igeo, 3 * ntmax);
    const auto voi = M.ints(ivoi, 3 * ntmax);
    const auto cen = M.reals(icen, 2 * ntmax);
    const auto ray = M.reals(iray, ntmax);
    const auto det = M.ints(idet, 2 * ntmax);
    const auto aaz = M.ints(iaaz, laaz);

    // Imposed edges in kernel numbering, and their hash.
    const EdgeHash hash = edge_hash(M, are, nbare, nbrnoe, ofa, "TRIHER");
    const std::int32_t nlib = hash.nlib, nhead = hash.nhead;
    const auto tcar = hash.tcar, tca2 = hash.tca2;

    const std::int32_t npold = np0;
    std::int32_t nt = 0;
    trihe0(M, words(ntmax), npmax, cor, geo, cen, ray, voi, aaz, det, nt, np, nlib, tcar, nhead,
           tca2);

    if (ctrl) {
        // The control road recovers the imposed edges whatever the option; options 2 and 3
        // (the diagnostic meshes of the box) are for the normal road and create no points here.
        const TrihControl c{cor,    nof,    hash.ofa, are,          nbare,
                            nbrnoe, nbrint, npmax,    words(ntmax), iopt == 1 || iopt == -1 ? 1 : 0,
                            npropa, nchain, igeo,     ipoi,         iray,
                            icen,   ivoi,   idet,     iaaz,         isav};
        // ng and glued come back filled with the resampled boundary, and replace nbrnoe and hash
        // when the control mesh is built. triher_control frees the other work arrays itself but
        // still reads ":SAV", which therefore goes only after it returns.
        std::int32_t ng = 0;
        EdgeHash glued;
        triher_control(M, ControlFiles{"TRIHER", nfctl, nictl, nfb, nib}, c, nt, np, ng, glued);
        base::tuer(":SAV", M);
        build_control_mesh(M, nt, np, ndsde, ng, nbrint, glued, icor, nfnopo, ninopo, "TRIHER");
        module_end("TRIHER");
        return;
    }

    // Every option other than 2 and 3 recovers the imposed edges.
    std::int32_t mode = iopt == 2 || iopt == 3 ? iopt : 1;
    // trihe1 takes mode and check_recovery then reads it as the outcome, so the request is kept
    // apart for the tests below.
    const std::int32_t asked = mode;
    trihe1(M, words(ntmax), npmax, cor, geo, cen, ray, voi, aaz, sav, cor, mode, are, nbare, nt, np,
           np0);
    if (asked == 1)
        check_recovery(mode, geo, voi, nt, are, nbare, nbrnoe, nbrint, np, " %% ERREUR TRIHER : ");
    // iopt 0 also arrives here with asked = 1; trihe2 receives iopt itself to tell the cases
    // apart.
    if (asked == 1)
        trihe2(words(ntmax), npmax, cor, poi, geo, cen, ray, voi, aaz, det, iopt, npropa, are,
               nbare, nt, np, nbrint, nlib, tcar, nhead, tca2);
    else if (asked == 3)
        tass2b(geo, voi, nt, cen, ray); // the free slots left by the insertions go
    for (const char* name : {":POI", ":RAY", ":CEN", ":VOI", ":DET", ":ARE", ":AAZ"})
        base::tuer(name, M);
    if (asked == 1) {
        // The kernel numbering has four box points before the given ones and eight after, so
        // created points start at npold + 13: 113 for 100 given points.
        drop_unused_points(cor, geo, nt, np, npold + 13);
        trifr3(0, cor, geo, sav, cor, nt, np, npold);
    }
    base::tuer(":SAV", M);

    // The element list, the references, the mesh.
    build_triangle_mesh(M, geo, nt, np, ndsde, nbrnoe, nbrint, nof, hash, icor, nfnopo, ninopo,
                        "TRIHER");
    module_end("TRIHER");
}

} // namespace tri
