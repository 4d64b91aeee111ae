/*
 * Raises the quality of poor triangles by exchanging the side they share with a neighbour for
 * another diagonal. swatri unpacks the element records into SwapElement values, a table of four
 * points per element and the list of elements around each point. From these lelswa picks pairs,
 * using neladj to cross a side, and retod2 or retod1 re-cuts a pair in place when the summed
 * quality rises. The table and lists are not updated by a re-cut, which works because no element
 * belongs to two pairs. The records are then rebuilt in the old element order and saved.
 */
#include "gen2d/operators/diagonal_swaps.h"

#include <algorithm>
#include <string>

#include "base/allocator.h"
#include "base/mesh_tables.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/quad_quality.h"
#include "gen2d/triangulate/front_step.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace ops {

namespace {

// Index conversion for the 1-based signed numbers of the mesh; the argument must not be negative,
// as it would wrap to a huge index.
std::size_t u(std::int64_t i) {
    return static_cast<std::size_t>(i);
}

// Quality and status of one measured element; a re-cut is accepted only when both new elements
// have OK set.
struct Measure {
    float q = 0.0f;
    bool ok = false; // status 0
};

Measure triangle(std::span<const float> xy, std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::array<std::int32_t, 3> geo = {a, b, c};
    Measure m;
    float area = 0.0f;
    // Starting from a nonzero status means that a measure which does not set it counts as failed.
    std::int32_t istat = 4;
    tri::mesele(xy, geo, 1, m.q, area, istat);
    m.ok = istat == 0;
    return m;
}

Measure quadrangle(std::span<const float> xy, std::int32_t a, std::int32_t b, std::int32_t c,
                   std::int32_t d) {
    const std::array<std::int32_t, 4> qua = {a, b, c, d};
    Measure m;
    std::int32_t istat = 4;
    meselq(xy, qua, 1, m.q, istat);
    m.ok = istat == 0;
    return m;
}

std::int32_t corners(const SwapElement& e) {
    return e.code == 3 ? 3 : 4;
}

// An element read from the position of its point P: points, side and vertex references turned
// so that P comes first.
struct Turned {
    std::array<std::int32_t, 4> pts{}, sref{}, vref{};
};
// Sides and vertices turn together, so side j still joins points j and j + 1 of the result. For a
// triangle the fourth slots stay 0.
Turned turned(const SwapElement& e, std::int32_t from) {
    Turned t;
    const std::int32_t n = corners(e);
    for (std::int32_t j = 0; j < n; ++j) {
        const std::size_t s = u((from + j) % n);
        t.pts[u(j)] = e.pts[s];
        t.sref[u(j)] = e.sref[s];
        t.vref[u(j)] = e.vref[s];
    }
    return t;
}

// The position in K of the first point of the side that K shares with G (G runs that side the
// other way), and G's position of the second point; false when they share no side.
bool shared_side(const SwapElement& k, const SwapElement& g, std::int32_t& ik, std::int32_t& ig) {
    const std::int32_t nk = corners(k), ng = corners(g);
    for (std::int32_t i = 0; i < nk; ++i) {
        const std::int32_t a = k.pts[u(i)], b = k.pts[u((i + 1) % nk)];
        for (std::int32_t j = 0; j < ng; ++j)
            if (g.pts[u(j)] == b && g.pts[u((j + 1) % ng)] == a) {
                ik = i;
                ig = j;
                return true;
            }
    }
    return false;
}

} // namespace

// Seen from the neighbour the side runs from P2 to P1, so in its point list P2 stands just before
// P1, cyclically. An element that runs the side in the same direction as K is not found. The first
// match in the order of the ball is returned.
std::int32_t neladj(std::span<const std::int32_t> geo,
                    const std::vector<std::vector<std::int32_t>>& balls, std::int32_t k,
                    std::int32_t p1, std::int32_t p2) {
    if (p1 < 1 || u(p1) > balls.size()) return 0;
    for (const std::int32_t e : balls[u(p1 - 1)]) {
        if (e == k) continue;
        const std::size_t b = 4 * u(e) - 4;
        // A fourth point of 0 marks a triangle; the length matters because the previous point is
        // taken modulo N.
        const std::int32_t n = geo[b + 3] == 0 ? 3 : 4;
        for (std::int32_t j = 0; j < n; ++j)
            if (geo[b + u(j)] == p1 && geo[b + u((j + n - 1) % n)] == p2) return e;
    }
    return 0;
}

// Walks the elements in increasing number and pairs greedily. An element that is already in a
// pair, as triangle or as neighbour, is refused afterwards, so a poor triangle can stay unpaired
// when an earlier one took its neighbour.
void lelswa(std::span<const std::int32_t> geo, std::span<const float> xy,
            const std::vector<std::vector<std::int32_t>>& balls,
            std::vector<std::array<std::int32_t, 2>>& pairs) {
    pairs.clear();
    const std::int32_t ne = static_cast<std::int32_t>(geo.size() / 4);
    std::vector<char> mes(u(ne) + 1, 0);
    static constexpr std::array<std::int32_t, 3> next = {1, 2, 0};
    for (std::int32_t k = 1; k <= ne; ++k) {
        const std::size_t b = 4 * u(k) - 4;
        if (geo[b + 3] != 0) continue;
        const Measure m = triangle(xy, geo[b], geo[b + 1], geo[b + 2]);
        // Written as a negated comparison so that a quality that is not a number is skipped as
        // well.
        if (!(m.q < 0.11111111f)) continue;
        // The side opposite the largest angle (the smallest cosine, the first of equals).
        float cmin = 1.0f;
        std::int32_t n1 = 0, n2 = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // Q1 and Q2 follow P in the triangle's own order, so the side Q1 to Q2 has the
            // direction that neladj expects for K.
            const std::int32_t p = geo[b + j], q1 = geo[b + u(next[j])],
                               q2 = geo[b + u(next[u(next[j])])];
            auto x = [&](std::int32_t v) { return xy[2 * u(v) - 2]; };
            auto y = [&](std::int32_t v) { return xy[2 * u(v) - 1]; };
            const float c = tri::cosang(x(p), y(p), x(q1), y(q1), x(q2), y(q2));
            if (c < cmin) {
                cmin = c;
                n1 = q1;
                n2 = q2;
            }
        }
        // N1 is still 0 when no cosine came out below 1, as happens when the cosines are not
        // numbers; there is then no side to cross.
        if (n1 == 0) continue;
        const std::int32_t g = neladj(geo, balls, k, n1, n2);
        if (g == 0 || mes[u(k)] || mes[u(g)]) continue;
        pairs.push_back({k, g});
        mes[u(k)] = mes[u(g)] = 1;
    }
}

// The two triangles form the quadrangle a, d, b, c, cut along a-b; the other cut is d-c. For K =
// 5, 8, 2 and G = 8, 5, 9 this gives a = 5, b = 8, c = 2, d = 9, and the new triangles are 5, 9, 2
// and 8, 2, 9.
void retod2(std::span<const float> xy, std::span<SwapElement> elm, std::size_t k, std::size_t g,
            std::int32_t& flag) {
    flag = -1;
    std::int32_t ik = 0, ig = 0;
    if (!shared_side(elm[k], elm[g], ik, ig)) return;
    const Turned t = turned(elm[k], ik), h = turned(elm[g], ig);
    const std::int32_t a = t.pts[0], b = t.pts[1], c = t.pts[2], d = h.pts[2];
    const Measure o1 = triangle(xy, a, b, c), o2 = triangle(xy, b, a, d);
    const Measure n1 = triangle(xy, a, d, c), n2 = triangle(xy, b, c, d);
    // The gain must be strict, so equal sums leave the pair alone, and a sum that is not a number
    // also refuses the change.
    if (!n1.ok || !n2.ok || !(n1.q + n2.q > o1.q + o2.q)) return;
    SwapElement& K = elm[k];
    SwapElement& G = elm[g];
    // H starts at b, so its sides are b-a, a-d and d-b. The side a-d of the new K thus takes
    // h.sref[1], c-a keeps t.sref[2], and the new diagonal d-c gets 0; the reference of the
    // removed side a-b disappears.
    K.pts = {a, d, c, 0};
    K.sref = {h.sref[1], 0, t.sref[2], 0};
    K.vref = {h.vref[1], h.vref[2], t.vref[2], 0};
    G.pts = {b, c, d, 0};
    G.sref = {t.sref[1], 0, h.sref[2], 0};
    G.vref = {t.vref[1], t.vref[2], h.vref[2], 0};
    flag = 0;
}

// A pentagon has five diagonals, each cutting it into a triangle and a quadrangle. The present cut
// is a-b, and the other four are tried. K stays the triangle and G the quadrangle, so the element
// codes need no change.
void retod1(std::span<const float> xy, std::span<SwapElement> elm, std::size_t k, std::size_t g,
            std::int32_t& flag) {
    flag = -1;
    std::int32_t ik = 0, ig = 0;
    if (!shared_side(elm[k], elm[g], ik, ig)) return;
    const Turned t = turned(elm[k], ik), h = turned(elm[g], ig);
    // The triangle a, b, c and the quadrangle b, a, e, f bound the pentagon a, e, f, b, c.
    const std::int32_t a = t.pts[0], b = t.pts[1], c = t.pts[2], e = h.pts[2], f = h.pts[3];
    const Measure ot = triangle(xy, a, b, c), oq = quadrangle(xy, b, a, e, f);
    // The present sum is the mark to beat; a candidate has to exceed the best so far strictly, so
    // the first of equal cuts is kept.
    float best = ot.q + oq.q;
    struct Cut {
        std::array<std::int32_t, 3> tri;
        std::array<std::int32_t, 4> quad;
    };
    // The new diagonals are, in order, e-c, f-c, a-f and e-b.
    const std::array<Cut, 4> cuts = {Cut{{a, e, c}, {c, e, f, b}}, Cut{{f, b, c}, {a, e, f, c}},
                                     Cut{{a, e, f}, {b, c, a, f}}, Cut{{e, f, b}, {b, c, a, e}}};
    int chosen = -1;
    for (int i = 0; i < 4; ++i) {
        const auto& x = cuts[u(i)];
        const Measure mt = triangle(xy, x.tri[0], x.tri[1], x.tri[2]);
        const Measure mq = quadrangle(xy, x.quad[0], x.quad[1], x.quad[2], x.quad[3]);
        if (mt.ok && mq.ok && mt.q + mq.q > best) {
            best = mt.q + mq.q;
            chosen = i;
        }
    }
    if (chosen < 0) return;
    // The outer sides keep their references, the new diagonal gets none.
    auto side = [&](std::int32_t p, std::int32_t q) {
        const std::array<std::array<std::int32_t, 3>, 5> outer = {{{a, e, h.sref[1]},
                                                                   {e, f, h.sref[2]},
                                                                   {f, b, h.sref[3]},
                                                                   {b, c, t.sref[1]},
                                                                   {c, a, t.sref[2]}}};
        for (const auto& s : outer)
            if ((s[0] == p && s[1] == q) || (s[0] == q && s[1] == p)) return s[2];
        return 0;
    };
    const bool quad_ab_from_quad = chosen < 2;
    // c, e and f had one reference each, but a and b had one in both old elements, and these may
    // differ. The new triangle takes the old quadrangle's value for them; the new quadrangle does
    // so in the first two cuts and takes the old triangle's value in the last two.
    auto vertex = [&](std::int32_t p, bool in_triangle) {
        if (p == c) return t.vref[2];
        if (p == e) return h.vref[2];
        if (p == f) return h.vref[3];
        const bool from_quad = in_triangle || quad_ab_from_quad;
        if (p == a) return from_quad ? h.vref[1] : t.vref[0];
        return from_quad ? h.vref[0] : t.vref[1]; // b
    };
    const Cut& x = cuts[u(chosen)];
    SwapElement& K = elm[k];
    SwapElement& G = elm[g];
    K.pts = {x.tri[0], x.tri[1], x.tri[2], 0};
    K.sref = {side(x.tri[0], x.tri[1]), side(x.tri[1], x.tri[2]), side(x.tri[2], x.tri[0]), 0};
    K.vref = {vertex(x.tri[0], true), vertex(x.tri[1], true), vertex(x.tri[2], true), 0};
    G.pts = x.quad;
    for (std::size_t j = 0; j < 4; ++j) {
        G.sref[j] = side(x.quad[j], x.quad[(j + 1) % 4]);
        G.vref[j] = vertex(x.quad[j], false);
    }
    flag = 0;
}

void swatri(base::SuperArray& M, std::int32_t nf1, std::int32_t level1, std::int32_t nf2,
            std::int32_t level2) {
    const int imp = printer();
    base::Alnopo& table = base::alnopo;
    restore_nopo(M, nf1, level1, table);
    Nop2 nop2 = nopo_nop2(M, table, "SWATRI");
    const std::int32_t ndim = nop2(1), ncopnp = nop2(4), ne = nop2(5), ntri = nop2(8),
                       np = nop2(22), lnop5 = nop2(26);
    if (ncopnp != 1) {
        rt::writef(imp, "(A)", " %% ERREUR SWATRI : NOEUDS ET POINTS NE COINCIDENT PAS");
        base::stop_error();
    }
    // The product is formed in 64 bits so that a large mesh cannot overflow it before the
    // comparison with the length of NOP4.
    if (ndim < 2 || np < 0 || static_cast<std::int64_t>(ndim) * np > table.len(4)) {
        rt::writef(imp, "(A)",
                   " %% ERREUR SWATRI : LE TABLEAU NOP4 NE CONTIENT PAS TOUS LES POINTS");
        base::stop_error();
    }
    const auto n5 = nopo_array(M, table, 5, "SWATRI");
    const auto n4 = M.reals(table.addr(4), static_cast<std::int64_t>(ndim) * np);
    // x and y of each point, whatever the space dimension.
    std::vector<float> xy(2 * u(np));
    for (std::size_t p = 0; p < u(np); ++p) {
        xy[2 * p] = n4[u(ndim) * p];
        xy[2 * p + 1] = n4[u(ndim) * p + 1];
    }
    // The elements, their balls, and the records that are neither triangles nor quadrangles
    // (kept word for word).
    std::vector<std::int32_t> geo(4 * u(ne));
    std::vector<std::vector<std::int32_t>> balls(u(np));
    std::vector<SwapElement> elm(u(ne));
    std::vector<std::vector<std::int32_t>> kept(u(ne));
    walk_nop5(n5, ne, lnop5, 1, "SWATRI", [&](std::int32_t k, const RecordView& r) {
        const std::size_t b = 4 * u(k) - 4;
        SwapElement& e = elm[u(k - 1)];
        e.code = r.code;
        e.sd = r.sd;
        // A record counts as plane only when its code and its number of points agree; otherwise it
        // goes through unchanged and its element enters no ball, so neladj cannot return it.
        const bool plane = (r.code == 3 && r.npo == 3) || (r.code == 4 && r.npo == 4);
        if (!plane) {
            kept[u(k - 1)].assign(n5.begin() + (r.at - 1), n5.begin() + (r.next - 1));
            return;
        }
        for (std::int32_t j = 0; j < r.npo; ++j) {
            const std::int32_t p = n5[u(r.ipo - 1 + j)];
            if (p < 1 || p > np) {
                rt::writef(imp,
                           "(' %% ERREUR SWATRI : L''ELEMENT ',I6,' A UN POINT HORS DU MAILLAGE ',"
                           "I12)",
                           k, p);
                base::stop_error();
            }
            geo[b + u(j)] = p;
            e.pts[u(j)] = p;
            balls[u(p - 1)].push_back(k);
        }
        // References: the vertices' after the sides' (kind 1 and 2), a face's is dropped.
        if (r.iref != 0) {
            const std::int32_t n = r.npo;
            const std::int32_t words = r.nref - 1;
            auto ref = [&](std::int32_t i) {
                // References beyond the end of the block read as 0, which stands for no reference.
                return i < words ? n5[u(r.iref + i)] : 0; // i-th word after the kind word
            };
            if (r.kind == 3) {
                for (std::int32_t j = 0; j < n; ++j)
                    e.vref[u(j)] = ref(j);
            } else if (r.kind == 1 || r.kind == 2) {
                // The face reference is recognised by the length: for a triangle of kind 1 with 7
                // words after the kind word, the first is the face's, the next 3 belong to the
                // sides and the last 3 to the vertices. With 6 words the sides start at once.
                const std::int32_t faces = r.kind == 1 && words >= 1 + 2 * n ? 1 : 0;
                for (std::int32_t j = 0; j < n; ++j) {
                    e.sref[u(j)] = ref(faces + j);
                    e.vref[u(j)] = ref(faces + n + j);
                }
            }
        }
    });
    if (ntri == 0) return;
    std::vector<std::array<std::int32_t, 2>> pairs;
    lelswa(geo, xy, balls, pairs);
    // Both early returns leave before anything is destroyed, copied or saved. Once there is a pair
    // the mesh is written, even if the pairs all keep their old cut.
    if (pairs.empty()) return;
    for (const auto& [k, g] : pairs) {
        const SwapElement& a = elm[u(k - 1)];
        const SwapElement& b = elm[u(g - 1)];
        // Elements of different sub-domains are not re-cut together, as the new diagonal would put
        // a part of one into the other.
        if (a.code != 3 || a.sd != b.sd) continue;
        std::int32_t flag = -1;
        if (b.code == 4)
            retod1(xy, elm, u(k - 1), u(g - 1), flag);
        else
            retod2(xy, elm, u(k - 1), u(g - 1), flag);
    }

    // The new records, built before the output level is touched.
    std::vector<std::int32_t> out;
    out.reserve(u(lnop5) + 17);
    for (std::size_t k = 0; k < elm.size(); ++k) {
        if (!kept[k].empty() || (elm[k].code != 3 && elm[k].code != 4)) {
            out.insert(out.end(), kept[k].begin(), kept[k].end());
            continue;
        }
        const SwapElement& e = elm[k];
        const std::size_t n = e.code == 3 ? 3 : 4;
        bool sides = false, vertices = false;
        for (std::size_t j = 0; j < n; ++j) {
            sides = sides || e.sref[j] != 0;
            vertices = vertices || e.vref[j] != 0;
        }
        // The block holds the kind word plus N side and N vertex references, the kind word plus N
        // vertex references, or nothing. With its four leading words and three points, a triangle
        // takes 14, 11 or 7 words.
        const std::int32_t len = sides      ? static_cast<std::int32_t>(1 + 2 * n)
                                 : vertices ? static_cast<std::int32_t>(1 + n)
                                            : 0;
        out.insert(out.end(), {e.code, len, e.sd, static_cast<std::int32_t>(n)});
        out.insert(out.end(), e.pts.begin(), e.pts.begin() + static_cast<std::ptrdiff_t>(n));
        if (sides) {
            out.push_back(2);
            out.insert(out.end(), e.sref.begin(), e.sref.begin() + static_cast<std::ptrdiff_t>(n));
            out.insert(out.end(), e.vref.begin(), e.vref.begin() + static_cast<std::ptrdiff_t>(n));
        } else if (vertices) {
            out.push_back(3);
            out.insert(out.end(), e.vref.begin(), e.vref.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }

    if (level2 != level1) {
        destroy_output(M, level2, true, table);
        copy_nopo(M, 6, level1, level2, table);
    }
    const std::string name5 = base::char4(table.name(5));
    // The array is created anew because its length can change: dropped face references and blocks
    // of zeros shorten it, while a diagonal cut can leave an element with a longer or shorter
    // block.
    base::tuer(name5, M);
    std::int32_t iexist = 0;
    table.len(5) = static_cast<std::int32_t>(out.size());
    base::readre(1, name5, table.addr(5), table.len(5), M, iexist);
    if (table.len(5) > 0) std::ranges::copy(out, M.ints(table.addr(5), table.len(5)).begin());
    Nop2 o2 = nopo_nop2(M, table, "SWATRI");
    // The length in NOP2 has to follow the one in TABLE; coule1, for one, refuses a mesh whose
    // NOP2 announces more words than the array has.
    o2(26) = table.len(5);
    save_nopo(M, nf2, level2, table);
}

} // namespace ops
