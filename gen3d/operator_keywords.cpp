// The parameters of the shared mesh operators in grid3x, read in the order of the keyword
// table, and the calls of the operators with their 3D values. Every mesh is taken from and
// left in M (file argument 0).
#include <array>
#include <span>
#include <string>

#include "base/allocator.h"
#include "base/typed_answers.h"
#include "gen2d/driver/node_renumbering.h"
#include "gen2d/mesh/keyword_values.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/operators/adpnop.h"
#include "gen2d/operators/coule.h"
#include "gen2d/operators/modnop.h"
#include "gen2d/operators/qua4tr.h"
#include "gen2d/operators/recolc.h"
#include "gen2d/operators/retr.h"
#include "gen3d/apnop3_internal.h"
#include "gen3d/tetr.h"

namespace gen3d {

namespace {

// The renumbering lists: NBNNF (old, new) reference pairs in "NNF " and NBNNSD (old, new)
// sub-domain pairs in "NNSD", each created only for a positive count.
struct Pairs {
    std::int32_t nbnnf = 0, innf = 0;
    std::int32_t nbnnsd = 0, innsd = 0;
    bool any() const { return nbnnf != 0 || nbnnsd != 0; }
};

std::int32_t read_pair_list(base::SuperArray& M, const char* name, std::int32_t count) {
    if (count <= 0) return 0;
    std::int32_t iadr = 0, iexist = 0;
    const std::int64_t words = 2 * std::int64_t{count};
    base::readre(1, name, iadr, words > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(words), M,
                 iexist);
    gen2d::read_values(1, M.ints(iadr, words));
    return iadr;
}

Pairs read_pairs(base::SuperArray& M) {
    Pairs p;
    p.nbnnf = gen2d::read_int();
    p.nbnnsd = gen2d::read_int();
    p.innf = read_pair_list(M, "NNF ", p.nbnnf);
    p.innsd = read_pair_list(M, "NNSD", p.nbnnsd);
    return p;
}

void free_pairs(base::SuperArray& M) {
    base::tuer("NNF ", M);
    base::tuer("NNSD", M);
}

// modnop from NIVEA1 to NIVEA2 with the one transformation CODE of RECORD, the orientation
// flag ISYM and the pairs, which are freed afterwards.
void run_modnop(base::SuperArray& M, std::int32_t nivea1, std::int32_t nivea2, const Pairs& p,
                std::int32_t code, const std::array<float, 12>& record, std::int32_t isym) {
    auto pair_words = [&](std::int32_t iadr, std::int32_t count) {
        return iadr > 0 ? M.ints(iadr, 2 * std::int64_t{count}) : std::span<std::int32_t>{};
    };
    const std::int32_t codes[1] = {code};
    ops::modnop(M, 0, nivea1, 0, nivea2, 1, codes, record, isym, p.nbnnf,
                pair_words(p.innf, p.nbnnf), p.nbnnsd, pair_words(p.innsd, p.nbnnsd));
    free_pairs(M);
}

// The transformation record: 12 one-word reals, cleared; the values read go to the given
// positions (1-based), in the order read.
template <std::size_t N> std::array<float, 12> read_record(const std::array<int, N>& positions) {
    std::array<float, 12> record{};
    for (int at : positions)
        record[static_cast<std::size_t>(at - 1)] = gen2d::read_real();
    return record;
}

} // namespace

void kw_operator(base::SuperArray& M, std::string_view keyword) {
    const std::int32_t nivea1 = gen2d::read_int();
    const std::int32_t nivea2 = gen2d::read_int();

    if (keyword == "TRAN" || keyword == "ROTA" || keyword == "SYMD" || keyword == "SYMP" ||
        keyword == "DILA" || keyword == "NUME") {
        const Pairs pairs = read_pairs(M);
        std::array<float, 12> record{};
        std::int32_t code = 0, isym = 0;
        if (keyword == "TRAN") {
            code = 1;
            record = read_record(std::array{1, 2, 3});
        } else if (keyword == "ROTA") {
            code = 3;
            record = read_record(std::array{1, 2, 3, 7, 4, 5, 6});
        } else if (keyword == "SYMD" || keyword == "SYMP") {
            code = 2;
            isym = 1;
            record = read_record(std::array{1, 2, 3, 4});
        } else if (keyword == "DILA") {
            code = 4;
            record = read_record(std::array{1, 2, 3, 4, 5, 6});
        } else if (!pairs.any()) {
            // NUME without pairs renumbers nothing and makes no structure.
            return;
        }
        run_modnop(M, nivea1, nivea2, pairs, code, record, isym);
        return;
    }
    if (keyword == "Q4T ") {
        ops::qua4tr(M, 0, nivea1, 0, nivea2);
        return;
    }
    if (keyword == "TETR") {
        dtri3d(M, 0, nivea1, 0, nivea2, 0);
        return;
    }
    if (keyword == "RECO") {
        const std::int32_t nivea3 = gen2d::read_int();
        const float eps = gen2d::read_real();
        const std::int32_t iopt = gen2d::read_int();
        const Pairs pairs = read_pairs(M);
        ops::recolc(M, eps, 0, nivea1, 0, nivea2, iopt, 0, nivea3);
        // The pairs renumber the glued mesh in place.
        if (pairs.any()) run_modnop(M, nivea3, nivea3, pairs, 0, {}, 0);
        free_pairs(M);
        return;
    } else if (keyword == "RETR") {
        // No curves in grid3x: the boundary function linked by default is never called.
        const std::int32_t n = gen2d::read_int();
        ops::retrin(M, 0, nivea1, 0, nivea2, 0, n, {}, 0, gen2d::ffront);
        return;
    } else if (keyword == "ADPO") {
        std::array<std::int32_t, 7> v{}; // N1, ISET, ISEQ, ISETE, ISEPE, ISEHE, NOESOM
        for (auto& x : v)
            x = gen2d::read_int();
        ops::adpnop(M, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0, nivea1, 0, nivea2);
        return;
    } else if (keyword == "COUL") {
        const std::int32_t lvect = gen2d::read_int();
        const std::int32_t nlc = gen2d::read_int();
        std::string nomcou(4, ' ');
        base::libmaj(nomcou);
        // The reference list stays in ":COL" after COUL.
        std::int32_t icol = 0, iexist = 0;
        base::readre(1, ":COL", icol, nlc, M, iexist);
        const auto refs = M.ints(icol, nlc > 0 ? nlc : 0);
        gen2d::read_values(1, refs);
        ops::coule1(M, 0, nivea1, 0, nivea2, lvect, nomcou, refs, nlc);
        return;
    }
    if (keyword == "RENC" || keyword == "RENE") {
        gen2d::renumber_nodes(M, keyword, nivea1, nivea2);
        return;
    }
    keyword_not_available(keyword);
}

} // namespace gen3d
