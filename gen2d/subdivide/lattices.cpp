// The lattice of one coarse element (its vertices, the points of its edges and faces from the
// element's slots, the interior points of a volume) and its cutting into sub-elements of the
// same kind, each with the references it inherits and, for most kinds, its orientation check.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "gen2d/subdivide/lattice.h"
#include "runtime/listio.h"

namespace subdiv {

namespace {

// Lays a regular lattice over one coarse element and cuts it into smaller elements of the same
// kind. The kind only selects tables and loop bounds: lattice_of gives the extents and vertex
// positions, and cutting lists the corners of the sub-elements. number_and_cut fills MATR from the
// boundary inwards (vertices, edges, faces, then interior points) and passes it to cut_lattice,
// which turns the list into ELEM records. The num routines run both stages, while the dec routines
// enter at the cutting and so need a MATR already numbered. The counters in LatticeJob continue
// from their current values, so new records and points follow the existing ones.
struct Pos {
    std::int64_t i, j, k; // lattice positions from 1
};

// The lattice of one kind: its extents and the positions of its vertices.
struct Lattice {
    std::int32_t code;
    // Extents that a kind does not use stay 1, so the same word formula serves one, two and three
    // dimensions.
    std::int64_t e1, e2, e3;
    // Entries past the vertex count of the kind stay (0, 0, 0), which is not a lattice position,
    // so loops over this array must stop at the vertex count.
    std::array<Pos, 8> vpos{};

    // Index from 1 of word W (1 to 3) at position Q, with i fastest. With e1 = 4, the position (2,
    // 3, 1) starts at word 3 * (1 + 4 * 2) + 1 = 28.
    std::int64_t word(Pos q, int w) const {
        return 3 * ((q.i - 1) + e1 * ((q.j - 1) + e2 * (q.k - 1))) + w;
    }
    // Covers the full box, including the positions outside a triangle, tetrahedron or pentahedron.
    // A tetrahedron with P = 2 takes 3 * 64 = 192 words although only 20 of its 64 positions carry
    // points.
    std::int64_t words() const { return 3 * e1 * e2 * e3; }
};

// P interior points on an edge make P + 1 steps and P + 2 positions, hence the + 2 everywhere. The
// order of vpos is the local vertex numbering, which the edge and face tables index, so it cannot
// be changed alone.
Lattice lattice_of(std::int32_t code, std::int64_t p1, std::int64_t p2, std::int64_t p3) {
    Lattice l{code, 1, 1, 1};
    switch (code) {
    case 2:
        l.e1 = p1 + 2;
        l.vpos[0] = {1, 1, 1};
        l.vpos[1] = {p1 + 2, 1, 1};
        break;
    case 3:
        l.e1 = l.e2 = p1 + 2;
        l.vpos[0] = {1, 1, 1};
        l.vpos[1] = {p1 + 2, 1, 1};
        l.vpos[2] = {1, p1 + 2, 1};
        break;
    case 4:
        l.e1 = p1 + 2;
        l.e2 = p2 + 2;
        l.vpos = {{{1, 1, 1}, {p1 + 2, 1, 1}, {p1 + 2, p2 + 2, 1}, {1, p2 + 2, 1}}};
        break;
    case 5:
        l.e1 = l.e2 = l.e3 = p1 + 2;
        l.vpos = {{{1, 1, 1}, {p1 + 2, 1, 1}, {1, p1 + 2, 1}, {1, 1, p1 + 2}}};
        break;
    case 6:
        l.e1 = l.e2 = p1 + 2;
        l.e3 = p2 + 2;
        l.vpos = {{{1, 1, 1},
                   {p1 + 2, 1, 1},
                   {1, p1 + 2, 1},
                   {1, 1, p2 + 2},
                   {p1 + 2, 1, p2 + 2},
                   {1, p1 + 2, p2 + 2}}};
        break;
    // Any code outside 2 to 6 ends up here as a hexahedron; lattice_words therefore tests the code
    // before calling.
    default:
        l.e1 = p1 + 2;
        l.e2 = p2 + 2;
        l.e3 = p3 + 2;
        l.vpos = {{{1, 1, 1},
                   {p1 + 2, 1, 1},
                   {p1 + 2, p2 + 2, 1},
                   {1, p2 + 2, 1},
                   {1, 1, p3 + 2},
                   {p1 + 2, 1, p3 + 2},
                   {p1 + 2, p2 + 2, p3 + 2},
                   {1, p2 + 2, p3 + 2}}};
        break;
    }
    return l;
}

// Steps between two lattice positions on a line of the lattice.
std::int64_t steps(Pos a, Pos b) {
    // The largest coordinate change is the step count even on an oblique edge: from (P + 2, 1) to
    // (1, P + 2) both i and j change by P + 1, and the edge has P + 1 steps, not twice that.
    return std::max({std::abs(b.i - a.i), std::abs(b.j - a.j), std::abs(b.k - a.k)});
}
// The position M of the N steps from A to B.
Pos along(Pos a, Pos b, std::int64_t m, std::int64_t n) {
    // The integer division is exact when N is steps(a, b) and each coordinate changes by 0 or by N
    // in size, as on the element edges. From (4, 1) to (1, 4) with N = 3, M = 1 gives (3, 2). N
    // must not be zero; two distinct vertices are at least one step apart.
    return {a.i + m * (b.i - a.i) / n, a.j + m * (b.j - a.j) / n, a.k + m * (b.k - a.k) / n};
}
// Position reached from A by M of N steps towards B and R of Q steps towards C. Both terms contain
// A, so it is subtracted once. This walks a face in the frame of its own first vertex, whichever
// way the face lies in the lattice.
Pos plus(Pos a, Pos b, std::int64_t m, std::int64_t n, Pos c, std::int64_t r, std::int64_t q) {
    const Pos s = along(a, b, m, n), t = along(a, c, r, q);
    return {s.i + t.i - a.i, s.j + t.j - a.j, s.k + t.k - a.k};
}

// Name passed to the checked accesses and printed in the error message. The clamp keeps the index
// within the table for any code.
const char* routine_of(std::int32_t code) {
    static const char* const names[] = {"NUMSEG", "NUMTRI", "NUMQUA", "NUMTET", "NUMPEN", "NUMHEX"};
    return names[std::clamp(code, 2, 7) - 2];
}

// The sub-elements of a kind as lists of steps (a, b, c) from vertex 1, in creation order;
// CHECK tells which of them go through the orientation check.
struct Sub {
    // Here the fields of Pos are steps counted from 0, not positions from 1; cut_lattice adds the
    // 1. Entries past the vertex count of the kind stay zero and are not read.
    std::array<Pos, 8> v;
    bool check;
};

// Lists the sub-elements without touching the job. The order of the list becomes the order of the
// records, so swapping loops renumbers the sub-elements, and its length has to agree with
// sub_element_count.
std::vector<Sub> cutting(std::int32_t code, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                         std::int32_t ndim) {
    std::vector<Sub> out;
    auto add = [&](std::initializer_list<Pos> vs, bool check) {
        Sub s{{}, check};
        std::copy(vs.begin(), vs.end(), s.v.begin());
        out.push_back(s);
    };
    // Steps along each direction, one more than the interior points; a count of 0 leaves a single
    // step.
    const std::int64_t n1 = p1 + 1, n2 = p2 + 1, n3 = p3 + 1;
    switch (code) {
    case 2:
        for (std::int64_t a = 0; a < n1; ++a)
            add({{a, 0, 0}, {a + 1, 0, 0}}, false);
        break;
    case 3:
        // Triangles standing like the coarse one, n1 - b of them in row b, so n1(n1 + 1)/2 in all.
        // Their check depends on ndim, unlike that of the second pass.
        for (std::int64_t b = 0; b < n1; ++b)
            for (std::int64_t a = 0; a <= n1 - 1 - b; ++a)
                add({{a, b, 0}, {a + 1, b, 0}, {a, b + 1, 0}}, ndim == 2);
        // Inverted triangles filling the gaps between the first ones, n1(n1 - 1)/2 in all; there
        // are none when n1 is 1. With P = 2, n1 = 3 and the two passes give 6 + 3 = 9.
        for (std::int64_t b = 0; b <= n1 - 2; ++b)
            for (std::int64_t a = 0; a <= n1 - 2 - b; ++a)
                add({{a + 1, b, 0}, {a + 1, b + 1, 0}, {a, b + 1, 0}}, true);
        break;
    case 4:
        for (std::int64_t b = 0; b < n2; ++b)
            for (std::int64_t a = 0; a < n1; ++a)
                add({{a, b, 0}, {a + 1, b, 0}, {a + 1, b + 1, 0}, {a, b + 1, 0}}, ndim == 2);
        break;
    case 5: {
        const std::int64_t n = n1;
        // Adds one tetrahedron of the unit cell whose lowest corner is at steps (a, b, c); OFF
        // holds its four corners as offsets of 0 or 1.
        auto site = [&](std::int64_t a, std::int64_t b, std::int64_t c, const Pos* off) {
            Sub s{{}, true};
            for (int v = 0; v < 4; ++v)
                s.v[static_cast<std::size_t>(v)] = {a + off[v].i, b + off[v].j, c + off[v].k};
            out.push_back(s);
        };
        // The six tetrahedra A1 to A3 and B1 to B3 fill a unit cell. A1 and B1 cut off the corners
        // (0, 0, 0) and (1, 1, 1), and the other four share the diagonal from (1, 0, 0) to (0, 1,
        // 1).
        static constexpr Pos A1[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        static constexpr Pos A2[4] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 0, 0}};
        static constexpr Pos A3[4] = {{1, 0, 0}, {0, 1, 1}, {0, 1, 0}, {0, 0, 1}};
        static constexpr Pos B1[4] = {{0, 1, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}};
        static constexpr Pos B2[4] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}};
        static constexpr Pos B3[4] = {{1, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
        // The same four corners as B2 with the last three rotated, which keeps the orientation but
        // changes the local vertex numbers.
        static constexpr Pos D2[4] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 0}};
        for (int family = 1; family <= 4; ++family)
            for (std::int64_t c = 0; c < n; ++c)
                for (std::int64_t b = 0; b < n - c; ++b)
                    for (std::int64_t a = 0; a < n - b - c; ++a) {
                        // The coarse tetrahedron holds the corners whose steps sum to at most n,
                        // so s decides how much of the cell fits. Up to n - 3 the whole cell fits
                        // and gives 6; at n - 2 the corner (1, 1, 1) falls outside, B1 is dropped
                        // and 5 remain; at n - 1 only A1 fits. For n = 2 that is 5 from one cell
                        // and 1 from each of three, or 8 = 2 * 2 * 2.
                        const std::int64_t s = a + b + c;
                        if (family == 1 && s <= n - 2) {
                            site(a, b, c, A1);
                            site(a, b, c, A2);
                            site(a, b, c, A3);
                        } else if (family == 2 && s <= n - 3) {
                            site(a, b, c, B1);
                            site(a, b, c, B2);
                            site(a, b, c, B3);
                        } else if (family == 3 && s == n - 1) {
                            site(a, b, c, A1);
                        } else if (family == 4 && s == n - 2) {
                            site(a, b, c, B3);
                            site(a, b, c, D2);
                        }
                    }
        break;
    }
    case 6:
        // Prisms over the upright triangles, for every layer, come before those over the inverted
        // triangles, so the records of one layer are not contiguous.
        for (std::int64_t c = 0; c < n2; ++c)
            for (std::int64_t b = 0; b < n1; ++b)
                for (std::int64_t a = 0; a <= n1 - 1 - b; ++a)
                    add({{a, b, c},
                         {a + 1, b, c},
                         {a, b + 1, c},
                         {a, b, c + 1},
                         {a + 1, b, c + 1},
                         {a, b + 1, c + 1}},
                        true);
        for (std::int64_t c = 0; c < n2; ++c)
            for (std::int64_t b = 0; b <= n1 - 2; ++b)
                for (std::int64_t a = 0; a <= n1 - 2 - b; ++a)
                    add({{a + 1, b, c},
                         {a + 1, b + 1, c},
                         {a, b + 1, c},
                         {a + 1, b, c + 1},
                         {a + 1, b + 1, c + 1},
                         {a, b + 1, c + 1}},
                        true);
        break;
    default:
        for (std::int64_t c = 0; c < n3; ++c)
            for (std::int64_t b = 0; b < n2; ++b)
                for (std::int64_t a = 0; a < n1; ++a)
                    add({{a, b, c},
                         {a + 1, b, c},
                         {a + 1, b + 1, c},
                         {a, b + 1, c},
                         {a, b, c + 1},
                         {a + 1, b, c + 1},
                         {a + 1, b + 1, c + 1},
                         {a, b + 1, c + 1}},
                        true);
        break;
    }
    return out;
}

// Cuts the numbered lattice of the job's element of CODE into its sub-elements, with the
// references VR, ER, FR of the coarse element.
void cut_lattice(LatticeJob& job, std::int32_t code, std::int64_t p1, std::int64_t p2,
                 std::int64_t p3, std::span<const std::int32_t> vrs,
                 std::span<const std::int32_t> ers, std::span<const std::int32_t> frs) {
    const Lattice l = lattice_of(code, p1, p2, p3);
    const char* routine = routine_of(code);
    // Returns a reference into MATR, so the same accessor can read and write; Q must be a position
    // from 1.
    auto M = [&](Pos q, int w) -> std::int32_t& { return at(job.matr, l.word(q, w), routine); };
    const std::int32_t nv = vertex_count(code);
    const std::int64_t k0 = job.count;
    const std::span<const float> coor(job.coor.data(), job.coor.size());
    for (const Sub& s : cutting(code, p1, p2, p3, job.ndim)) {
        // Records are numbered from 1 and count always names the last one started.
        const std::int32_t rec = ++job.count;
        at(job.ncge, rec, routine) = code;
        std::array<std::int32_t, 8> kinds{}, locals{};
        for (std::int32_t v = 1; v <= nv; ++v) {
            const Pos st = s.v[static_cast<std::size_t>(v - 1)];
            const Pos q{st.i + 1, st.j + 1, st.k + 1};
            at(job.elem, static_cast<std::int64_t>(ELEM_WORDS) * (rec - 1) + v, routine) = M(q, 1);
            kinds[static_cast<std::size_t>(v - 1)] = M(q, 2);
            locals[static_cast<std::size_t>(v - 1)] = M(q, 3);
        }
        // The kinds and local numbers of the corners tell refsub where each corner lies on the
        // coarse element, so they must be gathered first.
        refsub(code, job.elem, rec, std::span<const std::int32_t>(kinds.data(), nv),
               std::span<const std::int32_t>(locals.data(), nv), vrs, ers, frs);
        // The check reads the record by number, so it has to come after the vertex words are
        // stored.
        if (s.check) {
            std::int32_t flag = 0;
            vervol(job.elem, rec, code, coor, flag);
        }
    }
    // Only the records added by this call receive the sub-domain; those before k0 + 1 belong to
    // earlier work and are left alone.
    const std::int32_t sd = at(job.row, 3, routine);
    for (std::int64_t rec = k0 + 1; rec <= job.count; ++rec)
        at(job.elem, ELEM_WORDS * (rec - 1) + 9, routine) = sd;
}

// Numbers the lattice of the job's element of CODE and cuts it.
void number_and_cut(LatticeJob& job, std::int32_t code, std::int64_t p1, std::int64_t p2,
                    std::int64_t p3) {
    const Lattice l = lattice_of(code, p1, p2, p3);
    const char* routine = routine_of(code);
    auto M = [&](Pos q, int w) -> std::int32_t& { return at(job.matr, l.word(q, w), routine); };
    const std::int64_t nsub = sub_element_count(code, p1, p2, p3);
    const std::int64_t k0 = job.count;

    // 1. A clean lattice and clean records.
    for (std::int64_t w = 1; w <= l.words(); ++w)
        at(job.matr, w, routine) = 0;
    // Clears just the records about to be made. With 4 records present and 9 to come, these are
    // words 145 to 468.
    for (std::int64_t w = ELEM_WORDS * k0 + 1; w <= ELEM_WORDS * (k0 + nsub); ++w)
        at(job.elem, w, routine) = 0;

    // 2. The record must be of the kind.
    if (at(job.row, 1, routine) != code)
        rt::writel(6, std::string(" %% ") + routine + " : ERREUR CAR CODE ",
                   at(job.row, 1, routine), " DIFFERENT DE " + std::to_string(code));

    // 3. Vertices.
    const std::int32_t nv = vertex_count(code);
    // References by local vertex number, looked up through the global point number in the row. The
    // lists vr, er and fr are collected while numbering and handed to the cutting at the end.
    std::array<std::int32_t, 8> vr{};
    for (std::int32_t v = 1; v <= nv; ++v) {
        const Pos q = l.vpos[static_cast<std::size_t>(v - 1)];
        M(q, 1) = at(job.row, 3 + v, routine);
        M(q, 2) = 1;
        M(q, 3) = v;
        vr[static_cast<std::size_t>(v - 1)] = at(job.vrefs, M(q, 1), routine);
    }
    auto vp = [&](std::int32_t v) { return l.vpos[static_cast<std::size_t>(v - 1)]; };

    // 4. Edges, in the local direction of their slots.
    const std::int32_t na = edge_count(code);
    // Word 1 of an edge slot is the edge reference and its inside points start at word 3. With P =
    // 2 the edge has 3 steps, and m = 1, 2 read words 3 and 4; with P = 0 the inner loop does not
    // run.
    std::array<std::int32_t, 12> er{};
    for (std::int32_t e = 1; e <= na; ++e) {
        const Pos a = vp(edge_end(code, e, 1)), b = vp(edge_end(code, e, 2));
        const std::int64_t n = steps(a, b);
        for (std::int64_t m = 1; m < n; ++m) {
            const Pos q = along(a, b, m, n);
            M(q, 1) = job.arete(e, m + 2);
            M(q, 2) = 2;
            M(q, 3) = e;
        }
        er[static_cast<std::size_t>(e - 1)] = job.arete(e, 1);
    }

    // 5. Faces, in the local frame of their slots.
    const std::int32_t nf = code == 2 ? 0 : face_count(code);
    // Stays zero for a segment, which has no faces; one zero entry is then passed on.
    std::array<std::int32_t, 6> fr{};
    for (std::int32_t d = 1; d <= nf; ++d) {
        const Pos u1 = vp(face_vertex(code, d, 1)), u2 = vp(face_vertex(code, d, 2));
        // Running index of the point within the face slot, whose points start at word 2 after the
        // reference. The loops below must therefore visit positions in the order in which the slot
        // stores them.
        std::int64_t k = 0;
        auto put = [&](Pos q) {
            M(q, 1) = job.face(d, 1 + ++k);
            M(q, 2) = 3;
            M(q, 3) = d;
        };
        if (face_size(code, d) == 3) {
            const Pos u3 = vp(face_vertex(code, d, 3));
            // One step count serves both sides of a triangular face. The bound b2 + r <= n - 1
            // keeps off the oblique edge: n = 4 gives (1, 1), (2, 1) and (1, 2) as (b2, r), read
            // from words 2, 3 and 4.
            const std::int64_t n = steps(u1, u2);
            for (std::int64_t r = 1; r <= n - 2; ++r)
                for (std::int64_t b2 = 1; b2 <= n - 1 - r; ++b2)
                    put(plus(u1, u2, b2, n, u3, r, n));
        } else {
            const Pos u4 = vp(face_vertex(code, d, 4));
            // The two sides of a four-sided face may have different counts, as on a pentahedron
            // with P1 and P2, so each is measured separately; i runs fastest.
            const std::int64_t na1 = steps(u1, u2), na2 = steps(u1, u4);
            for (std::int64_t j = 1; j < na2; ++j)
                for (std::int64_t i = 1; i < na1; ++i)
                    put(plus(u1, u2, i, na1, u4, j, na2));
        }
        fr[static_cast<std::size_t>(d - 1)] = job.face(d, 1);
    }

    // 6. Interior points of a volume, k outermost, then j, then i.
    if (code >= 5) {
        for (std::int64_t c = 1; c <= l.e3 - 2; ++c)
            for (std::int64_t b = 1; b <= l.e2 - 2; ++b)
                for (std::int64_t a = 1; a <= l.e1 - 2; ++a) {
                    // Keeps only points strictly inside the oblique face, where the steps sum to P
                    // + 1. A tetrahedron with P = 3 has the single point (1, 1, 1); a pentahedron
                    // with P1 = 3 has three in each inner layer, since its third direction is not
                    // limited.
                    const bool inside = code == 5   ? a + b + c <= p1
                                        : code == 6 ? a + b <= p1
                                                    : true;
                    if (!inside) continue;
                    const Pos q{a + 1, b + 1, c + 1};
                    // The number is taken here but the counter advances only after the point is
                    // placed, so next_point stays the first free number.
                    const std::int32_t np = job.next_point;
                    M(q, 1) = np;
                    const auto ia = static_cast<std::int32_t>(a);
                    const auto ib = static_cast<std::int32_t>(b);
                    const auto ic = static_cast<std::int32_t>(c);
                    const std::span<const std::int32_t> matr(job.matr.data(), job.matr.size());
                    if (code == 5)
                        tetint(static_cast<std::int32_t>(p1), job.coor, np, matr, ia, ib, ic,
                               job.level);
                    else if (code == 6)
                        penint(static_cast<std::int32_t>(p1), static_cast<std::int32_t>(p2),
                               job.coor, np, matr, ia, ib, ic, job.level);
                    else
                        hexint(static_cast<std::int32_t>(p1), static_cast<std::int32_t>(p2),
                               static_cast<std::int32_t>(p3), job.coor, np, matr, ia, ib, ic,
                               job.level);
                    M(q, 2) = 4;
                    M(q, 3) = 1;
                    ++job.next_point;
                }
    }

    // 7. The sub-elements.
    cut_lattice(
        job, code, p1, p2, p3,
        std::span<const std::int32_t>(vr.data(), static_cast<std::size_t>(nv)),
        std::span<const std::int32_t>(er.data(), static_cast<std::size_t>(std::max(na, 1))),
        std::span<const std::int32_t>(fr.data(), static_cast<std::size_t>(std::max(nf, 1))));
}

} // namespace

// Closed form of the length of the list built by cutting; number_and_cut clears records by this
// count before they are made. For a pentahedron with P1 = 2 and P2 = 1 it is 3 * 3 * 2 = 18.
std::int64_t sub_element_count(std::int32_t code, std::int64_t p1, std::int64_t p2,
                               std::int64_t p3) {
    const std::int64_t n1 = p1 + 1, n2 = p2 + 1, n3 = p3 + 1;
    switch (code) {
    case 2:
        return n1;
    case 3:
        return n1 * n1;
    case 4:
        return n1 * n2;
    case 5:
        return n1 * n1 * n1;
    case 6:
        return n1 * n1 * n2;
    case 7:
        return n1 * n2 * n3;
    // An unknown code yields no sub-elements instead of an error.
    default:
        return 0;
    }
}

std::int64_t lattice_words(std::int32_t code, std::int64_t p1, std::int64_t p2, std::int64_t p3) {
    return code >= 2 && code <= 7 ? lattice_of(code, p1, p2, p3).words() : 0;
}

// The counts a kind lacks are passed as 0 and do not enter its extents or its number of
// sub-elements.
void numseg(LatticeJob& job, std::int32_t p) {
    number_and_cut(job, 2, p, 0, 0);
}
void numtri(LatticeJob& job, std::int32_t p) {
    number_and_cut(job, 3, p, 0, 0);
}
void numqua(LatticeJob& job, std::int32_t p1, std::int32_t p2) {
    number_and_cut(job, 4, p1, p2, 0);
}
void numtet(LatticeJob& job, std::int32_t p) {
    number_and_cut(job, 5, p, 0, 0);
}
// P1 divides the sides of the two triangles, P2 the edges that join them.
void numpen(LatticeJob& job, std::int32_t p1, std::int32_t p2) {
    number_and_cut(job, 6, p1, p2, 0);
}
void numhex(LatticeJob& job, std::int32_t p1, std::int32_t p2, std::int32_t p3) {
    number_and_cut(job, 7, p1, p2, p3);
}

// Appends to the job's records from the MATR it is given, without clearing either. The references
// come from the caller's lists instead of the slots, and a segment gets an empty face list.
void decseg(LatticeJob& job, std::int32_t p, Refs vr, Refs er) {
    cut_lattice(job, 2, p, 0, 0, vr, er, Refs{});
}
void dectri(LatticeJob& job, std::int32_t p, Refs vr, Refs er, Refs fr) {
    cut_lattice(job, 3, p, 0, 0, vr, er, fr);
}
void decqua(LatticeJob& job, std::int32_t p1, std::int32_t p2, Refs vr, Refs er, Refs fr) {
    cut_lattice(job, 4, p1, p2, 0, vr, er, fr);
}
void dectet(LatticeJob& job, std::int32_t p, Refs vr, Refs er, Refs fr) {
    cut_lattice(job, 5, p, 0, 0, vr, er, fr);
}
void decpen(LatticeJob& job, std::int32_t p1, std::int32_t p2, Refs vr, Refs er, Refs fr) {
    cut_lattice(job, 6, p1, p2, 0, vr, er, fr);
}
// The counts must be those with which MATR was numbered, because they set the extents used to find
// each position.
void dechex(LatticeJob& job, std::int32_t p1, std::int32_t p2, std::int32_t p3, Refs vr, Refs er,
            Refs fr) {
    cut_lattice(job, 7, p1, p2, p3, vr, er, fr);
}

} // namespace subdiv
