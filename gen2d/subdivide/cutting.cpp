// The cutting of the coarse elements one by one (their edge and face points gathered into the
// element's local slots, then its lattice) and the NOPO of the result.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "base/allocator.h"
#include "base/element_codes.h"
#include "base/info.h"
#include "base/mesh_tables.h"
#include "base/sd_files.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/subdivide/coarse_mesh.h"
#include "gen2d/subdivide/lattice.h"
#include "runtime/format.h"

namespace subdiv {

namespace {

// One coarse element, for codes 2 to 7 (PLANE_ONLY: 2 to 4, the twin that TRIC calls).
void cut_one(Cutting& c, std::span<const std::int32_t> row, std::int32_t j,
             std::span<const std::int32_t> favo, std::span<const std::int32_t> sides,
             std::int32_t& maxsd, std::int32_t& maxref, std::int32_t& count, bool plane_only) {
    const char* routine = plane_only ? "COLDE2" : "COLDE1";
    const std::int32_t code = at(row, 1, routine);
    // The plane twin stops on a foreign code, while the general one passes over an unknown code
    // just below without making anything or raising the maxima.
    if (plane_only && (code < 2 || code > 4)) {
        rt::writef(6, "(1X,' %% ERREUR COLDE2: ELEMENT DE TYPE ',I6)", code);
        base::tilt();
    }
    if (code < 2 || code > 7) return;
    // COUNT runs on over the coarse elements, so its entry value is kept to find how many
    // sub-elements this one adds.
    const std::int32_t k0 = count;
    maxsd = std::max(maxsd, at(row, 3, routine));
    const std::int32_t nv = vertex_count(code);
    const std::int32_t na = edge_count(code);
    // face_count is 0 for a segment, but the face slots still need a leading dimension of at least
    // 1.
    const std::int32_t nf = code == 2 ? 1 : face_count(code);
    std::array<std::int32_t, 8> is{};
    for (std::int32_t v = 1; v <= nv; ++v) {
        is[static_cast<std::size_t>(v - 1)] = at(row, 3 + v, routine);
        maxref = std::max(maxref, at(c.vrefs, is[static_cast<std::size_t>(v - 1)], routine));
    }
    const std::span<const std::int32_t> iss(is.data(), static_cast<std::size_t>(nv));
    // The cast is there because IntCols views writable words; the sides are just read through it.
    // side(k, l) is word (l - 1) * 6 + k, the layout that cut_all fills.
    const IntCols side{
        std::span<std::int32_t>(const_cast<std::int32_t*>(sides.data()), sides.size()), 6, routine};
    // Pentahedra count as four-sided throughout. Their triangular faces have 0 as fourth side,
    // which is why the loops below test the edge number before using it.
    auto sides_of = [&](std::int32_t) { return (code == 3 || code == 5) ? 3 : 4; };
    // The sign tells in which direction the face runs along the edge; the row of TARG is the
    // absolute value.
    auto edge_of = [&](std::int32_t k, std::int32_t l) { return std::abs(side(k, l)); };

    // The slots, sized from the counts of the element's own edges and faces.
    std::int64_t pmax = 0, fmax = 0;
    // Finds the largest point count on one edge and in one face, since the slot tables have a
    // fixed number of columns per row. A segment has a single side and no face points to look at.
    for (std::int32_t k = 1; k <= (code == 2 ? 1 : nf); ++k) {
        if (code != 2)
            fmax = std::max<std::int64_t>(fmax, c.tfag(std::abs(at(favo, k, routine)), 3));
        for (std::int32_t l = 1; l <= (code == 2 ? 1 : sides_of(k)); ++l)
            if (edge_of(k, l) != 0) pmax = std::max<std::int64_t>(pmax, c.targ(edge_of(k, l), 4));
    }
    std::vector<std::int32_t> ka(12, 0), kf(6, 0), nb(36, 0);
    // Two columns precede the points, the reference and the count: a tetrahedron with at most 3
    // points on an edge needs 6 * (3 + 2) = 30 words. The face table has one such column, its
    // reference.
    std::vector<std::int32_t> arete(static_cast<std::size_t>(na * (pmax + 2)), 0);
    std::vector<std::int32_t> face(static_cast<std::size_t>(nf * (fmax + 1)), 0);
    Slots s{IntCols{nb, 12, routine}, IntCols{arete, na, routine}, IntCols{face, nf, routine}, ka,
            kf};

    auto edge_points = [&](std::int32_t i) {
        std::vector<std::int32_t> pts;
        // The first five columns of TARG describe the edge, so its point m is in column 5 + m.
        for (std::int32_t m = 1; m <= c.targ(i, 4); ++m)
            pts.push_back(c.targ(i, 5 + m));
        return pts;
    };
    // Hands the ends over in TARG order, smaller first, as areper requires; the points are stored
    // from that same end.
    auto place_edge = [&](std::int32_t i) {
        maxref = std::max(maxref, c.targ(i, 5));
        const auto pts = edge_points(i);
        areper(code, iss, c.targ(i, 5), c.targ(i, 1), c.targ(i, 2), pts, c.targ(i, 4), s);
    };
    if (code == 2) {
        place_edge(edge_of(1, 1));
    } else {
        for (std::int32_t k = 1; k <= nf; ++k) {
            const std::int32_t f = std::abs(at(favo, k, routine));
            maxref = std::max(maxref, c.tfag(f, 2));
            std::array<std::int32_t, 4> key{};
            for (int w = 0; w < 4; ++w)
                key[static_cast<std::size_t>(w)] = c.tfag(f, 4 + w);
            std::vector<std::int32_t> pts;
            for (std::int32_t m = 1; m <= c.tfag(f, 3); ++m)
                pts.push_back(c.tfag(f, 7 + m));
            for (std::int32_t l = 1; l <= sides_of(k); ++l) {
                const std::int32_t i = edge_of(k, l);
                if (i == 0) continue;
                // Rows 1 to 4 of nb are rewritten for the current face just before facper, which
                // expects the sides of that face in its own cyclic order.
                s.nb(l, 1) = c.targ(i, 4);
                s.nb(l, 2) = c.targ(i, 1);
                s.nb(l, 3) = c.targ(i, 2);
            }
            facper(code, iss, c.tfag(f, 2), std::span<const std::int32_t, 4>(key), pts, s);
        }
        // The edges are placed after the faces, because the loop above uses nb rows 1 to 4 as
        // working space and the lattice calls below read their counts from nb by local edge. In a
        // volume an edge is met twice, once from each of its two faces.
        for (std::int32_t k = 1; k <= nf; ++k)
            for (std::int32_t l = 1; l <= sides_of(k); ++l)
                if (edge_of(k, l) != 0) place_edge(edge_of(k, l));
    }

    // The job carries COUNT and the next free point number, which the lattice routines advance;
    // the bookkeeping at the end relies on both.
    LatticeJob job{row,    c.vrefs, s.arete, s.face, c.next_point, c.matr,
                   c.tpog, c.ncge,  c.elem,  count,  c.ndim,       c.level};
    // One count is passed for each independent direction of the lattice. For a hexahedron these
    // are edges 1 (1-2), 2 (2-3) and 5 (1-5); for a pentahedron, edge 1 of the triangle and edge 4
    // across the height.
    switch (code) {
    case 2:
        numseg(job, s.nb(1, 1));
        break;
    case 3:
        numtri(job, s.nb(1, 1));
        break;
    case 4:
        numqua(job, s.nb(1, 1), s.nb(2, 1));
        break;
    case 5:
        numtet(job, s.nb(1, 1));
        break;
    case 6:
        numpen(job, s.nb(1, 1), s.nb(4, 1));
        break;
    default:
        numhex(job, s.nb(1, 1), s.nb(2, 1), s.nb(5, 1));
        break;
    }
    (void)j;

    const std::int32_t made = count - k0;
    at(c.nop2, 5, routine) += made;
    at(c.nop2, code + 5, routine) += made;
    // next_point is the first free number, so the last point made is one less. The word is
    // overwritten after each element cut and ends as the point total that colnop reads.
    at(c.nop2, 22, routine) = c.next_point - 1;
}

void cut_all(Cutting& c, std::int32_t ne, std::int32_t& count, bool tric) {
    const int imp = base::iinfo("IMPRIMANTE");
    count = 0;
    // cut_one adds to these words, so they must start from zero.
    std::fill(c.nop2.begin(), c.nop2.end(), 0);
    std::int32_t maxsd = 0, maxref = 0;
    std::array<std::int32_t, 24> sides{};
    for (std::int32_t j = 1; j <= ne; ++j) {
        // TELG has its row index fastest, so the 11 words of an element are not contiguous and are
        // gathered into a row here.
        std::array<std::int32_t, 11> row{};
        for (int w = 1; w <= 11; ++w)
            row[static_cast<std::size_t>(w - 1)] = c.telg(j, w);
        std::array<std::int32_t, 6> fv{};
        for (int k = 1; k <= 6; ++k) {
            fv[static_cast<std::size_t>(k - 1)] = at(c.favo, 6LL * (j - 1) + k, "COLDEC");
            const std::int32_t f = std::abs(fv[static_cast<std::size_t>(k - 1)]);
            // An absent face leaves its row of sides as the previous element set it; cut_one looks
            // at the first rows alone, as many as the kind has faces.
            if (f == 0) continue;
            for (int l = 1; l <= 4; ++l)
                sides[static_cast<std::size_t>((l - 1) * 6 + k - 1)] =
                    at(c.arfa, 4LL * (f - 1) + l, "COLDEC");
        }
        const std::int32_t before = count;
        cut_one(c, row, j, fv, sides, maxsd, maxref, count, tric);
        // A negative level asks for a trace of the number of sub-elements made from each coarse
        // element.
        if (c.level < 0)
            rt::writef(imp,
                       tric ? "(/,' ** TRICO1 : DECOUPE DE L''ELEMENT ',I6,' EN ',I6,"
                              "' SOUS ELEMENTS ** ',/)"
                            : "(/,' ** COLDEC : DECOUPE DE L''ELEMENT ',I6,' EN ',I6,"
                              "' SOUS ELEMENTS ** ',/)",
                       j, count - before);
    }
    // The maxima are known once the last element is cut, so these two words are written after the
    // loop.
    at(c.nop2, 2, "COLDEC") = maxref;
    at(c.nop2, 3, "COLDEC") = maxsd;
}

} // namespace

void colde1(Cutting& c, std::span<const std::int32_t> row, std::int32_t j,
            std::span<const std::int32_t> favo, std::span<const std::int32_t> sides,
            std::int32_t& maxsd, std::int32_t& maxref, std::int32_t& count) {
    cut_one(c, row, j, favo, sides, maxsd, maxref, count, false);
}

void colde2(Cutting& c, std::span<const std::int32_t> row, std::int32_t j,
            std::span<const std::int32_t> favo, std::span<const std::int32_t> sides,
            std::int32_t& maxsd, std::int32_t& maxref, std::int32_t& count) {
    cut_one(c, row, j, favo, sides, maxsd, maxref, count, true);
}

void coldec(Cutting& c, std::int32_t ne, std::int32_t& count) {
    cut_all(c, ne, count, false);
}

void trico1(Cutting& c, std::int32_t& count) {
    cut_all(c, 1, count, true);
}

void colnop(base::SuperArray& M, std::int32_t nfs, std::int32_t nivs, std::int32_t nfe,
            std::int32_t nive, std::span<std::int32_t> nop2, std::span<const std::int32_t> ncge,
            std::span<const std::int32_t> elem, std::int32_t& count, std::span<const float> tpog,
            std::int32_t ndim) {
    base::Alnopo t;
    const auto table = base::sd_table(t);
    std::int32_t nomxtb = 0, iadxtb = 0, iexist = 0;
    auto name = [&](int i) { return base::char4(t.name(i)); };
    // Without a source mesh a new structure is opened and its 32-word array 0 is initialised.
    // Otherwise the first six arrays of the source are copied to the result level before the table
    // is opened on them.
    if (nfe == -1) {
        base::inicsd(M, "NOPO", nivs, table, base::NTAB_NOPO, nomxtb, iadxtb);
        t.len(0) = 32;
        base::readre(1, name(0), t.addr(0), 32, M, iexist);
        base::intab0("NOPO", nivs, 0, M.ints(t.addr(0), 32));
    } else {
        std::int32_t nom1 = 0, iad1 = 0;
        base::copisd(M, "NOPO", 6, nive, nom1, iad1, nivs, nomxtb, iadxtb);
        base::inicsd(M, "NOPO", nivs, table, base::NTAB_NOPO, nomxtb, iadxtb);
    }
    auto W = [&](int w) -> std::int32_t& { return at(nop2, w, "COLNOP"); };

    // NOP2.
    t.len(2) = 27;
    // Array 2 is reserved now but filled at the end, because several of its words are not known
    // until the records are written.
    base::readre(1, name(2), t.addr(2), 27, M, iexist);
    W(4) = 1;
    W(23) = 2;
    W(1) = ndim;
    W(27) = 1;
    // The cutting must have run before: the point count comes from word 22 and the element count
    // from word 5, both set by cut_one.
    const std::int32_t np = W(22);

    // NOP4: the first NDIM coordinates of each point.
    const std::int64_t ncoo = static_cast<std::int64_t>(ndim) * np;
    t.len(4) = static_cast<std::int32_t>(std::min<std::int64_t>(ncoo, INT32_MAX));
    base::readre(2, name(4), t.addr(4), t.len(4), M, iexist);
    {
        const auto out = M.reals(t.addr(4), t.len(4));
        for (std::int64_t p = 1; p <= np; ++p)
            for (std::int64_t x = 1; x <= ndim; ++x)
                out[static_cast<std::size_t>(ndim * (p - 1) + x - 1)] =
                    at(tpog, 3 * (p - 1) + x, "COLNOP");
    }

    // NOP5: one record per sub-element, its length known before it is reserved.
    const std::int32_t ne = W(5);
    // Gives the length of the reference part, its leading kind word included: vertices for kind 3,
    // edges and vertices for kind 2, faces as well for kind 1, and 0 when there is none. A
    // triangle of kind 2 gives 3 + 3 + 1 = 7.
    auto record_refs = [&](std::int64_t e, std::int32_t& kind) {
        const std::int32_t code = at(ncge, e, "COLNOP");
        kind = at(elem, 36 * (e - 1) + 10, "COLNOP");
        const std::int32_t n = base::nbsome(code);
        const std::int32_t na = base::nbaret(code), nf = base::nbface(code);
        return kind == 3 ? n + 1 : kind == 2 ? na + n + 1 : kind == 1 ? nf + na + n + 1 : 0;
    };
    std::int64_t lnop5 = 0;
    // Four leading words, the vertices and the reference part: that triangle takes 4 + 3 + 7 = 14
    // words. This sum must match the writing loop below word for word.
    for (std::int64_t e = 1; e <= ne; ++e) {
        std::int32_t kind = 0;
        lnop5 += 4 + base::nbsome(at(ncge, e, "COLNOP")) + record_refs(e, kind);
    }
    t.len(5) = static_cast<std::int32_t>(std::min<std::int64_t>(lnop5, INT32_MAX));
    base::readre(1, name(5), t.addr(5), t.len(5), M, iexist);
    const auto n5 = M.ints(t.addr(5), t.len(5));
    std::int64_t w = 0;
    std::int32_t spread = 0, nef = 0;
    auto put = [&](std::int32_t v) { at(n5, ++w, "COLNOP") = v; };
    for (std::int64_t e = 1; e <= ne; ++e) {
        const std::int32_t code = at(ncge, e, "COLNOP");
        std::int32_t kind = 0;
        const std::int32_t r = record_refs(e, kind);
        const std::int32_t n = base::nbsome(code);
        const std::int32_t na = base::nbaret(code), nf = base::nbface(code);
        const std::int64_t b = 36 * (e - 1);
        // In a 36-word record the vertices are in words 1 to 8, the kind in 10, and the references
        // of vertices, edges and faces start at words 11, 19 and 31.
        auto E = [&](std::int64_t k) { return at(elem, b + k, "COLNOP"); };
        put(code);
        put(r);
        put(E(9));
        put(n);
        std::int32_t lo = E(1), hi = E(1);
        for (std::int32_t v = 1; v <= n; ++v) {
            put(E(v));
            lo = std::min(lo, E(v));
            hi = std::max(hi, E(v));
        }
        // Largest difference between two point numbers of one element; word 24 receives it plus
        // one. Vertices 3, 8 and 5 give 5, stored as 6.
        spread = std::max(spread, hi - lo);
        if (r > 0) {
            ++nef;
            put(kind);
            // Faces come first, then edges, then vertices, though the source record holds them in
            // the opposite order.
            if (kind == 1)
                for (std::int32_t d = 1; d <= nf; ++d)
                    put(E(30 + d));
            if (kind == 1 || kind == 2)
                for (std::int32_t a = 1; a <= na; ++a)
                    put(E(18 + a));
            for (std::int32_t v = 1; v <= n; ++v)
                put(E(10 + v));
        }
    }
    W(14) = nef;
    W(15) = np;
    W(24) = spread + 1;
    W(26) = t.len(5);
    // The address is turned into a span again here, after the last reservation, and the 27 words
    // go in once words 14, 15, 24 and 26 are known.
    std::copy(nop2.begin(), nop2.begin() + 27, M.ints(t.addr(2), 27).begin());
    count = ne;
    std::int32_t nbmots = 0;
    base::sdsauv(M, "NOPO", nfs, nivs, table, base::NTAB_NOPO, nomxtb, iadxtb, nbmots);
}

} // namespace subdiv
