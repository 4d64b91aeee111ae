// The parameters of the shared mesh operators in grid3x, read in the order of the keyword
// table, and the calls of the operators with their 3D values. Every mesh is taken from and
// left in M (file argument 0).
#include <array>
#include <string>

#include "base/allocator.h"
#include "base/typed_answers.h"
#include "gen2d/driver/keyword_values.h"
#include "gen3d/apnop3_internal.h"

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
    (void)nivea1;
    (void)nivea2;

    if (keyword == "TRAN" || keyword == "ROTA" || keyword == "SYMD" || keyword == "SYMP" ||
        keyword == "DILA" || keyword == "NUME") {
        const Pairs pairs = read_pairs(M);
        std::array<float, 12> record{};
        if (keyword == "TRAN")
            record = read_record(std::array{1, 2, 3});
        else if (keyword == "ROTA")
            record = read_record(std::array{1, 2, 3, 7, 4, 5, 6});
        else if (keyword == "SYMD" || keyword == "SYMP")
            record = read_record(std::array{1, 2, 3, 4});
        else if (keyword == "DILA")
            record = read_record(std::array{1, 2, 3, 4, 5, 6});
        else if (!pairs.any()) {
            // NUME without pairs renumbers nothing and makes no structure.
            return;
        }
        (void)record;
        keyword_not_available(keyword);
    } else if (keyword == "RECO") {
        (void)gen2d::read_int();  // NIVEA3
        (void)gen2d::read_real(); // EPS
        (void)gen2d::read_int();  // IOPT
        (void)read_pairs(M);
        keyword_not_available(keyword);
    } else if (keyword == "RETR") {
        (void)gen2d::read_int(); // N
        keyword_not_available(keyword);
    } else if (keyword == "ADPO") {
        for (int k = 0; k < 7; ++k)
            (void)gen2d::read_int(); // N1, ISET, ISEQ, ISETE, ISEPE, ISEHE, NOESOM
        keyword_not_available(keyword);
    } else if (keyword == "COUL") {
        (void)gen2d::read_int(); // LVECT
        const std::int32_t nlc = gen2d::read_int();
        std::string nomcou(4, ' ');
        base::libmaj(nomcou);
        // The reference list stays in ":COL" after COUL.
        std::int32_t icol = 0, iexist = 0;
        base::readre(1, ":COL", icol, nlc, M, iexist);
        gen2d::read_values(1, M.ints(icol, nlc > 0 ? nlc : 0));
        keyword_not_available(keyword);
    }
    // Q4T, TETR, RENC and RENE read the two levels only.
    (void)free_pairs;
    keyword_not_available(keyword);
}

} // namespace gen3d
