/*
 * Converts a number of values and a type code into a number of words for base::zaldy1, at one word
 * per value up to type 4, two for 5 and 6, and four above.
 */
#include "gen2d/mesh/nopo_alloc.h"

#include "base/allocator.h"

namespace gen2d {

void alloue(base::SuperArray& M, std::string_view name, std::int32_t nval, std::int32_t ntype,
            std::int32_t& iadr) {
    // Held in 64 bits so that the doublings cannot overflow before the cap.
    std::int64_t words = nval;
    if (ntype > 4) words *= 2;
    if (ntype > 6) words *= 2;
    // A request beyond the words of M cannot be met; the allocator reports it as full.
    if (words > M.size()) words = M.size();
    std::int32_t iexist = 0;
    base::zaldy1("ALLOUE", ntype, name, iadr, static_cast<std::int32_t>(words), M, iexist);
}

void allmax(base::SuperArray& M, std::string_view name, std::int32_t& nval, std::int32_t ntype,
            std::int32_t& iadr) {
    std::int32_t ipos = 0, l = 0;
    base::maxtam(M, ipos, l);
    l -= base::nbmcha(name);
    std::int32_t words = 0;
    // With l = 9, type 2 gets 12 values in 12 words, type 5 gets 5 in 10, and type 7 gets 2 in 8.
    if (ntype <= 4) {
        nval = l + 3;
        words = nval;
    } else if (ntype <= 6) {
        nval = (l + 2) / 2;
        words = 2 * nval;
    } else {
        nval = l / 4;
        words = 4 * nval;
    }
    std::int32_t iexist = 0;
    base::zaldy1("ALLMAX", ntype, name, iadr, words, M, iexist);
}

} // namespace gen2d
