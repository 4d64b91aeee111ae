/*
 * Sets up the formula language with a table of function numbers, then compiles definitions from
 * the command file and enters each number at the place its name gives. The two functions share
 * only the array ":COU", which the second finds again by name, so the first has to run before it.
 * A definition given twice keeps the later number.
 */
#include "gen3d/formula_slots.h"

#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/tables.h"
#include "runtime/format.h"

namespace gen3d {

void start_formula_slots(base::SuperArray& M) {
    std::int32_t ierr = 0;
    formula::fonini(M, FORMULA_WORDS, ierr);
    if (ierr != 0) base::stop_error();
    std::int32_t icou = 0, iexist = 0;
    base::readre(1, ":COU", icou, COU_WORDS, M, iexist);
    std::ranges::fill(M.ints(icou, COU_WORDS), -1);
    formula::comcou.name() = base::ichar4(":COU");
    formula::comcou.address() = icou;
    formula::comcou.entries() = COU_WORDS;
}

void read_formula_slots(base::SuperArray& M, std::string_view routine) {
    std::int32_t itype = 0, icou = 0, lcou = 0, ierr = 0;
    base::trouve(itype, ":COU", icou, lcou, ierr, M);
    for (;;) {
        std::string name;
        std::int32_t fnum = -1, status = 0;
        formula::fondef(M, name, fnum, status);
        if (status < 0) break;
        if (status > 0) continue; // reported by the formula language; reading goes on
        const char c = name.empty() ? ' ' : name[0];
        const int comp = c == 'X' ? 1 : c == 'Y' ? 2 : c == 'Z' ? 3 : 0;
        // A name that starts with another letter stays compiled but gets neither a slot nor a
        // warning.
        if (comp == 0) continue;
        const bool digits = name.size() >= 3 && name[1] >= '0' && name[1] <= '9' &&
                            name[2] >= '0' && name[2] <= '9';
        const int n = digits ? (name[1] - '0') * 10 + (name[2] - '0') : 0;
        if (n < 1 || 3 * n > lcou || icou <= 0) {
            rt::writef(base::iinfo("I"),
                       "(' ** WARNING ',A,' : LA FONCTION ',A,' N''A PAS DE PLACE DANS :COU')",
                       routine,
                       name.substr(0, std::max<std::size_t>(1, name.find_last_not_of(' ') + 1)));
            continue;
        }
        // Y12 has n = 12 and comp = 2, so it goes to icou + 34; Z99 reaches icou + 296, the last
        // of the 297 words.
        M[icou + 3 * (n - 1) + comp - 1] = fnum;
    }
}

} // namespace gen3d
