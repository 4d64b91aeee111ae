/*
 * Runs gibbs from one mesh level to the other and then frees the array whose name gibbs hands back
 * in nomtab.
 */
#include "gen2d/driver/node_renumbering.h"

#include <string>

#include "gen2d/operators/gibbs.h"

namespace gen2d {

void renumber_nodes(base::SuperArray& M, std::string_view keyword, std::int32_t nivea1,
                    std::int32_t nivea2) {
    std::string nomtab;
    std::int32_t noe = 0, iadr = 0;
    ops::gibbs(M, keyword == "RENE" ? 1 : 0, 0, nivea1, 0, nivea2, nomtab, noe, iadr);
    base::tuer(nomtab, M);
}

} // namespace gen2d
