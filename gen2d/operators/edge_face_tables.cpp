// The edge and face tables of a mesh and their signed look-ups.
#include "gen2d/operators/edge_face_tables.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/element_codes.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/subdivide/catalogue.h"
#include "runtime/format.h"

namespace ops {

namespace {

using subdiv::at;

// The points of each record of the mesh of TABLE, each checked against NP.
template <class F>
void each_element(base::SuperArray& M, base::Alnopo& table, const char* routine, F&& f) {
    // Reads the descriptor and NOP5 afresh at each call, then passes the element number, its
    // record and its points to F in record order. The range check comes before F because the
    // callers use the points as indices into their chain heads.
    Nop2 nop2 = nopo_nop2(M, table, routine);
    const std::int32_t np = nop2(22);
    const auto n5 = nopo_array(M, table, 5, routine);
    walk_nop5(n5, nop2(5), nop2(26), nop2(4), routine, [&](std::int32_t e, const RecordView& r) {
        const auto pts = std::span<const std::int32_t>(n5).subspan(
            static_cast<std::size_t>(r.ipo - 1), static_cast<std::size_t>(r.npo));
        for (std::int32_t p : pts)
            if (p < 1 || p > np) record_fault(routine, r.at, "POINT HORS DU MAILLAGE");
        f(e, r, pts);
    });
}

// Looks the edge (A, B) up, adding it when MAY_ADD; FURTHER the sign rule of a further meeting
// (true: turn the sign; false: make it negative). Returns its number, 0 when absent.
std::int32_t edge_entry(std::span<std::int32_t> are, std::int32_t& count,
                        std::span<std::int32_t> heads, std::int32_t a, std::int32_t b, bool turn,
                        std::int32_t capacity, const char* routine) {
    // An edge is filed under its lower point, whatever the direction it is given in. Edge g takes
    // two words of ARE: the next edge of the chain at 2g - 1, and the higher point with a sign at
    // 2g. The edge 7, 3 is thus found from HEADS(3) with 7 in its second word.
    const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
    std::int32_t g = at(heads, lo, routine), last = 0;
    while (g != 0) {
        std::int32_t& h = at(are, 2LL * g, routine);
        if (std::abs(h) == hi) {
            // With TURN the sign tells the parity of the meetings: 7 after the first, -7 after the
            // second, 7 after a third. Without it the value stays negative from the second meeting
            // on.
            h = turn ? -h : -std::abs(h);
            return g;
        }
        last = g;
        g = at(are, 2LL * g - 1, routine);
    }
    ++count;
    // A negative capacity switches this test off, as caret3 does.
    if (capacity >= 0 && count > capacity) {
        rt::writef(printer(),
                   "(' %% ERREUR CARET2 : TAILLE DU TABLEAU DES ARETES TROP',' PETITE')");
        base::stop_error();
    }
    // LAST is the tail of the chain just walked, or 0 when the chain was empty; the new edge goes
    // to the end, so a chain keeps its edges in order of creation.
    if (last == 0)
        at(heads, lo, routine) = count;
    else
        at(are, 2LL * last - 1, routine) = count;
    at(are, 2LL * count - 1, routine) = 0;
    at(are, 2LL * count, routine) = hi;
    return count;
}

// The points of a face rotated to start at the highest (the later one on equal values); its
// place 1..n among the given points.
std::array<std::int32_t, 4> from_highest(std::array<std::int32_t, 4> v, int n, int& place) {
    int h = 0;
    // For 4, 9, 2 the highest is in second place, so PLACE is 2 and the result 9, 2, 4, with 0 in
    // the fourth slot.
    for (int k = 1; k < n; ++k)
        if (v[static_cast<std::size_t>(k)] >= v[static_cast<std::size_t>(h)]) h = k;
    place = h + 1;
    std::array<std::int32_t, 4> r{};
    for (int k = 0; k < n; ++k)
        r[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>((h + k) % n)];
    return r;
}

// The face in the chain of Q[0] whose stored points are all among Q[1 .. n-1]; 0 for none.
std::int32_t find_face(std::span<const std::int32_t> fac, std::span<const std::int32_t> heads,
                       const std::array<std::int32_t, 4>& q, int n, std::int32_t& last,
                       const char* routine) {
    last = 0;
    for (std::int32_t f = at(heads, q[0], routine); f != 0; f = at(fac, 5LL * f - 4, routine)) {
        bool same = true;
        for (int k = 1; k < n && same; ++k) {
            // The comparison ignores order, because the element on the other side runs the face
            // the other way: 9, 2, 4 and 9, 4, 2 are the same face. The absolute value is needed
            // for the first stored point, whose sign cface3 turns.
            const std::int32_t s = std::abs(at(fac, 5LL * (f - 1) + 1 + k, routine));
            bool in = false;
            for (int l = 1; l < n; ++l)
                in = in || s == q[static_cast<std::size_t>(l)];
            same = in;
        }
        if (same) return f;
        // When the search fails, LAST is left at the tail of the chain, where cface3 links the new
        // face.
        last = f;
    }
    return 0;
}

} // namespace

// Point I (1 or 2) of edge J; note that edge_end takes the edge before the end.
std::int32_t somare(std::int32_t i, std::int32_t j, std::int32_t code) {
    return subdiv::edge_end(code, j, i);
}

// Turns local numbers into the element's own node numbers: two words per edge and four per face,
// the fourth being 0 for a face of three points. Code 2 is handled as a single edge. For codes up
// to 4 FACES is not touched.
void listen(std::int32_t code, std::span<const std::int32_t> nodes, std::span<std::int32_t> edges,
            std::span<std::int32_t> faces) {
    const std::int32_t na = code == 2 ? 1 : subdiv::edge_count(code);
    for (std::int32_t j = 1; j <= na; ++j)
        for (std::int32_t i = 1; i <= 2; ++i)
            at(edges, 2LL * (j - 1) + i, "LISTEN") = at(nodes, somare(i, j, code), "LISTEN");
    if (code <= 4) return;
    for (std::int32_t f = 1; f <= subdiv::face_count(code); ++f)
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::int32_t v = subdiv::face_vertex(code, f, k);
            at(faces, 4LL * (f - 1) + k, "LISTEN") = v == 0 ? 0 : at(nodes, v, "LISTEN");
        }
}

void caret2(base::SuperArray& M, base::Alnopo& table, std::span<std::int32_t> are,
            std::int32_t& lare, std::span<std::int32_t> heads) {
    std::fill(heads.begin(), heads.end(), 0);
    // LARE is the room on entry and the number of edges found on return. It counts edges, so ARE
    // needs twice as many words.
    const std::int32_t capacity = lare;
    std::int32_t count = 0;
    each_element(M, table, "CARET2",
                 [&](std::int32_t, const RecordView& r, std::span<const std::int32_t> pts) {
                     if (r.code < 3 || r.code > 7) return;
                     // An edge met by one element keeps a positive second word, and one shared by
                     // two elements ends up negative, which tells boundary from interior edges in
                     // a plane mesh.
                     for (std::int32_t j = 1; j <= subdiv::edge_count(r.code); ++j)
                         edge_entry(are, count, heads, at(pts, somare(1, j, r.code), "CARET2"),
                                    at(pts, somare(2, j, r.code), "CARET2"), true, capacity,
                                    "CARET2");
                 });
    lare = count;
}

// Adds the edges that touch a flagged vertex of one element. Nothing is cleared here: NAR and
// HEADS carry over from one call to the next, so successive elements build one table, and both
// must start from 0.
void caret3(std::int32_t code, std::span<const std::int32_t> flags,
            std::span<const std::int32_t> points, std::span<std::int32_t> are, std::int32_t& nar,
            std::span<std::int32_t> heads) {
    if (code < 2 || code > 4) return;
    const std::int32_t n = code == 2 ? 1 : subdiv::edge_count(code);
    // The choice is gathered first so that an edge with both ends flagged is entered once per
    // element; entering it twice would make its sign negative as if a second element had met it.
    std::array<bool, 4> chosen{};
    for (std::int32_t i = 1; i <= subdiv::vertex_count(code); ++i) {
        if (at(flags, i, "CARET3") == 0) continue;
        chosen[static_cast<std::size_t>(std::min(i, n) - 1)] = true;
        chosen[static_cast<std::size_t>(((i - 2 + n) % n))] = true;
    }
    for (std::int32_t j = 1; j <= n; ++j)
        if (chosen[static_cast<std::size_t>(j - 1)])
            edge_entry(are, nar, heads, at(points, somare(1, j, code), "CARET3"),
                       at(points, somare(2, j, code), "CARET3"), false, -1, "CARET3");
}

void cface3(base::SuperArray& M, base::Alnopo& table, std::int32_t mode,
            std::span<std::int32_t> fac, std::int32_t& lface, std::int32_t& nfac, std::int32_t& ntf,
            std::int32_t& nqf, std::int32_t& nfb, std::span<std::int32_t> heads) {
    (void)mode;
    std::fill(heads.begin(), heads.end(), 0);
    // LFACE comes in and goes out in words, five per face, unlike the LARE of caret2. The five are
    // the next face of the chain, the three points after the highest (the first of them signed,
    // the last 0 for a triangle) and the face's number.
    const std::int32_t capacity = lface / 5;
    std::int32_t count = 0;
    ntf = nqf = nfb = 0;
    each_element(
        M, table, "CFACE3",
        [&](std::int32_t, const RecordView& r, std::span<const std::int32_t> pts) {
            if (r.code < 5 || r.code > 7) return;
            for (std::int32_t f = 1; f <= subdiv::face_count(r.code); ++f) {
                const int n = subdiv::face_size(r.code, f);
                std::array<std::int32_t, 4> v{};
                for (int k = 1; k <= n; ++k)
                    v[static_cast<std::size_t>(k - 1)] =
                        at(pts, subdiv::face_vertex(r.code, f, k), "CFACE3");
                int place = 0;
                const auto q = from_highest(v, n, place);
                std::int32_t last = 0;
                const std::int32_t found = find_face(fac, heads, q, n, last, "CFACE3");
                if (found != 0) {
                    // Each repeated meeting takes one off, and the number of faces is added at the
                    // end. Two elements of four faces with one in common make 7 faces and 1
                    // repeat, so NFB = 6, the faces met once.
                    --nfb;
                    std::int32_t& w2 = at(fac, 5LL * (found - 1) + 2, "CFACE3");
                    w2 = -w2;
                    continue;
                }
                if (++count > capacity) {
                    rt::writef(printer(), "(' ERREUR CFACE3 : TABLEAU DES FACES TROP PETIT !')");
                    base::stop_error();
                }
                if (last == 0)
                    at(heads, q[0], "CFACE3") = count;
                else
                    at(fac, 5LL * last - 4, "CFACE3") = count;
                const std::int64_t b = 5LL * (count - 1);
                at(fac, b + 1, "CFACE3") = 0;
                for (int k = 1; k <= 3; ++k)
                    at(fac, b + 1 + k, "CFACE3") = k < n ? q[static_cast<std::size_t>(k)] : 0;
                // Triangles and quadrangles are numbered separately from 1, so this number
                // identifies a face only together with its number of points.
                at(fac, b + 5, "CFACE3") = n == 3 ? ++ntf : ++nqf;
            }
        });
    nfb += count;
    lface = 5 * count;
    nfac = count;
}

void nosnar(std::span<const std::int32_t> are, std::span<const std::int32_t> heads, std::int32_t a,
            std::int32_t b, std::int32_t& na) {
    const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
    // A point outside HEADS is treated as an unknown edge and reaches the error message instead of
    // being used as an index.
    const bool inside = lo >= 1 && lo <= static_cast<std::int32_t>(heads.size());
    for (std::int32_t g = inside ? at(heads, lo, "NOSNAR") : 0; g != 0;
         g = at(are, 2LL * g - 1, "NOSNAR")) {
        if (std::abs(at(are, 2LL * g, "NOSNAR")) == hi) {
            // The stored edge runs from its lower to its higher point, so the number is positive
            // when A to B has that direction and negative when it is reversed.
            na = a < b ? g : -g;
            return;
        }
    }
    rt::writef(printer(), "(' %% ERREUR NOSNAR : ARETE INCONNUE : ',3I6)", 0, a, b);
    base::stop_error();
}

// ISENS gives the place of the highest point among those passed, with a sign for the direction of
// travel. For a face stored as 9, 2, 4, asking for 2, 4, 9 gives 3 and asking for 4, 2, 9 gives
// -3. A V4 of 0 asks for a face of three points.
void nosfac(std::span<const std::int32_t> fac, std::span<const std::int32_t> heads, std::int32_t v1,
            std::int32_t v2, std::int32_t v3, std::int32_t v4, std::int32_t& isens,
            std::int32_t& num) {
    const int n = v4 == 0 ? 3 : 4;
    int place = 0;
    const auto q = from_highest({v1, v2, v3, v4}, n, place);
    std::int32_t last = 0;
    const bool inside = q[0] >= 1 && q[0] <= static_cast<std::int32_t>(heads.size());
    const std::int32_t f = inside ? find_face(fac, heads, q, n, last, "NOSFAC") : 0;
    if (f == 0) {
        rt::writef(printer(), "(' ERREUR NOSFAC : FACE INCONNUE : ',I6)", 0);
        base::stop_error();
    }
    // NUM is the number within the triangles or within the quadrangles, not the position F in the
    // table.
    num = at(fac, 5LL * f, "NOSFAC");
    isens = std::abs(at(fac, 5LL * (f - 1) + 2, "NOSFAC")) == q[1] ? place : -place;
}

} // namespace ops
