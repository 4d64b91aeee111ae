// Output numbering of a kernel triangulation and the references of its elements.
#include "gen2d/triangulate/numbering.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "base/info.h"
#include "gen2d/triangulate/kernel.h"
#include "gen2d/triangulate/triangle_tables.h"
#include "runtime/format.h"

namespace tri {

using gen2d::wd;

// Works in three passes over the points from FIRST to NP: mark those a triangle uses, slide their
// coordinates down over the gaps, then rewrite the vertices in GEO. With FIRST = 5, NP = 8 and
// point 6 unused, points 7 and 8 become 6 and 7, NP becomes 7 and 1 is returned. Points below
// FIRST keep their number and place even when unused.
std::int32_t drop_unused_points(std::span<float> xy, std::span<std::int32_t> geo, std::int32_t nt,
                                std::int32_t& np, std::int32_t first) {
    if (np < first) return 0;
    // The new number of every point from FIRST on, 0 for a point of no triangle.
    std::vector<std::int32_t> renum(static_cast<std::size_t>(np - first) + 1, 0);
    // The counter has 64 bits so that 3 * NT cannot overflow.
    for (std::int64_t k = 1; k <= 3LL * nt; ++k) {
        const std::int32_t v = std::abs(wd(geo, k, "TRIHER"));
        if (v >= first && v <= np) renum[static_cast<std::size_t>(v - first)] = 1;
    }
    std::int32_t next = first;
    for (std::int32_t p = first; p <= np; ++p) {
        std::int32_t& r = renum[static_cast<std::size_t>(p - first)];
        if (r == 0) continue;
        r = next;
        // NEXT never exceeds P, so a move only overwrites a slot that was already read.
        if (next != p) {
            px(xy, next) = px(xy, p);
            py(xy, next) = py(xy, p);
        }
        ++next;
    }
    const std::int32_t dropped = np + 1 - next;
    if (dropped == 0) return 0;
    for (std::int64_t k = 1; k <= 3LL * nt; ++k) {
        std::int32_t& w = wd(geo, k, "TRIHER");
        const std::int32_t v = std::abs(w);
        if (v < first) continue;
        const std::int32_t r = renum[static_cast<std::size_t>(v - first)];
        // The marking ignored the sign of a vertex; here it is put back on the new number.
        w = w < 0 ? -r : r;
    }
    np = next - 1;
    return dropped;
}

// Turns kernel numbers into output numbers and undoes the scaling of the box. Vertices must be
// positive on entry, as the shift is a plain subtraction. With NP0 = 100 and NP = 150, point 5
// becomes 1, point 113 becomes 109 and then 101, and NP ends at 138.
void trifr3(std::int32_t flag, std::span<const float> xy, std::span<std::int32_t> geo,
            std::span<const float> sav, std::span<float> xyout, std::int32_t nt, std::int32_t& np,
            std::int32_t np0) {
    const int imp = base::iinfo("IMPRIMANTE");
    const std::int32_t bavard = base::iinfo("BAVARD");
    for (std::int64_t k = 1; k <= 3LL * nt; ++k)
        wd(geo, k, "TRIFR3") -= 4;
    const float ax = boitev.ax(), bx = boitev.bx(), ay = boitev.ay(), by = boitev.by();
    // XYOUT may be XY itself: every point is read before a lower slot is written over it.
    if (flag == 1) {
        for (std::int32_t k = 1; k <= np0; ++k) {
            const float x = px(xy, k + 4), y = py(xy, k + 4);
            px(xyout, k) = (x - bx) / ax;
            py(xyout, k) = (y - by) / ay;
        }
    } else {
        // The given points come back from SAV bit for bit, without the rounding of a scaling and
        // its inverse.
        for (std::int32_t k = 1; k <= 2 * np0; ++k)
            wd(xyout, k, "TRIFR3") = wd(sav, k, "TRIFR3");
    }
    if (np > np0 + 12) {
        for (std::int32_t j = 1; j <= np - np0 - 12; ++j) {
            const float x = px(xy, np0 + 12 + j), y = py(xy, np0 + 12 + j);
            px(xyout, np0 + j) = (x - bx) / ax;
            py(xyout, np0 + j) = (y - by) / ay;
        }
        // After the shift by 4, numbers NP0 + 1 to NP0 + 8 belong to the eight points left out of
        // XYOUT; only those beyond them close up.
        for (std::int64_t k = 1; k <= 3LL * nt; ++k)
            if (wd(geo, k, "TRIFR3") > np0 + 8) wd(geo, k, "TRIFR3") -= 8;
    }
    np -= 12;
    if (bavard > 1) {
        rt::writef(imp, "(/,' ------  MAILLAGE FINAL                   ------ ')");
        rt::writef(imp, "(' NOMBRE DE POINTS                        (NP) : ',I6)", np);
        rt::writef(imp, "(' NOMBRE DE TRIANGLES                     (NE) : ',I6)", nt);
    }
}

// ELEMS is a stream of records of M + 2 words, the vertices starting at the third. RES and REA
// advance by M slots per element, so NSLOT must cover the sum of all M: a triangle followed by a
// quadrangle fills slots 1 to 3, then 4 to 7.
void trihe4(std::span<const std::int32_t> elems, std::int32_t ne, std::span<std::int32_t> rea,
            std::span<std::int32_t> res, std::int32_t nslot, std::int32_t npt, std::int32_t nbpts,
            std::span<const std::int32_t> nof, std::span<const std::int32_t> ofa,
            std::int32_t iflag, std::int32_t ioff, std::int32_t nlib,
            std::span<const std::int32_t> tcar, std::int32_t nhead,
            std::span<const std::int32_t> tca2) {
    (void)iflag;
    // Zero remains wherever no reference is found below.
    for (std::int32_t k = 1; k <= nslot; ++k) {
        wd(res, k, "TRIHE4") = 0;
        wd(rea, k, "TRIHE4") = 0;
    }
    std::int64_t at = 1, slot = 0;
    for (std::int32_t e = 1; e <= ne; ++e) {
        const std::int32_t m = wd(elems, at, "TRIHE4");
        if (m != 3 && m != 4) {
            gen2d::word_fault("TRIHE4", at, static_cast<std::int64_t>(elems.size()));
        }
        std::array<std::int32_t, 4> v{};
        std::array<bool, 4> boundary{};
        for (std::int32_t k = 0; k < m; ++k) {
            v[static_cast<std::size_t>(k)] = wd(elems, at + 2 + k, "TRIHE4") - ioff;
            const std::int32_t p = v[static_cast<std::size_t>(k)];
            std::int32_t& r = wd(res, slot + 1 + k, "TRIHE4");
            if (p > 0 && p <= npt) {
                r = std::abs(wd(nof, p, "TRIHE4"));
                boundary[static_cast<std::size_t>(k)] = true;
            } else if (p > npt && p <= npt + nbpts) {
                r = wd(nof, p, "TRIHE4");
            }
        }
        for (std::int32_t k = 0; k < m; ++k) {
            const std::int32_t k2 = (k + 1) % m;
            // Two boundary ends are necessary but not sufficient: an inner edge may join two
            // boundary points, and then the lookup decides.
            if (!boundary[static_cast<std::size_t>(k)] || !boundary[static_cast<std::size_t>(k2)])
                continue;
            // The edge table is searched with kernel numbers, 4 above the output ones.
            const std::array<std::int32_t, 2> edge = {v[static_cast<std::size_t>(k)] + 4,
                                                      v[static_cast<std::size_t>(k2)] + 4};
            if (static_cast<std::int64_t>(edge[0]) + edge[1] > nhead) continue;
            const std::int32_t entry = peauas(tcar, nlib, tca2, nhead, edge);
            if (entry > 0) wd(rea, slot + 1 + k, "TRIHE4") = wd(ofa, entry, "TRIHE4");
        }
        at += m + 2;
        slot += m;
    }
}

} // namespace tri
