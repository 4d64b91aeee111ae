/*
 * Reads the characteristic points, from cards or from the user routine spdpts, into arrays held in
 * M. Both sources share one check: ":POI" starts at zero, receives a number for each point
 * supplied, and an entry still at zero is reported as missing. Errors are gathered in a flag, so
 * one run reports them all before it stops.
 */
#include "gen2d/driver/points.h"

#include <cstdlib>

#include "base/allocator.h"
#include "base/info.h"
#include "base/startup.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/user_routines.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// The table of the points at print levels above 2: the plane one, or the one with Z.
void print_points(base::SuperArray& M, std::int32_t ndim, std::int32_t npoint, std::int32_t irpc,
                  std::int32_t icoo) {
    const int imp = printer_unit();
    if (ndim == 3)
        rt::writef(imp,
                   "(' LES',I6,' POINTS CARACTERISTIQUES DU MAILLAGE',/,/,77('-'),/,"
                   "' | POINT  | REFERENCE |        X         |','        Y         |        Z   "
                   "      |',/,77('-'))",
                   npoint);
    else
        rt::writef(imp,
                   "(' LES',I6,' POINTS CARACTERISTIQUES DU MAILLAGE',/,/,1X,62('-'),/,"
                   "' | POINT  | REFERENCE |        X         |        Y         |',/,1X,62('-'))",
                   npoint);
    for (std::int32_t p = 1; p <= npoint; ++p) {
        // Point numbers start at 1: in space, point 2 begins at icoo + 3.
        const std::int64_t at = icoo + std::int64_t{ndim} * (p - 1);
        if (ndim == 3)
            rt::writef(imp, "(' | ',I6,' | ',I6,'    | ',G15.7,'  | ',G15.7,'  | ',G15.7,'  |')", p,
                       M[irpc + p - 1], M.r(at), M.r(at + 1), M.r(at + 2));
        else
            rt::writef(imp, "(' | ',I6,' | ',I6,'    | ',G15.7,'  | ',G15.7,'  |')", p,
                       M[irpc + p - 1], M.r(at), M.r(at + 1));
    }
}

} // namespace

std::int32_t read_points(base::SuperArray& M, std::int32_t ndim, std::string_view routine) {
    const int imp = printer_unit();
    std::int32_t npoint = read_int();
    const bool user = npoint < 0;
    // The smallest integer has no positive counterpart, so it becomes the largest one instead of
    // overflowing.
    if (user) npoint = npoint == INT32_MIN ? INT32_MAX : -npoint;

    std::int32_t irpc = 0, icoo = 0, ipoi = 0, iexist = 0;
    base::readre(1, ":RPC", irpc, npoint, M, iexist);
    base::readre(2, ":COO", icoo, words_of(npoint, ndim), M, iexist);
    base::readre(1, ":POI", ipoi, npoint, M, iexist);
    for (std::int32_t k = 0; k < npoint; ++k)
        M[ipoi + k] = 0;

    bool error = false;
    if (user) {
        // spdpts must set each entry of ":POI" to a non-zero number, or the check below reports
        // that point as missing.
        spdpts(npoint, M.ints(ipoi, npoint), M.ints(irpc, npoint),
               M.reals(icoo, std::int64_t{ndim} * npoint));
    } else {
        for (std::int32_t i = 1; i <= npoint; ++i) {
            const std::int32_t nop = read_int();
            const std::int32_t noref = read_int();
            float x[3] = {0, 0, 0};
            // The coordinates are read before the number is checked, so that after a bad card the
            // reader stands at the start of the next one.
            for (std::int32_t d = 0; d < ndim; ++d)
                x[d] = read_real();
            if (nop < 1 || nop > npoint) {
                rt::writef(imp, "(' %% ERREUR ',A,' : CARTE POINT ',I6,' PB. POINT ',I6)", routine,
                           i, nop);
                error = true;
                continue;
            }
            // Cards may come in any order, and a repeated number overwrites the earlier card
            // without an error. In the plane, point 3 goes to icoo + 4 and icoo + 5.
            M[irpc + nop - 1] = noref;
            for (std::int32_t d = 0; d < ndim; ++d)
                M.r(icoo + std::int64_t{ndim} * (nop - 1) + d) = x[d];
            M[ipoi + nop - 1] = nop;
        }
    }

    if (print_level() > 2) print_points(M, ndim, npoint, irpc, icoo);
    for (std::int32_t p = 1; p <= npoint; ++p) {
        if (M[ipoi + p - 1] != 0) continue;
        rt::writef(imp, "(' %% ERREUR ',A,' : POINT',I6,' NON DONNE',/)", routine, p);
        error = true;
    }
    if (error) base::stop_error();
    base::tuer(":POI", M);
    return npoint;
}

} // namespace gen2d
