// The placing of the points of a coarse edge or a coarse face into the local edge or face slot
// of one element, turned into the element's own direction or orientation.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/startup.h"
#include "gen2d/subdivide/catalogue.h"
#include "runtime/listio.h"

namespace subdiv {

namespace {

// Writes the message to unit 6 and passes control to base::tilt. Because the function is declared
// noreturn, the callers use the index they searched for straight after the zero test.
[[noreturn]] void lost(const char* text) {
    rt::writel(6, text);
    base::tilt();
}

// The point count of the side of nb rows FIRST..LAST that joins the numbers A and B; ROW its
// place (0 when none).
std::int32_t side_row(const Slots& s, std::int32_t a, std::int32_t b, std::int32_t last) {
    // The pair is put smaller number first because areper files the two ends in nb columns 2 and 3
    // in that order. Rows are local edge slots, so the result is also an edge number.
    const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
    for (std::int32_t r = 1; r <= last; ++r)
        if (s.nb(r, 2) == lo && s.nb(r, 3) == hi) return r;
    return 0;
}

} // namespace

// Finds the local edge whose ends are numbered e1 and e2 and copies its p points into the slot,
// running from the element's first end to its second. The caller must give the smaller number as
// e1, since each local pair is compared in that order. The nb row written at the end is what
// facper reads for its lattice sizes, so the edges of an element go in before its faces.
void areper(std::int32_t code, std::span<const std::int32_t> is, std::int32_t ref, std::int32_t e1,
            std::int32_t e2, std::span<const std::int32_t> points, std::int32_t p, Slots& s) {
    if (code < 2 || code > 7) return;
    const std::int32_t ne = edge_count(code);
    std::int32_t i = 0;
    for (std::int32_t k = 1; k <= ne && i == 0; ++k) {
        const std::int32_t a = at(is, edge_end(code, k, 1), "AREPER");
        const std::int32_t b = at(is, edge_end(code, k, 2), "AREPER");
        if (std::min(a, b) == e1 && std::max(a, b) == e2) i = k;
    }
    if (i == 0) lost(" %% AREPER : PAS D'ARETE RETROUVEE ");
    // A slot already marked keeps what it holds, so a second call for the same edge changes
    // nothing.
    if (at(s.ka, i, "AREPER") == 1) return;
    at(s.ka, i, "AREPER") = 1;
    s.arete(i, 1) = ref;
    s.arete(i, 2) = p;
    // The points are taken as listed from the lower-numbered end. With p = 3 and local ends
    // numbered 9 and 4, forward is false and m = 1, 2, 3 take points 3, 2, 1.
    const bool forward =
        at(is, edge_end(code, i, 1), "AREPER") < at(is, edge_end(code, i, 2), "AREPER");
    for (std::int32_t m = 1; m <= p; ++m)
        s.arete(i, 2 + m) = at(points, forward ? m : p + 1 - m, "AREPER");
    s.nb(i, 1) = p;
    s.nb(i, 2) = e1;
    s.nb(i, 3) = e2;
}

// Matches a face by comparing tri4 of its corner numbers with the key, takes the lattice sizes
// from the nb rows left by areper, and leaves the reordering of the points to factet, fachex or
// facpen.
void facper(std::int32_t code, std::span<const std::int32_t> is, std::int32_t ref,
            std::span<const std::int32_t, 4> key, std::span<const std::int32_t> points, Slots& s) {
    if (code < 3 || code > 7) return;
    const std::int32_t nf = face_count(code);
    std::int32_t d = 0;
    // Keeps the corner numbers of the matched face in the element's own order; the reordering
    // routines work out the turn and the flip from that order, so tri4's result cannot replace it.
    std::array<std::int32_t, 4> u{};
    for (std::int32_t f = 1; f <= nf && d == 0; ++f) {
        std::array<std::int32_t, 4> v{};
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::int32_t lv = face_vertex(code, f, k);
            v[static_cast<std::size_t>(k - 1)] = lv == 0 ? 0 : at(is, lv, "FACPER");
        }
        const auto b = tri4(v);
        if (std::equal(b.begin(), b.end(), key.begin())) {
            d = f;
            u = v;
        }
    }
    if (d == 0) lost(" %% FACPER : PAS DE FACE RETROUVEE ");
    if (at(s.kf, d, "FACPER") == 1) return;
    at(s.kf, d, "FACPER") = 1;

    // A zero fourth number marks a triangle, and the span is then cut to three so that the zero is
    // not read as a corner.
    const bool triangular = u[3] == 0;
    const std::span<const std::int32_t> uu(u.data(), triangular ? 3 : 4);
    if (triangular) {
        std::int32_t p = s.nb(1, 1);
        if (code == 6) {
            const std::int32_t r = side_row(s, u[0], u[1], 3);
            if (r == 0) lost(" %% FACPER : PAS DE FACE RETROUVEE ");
            p = s.nb(r, 1);
        }
        // The second count can be 0 here, because facpen sends the triangles to factet, which
        // takes one count only.
        if (code == 6)
            facpen(s.face, points, d, uu, p, 0);
        else
            factet(s.face, points, d, uu, p);
    } else {
        const std::int32_t r = side_row(s, u[0], u[1], 4);
        if (r == 0) lost(" %% FACPER : PAS DE FACE RETROUVEE ");
        const std::int32_t p1 = s.nb(r, 1), p2 = s.nb(r == 4 ? 1 : r + 1, 1);
        if (code == 6)
            facpen(s.face, points, d, uu, p1, p2);
        else
            fachex(s.face, points, d, uu, p1, p2);
    }
    // Column 1 holds the reference and the points begin at column 2, hence the 1 + in the column
    // index of the routines below.
    s.face(d, 1) = ref;
}

// Reorders the interior points of a triangle from the stored frame, whose corners run by ascending
// number, to the element's frame. Each point is identified by three integer weights, one per
// corner, so that changing frame is only a permutation of the weights.
void factet(IntCols face, std::span<const std::int32_t> stored, std::int32_t d,
            std::span<const std::int32_t> u, std::int32_t p) {
    const std::int32_t n1 = at(u, 1, "FACTET"), n2 = at(u, 2, "FACTET"), n3 = at(u, 3, "FACTET");
    // Two equal numbers give no unique ranking, so the slot keeps its former points.
    if (n1 == n2 || n1 == n3 || n2 == n3) return;
    // Rank of each local vertex among the three numbers (0 the smallest).
    const std::array<std::int32_t, 3> num{n1, n2, n3};
    std::array<int, 3> rank{};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l)
            if (num[static_cast<std::size_t>(l)] < num[static_cast<std::size_t>(k)])
                ++rank[static_cast<std::size_t>(k)];
    const std::int64_t n = static_cast<std::int64_t>(p) + 1;
    // The stored points in the rows before row r, where row s holds p - s of them. For p = 4,
    // offset(3) = 2*4 - 3 = 5, which is 3 from row 1 and 2 from row 2.
    auto offset = [&](std::int64_t r) { return (r - 1) * p - (r - 1) * r / 2; };
    std::int64_t k = 0;
    for (std::int64_t r = 1; r <= p - 1; ++r) {
        for (std::int64_t b2 = 1; b2 <= p - r; ++b2) {
            // The weights add up to p + 1. With p = 3 and corners numbered 20, 10, 30 the ranks
            // are 1, 0, 2; the first local point has b = {2, 1, 1}, so a = {1, 2, 1} and it takes
            // stored point offset(1) + 2 = 2.
            const std::array<std::int64_t, 3> b{n - b2 - r, b2, r};
            std::array<std::int64_t, 3> a{};
            for (int l = 0; l < 3; ++l)
                a[static_cast<std::size_t>(rank[static_cast<std::size_t>(l)])] =
                    b[static_cast<std::size_t>(l)];
            face(d, 1 + ++k) = at(stored, offset(a[2]) + a[1], "FACTET");
        }
    }
}

// Reorders the interior points of a quadrilateral. The stored frame starts at the smallest corner
// number and runs first towards the smaller of its two neighbours, the same frame in which colcfa
// has corfa4 create the points.
void fachex(IntCols face, std::span<const std::int32_t> stored, std::int32_t d,
            std::span<const std::int32_t> u, std::int32_t p1, std::int32_t p2) {
    std::array<std::int32_t, 4> num{};
    for (int k = 0; k < 4; ++k)
        num[static_cast<std::size_t>(k)] = at(u, k + 1, "FACHEX");
    const std::int64_t n1 = static_cast<std::int64_t>(p1) + 1;
    const std::int64_t n2 = static_cast<std::int64_t>(p2) + 1;
    // Lattice positions of the corners in the local frame.
    const std::array<std::array<std::int64_t, 2>, 4> pos{{{0, 0}, {n1, 0}, {n1, n2}, {0, n2}}};
    int pmin = 0;
    for (int k = 1; k < 4; ++k)
        if (num[static_cast<std::size_t>(k)] <= num[static_cast<std::size_t>(pmin)]) pmin = k;
    const int after = (pmin + 1) % 4, before = (pmin + 3) % 4;
    const bool to_after =
        num[static_cast<std::size_t>(after)] < num[static_cast<std::size_t>(before)];
    const int c2 = to_after ? after : before, c4 = to_after ? before : after;
    const auto& w1 = pos[static_cast<std::size_t>(pmin)];
    const auto& w2 = pos[static_cast<std::size_t>(c2)];
    const auto& w4 = pos[static_cast<std::size_t>(c4)];
    // One component of each direction is zero, so the sum of absolute values below is the length
    // of that side in lattice steps, and l2 - 1 is the stored row length.
    const std::array<std::int64_t, 2> a2{w2[0] - w1[0], w2[1] - w1[1]};
    const std::array<std::int64_t, 2> a4{w4[0] - w1[0], w4[1] - w1[1]};
    const std::int64_t l2 = std::abs(a2[0]) + std::abs(a2[1]);
    const std::int64_t l4 = std::abs(a4[0]) + std::abs(a4[1]);
    const std::int64_t m1 = l2 - 1;
    for (std::int64_t j = 1; j <= p2; ++j) {
        for (std::int64_t i = 1; i <= p1; ++i) {
            const std::int64_t dx = i - w1[0], dy = j - w1[1];
            // The dot product is a multiple of the side length, so the division is exact and gives
            // the steps from the smallest corner. With p1 = 3, p2 = 2 and corners 7, 3, 9, 5, the
            // origin is (4, 0) and the first direction (-4, 0); local point (1, 1) gives is = 3,
            // js = 1 and takes stored point 3.
            const std::int64_t is = (dx * a2[0] + dy * a2[1]) / l2;
            const std::int64_t js = (dx * a4[0] + dy * a4[1]) / l4;
            face(d, 1 + i + (j - 1) * p1) = at(stored, is + (js - 1) * m1, "FACHEX");
        }
    }
}

void facpen(IntCols face, std::span<const std::int32_t> stored, std::int32_t d,
            std::span<const std::int32_t> u, std::int32_t p1, std::int32_t p2) {
    // Faces 1 and 4 are the triangles and 2, 3 and 5 the quadrilaterals, as in the face list of
    // pentahedron(). Any other d writes nothing.
    if (d == 1 || d == 4)
        factet(face, stored, d, u, p1);
    else if (d == 2 || d == 3 || d == 5)
        fachex(face, stored, d, u, p1, p2);
}

} // namespace subdiv
