// The tables of AIGU: their construction from the element records, the fixed and free points,
// the angles and their count, and the element records and coordinates of the result.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/info.h"
#include "base/startup.h"
#include "gen2d/operators/aigu.h"
#include "gen2d/operators/aigu_internal.h"
#include "gen2d/operators/frame.h"
#include "gen2d/triangulate/heap_sort.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/recovery.h"
#include "runtime/format.h"

namespace ops {

namespace aigu {

// Turns element records into flat tables for the repair, and turns the repaired tables back into
// records. aigun0 comes first, because aigint and calang read the tables it fills; at the end
// aigun2 renumbers the points still in use, and its map AIGP tells aigun3 where each coordinate
// pair goes. The tables share three rules: local edge i lies opposite vertex i, a first point of
// zero or less marks a triangle to skip, and neighbour 0 means the mesh ends there. IFRO changes
// meaning on the way, from one triangle per point to the vertex references of the result.
void table_fault(const char* table, std::int64_t index) {
    rt::writef(printer(), "(/,' %% ERREUR AIGUNO : TABLE ',A,' INCOHERENTE, INDICE',I12)", table,
               static_cast<long long>(index));
    base::tilt();
}

// Searches the three neighbours of t in order and gives the local edge, 1 to 3, across which n
// lies. 0 means n is no neighbour of t, so test the result before using it as a place.
std::int32_t place_among_neighbours(std::span<const std::int32_t> vois, std::int32_t t,
                                    std::int32_t n) {
    for (std::int32_t k = 1; k <= 3; ++k)
        if (w3(vois, k, t) == n) return k;
    return 0;
}

std::int32_t place_of_point(std::span<const std::int32_t> simp, std::int32_t t, std::int32_t p) {
    for (std::int32_t k = 1; k <= 3; ++k)
        if (w3(simp, k, t) == p) return k;
    return 0;
}

// The last place that passes the test wins, but the angles of a triangle sum to pi, so two cannot
// both exceed a right angle. 0 means there is none.
std::int32_t obtuse_place(std::span<const float> angl, std::int32_t t) {
    std::int32_t place = 0;
    for (std::int32_t i = 1; i <= 3; ++i)
        if (w3(angl, i, t) >= AIGU_OBTUSE) place = i;
    return place;
}

// Triangle t owns the three words from 3(t - 1), so t = 4 fills words 9 to 11. Call this after
// points of t change, or its row keeps the old angles.
void recompute(std::span<const float> xy, std::span<const std::int32_t> simp, std::span<float> angl,
               std::int32_t t) {
    kalang(xy, w3(simp, 1, t), w3(simp, 2, t), w3(simp, 3, t),
           angl.subspan(static_cast<std::size_t>(3 * (t - 1)), 3));
}

// The cross product of the two sides leaving the first point, so the sign carries the orientation:
// positive when the points turn counterclockwise. Points (0,0), (1,0), (0,1) give 1; swapping the
// last two gives -1.
float doubled_area(std::span<const float> xy, std::span<const std::int32_t> simp, std::int32_t t) {
    const std::int32_t a = w3(simp, 1, t), b = w3(simp, 2, t), c = w3(simp, 3, t);
    const float xa = px(xy, a), ya = py(xy, a);
    return (px(xy, b) - xa) * (py(xy, c) - ya) - (px(xy, c) - xa) * (py(xy, b) - ya);
}

// The walk starts from the triangle IFRO holds for p, so that entry must be non-zero and name a
// triangle that still contains p.
std::int32_t ball_of(std::span<const std::int32_t> simp, std::int32_t nt,
                     std::span<const std::int32_t> vois, std::span<const std::int32_t> ifro,
                     std::int32_t p, std::span<std::int32_t> ball) {
    std::int32_t n = 0;
    ball[0] = w1(ifro, p);
    tri::taspoi(simp, nt, vois, p, ball, n);
    return n;
}

} // namespace aigu

using namespace aigu;

namespace {

std::size_t u(std::int64_t i) {
    return static_cast<std::size_t>(i);
}

// The reference words of a triangle record: edges 1 to 3 of the record, then vertices 1 to 3;
// 0 where the record has none. A reference part shorter than its kind asks for is a broken
// record.
void record_refs(std::span<const std::int32_t> n5, const RecordView& r,
                 std::array<std::int32_t, 3>& edges, std::array<std::int32_t, 3>& vertices) {
    // Both outputs are cleared first, so a record without references leaves zeros and not the
    // words of the record before it.
    edges = {};
    vertices = {};
    if (r.iref == 0) return;
    const bool with_edges = r.kind == 1 || r.kind == 2;
    if (!with_edges && r.kind != 3) record_fault("AIGUNO", r.at, "GENRE DE REFERENCES INCONNU");
    // A plane element has no face, so kinds 1 and 2 hold the same words.
    if (r.nref - 1 < (with_edges ? 6 : 3)) record_fault("AIGUNO", r.at, "REFERENCES INCOMPLETES");
    // Used as a zero-based index, iref already points past the kind word. nref counts that kind
    // word too, hence the minus 1 in the length test above.
    std::size_t k = u(r.iref);
    if (with_edges)
        for (auto& e : edges)
            e = n5[k++];
    for (auto& v : vertices)
        v = n5[k++];
}

} // namespace

void aigun0(base::SuperArray& M, base::Alnopo& table, std::int32_t ne, std::int32_t np,
            std::span<std::int32_t> simp, std::span<std::int32_t> elem,
            std::span<std::int32_t> vois) {
    Nop2 nop2 = nopo_nop2(M, table, "AIGUNO");
    const auto n5 = nopo_array(M, table, 5, "AIGUNO");
    walk_nop5(n5, ne, nop2(26), 1, "AIGUNO", [&](std::int32_t e, const RecordView& r) {
        std::array<std::int32_t, 3> edges{}, vertices{};
        record_refs(n5, r, edges, vertices);
        for (std::int32_t j = 1; j <= 3; ++j)
            w3(simp, j, e) = n5[u(r.ipo - 1 + j - 1)];
        // Row 1 of ELEM is the sub-domain, rows 2 to 4 the edge references, rows 5 to 7 the vertex
        // references.
        w7(elem, 1, e) = r.sd;
        // Local edge i lies opposite vertex i: record edges 2, 3, 1.
        w7(elem, 2, e) = edges[1];
        w7(elem, 3, e) = edges[2];
        w7(elem, 4, e) = edges[0];
        for (std::int32_t j = 0; j < 3; ++j)
            w7(elem, 5 + j, e) = vertices[u(j)];
    });

    // Every edge occurrence keyed by its two points (64-bit keys: the product may pass the
    // integers), sorted; equal neighbouring keys are the two sides of one edge.
    const std::int64_t n3 = 3 * static_cast<std::int64_t>(ne);
    std::vector<std::int64_t> keys(u(n3));
    std::vector<std::int32_t> pairs(2 * u(n3));
    for (std::int32_t e = 1; e <= ne; ++e) {
        const std::int32_t a = w3(simp, 1, e), b = w3(simp, 2, e), c = w3(simp, 3, e);
        const std::array<std::array<std::int32_t, 2>, 3> ends = {{{b, c}, {a, c}, {a, b}}};
        for (std::int32_t i = 1; i <= 3; ++i) {
            const std::int64_t hi = std::max(ends[u(i - 1)][0], ends[u(i - 1)][1]);
            const std::int64_t lo = std::min(ends[u(i - 1)][0], ends[u(i - 1)][1]);
            const std::size_t k = 3 * u(e - 1) + u(i - 1);
            // Since lo never exceeds np, the factor np + 1 gives each pair of points a key of its
            // own. With np = 10, the edge 3-7 gives 7 * 11 + 3 = 80 from either side, because the
            // larger point always comes first.
            keys[k] = hi * (static_cast<std::int64_t>(np) + 1) + lo;
            pairs[2 * k] = e;
            pairs[2 * k + 1] = i;
        }
    }
    std::int64_t* k = keys.data();
    std::int32_t* p = pairs.data();
    // The sort counts from 1 while the arrays count from 0, hence the shifts. Each swap moves the
    // key together with its triangle and edge number; otherwise a key would no longer tell where
    // its edge came from.
    tri::heap_sort(
        static_cast<std::int32_t>(n3),
        [k](std::int32_t i, std::int32_t j) { return k[i - 1] < k[j - 1]; },
        [k, p](std::int32_t i, std::int32_t j) {
            std::swap(k[i - 1], k[j - 1]);
            std::swap(p[2 * i - 2], p[2 * j - 2]);
            std::swap(p[2 * i - 1], p[2 * j - 1]);
        });
    std::int64_t m = 0;
    while (m < n3) {
        const std::int32_t e1 = pairs[2 * u(m)], i1 = pairs[2 * u(m) + 1];
        // The bound is tested before the next key is read, so a last edge without a partner falls
        // to the other branch and gets neighbour 0.
        if (m + 1 < n3 && keys[u(m)] == keys[u(m + 1)]) {
            const std::int32_t e2 = pairs[2 * u(m + 1)], i2 = pairs[2 * u(m + 1) + 1];
            w3(vois, i1, e1) = e2;
            w3(vois, i2, e2) = e1;
            m += 2;
        } else {
            w3(vois, i1, e1) = 0;
            m += 1;
        }
    }
    if (base::iinfo("BAVARD") > 5) tri::conto2(ne, simp, vois);
}

// A point is free (1) until a reason is found to fix it (0): a vertex reference, or a turn around
// it that meets another sub-domain or the end of the mesh. Edge references are not looked at here.
void aigint(std::int32_t np, std::int32_t npmax, std::int32_t nt, std::span<std::int32_t> ifro,
            std::span<const std::int32_t> simp, std::span<const std::int32_t> elem,
            std::span<const std::int32_t> vois, std::span<std::int32_t> aigi) {
    // Runs to npmax, not np, so that the entries beyond the present points also start out free and
    // without a triangle.
    for (std::int32_t p = 1; p <= npmax; ++p) {
        w1(aigi, p) = 1;
        w1(ifro, p) = 0;
    }
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (w3(simp, 1, t) <= 0) continue;
        // Later triangles overwrite earlier ones, so a point ends with the highest-numbered
        // triangle that contains it. Any one of them will do as the start of the turn.
        for (std::int32_t j = 1; j <= 3; ++j)
            w1(ifro, w3(simp, j, t)) = t;
    }
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int32_t t = w1(ifro, p);
        if (t == 0) continue;
        const std::int32_t j = place_of_point(simp, t, p);
        if (w7(elem, 4 + j, t) != 0) {
            w1(aigi, p) = 0;
            continue;
        }
        // The turn around p from t: each triangle must be of t's sub-domain with both its
        // edges at p inside the mesh. A turn that does not close within NT steps, or meets a
        // triangle without p, is a broken table: the point stays where it is.
        const std::int32_t sd = w7(elem, 1, t);
        std::int32_t cur = t, jc = j;
        bool fixed = false;
        for (std::int32_t steps = 0;; ++steps) {
            // The neighbours are tested before the step below, so cur never becomes 0 and is
            // always a valid index. The step bound ends a turn that would circle without meeting t
            // again.
            if (w7(elem, 1, cur) != sd || w3(vois, suiv(jc), cur) == 0 ||
                w3(vois, avan(jc), cur) == 0 || steps >= nt) {
                fixed = true;
                break;
            }
            cur = w3(vois, suiv(jc), cur);
            if (cur == t) break;
            jc = place_of_point(simp, cur, p);
            if (jc == 0) {
                fixed = true;
                break;
            }
        }
        if (fixed) w1(aigi, p) = 0;
    }
}

// Gives the angles at s1, s2 and s3 in radians. The points must be distinct, since the side
// lengths are divisors. For (0,0), (1,0), (0,1) the cosines are 0 and 0.7071, so the angles are
// about 1.571, 0.785 and 0.785.
void kalang(std::span<const float> xy, std::int32_t s1, std::int32_t s2, std::int32_t s3,
            std::span<float> angles) {
    const float xa = px(xy, s1), ya = py(xy, s1), xb = px(xy, s2), yb = py(xy, s2), xc = px(xy, s3),
                yc = py(xy, s3);
    const float ux = xb - xa, uy = yb - ya, vx = xc - xa, vy = yc - ya, wx = xc - xb, wy = yc - yb;
    const float lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy),
                lw = std::sqrt(wx * wx + wy * wy);
    const float c1 = (ux * vx + uy * vy) / (lu * lv);
    // The minus sign turns side u round so that both sides leave s2; without it the result would
    // be the outer angle.
    const float c2 = -(ux * wx + uy * wy) / (lu * lw);
    angles[0] = static_cast<float>(std::acos(static_cast<double>(c1)));
    angles[1] = static_cast<float>(std::acos(static_cast<double>(c2)));
    // Taken by subtraction, which saves a third arc cosine and keeps the sum at pi.
    angles[2] = 3.141593f - angles[0] - angles[1];
}

// Recomputes the whole angle table for the triangles in use and counts the obtuse angles afresh.
// flag only chooses between the two closing messages. The driver compares nobt from one iteration
// to the next to decide when to stop.
void calang(std::int32_t nt, std::int32_t np, std::span<const float> xy,
            std::span<const std::int32_t> simp, std::span<float> angl, std::int32_t flag,
            std::int32_t& nobt) {
    (void)np;
    constexpr float WIDE = 2.0943954f; // just above 120 degrees
    const int imp = printer();
    const std::int32_t bavard = base::iinfo("BAVARD");
    nobt = 0;
    std::int32_t between = 0, wide = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (w3(simp, 1, t) <= 0) continue;
        recompute(xy, simp, angl, t);
        for (std::int32_t i = 1; i <= 3; ++i) {
            const float a = w3(angl, i, t);
            if (a >= AIGU_OBTUSE && a < WIDE) {
                ++between;
                ++nobt;
            } else if (a >= WIDE) {
                ++wide;
                ++nobt;
            }
            if (bavard > 6 && a > AIGU_OBTUSE) {
                // Degrees cut toward zero; an angle never passes pi.
                const std::int32_t degrees = static_cast<std::int32_t>(a * 57.295773f);
                rt::writef(imp, "(' L''ANGLE ',I6,' DU TRIANGLE ',I6,' VAUT ',I6,' DEGRES')", i, t,
                           degrees);
            }
        }
    }
    if (bavard <= 0) return;
    if (flag != 0)
        rt::writef(imp, "(/,' IL Y A ',I6,' ANGLE(S) OBTUS DANS CE MAILLAGE',/)", nobt);
    else
        rt::writef(imp, "(/,' IL RESTE ',I6,' ANGLES OBTUS DANS LE MAILLAGE',/)", nobt);
    if (bavard > 3)
        rt::writef(imp,
                   "(' REPARTI(S) EN ',I6,' ANGLES(S) ENTRE  90 ET 120 DEGRES',/,15X,I6,"
                   "' ANGLES(S) PLUS GRAND')",
                   between, wide);
}

// Writes the triangles in use as records and renumbers their points from 1 in the order they are
// met. nt and np come in as the sizes of the repair tables and go out as the counts of the result,
// so a caller that still needs the old np must save it first.
void aigun2(std::int32_t& nt, std::int32_t& np, std::int32_t& ntri,
            std::span<const std::int32_t> simp, std::span<const std::int32_t> vois,
            std::span<const std::int32_t> elem, std::span<std::int32_t> nop2,
            std::span<std::int32_t> nop5, std::int32_t& lnop5, std::span<const std::int32_t> aigi,
            std::span<std::int32_t> ifro, std::span<std::int32_t> aigp) {
    // The largest ball of an inner point, plus one.
    std::vector<std::int32_t> ball(u(std::max(nt, 1)) + 1);
    std::int32_t most = 0;
    for (std::int32_t p = 1; p <= np; ++p) {
        w1(aigp, p) = 0;
        if (w1(ifro, p) == 0) continue;
        // This pass has to finish before IFRO is cleared below, because ball_of starts from the
        // triangle stored there.
        const std::int32_t n = ball_of(simp, nt, vois, ifro, p, ball);
        most = std::max(most, n + 1);
    }
    std::ranges::fill(ifro, 0);
    // Word 0 keeps the largest ball plus one, so the reference of new point k sits in word k.
    if (!ifro.empty()) ifro[0] = most;

    std::int32_t records = 0, next = 1, spread = 0, nef = 0;
    std::size_t at = 0;
    auto put = [&](std::int32_t v) { word(nop5, static_cast<std::int64_t>(at++), "NOP5") = v; };
    for (std::int32_t t = 1; t <= nt; ++t) {
        if (w3(simp, 1, t) <= 0) continue;
        std::array<std::int32_t, 3> nw{};
        for (std::int32_t j = 1; j <= 3; ++j) {
            const std::int32_t p = w3(simp, j, t);
            // A first triangle 7, 2, 9 becomes 1, 2, 3. A point met in no triangle keeps 0 and
            // drops out of the result.
            if (w1(aigp, p) == 0) {
                w1(aigp, p) = next++;
                if (w1(aigi, p) != 0) word(ifro, w1(aigp, p), "IFRO") = 0;
            }
            nw[u(j - 1)] = w1(aigp, p);
        }
        const bool edges = w7(elem, 2, t) != 0 || w7(elem, 3, t) != 0 || w7(elem, 4, t) != 0;
        const bool vertices = w7(elem, 5, t) != 0 || w7(elem, 6, t) != 0 || w7(elem, 7, t) != 0;
        // 7 counts the kind word, three edges and three vertices; 4 counts the kind word and three
        // vertices. With the seven words before them, a record takes 14, 11 or 7 words, and the
        // driver reserves 14 for each triangle.
        const std::int32_t nref = edges ? 7 : vertices ? 4 : 0;
        put(3);
        put(nref);
        put(w7(elem, 1, t));
        put(3);
        for (const std::int32_t v : nw)
            put(v);
        if (nref != 0) {
            ++nef;
            // Kind 2 announces edges and vertices, kind 3 vertices only, as record_refs expects.
            // The edge rows go out as 4, 2, 3, which undoes the shift made in aigun0.
            put(edges ? 2 : 3);
            if (edges)
                for (const std::int32_t w : {4, 2, 3})
                    put(w7(elem, w, t));
            for (std::int32_t j = 1; j <= 3; ++j) {
                put(w7(elem, 4 + j, t));
                word(ifro, nw[u(j - 1)], "IFRO") = w7(elem, 4 + j, t);
            }
        }
        // The widest gap between point numbers within one triangle: points 1, 5, 3 give 4, and
        // word 24 then gets 5.
        spread = std::max(spread, *std::ranges::max_element(nw) - *std::ranges::min_element(nw));
        ++records;
    }
    // The counts are replaced only now, since the loops above still needed the old ones.
    nt = records;
    np = next - 1;
    ntri = records;
    lnop5 = static_cast<std::int32_t>(at);
    auto w2 = [&](int k) -> std::int32_t& { return word(nop2, k - 1, "NOP2"); };
    w2(5) = nt;
    w2(8) = nt;
    w2(14) = nef;
    w2(15) = np;
    w2(22) = np;
    w2(24) = spread + 1;
    w2(26) = lnop5;
    // The records hold three vertices and no coarse element is kept.
    for (int k = 16; k <= 21; ++k)
        w2(k) = 0;
    w2(25) = 0;
}

// np is the point count from before the renumbering, because the loop runs over old numbers. If
// old point 9 became 3, its coordinates go to words 4 and 5.
void aigun3(std::int32_t np, std::span<const float> aig4, std::span<float> nop4,
            std::span<const std::int32_t> aigp) {
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int32_t k = w1(aigp, p);
        if (k == 0) continue;
        word(nop4, 2 * (static_cast<std::int64_t>(k) - 1), "NOP4") = px(aig4, p);
        word(nop4, 2 * (static_cast<std::int64_t>(k) - 1) + 1, "NOP4") = py(aig4, p);
    }
}

} // namespace ops
