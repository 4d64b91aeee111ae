// The element of one layer over one 2D element: the upper points of its node columns, the
// degeneracy test, and the regular element or the smaller one that collapsed columns leave.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/operators/element_reversal.h"
#include "gen3d/layer_internal.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace gen3d {

void memsui(std::span<const std::int32_t> pat, std::span<const std::int32_t> list, std::int32_t np,
            std::int32_t nl, std::int32_t& r) {
    auto at = [&](std::int32_t c) { return list[static_cast<std::size_t>((c - 1) % nl)]; };
    auto runs = [&](bool forward) {
        for (std::int32_t c = 1; c <= nl; ++c) {
            bool same = true;
            for (std::int32_t j = 0; j < np && same; ++j) {
                const std::int32_t want = forward ? pat[static_cast<std::size_t>(j)]
                                                  : pat[static_cast<std::size_t>(np - 1 - j)];
                same = at(c + j) == want;
            }
            if (same) return c;
        }
        return 0;
    };
    const bool backward_too = r != 0;
    r = nl > 0 ? runs(true) : 0;
    if (r == 0 && backward_too && nl > 0) r = runs(false);
}

void mimaxi(std::span<const std::int32_t> list, std::int32_t n, std::int32_t& mn,
            std::int32_t& mx) {
    mn = mx = list[0];
    for (std::int32_t k = 1; k < n; ++k) {
        mn = std::min(mn, list[static_cast<std::size_t>(k)]);
        mx = std::max(mx, list[static_cast<std::size_t>(k)]);
    }
}

namespace {

using Vec = std::array<float, 3>;

Vec minus(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
// A . B, A x B and A . (B x C).
float prdscl(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec prdvct(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float prdmxt(const Vec& a, const Vec& b, const Vec& c) {
    return prdscl(a, prdvct(b, c));
}

// The columns of one element: for its node j, the 2D node w, the lower 3D node b, the points
// L (lower) and T (upper) and the measure H.
struct Columns {
    std::int32_t n = 0;
    std::array<std::int32_t, 4> w{}, b{};
    std::array<Vec, 4> low{}, up{};
    std::array<float, 4> h{};
    float hmax = 0;
};

Vec node_point(const StackState& s, std::int32_t node) {
    const std::size_t at = 3 * static_cast<std::size_t>(node - 1);
    return {s.coo3[at], s.coo3[at + 1], s.coo3[at + 2]};
}

// The upper node of column J: the one already made for its 2D node, else a new node at its
// upper point.
std::int32_t upper_node(StackState& s, const Columns& c, int j) {
    std::int32_t& t = s.pnpn[static_cast<std::size_t>(c.w[static_cast<std::size_t>(j)] - 1)];
    if (t == 0) {
        const std::size_t at = 3 * static_cast<std::size_t>(s.nnode);
        for (int d = 0; d < 3; ++d)
            s.coo3[at + static_cast<std::size_t>(d)] =
                c.up[static_cast<std::size_t>(j)][static_cast<std::size_t>(d)];
        t = ++s.nnode;
    }
    return t;
}

// Column J closes: its upper node is its lower one.
void close_column(StackState& s, const Columns& c, int j) {
    const std::size_t w = static_cast<std::size_t>(c.w[static_cast<std::size_t>(j)] - 1);
    s.pnpn[w] = s.pnpo[w];
}

// Column J collapses: short against the longest and not made yet, or merged.
bool collapses(const StackState& s, const Columns& c, int j) {
    const std::size_t w = static_cast<std::size_t>(c.w[static_cast<std::size_t>(j)] - 1);
    return (c.h[static_cast<std::size_t>(j)] / c.hmax < s.options.eps && s.pnpn[w] == 0) ||
           s.pnpn[w] == s.pnpo[w];
}

// Writes the record head [code, 0, 1, count] and the nodes from word W of the 3D NOP5.
std::int32_t write_record(StackState& s, std::int32_t w, std::int32_t code,
                          std::span<const std::int32_t> nodes) {
    auto out = s.n53.subspan(static_cast<std::size_t>(w - 1), 4 + nodes.size());
    out[0] = code;
    out[1] = 0;
    out[2] = 1;
    out[3] = static_cast<std::int32_t>(nodes.size());
    std::copy(nodes.begin(), nodes.end(), out.begin() + 4);
    return static_cast<std::int32_t>(4 + nodes.size());
}

// A quadrangle column with collapsed columns: the hexahedron, the pentahedron of two
// neighbouring collapsed columns, or nothing; K1 (out) the first kept column (1-based).
std::int32_t ma23qu(StackState& s, const Columns& c, std::int32_t w, std::int32_t& k1) {
    std::array<bool, 4> gone{};
    int k = 0;
    for (int j = 0; j < 4; ++j)
        if ((gone[static_cast<std::size_t>(j)] = collapses(s, c, j))) ++k;
    if (k == 0) {
        std::array<std::int32_t, 8> nodes{};
        for (int j = 0; j < 4; ++j)
            nodes[static_cast<std::size_t>(j)] = c.b[static_cast<std::size_t>(j)];
        for (int j = 0; j < 4; ++j)
            nodes[static_cast<std::size_t>(4 + j)] = upper_node(s, c, j);
        return write_record(s, w, 7, nodes);
    }
    if (k == 4) return 0;
    int kept[2] = {0, 0}, nk = 0;
    for (int j = 0; j < 4; ++j)
        if (!gone[static_cast<std::size_t>(j)] && nk < 2) kept[nk++] = j;
    const bool neighbours = k == 2 && ((kept[1] - kept[0]) == 1 || (kept[1] - kept[0]) == 3);
    if (!neighbours) {
        rt::writef(base::iinfo("I"),
                   "(/,' %% ERREUR MA23QU : QUADRANGLE MAL POSITIONNE PAR ',/,'RAPPORT A LA "
                   "TRANSFORMATION : TILT ',I6)",
                   k);
        base::stop_error();
    }
    for (int j = 0; j < 4; ++j)
        if (gone[static_cast<std::size_t>(j)]) close_column(s, c, j);
    std::int32_t top[4] = {0, 0, 0, 0};
    for (int j : kept)
        top[j] = upper_node(s, c, j);
    // The kept columns in the turning order of the element.
    std::int32_t r = 0;
    const std::array<std::int32_t, 2> run = {c.b[static_cast<std::size_t>(kept[0])],
                                             c.b[static_cast<std::size_t>(kept[1])]};
    memsui(run, c.b, 2, 4, r);
    if (r == 0) std::swap(kept[0], kept[1]);
    // Cp, the collapsed column next to the first kept one; Cn the other.
    int cp = -1, cn = -1;
    for (int j = 0; j < 4; ++j) {
        if (!gone[static_cast<std::size_t>(j)]) continue;
        std::int32_t rr = -1;
        const std::array<std::int32_t, 2> pair = {c.b[static_cast<std::size_t>(j)],
                                                  c.b[static_cast<std::size_t>(kept[0])]};
        memsui(pair, c.b, 2, 4, rr);
        if (rr != 0 && cp < 0)
            cp = j;
        else
            cn = j;
    }
    if (cp < 0 || cn < 0) {
        // Columns that share their lower node: no pentahedron can be made of them.
        rt::writef(base::iinfo("I"),
                   "(/,' %% ERREUR MA23QU : QUADRANGLE MAL POSITIONNE PAR ',/,'RAPPORT A LA "
                   "TRANSFORMATION : TILT ',I6)",
                   k);
        base::stop_error();
    }
    const std::array<std::int32_t, 6> nodes = {
        c.b[static_cast<std::size_t>(kept[0])], c.b[static_cast<std::size_t>(cp)], top[kept[0]],
        c.b[static_cast<std::size_t>(kept[1])], c.b[static_cast<std::size_t>(cn)], top[kept[1]]};
    k1 = kept[0] + 1;
    return write_record(s, w, 6, nodes);
}

// A segment column with collapsed columns: the quadrangle, the triangle of one kept column K
// (out, 1-based), or nothing.
std::int32_t ma23se(StackState& s, const Columns& c, std::int32_t w, std::int32_t& kk) {
    const bool g1 = collapses(s, c, 0), g2 = collapses(s, c, 1);
    if (g1 && g2) return 0;
    if (!g1 && !g2) {
        const std::int32_t t1 = upper_node(s, c, 0), t2 = upper_node(s, c, 1);
        const std::array<std::int32_t, 4> nodes = {c.b[0], c.b[1], t2, t1};
        return write_record(s, w, 4, nodes);
    }
    const int gone = g1 ? 0 : 1, kept = 1 - gone;
    close_column(s, c, gone);
    const std::array<std::int32_t, 3> nodes = {c.b[0], c.b[1], upper_node(s, c, kept)};
    kk = kept + 1;
    return write_record(s, w, 3, nodes);
}

// Six times the signed volume of the tetrahedron on the 3D nodes A, B, C, D.
double tetra(const StackState& s, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const Vec pa = node_point(s, a);
    std::array<std::array<double, 3>, 3> e{};
    const std::int32_t others[3] = {b, c, d};
    for (int k = 0; k < 3; ++k) {
        const Vec p = node_point(s, others[k]);
        for (int i = 0; i < 3; ++i)
            e[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] =
                static_cast<double>(p[static_cast<std::size_t>(i)]) -
                pa[static_cast<std::size_t>(i)];
    }
    return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
           e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
           e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// The sign of the volume of the pentahedron or hexahedron of record REC, from the tetrahedra
// that share its first vertex (hexahedron) or that follow its vertices (pentahedron); 0 for the
// other kinds.
double volume_sign(const StackState& s, std::span<const std::int32_t> rec) {
    auto v = [&](int i) { return rec[static_cast<std::size_t>(3 + i)]; };
    if (rec[0] == 6)
        return tetra(s, v(1), v(2), v(3), v(4)) + tetra(s, v(2), v(3), v(4), v(5)) +
               tetra(s, v(3), v(4), v(5), v(6));
    if (rec[0] == 7)
        return tetra(s, v(1), v(2), v(3), v(7)) + tetra(s, v(1), v(3), v(4), v(7)) +
               tetra(s, v(1), v(4), v(8), v(7)) + tetra(s, v(1), v(8), v(5), v(7)) +
               tetra(s, v(1), v(5), v(6), v(7)) + tetra(s, v(1), v(6), v(2), v(7));
    return 0;
}

void warn(std::string_view what, float eps, float hmax, float hmin, float ratio) {
    rt::writel(6, what, eps, hmax, hmin, ratio);
}

} // namespace

void ma23el(StackState& s, std::int32_t at, std::int32_t n, std::int32_t w, std::int32_t& length,
            std::int32_t& ncge3, std::int32_t& spread, std::int32_t& highest) {
    static constexpr std::int32_t ncge[5] = {0, 2, 4, 6, 7};
    length = 0;
    ncge3 = 0;
    spread = 0;
    highest = 0;
    const auto rec = s.n52.subspan(static_cast<std::size_t>(at - 1));
    const std::int32_t code = rec[0];
    Columns c;
    c.n = rec[3];
    const bool vervol = s.options.vervol;
    bool any_merged = false;
    for (int j = 0; j < c.n; ++j) {
        const std::int32_t wj = rec[static_cast<std::size_t>(4 + j)];
        c.w[static_cast<std::size_t>(j)] = wj;
        const std::size_t col = static_cast<std::size_t>(wj - 1);
        const std::int32_t bj = s.pnpo[col];
        c.b[static_cast<std::size_t>(j)] = bj;
        c.low[static_cast<std::size_t>(j)] = node_point(s, bj);
        if (s.pnpn[col] == 0) {
            const std::size_t a2 = static_cast<std::size_t>(s.ndim2) * col;
            const std::array<float, 3> x = {s.coo2[a2], s.coo2[a2 + 1],
                                            s.ndim2 == 3 ? s.coo2[a2 + 2] : 0.0F};
            std::array<float, 3> p = c.low[static_cast<std::size_t>(j)];
            if (vervol) p = {s.virt[3 * col], s.virt[3 * col + 1], s.virt[3 * col + 2]};
            std::array<float, 3> t{};
            ma23fo(s.M, n, wj, s.refp[col], x, p, t, s.tabz, s.rise, s.xyz23, s.xyz33);
            c.up[static_cast<std::size_t>(j)] = t;
            if (vervol)
                for (int d = 0; d < 3; ++d)
                    s.virt[3 * col + static_cast<std::size_t>(d)] = t[static_cast<std::size_t>(d)];
        } else {
            c.up[static_cast<std::size_t>(j)] = node_point(s, s.pnpn[col]);
            if (s.pnpn[col] == s.pnpo[col]) any_merged = true;
        }
    }
    // The measure of each column: a signed corner volume (VERVOL, triangles and quadrangles) or
    // the squared length of its vertical edge.
    for (int j = 0; j < c.n; ++j) {
        const Vec e = minus(c.up[static_cast<std::size_t>(j)], c.low[static_cast<std::size_t>(j)]);
        float h = 0;
        if (vervol && (code == 3 || code == 4)) {
            const Vec& l = c.low[static_cast<std::size_t>(j)];
            const Vec& next = c.low[static_cast<std::size_t>((j + 1) % c.n)];
            const Vec& prev = c.low[static_cast<std::size_t>((j + c.n - 1) % c.n)];
            h = prdmxt(minus(next, l), minus(prev, l), e);
        } else {
            h = prdscl(e, e);
        }
        c.h[static_cast<std::size_t>(j)] = h;
    }
    float hmin = c.h[0];
    c.hmax = c.h[0];
    for (int j = 1; j < c.n; ++j) {
        hmin = std::min(hmin, c.h[static_cast<std::size_t>(j)]);
        c.hmax = std::max(c.hmax, c.h[static_cast<std::size_t>(j)]);
    }
    if (c.hmax <= 0) {
        for (int j = 0; j < c.n; ++j)
            close_column(s, c, j);
        rt::writel(6, " WARNING MA23EL : ELEMENT COMPLETEMENT DEGENERE", c.n, code, s.options.eps,
                   c.hmax, hmin);
        return;
    }
    const float ratio = hmin / c.hmax;
    std::int32_t kept = 0;
    if (ratio < s.options.eps || any_merged) {
        switch (code) {
        case 4:
            length = ma23qu(s, c, w, kept);
            warn(length == 0 ? " WARNING MA23EL : ELEMENT QUADRANGLE DEGENERE 1"
                             : " WARNING MA23EL : ELEMENT QUADRANGLE DEGENERE 2",
                 s.options.eps, c.hmax, hmin, ratio);
            break;
        case 2:
            length = ma23se(s, c, w, kept);
            warn(length == 0 ? " WARNING MA23EL : ELEMENT SEGMENT DEGENERE 1"
                             : " WARNING MA23EL : ELEMENT SEGMENT DEGENERE 2",
                 s.options.eps, c.hmax, hmin, ratio);
            break;
        case 1:
            close_column(s, c, 0);
            return;
        default:
            // A collapsed column under a triangle has no element of its own.
            rt::writel(6, "DEGENERESENCE NON PROGRAMME RD = ", ratio);
            rt::writef(base::iinfo("I"),
                       "(' %% ERREUR MA23EL : COLONNE DEGENEREE SUR UN TRIANGLE A LA COUCHE ',I6)",
                       n);
            base::stop_error();
        }
        if (length == 0) {
            for (int j = 0; j < c.n; ++j)
                close_column(s, c, j);
            return;
        }
    } else {
        std::array<std::int32_t, 8> nodes{};
        for (int j = 0; j < c.n; ++j)
            nodes[static_cast<std::size_t>(j)] = c.b[static_cast<std::size_t>(j)];
        for (int j = 0; j < c.n; ++j)
            nodes[static_cast<std::size_t>(c.n + j)] = upper_node(s, c, j);
        // Over a segment the quadrangle turns: (b1, b2, t2, t1).
        if (code == 2) std::swap(nodes[2], nodes[3]);
        length =
            write_record(s, w, ncge[code], std::span<const std::int32_t>(nodes.data(), 2 * c.n));
    }
    const auto out = s.n53.subspan(static_cast<std::size_t>(w - 1));
    std::int32_t mn = 0, mx = 0;
    mimaxi(out.subspan(4), out[3], mn, mx);
    spread = mx - mn;
    ncge3 = out[0];
    ma23rf(rec, ncge3, n, s.rules, out, kept, highest);
    length += out[1];
    // A sweep that carries the upper section below the lower one (a translation downwards, a
    // rotation the other way round) turns the element over: its vertices and references are
    // reversed, so that every volume made is positive.
    if (volume_sign(s, out) < 0) ops::reverse_record(out.first(static_cast<std::size_t>(length)));
}

} // namespace gen3d
