// RENC and RENE: the driver of the renumbering and its application to the mesh.
#include <algorithm>
#include <vector>

#include "base/allocator.h"
#include "base/mesh_tables.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/gibbs.h"
#include "runtime/format.h"

namespace ops {

namespace {

// Gives the tables their numbering from 1, as the stored node numbers and positions count.
inline std::int32_t at(std::span<const std::int32_t> s, std::int64_t k) {
    return s[static_cast<std::size_t>(k - 1)];
}

// The smallest entry of the list of node I through MAP (identity when MAP is empty), the search
// starting from NOE.
std::int32_t row_start(std::int32_t noe, std::span<const std::int32_t> mune,
                       std::span<const std::int32_t> nvoi, std::span<const std::int32_t> map,
                       std::int32_t i) {
    std::int32_t m = noe;
    for (std::int32_t p = at(mune, i); p < at(mune, i + 1); ++p) {
        const std::int32_t g = at(nvoi, p);
        m = std::min(m, map.empty() ? g : at(map, g));
    }
    return m;
}

} // namespace

// Sorts indirectly: KEY stays as it is and PERM receives the order, KEY(PERM(1)) being the
// smallest. Keys 5, 2, 9, 2 give PERM 2, 4, 1, 3.
void shell(std::span<const std::int32_t> key, std::int32_t n, std::span<std::int32_t> perm) {
    for (std::int32_t i = 1; i <= n; ++i)
        perm[static_cast<std::size_t>(i - 1)] = i;
    // PERM already holds the identity, which is the answer for no key or one.
    if (n < 2) return;
    auto p = [&](std::int32_t i) -> std::int32_t& { return perm[static_cast<std::size_t>(i - 1)]; };
    // T runs ahead of H by one term of the series 1, 4, 13, 40. For N = 100 the loop stops with H
    // = 40, and the first division below gives 13, then 4, then 1. Up to N = 13 only the gap 1 is
    // used.
    std::int32_t h = 4, t = 13;
    while (t < n) {
        h = t;
        t = 3 * t + 1;
    }
    do {
        h = (h - 1) / 3;
        if (h < 1) break;
        for (std::int32_t i = h + 1; i <= n; ++i) {
            const std::int32_t v = p(i), k = at(key, v);
            std::int32_t j = i - h;
            // J is tested first, so P is not read below index 1. Comparing with a strict sign
            // stops at an equal key, which saves moves and, in a pass of gap 1, keeps equal keys
            // in the order they had.
            while (j > 0 && at(key, p(j)) > k) {
                p(j + h) = p(j);
                j -= h;
            }
            p(j + h) = v;
        }
    } while (h > 1);
}

// The profile is the sum over the nodes of the distance back to the smallest neighbour, plus one
// each, which is why it starts at NOE. Take the path 1-4-2-3, each list also holding its own node:
// the distances 0, 0, 1, 3 give 8, and numbering along the path gives 7. The sums are 64-bit
// because they can grow with the square of NOE.
void taipro(std::int32_t noe, std::span<const std::int32_t> mune,
            std::span<const std::int32_t> nvoi, std::span<const std::int32_t> nnew,
            std::int64_t& before, std::int64_t& after) {
    before = noe;
    for (std::int32_t i = 1; i <= noe; ++i)
        before += i - row_start(noe, mune, nvoi, {}, i);
    // NOE is tested before NNEW(1) is read. A 0 there means that no new numbering is given, and
    // both profiles are then equal.
    if (noe < 1 || at(nnew, 1) == 0) {
        after = before;
        return;
    }
    after = noe;
    for (std::int32_t i = 1; i <= noe; ++i)
        after += at(nnew, i) - row_start(noe, mune, nvoi, nnew, i);
}

// Rewrites the mesh held in the table in place: coordinates first, then the node numbers in the
// records, then, if IOPT is not 0, the order of the records themselves.
void renum2(base::SuperArray& M, std::int32_t iopt, std::span<const std::int32_t> nnew) {
    base::Alnopo& table = base::alnopo;
    const int imp = printer();
    const std::int32_t bavard = print_level();
    Nop2 nop2 = nopo_nop2(M, table, "RENUM2");
    const std::int32_t ndim = nop2(1), ncopnp = nop2(4), ne = nop2(5), noe = nop2(15);
    const bool apply = noe >= 1 && at(nnew, 1) != 0;
    if (apply) {
        // When nodes and points coincide, the coordinates are found by node number and must move
        // with it. Otherwise the points keep their numbers and NOP4 is left alone.
        if (ncopnp != 0) {
            if (bavard > 0) rt::writef(imp, "(' PERMUTATION DES COORDONNEES',/,1X,27('-'))");
            // One node's coordinates: NDIM words, or two words a value when they are doubles.
            const std::int64_t w = static_cast<std::int64_t>(ndim) * (nop2(23) == 2 ? 1 : 2);
            const auto n4 = nopo_array(M, table, 4, "RENUM2");
            if (w < 0 || w * noe > static_cast<std::int64_t>(n4.size()))
                record_fault("RENUM2", 0, "LE TABLEAU NOP4 NE CONTIENT PAS TOUS LES NOEUDS");
            std::int32_t aren = 0, iexist = 0;
            const std::int32_t len = static_cast<std::int32_t>(w * noe);
            if (len > 0) {
                base::readre(1, ":REN", aren, len, M, iexist);
                // Node K goes to place NNEW(K): with two words a node, K = 2 and NNEW(K) = 5, the
                // words at offset 2 go to offset 8. A separate array is needed because in place
                // the move would overwrite nodes not yet copied, and NNEW must be a permutation
                // for every place to be filled.
                for (std::int32_t k = 1; k <= noe; ++k)
                    base::trtata(M, table.addr(4) + static_cast<std::int32_t>((k - 1) * w),
                                 aren + static_cast<std::int32_t>((at(nnew, k) - 1) * w),
                                 static_cast<std::int32_t>(w));
                gen2d::renomm(":REN", base::char4(table.name(4)), table.addr(4), table.len(4), M);
            }
        }
        if (bavard > 0) rt::writef(imp, "(' RENUMEROTATION DES NOEUDS',/,1X,25('-'))");
    }
    std::int32_t amin = 0, aino = 0;
    base::adress(1, ":MIN", amin, std::max(ne, 1), M);
    base::adress(1, ":INO", aino, ne + 1, M);
    const auto n5 = nopo_array(M, table, 5, "RENUM2");
    const std::int32_t lnop5 = nop2(26);
    // The starts of the records count from 1. The walk adds the start of the following record each
    // time, so NE + 1 entries give both ends of every record.
    M[aino] = 1;
    std::int32_t spread = 0;
    walk_nop5(n5, ne, lnop5, ncopnp, "RENUM2", [&](std::int32_t e, const RecordView& r) {
        // For an element without nodes these values survive: the difference is negative and does
        // not touch SPREAD, and the key NOE + 1 sorts it to the end.
        std::int32_t hi = 0, lo = noe + 1;
        for (std::int32_t k = 0; k < r.nno; ++k) {
            std::int32_t& v = n5[static_cast<std::size_t>(r.at + 3 + k)];
            if (apply) v = at(nnew, v);
            hi = std::max(hi, v);
            lo = std::min(lo, v);
        }
        // Uses the numbers after replacement, so NOP2(24) below describes the new numbering. Nodes
        // 3, 7 and 5 give a spread of 4 and a width of 5.
        spread = std::max(spread, hi - lo);
        M[amin + e - 1] = lo;
        M[aino + e] = r.next;
    });
    nop2(24) = spread + 1;
    // The records keep their order, but their node numbers and the width are already updated.
    if (iopt == 0) {
        base::tuer(":MIN", M);
        base::tuer(":INO", M);
        return;
    }
    if (bavard > 0) rt::writef(imp, "(' RENUMEROTATION DES ELEMENTS',/,1X,27('-'))");
    std::int32_t aper = 0, iexist = 0;
    base::adress(1, ":PER", aper, std::max(ne, 1), M);
    // Orders the elements by their smallest new node number. PERM(K) is the old number of the
    // element that becomes K, the inverse of the direction used by NNEW.
    shell(M.ints(amin, std::max(ne, 1)), ne, M.ints(aper, std::max(ne, 1)));
    base::tuer(":MIN", M);
    if (bavard > 6 && ne > 0) {
        rt::writef(imp, "(/,' TABLEAU DE CORRESPONDANCE : ANCIEN NUMERO',' --> NOUVEAU NUMERO "
                        "DE L ELEMENT :',/,1X,75('-'),/)");
        std::vector<std::int32_t> pairs;
        for (std::int32_t k = 1; k <= ne; ++k) {
            pairs.push_back(M[aper + k - 1]);
            pairs.push_back(k);
        }
        rt::writef(imp, "(5(' *',2I6),' *')", pairs);
    }
    if (lnop5 > 0) {
        std::int32_t aren = 0;
        base::readre(1, ":REN", aren, lnop5, M, iexist);
        std::int32_t w = aren;
        // The records differ in length, so they are copied one by one, each from its start to the
        // start of the next. With starts 1, 13, 28 and the order 2, 1, the 15 words of element 2
        // come first and the 12 of element 1 follow.
        for (std::int32_t k = 1; k <= ne; ++k) {
            const std::int32_t e = M[aper + k - 1];
            const std::int32_t from = M[aino + e - 1], to = M[aino + e];
            base::trtata(M, table.addr(5) + from - 1, w, to - from);
            w += to - from;
        }
        gen2d::renomm(":REN", base::char4(table.name(5)), table.addr(5), table.len(5), M);
    }
    base::tuer(":INO", M);
    base::tuer(":PER", M);
}

void renum1(base::SuperArray& M, std::int32_t iopt, std::span<const std::int32_t> mune,
            std::span<const std::int32_t> nvoi, std::span<const std::int32_t> nnew,
            std::int32_t nfe, std::int32_t ninope, std::int32_t nfs, std::int32_t ninops) {
    base::Alnopo& table = base::alnopo;
    const int imp = printer();
    const std::int32_t bavard = print_level();
    restore_nopo(M, nfe, ninope, table);
    const std::int32_t noe = nopo_nop2(M, table, "RENUM1")(15);
    if (bavard != 0) module_banner("RENUM1");
    if (bavard > 5 && noe > 0) {
        rt::writef(imp, "(/,' TABLEAU DE CORRESPONDANCE : ANCIEN NUMERO',' --> NOUVEAU NUMERO "
                        "DU NOEUD :',/,1X,71('-'),/)");
        std::vector<std::int32_t> pairs;
        // Without a new numbering only the first entry is printed, because the others carry no
        // information.
        const std::int32_t n = at(nnew, 1) == 0 ? 1 : noe;
        for (std::int32_t k = 1; k <= n; ++k) {
            pairs.push_back(k);
            pairs.push_back(at(nnew, k));
        }
        rt::writef(imp, "(5(' I',2I6),' I')", pairs);
    }
    // The copy lets renum2 change the output level and leave the input level as it was. With equal
    // levels the mesh is changed where it stands.
    if (ninops != ninope) {
        base::tuersd(M, "NOPO", ninops, 0);
        copy_nopo(M, 6, ninope, ninops, table);
    }
    Nop2 nop2 = nopo_nop2(M, table, "RENUM1");
    // Has to be read now, because renum2 writes the new width into the same word.
    const std::int32_t band_before = nop2(24);
    renum2(M, iopt, nnew);
    const std::int32_t band_after = nopo_nop2(M, table, "RENUM1")(24);
    std::int64_t before = 0, after = 0;
    // May come after renum2, since it works on the neighbour lists, which renum2 does not change.
    taipro(noe, mune, nvoi, nnew, before, after);
    if (bavard != 0) {
        rt::writef(imp,
                   "(/,' NOMBRE DE NOEUDS :',I10,/,/,1X,66('-'),/,"
                   "' I CARACTERISTIQUES I AVANT RENUMEROTATION',' I APRES RENUMEROTATION I',/,"
                   "1X,66('-'),/,' I LARGEUR DE BANDE I',I17,5X,'I',I17,5X,'I',/,1X,66('-'))",
                   noe, band_before, band_after);
        // Avoids a division by 0 in the mean profiles of a mesh without nodes.
        const double n = noe > 0 ? noe : 1;
        rt::writef(imp,
                   "(' I PROFIL TOTAL     I',I17,5X,'I',I17,5X,'I',/,"
                   "' I PROFIL MOYEN     I',F21.3,' I',F21.3,' I',/,1X,66('-'))",
                   static_cast<long long>(before), static_cast<long long>(after),
                   static_cast<float>(static_cast<double>(before) / n),
                   static_cast<float>(static_cast<double>(after) / n));
    }
    save_nopo(M, nfs, ninops, table);
    if (bavard != 0) module_end("RENUM1");
}

// Builds the neighbour lists, has gibb1 fill the new numbering and passes it to renum1. The lists
// are removed at the end, while the numbering stays in memory for the caller under the name left
// in NOMTAB.
void gibbs(base::SuperArray& M, std::int32_t iopt, std::int32_t nfe, std::int32_t ninope,
           std::int32_t nfs, std::int32_t ninops, std::string& nomtab, std::int32_t& noe,
           std::int32_t& iadr) {
    const std::int32_t bavard = print_level();
    if (bavard != 0) module_banner("GIBBS");
    std::int32_t amune = 0, anvoi = 0;
    tavois(M, nfe, ninope, amune, anvoi);
    noe = nopo_nop2(M, base::alnopo, "GIBBS")(15);
    // One word more than the nodes keeps the array from being empty.
    base::adress(1, ":GI1", iadr, noe + 1, M);
    std::int32_t t = 0, lmune = 0, lnvoi = 0, ierr = 0;
    // Finds the lists again by name once :GI1 exists, this time with their lengths, which the
    // spans below need.
    base::trouve(t, ":VO1", amune, lmune, ierr, M);
    base::trouve(t, ":VO3", anvoi, lnvoi, ierr, M);
    const auto mune = M.ints(amune, lmune);
    const auto nvoi = M.ints(anvoi, lnvoi);
    const auto nnew = M.ints(iadr, noe + 1);
    gibb1(M, noe, mune, nvoi, nnew);
    renum1(M, iopt, mune, nvoi, nnew, 0, ninope, nfs, ninops);
    base::tuer(":VO1", M);
    base::tuer(":VO3", M);
    nomtab = ":GI1";
    if (bavard != 0) module_end("GIBBS");
}

} // namespace ops
