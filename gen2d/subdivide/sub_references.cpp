// The references that a sub-element inherits from its coarse element: each of its vertices,
// edges and faces takes the reference of the coarse vertex, edge or face on which it lies.
#include <algorithm>
#include <array>
#include <bit>

#include "gen2d/subdivide/lattice.h"

namespace subdiv {

namespace {

// Whether local edge E of CODE has both its ends among the vertices of local face D.
bool edge_on_face(std::int32_t code, std::int32_t e, std::int32_t d) {
    // A flat element has one face, number 1, which holds all its edges.
    if (code == 3 || code == 4) return d == 1;
    const std::int32_t a = edge_end(code, e, 1), b = edge_end(code, e, 2);
    bool has_a = false, has_b = false;
    for (std::int32_t k = 1; k <= 4; ++k) {
        const std::int32_t v = face_vertex(code, d, k);
        has_a = has_a || v == a;
        has_b = has_b || v == b;
    }
    // E is an edge of the element and not just any pair of vertices, so having both ends on the
    // face puts the whole edge there.
    return has_a && has_b;
}

// The set of the coarse faces (bit d - 1 for face d) on which a lattice point lies.
unsigned faces_of_point(std::int32_t code, std::int32_t kind, std::int32_t local) {
    // One bit per coarse face, so that refsub can intersect the sets of several points with a
    // plain AND. A vertex yields its three faces, an edge point the faces bordered by its edge, a
    // face point its own face: local 3 of kind 3 gives binary 100. Other kinds yield the empty
    // set.
    unsigned set = 0;
    const std::int32_t nf = face_count(code);
    if (kind == 1) {
        for (std::int32_t k = 1; k <= 3; ++k)
            set |= 1u << (vertex_face(code, local, k) - 1);
    } else if (kind == 2) {
        for (std::int32_t d = 1; d <= nf; ++d)
            if (edge_on_face(code, local, d)) set |= 1u << (d - 1);
    } else if (kind == 3) {
        if (local >= 1 && local <= nf) set = 1u << (local - 1);
    }
    return set;
}

// The coarse face that has the two distinct coarse edges E1 and E2 as sides, 0 when none.
std::int32_t face_of_edges(std::int32_t code, std::int32_t e1, std::int32_t e2) {
    if (code == 3 || code == 4) return 1;
    if (code == 7) {
        // Only these pairs are recognised in a hexahedron.
        static constexpr std::array<std::array<std::int32_t, 3>, 6> pairs{
            {{1, 2, 1}, {1, 5, 3}, {2, 6, 5}, {3, 7, 6}, {4, 5, 2}, {9, 10, 4}}};
        // The table lists the smaller edge first, so the order of E1 and E2 does not matter: edges
        // 5 and 1 become (1, 5) and give face 3. A pair that is not listed gives 0.
        const std::int32_t lo = std::min(e1, e2), hi = std::max(e1, e2);
        for (const auto& p : pairs)
            if (p[0] == lo && p[1] == hi) return p[2];
        return 0;
    }
    for (std::int32_t d = 1; d <= face_count(code); ++d)
        if (edge_on_face(code, e1, d) && edge_on_face(code, e2, d)) return d;
    return 0;
}

// The reference of the sub-edge whose ends lie on (K1, L1) and (K2, L2).
std::int32_t edge_reference(std::int32_t code, std::int32_t k1, std::int32_t l1, std::int32_t k2,
                            std::int32_t l2, std::span<const std::int32_t> er,
                            std::span<const std::int32_t> fr) {
    // Sorted by kind, so that the cases below need each pair of kinds in one order only. The local
    // numbers must move with their kinds.
    if (k1 > k2) {
        std::swap(k1, k2);
        std::swap(l1, l2);
    }
    auto ER = [&](std::int32_t e) { return at(er, e, "REFSUB"); };
    auto FR = [&](std::int32_t d) { return at(fr, d, "REFSUB"); };
    // As K1 is not above K2, these two tests reject either end having a kind outside 1 to 3. Such
    // a sub-edge has no reference.
    if (k1 < 1 || k2 > 3) return 0;
    // Both ends are coarse vertices, so the sub-edge can be a whole coarse edge. It is compared in
    // both directions, and a pair that is no edge gives 0.
    if (k1 == 1 && k2 == 1) {
        for (std::int32_t e = 1; e <= edge_count(code); ++e) {
            const std::int32_t a = edge_end(code, e, 1), b = edge_end(code, e, 2);
            if ((a == l1 && b == l2) || (a == l2 && b == l1)) return ER(e);
        }
        return 0;
    }
    // The point of higher kind decides: an edge point gives the reference of its edge, a face
    // point that of its face.
    if (k1 == 1 && k2 == 2) return ER(l2);
    if (k1 == 1 && k2 == 3) return FR(l2);
    if (k1 == 2 && k2 == 2) {
        // Two points of one coarse edge lie along it. Points of different edges make a sub-edge
        // that crosses a face: in a triangle, points of edges 1 and 2 give the reference of face
        // 1.
        if (l1 == l2) return ER(l1);
        const std::int32_t d = face_of_edges(code, l1, l2);
        return d == 0 ? 0 : FR(d);
    }
    if (k1 == 2 && k2 == 3) return edge_on_face(code, l1, l2) ? FR(l2) : 0;
    return l1 == l2 ? FR(l1) : 0; // two face points
}

} // namespace

// Writes the references of record REC in ELEM: word 10 tells which were found, 11 to 18 are for
// vertices, 19 to 30 for edges, 31 to 36 for faces. KINDS and LOCALS say, for each vertex of the
// sub-element, whether it lies on a coarse vertex (1), edge (2) or face (3), and which one.
void refsub(std::int32_t code, std::span<std::int32_t> elem, std::int32_t rec,
            std::span<const std::int32_t> kinds, std::span<const std::int32_t> locals,
            std::span<const std::int32_t> vr, std::span<const std::int32_t> er,
            std::span<const std::int32_t> fr) {
    const std::int64_t base = static_cast<std::int64_t>(ELEM_WORDS) * (rec - 1);
    auto E = [&](std::int64_t w) -> std::int32_t& { return at(elem, base + w, "REFSUB"); };
    auto K = [&](std::int32_t v) { return at(kinds, v, "REFSUB"); };
    auto L = [&](std::int32_t v) { return at(locals, v, "REFSUB"); };
    const std::int32_t nv = vertex_count(code);

    std::array<std::int32_t, 8> vref{};
    for (std::int32_t v = 1; v <= nv; ++v) {
        const std::int32_t k = K(v), l = L(v);
        vref[static_cast<std::size_t>(v - 1)] = k == 1   ? at(vr, l, "REFSUB")
                                                : k == 2 ? at(er, l, "REFSUB")
                                                : k == 3 ? at(fr, l, "REFSUB")
                                                         : 0;
    }
    std::array<std::int32_t, 12> eref{};
    // A segment has no separate edge references, and below only volumes get face references.
    const std::int32_t na = code == 2 ? 0 : edge_count(code);
    for (std::int32_t e = 1; e <= na; ++e) {
        const std::int32_t a = edge_end(code, e, 1), b = edge_end(code, e, 2);
        eref[static_cast<std::size_t>(e - 1)] =
            edge_reference(code, K(a), L(a), K(b), L(b), er, fr);
    }
    std::array<std::int32_t, 6> fref{};
    const std::int32_t nfv = code >= 5 ? face_count(code) : 0;
    for (std::int32_t d = 1; d <= nfv; ++d) {
        const std::int32_t n = face_size(code, d);
        std::int32_t face = 0;
        // A tetrahedron face with all three vertices on coarse edges is looked up in a table; any
        // other face goes through the sets of coarse faces.
        bool all_edges = code == 5;
        for (std::int32_t k = 1; k <= n; ++k)
            all_edges = all_edges && K(face_vertex(code, d, k)) == 2;
        if (all_edges) {
            // Told by the set of the three coarse edges.
            std::array<std::int32_t, 3> s{};
            for (std::int32_t k = 1; k <= 3; ++k)
                s[static_cast<std::size_t>(k - 1)] = L(face_vertex(code, d, k));
            // Sorting makes the comparison independent of the vertex order: edges 4, 1, 5 become
            // 1, 4, 5 and give face 3. Three edges that are not listed leave the sub-face inside
            // the element, with reference 0.
            std::sort(s.begin(), s.end());
            static constexpr std::array<std::array<std::int32_t, 4>, 4> sets{
                {{1, 2, 3, 1}, {3, 4, 6, 2}, {1, 4, 5, 3}, {2, 5, 6, 4}}};
            for (const auto& t : sets)
                if (t[0] == s[0] && t[1] == s[1] && t[2] == s[2]) face = t[3];
        } else {
            // All bits are set at first, so the first AND leaves just the faces of the first
            // vertex. A sub-face lies on a coarse face when exactly one bit outlives all its
            // vertices: binary 100 has two trailing zeros and gives face 3. A single vertex inside
            // the volume empties the set.
            unsigned common = ~0u;
            for (std::int32_t k = 1; k <= n; ++k) {
                const std::int32_t v = face_vertex(code, d, k);
                common &= faces_of_point(code, K(v), L(v));
            }
            if (std::popcount(common) == 1) face = std::countr_zero(common) + 1;
        }
        fref[static_cast<std::size_t>(d - 1)] = face == 0 ? 0 : at(fr, face, "REFSUB");
    }

    auto sum = [](auto& a, std::int32_t n) {
        std::int64_t s = 0;
        for (std::int32_t k = 0; k < n; ++k)
            s += a[static_cast<std::size_t>(k)];
        return s;
    };
    // The three tests run from vertices to faces and each may overwrite the last, so KIND ends at
    // 1 if face references were written, else 2 for edges, else 3 for vertices, else 0. A block
    // whose sum is 0 is not written at all, so its words keep what the record held before.
    std::int32_t kind = 0;
    if (sum(vref, nv) != 0) {
        for (std::int32_t v = 1; v <= nv; ++v)
            E(10 + v) = vref[static_cast<std::size_t>(v - 1)];
        kind = 3;
    }
    if (sum(eref, na) != 0) {
        for (std::int32_t e = 1; e <= na; ++e)
            E(18 + e) = eref[static_cast<std::size_t>(e - 1)];
        kind = 2;
    }
    if (sum(fref, nfv) != 0) {
        for (std::int32_t d = 1; d <= nfv; ++d)
            E(30 + d) = fref[static_cast<std::size_t>(d - 1)];
        kind = 1;
    }
    E(10) = kind;
}

} // namespace subdiv
