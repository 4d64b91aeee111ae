// The sub-domain and references of each stacked element, from the reference-transfer rules
// applied to the sub-domain and references of its 2D element.
#include <algorithm>
#include <array>

#include "base/element_codes.h"
#include "gen3d/layer_stacking.h"

namespace gen3d {

std::int32_t icycle(std::span<const std::int32_t> list, std::int32_t n, std::int32_t i,
                    std::int32_t j) {
    std::int32_t m = (i + j - 1) % n;
    if (m <= 0) m += n;
    return list[static_cast<std::size_t>(m - 1)];
}

namespace {

// Where the entities over a 2D element lie in the new element (numbers from 1, 0 for none):
// per 2D vertex i its lower and upper vertex and its vertical edge, per 2D edge i (from vertex
// i to i+1) its lower and upper edge and its lateral face, the lower and upper faces, and for
// the pentahedron of a quadrangle with two collapsed columns the collapsed edge (over one 2D
// edge) and the collapsed vertices (over two 2D vertices).
struct Shape {
    int n = 0;
    std::array<int, 4> lv{}, uv{}, ve{}, le{}, ue{}, lf{};
    int lower_face = 0, upper_face = 0;
    int cedge2d = -1, cedge = 0;                     // 2D edge index from 0
    std::array<int, 2> cvert2d{-1, -1}, cvert{0, 0}; // 2D vertex indices from 0
};

// The hexahedron over a quadrangle and the pentahedron over a triangle.
Shape prism_shape(int n) {
    Shape s;
    s.n = n;
    const std::array<int, 4> hex_faces = {3, 5, 6, 2}, penta_faces = {3, 5, 2, 0};
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.lv[k] = i + 1;
        s.uv[k] = n + i + 1;
        s.ve[k] = n + i + 1;
        s.le[k] = i + 1;
        s.ue[k] = 2 * n + i + 1;
        s.lf[k] = n == 4 ? hex_faces[k] : penta_faces[k];
    }
    s.lower_face = 1;
    s.upper_face = 4;
    return s;
}

// The pentahedron of a quadrangle whose columns K1 and K1+1 are kept.
Shape collapsed_shape(int k1) {
    Shape s;
    s.n = 4;
    auto v = [&](int j) { return static_cast<std::size_t>((k1 - 1 + j) % 4); };
    // 2D vertices K1, K1+1 kept; K1+2, K1+3 collapsed.
    s.lv[v(0)] = 1, s.uv[v(0)] = 3, s.ve[v(0)] = 3;
    s.lv[v(1)] = 4, s.uv[v(1)] = 6, s.ve[v(1)] = 9;
    s.cvert2d = {static_cast<int>(v(2)), static_cast<int>(v(3))};
    s.cvert = {5, 2};
    // 2D edges K1-1 (Cp, K1), K1 (K1, K2), K1+1 (K2, Cn); K1+2 (Cn, Cp) collapsed.
    s.le[v(3)] = 1, s.ue[v(3)] = 2, s.lf[v(3)] = 1;
    s.le[v(0)] = 4, s.ue[v(0)] = 6, s.lf[v(0)] = 2;
    s.le[v(1)] = 7, s.ue[v(1)] = 8, s.lf[v(1)] = 4;
    s.cedge2d = static_cast<int>(v(2));
    s.cedge = 5;
    s.lower_face = 3;
    s.upper_face = 5;
    return s;
}

// The references being built and what was touched.
struct Refs {
    std::array<std::int32_t, 7> face{};
    std::array<std::int32_t, 13> edge{};
    std::array<std::int32_t, 9> vert{};
    bool faces = false, edges = false, verts = false;
    std::int32_t sd = 1;
    void set_face(int k, std::int32_t v) {
        if (k <= 0) return;
        face[static_cast<std::size_t>(k)] = v;
        faces = true;
    }
    void set_edge(int k, std::int32_t v) {
        if (k <= 0) return;
        edge[static_cast<std::size_t>(k)] = v;
        edges = true;
    }
    void set_vert(int k, std::int32_t v) {
        if (k <= 0) return;
        vert[static_cast<std::size_t>(k)] = v;
        verts = true;
    }
};

// The references of the 2D element: its edge references (kind 1 or 2, the same layout for a
// plane element, which has no faces) and its vertex references (kinds 1 to 3).
struct Refs2d {
    std::int32_t sd = 0;
    bool has_edges = false, has_verts = false;
    std::array<std::int32_t, 4> edge{}, vert{};
};

Refs2d refs_of(std::span<const std::int32_t> rec) {
    Refs2d r;
    r.sd = rec[2];
    const std::int32_t code = rec[0], lref = rec[1], n = rec[3];
    if (lref <= 0) return r;
    const auto part = rec.subspan(static_cast<std::size_t>(4 + n), static_cast<std::size_t>(lref));
    const std::int32_t kind = part[0];
    const std::int32_t ne = kind == 3 ? 0 : base::nbaret(code);
    if (kind < 1 || kind > 3 || lref < 1 + ne + n) return r;
    r.has_edges = ne > 0;
    r.has_verts = true;
    for (std::int32_t i = 0; i < ne && i < 4; ++i)
        r.edge[static_cast<std::size_t>(i)] = part[static_cast<std::size_t>(1 + i)];
    for (std::int32_t i = 0; i < n && i < 4; ++i)
        r.vert[static_cast<std::size_t>(i)] = part[static_cast<std::size_t>(1 + ne + i)];
    return r;
}

// One rule on the hexahedron or pentahedron of shape S.
void apply_prism(const Shape& s, const Rule& rule, const Refs2d& r2, bool lower, bool upper,
                 Refs& out) {
    const bool inside = lower && upper;
    const std::int32_t o = rule.numold, u = rule.numnew;
    const bool collapsed = s.cedge != 0;
    auto section_face = [&](std::int32_t v) {
        if (lower) out.set_face(s.lower_face, v);
        if (upper) out.set_face(s.upper_face, v);
    };
    auto section_edges = [&](std::int32_t v) {
        for (int i = 0; i < s.n; ++i) {
            if (lower) out.set_edge(s.le[static_cast<std::size_t>(i)], v);
            if (upper) out.set_edge(s.ue[static_cast<std::size_t>(i)], v);
        }
    };
    auto section_verts = [&](std::int32_t v) {
        for (int i = 0; i < s.n; ++i) {
            if (lower) out.set_vert(s.lv[static_cast<std::size_t>(i)], v);
            if (upper) out.set_vert(s.uv[static_cast<std::size_t>(i)], v);
        }
    };
    auto edge_i = [&](int i, std::int32_t v) {
        if (lower) out.set_edge(s.le[static_cast<std::size_t>(i)], v);
        if (upper) out.set_edge(s.ue[static_cast<std::size_t>(i)], v);
        if (i == s.cedge2d) out.set_edge(s.cedge, v);
    };
    auto vert_i = [&](int i, std::int32_t v) {
        if (lower) out.set_vert(s.lv[static_cast<std::size_t>(i)], v);
        if (upper) out.set_vert(s.uv[static_cast<std::size_t>(i)], v);
        for (int c = 0; c < 2; ++c)
            if (i == s.cvert2d[static_cast<std::size_t>(c)])
                out.set_vert(s.cvert[static_cast<std::size_t>(c)], v);
    };
    auto collapsed_verts = [&](std::int32_t v) {
        if (!collapsed) return;
        out.set_vert(s.cvert[0], v);
        out.set_vert(s.cvert[1], v);
    };
    switch (rule.type) {
    case 1: // SDSD
        if (inside && r2.sd == o) out.sd = u;
        break;
    case 2: // SDFA
        if (r2.sd == o) section_face(u);
        break;
    case 10: // SDFP
        if (r2.sd != o) break;
        section_face(u);
        section_edges(u);
        section_verts(u);
        if (collapsed) out.set_edge(s.cedge, u);
        collapsed_verts(u);
        break;
    case 11: // SDPA
        if (r2.sd != o) break;
        section_edges(u);
        section_verts(u);
        if (collapsed) out.set_edge(s.cedge, u);
        collapsed_verts(u);
        break;
    case 12: // SDPO
        if (r2.sd != o) break;
        section_verts(u);
        collapsed_verts(u);
        break;
    case 3: // ARFA
    case 4: // ARAR
    case 5: // ARAF
        if (!r2.has_edges) break;
        for (int i = 0; i < s.n; ++i) {
            if (r2.edge[static_cast<std::size_t>(i)] != o) continue;
            if (rule.type != 3) edge_i(i, u);
            if (rule.type != 4 && inside) out.set_face(s.lf[static_cast<std::size_t>(i)], u);
        }
        break;
    case 6: // POAR
    case 7: // POPO
    case 8: // POPA
        if (!r2.has_verts) break;
        for (int i = 0; i < s.n; ++i) {
            if (r2.vert[static_cast<std::size_t>(i)] != o) continue;
            if (rule.type != 6) vert_i(i, u);
            if (rule.type != 7 && inside) out.set_edge(s.ve[static_cast<std::size_t>(i)], u);
        }
        break;
    case 0: // FASU, FAIN
        section_face(u);
        section_edges(u);
        section_verts(u);
        break;
    case -1: // GLOB
        for (int i = 0; i < s.n && r2.has_edges; ++i) {
            const std::int32_t ref = r2.edge[static_cast<std::size_t>(i)];
            if (ref == 0) continue;
            edge_i(i, ref);
            if (inside) out.set_face(s.lf[static_cast<std::size_t>(i)], ref);
        }
        for (int i = 0; i < s.n && r2.has_verts; ++i) {
            const std::int32_t ref = r2.vert[static_cast<std::size_t>(i)];
            if (ref == 0) continue;
            vert_i(i, ref);
            if (inside) out.set_edge(s.ve[static_cast<std::size_t>(i)], ref);
        }
        break;
    default:
        break;
    }
}

// One rule on the quadrangle (K 0) or the triangle (kept column K) over a segment, whose
// sub-domain stands for its edge reference.
void apply_segment(int k, const Rule& rule, const Refs2d& r2, bool lower, bool upper, Refs& out) {
    const bool inside = lower && upper;
    const std::int32_t o = rule.numold, u = rule.numnew;
    const bool quad = k == 0;
    // The quadrangle (b1, b2, t2, t1): lower edge 1, upper edge 3, vertical edges 4 (vertex 1)
    // and 2 (vertex 2). The triangle (b1, b2, tK): lower edge 1, vertical edge 3 (K = 1) or 2,
    // the other one upper.
    const int upper_edge = quad ? 3 : (k == 1 ? 2 : 3);
    const std::array<int, 2> vertical =
        quad ? std::array<int, 2>{4, 2} : std::array<int, 2>{k == 1 ? 3 : 0, k == 2 ? 2 : 0};
    const std::array<int, 2> upper_vert =
        quad ? std::array<int, 2>{4, 3} : std::array<int, 2>{k == 1 ? 3 : 0, k == 2 ? 3 : 0};
    auto edges = [&](std::int32_t v) {
        if (lower) out.set_edge(1, v);
        if (upper) out.set_edge(upper_edge, v);
    };
    // The vertices that a vertex rule reaches: both on the quadrangle, the kept one on the
    // triangle.
    auto reached = [&](int i) { return quad || i == k - 1; };
    switch (rule.type) {
    case 1: // SDSD
    case 3: // ARFA
        if (inside && r2.sd == o) out.sd = u;
        break;
    case 2: // SDFA
    case 4: // ARAR
        if (r2.sd == o) edges(u);
        break;
    case 5: // ARAF
        if (r2.sd != o) break;
        edges(u);
        if (inside) out.sd = u;
        break;
    case 6: // POAR
    case 7: // POPO
    case 8: // POPA
        if (!r2.has_verts) break;
        for (int i = 0; i < 2; ++i) {
            if (!reached(i) || r2.vert[static_cast<std::size_t>(i)] != o) continue;
            if (rule.type != 6) {
                if (lower) out.set_vert(i + 1, u);
                if (upper) out.set_vert(upper_vert[static_cast<std::size_t>(i)], u);
            }
            if (rule.type != 7 && inside) out.set_edge(vertical[static_cast<std::size_t>(i)], u);
        }
        break;
    case 0: // FASU, FAIN
        edges(u);
        for (int i = 0; i < 2; ++i) {
            if (lower) out.set_vert(i + 1, u);
            if (upper) out.set_vert(upper_vert[static_cast<std::size_t>(i)], u);
        }
        break;
    case -1: // GLOB
        out.sd = r2.sd;
        edges(r2.sd);
        for (int i = 0; i < 2 && r2.has_verts; ++i) {
            const std::int32_t ref = r2.vert[static_cast<std::size_t>(i)];
            if (!reached(i) || ref == 0) continue;
            if (lower) out.set_vert(i + 1, ref);
            if (upper) out.set_vert(upper_vert[static_cast<std::size_t>(i)], ref);
            if (inside) out.set_edge(vertical[static_cast<std::size_t>(i)], ref);
        }
        break;
    default:
        // SDFP, SDPA and SDPO concern the faces of the sections, which these have not.
        break;
    }
}

} // namespace

void ma23rf(std::span<const std::int32_t> rec, std::int32_t ncge3, std::int32_t n,
            const RuleTable& rules, std::span<std::int32_t> out, std::int32_t k,
            std::int32_t& highest) {
    highest = 0;
    Refs refs;
    const std::int32_t code2 = rec[0];
    // Segments over points receive no references.
    if (code2 != 1) {
        const Refs2d r2 = refs_of(rec);
        Shape shape;
        const bool prism = ncge3 == 7 || (ncge3 == 6 && code2 == 3);
        if (prism) shape = prism_shape(rec[3]);
        if (ncge3 == 6 && code2 == 4) shape = collapsed_shape(k);
        for (std::int32_t r = 0; r < rules.count; ++r) {
            const Rule& rule = rules.rule[static_cast<std::size_t>(r)];
            const std::int32_t s1 = rule.nsinf, s2 = rule.nssup;
            if (!((s1 <= n - 1 && n <= s2) || s1 == n || s2 == n - 1)) continue;
            const bool lower = s1 != n, upper = s2 != n - 1;
            if (ncge3 == 6 || ncge3 == 7)
                apply_prism(shape, rule, r2, lower, upper, refs);
            else
                apply_segment(ncge3 == 4 ? 0 : k, rule, r2, lower, upper, refs);
        }
    }
    out[2] = refs.sd;
    const std::int32_t nn = out[3];
    const std::int32_t kind = refs.faces ? 1 : refs.edges ? 2 : refs.verts ? 3 : 0;
    if (kind == 0) {
        out[1] = 0;
        return;
    }
    std::size_t at = 4 + static_cast<std::size_t>(nn);
    out[at++] = kind;
    auto put = [&](std::int32_t v) {
        out[at++] = v;
        highest = std::max(highest, v);
    };
    if (kind == 1)
        for (std::int32_t f = 1; f <= base::nbface(ncge3); ++f)
            put(refs.face[static_cast<std::size_t>(f)]);
    if (kind <= 2)
        for (std::int32_t e = 1; e <= base::nbaret(ncge3); ++e)
            put(refs.edge[static_cast<std::size_t>(e)]);
    for (std::int32_t v = 1; v <= base::nbsome(ncge3); ++v)
        put(refs.vert[static_cast<std::size_t>(v)]);
    out[1] = static_cast<std::int32_t>(at - 4 - static_cast<std::size_t>(nn));
}

} // namespace gen3d
