#include "gen2d/driver/mesher_keywords.h"

#include <algorithm>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/driver/lines.h"
#include "gen2d/driver/meshing_driver.h"
#include "gen2d/mesh/keyword_values.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace gen2d {

namespace {

// A named array of M and its length in words; an absent one is an empty array.
struct Found {
    std::int32_t iadr = 1, lon = 0;
};
Found find(base::SuperArray& M, const char* name) {
    std::int32_t itype = 0, iadr = 0, lon = 0, ierr = 0;
    base::trouve(itype, name, iadr, lon, ierr, M);
    if (iadr == 0 || lon <= 0) return {};
    return {iadr, lon};
}

} // namespace

void read_lines(base::SuperArray& M, std::int32_t ndlm, std::int32_t npoint, std::int32_t icourb,
                Ffront ffront, std::int32_t& ncurv) {
    if (ndlm < 0) {
        rt::writef(base::iinfo("I"), "(' %% ERREUR LIRLIG : NOMBRE DE LIGNES NEGATIF :',I6,/)",
                   ndlm);
        base::stop_error();
    }
    std::int32_t ilig = 0, icli = 0, irai = 0, iint = 0, iexist = 0, ifree = 0, lmax = 0;
    // Saturated: a count that M cannot hold is refused by the allocator with its message.
    base::readre(1, ":LIG", ilig,
                 static_cast<std::int32_t>(std::min<std::int64_t>(5LL * ndlm, INT32_MAX)), M,
                 iexist);
    base::readre(1, ":CLI", icli, ndlm, M, iexist);
    base::readre(2, ":RAI", irai, ndlm, M, iexist);
    // The intermediate lists take all the free memory while they are read.
    base::maxtam(M, ifree, lmax);
    base::readre(1, ":INT", iint, lmax, M, iexist);
    std::int32_t noemax = 0;
    lirlig(M, ndlm, noemax, npoint, M.ints(ilig, 5LL * ndlm), M.ints(iint, lmax), lmax,
           M.reals(irai, ndlm), M.ints(icli, ndlm), ncurv);
    if (lmax > 0)
        base::readre(1, ":INT", iint, lmax, M, iexist);
    else
        base::tuer(":INT", M);

    // Saturated: a length that M cannot hold is refused by the allocator with its message.
    const std::int32_t lcol =
        static_cast<std::int32_t>(std::min<std::int64_t>(2LL * noemax * ndlm, INT32_MAX));
    std::int32_t icol = 0;
    base::readre(1, ":COL", icol, lcol, M, iexist);
    const Found coo = find(M, ":COO"), in = find(M, ":INT");
    colign(M, ndlm, noemax, npoint, M.reals(coo.iadr, coo.lon), M.ints(ilig, 5LL * ndlm),
           M.ints(in.iadr, in.lon), M.reals(irai, ndlm), M.reals(icol, lcol), M.ints(icli, ndlm),
           icourb, ffront);
    base::tuer(":CLI", M);
}

void mesh_contour(base::SuperArray& M, std::string_view keyword, std::int32_t niveau,
                  std::int32_t nudsd, std::int32_t nbreli, std::int32_t fourth, bool lines,
                  std::int32_t npoint, std::int32_t& nbrint, std::int32_t& npcont) {
    const std::int32_t method = keyword == "QUAC"   ? METHOD_QUAC
                                : keyword == "TRIC" ? METHOD_TRIC
                                : keyword == "TRIA" ? METHOD_TRIA
                                : keyword == "TRIH" ? METHOD_TRIH
                                                    : METHOD_BARR;
    const Found lig = lines ? find(M, ":LIG") : Found{}, col = lines ? find(M, ":COL") : Found{},
                in = lines ? find(M, ":INT") : Found{}, coo = find(M, ":COO"),
                rpc = find(M, ":RPC"), lsd = nbreli > 0 ? find(M, ":LSD") : Found{};
    const auto lsdv =
        M.ints(lsd.iadr, lsd.lon)
            .first(std::min<std::size_t>(static_cast<std::size_t>(std::max(nbreli, 0)),
                                         static_cast<std::size_t>(lsd.lon)));
    const std::int32_t ndlm = lig.lon / 5;
    const std::int32_t noemax = ndlm > 0 ? col.lon / (2 * ndlm) : 0;
    const auto ligv = M.ints(lig.iadr, lig.lon);

    // The contour estimate: the node counts of the listed lines less their number.
    check_contour_lines(lsdv, ndlm);
    std::int64_t sum = 0;
    for (const std::int32_t l : lsdv)
        sum += ligv[static_cast<std::size_t>(5LL * l - 5)];
    npcont =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum - nbreli, INT32_MIN, INT32_MAX));

    std::int32_t imax = 0, nquad = 0, ncomp = 1, iopt = 0, nfctl = 0, nictl = 0, nfb = 0, nib = 0;
    std::int32_t itac = 1, iwei = 1, inui = 1;
    if (method == METHOD_QUAC) {
        imax = read_int();
        nquad = read_int();
    } else if (method == METHOD_TRIC) {
        imax = read_int();
    } else if (method == METHOD_TRIA || method == METHOD_TRIH) {
        lirher(M, ncomp, itac, nbrint, iwei, inui, iopt, nfctl, nictl, nfb, nib);
    }
    const bool triangulator = method == METHOD_TRIA || method == METHOD_TRIH;
    const std::int32_t nint = triangulator ? nbrint : 0;
    automa(M, ligv, M.reals(col.iadr, col.lon), noemax, M.ints(in.iadr, in.lon),
           M.reals(coo.iadr, coo.lon), M.ints(rpc.iadr, rpc.lon), npoint, nudsd, nbreli, lsdv,
           fourth, npcont, triangulator ? ncomp : 1, M.ints(itac, triangulator ? ncomp : 0), fourth,
           nbrint, M.reals(iwei, nint), M.ints(inui, nint), iopt, nquad, method, imax, niveau,
           nfctl, nictl, nfb, nib);
    // The mesher has read the control mesh and its sizes: their files are closed, so that a
    // later mesher of the run may name them again and their units are free once more.
    for (const std::int32_t unit : {nfctl, nfb})
        if (unit > 0) rt::close(unit);
    base::tuer(":LSD", M);
    base::tuer(":TAC", M);
}

} // namespace gen2d
