/*
 * Turns a triangulation into quadrangles by pairing triangles along a depth first tree, then
 * writes the leftovers as triangles. qdrglr clears its tables, picks a start with trgdeb, fills
 * the shared-side table with arevoi and walks with an explicit stack in PIL. A triangle is handled
 * after its subtree, when nbfils can tell which children are still free; cquad1 or cquad3 may then
 * take it, sharing tables and counters through Walk. VSB ties the steps together: a non-zero word
 * there means the triangle already belongs to a quadrangle.
 */
#include "gen2d/operators/quad_pairing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/info.h"
#include "gen2d/mesh/word_access.h"
#include "gen2d/operators/quad_cleanup.h"
#include "gen2d/operators/quad_quality.h"
#include "runtime/format.h"

namespace ops {

namespace {

using gen2d::wd;
constexpr const char* kName = "QDRGLR";

// Vertex or side index J + D counted cyclically in 1..3.
std::int32_t cyc3(std::int32_t j, std::int32_t d) {
    // Stays in range as long as J - 1 + D is not negative: J = 3, D = 1 gives 3 % 3 + 1 = 1.
    return (j - 1 + d) % 3 + 1;
}

std::int32_t tri_word(std::span<const std::int32_t> a, std::int32_t t, std::int32_t j) {
    return wd(a, 3LL * t - 3 + j, kName);
}
std::int32_t vertex(std::span<const std::int32_t> geo, std::int32_t t, std::int32_t j) {
    return std::abs(tri_word(geo, t, j));
}

std::int32_t& ball_count(std::span<std::int32_t> noe, std::int32_t p) {
    // Point P owns the ten words from 10(P - 1) + 1: for P = 3 the count is word 21 and the
    // elements are words 22 to 30.
    return wd(noe, static_cast<std::int64_t>(kBallWords) * (p - 1) + 1, kName);
}

// Room for ADD more elements in the ball of every point of PTS.
bool ball_room(std::span<std::int32_t> noe, std::span<const std::int32_t> pts, std::int32_t add) {
    for (const std::int32_t p : pts)
        if (ball_count(noe, p) + add > kBallWords - 1) return false;
    return true;
}

// E enters the ball of P. A full record keeps its nine entries and only counts the element:
// the count stays the number of elements that contain P, and a count above nine tells the
// clean-up passes that the record does not list them all (the merges check the room first).
void ball_add(std::span<std::int32_t> noe, std::int32_t p, std::int32_t e) {
    std::int32_t& c = ball_count(noe, p);
    ++c;
    if (c <= kBallWords - 1)
        wd(noe, static_cast<std::int64_t>(kBallWords) * (p - 1) + 1 + c, kName) = e;
}

void put_element(std::span<std::int32_t> qua, std::int32_t e,
                 const std::array<std::int32_t, 4>& v) {
    for (std::int32_t j = 1; j <= 4; ++j)
        wd(qua, 4LL * e - 4 + j, kName) = v[static_cast<std::size_t>(j - 1)];
}

// NP and NQ are references to the caller's counters, so what the walk adds is seen at once by
// qdrglr; NPCAP is the largest NP that cquad3 may reach.
struct Walk {
    std::span<const std::int32_t> geo, voi;
    const PairingTables& w;
    std::span<float> cor;
    std::int32_t npcap;
    std::int32_t& np;
    std::int32_t& nq;
};

// T merged with its only free child C across side J.
void cquad1(Walk& s, std::int32_t t, std::int32_t j) {
    const std::int32_t c = tri_word(s.voi, t, j);
    const std::int32_t k = tri_word(std::span<const std::int32_t>(s.w.avo), t, j);
    if (c < 1 || k < 1 || k > 3) return;
    // The far vertex K of C goes between the two ends of the shared side. With J = 1 the corners
    // are T1, T2, CK, T3, which keeps the direction of T.
    const std::array<std::int32_t, 4> cand = {vertex(s.geo, t, j), vertex(s.geo, t, cyc3(j, 1)),
                                              vertex(s.geo, c, k), vertex(s.geo, t, cyc3(j, 2))};
    const std::array<std::int32_t, 4> outer = {
        tri_word(s.voi, t, cyc3(j, 1)), tri_word(s.voi, t, cyc3(j, 2)),
        tri_word(s.voi, c, cyc3(k, 1)), tri_word(s.voi, c, cyc3(k, 2))};
    std::int32_t onboundary = 0;
    for (const std::int32_t n : outer)
        if (n < 1) ++onboundary;
    // With two or more outer sides on the boundary the shape is tested before any table changes,
    // and a status other than 0 leaves T and C free. T can still be taken by its own parent, while
    // C, already left by the walk, stays a triangle.
    if (onboundary >= 2) {
        float q = 0.0f;
        std::int32_t istat = 0;
        meselq(std::span<const float>(s.cor.data(), 2 * static_cast<std::size_t>(s.np)), cand, 1, q,
               istat);
        if (istat != 0) return;
    }
    if (!ball_room(s.w.noe, cand, 1)) return;
    ++s.nq;
    put_element(s.w.qua, s.nq, cand);
    wd(s.w.vsb, t, kName) = j;
    wd(s.w.vsb, c, kName) = k;
    for (const std::int32_t p : cand)
        ball_add(s.w.noe, p, s.nq);
}

// T split into three quadrangles around its centroid, each with one of its neighbours (its two
// free children and its parent). A neighbour already taken (a sibling's split may have taken
// the parent) or missing leaves T free, as does a ball without room: every triangle ends in
// exactly one element.
void cquad3(Walk& s, std::int32_t t) {
    // All the tests come before the first write, so an early return leaves NP, NQ and the tables
    // as they were.
    if (s.np + 1 > s.npcap) return;
    std::array<std::int32_t, 3> nb{}, kk{};
    for (std::int32_t e = 1; e <= 3; ++e) {
        const std::int32_t c = tri_word(s.voi, t, e);
        const std::int32_t k = tri_word(std::span<const std::int32_t>(s.w.avo), t, e);
        if (c < 1 || k < 1 || k > 3 || wd(s.w.vsb, c, kName) != 0) return;
        nb[static_cast<std::size_t>(e - 1)] = c;
        kk[static_cast<std::size_t>(e - 1)] = k;
    }
    const std::array<std::int32_t, 3> tv = {vertex(s.geo, t, 1), vertex(s.geo, t, 2),
                                            vertex(s.geo, t, 3)};
    // Each vertex of T belongs to two of the three quadrangles and each apex to one, hence room
    // for 2 here and for 1 below.
    if (!ball_room(s.w.noe, tv, 2)) return;
    for (std::size_t e = 0; e < 3; ++e) {
        const std::array<std::int32_t, 1> apex = {vertex(s.geo, nb[e], kk[e])};
        if (!ball_room(s.w.noe, apex, 1)) return;
    }
    ++s.np;
    const std::int32_t p = s.np;
    float x = 0.0f, y = 0.0f;
    for (const std::int32_t v : tv) {
        x += wd(s.cor, 2LL * v - 1, kName);
        y += wd(s.cor, 2LL * v, kName);
    }
    wd(s.cor, 2LL * p - 1, kName) = x / 3.0f;
    wd(s.cor, 2LL * p, kName) = y / 3.0f;
    wd(s.w.noe, static_cast<std::int64_t>(kBallWords) * (p - 1) + 1, kName) = 0;
    for (std::int32_t e = 1; e <= 3; ++e) {
        const std::int32_t c = nb[static_cast<std::size_t>(e - 1)];
        const std::int32_t k = kk[static_cast<std::size_t>(e - 1)];
        ++s.nq;
        // C runs along the shared side in the opposite direction, so vertex K + 1 of C is vertex E
        // + 2 of T. For E = 1 the corners are the centroid, T2, the apex of C and T3.
        const std::array<std::int32_t, 4> q = {p, vertex(s.geo, t, cyc3(e, 1)), vertex(s.geo, c, k),
                                               vertex(s.geo, c, cyc3(k, 1))};
        put_element(s.w.qua, s.nq, q);
        // Marking the parent too makes nbfils return 0 for it later, so it is not merged a second
        // time.
        wd(s.w.vsb, c, kName) = k;
        for (const std::int32_t v : q)
            ball_add(s.w.noe, v, s.nq);
    }
    wd(s.w.vsb, t, kName) = 4;
}

} // namespace

std::int32_t trgdeb(std::int32_t nt, std::span<const std::int32_t> voi,
                    std::span<const std::int32_t> mar) {
    // The whole list is searched for two boundary sides before one is accepted. Triangles with a
    // non-zero MAR are passed over, and three boundary sides match neither search. The last resort
    // is triangle 1 whatever its mark, or 0 when there are no triangles.
    for (const std::int32_t want : {2, 1}) {
        for (std::int32_t t = 1; t <= nt; ++t) {
            if (wd(mar, t, "TRGDEB") != 0) continue;
            std::int32_t free_sides = 0;
            for (std::int32_t j = 1; j <= 3; ++j)
                if (wd(voi, 3LL * t - 3 + j, "TRGDEB") < 1) ++free_sides;
            if (free_sides == want) return t;
        }
    }
    return nt >= 1 ? 1 : 0;
}

void arevoi(std::int32_t nt, std::span<const std::int32_t> geo, std::span<const std::int32_t> voi,
            std::span<std::int32_t> avo) {
    for (std::int32_t t = 1; t <= nt; ++t) {
        for (std::int32_t j = 1; j <= 3; ++j) {
            const std::int32_t n = wd(voi, 3LL * t - 3 + j, "AREVOI");
            std::int32_t& a = wd(avo, 3LL * t - 3 + j, "AREVOI");
            if (n < 1 || n > nt) {
                a = 0;
                continue;
            }
            // Side J of T runs from vertex J + 1 to J + 2, and a neighbour turned the same way
            // runs along it backwards, so this vertex lies two places after the wanted side A.
            // Found at vertex 1 of N it gives A = 2, at vertex 2 it gives 3. The last case is
            // assumed without a comparison, so GEO and VOI must agree.
            const std::int32_t v = std::abs(wd(geo, 3LL * t - 3 + cyc3(j, 1), "AREVOI"));
            if (v == std::abs(wd(geo, 3LL * n - 2, "AREVOI")))
                a = 2;
            else if (v == std::abs(wd(geo, 3LL * n - 1, "AREVOI")))
                a = 3;
            else
                a = 1;
        }
    }
}

std::int32_t nbfils(std::int32_t t, std::span<const std::int32_t> voi,
                    std::span<const std::int32_t> mar, std::span<const std::int32_t> vsb,
                    std::int32_t& jlast) {
    jlast = 0;
    if (wd(vsb, t, "NBFILS") != 0) return 0;
    std::int32_t n = 0;
    for (std::int32_t j = 1; j <= 3; ++j) {
        const std::int32_t c = wd(voi, 3LL * t - 3 + j, "NBFILS");
        if (c < 1 || static_cast<std::size_t>(c) > mar.size()) continue;
        if (wd(mar, c, "NBFILS") == t && wd(vsb, c, "NBFILS") == 0) {
            ++n;
            jlast = j;
        }
    }
    return n;
}

void qdrglr(std::int32_t nb1, std::int32_t nb2, std::int32_t& np, std::int32_t npmax,
            std::span<float> cor, std::int32_t& nt, std::span<const std::int32_t> geo,
            std::span<const std::int32_t> voi, std::int32_t& nq, const PairingTables& w) {
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    // The centroids go no further than the point capacity and the room of the coordinates.
    const std::int64_t room = static_cast<std::int64_t>(cor.size()) / 2;
    // NPMAX 100, 240 coordinate values and 900 ball words give min(100, 120, 90) = 90.
    const std::int32_t npcap = static_cast<std::int32_t>(std::min<std::int64_t>(
        {npmax, room, static_cast<std::int64_t>(w.noe.size()) / kBallWords}));
    for (std::int64_t k = 1; k <= 4LL * nt; ++k)
        wd(w.qua, k, kName) = 0;
    for (std::int32_t t = 1; t <= nt; ++t) {
        wd(w.vsb, t, kName) = 0;
        wd(w.mar, t, kName) = 0;
    }
    for (auto& word : w.noe)
        word = 0;
    nq = 0;
    if (nt < 1) {
        nt = 0;
    } else {
        const std::int32_t start = trgdeb(nt, voi, w.mar);
        wd(w.mar, start, kName) = -1;
        arevoi(nt, geo, voi, w.avo);
        Walk s{geo, voi, w, cor, npcap, np, nq};
        // The walk: records (side, triangle, tries); each triangle is pushed once.
        std::int64_t depth = 1;
        wd(w.pil, 1, kName) = 3;
        wd(w.pil, 2, kName) = start;
        wd(w.pil, 3, kName) = 0;
        while (depth > 0) {
            std::int32_t& side = wd(w.pil, 3 * depth - 2, kName);
            const std::int32_t t = wd(w.pil, 3 * depth - 1, kName);
            std::int32_t& tries = wd(w.pil, 3 * depth, kName);
            ++tries;
            if (tries <= 3) {
                // The start triangle's stored side 3 makes side 1 its first try. A child stores
                // the side it was entered by, so its two other sides come first and the third try
                // meets the parent, already marked.
                side = side % 3 + 1;
                const std::int32_t n = tri_word(voi, t, side);
                if (n >= 1 && n <= nt && wd(w.mar, n, kName) == 0) {
                    // The mark is set at the push, which keeps a triangle from entering the stack
                    // twice and bounds PIL at 3 NT words.
                    wd(w.mar, n, kName) = t;
                    const std::int32_t entry =
                        tri_word(std::span<const std::int32_t>(w.avo), t, side);
                    ++depth;
                    wd(w.pil, 3 * depth - 2, kName) = entry;
                    wd(w.pil, 3 * depth - 1, kName) = n;
                    wd(w.pil, 3 * depth, kName) = 0;
                }
                continue;
            }
            std::int32_t jlast = 0;
            const std::int32_t children = nbfils(t, voi, w.mar, w.vsb, jlast);
            // With one free child, T and the child merge. With two, the split also consumes the
            // parent, which the start triangle does not have; at depths 2 and 3 T is left free and
            // its parent may still take it.
            if (children == 1)
                cquad1(s, t, jlast);
            else if (children == 2 && depth >= 4)
                cquad3(s, t);
            --depth;
        }
        // The triangles left single follow the quadrangles.
        std::int32_t ne = nq;
        // A merge turns two triangles into one element and a split turns four into three, so NE
        // cannot pass NT. Ten triangles with one split and two merges give 3 + 2 quadrangles and 2
        // triangles, NE = 7.
        for (std::int32_t t = 1; t <= nt; ++t) {
            if (wd(w.vsb, t, kName) != 0) continue;
            ++ne;
            const std::array<std::int32_t, 4> v = {vertex(geo, t, 1), vertex(geo, t, 2),
                                                   vertex(geo, t, 3), 0};
            put_element(w.qua, ne, v);
            for (std::size_t j = 0; j < 3; ++j)
                ball_add(w.noe, v[j], ne);
        }
        // The clean-up passes.
        suppr2(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe, w.mpt, w.els, w.nno);
        for (int round = 1; round <= 2; ++round) {
            suppr1(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe, w.mpt, w.els, w.nno);
            suppr3(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe, w.mpt, w.els, w.mel, w.nno);
            suppr4(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe);
            suppr5(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe, w.mpt, w.els, w.nno);
        }
        suppr6(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe, w.mpt, w.els, w.nno, w.mel);
        suppr2(nb1, nb2, np, npmax, cor, nt, ne, w.qua, nq, w.noe, w.mpt, w.els, w.nno);
        // From here NT counts elements of both kinds, which is why the triangles are printed as NT
        // - NQ.
        nt = ne;
    }
    if (bavard > 1) {
        rt::writef(imp, "(/,A)", " ------  MAILLAGE FINAL                   ------ ");
        rt::writef(imp, "(A,I6)", " NOMBRE DE POINTS                        (NP) : ", np);
        rt::writef(imp, "(A,I6)", " NOMBRE DE TRIANGLES                   (NTRI) : ", nt - nq);
        rt::writef(imp, "(A,I6)", " NOMBRE DE QUADRANGLES                 (NQUA) : ", nq);
    }
}

} // namespace ops
