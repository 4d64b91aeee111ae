/*
 * Pairs a finished triangulation into quadrangles, builds the resulting mesh as a NOPO at level
 * NINOPO, then smooths, splits and swaps it there. Control runs straight through once: qdrglr
 * fills the element table :QUA, the table is repacked into :DES records, trihe4 derives :REA and
 * :RES from them, and conopo writes the mesh that the closing operators read and rewrite. The
 * steps share their data through named work arrays of M, which are freed once the last step that
 * reads them is over.
 */
#include "gen2d/quadrangles/quadrangle_road.h"

#include <cstdlib>
#include <numeric>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/mesh/word_access.h"
#include "gen2d/operators/diagonal_swaps.h"
#include "gen2d/operators/quad_pairing.h"
#include "gen2d/operators/quad_splitting.h"
#include "gen2d/operators/regu.h"
#include "gen2d/triangulate/numbering.h"

namespace tri {

using gen2d::wd;

void quadrangle_road(base::SuperArray& M, std::span<float> cor, std::int32_t icor,
                     std::int32_t igeo, std::int32_t ivoi, std::int32_t nt, std::int32_t np,
                     std::int32_t npmax, std::int32_t ndsde, std::int32_t nbrnoe,
                     std::int32_t nbrint, std::span<const std::int32_t> nof, const EdgeHash& hash,
                     std::int32_t nfnopo, std::int32_t ninopo) {
    // Both sizes are at least 1, so that no work array is asked for with zero words when NT or
    // NPMAX is 0.
    const std::int64_t n = std::max<std::int32_t>(nt, 1);
    const std::int64_t npw = std::max<std::int32_t>(npmax, 1);
    // The work arrays of the pairing, all created before any span is taken.
    const std::int32_t iqua = create(M, 1, ":QUA", 4 * n);
    const std::int32_t iavo = create(M, 1, ":AVO", 3 * n);
    const std::int32_t ivsb = create(M, 1, ":VSB", n);
    const std::int32_t imar = create(M, 1, ":MAR", n);
    const std::int32_t ipil = create(M, 1, ":PIL", 3 * n);
    const std::int32_t inoe = create(M, 1, ":NOE", ops::kBallWords * npw);
    const std::int32_t impt = create(M, 1, ":MPT", npw);
    const std::int32_t inno = create(M, 1, ":NNO", npw);
    const std::int32_t iels = create(M, 1, ":ELS", n);
    const std::int32_t imel = create(M, 1, ":MEL", n);
    const ops::PairingTables w{M.ints(iavo, 3 * n), M.ints(iqua, 4 * n),
                               M.ints(ivsb, n),     M.ints(imar, n),
                               M.ints(ipil, 3 * n), M.ints(inoe, ops::kBallWords * npw),
                               M.ints(impt, npw),   M.ints(iels, n),
                               M.ints(imel, n),     M.ints(inno, npw)};
    std::int32_t nq = 0;
    // NE goes in as the triangle count and comes back as the element count after pairing. :QUA has
    // room for NT elements, so NE must not grow past that.
    std::int32_t ne = nt;
    ops::qdrglr(nbrnoe, nbrint, np, npmax, cor, ne, M.ints(igeo, 3LL * nt), M.ints(ivoi, 3LL * nt),
                nq, w);
    for (const char* name :
         {":VOI", ":GEO", ":AVO", ":VSB", ":MAR", ":PIL", ":NOE", ":MPT", ":NNO", ":ELS", ":MEL"})
        base::tuer(name, M);

    // One record per element: its kind, the sub-domain, its points.
    const std::int64_t nel = std::max<std::int32_t>(ne, 1);
    // The records are packed without gaps, 5 words for a triangle and 6 for a quadrangle, so 6 per
    // element is an upper bound. A triangle followed by a quadrangle takes words 1 to 5, then 6 to
    // 11.
    const std::int32_t ides = create(M, 1, ":DES", 6 * nel);
    {
        const auto qua = M.ints(iqua, 4 * n);
        const auto des = M.ints(ides, 6 * nel);
        std::int64_t at = 0;
        for (std::int32_t e = 1; e <= ne; ++e) {
            // A zero in the fourth word marks a triangle. The point numbers may carry a sign in
            // :QUA, which is dropped below because the records need plain numbers.
            const std::int32_t m = wd(qua, 4LL * e, "TRIFRO") != 0 ? 4 : 3;
            wd(des, ++at, "TRIFRO") = m;
            wd(des, ++at, "TRIFRO") = ndsde;
            for (std::int32_t k = 1; k <= m; ++k)
                wd(des, ++at, "TRIFRO") = std::abs(wd(qua, 4LL * e - 4 + k, "TRIFRO"));
        }
    }
    base::tuer(":QUA", M);
    const std::int32_t irea = create(M, 1, ":REA", 4 * nel);
    const std::int32_t ires = create(M, 1, ":RES", 4 * nel);
    trihe4(M.ints(ides, 6 * nel), ne, M.ints(irea, 4 * nel), M.ints(ires, 4 * nel), words(4 * nel),
           nbrnoe, nbrint, nof, hash.ofa, 0, 0, hash.nlib, hash.tcar, hash.nhead, hash.tca2);
    base::tuer("TCA2", M);
    base::tuer("TCAR", M);
    // The message level is saved here and set to 0 for the steps that follow; the last smoothing
    // alone runs at the caller's level again.
    const std::int32_t bavard = base::iinfo("BAVARD");
    gen2d::bavard(0);
    gen2d::conopo(M, 2, ne, np, ides, ires, irea, irea, icor, 0, ninopo);
    for (const char* name : {":REA", ":RES", ":DES"})
        base::tuer(name, M);

    // The given points stay where they were asked.
    std::vector<std::int32_t> given(static_cast<std::size_t>(std::max(nbrint, 0)));
    // The given points directly follow the contour points: with NBRNOE = 10 and NBRINT = 3 the
    // list is 11, 12, 13. It stays empty when there are none.
    std::iota(given.begin(), given.end(), nbrnoe + 1);
    ops::regma2(M, 0, ninopo, 0, ninopo, 3, given, nbrint);
    for (int pass = 1; pass <= 2; ++pass) {
        ops::sunoco(M, 0, ninopo, 0, ninopo);
        if (pass == 2) gen2d::bavard(bavard);
        ops::regma2(M, 0, ninopo, 0, ninopo, 1, given, nbrint);
    }
    ops::swatri(M, 0, ninopo, nfnopo, ninopo);
}

} // namespace tri
