/*
 * Unpacks the element records of NOP5 and offers two small services on integer lists, a sort and a
 * count of the vertices used by edges. clnoia takes a record array indexed from 1, while clnopo
 * works on addresses in M and also gathers coordinates and references. Both receive the start of a
 * record in ia and leave the start of the next one there, so a mesh is walked by repeated calls
 * from its first record. A record that does not fit ends in nop5_fault, which the printer of NOPO
 * uses too.
 */
#include "base/nopo_unpack.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/element_codes.h"
#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

// IA is whatever position the caller counts in: an index in the record array for clnoia, an
// address in M for clnopo.
void nop5_fault(std::string_view routine, std::int64_t ia, std::string_view what) {
    rt::writef(iinfo("I"),
               "(/,' %% ERREUR ',A,' :',/,' ENREGISTREMENT INCOHERENT DE NOP5',/,"
               "' IA =',I10,' : ',A)",
               routine, static_cast<long long>(ia), what);
    stop_error();
}

namespace {

// Word i (from 1) of a record array, checked.
std::int32_t word(std::span<const std::int32_t> n5, std::int64_t i) {
    if (i < 1 || i > static_cast<std::int64_t>(n5.size()))
        nop5_fault("CLNOIA", i, "ENREGISTREMENT AU-DELA DU TABLEAU");
    return n5[static_cast<std::size_t>(i - 1)];
}

[[noreturn]] void incompatible(std::int32_t kind, std::int32_t ncge) {
    rt::writef(iinfo("I"),
               "(/,' %% ERREUR CLNOPO :',/,' INCOMPATIBILITE ENTRE LES NUMEROS DE ',"
               "'REFERENCES ET LE TYPE DE L ELEMENT',/,' INING =',I6,/,' NCGE =',I6)",
               kind, ncge);
    stop_error();
}

// The count comes in 64 bits, so a product can be tested before it is narrowed. Negative counts
// are refused here, which lets the callers convert their indices to unsigned.
bool fits(std::int64_t count, std::size_t room) {
    return count >= 0 && count <= static_cast<std::int64_t>(room);
}

} // namespace

// ips, ipa and ipf receive the positions in n5 of the first vertex, edge and face reference, or 0
// when there are none. Example with ia = 1, 3 nodes, coincident points, kind 2 and 3 edges: the
// kind is word 8, ipa = 9, ips = 12, and ia becomes 15.
void clnoia(std::int32_t ncopnp, std::span<const std::int32_t> n5, std::int32_t& ia,
            std::int32_t& ncge, std::int32_t& ips, std::int32_t& ipa, std::int32_t& ipf,
            std::int32_t& npo, std::span<std::int32_t> points) {
    ips = ipa = ipf = 0;
    std::int64_t p = ia;
    ncge = word(n5, p);
    const std::int32_t r = word(n5, p + 1);
    p += 3;
    const std::int32_t n = word(n5, p);
    if (!fits(n, points.size())) nop5_fault("CLNOIA", p, "NOMBRE DE NOEUDS INCORRECT");
    // The nodes are stored in points even when the points are separate, and are then overwritten
    // by the point numbers, so points needs room for the longer of the two lists.
    for (std::int32_t k = 0; k < n; ++k)
        points[static_cast<std::size_t>(k)] = word(n5, p + 1 + k);
    p += n;
    if (ncopnp == 1) {
        npo = n;
    } else {
        p += 1;
        const std::int32_t np = word(n5, p);
        if (!fits(np, points.size())) nop5_fault("CLNOIA", p, "NOMBRE DE POINTS INCORRECT");
        for (std::int32_t k = 0; k < np; ++k)
            points[static_cast<std::size_t>(k)] = word(n5, p + 1 + k);
        npo = np;
        p += np;
    }
    p += 1;
    if (r != 0 && ncge > 9) {
        // A hinge record with references: no position is given, but the walk steps over its
        // kind word and its r - 1 references to the next record.
        if (r < 0) nop5_fault("CLNOIA", p, "NOMBRE DE MOTS ASSOCIES INCORRECT");
        p += r;
    }
    if (r == 0 || ncge > 9) {
        // p may be one past the last word, which is where the last record leaves it.
        if (p > static_cast<std::int64_t>(n5.size()) + 1)
            nop5_fault("CLNOIA", p, "ENREGISTREMENT AU-DELA DU TABLEAU");
        ia = static_cast<std::int32_t>(p);
        return;
    }
    const std::int32_t ns = nbsome(ncge), na = nbaret(ncge), nf = nbface(ncge);
    // A negative vertex count marks a super-element, whose references cannot be placed from the
    // catalogue.
    if (ns < 0) nop5_fault("CLNOIA", p, "REFERENCES SUR UN SUPER-ELEMENT");
    const std::int32_t kind = word(n5, p);
    // Faces come first in the record, then edges, then vertices, so p must pass the groups in this
    // order. It stays on the word before the next group, which is why each position is p + 1.
    if (kind != 2 && kind != 3) {
        ipf = static_cast<std::int32_t>(p + 1);
        p += nf;
    }
    if (kind != 3) {
        ipa = static_cast<std::int32_t>(p + 1);
        p += na;
    }
    ips = static_cast<std::int32_t>(p + 1);
    p += 1 + ns;
    // The reference words are not read here, so this test alone guarantees that the three
    // positions and their groups lie inside n5.
    if (p > static_cast<std::int64_t>(n5.size()) + 1)
        nop5_fault("CLNOIA", p, "ENREGISTREMENT AU-DELA DU TABLEAU");
    ia = static_cast<std::int32_t>(p);
}

// coor receives ndim one-word reals per point, packed in the order of points. nref is rearranged
// to vertices, edges, faces, the reverse of the stored order, so that a vertex reference has the
// same place whatever the kind.
void clnopo(SuperArray& M, std::int32_t ianop2, std::int32_t ianop4, std::int32_t& ia,
            std::int32_t& ncge, std::int32_t& ndsde, std::int32_t& nno,
            std::span<std::int32_t> nodes, std::int32_t& npo, std::span<std::int32_t> points,
            std::span<float> coor, std::span<std::int32_t> nref) {
    const std::int32_t ndim = M[ianop2];
    const std::int32_t ncopnp = M[ianop2 + 3];
    const std::int32_t np = M[ianop2 + 21];
    std::int64_t p = ia;
    ncge = M[p];
    const std::int32_t r = M[p + 1];
    ndsde = M[p + 2];
    p += 3;
    const std::int32_t n = M[p];
    if (!fits(n, nodes.size())) nop5_fault("CLNOPO", p, "NOMBRE DE NOEUDS INCORRECT");
    nno = n;
    for (std::int32_t k = 0; k < n; ++k)
        nodes[static_cast<std::size_t>(k)] = M[p + 1 + k];
    p += n;
    if (ncopnp == 1) {
        if (!fits(n, points.size())) nop5_fault("CLNOPO", p, "NOMBRE DE POINTS INCORRECT");
        npo = n;
        std::copy_n(nodes.begin(), n, points.begin());
    } else {
        p += 1;
        const std::int32_t npt = M[p];
        if (!fits(npt, points.size())) nop5_fault("CLNOPO", p, "NOMBRE DE POINTS INCORRECT");
        npo = npt;
        for (std::int32_t k = 0; k < npt; ++k)
            points[static_cast<std::size_t>(k)] = M[p + 1 + k];
        p += npt;
    }
    // Comes before the copy loop, which advances c without testing it.
    if (ndim < 0 || !fits(static_cast<std::int64_t>(npo) * ndim, coor.size()))
        nop5_fault("CLNOPO", p, "DIMENSION OU NOMBRE DE POINTS INCORRECT");
    std::size_t c = 0;
    for (std::int32_t k = 0; k < npo; ++k) {
        const std::int32_t pt = points[static_cast<std::size_t>(k)];
        // A point number outside 1..NP would give an address outside the coordinates.
        if (pt < 1 || pt > np) nop5_fault("CLNOPO", p, "NUMERO DE POINT HORS DE NOP4");
        const std::int64_t first = ianop4 + static_cast<std::int64_t>(ndim) * (pt - 1);
        for (std::int32_t d = 0; d < ndim; ++d)
            coor[c++] = M.r(first + d);
    }
    const std::int32_t ns = nbsome(ncge), na = nbaret(ncge), nf = nbface(ncge);
    // The sum is held at 0 or above because the catalogue counts can be negative for a
    // super-element.
    const std::int64_t nall = std::max(0, ns + na + nf);
    if (!fits(nall, nref.size())) nop5_fault("CLNOPO", p, "TABLEAU DES REFERENCES TROP COURT");
    // References that the record does not carry are returned as 0: with kind 3 the edge and face
    // places keep this value.
    std::fill_n(nref.begin(), nall, 0);
    p += 1;
    if (r != 0) {
        const std::int32_t kind = M[p];
        if (ncge >= 10) incompatible(kind, ncge);
        // Copies count words from p+1 into NREF from position first (1-based).
        auto take = [&](std::int32_t first, std::int32_t count) {
            for (std::int32_t k = 0; k < count; ++k)
                nref[static_cast<std::size_t>(first - 1 + k)] = M[p + 1 + k];
            p += count;
        };
        // A kind is accepted only if the element has at least one entity in each group it
        // announces. For 3 vertices and 3 edges, kind 2 puts the first three stored words in
        // places 4 to 6 and the next three in places 1 to 3.
        if (kind == 3) {
            if (ns < 1) incompatible(kind, ncge);
            take(1, ns);
        } else if (kind == 2) {
            if (na < 1 || ns < 1) incompatible(kind, ncge);
            take(ns + 1, na);
            take(1, ns);
        } else {
            if (nf < 1 || na < 1 || ns < 1) incompatible(kind, ncge);
            take(ns + na + 1, nf);
            take(ns + 1, na);
            take(1, ns);
        }
        // take leaves p on the last reference, so one more step reaches the next record. Without
        // references p is already there.
        p += 1;
    }
    ia = static_cast<std::int32_t>(p);
}

// Sorts the first n words in place and leaves the others alone; n is cut down to the size of a.
void trien1(std::span<std::int32_t> a, std::int32_t n) {
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(a.size()));
    if (n <= 1) return;
    // Plain integers in increasing order: any sort gives the same words. The lists are mostly
    // short (the vertices of a cavity), where insertion is the quickest.
    if (n > 32) {
        std::sort(a.begin(), a.begin() + n);
        return;
    }
    // Larger values shift right until v finds its place: 5, 2, 4 becomes 2, 5, 4 and then 2, 4, 5.
    for (std::int32_t i = 1; i < n; ++i) {
        const std::int32_t v = a[static_cast<std::size_t>(i)];
        std::int32_t j = i;
        for (; j > 0 && a[static_cast<std::size_t>(j - 1)] > v; --j)
            a[static_cast<std::size_t>(j)] = a[static_cast<std::size_t>(j - 1)];
        a[static_cast<std::size_t>(j)] = v;
    }
}

// Each edge takes three words, of which the first two are its vertices and the third is not read.
// An edge whose first word is 0 or negative is skipped. With nbsom = 4 and edges 1-2 and 2-4, flag
// becomes 1, 1, 0, 1 and nbsf is 3: a shared vertex counts once.
void clcnsf(std::span<const std::int32_t> aretes, std::int32_t nbaret, std::span<std::int32_t> flag,
            std::int32_t nbsom, std::int32_t& nbsf) {
    nbsom = std::min<std::int64_t>(std::max(nbsom, 0), static_cast<std::int64_t>(flag.size()));
    nbaret =
        std::min<std::int64_t>(std::max(nbaret, 0), static_cast<std::int64_t>(aretes.size() / 3));
    std::fill_n(flag.begin(), nbsom, 0);
    auto mark = [&](std::int32_t v) {
        // Vertex numbers above nbsom are ignored, which also keeps the write inside flag.
        if (v >= 1 && v <= nbsom) flag[static_cast<std::size_t>(v - 1)] = 1;
    };
    for (std::int32_t e = 0; e < nbaret; ++e) {
        const std::int32_t s1 = aretes[static_cast<std::size_t>(3 * e)];
        if (s1 > 0) {
            mark(s1);
            mark(aretes[static_cast<std::size_t>(3 * e + 1)]);
        }
    }
    nbsf = static_cast<std::int32_t>(std::count(flag.begin(), flag.begin() + nbsom, 1));
}

} // namespace base
