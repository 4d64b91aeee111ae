// The node graph of a mesh for its renumbering: for each node, the distinct nodes of the
// elements that hold it, itself included.
#include <algorithm>
#include <limits>
#include <vector>

#include "base/allocator.h"
#include "base/mesh_tables.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/gibbs.h"
#include "runtime/format.h"

namespace ops {

namespace {

// Calls F(position of the node-count word, node count) for each of the NE records of N5.
template <class F>
void each_record(std::span<const std::int32_t> n5, std::int32_t ne, std::int32_t ncopnp, F&& f) {
    // RecordView gives the position of a record's first word; the node count is its fourth, and
    // the nodes follow it. Both passes over the elements go through this walk, so they meet the
    // same records in the same order.
    walk_nop5(n5, ne, static_cast<std::int32_t>(n5.size()), ncopnp, "TAVOIS",
              [&](std::int32_t, const RecordView& r) { f(r.at + 3, r.nno); });
}

std::int32_t w1(std::span<const std::int32_t> s, std::int64_t k) {
    return s[static_cast<std::size_t>(k - 1)];
}

} // namespace

// First pass of a counting sort: MUNE ends with MUNE(0) = 0 and, at K, the occurrences of nodes 1
// to K. For triangles 1 2 3 and 1 3 4 the counts 2, 1, 2, 1 become 0, 2, 3, 5, 6, and LNECN is 6.
// The words of node 3 in NECN are then 4 and 5.
void tavoi1(std::int32_t ne, std::int32_t noe, std::int32_t ncopnp,
            std::span<const std::int32_t> n5, std::span<std::int32_t> mune, std::int32_t& lnecn) {
    const int imp = printer();
    const std::int32_t bavard = print_level();
    std::ranges::fill(mune.first(static_cast<std::size_t>(noe) + 1), 0);
    each_record(n5, ne, ncopnp, [&](std::int32_t p, std::int32_t n) {
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t node = w1(n5, p + k);
            // The test comes before the node serves as an index into MUNE, and tavoi2 relies on it
            // without repeating it. P - 3 leads back to the first word of the record for the
            // message.
            if (node < 1 || node > noe)
                record_fault("TAVOIS", p - 3, "NUMERO DE NOEUD HORS DE 1 A NOE");
            ++mune[static_cast<std::size_t>(node)];
        }
    });
    if (bavard > 7)
        rt::writef(imp, "(' NOMBRE D ELEMENTS CONTENANT CHAQUE NPCUD',/,(1X,12I10))",
                   mune.subspan(1, static_cast<std::size_t>(noe)));
    for (std::int32_t i = 1; i <= noe; ++i)
        mune[static_cast<std::size_t>(i)] += mune[static_cast<std::size_t>(i - 1)];
    if (bavard > 10)
        rt::writef(imp,
                   "(' POINTEUR MUNE : NOMBRE D ELEMENTS CONTENANT CHAQUE',' NPCUD ( SOMME )',/,"
                   "(1X,12I10))",
                   mune.subspan(1, static_cast<std::size_t>(noe)));
    lnecn = mune[static_cast<std::size_t>(noe)];
    if (bavard > 5) rt::writef(imp, "(' LONGUEUR DU TABLEAU NECN:','LN','=',I10)", lnecn);
}

// Second pass of the counting sort: each occurrence of a node is stored as the position of its
// element's node-count word, so that tavoi3 can read the count and the nodes from there. MUNE must
// come straight from tavoi1 over the same records. The cursors are a copy because tavoi3 still
// needs the sums.
void tavoi2(std::int32_t ne, std::int32_t ncopnp, std::span<const std::int32_t> mune,
            std::span<const std::int32_t> n5, std::span<std::int32_t> necn, std::int32_t lnecn) {
    std::ranges::fill(necn.first(static_cast<std::size_t>(lnecn)), 0);
    // The next free word of each node's occurrences, from MUNE(k) + 1 on.
    std::vector<std::int32_t> fill(mune.begin(), mune.end());
    each_record(n5, ne, ncopnp, [&](std::int32_t p, std::int32_t n) {
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t node = w1(n5, p + k);
            // The sum up to the node before is also the index from 0 of this node's first word.
            // With the sums 0, 2, 3, 5, 6, node 3 starts at index 3 and its second element goes to
            // index 4.
            necn[static_cast<std::size_t>(fill[static_cast<std::size_t>(node - 1)]++)] = p;
        }
    });
    if (print_level() > 7)
        rt::writef(printer(), "((1X,12I10))", necn.first(static_cast<std::size_t>(lnecn)));
}

// Merges the nodes of the elements around each node and turns MUNE, in place, from sums of
// occurrences into first positions in NVOI. Node J's list then runs from MUNE(J) to MUNE(J+1) - 1.
// The two triangles 1 2 3 and 1 3 4 give lists of 4, 3, 4 and 3 nodes, so MUNE becomes 1, 5, 8,
// 12, 15 and LVOIS 14.
void tavoi3(std::span<std::int32_t> mune, std::span<const std::int32_t> necn,
            std::span<const std::int32_t> n5, std::span<std::int32_t> nvoi, std::int32_t& lvois,
            std::int32_t noe) {
    const int imp = printer();
    const std::int32_t bavard = print_level();
    const std::int64_t room = static_cast<std::int64_t>(nvoi.size());
    std::int64_t pos = 1;
    // The word that held this end is overwritten by a first position as the loop advances, so the
    // value is carried in OCC instead of being read again.
    std::int32_t occ = mune[0]; // end of the occurrences of the node before
    if (bavard > 7) rt::writef(imp, "(' TABLEAU NVOI')");
    for (std::int32_t j = 1; j <= noe; ++j) {
        const std::int32_t end = mune[static_cast<std::size_t>(j)];
        const std::int64_t first = pos;
        mune[static_cast<std::size_t>(j - 1)] = static_cast<std::int32_t>(pos);
        for (std::int32_t o = occ + 1; o <= end; ++o) {
            const std::int32_t p = w1(necn, o);
            const std::int32_t n = w1(n5, p);
            for (std::int32_t k = 1; k <= n; ++k) {
                const std::int32_t g = w1(n5, p + k);
                const auto listed = nvoi.subspan(static_cast<std::size_t>(first - 1),
                                                 static_cast<std::size_t>(pos - first));
                // The search covers only the list being built, from FIRST to POS - 1. Nodes keep
                // the order in which they are first met, and J enters its own list through its own
                // elements.
                if (std::ranges::find(listed, g) != listed.end()) continue;
                // The room is tested only for a node about to be added, so a list that exactly
                // fills NVOI passes.
                if (pos > room) {
                    rt::writef(imp, "(' LONGUEUR DU TABLEAU M INSUFFISANTE')");
                    base::stop_error();
                }
                nvoi[static_cast<std::size_t>(pos - 1)] = g;
                ++pos;
            }
        }
        occ = end;
        if (bavard > 7) {
            rt::writef(imp, "(' LISTE DES VOISINS DU NOEUD',1X,I6)", j);
            std::vector<std::int32_t> pairs;
            for (std::int64_t q = first; q < pos; ++q) {
                pairs.push_back(static_cast<std::int32_t>(q));
                pairs.push_back(nvoi[static_cast<std::size_t>(q - 1)]);
            }
            if (!pairs.empty()) rt::writef(imp, "(10(I5,' :',I6))", pairs);
        }
    }
    // This extra word closes the list of the last node. A node of no element has an empty list:
    // its first position equals that of the next node.
    mune[static_cast<std::size_t>(noe)] = static_cast<std::int32_t>(pos);
    lvois = static_cast<std::int32_t>(pos - 1);
    if (bavard > 5) rt::writef(imp, "(' LONGUEUR REELLE DU TABLEAU NVOI:LVOIS=',I6)", lvois);
    if (bavard > 7) {
        std::vector<std::int32_t> pairs;
        for (std::int32_t j = 1; j <= noe; ++j) {
            pairs.push_back(j);
            pairs.push_back(mune[static_cast<std::size_t>(j - 1)]);
        }
        rt::writef(imp, "(' ADRESSE DANS NVOI DU PREMIER VOISIN DE CHAQUE NOEUD')");
        if (!pairs.empty()) rt::writef(imp, "(10(I5,' :',I6))", pairs);
    }
}

// Leaves the graph in :VO1 (first positions) and :VO3 (neighbours) and returns their addresses;
// the caller deletes them, as the benchmark does with tuer. The three steps must run in this
// order, since each one reads what the one before put in MUNE or NECN.
void tavois(base::SuperArray& M, std::int32_t nf, std::int32_t niv, std::int32_t& iamune,
            std::int32_t& ianvoi) {
    base::Alnopo& table = base::alnopo;
    restore_nopo(M, nf, niv, table);
    Nop2 nop2 = nopo_nop2(M, table, "TAVOIS");
    const std::int32_t ne = nop2(5), noe = nop2(15), ncopnp = nop2(4);
    if (print_level() > 4)
        rt::writef(printer(),
                   "(' SP TAVOIS : CALCUL DES TABLEAUX MUNE ET NVOIS',/,"
                   "' NOMBRE D''ELEMENTS                   NE : ',I6,/,"
                   "' NOMBRE DE NOEUDS                   NOE : ',I6,/,"
                   "' CODE NOEUDS ET POINTS CONFONDUS NCOPNP : ',I6)",
                   ne, noe, ncopnp);
    // Both tests on NOE come before NOE + 1 is formed, which would overflow for the largest
    // integer.
    if (noe < 0) record_fault("TAVOIS", 0, "NOMBRE DE NOEUDS NEGATIF");
    // MUNE holds one word more than the nodes.
    if (noe == std::numeric_limits<std::int32_t>::max())
        record_fault("TAVOIS", 0, "NOMBRE DE NOEUDS TROP GRAND");
    const auto n5all = nopo_array(M, table, 5, "TAVOIS");
    const std::int32_t lnop5 = nop2(26);
    if (lnop5 < 0 || static_cast<std::size_t>(lnop5) > n5all.size())
        record_fault("TAVOIS", lnop5, "LONGUEUR DE NOP5 INCORRECTE");
    // The walks see only the words in use according to NOP2, even when the array is longer.
    const auto n5 = n5all.first(static_cast<std::size_t>(lnop5));

    base::adress(1, ":VO1", iamune, noe + 1, M);
    const auto mune = M.ints(iamune, noe + 1);
    std::int32_t lnecn = 0;
    tavoi1(ne, noe, ncopnp, n5, mune, lnecn);
    std::int32_t ianecn = 0;
    // At least one word: a mesh without elements has no element of any node.
    base::adress(1, ":VO2", ianecn, std::max(lnecn, 1), M);
    const auto necn = M.ints(ianecn, lnecn);
    tavoi2(ne, ncopnp, mune, n5, necn, lnecn);

    // The length of the neighbour lists is known only once they are built. :VO3 therefore first
    // takes the room reported by maxtam, less nbmcha of its name, and is asked for again below
    // with the length reached.
    std::int32_t ifree = 0, room = 0, iexist = 0;
    base::maxtam(M, ifree, room);
    room = std::max(room - base::nbmcha(":VO3"), 1);
    base::readre(1, ":VO3", ianvoi, room, M, iexist);
    std::int32_t lvois = 0;
    tavoi3(mune, necn, n5, M.ints(ianvoi, room), lvois, noe);
    base::adress(1, ":VO3", ianvoi, std::max(lvois, 1), M);
    // The occurrences served only to build the lists.
    base::tuer(":VO2", M);
}

} // namespace ops
