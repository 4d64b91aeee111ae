/*
 * Builds a mesh from elements given one by one in the input. manu gathers and checks the elements,
 * copies them into named arrays of the super array, and has renus renumber the points in use from
 * 1, with compr2 closing the gaps left by repeats. It then collects the coordinates of those
 * points and passes everything to conopo, after which the working arrays are freed. The points
 * must already stand in ":RPC" and ":COO"; kw_manu checks this before it starts a plane mesh.
 */
#include "gen2d/driver/manu.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/sd_memory.h"
#include "base/startup.h"
#include "gen2d/driver/zirede_internal.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/keyword_values.h"
#include "runtime/format.h"

namespace gen2d {

// Works in place: kept never gets ahead of i, so no entry is overwritten before it is read. For 5,
// -100, 7 the list becomes 5, 7, -100 with n = 2 and nrem = 1. A count outside the list is first
// brought back to its bounds.
void compr2(std::span<std::int32_t> list, std::int32_t& n, std::int32_t& nrem) {
    const std::int32_t old_n =
        std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(list.size()));
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < old_n; ++i)
        if (list[static_cast<std::size_t>(i)] != REMOVED)
            list[static_cast<std::size_t>(kept++)] = list[static_cast<std::size_t>(i)];
    for (std::int32_t i = kept; i < old_n; ++i)
        list[static_cast<std::size_t>(i)] = REMOVED;
    nrem = old_n - kept;
    n = kept;
}

// Two passes over the elements, the first to collect the numbers, the second to replace them.
// Triangles 7 3 9 and 7 9 4 give NUC = 7 3 9 4 and become 1 2 3 and 1 3 4.
void renus(std::span<const std::int32_t> num, std::int32_t ne, std::span<std::int32_t> nuc,
           std::int32_t& npu, std::span<std::int32_t> numout) {
    // Gather every vertex number in element order.
    std::int32_t l = 0;
    std::size_t k = 0;
    for (std::int32_t e = 0; e < ne; ++e) {
        // The code tells how many vertices follow, and so where the next element starts, 2 + nbs
        // words on.
        const std::int32_t nbs = base::nbsome(num[k]);
        for (std::int32_t j = 0; j < nbs; ++j)
            nuc[static_cast<std::size_t>(l++)] = num[k + 2 + static_cast<std::size_t>(j)];
        k += 2 + static_cast<std::size_t>(nbs);
    }
    // Every repeat of a number seen before is marked removed, then the list is compacted.
    std::unordered_set<std::int32_t> seen;
    for (std::int32_t i = 0; i < l; ++i) {
        auto& v = nuc[static_cast<std::size_t>(i)];
        // insert fails for a number already seen, so the first appearance stays. A vertex number
        // must not itself be -100, or it would be lost here; manu passes only numbers from 1 to
        // npoint.
        if (!seen.insert(v).second) v = REMOVED;
    }
    std::int32_t nrem = 0;
    std::int32_t n = l;
    compr2(nuc, n, nrem);
    npu = l - nrem;

    std::unordered_map<std::int32_t, std::int32_t> position;
    for (std::int32_t i = 0; i < npu; ++i)
        position.emplace(nuc[static_cast<std::size_t>(i)], i + 1);
    // When both spans are the same the copy is not needed. Replacing in place works because the
    // codes are left alone and position already holds every number.
    if (numout.data() != num.data())
        std::copy(num.begin(), num.begin() + static_cast<std::ptrdiff_t>(k), numout.begin());
    k = 0;
    for (std::int32_t e = 0; e < ne; ++e) {
        const std::int32_t nbs = base::nbsome(numout[k]);
        for (std::int32_t j = 0; j < nbs; ++j) {
            auto& v = numout[k + 2 + static_cast<std::size_t>(j)];
            const auto it = position.find(v);
            v = it == position.end() ? 0 : it->second;
        }
        k += 2 + static_cast<std::size_t>(nbs);
    }
}

namespace {

// Creates the integer or real array NAME of at least LEN words (the described size MIN when
// larger) and copies VALUES into it; its address.
std::int32_t array_with(base::SuperArray& M, std::int32_t type, const char* name, std::int32_t min,
                        const std::vector<std::int32_t>& values) {
    std::int32_t iadr = 0, iexist = 0;
    const std::int32_t len = std::max<std::int32_t>(min, static_cast<std::int32_t>(values.size()));
    base::readre(type, name, iadr, len, M, iexist);
    std::copy(values.begin(), values.end(),
              M.ints(iadr, static_cast<std::int64_t>(values.size())).begin());
    return iadr;
}

} // namespace

void manu(base::SuperArray& M, std::int32_t ndim, std::string_view routine, std::int32_t npoint) {
    const int imp = printer_unit();
    const bool space = ndim == 3;
    // The largest element of the dimension: 4 vertices and 4 edges in the plane, 8 vertices,
    // 12 edges and 6 faces in space; the described array sizes are counted on it.
    const std::int32_t nvmax = space ? 8 : 4;
    const std::int32_t namax = space ? 12 : 4;
    const std::int32_t nfmax = space ? 6 : 0;
    const std::int32_t niveau = read_int();
    const std::int32_t ne = read_int();
    base::tuersd(M, "NOPO", niveau, 1);
    // The allocator refuses a negative or impossible count here, before any element is read.
    std::int32_t inum = 0, ires = 0, irea = 0, iref = 0, iexist = 0;
    base::readre(1, ":NUM", inum, words_of(ne, 2 + nvmax), M, iexist);
    base::readre(1, ":RES", ires, words_of(ne, nvmax), M, iexist);
    base::readre(1, ":REA", irea, words_of(ne, namax), M, iexist);
    if (space) base::readre(1, ":REF", iref, words_of(ne, nfmax), M, iexist);

    std::int32_t irpc = 0, icoo = 0, lrpc = 0, itype = 0, ierr = 0;
    base::trouve(itype, ":RPC", irpc, lrpc, ierr, M);

    // Elements are gathered first, so that every array is sized for the codes actually given.
    std::vector<std::int32_t> num, res, rea, ref;
    bool error = false;
    auto read_refs = [](std::int32_t n, std::vector<std::int32_t>& to) {
        // A count of zero or less reads nothing, so the input stays in step.
        if (n <= 0) return;
        std::vector<std::int32_t> refs(static_cast<std::size_t>(n));
        read_values(1, refs);
        to.insert(to.end(), refs.begin(), refs.end());
    };
    for (std::int32_t e = 1; e <= ne; ++e) {
        const std::int32_t ncge = read_int();
        // Stops at once, unlike a bad vertex: without a valid code the number of values to read is
        // unknown and the next element could not be found.
        if (ncge < 1 || ncge > base::NCGE_MAX || base::nbsome(ncge) < 0) {
            rt::writef(imp, "(' %% ERREUR ',A,' : ELEMENT ',I6,' CODE ',I6,' INCORRECT')", routine,
                       e, ncge);
            base::stop_error();
        }
        const std::int32_t nbs = base::nbsome(ncge);
        // The extra first value is the sub-domain; the vertices are values[1] to values[nbs].
        std::vector<std::int32_t> values(1 + static_cast<std::size_t>(nbs));
        read_values(1, values);
        num.push_back(ncge);
        num.insert(num.end(), values.begin(), values.end());
        for (std::int32_t j = 1; j <= nbs; ++j) {
            const std::int32_t v = values[static_cast<std::size_t>(j)];
            if (v < 1 || v > npoint) {
                rt::writef(imp, "(' %% ERREUR ',A,' : ELEMENT ',I6,' PB. SOMMET ',I6)", routine, e,
                           v);
                error = true;
                // Keeps one entry per vertex in res and avoids reading ":RPC" at a position that
                // does not exist.
                res.push_back(0);
            } else {
                res.push_back(M[irpc + v - 1]);
            }
        }
        read_refs(base::nbaret(ncge), rea);
        if (space) read_refs(base::nbface(ncge), ref);
    }
    // Must come before the renumbering, because the vertex numbers are used below as positions in
    // ":COO".
    if (error) base::stop_error();

    // The arrays are asked for again under the same names, now that the real lengths are known,
    // and the new addresses replace the earlier ones.
    inum = array_with(M, 1, ":NUM", words_of(ne, 2 + nvmax), num);
    ires = array_with(M, 1, ":RES", words_of(ne, nvmax), res);
    irea = array_with(M, 1, ":REA", words_of(ne, namax), rea);
    // In the plane no element has faces: the edge references stand in for them.
    iref = space ? array_with(M, 1, ":REF", words_of(ne, nfmax), ref) : irea;

    // The vertices numbered from 1 in order of first use, with their coordinates.
    const std::int32_t nvert = static_cast<std::int32_t>(res.size());
    std::int32_t icop = 0, inuc = 0;
    // nvert counts shared vertices once per element, so it is an upper bound for np, which is
    // known only after renus. Two triangles with a common side give nvert = 6 but np = 4.
    base::readre(2, ":COP", icop, std::max(words_of(ne, ndim * nvmax), words_of(nvert, ndim)), M,
                 iexist);
    base::readre(1, ":NUC", inuc, std::max(words_of(ne, nvmax), nvert), M, iexist);
    const auto numspan = M.ints(inum, static_cast<std::int64_t>(num.size()));
    std::int32_t np = 0;
    renus(numspan, ne, M.ints(inuc, nvert), np, numspan);
    base::trouve(itype, ":COO", icoo, lrpc, ierr, M);
    // New vertex i + 1 is old point p. In the plane point 5 has its coordinates at icoo + 8 and
    // icoo + 9.
    for (std::int32_t i = 0; i < np; ++i) {
        const std::int32_t p = M[inuc + i];
        for (std::int32_t d = 0; d < ndim; ++d)
            M.r(icop + std::int64_t{ndim} * i + d) = M.r(icoo + std::int64_t{ndim} * (p - 1) + d);
    }
    base::tuer(":NUC", M);

    conopo(M, ndim, ne, np, inum, ires, irea, iref, icop, 0, niveau);
    // The arrays are input to conopo, so they are freed only after it returns. In the plane iref
    // is just the address of ":REA", and no ":REF" was made.
    base::tuer(":NUM", M);
    base::tuer(":RES", M);
    base::tuer(":REA", M);
    if (space) base::tuer(":REF", M);
    base::tuer(":COP", M);
}

void kw_manu(base::SuperArray& M, ZiredeState& s) {
    if (!s.points) {
        rt::writef(printer_unit(), "(A)", " %% ERREUR ZIREDE : POINTS NON FOURNIS");
        base::stop_error();
    }
    manu(M, 2, "ZIREDE", s.npoint);
}

} // namespace gen2d
