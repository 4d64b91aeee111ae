// TRIC: the contour of a curvilinear triangle described as a coarse mesh of one triangle, its
// edges carrying the contour points, then cut by the subdivision.
#include "gen2d/subdivide/tric.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_memory.h"
#include "base/startup.h"
#include "gen2d/subdivide/coarse_mesh.h"
#include "gen2d/subdivide/lattice.h"
#include "runtime/format.h"

namespace subdiv {

namespace {

std::int32_t saturated(std::int64_t n) {
    // Negative sizes become 0 and sizes beyond 32 bits become the largest value, so that a product
    // such as 50000 × 50000 cannot wrap round to a small or negative length.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX));
}

// A work array of M created by name, cleared.
struct Work {
    // There is no destructor, so an array stays in M until free is called. The type is 1 for
    // integers and 2 for reals in the uses below. The spans are built from the address and length
    // of the moment, so one taken before a resize must be taken again after it.
    base::SuperArray& M;
    std::string_view name;
    std::int32_t type;
    std::int32_t addr = 1, len = 0;
    Work(base::SuperArray& m, std::string_view n, std::int32_t t, std::int64_t words)
        : M(m), name(n), type(t), len(saturated(words)) {
        std::int32_t iexist = 0;
        base::readre(type, name, addr, len, M, iexist);
        // The words are cleared as integers even for a real array, which works because a float
        // with all bits zero is 0.0.
        if (len > 0) std::ranges::fill(M.ints(addr, len), 0);
    }
    std::span<std::int32_t> ints() {
        return len > 0 ? M.ints(addr, len) : std::span<std::int32_t>{};
    }
    std::span<float> reals() { return len > 0 ? M.reals(addr, len) : std::span<float>{}; }
    // Shrinks or grows the array; a shrink keeps its contents.
    void resize(std::int64_t words) {
        // Unlike the constructor, this clears nothing, so words gained by growing have no set
        // value.
        std::int32_t iexist = 0;
        len = saturated(words);
        base::readre(type, name, addr, len, M, iexist);
    }
    // The address and length remain in the object, so its spans must not be asked for after this
    // call.
    void free() { base::tuer(name, M); }
};

// Sorts the edge keys ascending, the edge numbers moving with them.
void sort_keys(std::span<std::int32_t> nums, std::span<std::int32_t> keys, std::int32_t n) {
    // Key and number are joined in pairs for the sort, so a number cannot part from its key.
    std::vector<std::pair<std::int32_t, std::int32_t>> kv;
    for (std::int32_t i = 1; i <= n; ++i)
        kv.emplace_back(at(keys, i, "COLARE"), at(nums, i, "COLARE"));
    // The sort is stable and looks at the key alone, so edges with equal keys stay in ascending
    // number and reccod returns the lowest.
    std::stable_sort(kv.begin(), kv.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::int32_t i = 1; i <= n; ++i) {
        at(keys, i, "COLARE") = kv[static_cast<std::size_t>(i - 1)].first;
        at(nums, i, "COLARE") = kv[static_cast<std::size_t>(i - 1)].second;
    }
}

const char* const colare_heading =
    "(' *   NA   *  INV  *   IEX1  *   IEX2  * DECOUPE ','*  NBRE  *  REF  *   LISTE  ')";
const char* const colel1_heading =
    "(' *   NE   *  PROV *   INV   *  TYPE  *  DECOUPE  ','*  NDSD  *  SOMMETS ')";

} // namespace

// Searches the keys from first to last and gives the edge number of the first match. EDGE is left
// alone when the key is absent, so the caller must set it beforehand to a value it can recognise,
// as colel1 does with 0.
void reccod(std::span<const std::int32_t> nums, std::span<const std::int32_t> keys,
            std::int32_t nbaret, std::int64_t key, std::int32_t& edge) {
    for (std::int32_t i = 1; i <= nbaret; ++i) {
        if (at(keys, i, "RECCOD") == key) {
            edge = at(nums, i, "RECCOD");
            return;
        }
    }
}

// Builds the edge table from the rows of TNAR, five words each: two end vertices, type, number of
// points, reference. It numbers the points from NEXT, puts their coordinates in TPOG and leaves in
// NUMS and KEYS the sorted index that reccod searches. Edges of type 1 take their points from
// XYZI, the others get evenly spaced ones.
void colare(std::int32_t& next, std::span<const std::int32_t> tnar, std::int32_t nbaret,
            std::int32_t nbsom, std::span<const float> xyzs, std::span<const float> xyzi,
            IntCols targ, std::span<std::int32_t> nums, std::span<std::int32_t> keys,
            std::span<float> tpog, std::int32_t level) {
    const int imp = base::iinfo("IMPRIMANTE");
    if (level < 0) {
        rt::writef(imp,
                   "(/,' ************************************************* ',/,"
                   "' ** COLARE : TABLEAU GENERAL DES ',I6,' ARETES  ** ',/,"
                   "' ************************************************* ',/)",
                   nbaret);
        rt::writef(imp, colare_heading);
    }
    auto T = [&](std::int64_t p, int c) -> float& { return at(tpog, 3 * (p - 1) + c, "COLARE"); };
    // The vertices come first because the evenly spaced points are interpolated between them.
    for (std::int64_t v = 1; v <= nbsom; ++v)
        for (int c = 1; c <= 3; ++c)
            T(v, c) = at(xyzs, 3 * (v - 1) + c, "COLARE");
    std::int64_t given = 0; // points of XYZI used so far
    for (std::int32_t i = 1; i <= nbaret; ++i) {
        auto N = [&](int w) { return at(tnar, 5LL * (i - 1) + w, "COLARE"); };
        const std::int32_t e1 = N(1), e2 = N(2), t = N(3), p = N(4), r = N(5);
        const std::int32_t lo = std::min(e1, e2), hi = std::max(e1, e2);
        // Points are stored from the lower vertex to the higher, so an edge given the other way
        // round has its points read backwards.
        const bool reversed = e2 < e1;
        at(nums, i, "COLARE") = i;
        // No vertex number exceeds NBSOM, so the factor NBSOM + 1 gives each pair of ends its own
        // key. With three vertices, edge 1-2 has key 6, edge 3-1 has 7 and edge 2-3 has 11.
        at(keys, i, "COLARE") = static_cast<std::int32_t>((nbsom + 1LL) * lo + hi);
        targ(i, 1) = lo;
        targ(i, 2) = hi;
        targ(i, 3) = t;
        targ(i, 4) = p;
        targ(i, 5) = r;
        // Zero is accepted and gives an edge without points; a negative count stops the run.
        if (p < 0) {
            rt::writef(6,
                       "(' %% ERREUR COLARE : NOMBRE DE POINTS SUR L''ARETE ',I6,' ( ',I6,"
                       "' ) INCOMPATIBLE')",
                       i, p);
            base::tilt();
        }
        for (std::int32_t j = 1; j <= p; ++j) {
            const std::int32_t q = next++;
            targ(i, 5 + j) = q;
            for (int c = 1; c <= 3; ++c) {
                if (t == 1) {
                    // On a reversed edge with P = 3, J = 1 reads the third given point and J = 3
                    // the first.
                    const std::int64_t g = given + (reversed ? p + 1 - j : j);
                    T(q, c) = at(xyzi, 3 * (g - 1) + c, "COLARE");
                } else {
                    // J counts from the lower vertex, so P = 1 puts the point in the middle.
                    T(q, c) = T(lo, c) + float(j) * (T(hi, c) - T(lo, c)) / float(p + 1);
                }
            }
        }
        // Moved on once the edge is complete, because the index above counts from the start of the
        // edge. Edges of other types use no given points and must not advance it.
        if (t == 1) given += p;
        if (level < 0) {
            std::vector<std::int32_t> w{i, reversed ? 1 : 0};
            for (std::int32_t c = 1; c <= 5 + p; ++c)
                w.push_back(targ(i, c));
            rt::writef(imp, "(7I9,1X,5(I6),/,(64X,5(I6)))", std::span<const std::int32_t>(w));
            for (std::int32_t j = 1; j <= p; ++j) {
                const std::int32_t q = targ(i, 5 + j);
                const float xyz[3] = {T(q, 1), T(q, 2), T(q, 3)};
                rt::writef(imp, "(I9,'  POINT INTERNE NUMERO ',I6,' : ',3G15.7)", i, q,
                           std::span<const float>(xyz));
            }
        }
    }
    coldeb[2] = next - 1;
    // Sorted after the loop, which fills both lists by edge number. The rows of TARG stay where
    // they are, and NUMS leads from a sorted key back to its row.
    sort_keys(nums, keys, nbaret);
    if (level < 0) rt::writef(imp, colare_heading);
}

// Writes the single row of TELG from NSUP, which holds the code, up to eight vertices, the
// sub-element code in word 10 and the sub-domain in word 11. It has to follow colare, since it
// needs the vertex coordinates in TPOG and the index of edge keys.
void colel1(std::span<const std::int32_t> nsup, std::int32_t nbsom, IntCols targ,
            std::span<const std::int32_t> nums, std::span<const std::int32_t> keys,
            std::int32_t nbaret, std::span<const float> tpog, IntCols telg, std::int32_t level) {
    const int imp = base::iinfo("IMPRIMANTE");
    coldeb[1] = nbsom;
    if (level < 0) {
        rt::writef(imp, "(/,' ****************************************************',/,"
                        "' ** COLEL1 : L'' ELEMENT GROSSIER **',/,"
                        "' ****************************************************',/)");
        rt::writef(imp, colel1_heading);
    }
    const std::int32_t code = at(nsup, 1, "COLEL1");
    const std::int32_t nv = vertex_count(code);
    std::array<std::int32_t, 8> is{};
    for (std::int32_t v = 1; v <= nv; ++v)
        is[static_cast<std::size_t>(v - 1)] = at(nsup, 1 + v, "COLEL1");
    const std::int32_t sub = at(nsup, 10, "COLEL1"), sd = at(nsup, 11, "COLEL1");
    std::int32_t flag = 0;
    (void)sigvol(code, std::span<const std::int32_t>(is.data(), static_cast<std::size_t>(nv)), tpog,
                 flag);
    // When sigvol sets the flag to 1, the direction of the contour is reversed with the first
    // vertex kept: 1 2 3 becomes 1 3 2, and 1 2 3 4 becomes 1 4 3 2. This comes before the edges
    // are looked up, so that they are taken in the final vertex order.
    if (flag == 1) {
        if (code == 3) std::swap(is[1], is[2]);
        if (code == 4) std::swap(is[1], is[3]);
    }
    // Points on the edges: equal on the three edges of a triangle, on the opposite edges of a
    // quadrangle.
    std::array<std::int32_t, 4> counts{};
    const std::int32_t na = code == 3 || code == 4 ? edge_count(code) : 0;
    for (std::int32_t e = 1; e <= na; ++e) {
        const std::int32_t a = is[static_cast<std::size_t>(edge_end(code, e, 1) - 1)];
        const std::int32_t b = is[static_cast<std::size_t>(edge_end(code, e, 2) - 1)];
        std::int32_t edge = 0;
        // The key must be formed exactly as in colare, smaller vertex first and with the same
        // factor.
        reccod(nums, keys, nbaret, (nbsom + 1LL) * std::min(a, b) + std::max(a, b), edge);
        // An edge that was not found counts as -1, which cannot equal the count of one that was,
        // since colare refuses negative counts.
        counts[static_cast<std::size_t>(e - 1)] = edge == 0 ? -1 : targ(edge, 4);
    }
    // Other codes pass without a test, as no edges were counted for them.
    const bool equal = code == 3   ? counts[0] == counts[1] && counts[1] == counts[2]
                       : code == 4 ? counts[0] == counts[2] && counts[1] == counts[3]
                                   : true;
    if (!equal) {
        rt::writef(imp,
                   "(' %% COLELS : LE NOMBRE DE POINTS DES ARETES DE L''ELEMENT',I6,/,"
                   "' : ',3(I6),' EST INCOMPATIBLE ')",
                   1, std::span<const std::int32_t>(counts.data(), 3));
        base::tilt();
    }
    // An element is cut only into elements of its own shape; any other request stops the run.
    if (sub != code) {
        rt::writef(imp,
                   "(' %% COLELS : ELEMENT ',I6,' DE CODE ',I6,"
                   "' A DECOUPER EN ELEMENTS DE CODE ',I6,/,"
                   "' %% COLELS : CAS NON PROGRAMME DANS CETTE VERSION')",
                   1, code, sub);
        base::tilt();
    }
    telg(1, 1) = code;
    telg(1, 2) = sub;
    telg(1, 3) = sd;
    // All eight vertex columns are written, with 0 beyond the last vertex.
    for (std::int32_t v = 1; v <= 8; ++v)
        telg(1, 3 + v) = v <= nv ? is[static_cast<std::size_t>(v - 1)] : 0;
    if (level < 0) {
        std::vector<std::int32_t> w{1, 1, flag};
        for (std::int32_t c = 1; c <= 3 + nv; ++c)
            w.push_back(telg(1, c));
        rt::writef(imp, "(6I9,1X,4(I6),/,(55X,4(I6)))", std::span<const std::int32_t>(w));
        rt::writef(imp, colel1_heading);
    }
}

// COR gives the contour as pairs of coordinates, IMAX points per side with corners shared, 3(IMAX
// - 1) in all. The steps depend on one another: colare numbers the edge points, colel1 checks the
// element against them, colfac and colcfa deal with the faces, trico1 cuts, and colnop receives
// the result before the last work arrays go.
void tricoo(base::SuperArray& M, std::int32_t imax, std::span<const float> cor,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t ndsde, std::int32_t nfnopo, std::int32_t ninopo) {
    const std::int32_t level = base::iinfo("BAVARD");
    const int imp = base::iinfo("IMPRIMANTE");
    const std::span<const std::int32_t> title(&base::trava1.w[1], 20);
    if (level != 0)
        rt::writef(imp, "(1X,78('&'),/,' MODULE TRICOO : ',20A4,/,1X,78('&'),/)", title);
    if (level > 1) {
        rt::writef(imp, "(' S.D.S. NOPO           (NFNOPO ET NINOPO) : ',2I6)", nfnopo, ninopo);
        rt::writef(imp, "(' NOMBRE DE POINTS DES COTES        (IMAX) : ',I6)", imax);
        rt::writef(imp, "(' NUMERO DE SOUS DOMAINE           (NDSDE) : ',I6)", ndsde);
    }
    base::tuersd(M, "NOPO", ninopo, 1);

    // The coarse triangle: 3 vertices, 3 edges carrying the contour points, 1 element.
    const std::int64_t n = imax, p = n - 2;
    constexpr std::int32_t nbsom = 3, nbaret = 3, ne = 1;
    auto X = [&](std::int64_t k) { return at(cor, 2 * k - 1, "TRICOO"); };
    auto Y = [&](std::int64_t k) { return at(cor, 2 * k, "TRICOO"); };
    // Each side starts where the previous one ends. With N = 4 the corners are points 1, 4 and 7,
    // and the points between them are 2-3, 5-6 and 8-9.
    const std::int64_t corner[3] = {1, n, 2 * n - 1};
    // XYZI is larger than the 3P contour points need. The arrays start cleared, and the third
    // coordinates, never written below, rely on that to be 0.
    Work xyzs(M, "XYZS", 2, 9), tnar(M, "TNAR", 1, 15), xyzi(M, "XYZI", 2, 3 * (n * n - n + 1)),
        nsup(M, "NSUP", 1, 11);
    std::array<std::int32_t, 3> crefs{};
    for (int c = 0; c < 3; ++c) {
        at(xyzs.reals(), 3 * c + 1) = X(corner[c]);
        at(xyzs.reals(), 3 * c + 2) = Y(corner[c]);
        crefs[static_cast<std::size_t>(c)] = at(nof, corner[c], "TRICOO");
    }
    for (int e = 0; e < 3; ++e) {
        // Type 1 tells colare that the points are given. The third side runs from vertex 3 to
        // vertex 1, so colare treats it as reversed: with N = 4, contour point 9, the neighbour of
        // vertex 1, is stored before point 8. The reference is the OFA entry at the corner where
        // the side starts.
        const std::int32_t row[5] = {e + 1, e == 2 ? 1 : e + 2, 1, static_cast<std::int32_t>(p),
                                     at(ofa, corner[e], "TRICOO")};
        for (int w = 0; w < 5; ++w)
            at(tnar.ints(), 5 * e + w + 1) = row[w];
    }
    std::int64_t g = 0;
    // The points are laid down side by side in the order of the TNAR rows, which is the order in
    // which colare uses them up.
    for (int e = 0; e < 3; ++e)
        for (std::int64_t k = corner[e] + 1; k <= corner[e] + p; ++k) {
            at(xyzi.reals(), 3 * g + 1) = X(k);
            at(xyzi.reals(), 3 * g + 2) = Y(k);
            ++g;
        }
    {
        auto s = nsup.ints();
        // Code 3 in words 1 and 10 asks for a triangle cut into triangles. Words 5 to 9 are left
        // at 0.
        at(s, 1) = 3;
        at(s, 2) = 1;
        at(s, 3) = 2;
        at(s, 4) = 3;
        at(s, 10) = 3;
        at(s, 11) = ndsde;
    }

    // The vertices hold numbers 1 to 3, so new points start at 4.
    std::int32_t next = nbsom + 1;
    // A row of TARG needs 5 + P = N + 3 columns, and twice that is reserved. A triangular lattice
    // with N points per side has N(N + 1)/2 points, 10 for N = 4, within the N² - N + 1 = 13 that
    // TPOG has room for.
    Work targ(M, "TARG", 1, 2 * (n + 3) * nbaret), coar(M, "COAR", 1, 4 * nbaret),
        tpog(M, "TPOG", 2, std::max<std::int64_t>(3 * (n * n - n + 1), 3 * nbsom));
    const IntCols targc{targ.ints(), nbaret, "TARG"};
    // NUMS takes the first three words of COAR and KEYS the next three; both are views of the same
    // array.
    auto nums = coar.ints().first(nbaret);
    auto keys = coar.ints().subspan(nbaret, nbaret);
    colare(next, tnar.ints(), nbaret, nbsom, xyzs.reals(), xyzi.reals(), targc, nums, keys,
           tpog.reals(), level);

    Work telg(M, "TELG", 1, 11 * ne);
    const IntCols telgc{telg.ints(), ne, "TELG"};
    colel1(nsup.ints(), nbsom, targc, nums, keys, nbaret, tpog.reals(), telgc, level);

    // Sized for one face: seven leading columns and up to P² points.
    Work tfag(M, "TFAG", 1, (p * p + 7) * 1), arfa(M, "ARFA", 1, 4), favo(M, "FAVO", 1, 6 * ne);
    std::int32_t nbfac = 0, irefs = 1;
    colfac(M, telgc, nbsom, ne, targc, nums, keys, nbaret, tpog.reals(), crefs, next, nbfac,
           IntCols{tfag.ints(), 1, "TFAG"}, favo.ints(), arfa.ints(), irefs, level);
    // Once colfac has given the number of faces, both face arrays are fitted to it. The view of
    // TFAG is made afresh afterwards, since both its length and its number of rows may have
    // changed.
    tfag.resize((p * p + 7) * nbfac);
    arfa.resize(4LL * nbfac);
    const IntCols tfagc{tfag.ints(), std::max(nbfac, 1), "TFAG"};
    colcfa(tfagc, nbfac, arfa.ints(), targc, nbaret, tpog.reals(), level);

    // A triangle whose sides have N - 1 segments is cut into (N - 1)² triangles: 9 for N = 4.
    const std::int64_t nsub = (n - 1) * (n - 1);
    Work matr(M, "MATR", 1, lattice_words(3, std::max<std::int64_t>(p, 0), 0, 0)),
        elem(M, "ELEM", 1, ELEM_WORDS * nsub), ncge(M, "NCGE", 1, nsub);
    std::array<std::int32_t, 27> nop2{};
    std::int32_t count = 1;
    {
        std::int32_t t = 0, lrefs = 0, ierr = 0;
        // REFS is not a Work array of this routine, so its address and length are looked up by
        // name, after the allocations and resizes above. The length is taken as at least 1.
        base::trouve(t, "REFS", irefs, lrefs, ierr, M);
        Cutting cut{telgc,
                    favo.ints(),
                    arfa.ints(),
                    M.ints(irefs, std::max(lrefs, 1)),
                    targc,
                    tfagc,
                    next,
                    matr.ints(),
                    tpog.reals(),
                    nop2,
                    ncge.ints(),
                    elem.ints(),
                    2,
                    level};
        trico1(cut, count);
    }
    // NCGE was reserved for the expected number of sub-elements and is now fitted to COUNT, before
    // colnop receives it.
    ncge.resize(count);

    // Everything colnop does not use is released before it is called. ELEM, NCGE and TPOG are
    // passed to it and must outlive the call.
    matr.free();
    targ.free();
    coar.free();
    telg.free();
    tfag.free();
    favo.free();
    arfa.free();
    colnop(M, nfnopo, ninopo, -1, 0, nop2, ncge.ints(), elem.ints(), count, tpog.reals(), 2);
    elem.free();
    ncge.free();
    tpog.free();
    xyzs.free();
    tnar.free();
    xyzi.free();
    nsup.free();
    // These two arrays have no Work object here, so they are released by name.
    base::tuer("REFS", M);
    base::tuer("POIN", M);
    if (level != 0) rt::writef(imp, "(1X,78('&'),/,' FIN DU MODULE TRICOO ',/,1X,78('&'),/)");
}

} // namespace subdiv
