/*
 * Renames an array of M by overwriting the name words of its descriptor, so its data and address
 * stay as they were. renomm finds the old name, checks that the new one takes as many words, frees
 * another array already bearing it, and only then writes the name.
 */
#include <array>

#include "base/allocator.h"
#include "base/info.h"
#include "base/reader.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen2d {

void renomm(std::string_view old_name, std::string_view new_name, std::int32_t& iadr,
            std::int32_t& long_, base::SuperArray& M) {
    const std::int32_t itrace = base::libinq("A");
    const int imp = base::iinfo("I");
    std::int32_t lon = 0, itype = 0, ipos = 0, iprev = 0;
    std::int32_t a = 0;
    base::zaldy3(M, old_name, lon, itype, a, ipos, iprev);
    if (ipos == 0) {
        // Nothing changes when the array to rename is missing: an array already bearing the
        // new name is kept.
        iadr = 0;
        long_ = 0;
        if (itrace > 1)
            rt::writel(imp, " RENOMM:   LE TABLEAU ", old_name, " N'EXISTE PAS ! ", new_name);
        return;
    }
    const std::int32_t nbmot = base::nbmcha(old_name);
    std::array<std::int32_t, 64> nomint{};
    std::int32_t nbnew = 0;
    base::chaint(new_name, nomint, nbmot, nbnew);
    if (nbnew != nbmot) {
        // The block keeps its layout only with a name of as many words as the old one.
        rt::writef(imp, "(' %% ERREUR RENOMM : LE NOM ',A,' PREND MOINS DE MOTS QUE ',A)", new_name,
                   old_name);
        base::arret(86);
    }
    // The names are compared as encoded words, the form in which the descriptor holds them.
    std::array<std::int32_t, 64> oldint{};
    std::int32_t nbold = 0;
    base::chaint(old_name, oldint, 64, nbold);
    bool same = true;
    for (std::int32_t k = 0; k < nbmot; ++k)
        same = same && oldint[k] == nomint[k];
    // With identical names the lookup below would find the array being renamed and free it, so
    // this test protects its data.
    if (!same) {
        std::int32_t l2 = 0, t2 = 0, a2 = 0, p2 = 0, q2 = 0;
        base::zaldy3(M, new_name, l2, t2, a2, p2, q2);
        if (p2 != 0) base::tuer(new_name, M);
        // The name begins one word after ipos: a two-word name fills M[ipos + 1] and M[ipos + 2].
        for (std::int32_t k = 0; k < nbmot; ++k)
            M[ipos + 1 + k] = nomint[static_cast<std::size_t>(k)];
    }
    iadr = a;
    long_ = lon;
    if (itrace > 2)
        rt::writef(imp, "(' RENOMM:   ',A4,' ===>  ',A4,'   LONGUEUR = ',I10,'   ADRESSE  = ',I10)",
                   old_name, new_name, long_, iadr);
}

} // namespace gen2d
