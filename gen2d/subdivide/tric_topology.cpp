// The coarse topology of TRIC: its coarse elements as a temporary mesh, compacted so that the
// vertices are numbered in the order the elements use them, the vertex-indexed tables
// renumbered to match, and the face tables read from the GEOM of the compacted mesh.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/file_units.h"
#include "base/geom.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/conopo.h"
#include "gen2d/mesh/user_routines.h"
#include "gen2d/subdivide/tric.h"
#include "runtime/format.h"
#include "runtime/units.h"

namespace subdiv {

namespace {

// Clamps a 64-bit count into 0..INT32_MAX before narrowing, so a negative count becomes 0 and a
// huge product such as 10 ne cannot wrap to a wrong length.
std::int32_t saturated(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX));
}

// The returned address refers to an array whose words are all zero, and callers depend on that:
// elimno reads 0 in POIN as "not numbered yet", and colfac hands REFS to the mesh builder as empty
// references. The fill goes through the integer view for reals too, since a zero word is also 0.0.
std::int32_t make(base::SuperArray& M, std::string_view name, std::int32_t type, std::int64_t n) {
    std::int32_t addr = 1, iexist = 0;
    const std::int32_t len = saturated(n);
    base::readre(type, name, addr, len, M, iexist);
    if (len > 0) std::ranges::fill(M.ints(addr, len), 0);
    return addr;
}

// Sorts (key, number) pairs and writes them back, so that NUMS(i) remains the edge that owns
// KEYS(i). The sort is stable: edges with equal keys stay in their incoming order, and a search
// from the first entry meets the same one each time.
void sort_keys(std::span<std::int32_t> nums, std::span<std::int32_t> keys, std::int32_t n) {
    std::vector<std::pair<std::int32_t, std::int32_t>> kv;
    for (std::int32_t i = 1; i <= n; ++i)
        kv.emplace_back(at(keys, i, "COLFAC"), at(nums, i, "COLFAC"));
    std::stable_sort(kv.begin(), kv.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::int32_t i = 1; i <= n; ++i) {
        at(keys, i, "COLFAC") = kv[static_cast<std::size_t>(i - 1)].first;
        at(nums, i, "COLFAC") = kv[static_cast<std::size_t>(i - 1)].second;
    }
}

} // namespace

// Copies the mesh, then rewrites the copy in one pass over the element descriptions: a node gets
// the next free number the first time an element names it. Elements (7, 2, 5) and (5, 2, 9) give
// 7->1, 2->2, 5->3, 9->4. Coordinates are moved afterwards, when all new numbers are known, and
// the counts and lengths are set last, just before the save.
void elimno(base::SuperArray& M, std::int32_t nf1, std::int32_t l1, std::int32_t nf2,
            std::int32_t l2, std::int32_t& ipoin) {
    base::Alnopo src, dst;
    std::int32_t nom1 = 0, iad1 = 0, nom2 = 0, iad2 = 0, iexist = 0;
    base::sdrest(M, "NOPO", nf1, l1, base::sd_table(src), base::NTAB_NOPO, nom1, iad1);
    base::copisd(M, "NOPO", 6, l1, nom1, iad1, l2, nom2, iad2);
    base::inicsd(M, "NOPO", l2, base::sd_table(dst), base::NTAB_NOPO, nom2, iad2);
    // The source's arrays, found again after the copy.
    base::sdrest(M, "NOPO", 0, l1, base::sd_table(src), base::NTAB_NOPO, nom1, iad1);
    const auto s2 = M.ints(src.addr(2), 27);
    const std::int32_t ndim = s2[0], ne = s2[4], np = s2[21], ncopnp = s2[3];
    // One word per old node, 0 until an element uses it. The array is left allocated on return
    // because the caller renumbers its own tables through it.
    ipoin = make(M, "POIN", 1, np);
    const auto poin = M.ints(ipoin, std::max(np, 1));
    const auto s5 = M.ints(src.addr(5), src.len(5));
    const auto d5 = M.ints(dst.addr(5), dst.len(5));
    const auto s4 = M.reals(src.addr(4), src.len(4));
    const auto d4 = M.reals(dst.addr(4), dst.len(4));

    // R and W are the 1-based read and write positions in table 5. They are 64-bit because they
    // accumulate over all elements.
    std::int64_t r = 1, w = 1;
    std::int32_t count = 0, spread = 0;
    for (std::int32_t e = 1; e < ne + 1; ++e) {
        // A record is the code, the count NR of reference words, the sub-domain, the node count
        // NN, then NN nodes and the trailing words. With NN = 3, NR = 0 and no extra list it takes
        // 7 words.
        const std::int32_t code = at(s5, r, "ELIMN1"), nr = at(s5, r + 1, "ELIMN1");
        const std::int32_t sd = at(s5, r + 2, "ELIMN1"), nn = at(s5, r + 3, "ELIMN1");
        (void)code;
        at(d5, w, "ELIMN1") = at(s5, r, "ELIMN1");
        at(d5, w + 1, "ELIMN1") = nr;
        at(d5, w + 2, "ELIMN1") = sd;
        at(d5, w + 3, "ELIMN1") = nn;
        std::int32_t lo = INT32_MAX, hi = INT32_MIN;
        for (std::int32_t k = 1; k <= nn; ++k) {
            const std::int32_t old = at(s5, r + 3 + k, "ELIMN1");
            std::int32_t& nw = at(poin, old, "ELIMN1");
            if (nw == 0) nw = ++count;
            at(d5, w + 3 + k, "ELIMN1") = nw;
            lo = std::min(lo, nw);
            hi = std::max(hi, nw);
        }
        // The widest range of new numbers inside one element: nodes 3, 2, 4 give 4 - 2 + 1 = 3. An
        // element without nodes is skipped, since LO and HI still hold their extreme starting
        // values and the difference would overflow.
        if (nn > 0) spread = std::max(spread, hi - lo + 1);
        // When NCOPNP is 0, a second list follows the nodes, preceded by its own length, so the
        // tail grows by that length plus the word that holds it. Miscounting here would shift
        // every later element.
        std::int64_t rest = nr;
        if (ncopnp == 0) rest += 1 + at(s5, r + 4 + nn, "ELIMN1");
        for (std::int64_t k = 1; k <= rest; ++k)
            at(d5, w + 3 + nn + k, "ELIMN1") = at(s5, r + 3 + nn + k, "ELIMN1");
        r += 4 + nn + rest;
        w += 4 + nn + rest;
    }
    const int imp = base::iinfo("IMPRIMANTE");
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int32_t nw = at(poin, p, "ELIMN1");
        // A number still 0 means no element uses the node: it is reported and its coordinates are
        // left behind, so the new numbering has no gaps.
        if (nw == 0) {
            rt::writef(imp, "(' ** WARNING ELIMN1 : NOEUD ',I4,' ELIMINE',/)", p);
            continue;
        }
        for (std::int32_t c = 1; c <= ndim; ++c)
            at(d4, static_cast<std::int64_t>(ndim) * (nw - 1) + c, "ELIMN1") =
                at(s4, static_cast<std::int64_t>(ndim) * (p - 1) + c, "ELIMN1");
    }
    // The node count, the widest element and the size of table 5 replace the values copied from
    // the source. W points one past the last word written, hence W - 1.
    const auto d2 = M.ints(dst.addr(2), 27);
    d2[14] = count;
    d2[21] = count;
    d2[23] = spread;
    d2[25] = static_cast<std::int32_t>(w - 1);
    // The copy had the size of the source. Its recorded lengths are brought down to what was
    // written, for example 3 * 4 = 12 reals for four nodes in three dimensions, before sdsauv
    // saves the table.
    dst.len(4) = ndim * count;
    base::readre(2, base::char4(dst.name(4)), dst.addr(4), dst.len(4), M, iexist);
    dst.len(5) = static_cast<std::int32_t>(w - 1);
    base::readre(1, base::char4(dst.name(5)), dst.addr(5), dst.len(5), M, iexist);
    std::int32_t nbmots = 0;
    base::sdsauv(M, "NOPO", nf2, l2, base::sd_table(dst), base::NTAB_NOPO, nom2, iad2, nbmots);
}

// The vertex numbers change halfway through, in elimno, and the references, edges, elements and
// coordinates must all follow before colfa1 runs, because it finds coarse edges by keys made from
// vertex numbers. Each of the NBSOM vertices has to belong to an element: an unused one would have
// the new number 0, which is no valid slot.
void colfac(base::SuperArray& M, IntCols telg, std::int32_t nbsom, std::int32_t ne, IntCols targ,
            std::span<std::int32_t> nums, std::span<std::int32_t> keys, std::int32_t nbaret,
            std::span<float> tpog, std::span<const std::int32_t> crefs, std::int32_t& next,
            std::int32_t& nbfac, IntCols tfag, std::span<std::int32_t> favo,
            std::span<std::int32_t> arfa, std::int32_t& irefs, std::int32_t level) {
    // 1. The coarse elements as element descriptions, their vertex coordinates, and reference
    // arrays cleared before the mesh builder reads them.
    const std::int32_t ides = make(M, "DESC", 1, 10LL * ne);
    // The array serves twice: zeroed, as the reference input of conopo, then as the corner
    // references returned to the caller. The length must therefore cover NBSOM as well as 12 words
    // per element.
    irefs = make(M, "REFS", 1, std::max<std::int64_t>(12LL * ne, nbsom));
    const std::int32_t icoor = make(M, "COOR", 2, 3LL * nbsom);
    {
        const auto des = M.ints(ides, 10LL * ne);
        std::int64_t w = 0;
        for (std::int32_t j = 1; j <= ne; ++j) {
            const std::int32_t code = telg(j, 1);
            at(des, ++w, "COLFAC") = code;
            at(des, ++w, "COLFAC") = telg(j, 3);
            for (std::int32_t v = 1; v <= base::nbsome(code); ++v)
                at(des, ++w, "COLFAC") = telg(j, 3 + v);
        }
        const auto coor = M.reals(icoor, 3LL * nbsom);
        for (std::int64_t k = 1; k <= 3LL * nbsom; ++k)
            at(coor, k, "COLFAC") = at(tpog, k, "COLFAC");
    }

    // 2-3. The temporary mesh, built silently, then compacted.
    const std::int32_t saved_level = base::trava1.bavard();
    std::int32_t l1 = 0, l2 = 0, g = 0, ipoin = 1;
    base::nivlib(M, "NOPO", l1, 1);
    gen2d::bavard(0);
    gen2d::conopo(M, 3, ne, nbsom, ides, irefs, irefs, irefs, icoor, 0, l1);
    // The second level is requested once the first mesh exists. The two must differ, since elimno
    // reads from L1 while writing L2, and L1 is destroyed straight after.
    base::nivlib(M, "NOPO", l2, 1);
    elimno(M, 0, l1, 0, l2, ipoin);
    base::tuersd(M, "NOPO", l1, 1);
    base::tuer("COOR", M);
    // POIN maps old vertex numbers to new ones. Each table below has to pass through it exactly
    // once; a second pass would point to other vertices.
    const auto poin = M.ints(ipoin, std::max(nbsom, 1));
    auto renum = [&](std::int32_t v) { return at(poin, v, "COLFAC"); };

    // 4. Corner references in the new numbering.
    {
        // The mesh builder is done with REFS, so its words can be overwritten. The new numbers are
        // a permutation of 1..NBSOM, which leaves none of the first NBSOM words stale.
        const auto refs = M.ints(irefs, std::max<std::int64_t>(12LL * ne, nbsom));
        for (std::int32_t v = 1; v <= nbsom; ++v)
            at(refs, renum(v), "COLFAC") = at(crefs, v, "COLFAC");
    }
    // 5. Edges: new ends, again from the smaller one, and their keys sorted again.
    for (std::int32_t i = 1; i <= nbaret; ++i) {
        std::int32_t a = renum(targ(i, 1)), b = renum(targ(i, 2));
        const std::int32_t p = targ(i, 4);
        // Renumbering can reverse an edge. Its points, in columns 6 to 5 + P, must then be
        // reversed too, or they would run from the wrong end: with P = 3, columns 6 and 8 change
        // places and 7 stays.
        if (a > b) {
            std::swap(a, b);
            for (std::int32_t m = 1; m <= p / 2; ++m)
                std::swap(targ(i, 5 + m), targ(i, 6 + p - m));
        }
        targ(i, 1) = a;
        targ(i, 2) = b;
        // NUMS restarts as the identity because the previous sort had permuted it, and this loop
        // fills KEYS in edge order.
        at(nums, i, "COLFAC") = i;
        // B is at most NBSOM, so the factor NBSOM + 1 keeps keys of different pairs apart. With 3
        // vertices, the edge 1-3 has key 4 * 1 + 3 = 7.
        at(keys, i, "COLFAC") = static_cast<std::int32_t>((nbsom + 1LL) * a + b);
    }
    sort_keys(nums, keys, nbaret);
    // 6. Elements.
    for (std::int32_t j = 1; j <= ne; ++j)
        for (std::int32_t v = 1; v <= base::nbsome(telg(j, 1)); ++v)
            telg(j, 3 + v) = renum(telg(j, 3 + v));
    // 7. Coordinates.
    {
        // The permutation needs a copy of the old coordinates: writing in place would destroy a
        // vertex before it is read, as when 1 and 2 change places. Only the NBSOM corners move;
        // the edge points stored after them keep their positions.
        const std::vector<float> soor(tpog.begin(), tpog.begin() + 3LL * nbsom);
        for (std::int32_t v = 1; v <= nbsom; ++v)
            for (int c = 1; c <= 3; ++c)
                at(tpog, 3LL * (renum(v) - 1) + c, "COLFAC") =
                    soor[static_cast<std::size_t>(3 * (v - 1) + c - 1)];
    }
    // 8. The topology of the compacted mesh.
    base::nivlib(M, "GEOM", g, 1);
    std::int32_t iopt = 1;
    base::nopgeo(M, 0, l2, 0, g, iopt);
    base::tuersd(M, "NOPO", l2, 1);
    gen2d::bavard(saved_level);
    // 9.
    colfa1(M, 0, g, targ, nums, keys, nbaret,
           std::span<const std::int32_t>(M.ints(irefs, std::max<std::int64_t>(12LL * ne, nbsom))),
           nbsom, next, nbfac, tfag, favo, arfa, level);
    base::tuer("DESC", M);
}

// Walks the faces of GEOM, matches their edges with the coarse edges, and numbers the interior
// points of each face from NEXT onwards. It expects TARG, the keys and CREFS already in the
// numbering of that GEOM. The GEOM is completed, saved and destroyed here.
void colfa1(base::SuperArray& M, std::int32_t nfg, std::int32_t lg, IntCols targ,
            std::span<const std::int32_t> nums, std::span<const std::int32_t> keys,
            std::int32_t nbaret, std::span<const std::int32_t> crefs, std::int32_t nbsom,
            std::int32_t& next, std::int32_t& nbfac, IntCols tfag, std::span<std::int32_t> favo,
            std::span<std::int32_t> arfa, std::int32_t level) {
    const int imp = base::iinfo("IMPRIMANTE");
    base::Algeom t;
    const auto table = base::sd_table(t);
    std::int32_t nomxtb = 0, iadxtb = 0;
    base::sdrest(M, "GEOM", nfg, lg, table, base::NTAB_GEOM, nomxtb, iadxtb);
    const auto geo2 = M.ints(t.addr(2), t.len(2));
    nbfac = at(geo2, 4, "COLFA1");
    const std::int32_t ne = at(geo2, 5, "COLFA1");
    const auto geo3 = M.ints(t.addr(3), t.len(3));
    const auto geo4 = M.ints(t.addr(4), t.len(4));
    const auto geo5 = M.ints(t.addr(5), t.len(5));
    const auto geo7 = M.ints(t.addr(7), t.len(7));

    auto row_of = [&](std::int32_t a, std::int32_t b) {
        // reccod leaves its result untouched when no key matches, so this starting 0 is what marks
        // an edge absent from the coarse table. The key is built from the smaller end first, as in
        // colfac.
        std::int32_t row = 0;
        reccod(nums, keys, nbaret, (nbsom + 1LL) * std::min(a, b) + std::max(a, b), row);
        return row;
    };
    // Q is the start of the current face record in table 4: one word, the signed edge count, N
    // signed edges and one closing word, N + 3 in all.
    std::int64_t q = 1;
    for (std::int32_t f = 1; f <= nbfac; ++f) {
        const std::int32_t n = std::abs(at(geo4, q + 1, "COLFA1"));
        tfag(f, 1) = n;
        // A triangle fills only three of the four edge slots, so the last is cleared beforehand.
        at(arfa, 4LL * (f - 1) + 4, "COLFA1") = 0;
        std::array<std::int32_t, 4> corners{}, c{};
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t e = at(geo4, q + 1 + k, "COLFA1");
            const std::int64_t ie = std::abs(static_cast<std::int64_t>(e));
            const std::int32_t a = std::abs(at(geo5, 3 * (ie - 1) + 1, "COLFA1"));
            const std::int32_t b = at(geo5, 3 * (ie - 1) + 2, "COLFA1");
            // The sign of E tells in which direction the face follows the edge; START is the
            // corner it leaves from.
            const std::int32_t start = e > 0 ? a : b, other = e > 0 ? b : a;
            const std::int32_t row = row_of(a, b);
            if (k <= 4) {
                corners[static_cast<std::size_t>(k - 1)] = start;
                // Coarse edges run from the smaller end to the larger. A face that goes from 3 to
                // 1 thus stores its edge number negated, telling the reader to take the edge
                // points backwards. An unmatched edge stays 0.
                at(arfa, 4LL * (f - 1) + k, "COLFA1") = start > other ? -row : row;
                c[static_cast<std::size_t>(k - 1)] = row == 0 ? 0 : targ(row, 4);
            }
        }
        tfag(f, 2) = 0;
        // Interior points of the regular pattern, from P points per edge: 3 on each side of a
        // triangle give 3 * 2 / 2 = 3, while 3 and 2 on adjacent sides of a quadrilateral give 6.
        // Only the first one or two edges are read, so the other sides must carry matching counts.
        const std::int64_t F = n == 3   ? static_cast<std::int64_t>(c[0]) * (c[0] - 1) / 2
                               : n == 4 ? static_cast<std::int64_t>(c[0]) * c[1]
                                        : 0;
        // Overwritten for each face, so after the loop it holds the interior count of the last
        // one.
        coldeb[4] = static_cast<std::int32_t>(F);
        tfag(f, 3) = static_cast<std::int32_t>(F);
        if (n != 4) corners[3] = 0;
        const auto key = tri4(corners);
        for (int k = 0; k < 4; ++k)
            tfag(f, 4 + k) = key[static_cast<std::size_t>(k)];
        for (std::int64_t m = 1; m <= F; ++m)
            tfag(f, 7 + m) = next++;
        q += n + 3;
    }
    // NEXT is the first unused number, so the last point given out is one less.
    coldeb[3] = next - 1;

    // The coarse references into the topology.
    const std::int32_t nbar = t.len(5) / 3;
    for (std::int32_t i = 1; i <= nbar; ++i) {
        const std::int32_t a = std::abs(at(geo5, 3LL * (i - 1) + 1, "COLFA1"));
        const std::int32_t b = at(geo5, 3LL * (i - 1) + 2, "COLFA1");
        const std::int32_t row = row_of(a, b);
        // An edge without a coarse counterpart keeps the reference it already has.
        if (row != 0) at(geo5, 3LL * (i - 1) + 3, "COLFA1") = targ(row, 5);
    }
    for (std::int32_t v = 1; v <= std::min<std::int32_t>(nbsom, t.len(7)); ++v)
        at(geo7, v, "COLFA1") = at(crefs, v, "COLFA1");

    // The faces of each element.
    std::int64_t w = 1;
    // An element record is the face count NF, NF signed addresses into table 4 and one closing
    // word. The word found at each address goes into FAVO and the slots up to 6 are zeroed: with
    // NF = 1, one entry, five zeros and a step of 3 words.
    for (std::int32_t j = 1; j <= ne; ++j) {
        const std::int32_t nf = at(geo3, w, "COLFA1");
        for (std::int32_t k = 1; k <= 6; ++k)
            at(favo, 6LL * (j - 1) + k, "COLFA1") =
                k <= nf ? at(geo4, std::abs(at(geo3, w + k, "COLFA1")), "COLFA1") : 0;
        w += nf + 2;
    }

    // Saved in M, or first written to the debug file at print level -10 (a sequential file,
    // closed once written), then destroyed.
    std::int32_t nbmots = 0;
    if (level == -10) {
        std::int32_t iu = 0;
        base::trunit(iu);
        base::ouvris(iu, "MORCE2.DEBUG.GEOM", "UNKNOWN,SEQUENTIAL,UNFORMATTED", 0);
        base::sdsauv(M, "GEOM", iu, lg, table, base::NTAB_GEOM, nomxtb, iadxtb, nbmots);
        rt::close(iu, "KEEP");
    } else {
        base::sdsauv(M, "GEOM", 0, lg, table, base::NTAB_GEOM, nomxtb, iadxtb, nbmots);
    }
    base::tuersd(M, "GEOM", lg, 1);

    // GEOM no longer exists at this point, so the listing uses only TFAG, ARFA, FAVO and the
    // counts read earlier.
    if (level < 0) {
        const char* fheading =
            "(' *  FACE  *  NCGE  *   REF  *   NPINT *  LISTE SOMMETS ','PUIS NOEUDS ')";
        rt::writef(imp,
                   "(/,' ************************************************** ',/,"
                   "' ** COLFA1 : TABLEAU DES ',I6,' FACES GROSSIERES ** ',/,"
                   "' ************************************************** ',/)",
                   nbfac);
        rt::writef(imp, fheading);
        for (std::int32_t f = 1; f <= nbfac; ++f) {
            // A printed row is the face number and 7 + F columns, so its length varies with the
            // number of interior points.
            std::vector<std::int32_t> words{f};
            for (std::int32_t c = 1; c <= 7 + tfag(f, 3); ++c)
                words.push_back(tfag(f, c));
            rt::writef(imp, "(8I9,/,(24X,8I6))", std::span<const std::int32_t>(words));
        }
        rt::writef(imp, fheading);
        rt::writef(imp,
                   "(/,' ** COLFA1 : CONNECTION ENTRE LES ',I6,' FACES ET ',' LEURS ARETES ** ',/)",
                   nbfac);
        for (std::int32_t f = 1; f <= nbfac; ++f)
            rt::writef(imp, "(' FACE   ',I6,' :  ..  ARETES : ',4I9)", f,
                       std::span<const std::int32_t>(
                           arfa.subspan(4 * static_cast<std::size_t>(f - 1), 4)));
        rt::writef(
            imp, "(/,' ** COLFA1 : CONNECTION ENTRE LES ',I6,' VOLUMES ET ',' LEURS FACES ** ',/)",
            ne);
        for (std::int32_t j = 1; j <= ne; ++j)
            rt::writef(imp, "(' VOLUME ',I6,' :  ..  FACES : ',6I9)", j,
                       std::span<const std::int32_t>(
                           favo.subspan(6 * static_cast<std::size_t>(j - 1), 6)));
    }
}

} // namespace subdiv
