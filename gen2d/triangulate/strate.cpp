// The sweep of the triangles that proposes the candidate points of one pass.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/info.h"
#include "gen2d/triangulate/interior_points.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"

namespace tri {

using gen2d::wd;

namespace {

// NINT: rounds half away from zero, saturated at the 32-bit limits; not a number gives 0.
std::int32_t nint(float v) {
    if (std::isnan(v)) return 0;
    // The bound is the largest float below 2^31, so whatever passes both tests still fits in 32
    // bits at the cast.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483520.0f) return INT32_MIN;
    return static_cast<std::int32_t>(std::lround(v));
}

// The number of points on a side of length L between sizes HA and HB.
std::int32_t side_count(float l, float ha, float hb, std::int32_t kind) {
    // A side shorter than the sum of its end sizes takes no point, any other at least one. With L
    // = 10, HA = 1 and HB = 2, kind 1 computes 2 * 10 / 3 - 1 = 5.67, rounded to 6; the logarithms
    // below give 7.97 - 2 = 5.97, also 6.
    if (l < ha + hb) return 0;
    if (kind == 1) return std::max(1, nint(2 * l / (ha + hb) - 1));
    // Up to sign, this is how far (HB + L) / (HA + L) lies from 1. Near 0 the denominator of the
    // logarithmic form vanishes, so the two sizes are then taken as equal. geomet puts the same
    // limit on its K.
    if (std::fabs((ha - hb) / (ha + l)) > 0.001f)
        return std::max(
            1, nint((std::log(hb) - std::log(ha)) / (std::log(hb + l) - std::log(ha + l)) - 2));
    return std::max(1, nint(l / ha - 1));
}

} // namespace

// Walks the triangles from IT on and returns at the first one that yields accepted points, with
// INSERT, their count in NNEW and NP raised to the last of them; IT stays on that triangle. FIN
// means that IT has passed NT. RIEN on return means that the arrays lack room for the points of
// triangle IT.
void strate(std::span<float> xy, std::span<float> poi, std::span<std::int32_t> geo,
            std::span<std::int32_t> voi, std::int32_t& it, std::int32_t kind, float raison,
            std::int32_t nt, std::int32_t& np, std::int32_t npass0, std::int32_t ntmax,
            std::int32_t npmax, std::string& status, std::int32_t& nnew, PointFilter& grid,
            std::int32_t nlib, std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    (void)npass0;
    (void)ntmax;
    const int imp = base::iinfo("IMPRIMANTE");
    status = "RIEN  ";
    nnew = 0;
    for (;; ++it) {
        if (it > nt) {
            status = "FIN   ";
            return;
        }
        // A slot whose first vertex is zero or negative is passed over.
        if (vtx(geo, it, 1) <= 0) continue;
        const std::array<std::int32_t, 3> v = {vtx(geo, it, 1), vtx(geo, it, 2), vtx(geo, it, 3)};
        const std::array<float, 3> hv = {wd(poi, v[0], "STRATE"), wd(poi, v[1], "STRATE"),
                                         wd(poi, v[2], "STRATE")};
        // Side k joins (V2, V3), (V3, V1), (V1, V2); its vector S1 = V3 - V2, S2 = V3 - V1,
        // S3 = V2 - V1.
        const std::array<std::array<std::int32_t, 2>, 3> ends = {
            {{v[1], v[2]}, {v[2], v[0]}, {v[0], v[1]}}};
        const std::array<std::array<std::int32_t, 2>, 3> vec = {
            {{v[1], v[2]}, {v[0], v[2]}, {v[0], v[1]}}};
        std::array<std::array<float, 2>, 3> s{};
        std::array<float, 3> len{};
        for (std::size_t k = 0; k < 3; ++k) {
            s[k] = {px(xy, vec[k][1]) - px(xy, vec[k][0]), py(xy, vec[k][1]) - py(xy, vec[k][0])};
            len[k] = std::sqrt(s[k][0] * s[k][0] + s[k][1] * s[k][1]);
        }
        const std::int32_t np0t = np;
        std::int32_t ls = len[0] >= len[1] && len[0] >= len[2]   ? 1
                          : len[1] >= len[0] && len[1] >= len[2] ? 2
                                                                 : 3;
        std::array<std::int32_t, 3> cnt{};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto a =
                static_cast<std::size_t>(std::find(v.begin(), v.end(), ends[k][0]) - v.begin());
            const auto b =
                static_cast<std::size_t>(std::find(v.begin(), v.end(), ends[k][1]) - v.begin());
            cnt[k] = side_count(len[k], hv[a], hv[b], kind);
        }
        bool fan = false;
        std::int32_t ndiv = 0, mode = 0;
        const std::int32_t nmax = std::max({cnt[0], cnt[1], cnt[2]});
        const std::int32_t nmin = std::min({cnt[0], cnt[1], cnt[2]});
        // Equal counts lead to the regular division; three zeros mean that no side is long enough
        // to be cut, so the triangle is left alone.
        if (cnt[0] == cnt[1] && cnt[1] == cnt[2]) {
            if (cnt[0] == 0) continue;
            ndiv = cnt[0];
        } else if (static_cast<std::int64_t>(nmax) * nmin <
                   (static_cast<std::int64_t>(nmax) - 1) * nmax / 2) {
            // The test compares interior points: NMIN * NMAX for a fan, NMAX * (NMAX - 1) / 2 for
            // the regular division. Counts 6, 1, 4 give 6 < 15, hence a fan with MODE = 2 and
            // counts 6, 1, 6. Counts 5, 3, 4 give 15 against 10, hence 5 points on each side.
            fan = true;
            mode = cnt[0] == nmin ? 1 : cnt[1] == nmin ? 2 : 3;
            for (std::size_t k = 0; k < 3; ++k)
                cnt[k] = static_cast<std::int32_t>(k) + 1 == mode ? nmin : nmax;
            // calcom reads side 1 from V2 and sides 2 and 3 from V1. That is the run table of LS =
            // 1, so it is imposed whichever side is the longest.
            ls = 1;
        } else {
            ndiv = nmax;
            cnt = {nmax, nmax, nmax};
        }
        // Active sides receive new points; the points of the others are scratch, from the top.
        std::array<std::int32_t, 3> raise{}, ip{};
        std::array<bool, 3> active{};
        // With NPMAX = 1000, NP = 100, four points a side and only side 2 inactive, sides 1 and 3
        // start at 101 and 105 and side 2 at 992. The counters have 64 bits because a count can
        // reach INT32_MAX; the clamped starts in IP are used only after the room test below.
        std::int64_t top = npmax, next = np;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t n = nbr(voi, it, static_cast<std::int64_t>(k) + 1);
            // A side is inactive when it has no neighbour, when the neighbour's slot is one that
            // the sweep passes over, or when peauas returns non-zero for its edge. That call is
            // made only if the two vertex numbers sum to at most NHEAD.
            bool on = n > 0 && vtx(geo, n, 1) >= 1;
            if (on && static_cast<std::int64_t>(ends[k][0]) + ends[k][1] <= nhead) {
                const std::array<std::int32_t, 2> edge = {ends[k][0], ends[k][1]};
                if (peauas(tcar, nlib, tca2, nhead, edge) != 0) on = false;
            }
            active[k] = on;
            raise[k] = on && raison != 1.0f ? 1 : 0;
            if (on) {
                ip[k] = static_cast<std::int32_t>(std::min<std::int64_t>(next + 1, INT32_MAX));
                next += cnt[k];
            } else {
                top -= 2LL * cnt[k];
                ip[k] = static_cast<std::int32_t>(std::max<std::int64_t>(top, INT32_MIN));
                top -= 1;
            }
        }
        // The interior points are written after the side points: they must fit as well.
        const std::int64_t inner = fan ? (nmin == 2 ? 0 : static_cast<std::int64_t>(nmin) * nmax)
                                       : static_cast<std::int64_t>(ndiv) * (ndiv - 1) / 2;
        // Candidates grow up from NP and scratch points down from NPMAX. If they met, interior
        // points would overwrite side points that calcon or calcom still read. No point has been
        // written yet for this triangle, so returning here leaves the arrays as they were.
        if (top - 1 <= next + inner) {
            rt::writef(imp, "(A)",
                       kind == 1 ? " %% STRATE : PLUS DE PLACE (1)"
                                 : " %% STRATE : PLUS DE PLACE (2)");
            np = np0t;
            return;
        }
        np = static_cast<std::int32_t>(next);
        // Side points, the two sides other than LS running from the apex.
        struct Run {
            std::int32_t from;
            float d;
        };
        std::array<Run, 3> run{};
        // D is -1 where a run goes against the vector of its side: for LS = 2 the apex is V2, so
        // side 3 runs from V2 to V1 while S3 = V2 - V1. calcon and calcom pair points by rank, so
        // a reversed run would join the wrong ones.
        if (ls == 1)
            run = {{{v[1], 1}, {v[0], 1}, {v[0], 1}}};
        else if (ls == 2)
            run = {{{v[1], 1}, {v[2], -1}, {v[1], -1}}};
        else
            run = {{{v[2], -1}, {v[2], -1}, {v[0], 1}}};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t from = run[k].from;
            const std::int32_t to = from == ends[k][0] ? ends[k][1] : ends[k][0];
            const float ha = wd(poi, from, "STRATE"), hb = wd(poi, to, "STRATE");
            if (kind == 1)
                arithm(ip[k], xy, from, to, ha, hb, cnt[k], run[k].d, s[k], len[k], raise[k],
                       raison, poi);
            else
                geomet(ip[k], xy, from, to, ha, hb, cnt[k], run[k].d, s[k], len[k], raise[k],
                       raison, poi);
        }
        std::int32_t ipnew = np + 1;
        const std::int32_t grow = raison != 1.0f ? 1 : 0;
        if (fan) {
            const std::array<float, 2> p1 = {px(xy, v[0]), py(xy, v[0])},
                                       p2 = {px(xy, v[1]), py(xy, v[1])},
                                       p3 = {px(xy, v[2]), py(xy, v[2])};
            calcom(nmax, nmin, ip[0], ip[1], ip[2], mode, p1, p2, p3, xy, ipnew, v[0], v[1], v[2],
                   grow, raison, poi);
        } else {
            // A: side LS; B: apex to vertex LS + 2; C: apex to vertex LS + 1.
            const std::size_t a = static_cast<std::size_t>(ls - 1);
            const std::size_t b = ls == 1 ? 1 : ls == 2 ? 2 : 0;
            const std::size_t c = ls == 1 ? 2 : ls == 2 ? 0 : 1;
            calcon(ndiv, ip[a], ip[b], ip[c], xy, ipnew, v[0], v[1], v[2], grow, raison, poi);
        }
        // The filter keeps candidates in order; kept ones are stored compactly from NP0T + 1.
        np = ipnew - 1;
        // DEST advances at most once per candidate and so stays at or below C: a move down does
        // not overwrite a candidate still to be tested.
        std::int32_t dest = np0t + 1;
        bool full = false;
        for (std::int32_t c = np0t + 1; c <= np; ++c) {
            // A candidate outside the scaled box (a construction gone astray) cannot lie in
            // the domain.
            const float cx = px(xy, c), cy = py(xy, c);
            // The negated form also drops a coordinate that is not a number, which meet can
            // produce from parallel lines.
            if (!(cx >= 0 && cx <= 16777215.0f && cy >= 0 && cy <= 16777215.0f)) continue;
            if (!grid.accepts(xy, poi, c)) continue;
            ++nnew;
            if (dest >= npmax) {
                rt::writef(imp, "(A)", " %% STRATE : PLUS DE PLACE (3)");
                full = true;
                break;
            }
            px(xy, dest) = px(xy, c);
            py(xy, dest) = py(xy, c);
            wd(poi, dest, "STRATE") = wd(poi, c, "STRATE");
            // Chained under its final number, once position and size are stored there, so that the
            // following candidates of this triangle are tested with it in the grid.
            grid.chain(xy, poi, dest);
            ++dest;
        }
        if (full) {
            // The points already stored for this triangle stay: they are in the grid.
            status = "RIEN  ";
            np = dest - 1;
            nnew = 0;
            continue;
        }
        if (nnew != 0) {
            status = "INSERT";
            np = dest - 1;
            return;
        }
        // No candidate was accepted: their numbers are given back before the next triangle.
        np = np0t;
    }
}

} // namespace tri
