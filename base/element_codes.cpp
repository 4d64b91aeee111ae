/*
 * Each query is a direct lookup in one constant table indexed by the element code itself; row 0 is
 * a filler, so codes need no shift. The table is read without a bounds check, so the range test
 * comes first in each function.
 */
#include "base/element_codes.h"

#include <array>

#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

namespace {

struct Counts {
    std::int32_t som, are, fac, areg, facg;
};

constexpr std::array<Counts, NCGE_MAX + 1> counts = {{
    {0, 0, 0, 0, 0}, // no code 0
    {1, 0, 0, 0, 0},
    {2, 0, 0, 1, 1},
    {3, 3, 0, 3, 1},
    {4, 4, 0, 4, 1},
    {4, 6, 4, 6, 4},
    {6, 9, 5, 9, 5},
    {8, 12, 6, 12, 6},
    {-100, -100, -100, -100, -100},
    {3, 2, 0, 2, 1},
    {6, 6, 0, 6, 1},
}};

// Code 8 passes this test, so its -100 entries reach the caller as they stand.
bool known(std::int32_t ncge) {
    return ncge >= 1 && ncge <= NCGE_MAX;
}

} // namespace

std::int32_t nbsome(std::int32_t ncge) {
    if (!known(ncge)) {
        rt::writef(iinfo("I"), "(' ** ERREUR NBSOME: CODE ELEMENT INCONNU , NCGE =',I6)", ncge);
        arret(10);
    }
    return counts[ncge].som;
}

std::int32_t nbaret(std::int32_t ncge) {
    return known(ncge) ? counts[ncge].are : 0;
}
std::int32_t nbface(std::int32_t ncge) {
    return known(ncge) ? counts[ncge].fac : 0;
}
std::int32_t nbareg(std::int32_t ncge) {
    return known(ncge) ? counts[ncge].areg : 0;
}
std::int32_t nbfacg(std::int32_t ncge) {
    return known(ncge) ? counts[ncge].facg : 0;
}

} // namespace base
