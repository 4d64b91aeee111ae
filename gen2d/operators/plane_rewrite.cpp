/*
 * Guards the input of operators that rewrite a plane mesh's element records, encodes single
 * triangle records, and swaps finished work arrays into the output level. A caller runs the checks
 * first, appends its records through a cursor that moves along M, and calls the installation last.
 * A failed check prints its message and ends in base::stop_error, so no error code comes back to
 * the caller.
 */
#include "gen2d/operators/plane_rewrite.h"

#include "base/allocator.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/frame.h"
#include "runtime/format.h"

namespace ops {

namespace {

[[noreturn]] void refuse(std::string_view routine, const char* format) {
    rt::writef(printer(), format, routine);
    base::stop_error();
}

} // namespace

PlaneWords plane_rewrite_checks(base::SuperArray& M, base::Alnopo& table, std::string_view routine,
                                std::int32_t bavard, bool single) {
    const int imp = printer();
    Nop2 nop2 = nopo_nop2(M, table, routine);
    // The initialisers follow the field order of PlaneWords, so word 26 lands in LNOP5; reordering
    // either side would mix up the values without a compile error.
    PlaneWords w{nop2(1), nop2(4), nop2(5), nop2(8), nop2(9), nop2(22), nop2(25), nop2(26)};
    if (bavard < 0)
        rt::writef(imp,
                   "(' S.P. ',A,' : NDIM   : ',I6,' NCOPNP : ',I6,' NE     ',I6,/,15X,"
                   "' NTRI   : ',I6,' NQUA   : ',I6,' NP     : ',I6,' NBEGM  : ',I6)",
                   routine, w.ndim, w.ncopnp, w.ne, w.ntri, w.nqua, w.np, w.nbegm);
    if (w.ndim != 2) rt::writef(imp, "(' ** WARNING ',A,' : NDIM = 3 ')", routine);
    if (w.ndim < 2 || w.ndim > 3) {
        rt::writef(imp, "(' %% ERREUR ',A,' : DIMENSION',I6,' NON TRAITEE.')", routine, w.ndim);
        base::stop_error();
    }
    if (w.ncopnp != 1)
        refuse(routine, "(' %% ERREUR ',A,' : POINTS ET NOEUDS NE COINCIDENT PAS.')");
    if (w.nbegm != table.len(3))
        refuse(routine, "(' %% ERREUR ',A,' : NBEGM ET LNOP3 NE COINCIDENT PAS.')");
    if (single && nop2(23) != 2)
        refuse(routine,
               "(' %% ERREUR ',A,' : LES COORDONNEES DOIVENT ETRE DES REELS SIMPLE PRECISION.')");
    // The product is taken in 64 bits so that a large NP cannot wrap round the test, and a
    // negative NP is refused separately because its product would pass. With NDIM 2 and NP 100,
    // NOP4 must hold at least 200 reals.
    if (w.np < 0 || static_cast<std::int64_t>(w.ndim) * w.np > table.len(4))
        refuse(routine, "(' %% ERREUR ',A,' : LE TABLEAU NOP4 NE CONTIENT PAS TOUS LES POINTS.')");
    return w;
}

void install_rewritten(base::SuperArray& M, base::Alnopo& table, std::int32_t ninope,
                       std::int32_t ninops, std::int32_t nbegm, std::int32_t written) {
    if (ninops != ninope) destroy_output(M, ninops, true, table);
    copy_nopo(M, 3, ninope, ninops, table);
    auto rename = [&](const char* work, int i) {
        gen2d::renomm(work, base::char4(table.name(i)), table.addr(i), table.len(i), M);
    };
    // Address and length are zeroed along with the array, so the table does not keep pointing at
    // words that have been given up.
    auto empty = [&](int i) {
        base::tuer(base::char4(table.name(i)), M);
        table.addr(i) = table.len(i) = 0;
    };
    if (nbegm != 0)
        rename("N3SS", 3);
    else
        empty(3);
    rename("N4SS", 4);
    if (written > 0)
        rename("N5SS", 5);
    else
        empty(5);
}

bool put_triangle_record(base::SuperArray& M, std::int32_t& iw, std::int32_t ndsde,
                         const std::array<std::int32_t, 3>& v,
                         const std::array<std::int32_t, 3>& edge_refs,
                         const std::array<std::int32_t, 3>& vertex_refs) {
    const auto any = [](const std::array<std::int32_t, 3>& r) {
        return r[0] != 0 || r[1] != 0 || r[2] != 0;
    };
    // Edge references decide first because their layout carries the vertex references too. Edge
    // references {5, 0, 0} give 14 words in all, vertex references alone give 11, and a triangle
    // without references gives 7 with a length word of 0.
    const std::int32_t len = any(edge_refs) ? 7 : any(vertex_refs) ? 4 : 0;
    auto put = [&](std::int32_t w) { M[iw++] = w; };
    for (std::int32_t w : {3, len, ndsde, 3, v[0], v[1], v[2]})
        put(w);
    if (len == 7) {
        for (std::int32_t w : {2, edge_refs[0], edge_refs[1], edge_refs[2]})
            put(w);
    } else if (len == 4) {
        put(3);
    }
    if (len != 0) {
        for (std::int32_t w : vertex_refs)
            put(w);
    }
    return len != 0;
}

} // namespace ops
