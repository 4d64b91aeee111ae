/*
 * Builds the list of edges of a mesh from its element records. consar writes the edges of each
 * element into E, four words apiece, with a key that is the same for both directions; trirec sorts
 * by key so that repeated edges lie together. Each group is then rewritten at the front of E with
 * a code that depends on its size and reference, and PM marks the ends of edges found once. The
 * arrays of keys, multiplicities and edges share one index and must move together.
 */
#include "plot/edge_list.h"

#include <algorithm>
#include <vector>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/nopo_unpack.h"
#include "runtime/format.h"

namespace plot {

namespace {

// Local edges of each element code (pairs of local point numbers).
constexpr int EDGES[10][12][2] = {
    {},
    {},
    {{1, 2}},
    {{1, 2}, {2, 3}, {3, 1}},
    {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
    {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}},
    {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {6, 4}},
    {{1, 2},
     {2, 3},
     {3, 4},
     {4, 1},
     {1, 5},
     {2, 6},
     {3, 7},
     {4, 8},
     {5, 6},
     {6, 7},
     {7, 8},
     {8, 5}},
    {},
    {{1, 2}, {2, 3}}};

} // namespace

// A heap sort in place, by ascending key, with entries numbered from 1. Only the first three words
// of each E record travel with the key; the fourth is left where it is, so it must be filled after
// sorting. Entries with equal keys may change order.
void trirec(std::span<std::int64_t> k, std::span<std::int32_t> mult, std::span<std::int32_t> e,
            std::int32_t n) {
    // A single entry must leave here, because the exit in the loop waits for r to come down to
    // exactly 1.
    if (n <= 1) return;
    struct Entry {
        std::int64_t key;
        std::int32_t m, w[3];
    };
    auto take = [&](std::int32_t i) {
        const std::size_t a = static_cast<std::size_t>(i - 1);
        return Entry{k[a], mult[a], {e[4 * a], e[4 * a + 1], e[4 * a + 2]}};
    };
    auto put = [&](std::int32_t i, const Entry& t) {
        const std::size_t a = static_cast<std::size_t>(i - 1);
        k[a] = t.key;
        mult[a] = t.m;
        for (int j = 0; j < 3; ++j)
            e[4 * a + static_cast<std::size_t>(j)] = t.w[j];
    };
    // While l is above 1 the heap is built from the last parent back to the root; after that the
    // largest entry goes to the end and r shrinks. For n = 5, entries 2 and 1 are sifted first.
    std::int32_t l = n / 2 + 1, r = n;
    for (;;) {
        Entry t;
        if (l > 1) {
            --l;
            t = take(l);
        } else {
            // The last entry is saved before the root overwrites its place, then sifted down from
            // the top.
            t = take(r);
            put(r, take(1));
            if (--r == 1) {
                put(1, t);
                return;
            }
        }
        std::int32_t i = l, j = 2 * l;
        while (j <= r) {
            // Takes the larger of the two children j and j + 1, so that the one moved up is not
            // below its sibling.
            if (j < r && k[static_cast<std::size_t>(j - 1)] < k[static_cast<std::size_t>(j)]) ++j;
            if (t.key < k[static_cast<std::size_t>(j - 1)]) {
                put(i, take(j));
                i = j;
                j = 2 * i;
            } else {
                break;
            }
        }
        put(i, t);
    }
}

// The fourth word of a record is 0 or 1 for an edge found once, without or with a reference, and 2
// or 3 for a repeated one; 3 also marks suspect edges. On a false return NBAR and PM have not been
// set.
bool consar(std::int32_t ne, std::int32_t np, std::int32_t ncopnp, std::span<const std::int32_t> n5,
            std::span<std::int32_t> e, std::int32_t nbmax, std::int32_t& nbar,
            std::span<std::int32_t> pm) {
    const int imp = base::iinfo("I");
    std::vector<std::int64_t> keys;
    std::vector<std::int32_t> mult;
    std::vector<std::int32_t> points(4096);
    std::int32_t nb = 0, ia = 1;
    for (std::int32_t el = 1; el <= ne && ia <= static_cast<std::int32_t>(n5.size()); ++el) {
        std::int32_t ncge = 0, ips = 0, ipa = 0, ipf = 0, npo = 0;
        base::clnoia(ncopnp, n5, ia, ncge, ips, ipa, ipf, npo, points);
        // The code indexes EDGES, which has rows 0 to 9.
        if (ncge < 1 || ncge > 9) continue;
        const std::int32_t ned = base::nbareg(ncge);
        for (std::int32_t i = 0; i < ned; ++i) {
            const int u = EDGES[ncge][i][0], v = EDGES[ncge][i][1];
            if (u > npo || v > npo) continue;
            // The limit applies before repeated edges are merged: two triangles with a common edge
            // need 6 places although 5 edges remain.
            if (++nb > nbmax) {
                rt::writef(imp, "(A)", " %% ERREUR CONSAR : TAILLE DE M INSUFFISANTE ");
                return false;
            }
            const std::int32_t pu = points[static_cast<std::size_t>(u - 1)];
            const std::int32_t pv = points[static_cast<std::size_t>(v - 1)];
            const std::int32_t ref =
                ipa != 0 && i < base::nbaret(ncge) ? n5[static_cast<std::size_t>(ipa - 1 + i)] : 0;
            const std::size_t a = static_cast<std::size_t>(nb - 1);
            e[4 * a] = pu;
            e[4 * a + 1] = pv;
            e[4 * a + 2] = ref;
            // The larger point number leads, so 3-7 and 7-3 with NP = 100 both give 7 * 101 + 3 =
            // 710. The product needs 64 bits: at 50000 points it already passes the 32-bit range.
            keys.push_back(static_cast<std::int64_t>(std::max(pu, pv)) *
                               (static_cast<std::int64_t>(np) + 1) +
                           std::min(pu, pv));
            mult.push_back(1);
        }
    }
    std::fill(pm.begin(), pm.end(), 0);
    if (nb > 1) {
        trirec(keys, mult, e, nb);
        for (std::int32_t k = 1; k <= nb - 1;) {
            std::int32_t g = 1;
            while (k + g <= nb && keys[static_cast<std::size_t>(k + g - 1)] ==
                                      keys[static_cast<std::size_t>(k - 1)]) {
                keys[static_cast<std::size_t>(k + g - 1)] = 0;
                ++g;
            }
            // The first entry of a group receives its size: sorted keys 710, 710, 815 leave
            // multiplicities 2, 1, 1, and the pass below steps over the group by that number.
            mult[static_cast<std::size_t>(k - 1)] *= g;
            k += g;
        }
    }
    std::int32_t out = 0;
    auto write = [&](std::int32_t from, std::int32_t code_if_ref, std::int32_t code_else,
                     bool force100) {
        // The output goes into the array being read. A group writes no more records than it has
        // entries, so the writing place does not overtake the entry read; the words are still
        // copied out first because both can be the same record.
        const std::size_t s = static_cast<std::size_t>(from - 1), d = static_cast<std::size_t>(out);
        const std::int32_t p = e[4 * s], q = e[4 * s + 1];
        const std::int32_t r = force100 ? 100 : e[4 * s + 2];
        e[4 * d] = p;
        e[4 * d + 1] = q;
        e[4 * d + 2] = r;
        e[4 * d + 3] = force100 ? 3 : (r != 0 ? code_if_ref : code_else);
        ++out;
    };
    for (std::int32_t k = 1; k <= nb;) {
        const std::int32_t m = mult[static_cast<std::size_t>(k - 1)];
        if (m == 1) {
            write(k, 1, 0, false);
            k += 1;
        } else if (m == 2) {
            write(k, 3, 2, false);
            k += 2;
        } else if (m == 3) {
            write(k + 1, 3, 2, false);
            write(k + 2, 3, 2, false);
            k += 3;
        } else {
            rt::writef(imp, "(A,A)", " %% WARNING CONSAR : MAILLAGE INCORRECT LES ARETES ",
                       "    D'EXTREMITES CI DESSOUS SONT SUSPECTES");
            // The end points are printed before the group is written, since writing moves records
            // towards the front of E.
            for (std::int32_t j = 0; j < m && k + j <= nb; ++j) {
                const std::size_t s = static_cast<std::size_t>(k + j - 1);
                rt::writef(imp, "(I9,I9)", e[4 * s], e[4 * s + 1]);
            }
            rt::writef(imp, "(A)", " LA REFERENCE 100 EST AFFECTEES A CES ARETES ");
            for (std::int32_t j = 0; j < m && k + j <= nb; ++j)
                write(k + j, 3, 3, true);
            k += std::max(m, 1);
        }
    }
    nbar = out;
    for (std::int32_t i = 0; i < nbar; ++i) {
        const std::size_t a = static_cast<std::size_t>(i);
        // Codes 0 and 1 are the edges found once; repeated and suspect edges mark no points.
        if (e[4 * a + 3] > 1) continue;
        for (int j = 0; j < 2; ++j) {
            const std::int32_t p = e[4 * a + static_cast<std::size_t>(j)];
            if (p >= 1 && p <= static_cast<std::int32_t>(pm.size()))
                pm[static_cast<std::size_t>(p - 1)] = 1;
        }
    }
    return true;
}

} // namespace plot
