// The parameters of the operator keywords, read in the order of the keyword table. The
// operators themselves are modules of their own; NUME without renumbering pairs and the
// refused subdivision parameter of RETR are settled here.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/allocator.h"
#include "base/startup.h"
#include "base/typed_answers.h"
#include "formula/curves.h"
#include "gen2d/driver/node_renumbering.h"
#include "gen2d/driver/zirede.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/operators/adpnop.h"
#include "gen2d/operators/affl.h"
#include "gen2d/operators/aigu.h"
#include "gen2d/operators/coule.h"
#include "gen2d/operators/modnop.h"
#include "gen2d/operators/qua4tr.h"
#include "gen2d/operators/recolc.h"
#include "gen2d/operators/regu.h"
#include "gen2d/operators/retr.h"
#include "runtime/format.h"

namespace gen2d {

namespace {

// The renumbering lists: NBNNF, NBNNSD, then the (old, new) reference pairs into "NNF " and
// the (old, new) sub-domain pairs into "NNSD". Tests true when either count is not 0 (a
// negative count reads no pair but still asks for the renumbering).
struct Renumbering {
    std::int32_t nbnnf = 0, nbnnsd = 0;
    explicit operator bool() const { return nbnnf != 0 || nbnnsd != 0; }
};
Renumbering read_renumbering(base::SuperArray& M, const ZiredeState& s) {
    const std::int32_t nbnnf = read_int();
    const std::int32_t nbnnsd = read_int();
    std::int32_t iexist = 0;
    if (nbnnf > 0) {
        std::int32_t innf = 0;
        base::readre(1, "NNF ", innf, words_of(nbnnf, 2), M, iexist);
        for (std::int32_t k = 0; k < nbnnf; ++k) {
            const std::int32_t old_ref = read_int();
            const std::int32_t new_ref = read_int();
            M[innf + 2 * k] = old_ref;
            M[innf + 2 * k + 1] = new_ref;
            // A reference that a curve defines keeps its curve only under its old number.
            if (s.nslots == 99 && old_ref >= 1 && old_ref <= 99 &&
                M[formula::comcou.address() + old_ref - 1] != -1)
                rt::writef(printer_unit(),
                           "(' ** WARNING ZIREDE : LA REFERENCE ',I6,' EST DEFINIE PAR LA COURBE ',"
                           "I6,/,'    AVEZ VOUS FOURNI LA COURBE    ',I6,' POUR DEFINIR LA "
                           "REFERENCE ',I6)",
                           old_ref, old_ref, new_ref, new_ref);
        }
    }
    if (nbnnsd > 0) {
        std::int32_t innsd = 0;
        base::readre(1, "NNSD", innsd, words_of(nbnnsd, 2), M, iexist);
        read_values(1, M.ints(innsd, words_of(nbnnsd, 2)));
    }
    return {nbnnf, nbnnsd};
}

// The list ":FRR" of the numbers of the defined boundary curves, in increasing order; returns
// their count (the array exists only when it is not 0). Without a curve table, the lines
// described through the user function name their curves by their references 1 .. NCURV.
std::int32_t defined_curves(base::SuperArray& M, const ZiredeState& s, std::int32_t& ifrr) {
    const std::int32_t bound = std::max(s.nslots, s.ncurv);
    ifrr = 1;
    if (bound <= 0) return 0;
    std::int32_t iexist = 0, count = 0;
    base::readre(1, ":FRR", ifrr, bound, M, iexist);
    const bool table = s.nslots == 99 && formula::comcou.entries() > 0;
    for (std::int32_t c = 1; c <= bound; ++c) {
        const bool defined =
            table ? c <= formula::comcou.entries() && M[formula::comcou.address() + c - 1] != -1
                  : true;
        if (defined) M[ifrr + count++] = c;
    }
    if (count == 0) {
        base::tuer(":FRR", M);
        ifrr = 1;
    }
    return count;
}

// Calls modnop on (NIVEA1, NIVEA2) with the one transformation ITRANS of PARAM and the pairs
// that read_renumbering left in "NNF " and "NNSD", then frees them.
void call_modnop(base::SuperArray& M, std::int32_t nivea1, std::int32_t nivea2,
                 const Renumbering& pairs, std::int32_t itrans, const std::array<float, 12>& param,
                 std::int32_t isym) {
    std::int32_t itype = 0, innf = 0, lnnf = 0, innsd = 0, lnnsd = 0, ierr = 0;
    base::trouve(itype, "NNF ", innf, lnnf, ierr, M);
    base::trouve(itype, "NNSD", innsd, lnnsd, ierr, M);
    const std::int32_t nbnnf = pairs.nbnnf, nbnnsd = pairs.nbnnsd;
    const std::span<const std::int32_t> nnf =
        innf > 0 && lnnf > 0 ? M.ints(innf, lnnf) : std::span<const std::int32_t>{};
    const std::span<const std::int32_t> nnsd =
        innsd > 0 && lnnsd > 0 ? M.ints(innsd, lnnsd) : std::span<const std::int32_t>{};
    const std::int32_t codes[1] = {itrans};
    ops::modnop(M, 0, nivea1, 0, nivea2, 1, codes, param, isym, nbnnf, nnf, nbnnsd, nnsd);
    base::tuer("NNF ", M);
    base::tuer("NNSD", M);
}

} // namespace

void kw_operator(base::SuperArray& M, ZiredeState& s, std::string_view keyword) {
    const std::int32_t nivea1 = read_int();
    const std::int32_t nivea2 = read_int();
    std::int32_t iexist = 0;

    if (keyword == "TRAN" || keyword == "ROTA" || keyword == "SYMD" || keyword == "DILA") {
        const Renumbering pairs = read_renumbering(M, s);
        // The values go into a record of 12 reals, cleared first.
        std::array<float, 12> param{};
        std::int32_t itrans = 0, isym = 0;
        if (keyword == "TRAN") {
            itrans = 1;
            param[0] = read_real();
            param[1] = read_real();
        } else if (keyword == "ROTA") {
            itrans = 3;
            param[6] = read_real();
            param[3] = read_real();
            param[4] = read_real();
            param[2] = 1.0f; // the axis is the z direction
        } else if (keyword == "SYMD") {
            itrans = 2;
            isym = 1;
            for (int k = 0; k < 3; ++k)
                param[static_cast<std::size_t>(k)] = read_real();
        } else {
            itrans = 4;
            param[0] = read_real();
            param[1] = read_real();
            param[3] = read_real();
            param[4] = read_real();
        }
        call_modnop(M, nivea1, nivea2, pairs, itrans, param, isym);
        return;
    }
    if (keyword == "NUME") {
        // With both counts 0 there is nothing to renumber and no mesh is built.
        const Renumbering pairs = read_renumbering(M, s);
        if (pairs) call_modnop(M, nivea1, nivea2, pairs, 0, {}, 0);
        return;
    }
    if (keyword == "Q4T ") {
        ops::qua4tr(M, 0, nivea1, 0, nivea2);
        return;
    }
    if (keyword == "RENC" || keyword == "RENE") {
        renumber_nodes(M, keyword, nivea1, nivea2);
        return;
    }
    if (keyword == "COUL") {
        const std::int32_t lvect = read_int();
        const std::int32_t nlc = read_int();
        std::string nomcou(4, ' ');
        base::libmaj(nomcou);
        // The references of the curved lines go into an array of their own, so that the
        // lines of LIGN keep theirs.
        std::int32_t iref = 0;
        if (nlc > 0) {
            base::readre(1, ":CLC", iref, nlc, M, iexist);
            read_values(1, M.ints(iref, nlc));
        }
        const std::span<const std::int32_t> refs =
            nlc > 0 ? M.ints(iref, nlc) : std::span<const std::int32_t>{};
        ops::coule1(M, 0, nivea1, 0, nivea2, lvect, nomcou.substr(0, 4), refs, nlc);
        base::tuer(":CLC", M);
        return;
    }
    if (keyword == "RECO") {
        const std::int32_t nivea3 = read_int();
        const float eps = read_real();
        const std::int32_t iopt = read_int();
        const Renumbering pairs = read_renumbering(M, s);
        ops::recolc(M, eps, 0, nivea1, 0, nivea2, iopt, 0, nivea3);
        // The pairs renumber the glued mesh in place.
        if (pairs) call_modnop(M, nivea3, nivea3, pairs, 0, {}, 0);
        return;
    }
    if (keyword == "RETR") {
        const std::int32_t n = read_int();
        if (n <= 0 && n != -1) {
            rt::writef(printer_unit(), "(A,/)",
                       " %% ERREUR ZIREDE : PARAMETRE DE DECOUPE INCOMPATIBLE");
            base::stop_error();
        }
        if (n == -1) {
            ops::notr3t(M, 0, nivea1, 0, nivea2);
        } else {
            std::int32_t ifrr = 1;
            const std::int32_t ncourb = defined_curves(M, s, ifrr);
            ops::retrin(M, 0, nivea1, 0, nivea2, 0, n, M.ints(ifrr, ncourb), s.icourb, s.ffront);
            if (ncourb != 0) base::tuer(":FRR", M);
        }
        return;
    } else if (keyword == "AFFL") {
        const std::int32_t nquad = read_int();
        const std::int32_t nsat = read_int();
        std::int32_t isat = 0;
        base::readre(1, ":SAT", isat, nsat, M, iexist);
        read_values(1, M.ints(isat, std::max(nsat, 0)));
        std::int32_t ifrr = 1;
        const std::int32_t ncourb = defined_curves(M, s, ifrr);
        ops::affnop(M, 0, nivea1, 0, nivea2, nquad, nsat, M.ints(isat, std::max(nsat, 0)),
                    M.ints(ifrr, ncourb), s.icourb, s.ffront);
        if (ncourb != 0) base::tuer(":FRR", M);
        base::tuer(":SAT", M);
        return;
    } else if (keyword == "ADPO") {
        const std::int32_t n1 = read_int();
        const std::int32_t iset = read_int();
        const std::int32_t iseq = read_int();
        const std::int32_t noesom = read_int();
        ops::adpnop(M, n1, iset, iseq, 0, 0, 0, noesom, 0, nivea1, 0, nivea2);
        return;
    } else if (keyword == "REGU") {
        // The given interior points of the last TRIA or TRIH stay fixed, for the first REGU
        // after that mesher only.
        std::vector<std::int32_t> fixed;
        for (std::int32_t k = 1; k <= s.regu_points; ++k)
            fixed.push_back(s.npcont + k);
        s.regu_points = 0;
        ops::regma2(M, 0, nivea1, 0, nivea2, 5, fixed, static_cast<std::int32_t>(fixed.size()));
        return;
    }
    if (keyword == "AIGU") {
        // The repair of the obtuse angles, 5 iterations at most.
        ops::aiguno(M, 1, 5, 0, nivea1, 0, nivea2);
        return;
    }
    keyword_not_available(keyword);
}

} // namespace gen2d
