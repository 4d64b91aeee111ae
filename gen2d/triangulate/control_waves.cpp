// The size grid of the control road of TRIH and the pieces of its insertion waves: the free
// edges of a triangulation, the sampling of the size grid along an edge and the points placed
// along it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/startup.h"
#include "gen2d/triangulate/boundary_steps.h"
#include "gen2d/triangulate/control_mesh.h"
#include "gen2d/triangulate/heap_sort.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/point_grid.h"
#include "runtime/format.h"
#include "runtime/listio.h"

namespace tri {

namespace {

// INT of a real, saturated, not a number giving 0.
std::int32_t whole(float v) {
    if (!(v == v)) return 0;
    // 2147483520 is the largest float below 2^31. Converting a float outside the integer range is
    // undefined in C++, so such values are caught before the cast.
    if (v >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483520.0f) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

// Node (i, j) of the size grid, clamped to the grid (samples may fall one row or column past
// it when the truncated steps make the grid shorter than the box).
float node(std::span<const float> wei, std::int32_t longx, std::int32_t longy, std::int32_t i,
           std::int32_t j) {
    i = std::clamp(i, 0, longx);
    j = std::clamp(j, 0, longy);
    // A row holds longx + 1 nodes. With longx = 4, node (2, 3) is word 2 + 3 x 5 = 17.
    const std::size_t w = std::size_t(i) + std::size_t(j) * std::size_t(longx + 1);
    return w < wei.size() ? wei[w] : 0.0f;
}

} // namespace

// Gives each grid node the size interpolated linearly in the triangle that contains it. A node for
// which no triangle is found, or whose triangle has a vertex without a positive size, gets 0;
// discar later raises such values to hmin.
void concon(float xo, float yo, float x1, float y1, std::span<const float> spo,
            std::span<float> sco, std::int32_t npg, std::span<float> wei, std::int32_t longx,
            std::int32_t longy, std::span<const std::int32_t> sge,
            std::span<const std::int32_t> svo, std::int32_t ntg, std::span<std::int32_t> mak,
            std::int32_t ntmax) {
    // sco needs one point more than npg, because the node being located is written there as an
    // extra point. The grid has one more node than intervals in each direction.
    if (longx < 1 || longy < 1 || ntg < 1 || sco.size() / 2 < std::size_t(npg) + 1 ||
        wei.size() < std::size_t(longx + 1) * std::size_t(longy + 1) ||
        mak.size() < std::size_t(ntg) || sge.size() / 3 < std::size_t(ntg) ||
        svo.size() / 3 < std::size_t(ntg)) {
        rt::writef(6, "(' %% ERREUR CONCON : TABLEAUX TROP PETITS')");
        base::stop_error();
    }
    // The steps are cut to whole numbers. A box 1003 wide with longx = 10 gets a step of 100, so
    // the last column falls 3 short of x1. strata computes its steps by the same formula, and the
    // two must stay alike or sizes would be read at the wrong places.
    const std::int32_t cx = whole((x1 - xo) / float(longx));
    const std::int32_t cy = whole((y1 - yo) / float(longy));
    const std::int32_t probe = npg + 1;
    std::fill_n(mak.begin(), ntg, 0);
    rt::writel(6, " concon : longx longy cx cy ", longx, longy, cx, cy);
    std::int32_t start = 1, stamp = 0;
    for (std::int32_t j = 0; j <= longy; ++j) {
        for (std::int32_t k = 0; k <= longx; ++k) {
            // Even rows left to right, odd rows back: each walk starts beside the last node.
            const std::int32_t i = j % 2 == 0 ? k : longx - k;
            const float px = xo + float(i) * float(cx), py = yo + float(j) * float(cy);
            sco[2 * std::size_t(probe) - 2] = px;
            sco[2 * std::size_t(probe) - 1] = py;
            std::int32_t t = 0, is = -1;
            // tridep is given the coordinates of the node through point probe. The marks are
            // cleared once before the loops, and each search gets a new stamp instead of a new
            // clearing.
            tridep(sco, ntg, sge, svo, probe, start, t, is, mak, ++stamp, ntmax, -20);
            float value = 0.0f;
            // IS -T (a node on a vertex of T) is no failure: T holds the node.
            if (t >= 1 && t <= ntg) {
                // The starting triangle changes only after a successful search, so a node outside
                // the triangulation does not spoil the start of the next walk.
                start = t;
                const std::size_t b = 3 * std::size_t(t) - 3;
                // A vertex number may carry a negative sign, so the sign is removed before it is
                // used as an index.
                const std::int32_t v[3] = {std::abs(sge[b]), std::abs(sge[b + 1]),
                                           std::abs(sge[b + 2])};
                float h[3], dx[3], dy[3];
                bool defined = true;
                for (int k2 = 0; k2 < 3; ++k2) {
                    const std::size_t p = std::size_t(v[k2]);
                    h[k2] = p >= 1 && p <= spo.size() ? spo[p - 1] : 0.0f;
                    if (!(h[k2] > 0.0f)) defined = false;
                    dx[k2] = p >= 1 && p <= sco.size() / 2 ? sco[2 * p - 2] - px : 0.0f;
                    dy[k2] = p >= 1 && p <= sco.size() / 2 ? sco[2 * p - 1] - py : 0.0f;
                }
                if (defined) {
                    // Each weight is twice the signed area of the triangle formed by the node and
                    // the two other vertices. For (0,0), (4,0), (0,4) and the node (1,1) the
                    // weights are 8, 4 and 4; sizes 2, 4 and 6 give 56 / 16 = 3.5. Dividing by the
                    // sum makes the result independent of the direction of rotation.
                    const float w1 = dx[1] * dy[2] - dy[1] * dx[2];
                    const float w2 = dx[2] * dy[0] - dy[2] * dx[0];
                    const float w3 = dx[0] * dy[1] - dy[0] * dx[1];
                    value = (w1 * h[0] + w2 * h[1] + w3 * h[2]) / (w1 + w2 + w3);
                }
            }
            wei[std::size_t(i) + std::size_t(j) * std::size_t(longx + 1)] = value;
        }
    }
}

// Sorts by first number, then by second. The indices i and j count from 1, so pair i occupies
// words 2i-2 and 2i-1, and both words move together.
void hplx2i(std::span<std::int32_t> pairs, std::int32_t n) {
    std::int32_t* p = pairs.data();
    heap_sort(
        n,
        [p](std::int32_t i, std::int32_t j) {
            return p[2 * i - 2] < p[2 * j - 2] ||
                   (p[2 * i - 2] == p[2 * j - 2] && p[2 * i - 1] < p[2 * j - 1]);
        },
        [p](std::int32_t i, std::int32_t j) {
            std::swap(p[2 * i - 2], p[2 * j - 2]);
            std::swap(p[2 * i - 1], p[2 * j - 1]);
        });
}

// Lists the edges shared by two triangles whose first vertex is positive, leaving out those
// already in the chain records. The result is sorted, each edge appears once, and the smaller
// point number comes first.
void tabar2(std::span<const std::int32_t> geo, std::span<const std::int32_t> voi, std::int32_t nt,
            std::span<std::int32_t> aretes, std::int32_t& nar, std::int32_t maxar,
            std::span<const std::int32_t> chaine, std::int32_t nchain) {
    // Side k is the one opposite vertex k, and voi gives at place k the neighbour across it.
    static constexpr int side[3][2] = {{2, 3}, {3, 1}, {1, 2}};
    nar = 0;
    maxar = std::min<std::int32_t>(maxar, std::int32_t(aretes.size() / 2));
    nt = std::min<std::int32_t>(nt, std::int32_t(std::min(geo.size(), voi.size()) / 3));
    auto g = [&](std::int32_t t, int i) { return geo[3 * std::size_t(t) - 4 + std::size_t(i)]; };
    // Whether the chain record of a holds b.
    auto known = [&](std::int32_t a, std::int32_t b) {
        // A point that has no record in chaine counts as knowing no neighbour, so its edges are
        // listed.
        if (a < 1 || nchain < 1 || std::size_t(a) * std::size_t(nchain) > chaine.size())
            return false;
        for (std::int32_t w = 0; w < nchain; ++w) {
            const std::int32_t v =
                chaine[std::size_t(a - 1) * std::size_t(nchain) + std::size_t(w)];
            if (v == 0) return false;
            if (v == b) return true;
        }
        return false;
    };
    bool full = false;
    for (std::int32_t t = 1; t <= nt && !full; ++t) {
        if (g(t, 1) <= 0) continue;
        for (int k = 1; k <= 3 && !full; ++k) {
            const std::int32_t n = voi[3 * std::size_t(t) - 4 + std::size_t(k)];
            if (n < 1 || n > nt || g(n, 1) <= 0) continue;
            const std::int32_t p = g(t, side[k - 1][0]), q = g(t, side[k - 1][1]);
            // Both triangles of an edge meet it, each in its own direction. Ordering the ends
            // makes the two copies equal, which the removal of duplicates needs. Looking in the
            // record of a alone is enough, because write_records notes an edge at both of its
            // ends.
            const std::int32_t a = std::min(p, q), b = std::max(p, q);
            if (known(a, b)) continue;
            // The limit applies before duplicates are removed, so aretes needs room for two copies
            // of each edge. On overflow the search ends, and the edges found so far are still
            // sorted and returned.
            if (nar >= maxar) {
                rt::writef(6, "(A)", " %5 WARNING TABAR2 :  OVERFLOW LOCAL !!!!!");
                nar = maxar;
                full = true;
                continue;
            }
            aretes[2 * std::size_t(nar)] = a;
            aretes[2 * std::size_t(nar) + 1] = b;
            ++nar;
        }
    }
    hplx2i(aretes, nar);
    std::int32_t m = 0;
    // After sorting, equal pairs are adjacent, so comparing with the last pair kept is enough. The
    // pairs (1,2), (1,2), (1,5) become (1,2), (1,5) and nar is 2.
    for (std::int32_t k = 0; k < nar; ++k) {
        if (m > 0 && aretes[2 * std::size_t(k)] == aretes[2 * std::size_t(m) - 2] &&
            aretes[2 * std::size_t(k) + 1] == aretes[2 * std::size_t(m) - 1])
            continue;
        aretes[2 * std::size_t(m)] = aretes[2 * std::size_t(k)];
        aretes[2 * std::size_t(m) + 1] = aretes[2 * std::size_t(k) + 1];
        ++m;
    }
    nar = m;
}

// Samples the sizes along edge a-b: the two ends with their own sizes from poi, and between them
// one sample at each grid line crossed in the main direction.
void discar(float xo, float yo, float /*x1*/, float /*y1*/, float hmin, float cx, float cy,
            std::int32_t& a, std::int32_t& b, std::span<const float> xy, std::span<const float> poi,
            std::span<const float> wei, std::int32_t longx, std::int32_t longy,
            std::span<float> echan, std::span<float> hechan, std::int32_t maxechan,
            std::int32_t& ns) {
    maxechan =
        std::min<std::int32_t>(maxechan, std::int32_t(std::min(echan.size() / 2, hechan.size())));
    auto x = [&](std::int32_t p) { return xy[2 * std::size_t(p) - 2]; };
    auto y = [&](std::int32_t p) { return xy[2 * std::size_t(p) - 1]; };
    ns = 0;
    auto sample = [&](float sx, float sy, float h) {
        if (ns >= maxechan) return;
        echan[2 * std::size_t(ns)] = sx;
        echan[2 * std::size_t(ns) + 1] = sy;
        hechan[std::size_t(ns)] = h;
        ++ns;
    };
    float dx = x(b) - x(a), dy = y(b) - y(a);
    const float d = std::sqrt(dx * dx + dy * dy);
    // The edge is walked in x when dx is at least half its length, otherwise in y. The divisor du
    // below is therefore at least half the length of the edge in absolute value.
    const bool along_x = std::abs(dx) / d >= 0.5f;
    // The main coordinate must increase from a to b for the loop over grid lines. The swap reaches
    // the caller through the references, and strata depends on it to list the new points in order
    // from a to b.
    if ((along_x && x(a) >= x(b)) || (!along_x && y(a) >= y(b))) {
        std::swap(a, b);
        dx = -dx, dy = -dy;
    }
    sample(x(a), y(a), poi[std::size_t(a) - 1]);
    const float step = along_x ? cx : cy;
    const float origin = along_x ? xo : yo;
    const std::int32_t ia = whole(((along_x ? x(a) : y(a)) - origin) / step);
    std::int32_t ib = whole(((along_x ? x(b) : y(b)) - origin) / step);
    // With origin 0, step 10 and ends at 12 and 47, ia is 1 and ib is 4: samples at 20, 30 and 40
    // plus the two ends make 5, which is ib - ia + 2. If there is less room, the last grid lines
    // are given up.
    if (std::int64_t(maxechan) < std::int64_t(ib) - ia + 2) {
        rt::writel(6, " MAXECHAN INSUFFISANT DANS DISCAR !!!", ia, ib);
        ib = ia + maxechan - 2;
    }
    // Along the main direction u (x or y), the other coordinate v and the grid step across.
    const float ua = along_x ? x(a) : y(a), va = along_x ? y(a) : x(a);
    const float du = along_x ? dx : dy, dv = along_x ? dy : dx;
    const float vo = along_x ? yo : xo, across = along_x ? cy : cx;
    for (std::int32_t i = ia + 1; i <= ib; ++i) {
        const float su = origin + float(i) * step;
        const float sv = va + (su - ua) * dv / du;
        // The sample lies exactly on a grid line of the main direction, so interpolating across is
        // enough. With fk = 2.25 it takes 0.75 of node 2 and 0.25 of node 3.
        const float fk = (sv - vo) / across;
        const std::int32_t k = whole(fk);
        const float f = fk - float(k);
        const float n0 = along_x ? node(wei, longx, longy, i, k) : node(wei, longx, longy, k, i);
        const float n1 =
            along_x ? node(wei, longx, longy, i, k + 1) : node(wei, longx, longy, k + 1, i);
        // hmin is a floor: it also replaces the zeros that concon leaves where no size is defined,
        // which would otherwise stop the spacing from advancing.
        sample(along_x ? su : sv, along_x ? sv : su, std::max(hmin, (1.0f - f) * n0 + f * n1));
    }
    // The end keeps its place even when the samples were cut.
    if (ns >= maxechan) ns = maxechan - 1;
    sample(x(b), y(b), poi[std::size_t(b) - 1]);
}

// Walks along the samples from the first end and places each new point at a distance from the
// previous one equal to the size at that previous one. Points are added to xy and poi after ncand.
// At least one sample must exist, as the first is read at once.
void decpar(std::span<const float> echan, std::span<const float> hechan, std::int32_t ns,
            std::span<float> xy, std::span<float> poi, std::int32_t& ncand, std::int32_t npmax) {
    auto ex = [&](std::int32_t m) { return echan[2 * std::size_t(m) - 2]; };
    auto ey = [&](std::int32_t m) { return echan[2 * std::size_t(m) - 1]; };
    npmax = std::min<std::int32_t>(npmax, std::int32_t(std::min(xy.size() / 2, poi.size())));
    float qx = ex(1), qy = ey(1), h = hechan[0];
    std::int32_t k = 1;
    bool wrote = false;
    while (k <= ns - 1) {
        std::int32_t found = 0;
        float dm = 0, dn = 0;
        // Looks for the segment in which the distance from the last point placed goes past h. That
        // point lies on segment k, so the near distance counts as 0 there.
        for (std::int32_t m = k; m <= ns - 1 && found == 0; ++m) {
            dm = m == k ? 0.0f : length(qx, qy, ex(m), ey(m));
            dn = length(qx, qy, ex(m + 1), ey(m + 1));
            if (dm <= h && h < dn) found = m;
        }
        if (found == 0) break;
        const std::int32_t m = found;
        // r is the fraction of segment m at which the new point lies. On the same segment, a point
        // 2 past its start with h = 3 and a segment length of 10 gives 0.5. On a later one, h = 7
        // between distances 5 and 9 also gives 0.5. This holds because the samples lie on a
        // straight line.
        float r =
            m == k ? (h + length(qx, qy, ex(m), ey(m))) / length(ex(m + 1), ey(m + 1), ex(m), ey(m))
                   : (h - dm) / (dn - dm);
        if (r < 0.000001f) r = 0.0f;
        if (r > 0.999999f) r = 1.0f;
        const float nx = ex(m) + r * (ex(m + 1) - ex(m));
        const float ny = ey(m) + r * (ey(m + 1) - ey(m));
        const float nh =
            hechan[std::size_t(m) - 1] + r * (hechan[std::size_t(m)] - hechan[std::size_t(m) - 1]);
        ++ncand;
        if (ncand > npmax) {
            rt::writel(6, "MANQUE DE PLACE POUR ", "COOR DANS DECPAR !!! ", npmax);
            // The count goes back to the last point that fits. The points already written stay,
            // and the final distance test is not made.
            ncand = npmax;
            return;
        }
        xy[2 * std::size_t(ncand) - 2] = nx;
        xy[2 * std::size_t(ncand) - 1] = ny;
        poi[std::size_t(ncand) - 1] = nh;
        wrote = true;
        qx = nx, qy = ny, h = nh;
        k = m;
    }
    // The last point is dropped when it is too close to the far end. With a size of 10 there, a
    // point 6 away goes and one 8 away stays. The flag keeps ncand from falling below the caller's
    // count when nothing was placed.
    if (wrote && length(qx, qy, ex(ns), ey(ns)) < 0.77f * hechan[std::size_t(ns) - 1]) --ncand;
}

namespace {

// Appends V to the chain record of point P: at its first 0 word, with a 0 after it when
// there is room; a full record stays as it is.
void append_record(std::span<std::int32_t> chaine, std::int32_t nchain, std::int32_t p,
                   std::int32_t v) {
    if (p < 1 || std::size_t(p) * std::size_t(nchain) > chaine.size()) return;
    std::int32_t* r = &chaine[std::size_t(p - 1) * std::size_t(nchain)];
    for (std::int32_t w = 0; w < nchain; ++w) {
        if (r[w] != 0) continue;
        r[w] = v;
        if (w + 1 < nchain) r[w + 1] = 0;
        return;
    }
}

// The chain records of an edge processed: A and B learn their neighbours along it, each new
// point its two.
void write_records(std::span<std::int32_t> chaine, std::int32_t nchain,
                   const std::vector<std::int32_t>& list) {
    const std::size_t n = list.size();
    if (n < 2) return;
    append_record(chaine, nchain, list[0], list[1]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const std::int32_t p = list[k];
        if (p < 1 || std::size_t(p) * std::size_t(nchain) > chaine.size()) continue;
        std::int32_t* r = &chaine[std::size_t(p - 1) * std::size_t(nchain)];
        // A new point has no earlier neighbours, so its record is overwritten, not extended. This
        // also removes anything left from a former use of the same number.
        const std::int32_t words[3] = {list[k + 1], list[k - 1], 0};
        for (std::int32_t w = 0; w < std::min(nchain, 3); ++w)
            r[w] = words[w];
    }
    append_record(chaine, nchain, list[n - 1], list[n - 2]);
}

// Takes point IDEST back off the head of its cell, where the filter put it.
void unchain(std::span<std::int32_t> head, std::span<std::int32_t> link, std::int32_t idest) {
    // The cell of the point is not known here, so all heads are scanned. Only heads are compared,
    // so this works just for a point still first in its cell.
    for (auto& w : head) {
        if (w == idest) {
            w = link[std::size_t(idest) - 1];
            return;
        }
    }
}

} // namespace

// For each edge in turn, discar samples the sizes, decpar proposes points, mjscon filters them,
// and write_records notes the new neighbours. On entry to each edge npp is np + 1, the next free
// number.
void strata(std::span<float> xy, std::span<float> poi, std::span<const std::int32_t> /*geo*/,
            std::span<const std::int32_t> /*voi*/, std::span<std::int32_t> aretes, std::int32_t nar,
            std::int32_t /*nt*/, std::int32_t& np, std::int32_t /*ntmax*/, std::int32_t npmax,
            std::string& status, std::int32_t& ncree, float xo, float yo, float x1, float y1,
            float hmin, std::span<std::int32_t> tet, std::span<const float> wei, std::int32_t longx,
            std::int32_t longy, std::span<std::int32_t> link, std::span<float> echan,
            std::span<float> hechan, std::int32_t maxechan, std::span<std::int32_t> chaine,
            std::int32_t nchain) {
    constexpr std::size_t kChain = 3000;
    status = "RIEN  ";
    std::int32_t npp = np + 1;
    ncree = 0;
    if (longx < 1 || longy < 1) return;
    npmax = std::min<std::int32_t>(
        npmax, std::int32_t(std::min({xy.size() / 2, poi.size(), link.size()})));
    const float cx = float(whole((x1 - xo) / float(longx)));
    const float cy = float(whole((y1 - yo) / float(longy)));
    nar = std::min<std::int32_t>(nar, std::int32_t(aretes.size() / 2));
    std::vector<std::int32_t> list;
    list.reserve(kChain);
    for (std::int32_t e = 0; e < nar; ++e) {
        std::int32_t a = aretes[2 * std::size_t(e)], b = aretes[2 * std::size_t(e) + 1];
        if (a < 1 || b < 1 || a > np || b > np) continue;
        std::int32_t ns = 0;
        discar(xo, yo, x1, y1, hmin, cx, cy, a, b, xy, poi, wei, longx, longy, echan, hechan,
               maxechan, ns);
        std::int32_t ncand = np;
        if (ns >= 2) decpar(echan, hechan, ns, xy, poi, ncand, npmax);
        list.assign(1, a);
        if (ncand > np) {
            np = ncand;
            // Candidates start at npp and the kept ones are moved down to npp. Since npp never
            // passes c, no candidate is overwritten before it is examined.
            for (std::int32_t c = npp; c <= ncand; ++c) {
                std::string kept;
                mjscon(xy, poi, c, 0, tet, longx, longy, link, kept, npp);
                if (kept != "INSERT") continue;
                if (list.size() >= kChain - 1) {
                    rt::writef(6, "(A)", " %% STRATA : MANQUE DE PLACE (2)");
                    // The filter has already entered npp in the grid, but the point is not kept,
                    // so it must be taken out. The remaining candidates of this edge are dropped,
                    // and the edge is recorded with the points it has.
                    unchain(tet, link, npp);
                    break;
                }
                if (npp >= npmax) {
                    rt::writef(6, "(A)", " %% STRATA : PLUS DE PLACE (3)");
                    unchain(tet, link, npp);
                    // The points kept for this edge get their records before the waves read
                    // them again.
                    list.push_back(b);
                    write_records(chaine, nchain, list);
                    np = npp - 1;
                    status = "RIEN  ";
                    return;
                }
                ++ncree;
                list.push_back(npp);
                xy[2 * std::size_t(npp) - 2] = xy[2 * std::size_t(c) - 2];
                xy[2 * std::size_t(npp) - 1] = xy[2 * std::size_t(c) - 1];
                poi[std::size_t(npp) - 1] = poi[std::size_t(c) - 1];
                ++npp;
            }
        }
        list.push_back(b);
        np = npp - 1;
        // For the list 3, 11, 12, 7, point 3 learns 11, point 11 gets 12 and 3, point 12 gets 7
        // and 11, and point 7 learns 12. An edge that received no point is recorded too, as 3 and
        // 7, and tabar2 then skips it in a later wave.
        write_records(chaine, nchain, list);
    }
    // Means that the whole list was gone through, even if no point was created; ncree gives the
    // number of points.
    status = "FIN   ";
}

} // namespace tri
