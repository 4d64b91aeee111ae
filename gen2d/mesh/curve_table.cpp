/*
 * Creates the curve table in M with every slot at -1, the value that defined_curves reads as no
 * curve.
 */
#include "gen2d/mesh/curve_table.h"

#include "base/allocator.h"
#include "formula/curves.h"

namespace gen2d {

void create_curve_table(base::SuperArray& M) {
    formula::comcou.name() = base::chars_word(":COU");
    formula::comcou.address() = 0;
    std::int32_t iadr = 0, iexist = 0;
    base::readre(1, ":COU", iadr, CURVE_SLOTS, M, iexist);
    for (std::int32_t n = 0; n < CURVE_SLOTS; ++n)
        M[iadr + n] = -1;
    // The address and entry count are published only after the slots are filled.
    formula::comcou.address() = iadr;
    formula::comcou.entries() = CURVE_SLOTS;
}

} // namespace gen2d
