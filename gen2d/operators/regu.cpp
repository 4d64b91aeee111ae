/*
 * Smooths a plane mesh by moving one free point at a time and undoing the moves that spoil the
 * elements around it. The entry point is regma2: it loads the mesh, checks it, and has nbelpo and
 * numel build the list of elements around each point. One array, NPOI, carries the state between
 * the steps: first a count of occurrences, then a position in NUME, with 0 for a point that must
 * stay. So nbelpo, numel, nufr and regbar have to run in that order. Only the coordinates are
 * recomputed, in a work array that takes the place of NOP4 at the end.
 */
#include "gen2d/operators/regu.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "gen2d/mesh/array_services.h"
#include "gen2d/operators/edge_face_tables.h"
#include "gen2d/operators/frame.h"
#include "gen2d/operators/quad_quality.h"
#include "gen2d/triangulate/kernel.h"
#include "runtime/format.h"

namespace ops {

namespace {

// Does not return, so the checks that call it need no else branch after them.
[[noreturn]] void refuse(const char* message) {
    rt::writef(printer(), "(A)", message);
    base::stop_error();
}

std::size_t u(std::int64_t i) {
    return static_cast<std::size_t>(i);
}

// The vertex references of a record: the last reference words of its kind (edges come before
// the vertices in kinds 1 and 2; a plane element has no faces). 0 where the record has none.
std::array<std::int32_t, 4> vertex_refs(std::span<const std::int32_t> n5, const RecordView& r) {
    // The zeros set here are also the answer for a record that is too short or of another kind, so
    // the caller can test four words without asking whether they exist.
    std::array<std::int32_t, 4> refs{};
    if (r.iref == 0 || r.nno < 1 || r.nno > 4) return refs;
    const std::int32_t nv = r.nno;
    // For a triangle of kind 1 the three edge references are skipped and the next three words are
    // read. The length test then asks for NREF of at least 7, because NREF also counts the word
    // before the first reference.
    const std::int32_t skip = r.kind == 3 ? 0 : (r.kind == 1 || r.kind == 2) ? nv : -1;
    if (skip < 0 || r.nref - 1 < skip + nv) return refs;
    for (std::int32_t j = 0; j < nv; ++j)
        refs[u(j)] = n5[u(r.iref + skip + j)];
    return refs;
}

// The points of a record of the walk.
std::span<const std::int32_t> points_of(std::span<const std::int32_t> n5, const RecordView& r) {
    // IPO counts from 1 and a span from 0, hence the shift. The result is a view into the records,
    // not a copy.
    return n5.subspan(u(r.ipo - 1), u(r.npo));
}

// A quadrangle of XY turns counter-clockwise without crossing itself: one of its corners at most
// does not turn left.
bool unfolded(std::span<const float> xy, const std::array<std::int32_t, 4>& qua) {
    // Each corner is tested by the cross product of the edge that arrives and the edge that
    // leaves. The unit square taken counter-clockwise gives four positive turns. The order (0,0),
    // (1,1), (1,0), (0,1) crosses itself and gives two negative ones, so it fails, and a clockwise
    // square gives four. One bad corner is accepted because a concave quadrangle that does not
    // cross itself has exactly one.
    std::int32_t reentrant = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // Adding 3 modulo 4 steps back one corner without going negative: for k = 0 the corner
        // before is number 3.
        const std::size_t a = 2 * u(qua[(k + 3) % 4] - 1), b = 2 * u(qua[k] - 1),
                          c = 2 * u(qua[(k + 1) % 4] - 1);
        const float turn =
            (xy[b] - xy[a]) * (xy[c + 1] - xy[b + 1]) - (xy[b + 1] - xy[a + 1]) * (xy[c] - xy[b]);
        // Written as a negation so that a straight corner, whose turn is 0, counts as not turning
        // left.
        if (!(turn > 0.0f)) ++reentrant;
    }
    return reentrant <= 1;
}

// Quality of element E of NPEL on XY (2 per point): mesele for a triangle, meselq for a
// quadrangle. POSITIVE tells whether a triangle turns counter-clockwise, or a quadrangle
// without crossing itself.
float element_quality(std::span<const float> xy, std::span<const std::int32_t> npel, std::int32_t e,
                      bool& positive) {
    // Element E owns five words of NPEL: element 1 starts at index 0, element 2 at index 5. The
    // first holds the code, the others the point numbers.
    const std::size_t b = 5 * u(e) - 5;
    float q = 0.0f;
    std::int32_t istat = 0;
    if (npel[b] == 3) {
        const std::array<std::int32_t, 3> geo = {npel[b + 1], npel[b + 2], npel[b + 3]};
        float area = 0.0f;
        // For a triangle the status returned by mesele decides POSITIVE. For a quadrangle the
        // status of meselq is not used, and the corner test decides instead.
        tri::mesele(xy, geo, 1, q, area, istat);
        positive = istat == 0;
    } else {
        const std::array<std::int32_t, 4> qua = {npel[b + 1], npel[b + 2], npel[b + 3],
                                                 npel[b + 4]};
        meselq(xy, qua, 1, q, istat);
        positive = unfolded(xy, qua);
    }
    return q;
}

// The extreme values of 1/quality over every element and their spread over ten bins.
void statistics(std::span<const float> xy, std::span<const std::int32_t> npel, std::int32_t ne,
                bool before) {
    // The bins hold 1/quality and are open below and closed above: ]0,1], ]1,2] and so on, the
    // tenth taking everything above 9. A quality of 0.4 gives 2.5 and goes to the third bin.
    std::array<std::int32_t, 10> count{};
    float vmin = 1.0e10f, vmax = 0.0f;
    for (std::int32_t e = 1; e <= ne; ++e) {
        bool positive = true;
        const float q = element_quality(xy, npel, e, positive);
        // A quality of 0 has no inverse, so such an element enters neither the bins nor the
        // extremes. If every element is like that, the extremes are printed with their starting
        // values.
        if (q == 0.0f) continue;
        const float v = 1.0f / q;
        for (int k = 0; k < 10; ++k) {
            const float lo = static_cast<float>(k),
                        hi = k == 9 ? 1.0e10f : static_cast<float>(k + 1);
            if (lo < v && v <= hi) {
                ++count[u(k)];
                break;
            }
        }
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
    }
    const int imp = printer();
    rt::writef(imp,
               before ? "(' QUALITES EXTREMES AVANT REGULARISATION : ',F15.7,1X,F15.7)"
                      : "(' QUALITES EXTREMES APRES REGULARISATION : ',F15.7,1X,F15.7)",
               vmin, vmax);
    rt::writef(imp, "(' REPARTITION PAR TRANCHE : ',5I8,/,27X,5I8,/,/)", count[0], count[1],
               count[2], count[3], count[4], count[5], count[6], count[7], count[8], count[9]);
}

} // namespace

void nbelpo(base::SuperArray& M, base::Alnopo& table, std::int32_t np, std::int32_t ne,
            std::span<std::int32_t> npoi, std::span<std::int32_t> npel) {
    // The counts are built by adding 1, so they must start at 0. The zeros in NPEL also fill the
    // fourth point of a triangle.
    std::ranges::fill(npoi, 0);
    std::ranges::fill(npel, 0);
    Nop2 nop2 = nopo_nop2(M, table, "NBELPO");
    const auto n5 = nopo_array(M, table, 5, "NBELPO");
    walk_nop5(n5, ne, nop2(26), 1, "NBELPO", [&](std::int32_t e, const RecordView& r) {
        const std::size_t b = 5 * u(e) - 5;
        npel[b] = r.code;
        const auto pts = points_of(n5, r);
        // The limit of four keeps a record with more points from writing into the five words of
        // the next element.
        for (std::size_t j = 0; j < pts.size() && j < 4; ++j) {
            const std::int32_t p = pts[j];
            // The later steps use the point numbers as indices without testing them again, so a
            // number out of range has to stop the run here.
            if (p < 1 || p > np) {
                rt::writef(printer(),
                           "(' %% ERREUR NBELPO : L''ELEMENT ',I6,' A UN POINT HORS DU MAILLAGE ',"
                           "I12)",
                           e, p);
                base::stop_error();
            }
            npel[b + 1 + j] = p;
            // Occurrences are counted, not distinct elements. numel walks the same records in the
            // same way and so needs exactly this number of slots.
            ++npoi[u(p - 1)];
        }
    });
}

void numel(base::SuperArray& M, base::Alnopo& table, std::span<std::int32_t> npoi,
           std::span<std::int32_t> sdel, std::int32_t np, std::int32_t ne, std::int32_t total,
           std::span<std::int32_t> nume) {
    (void)total;
    // A 0 in a list marks a slot still free, which the search below relies on.
    std::ranges::fill(nume, 0);
    std::int64_t at = 1;
    for (std::int32_t p = 1; p <= np; ++p) {
        // The count is read before its word is overwritten by the position. With counts 2 and 3,
        // point 1 gets position 1 and point 2 position 4: NUME(1) = 2, NUME(4) = 3, and seven
        // words are used in all, one count word per point plus the five occurrences.
        const std::int32_t n = npoi[u(p - 1)];
        npoi[u(p - 1)] = static_cast<std::int32_t>(at);
        nume[u(at - 1)] = n;
        at += 1 + n;
    }
    Nop2 nop2 = nopo_nop2(M, table, "NUMEL");
    const auto n5 = nopo_array(M, table, 5, "NUMEL");
    walk_nop5(n5, ne, nop2(26), 1, "NUMEL", [&](std::int32_t e, const RecordView& r) {
        sdel[u(e - 1)] = r.sd;
        const auto pts = points_of(n5, r);
        const auto refs = vertex_refs(n5, r);
        for (std::size_t j = 0; j < pts.size() && j < 4; ++j) {
            const std::int32_t p = pts[j];
            // One nonzero reference in one element is enough to fix the point. What was already
            // entered in its list stays there unused, and later elements find position 0 and pass
            // on.
            if (refs[j] != 0) {
                npoi[u(p - 1)] = 0;
                continue;
            }
            const std::int32_t pos = npoi[u(p - 1)];
            if (pos == 0) continue;
            const std::int32_t n = nume[u(pos - 1)];
            std::int32_t k = 1;
            // Looks for the first free slot after the count word, so elements enter a list in the
            // order of the walk.
            while (k <= n && nume[u(pos - 1 + k)] != 0)
                ++k;
            // A full list means this walk met the point more often than nbelpo did. Writing on
            // would overwrite the count word of the next point.
            if (k > n) refuse(" %% ERREUR NUMEL");
            nume[u(pos - 1 + k)] = e;
        }
    });
    // A point between two sub-domains stays where it is.
    for (std::int32_t p = 1; p <= np; ++p) {
        const std::int32_t pos = npoi[u(p - 1)];
        if (pos == 0) continue;
        const std::int32_t n = nume[u(pos - 1)];
        const std::int32_t first = nume[u(pos)];
        // Comparing with the first element is enough: if all the others share its sub-domain, they
        // share it with each other.
        for (std::int32_t k = 2; k <= n; ++k) {
            const std::int32_t e = nume[u(pos - 1 + k)];
            if (first != 0 && e != 0 && sdel[u(e - 1)] != sdel[u(first - 1)]) {
                npoi[u(p - 1)] = 0;
                break;
            }
        }
    }
}

void nufr(std::span<const std::int32_t> nare, std::int32_t nedges, std::span<const std::int32_t> ns,
          std::int32_t np, std::span<std::int32_t> npoi, std::span<const std::int32_t> list,
          std::int32_t count) {
    // NS gives the first edge of the chain of point I. In the pair of edge G the first word is the
    // next edge of the chain and the second, when positive, is the other end of a boundary edge.
    // Both ends are fixed at once, since the edge is found only in the chain of one of them.
    for (std::int32_t i = 1; i <= np; ++i) {
        std::int32_t g = ns[u(i - 1)];
        // A chain is never longer than the table; a longer walk would be a broken table.
        for (std::int32_t steps = 0; g > 0 && g <= nedges && steps < nedges; ++steps) {
            const std::int32_t j = nare[u(2 * g - 1)];
            if (j > 0) {
                npoi[u(i - 1)] = 0;
                if (j <= np) npoi[u(j - 1)] = 0;
            }
            g = nare[u(2 * g - 2)];
        }
    }
    // A negative COUNT gives no listed point, and one larger than the list is cut to its length.
    const std::int32_t n =
        std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(list.size()));
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t p = list[u(k)];
        // Numbers outside 1 to NP are passed over silently, so the caller may give a list that is
        // not cut to this mesh.
        if (p >= 1 && p <= np) npoi[u(p - 1)] = 0;
    }
    if (print_level() < 0) {
        const int imp = printer();
        rt::writef(imp, "(A)", " SP NUFR : LISTE DES POINTS DE LA FRONTIERE :");
        // The printed list holds every point with position 0, so it also shows those numel fixed
        // for a reference or a sub-domain, not only the boundary.
        for (std::int32_t p = 1; p <= np; ++p)
            if (npoi[u(p - 1)] == 0) rt::writef(imp, "(8X,I6)", p);
    }
}

void regbar(std::span<const float> nop4, std::span<const std::int32_t> nume,
            std::span<const std::int32_t> npoi, std::int32_t np, std::span<const std::int32_t> npel,
            std::int32_t ne, std::int32_t ndim, std::int32_t niter, std::span<float> coor) {
    // NOP4 is only read here. The sweeps then work in place on COOR, so a moved point is seen at
    // once by the points after it, and the result depends on the numbering.
    std::copy_n(nop4.begin(), u(ndim) * u(np), coor.begin());
    const bool stats = print_level() > 3;
    if (stats) statistics(coor, npel, ne, true);
    // The worst triangle and the worst quadrangle of a ball; a triangle that turns the wrong
    // way round, or a quadrangle that comes to cross itself, counts as worse whatever the
    // minima say.
    struct Ball {
        // A minimum has a meaning only when its flag is set; the zeros are not qualities.
        bool any_tri = false, any_quad = false;
        float tmin = 0.0f, qmin = 0.0f;
    };
    // One entry per slot of the current point's list, filled by the pass before the move and read
    // by the pass after it. The two calls of measure must therefore come in this order and for the
    // same point.
    std::vector<char> was_positive;
    auto measure = [&](std::int32_t pos, std::int32_t n, bool record, bool& inverted) {
        Ball b;
        inverted = false;
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t e = nume[u(pos - 1 + k)];
            if (e < 1) continue;
            bool positive = true;
            const float q = element_quality(coor, npel, e, positive);
            // Only an element that turned the right way before the move can set INVERTED. One that
            // was already wrong does not block the move, so a point in a badly folded region can
            // still be freed.
            if (record)
                was_positive[u(k - 1)] = positive;
            else if (was_positive[u(k - 1)] && !positive)
                inverted = true;
            if (npel[5 * u(e) - 5] == 3) {
                // The first triangle sets the minimum and the next ones lower it. Triangles and
                // quadrangles are kept apart because their qualities come from different measures.
                b.tmin = b.any_tri ? std::min(b.tmin, q) : q;
                b.any_tri = true;
            } else {
                b.qmin = b.any_quad ? std::min(b.qmin, q) : q;
                b.any_quad = true;
            }
        }
        return b;
    };
    // With NITER of 0 or less no sweep runs and COOR stays the plain copy.
    for (std::int32_t it = 0; it < niter; ++it) {
        for (std::int32_t p = 1; p <= np; ++p) {
            const std::int32_t pos = npoi[u(p - 1)];
            if (pos == 0) continue;
            const std::int32_t n = nume[u(pos - 1)];
            if (n <= 0) continue;
            was_positive.assign(u(n), 0);
            float sx = 0.0f, sy = 0.0f;
            std::int32_t used = 0;
            for (std::int32_t k = 1; k <= n; ++k) {
                const std::int32_t e = nume[u(pos - 1 + k)];
                if (e < 1) continue;
                const std::size_t b = 5 * u(e) - 5;
                const std::int32_t nv = npel[b] == 3 ? 3 : 4;
                // The corners are read from COOR, so the sum already takes in the moves made
                // earlier in the sweep.
                float cx = 0.0f, cy = 0.0f;
                for (std::int32_t j = 1; j <= nv; ++j) {
                    const std::int32_t v = npel[b + u(j)];
                    cx += coor[u(ndim) * u(v - 1)];
                    cy += coor[u(ndim) * u(v - 1) + 1];
                }
                // The moving point is a corner of each element, so it is part of each centre,
                // which shortens the step. For the quadrangle (0,0), (2,0), (2,2), (0,2) with the
                // point at the origin, both sums are 4 and the centre is (0.8, 0.8), nearer the
                // point than the plain mean (1, 1).
                if (nv == 3) {
                    cx /= 3.0f;
                    cy /= 3.0f;
                } else {
                    // The moving point weighs twice in the centre of a quadrangle.
                    cx = (cx + coor[u(ndim) * u(p - 1)]) / 5.0f;
                    cy = (cy + coor[u(ndim) * u(p - 1) + 1]) / 5.0f;
                }
                sx += cx;
                sy += cy;
                ++used;
            }
            if (used == 0) continue;
            bool inverted = false;
            // The state before the move has to be taken now, because measure reads the coordinates
            // from COOR and the lines below overwrite them.
            const Ball before = measure(pos, n, true, inverted);
            // X and Y refer to the words of COOR itself, so the assignment below moves the point
            // for the second measure.
            float& x = coor[u(ndim) * u(p - 1)];
            float& y = coor[u(ndim) * u(p - 1) + 1];
            const float x0 = x, y0 = y;
            x = sx / static_cast<float>(used);
            y = sy / static_cast<float>(used);
            const Ball after = measure(pos, n, false, inverted);
            // Kept only when neither the worst triangle nor the worst quadrangle gets worse.
            const bool keep = !inverted && (!before.any_tri || after.tmin >= before.tmin) &&
                              (!before.any_quad || after.qmin >= before.qmin);
            // An equal minimum keeps the move. If the worst triangle goes from 0.5 to 0.6 but the
            // worst quadrangle from 0.40 to 0.39, the move is undone, since a gain in one kind
            // does not pay for a loss in the other.
            if (!keep) {
                x = x0;
                y = y0;
            }
        }
    }
    if (stats) statistics(coor, npel, ne, false);
}

// Everything is computed in work arrays while the input level is only read. The output level is
// cleared and filled once the smoothing is done, so LEVEL2 may equal LEVEL1.
void regma2(base::SuperArray& M, std::int32_t nf1, std::int32_t level1, std::int32_t nf2,
            std::int32_t level2, std::int32_t niter, std::span<const std::int32_t> list,
            std::int32_t count) {
    const int imp = printer();
    const std::int32_t bavard = print_level();
    if (bavard > 2) rt::writef(imp, "(/,1X,78('&'),/,' MODULE REGMA2 : ',/,1X,78('&'),/)");
    base::Alnopo& table = base::alnopo;
    restore_nopo(M, nf1, level1, table);
    Nop2 nop2 = nopo_nop2(M, table, "REGMA2");
    const std::int32_t ndim = nop2(1), ncopnp = nop2(4), ne = nop2(5), ntri = nop2(8),
                       nqua = nop2(9), np = nop2(22), lnop5 = nop2(26), ntacoo = nop2(27);

    // The checks on the input, all of them before the output level is touched.
    if (ntri + nqua != ne) refuse(" %% ERREUR REGMA2 : LES ELEMENTS DOIVENT ETRE 2D");
    if (ncopnp != 1) refuse(" %% ERREUR REGMA2 : NOEUDS ET POINTS NE COINCIDENT PAS PARTOUT");
    if (ntacoo != 1) refuse(" %% ERREUR REGMA2 : LES COORDONNEES DOIVENT ETRE CARTESIENNES");
    if (ndim != 2) {
        rt::writef(imp, "(' %% ERREUR REGMA2 : DIMENSION',I6,' NON TRAITEE.')", ndim);
        base::stop_error();
    }
    if (nop2(23) != 2)
        refuse(" %% ERREUR REGMA2 : LES COORDONNEES DOIVENT ETRE DES REELS SIMPLE PRECISION.");
    // The product is formed in 64 bits, so a large NP cannot overflow and slip past the test.
    if (np < 0 || static_cast<std::int64_t>(ndim) * np > table.len(4))
        refuse(" %% ERREUR REGMA2 : LE TABLEAU NOP4 NE CONTIENT PAS TOUS LES POINTS.");
    const auto n5 = nopo_array(M, table, 5, "REGMA2");
    std::int64_t edges = 0;
    walk_nop5(n5, ne, lnop5, 1, "REGMA2", [&](std::int32_t e, const RecordView& r) {
        // The counts of NOP2 may not tell the truth: every record is looked at.
        if (!((r.code == 3 && r.nno == 3) || (r.code == 4 && r.nno == 4))) {
            rt::writef(imp,
                       "(' %% ERREUR REGMA2 : L''ELEMENT ',I6,' N''EST NI UN ',"
                       "'TRIANGLE, NI UN QUADRANGLE')",
                       e);
            base::stop_error();
        }
        // Each element adds its number of sides, so an edge shared by two elements counts twice.
        // Two triangles with a common side give 6 for 5 edges, which makes the sum an upper bound.
        edges += r.nno;
    });

    // The copy of NOP5 that becomes the new level's, the element lists and the fixed points.
    std::int32_t iexist = 0, a5 = 0, a4 = 0;
    // The length is raised to 1 so that no empty array is asked for, while the copy below moves
    // the true number of words.
    base::readre(1, "NPT5", a5, std::max(lnop5, 1), M, iexist);
    base::trtata(M, table.addr(5), a5, lnop5);
    std::vector<std::int32_t> npoi(u(np)), npel(5 * u(ne));
    nbelpo(M, table, np, ne, npoi, npel);
    std::int64_t total = 0;
    for (const std::int32_t n : npoi)
        total += n;
    // One count word per point plus one word per occurrence, the layout numel lays out.
    std::vector<std::int32_t> nume(u(np + total)), sdel(u(ne));
    numel(M, table, npoi, sdel, np, ne, static_cast<std::int32_t>(total), nume);
    sdel.clear();
    // Room for every edge of every element: the table never runs out.
    std::vector<std::int32_t> ns(u(std::max(np, 1))), nare(2 * u(std::max<std::int64_t>(edges, 1)));
    // LARE goes into caret2 as the room of the table in edges, and nufr then uses it as the limit
    // for the chain links.
    std::int32_t lare = static_cast<std::int32_t>(edges);
    caret2(M, table, nare, lare, ns);
    nufr(nare, lare, ns, np, npoi, list, count);
    nare.clear();
    ns.clear();

    const std::int32_t len4 = std::max(table.len(4), 1);
    base::readre(2, "COOR", a4, len4, M, iexist);
    // The whole of NOP4 is copied first, so that words beyond the NP points keep their values;
    // regbar then writes only the NDIM * NP words of the points.
    base::trtata(M, table.addr(4), a4, table.len(4));
    regbar(M.reals(table.addr(4), static_cast<std::int64_t>(ndim) * np), nume, npoi, np, npel, ne,
           ndim, niter, M.reals(a4, static_cast<std::int64_t>(ndim) * np));

    // The output level: NOP0 to NOP3 of the input, the new coordinates and the copied records.
    if (level2 != level1) {
        destroy_output(M, level2, false, table);
        copy_nopo(M, 4, level1, level2, table);
    }
    // The name is read from TABLE when the function is called, hence after the output level has
    // been set up. The work array then takes that name, with no further copy of its contents.
    auto rename = [&](const char* work, int i) {
        gen2d::renomm(work, base::char4(table.name(i)), table.addr(i), table.len(i), M);
    };
    rename("COOR", 4);
    rename("NPT5", 5);
    // Comes after both renames, so that the saved level has the new coordinates and records.
    save_nopo(M, nf2, level2, table);
    if (bavard > 2) rt::writef(imp, "(/,1X,78('&'),/,' FIN DU MODULE REGMA2  ',/,1X,78('&'),/)");
}

} // namespace ops
